#pragma once
// "报表属性窗": the order, levels and marks of a dynamic report's items.
// Rows are dragged to a new place, ticked rows get a level at once
// ("设置级次"), and 文本, 折行 and 打印 follow their rules (a refused change
// is undone with its reason). OK writes the rows through the server.

#include "modules/reports/dynamic/ReportItemAttributes.h"

#include "framework/forms/TvqDialog.h"

#include <functional>

class QTableWidget;
class QPushButton;

namespace orvia::modules::dynamic {

class TDefReportAttDlgFm : public TvqDialog {
    Q_OBJECT
public:
    explicit TDefReportAttDlgFm(QWidget* parent = nullptr);

    // The editor's rows (plain names) for the report.
    void LoadItems(const QString& reportNo, std::vector<TReportItemAttributes::Row> rows);
    const TReportItemAttributes& Items() const { return m_items; }
    // What a drop of the row at position `from` on the row at `to` does (positions from 1).
    void MoveItem(int from, int to);
    void EditLevel();
    // The level popup "报表项目编辑窗" ("级次:"): the entry, nullopt when cancelled. Tests answer it.
    std::function<std::optional<QString>(int current)> AskLevel;
    // Writes the rows and closes with OK; a refusal is shown and the dialog stays.
    void SaveItems();

    QTableWidget* gridResult = nullptr;
    QPushButton* BitBtn1 = nullptr; // "设置级次"

    enum Columns { MarkColumn, NameColumn, PrintColumn, TextColumn, FoldColumn };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill(int currentPosition);
    void cellChanged(int row, int column);
    TReportItemAttributes m_items;
    QSet<QString> m_ticked; // item numbers ticked for "设置级次"
    QString m_reportNo;
    bool m_loaded = false;
};

} // namespace orvia::modules::dynamic
