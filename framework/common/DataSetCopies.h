#pragma once
// Copies of datasets: whole (fields and rows, through a temporary file), or
// the rows of one appended to a client dataset.

namespace orvia {

class TClientDataSet;
class TDataSet;

// The source's fields and rows into the target, through a temporary file that
// is removed afterwards; no source, nothing happens.
void CopyADODataSet(TDataSet* source, TDataSet& target);

// The target's fields become the source's (name, type, required flag, size;
// a text field without size gets 50 characters); the target keeps the rows
// it had, in the fields of the same names, followed by every row of the
// source. Read-only fields are written too.
void AppendToClientDataSet(TDataSet& source, TClientDataSet& target);

} // namespace orvia
