#pragma once
// "自动出账统计查询": how far the business bills of a month are posted to
// vouchers, per kind of bill: still unposted from earlier months, arising in
// the month, posted in it and unposted at its end. "本月未出账单据" lists the
// month's bills without a voucher, and those whose voucher lies in another
// month, each opening its bill.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/reports/TvqReportFormExtend.h"

#include <functional>

class QDateEdit;
class QPushButton;
class QTabWidget;

namespace orvia {
class TDBGrid;
class TvqDialog;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::statements {

class TTCC007ReportForm : public TvqReportFormExtend {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC007ReportForm(QWidget* parent = nullptr);
    ~TTCC007ReportForm() override;

    QDateEdit* YearMonth = nullptr;
    TvqLookUpComboBox2* qCom = nullptr;
    QPushButton* NoAccountButton = nullptr;

    // The bill list of the month: fills both pages and shows the dialog.
    void ActNoAccountExecute();
    // Opens the bill of the page's current row (the bill number's cell clicked).
    void OpenListedBill(int page);

    // The bills of the month without a voucher (page 0) and with one of another month (page 1).
    TADOStoredProc NoAccountDataSet;
    TADOStoredProc OtherMonthDataSet;
    QTabWidget* BillPages = nullptr;
    // Runs the bill-list dialog in place of showing it modally (tests answer it).
    std::function<void(TvqDialog&)> RunBillDialog;
    std::function<void(const QString& kind, const QString& billNo, const QString& column)> OnOpenBill;

protected:
    void FormCreate() override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    void InitGroupItems(TSelectItems& items) override;
    void SetupDataSetFields(TDataSet& dataSet) override;
    void GetColumnOrder(QString& columns) override;
    bool UseTempView() override { return false; }
    bool CanSortByColumn() override { return false; }
    void InitTotalVariants(TAggregateList& list) override;
    void ApplyDataLimits() override;
    bool ShowLayoutButtons() override { return false; }
    void AfterRowsShown() override;

private:
    QString companyList() const;
    void fillBills(TADOStoredProc& bills, int kind);
    TvqDialog& billDialog();
    std::unique_ptr<TvqDialog> m_dialog;
    TDBGrid* m_grids[2] = {nullptr, nullptr};
};

} // namespace orvia::modules::statements
