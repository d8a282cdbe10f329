#pragma once
// The block of a view that an outside program's bills are taken over from.

#include <string>

namespace orvia::schema::account {

// One row a bill of `kind` in `masterTable`: its head with the names it is
// matched by, its first line's product and the totals of its lines in `lineTable`.
std::string BillImportView(const char* view, const char* caption, const char* masterTable, const char* lineTable,
                           const char* kind);

} // namespace orvia::schema::account
