#include "modules/stock-receipts/StockReceiptsModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/stock-receipts/receipts/TTBC001Form.h"

namespace orvia::modules::stock_receipts {

void registerStockReceiptsModule()
{
    RegisterBillClass(QStringLiteral("TBC001"), &TTBC001Form::staticMetaObject);
}

} // namespace orvia::modules::stock_receipts
