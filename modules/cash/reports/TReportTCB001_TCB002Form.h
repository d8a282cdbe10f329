#pragma once
// "收付款统计表": the cash and bank receipts and payments of the days in one
// list, each receipt's and payment's amount split into what came from or went
// to a company of the group and what from or to outside, with what came in
// less what went out, summed by the groups chosen.

#include "modules/purchasing/reports/TPurchaseReportForm.h"

class QCheckBox;
class QLabel;

namespace orvia::modules::cash {

class TReportTCB001_TCB002Form : public purchasing::TPurchaseReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportTCB001_TCB002Form(QWidget* parent = nullptr);

    TRadioGroup *DateGroup = nullptr, *SureState = nullptr, *SquareManTypeNo = nullptr;
    TvqLookUpComboBox2* qCust = nullptr;
    QCheckBox* qShowDetailSum = nullptr;

    // What the last query found: the accounts' balance before and after the
    // days, and the receipts and payments confirmed and not yet confirmed.
    struct TBalances {
        double BeginSum = 0, EndSum = 0, ConfirmedReceipts = 0, UnconfirmedReceipts = 0, ConfirmedPayments = 0, UnconfirmedPayments = 0;
    };
    const TBalances& Balances() const { return m_balances; }
    QLabel *BeginSum = nullptr, *GetSum1 = nullptr, *PaySum1 = nullptr, *EndSum = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("RCB001_002"); }

protected:
    // Whether the rows are the bills' department shares.
    virtual bool ByDepartment() const { return false; }
    void FormShow() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    void AfterQuery(TDataSet& result) override;
    // The balances and the confirmed and unconfirmed sums below the page's rows.
    QString AddExportRows(int row, int columnCount) override;

private:
    void ShowRelatedSums();
    void DateGroupChange();
    QString DateField() const;
    void LoadBalances(TDataSet& result);
    TBalances m_balances;
};

} // namespace orvia::modules::cash
