#pragma once
// "合同回款情况统计表": the instalment plan rows of the sales orders due by the
// cut-off day, matched by contract number (only orders with one) or by
// settling party, with what is collected and what is not, summed by the
// levels chosen: planned day, company, department levels, employee,
// settling party, operation type, contract and receipt kind. Collections
// come with the receipts; until they exist nothing counts as collected.

#include "modules/sales/reports/TSalesReportForm.h"

class QLineEdit;

namespace orvia::modules::sales {

class TTBB001_6ReportForm : public TOrderLinesReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBB001_6ReportForm(QWidget* parent = nullptr);

    TvqLookUpComboBox2 *qCust = nullptr, *qReturnFundTypeNo = nullptr, *qOperationTypeNo = nullptr;
    TvqLookUpTreeView* QDeptNo = nullptr;
    // "按合同号", "按结算人" (chosen at first).
    TRadioGroup* MatchingType = nullptr;
    // "全部", "客户", "公司".
    TRadioGroup* SquareManTypeNo = nullptr;
    QLineEdit* ContractNo = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("RBB001_06"); }
    // The party chooser offers the chosen type's parties (every type but employees under "全部").
    void qCustEnter();

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    bool CheckQueryConditions() override;
};

} // namespace orvia::modules::sales
