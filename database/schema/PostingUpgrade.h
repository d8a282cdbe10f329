#pragma once
// Bringing older account sets to "a bill is posted once": before the unique
// key of TCC007 (BlKindNo, BlNo) is made, a bill linked to several vouchers
// keeps its first link only. An upgrade step (UpgradeStep::When::BeforeIndexes)
// for the version at which that key comes in.

#include "database/schema/Schema.h"
#include "platform/db/drivers/Driver.h"

namespace orvia::schema {

void keepFirstPostingOfEachBill(db::Connection& connection, const Schema& schema);

// The same for "a bill is gathered once": before the unique key of TCC013
// (BlKindNo, BlNo) is made, a bill gathered by several out-account bills
// keeps its first row only.
void keepFirstGatheringOfEachBill(db::Connection& connection, const Schema& schema);

} // namespace orvia::schema
