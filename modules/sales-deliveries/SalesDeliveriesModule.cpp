/*
 * Ties two bill codes to the Qt meta-objects of the delivery forms, so that a form class can be
 * found by its code alone.
 */
#include "modules/sales-deliveries/SalesDeliveriesModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/sales-deliveries/deliveries/TTBC003Form.h"
#include "modules/sales-deliveries/deliveries/TTBC003_ExForm.h"

namespace orvia::modules::sales_deliveries {

void registerSalesDeliveriesModule()
{
    RegisterBillClass(QStringLiteral("TBC003"), &TTBC003Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC003_Ex"), &TTBC003_ExForm::staticMetaObject);
}

} // namespace orvia::modules::sales_deliveries
