#pragma once
// "动态报表回溯窗": the detail rows behind a report row in a plain grid. Title
// clicks mark a column up or down, and the rows sort by every marked column
// in column order; "字段" chooses the shown columns. For rows that come from
// vouchers it answers which voucher a row stands for and which bills of a
// kind that voucher was made from.

#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

#include <QHash>

class QAction;
class QToolBar;

#include <functional>

namespace orvia {

class IGridLayoutStore;
class TADOConnection;
class TColumn;
class TDataSet;
class TDBGrid;
class TDialogFilterColumn;

class TActiveReportReviewForm : public TForm {
    Q_OBJECT
public:
    explicit TActiveReportReviewForm(QWidget* parent = nullptr);
    ~TActiveReportReviewForm() override;

    // The rows shown; the columns fitted and the operator's layout applied.
    void ShowRows(TDataSet& rows);
    // The operator's grid layout, kept under this window; none: not kept.
    IGridLayoutStore* LayoutStore = nullptr;
    QString LayoutUser;
    // The report's own drill-down on a double-clicked row.
    std::function<void(TDataSet&)> OnRowDblClick;

    // A title click: the column's mark turns (none, up, down, up ...) and the
    // rows sort by the marks; a calculated or looked-up column removes the sort.
    void ReViewGridTitleClick(TColumn& column);
    // The mark of a column: 1 up, -1 down, 0 none.
    void SetSortMark(const QString& fieldName, int mark);
    // "A ASC,B DESC" from the marked columns in column order.
    QString SortText() const;

    // The voucher (kind "TCC001") of the current row's VoucherID, and the
    // bills of `billKind` it was made from, comma-joined; without links the
    // bill kind and the bills are empty. False ("未选择单据" shown, nothing
    // changed) when the row has no voucher.
    bool GetVoucherBills(TADOConnection& connection, QString& voucherNo, QString& voucherKind, QString& billKind, QString& billNos);

    void ActionFieldExecute();
    std::function<int(TDialogFilterColumn&)> RunColumnDialog;

    TDBGrid* ReViewGrid = nullptr;
    QAction* ActionRelated = nullptr;
    QAction* ActionField = nullptr;
    QAction* ActionExit = nullptr;
    QToolBar* ToolBar = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TDataSource m_source;
    TDataSet* m_rows = nullptr;
    QHash<QString, int> m_marks;
    bool m_layoutLoaded = false;
};

} // namespace orvia
