#pragma once
// "批量复制选择窗": the rows of one sub-item template copied into the
// templates of many other sub-items of the kind. Step one ticks the rows to
// copy; step two moves the sub-items to copy into from the candidates ("待选":
// leaves only, none whose template already holds a ticked row's subject, not
// the source) to the chosen ones ("已选"); "确定" copies into all of them in
// one transaction or into none.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"

#include <QList>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

class QLabel;
class QListWidget;
class QStackedWidget;
class QTreeWidget;

namespace orvia {
class TvqDM;
class TDBGrid;
class TGridSelect;
}

namespace orvia::modules::ledger {

class TTAC031_BatchCopyDg : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAC031_BatchCopyDg(QWidget* parent = nullptr);
    ~TTAC031_BatchCopyDg() override;

    // The template rows (TAC032 IDs) offered, the kind, the sub-item's FieldType and key as stored.
    void SetSource(const QList<int>& rowIds, const QString& kind, int fieldType, const QString& item);
    // The SQL of the kind's whole sub-item tree and what its items are called.
    void SetTree(const QString& treeSql, const QString& label);

    TADODataSet Rows;        // the source rows, every one ticked at first
    QListWidget* Candidates = nullptr;
    QListWidget* Chosen = nullptr;
    QStackedWidget* Steps = nullptr;
    // "导航树": the sub-items that may be copied into, as a tree; a chosen
    // node shows only the candidates below it. Kits are a flat list without it.
    QTreeWidget* NaviTree = nullptr;
    // The candidates shown (those below the chosen node), in list order.
    QStringList ShownCandidates() const;

    // "下一步": the ticked rows; the candidates of step two. False (with the message shown) when nothing is ticked.
    bool Next();
    // "上一步".
    void Prev();
    // Ticks or unticks a source row.
    void Tick(int rowId, bool on);
    // Moves the candidate (or all of them) to the chosen ones, and back.
    void Choose(const QString& key);
    void ChooseAll();
    void Unchoose(const QString& key);
    void UnchooseAll();
    // "确定": the copy; true when written (the dialog then closes).
    bool Save();
    bool Saved() const { return m_saved; }

    // The rows (TAC032 IDs) copied into the templates of the targets of each
    // FieldType, all in one transaction or none; the failure's message, empty when copied.
    static QString Copy(TvqDM& dm, const QString& kind, const QStringList& rowIds, const std::vector<std::pair<int, QStringList>>& targets);

protected:
    void FormShow() override;

private:
    static void move(QListWidget* from, QListWidget* to, const QString& key);
    void showCounts();
    void filterCandidates();

    QList<int> m_rowIds;
    QString m_kind, m_item, m_treeSql, m_label;
    int m_fieldType = 0;
    bool m_saved = false;
    TDBGrid* m_grid = nullptr;
    std::unique_ptr<TGridSelect> m_ticks;
    QLabel* m_candidatesLabel = nullptr;
    QLabel* m_chosenLabel = nullptr;
};

} // namespace orvia::modules::ledger
