#pragma once
// The server's side of a scheduling bill's save (TEB003), run in its batch
// after the bill is written ("TEB003Saved;1", @BlNo, @Mode "APPEND",
// "MODIFY"):
// - a bill of an order line holds the line against other sessions (the
//   line's row is locked first) and the line's bills together may not
//   schedule more than the line's quantity; the bill is the order's company's;
// - a bill of a product managed by serial number gets its serial numbers once:
//   Num rounded to whole pieces, the rule's counter advanced by one update and
//   the drawn range read back in the same transaction, so that parallel
//   draws never share a number.
// A direct bill is confirmed completed ("TEB003Completed;1", @BlNo, @Mode
// "SET" with @CompleteTime, or "CLEAR") in one transaction: from what its
// completed receipts received, once its ready issues drew its materials.
// A delete ("TEB003Removed;1", @BlNo, first in its batch) refuses a bill
// whose serial numbers a job ticket or a receipt took, and takes the others.

#include "database/procedures/ProcedureRegistry.h"

#include <QString>
#include <vector>

namespace orvia::procedures {

// The prefix followed by the running number padded with "0" to the digit count
// (at most 20); a wider number is written in full.
QString padSerialNumber(const QString& prefix, qint64 number, int digits);

std::vector<ProcedureDefinition> schedulingProcedures();

} // namespace orvia::procedures
