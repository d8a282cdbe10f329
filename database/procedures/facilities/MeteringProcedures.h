#pragma once
// What metering asks of the data server, inside the save that calls it:
// - "MeteringBillCheck;1" (@BlNo, @New 1 for a bill being added), queued
//   after a metering bill's lines are written: no meter twice in one bill
//   (each line would start from the same stored reading and bill the same
//   consumption twice); and for a new bill, that every line starts from its
//   meter's latest reading (the line with the highest ID of other bills) and
//   that no meter was read on a later day. The meters of the bill are locked
//   first, so of two clients reading one meter at once the second sees the
//   first's reading.
// - "MeteringLinesCarried;1" (@IDs a comma list of line IDs, @BlKindNo,
//   @BlNo, @Clear): in a service income bill's save, marks the chosen lines
//   as carried into it, each only while not carried yet, failing when one is;
//   with @Clear 1 (its delete) frees every line that names that bill.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> meteringProcedures();

} // namespace orvia::procedures
