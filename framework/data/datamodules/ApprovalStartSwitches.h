#pragma once
// The account set's switches for checks, audits, approval flows, attachments
// and closing: a switch that is off clears the matching marks of every bill kind.

namespace orvia {

class TADOConnection;

// Reads the four switches on the connection and clears, in one command on the
// same connection, the marks of the switches that are "0". Database errors
// reach the caller.
void ApplyApprovalStartSwitches(TADOConnection& connection);

} // namespace orvia
