#include "modules/inventory-reports/InventoryReportsModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/inventory-reports/costing/TdlgOperationCostingOnMonth.h"

namespace orvia::modules::inventory_reports {

void registerInventoryReportsModule()
{
    RegisterBillClass(QStringLiteral("dlgOperationCostingOnMonth"), &TdlgOperationCostingOnMonth::staticMetaObject);
}

} // namespace orvia::modules::inventory_reports
