#pragma once
// The customer writes that change many rows at once, each in one transaction
// on the server, for the operator of the session:
//   "SetTargetKind;1" (@Units comma list, @Kind, @Mode 1 add or replace,
//       2 cancel): the units' target kind. The operator must be one of the
//       kind's managers (or it has none, or he is the super user), and the
//       batch must run the units' modify operation ("TAF071", 203).
//   "ImportEmpCustLinks;1" (@From, @To, @Count out): links every salesman to
//       the external units he delivered to on those days (whole days) that he
//       is not linked to yet, started at the latest delivery; 0 while the
//       account set has no sales deliveries. Called on its own (it answers
//       the count), it is one transaction and needs the link append right
//       ("TAD006", 201).

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> customerProcedures();

} // namespace orvia::procedures
