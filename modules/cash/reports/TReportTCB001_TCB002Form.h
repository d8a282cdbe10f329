#pragma once
// "收付款统计表": the cash and bank receipts and payments of the days in one
// list, each receipt's and payment's amount split into what came from or went
// to a company of the group and what from or to outside, with what came in
// less what went out, summed by the groups chosen.

#include "modules/purchasing/reports/TPurchaseReportForm.h"
#include "platform/core/Currency.h"

class QCheckBox;
class QLabel;

namespace orvia::modules::cash {

class TReportTCB001_TCB002Form : public purchasing::TPurchaseReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportTCB001_TCB002Form(QWidget* parent = nullptr);
    // The conditions are read on the window's thread, before the report's thread runs.
    bool SetsQueryParamsBeforeThread() const override { return true; }

    TRadioGroup *DateGroup = nullptr, *SureState = nullptr, *SquareManTypeNo = nullptr;
    TvqLookUpComboBox2* qCust = nullptr;
    QCheckBox* qShowDetailSum = nullptr;

    // What the last query found: the accounts' balance before and after the
    // days, and the receipts and payments confirmed and not yet confirmed.
    struct TBalances {
        Currency BeginSum, EndSum, ConfirmedReceipts, UnconfirmedReceipts, ConfirmedPayments, UnconfirmedPayments;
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
    void BeforeQuery(TDataSet& result) override;
    void AfterQuery(TDataSet& result) override;
    // The balances and the confirmed and unconfirmed sums below the page's rows.
    QString AddExportRows(int row, int columnCount) override;

private:
    void ShowRelatedSums();
    void DateGroupChange();
    QString DateField() const;
    void LoadBalances(TDataSet& result);
    TBalances m_balances;
    // The days asked for, taken on the window's thread before the report's
    // thread reads the rows: the rows made for the report are those days' only.
    struct TDays {
        QString field, from, to;
    } m_days;
};

} // namespace orvia::modules::cash
