#pragma once
// "预估存量统计表": per company and product, the stock estimated from the
// depot stock, the receipts and deliveries not yet in effect and the open
// sales and purchase orders, with a column per purchase-order state while
// order states are in use.

#include "modules/inventory-reports/statistics/TStockStatisticsForm.h"

#include <utility>
#include <vector>

namespace orvia::modules::inventory_reports {

class TTBC017_01ReportFormEx : public TStockStatisticsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC017_01ReportFormEx(QWidget* parent = nullptr);

    QString ConditionText() override;
    // The order states the columns follow (number, name), read again at every query.
    const std::vector<std::pair<QString, QString>>& OrderStates() const { return m_states; }

protected:
    bool UseTempView() override { return false; }
    void FormCreate() override;
    bool CheckQueryConditions() override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetColumnOrder(QString& columns) override;
    void SetupDataSetFields(TDataSet& dataSet) override;
    bool HasZeroColumnSwitch() override { return true; }

private:
    void ReadOrderStates();
    bool m_statesInUse = false;
    std::vector<std::pair<QString, QString>> m_states;
};

} // namespace orvia::modules::inventory_reports
