#pragma once
// "库存成本调整单": new unit cost prices for products of a company (and of a
// depot, when the company costs per depot), either of the stock held
// ("调整结存成本") or of the financial planned cost up to an end date
// ("调整财务计划成本"). Beside each line's new cost stand the stock and cost
// price the line replaces and what the change makes of them; these are read
// from the balances as the bill is shown, never stored.

#include "framework/data/datamodules/DatasetX.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "modules/inventory-reports/adjustments/ReplacedCost.h"
#include "platform/db/Event.h"

#include <memory>
#include <vector>

class QLineEdit;

namespace orvia {
class TDateEdit;
class TRadioGroup;
class TSigleNaviTreeView;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::inventory_reports {

class TTBC041Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC041Form(QWidget* parent = nullptr);
    ~TTBC041Form() override;
    static TBillFormDescriptor Describe();

    // The bill type: 0 "调整结存成本", 1 "调整财务计划成本".
    TRadioGroup* BillType() const { return m_type; }
    // The query panel's "调整类型:" ("全部" / "调整结存成本" / "调整财务计划成本") and "审批状态:" ("全部" / "已审批" / "未审批").
    TRadioGroup* QueryBillType() const { return m_qPlan; }
    TRadioGroup* QueryExamineState() const { return m_qExamine; }
    TSqlCondition GetStartCondition() const override;
    TSigleNaviTreeView* QueryDepartments() const { return m_qDeptTree; }

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void OpenEmptyDetail() override;
    void LoadCurrentBill() override;
    void SetFormState(uint8_t state) override;
    void FormShow() override;
    void RegisterQueryConditions() override;
    QString GetQueryTemplateKind() const override { return QStringLiteral("BlKindNo='TBC041'"); }
    QString GetDetailSelectSQL() const override;
    QString GetDetailNoSumFieldNames() const override { return QStringLiteral("Price,Taxrate,FinCost,AdjCostPrice"); }

private:
    bool entering() const;
    // The balances read over the form's connection (the data module comes after construction).
    TReplacedCosts& costs();
    bool addFigureColumns();
    void calcFigures(TDataSet& row);
    void showListedFigures();
    void companyChanged();
    void refreshFigures();
    void showDepot();
    void showCloseDate();

    TReplacedCosts m_costs;
    bool m_busy = false;
    TRadioGroup* m_type = nullptr;
    QLineEdit* m_qBlNo = nullptr;
    QLineEdit* m_qMemo = nullptr;
    TDateEdit *m_qFrom = nullptr, *m_qTo = nullptr, *m_qRecFrom = nullptr, *m_qRecTo = nullptr, *m_qCloseFrom = nullptr, *m_qCloseTo = nullptr;
    TSigleNaviTreeView* m_qDeptTree = nullptr;
    bool m_deptTreeFilled = false;
    TvqLookUpComboBox2 *m_qCom = nullptr, *m_qDepot = nullptr, *m_qEmp = nullptr, *m_qType = nullptr, *m_qMaker = nullptr, *m_qProduct = nullptr;
    TRadioGroup *m_qPlan = nullptr, *m_qExamine = nullptr;
    std::vector<std::unique_ptr<TDatasetX>> m_helpers;
    std::vector<Event<TField&>::Connection> m_links;
};

} // namespace orvia::modules::inventory_reports
