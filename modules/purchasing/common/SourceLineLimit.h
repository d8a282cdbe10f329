#pragma once
// A bill's lines taken from a source's lines stay within each source line's
// quantity: a line's quantity, less what the bill stored of it, and what the
// source line has taken so far must not pass the source line's quantity,
// exactly (half a unit more is more).

#include "framework/data/bills/BillSql.h"

#include <QString>

namespace orvia {
class TADOConnection;
class TDataSet;
} // namespace orvia

namespace orvia::modules::purchasing {

// The record number (from 1) of the first line (marked with its source line in ShiftToBlRowMark) above
// its source line, 0 when none. `sourceSql` reads the source lines' mark, quantity and quantity taken
// (with `sourceArgs`); the bill's stored lines are read from `ownTable` by kind and number.
int FirstLineAboveSource(TADOConnection& connection, const QString& sourceSql, const bills::SqlArgs& sourceArgs, const QString& ownTable,
                         const QString& kind, const Variant& billNo, TDataSet& lines);

} // namespace orvia::modules::purchasing
