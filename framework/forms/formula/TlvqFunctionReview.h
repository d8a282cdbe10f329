#pragma once
// "函数合计值明细记录回溯窗": the records behind a figure a get-data function
// gave: its procedure run again in detail mode (QueryType 1) with the cell's
// parameters, the rows in a grid with the sums of their number columns in
// the footer, sorted by the grid's titles; a double click opens the voucher of a
// row (kind "TCC001", by its VoucherID).
//
//     ShowFunctionReview(connection, "DPN11", "BeginDate=2026-01-01;EndDate=2026-01-31;SubjectNo=12");

#include "platform/ui/DataSource.h"
#include "framework/forms/TvqRootForm.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace orvia {

class IGridLayoutStore;
class TADOConnection;
class TADOStoredProc;
class TDBGrid;
class TDataSet;
class TDialogFilterColumn;

class TlvqFunctionReview : public TvqRootForm {
    Q_OBJECT
public:
    explicit TlvqFunctionReview(QWidget* parent = nullptr);
    ~TlvqFunctionReview() override;

    // Binds the opened rows: labels of the voucher views, the operator's stored layout, footer built.
    void SetDataSet(TDataSet& rows);
    // The footer: a sum under every visible number column, " 合计:" under the first other column.
    void RefreshFooter();
    const QStringList& SumFields() const { return m_sumFields; }
    QString LabelField() const { return m_labelField; }
    // What a double click on the current row does.
    void OpenCurrentVoucher();

    // "字段": the columns shown, hidden and ordered in the column dialog.
    void ViewColumns();
    // Shows the column dialog modally. Tests answer it.
    std::function<int(TDialogFilterColumn&)> RunColumnDialog;
    // Where the grid's layout is kept for the operator; none keeps nothing.
    IGridLayoutStore* LayoutStore = nullptr;
    QString LayoutUser;

    TDBGrid* ReViewGrid = nullptr;
    // Opens a voucher (the form registry's bill opener; tests answer in its place).
    std::function<void(const QString& kind, const QString& key, const QString& keyField)> OpenVoucher;

private:
    void storeLayout();
    TDataSource m_source;
    bool m_layoutLoaded = false;
    TDataSet* m_rows = nullptr;
    QStringList m_sumFields;
    QString m_labelField;
};

// The items of a parameter list: "name=value" separated by ";" or by a blank
// outside double quotes; items without "=" are left out.
std::vector<std::pair<QString, QString>> FunctionReviewParameters(const QString& params);
// Runs the function's procedure in detail mode and shows its rows modally.
// Raises "没有找到对应的函数[%s]。" unless the number names exactly one TAF224 row.
// `show` shows the window (tests answer in its place; it runs ShowModal without).
void ShowFunctionReview(TADOConnection& connection, const QString& getDataProcNo, const QString& params,
                        const std::function<void(TlvqFunctionReview&)>& show = {});

} // namespace orvia
