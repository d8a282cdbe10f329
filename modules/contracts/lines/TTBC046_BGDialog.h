#pragma once
// The change window of a contract's lines (goods, payouts): above, the lines
// chosen for the change as they are ("原明细"); below, the same lines to edit,
// delete or add to ("新明细"), and the reason of the change ("变更原因:"). It
// writes nothing: on "确定" it checks the new lines (for goods a product or a
// temporary name, a quantity and a price above 0, no line below what later
// bills already took of it) and that the contract's sum after the change
// still covers what was received or paid on it, and closes; the tab saves.

#include "framework/forms/TvqDialog.h"
#include "framework/data/ado/TCustomADODataSet.h"

#include <functional>

class QLineEdit;

namespace orvia {
class TDataSource;
class TDBGrid;
} // namespace orvia

namespace orvia::modules::contracts {

class TTBC046_BGDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TTBC046_BGDialog(QWidget* parent = nullptr);
    ~TTBC046_BGDialog() override;

    // What tells one kind of line from another in the change.
    struct TLineKind {
        QString view;         // the lines as listed, with what was taken of them
        QString condition;    // further terms on the view, led by " AND ", empty for none
        const char* amount;   // the amount the contract's sum is made of (nullptr: the lines make no sum)
        const char* taken;    // what later bills took of a line (nullptr: nothing is taken)
        std::function<QString(TDataSet& line)> check; // the refusal of one new line, empty when it passes
    };
    static const TLineKind& GoodsLines();

    // The contract, the IDs of the lines to change (all of them when empty)
    // and the new lines to edit (the tab's rows, holding those lines).
    void Setup(const QString& caption, const QString& blKindNo, const QString& blNo, const QStringList& ids, TADODataSet& newLines,
               const TLineKind& kind = GoodsLines());
    QString GetReason() const;

    TADODataSet OldLines;
    TADODataSet* NewLines() const { return m_new; }
    QLineEdit* EditionExp = nullptr;
    TAction *ActPost = nullptr, *ActAppend = nullptr, *ActDelete = nullptr;

    // The refusal of the new lines, empty when they pass.
    QString CheckLines();

private:
    QString m_kind, m_no;
    const TLineKind* m_lines = &GoodsLines();
    TADODataSet* m_new = nullptr;
    TDataSource *m_oldSource = nullptr, *m_newSource = nullptr;
    TDBGrid *m_oldGrid = nullptr, *m_newGrid = nullptr;
    TActionList* m_actions = nullptr;
};

} // namespace orvia::modules::contracts
