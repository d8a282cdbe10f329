#pragma once
// A data step for account sets made before the business events of one
// customer were numbered under a unique index: where two events of a
// customer share a number, that customer's events are numbered again 1..n
// in the order of their day, then of their bill number (events without a day
// first). Run before the index is made.

#include "database/schema/Schema.h"
#include "platform/db/drivers/Driver.h"

namespace orvia::schema {

void renumberDuplicateEvents(db::Connection& connection, const Schema& schema);

} // namespace orvia::schema
