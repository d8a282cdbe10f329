#include "modules/stock-out/StockOutModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/stock-out/requisitions/TTBC028Form.h"
#include "modules/stock-out/stockout/TTBC015Form.h"

namespace orvia::modules::stock_out {

void registerStockOutModule()
{
    RegisterBillClass(QStringLiteral("TBC015_1"), &TTBC015Form::staticMetaObject);
    // The menu's "出库单" opens the bill form itself until an entry form that hosts it takes the code over
    // (ReplaceBillClass).
    RegisterBillClass(QStringLiteral("TBC015"), &TTBC015Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC028"), &TTBC028Form::staticMetaObject);
}

} // namespace orvia::modules::stock_out
