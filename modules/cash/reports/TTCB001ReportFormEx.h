#pragma once
// "账户余额表": per company account the opening balance of the days, every
// receipt and payment in them with the balance after it, and the closing
// balance, grouped by company, account type, account, month and day.

#include "modules/purchasing/reports/TPurchaseReportForm.h"

class QCheckBox;

namespace orvia::modules::cash {

class TTCB001ReportFormEx : public purchasing::TPurchaseReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB001ReportFormEx(QWidget* parent = nullptr);
    // The conditions are read on the window's thread, before the report's thread runs.
    bool SetsQueryParamsBeforeThread() const override { return true; }

    QCheckBox *BBCheck = nullptr, *WBCheck = nullptr;
    TvqLookUpComboBox2 *MoneyKindNo = nullptr, *qComNo = nullptr, *qAccountTypeNo = nullptr, *qAccountNo = nullptr;
    QCheckBox *UnGath = nullptr, *UnPay = nullptr, *UnUnite = nullptr, *Unite = nullptr, *UnSplit = nullptr, *Split = nullptr;
    QCheckBox* qShowDetailSum = nullptr;

    QString ConditionText() override { return {}; }
    QString GetViewName() const { return QStringLiteral("VCB001_1"); }
    // The procedure's company and account lists as they would be sent now.
    QString CompanyList();
    QString AccountList();
    // The accounts offered: of the chosen companies and types, and of the currency in foreign mode.
    QString AccountFilter();

protected:
    void FormCreate() override;
    void FormShow() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    void AfterQuery(TDataSet& result) override;
    bool UseTempView() override { return false; }
    bool CanSortByColumn() override { return false; }
    bool CheckQueryConditions() override;

private:
    void ShowRelatedSums();
    void FilterAccounts();
};

} // namespace orvia::modules::cash
