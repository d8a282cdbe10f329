#pragma once
// "销售明细表": the approved sales and sales-return lines of the days (by
// business day or, where verification days are in use, by the bill's latest
// verification), a return counted negative, with the margin on the sale
// cost and what of each line is received, summed by the groups chosen down
// to the product, the customer class levels always offered.

#include "modules/inventory-reports/statistics/TStockStatisticsForm.h"
#include "modules/purchasing/reports/TPurchaseReportForm.h"

class QLineEdit;

namespace orvia::modules::inventory_reports {

class TTBC003ReportFormEx : public TStockStatisticsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC003ReportFormEx(QWidget* parent = nullptr);

    TvqLookUpComboBox2 *qCust = nullptr, *QBatch = nullptr;
    TRadioGroup *SquareManTypeNo = nullptr, *DateGroup = nullptr;
    TvqLookUpTreeView* CustClassTree = nullptr;
    QLineEdit* QContractNo = nullptr;
    purchasing::TPaymentStateBoxes ReceiptStates;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("VBC003,VBC004"); }
    // 0: by business day, 1: by verification day.
    int DateKind() const { return m_dateKind; }

protected:
    // Whether the accounted cost stands for the sale cost.
    virtual bool AccountedCost() const { return false; }
    void FormCreate() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;

private:
    void dateKindChanged();
    int m_dateKind = 0;
};

// "核算商品销售统计表": the same lines with the accounted cost for their sale cost.
class TTBC003_1ReportFormEx : public TTBC003ReportFormEx {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC003_1ReportFormEx(QWidget* parent = nullptr);

protected:
    bool AccountedCost() const override { return true; }
};

} // namespace orvia::modules::inventory_reports
