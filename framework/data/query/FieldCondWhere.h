#pragma once
// The WHERE condition of a query template's field conditions over the bill
// list's main table: "(1=1)" followed by " and " and each condition that
// carries a value. A field of another table than the main one is compared in
// a sub-select on the bill key.
//
// Values are parameters (or typed literals in the text form), never SQL: a
// value with a quote, "%" or "_" matches exactly itself. Field, table and key
// names are checked against the account set's schema, so a registered
// condition or a template cannot change the statement. A date range counts
// its whole last day: the upper bound is "< the next day".

#include "framework/data/query/TFieldCond.h"
#include "framework/data/rights/TSqlCondition.h"

namespace orvia {

// Parameters are named "QryV1", "QryV2", ... unless the caller gives another prefix.
TSqlCondition BuildFieldCondWhere(const QString& mainTable, const QString& keyField, const TFieldConds& conds,
                                  const QString& prefix = QStringLiteral("QryV"));
// One condition appended to `out` (with no leading " and "); false when it gives nothing.
bool AppendFieldCond(TSqlCondition& out, const QString& mainTable, const QString& keyField, const TFieldCond& cond);

} // namespace orvia
