#pragma once
// Statement templates form a chain per report object in which only the latest
// is open (EndDt empty), and each name is used once per object. Older sets
// could keep several open templates of one object and repeat a name: before
// the unique keys are made, every open template but the latest closes the day
// before the next one starts (on its own start day when that comes first), and
// a repeated name takes its template number in brackets.

#include "database/schema/Schema.h"
#include "platform/db/drivers/Driver.h"

namespace orvia::schema {

void closeSupersededTemplates(db::Connection& connection, const Schema& schema);

} // namespace orvia::schema
