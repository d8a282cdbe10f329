#pragma once
// What a facility registration bill's save asks of the data server, inside
// its batch: "FacilityRegistration;1" (@BlNo, @Mode, @Facilities, @Links).
// - "remove" (before the rows are written): the facilities listed
//   (@Facilities, a comma list) leave the bill; refused for one ever lent
//   ("设施…已登记使用过，不能删除！"), else their use numbers and class links go.
// - "save" (after the rows are written): every facility of the bill gets its
//   class link from @Links (a line "facility<TAB>node" each; a kind's node
//   "Kind…" has none), and use numbers up to its count, named by their place
//   ("1", "2", …), drawn in one draw for the bill; a lower count removes the
//   idle numbers of the highest names, refused when the lent ones stand in
//   the way. Its counts are then recounted from its numbers.
// - "delete" (before the rows go): refused while a facility of the bill was
//   ever lent, else their use numbers and class links go.
// And "FacilityClassCheck;1" (@Parent, a class or a kind's node "Kind…"),
// queued in the save of a new class: refused under a class that holds
// facilities, or under a kind whose facilities stand in no class yet.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> facilityRegistrationProcedures();

} // namespace orvia::procedures
