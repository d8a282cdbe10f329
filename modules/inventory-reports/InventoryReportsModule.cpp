#include "modules/inventory-reports/InventoryReportsModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/inventory-reports/costing/TdlgOperationCostingOnMonth.h"
#include "modules/inventory-reports/prompts/TVQOperSetForm.h"
#include "modules/inventory-reports/rebuilds/TDlgBookTimePrdNumRefurbish.h"
#include "modules/inventory-reports/settings/TTBC047Form.h"

namespace orvia::modules::inventory_reports {

void registerInventoryReportsModule()
{
    RegisterBillClass(QStringLiteral("dlgOperationCostingOnMonth"), &TdlgOperationCostingOnMonth::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC047"), &TTBC047Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("VQOperSet"), &TVQOperSetForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("DlgBookTimePrdNumRefurbish"), &TDlgBookTimePrdNumRefurbish::staticMetaObject);
}

} // namespace orvia::modules::inventory_reports
