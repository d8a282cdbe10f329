#pragma once
// The demo account set's stock, made as its bills would make it. The modules'
// demo rows hold bills that move stock and the stock they mean to leave; here
// every such bill is booked through the stock rule (the one the bill forms'
// saves run, database/procedures/stock/StockBooking.h), in date order, over
// an empty stock, so that each real-time stock row (TBC017) is exactly the sum
// of what the ledger holds for it and a bill deleted or withdrawn gives back
// what it took. Stock the demo means to hold that no bill of it brings in is
// brought in by an audited opening-stock bill, booked first like any other.

#include "platform/db/drivers/Driver.h"

namespace orvia::seed {

void bookDemoStock(db::Connection& connection);

} // namespace orvia::seed
