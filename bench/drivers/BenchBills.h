#pragma once
// The bill table the read benchmarks share: ten columns of the kinds a bill
// holds (keys, codes, money, quantities, rates, flags, dates, texts), filled
// with `rows` rows in one transaction.

#include "platform/db/drivers/Driver.h"

namespace orvia::bench {

void fillBenchBills(db::Connection& c, int rows);

} // namespace orvia::bench
