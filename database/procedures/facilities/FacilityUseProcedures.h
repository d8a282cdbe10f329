#pragma once
// The only writer of what facilities have lent: "FacilityUse;1" (@Mode,
// @UsedNoNo, @OldUsedNoNo, @BlNo, @EndDt), queued in the batch of the use
// bill's save so that a refusal rolls the whole registration back:
// - "take": lends the use number, only while it is idle and enabled and its
//   facility enabled; refused otherwise (another client lent it first);
// - "move": releases @OldUsedNoNo and takes @UsedNoNo, each when given;
//   queued before the rows of the bill @BlNo are written, it refuses to
//   move a number off a row of the bill that was returned;
// - "return": returns the use of @UsedNoNo under the bill @BlNo on @EndDt,
//   and frees the number, only when that use was in use;
// - "release": frees the number of a use row that goes, only while in use;
// - "delete": queued before the rows of the bill @BlNo go: frees the
//   numbers of its uses, refused while one of them was returned.
// Every change of a number moves its facility's count of lent numbers by one.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> facilityUseProcedures();

} // namespace orvia::procedures
