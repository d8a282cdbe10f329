#include "modules/sales/SalesModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/sales/orders/TTBB001FormEx.h"

namespace orvia::modules::sales {

void registerSalesModule() { RegisterBillClass(QStringLiteral("TBB001"), &TTBB001FormEx::staticMetaObject); }

} // namespace orvia::modules::sales
