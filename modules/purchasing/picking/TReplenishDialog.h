#pragma once
// The dialogs a new plan's lines are picked in by a query of products (by a
// supplier's offer, by stock short of its minimum): the condition above, the
// products below with a tick "MARK" each (one per product, all unticked when
// read), and "确定". The rows are a copy of the query's, so that a quantity
// to plan can be typed into them; the plan takes the ticked rows.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/query/TvqQueryDialog.h"

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::purchasing {

class TReplenishDialog : public TvqQueryDialog {
    Q_OBJECT
public:
    TReplenishDialog(TADOConnection& connection, QWidget* parent);

    // The rows shown, "MARK" first.
    TDataSet Rows;
    int TickedCount();
    // A click in the tick column of the current row.
    void ToggleTick();
    // Ticks (or unticks) every row.
    void TickAll(bool on);
    // "查询": the condition's rows; none: "找不到相应的单据记录！".
    void Query() override;

protected:
    // The statement of the condition; `empty` the one the dialog opens with.
    virtual TSqlCondition Statement(bool empty) = 0;
    // After each read: captions, hidden and editable fields of Rows.
    virtual void RowsRead() {}
    // "确定" with the ticks checked; the base closes with OK when a row is ticked.
    virtual void Accept();
    virtual void TicksChanged() {}
    void FormShow() override;
    // Only these fields of Rows are shown, with their captions ("field=caption" pairs).
    void ShowFields(std::initializer_list<std::pair<const char*, const char*>> shown);
    TADOConnection& Connection() const { return m_connection; }
    bool TitleTicksAll = false;
    // The wait box's text while a query reads; empty: the wait cursor alone.
    QString WaitText;

private:
    void read(bool empty);

    TADOConnection& m_connection;
    TADODataSet m_query;
    bool m_tickAllNext = true;
};

// Appends a plan line per ticked row of `rows` ("MARK"), in order: each
// target field, in list order, takes its source field (read-only lifted); a
// target "Num" takes the source's value rounded to whole (halves to even)
// without its sign.
void AppendPickedLines(TDataSet& rows, TDataSet& lines, const QString& targets, const QString& sources);

} // namespace orvia::modules::purchasing
