#pragma once
// "销售统计表": the approved sales, sales returns and service bills of the
// days (by business day or, where verification days are in use, by the
// bill's latest verification) as whole bills, a return counted negative,
// with the margin on the sale cost, what of each is received and invoiced,
// what is open and how many days it is overdue.

#include "modules/inventory-reports/statistics/TStockStatisticsForm.h"
#include "modules/purchasing/reports/TPurchaseReportForm.h"

class QLineEdit;

namespace orvia::modules::inventory_reports {

class TTBC003_5ReportForm : public TStockStatisticsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC003_5ReportForm(QWidget* parent = nullptr);

    TvqLookUpComboBox2 *qRecManNo = nullptr, *qCust = nullptr, *QBatch = nullptr;
    TRadioGroup *DateGroup = nullptr, *GathTypeNo = nullptr, *SquareManTypeNo = nullptr, *OverdueStateGroup = nullptr, *KPGroup = nullptr;
    TvqLookUpTreeView* QCustCls = nullptr;
    QLineEdit *QContractNo = nullptr, *OutAccountFDt = nullptr, *OutAccountTDt = nullptr;
    // "收款状态:" "全部", "已收", "未收完", "未收".
    purchasing::TPaymentStateBoxes ReceiptStates;
    QCheckBox *CheckVerifySum = nullptr, *CheckApport = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("RBC003_05"); }

protected:
    // Whether the accounted cost stands for the sale cost.
    virtual bool AccountedCost() const { return false; }
    void FormCreate() override;
    bool CheckQueryConditions() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    void CanLinkColumn(TVariant& aggregate, bool& include) override;
    bool HasZeroColumnSwitch() override { return true; }

private:
    void partyTypeChanged();
    QString SettlePartyText();
    int m_dateKind = 0;
};

// "核算销售统计表": the same bills with the accounted cost for their sale cost.
class TTBC003_5ReportFormEx : public TTBC003_5ReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC003_5ReportFormEx(QWidget* parent = nullptr);

protected:
    bool AccountedCost() const override { return true; }
};

} // namespace orvia::modules::inventory_reports
