/*
 * Registers the sales contract form's class under the same kind text that its descriptor carries
 * as BillKind.
 */
#include "modules/sales-contracts/SalesContractsModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/sales-contracts/contracts/TTBC046_3Form.h"

namespace orvia::modules::sales_contracts {

void registerSalesContractsModule() { RegisterBillClass(QStringLiteral("TBC046_3"), &TTBC046_3Form::staticMetaObject); }

} // namespace orvia::modules::sales_contracts
