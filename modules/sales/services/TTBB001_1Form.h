#pragma once
// "服务销售订单": sales orders of service items only. Besides the order's
// clauses and instalments, a service order spreads each line's quantity over
// the months of its execution period ("执行方案"), which the window rebuilds
// from the lines and the period and its rule writes with the order.

#include "modules/sales/orders/TSalesOrderForm.h"

#include <functional>
#include <memory>

class QCheckBox;

namespace orvia {
class TvqDialog;
}

namespace orvia::modules::sales {

class TTaxSplitFields;

class TTBB001_1Form : public TSalesOrderForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBB001_1Form(QWidget* parent = nullptr);
    ~TTBB001_1Form() override;
    static TBillFormDescriptor Describe();

    // The execution plan being entered (TAF300).
    TADODataSet TAF300Dataset;
    TDBGrid* ExecutionPlanGrid() const { return m_executionGrid; }
    // "自动分摊执行计划": the plan follows the lines and the period.
    QCheckBox* CheckAuto() const { return m_checkAuto; }
    // The plan rebuilt from the lines over the period's months; nothing
    // without a valid period.
    void RebuildPlan();
    // "设置执行方案": the plan window "执行方案编辑窗"; tests answer it through the hook.
    void SetProportion();
    std::function<void(TvqDialog&)> runPlanWindow;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    std::vector<ExtraRows> OrderRows() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void InitNewRecord() override;

private:
    void linesChanged();
    void periodChanged(TField& changed);

    TDBGrid* m_executionGrid = nullptr;
    QCheckBox* m_checkAuto = nullptr;
    TvqDialog* m_planWindow = nullptr;
    std::unique_ptr<TTaxSplitFields> m_tax;
    std::vector<Event<TField&>::Connection> m_lineLinks, m_periodLinks;
    bool m_rebuilding = false;
};

} // namespace orvia::modules::sales
