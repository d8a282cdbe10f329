#pragma once
// Bills of the demo that run across the areas, for a new user to follow and
// continue: a sales order of December delivered whole, its goods handed out by
// a confirmed stock-out, invoiced and paid; and the monthly charge of a service
// line. They join the modules' demo rows in the demo account set only: the
// modules' tests count their own demo bills without them. And a saved bank
// reconciliation of a month before the cash area's own.

#include "database/schema/DemoCalendar.h"
#include "database/schema/ModuleDeclaration.h"

namespace orvia::procedures {
class ProcSql;
}

namespace orvia::seed {

const schema::ModuleDeclaration& demoChainsDeclaration();

// Saves the reconciliation of the demo's first bank month (its November on the head office's
// main account) as the cashier would: every record and every booked movement of it matched.
void reconcileDemoBankMonth(procedures::ProcSql& sql, const schema::DemoCalendar& calendar);

} // namespace orvia::seed
