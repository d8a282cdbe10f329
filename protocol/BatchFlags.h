#pragma once
// The answer flag of an entry of a "BatchDataSet.UpData" request (the byte
// after its kind): what the client wants back for it.

namespace orvia {

// The answer is not given back to anything: the server may leave its part empty.
inline constexpr char ApplyNothing = '0';
// The whole recordset after the update.
inline constexpr char ApplyWholeRecordset = '1';
// Only what the server changed in the sent rows beyond taking their changes;
// an empty part says the rows stand as sent, their changes accepted. A server
// that does not know this flag answers with the whole recordset, which the
// client reads as before.
inline constexpr char ApplyChangesOnly = '2';

} // namespace orvia
