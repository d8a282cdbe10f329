#pragma once
// "成套商品销售统计表": the kit rows of the sales orders, one row a kit, with
// the cost of what went out of it (each part's quantity at the unit cost of
// the deliveries made from the order for that product), summed by the levels
// chosen: month, company, department levels, salesman, customer, direct
// user, kit, and the levels of each top customer class.

#include "modules/sales/reports/TSalesReportForm.h"

class QLineEdit;

namespace orvia::modules::sales {

class TTBB001_05ReportForm : public TOrderLinesReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBB001_05ReportForm(QWidget* parent = nullptr);

    TvqLookUpComboBox2 *qDirectCustNo = nullptr, *qCust = nullptr, *QPrdwithinNo = nullptr,
                       *qOperationTypeNo = nullptr;
    TvqLookUpTreeView *CustClassTree = nullptr;
    // "全部", "全部出货", "部分出货", "未出货".
    TRadioGroup* GathTypeNo = nullptr;
    QLineEdit* QContractNo = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("RBB001_05"); }

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
};

} // namespace orvia::modules::sales
