#pragma once
// Seeding an account set costs a test more than copying one: the fixtures that start from the
// seed's operators and declared rows copy a template seeded once per run instead.

#include "platform/db/drivers/Driver.h"

#include <QString>

namespace orvia::testing {

// The stage of a seeded template, naming all the seed reads besides the schema: the modules
// registered so far (their declared rows), today's business date and the verifiers' cost.
QString seededStage();
// Seeds the account set the connection is open on; throws when it was seeded already.
void seedInto(db::Connection& connection);
// The template of an installed and seeded account set.
QString seededAccountSetKey();
void seededAccountSetInto(const db::ConnectionSettings& settings);

} // namespace orvia::testing
