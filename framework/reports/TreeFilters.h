#pragma once
// Narrowing a built report without a new query: the filters switch the
// Visible flags of the group tree; a group stays visible exactly when
// something below it does. Filters only narrow: a hidden node stays hidden.
// A form's filter step is ShowAllNodes on the root, one or more filters,
// then CalcNodeTotals (after group filters) or CalcNodeTotalsFromProc
// (after row filters).
//
// Comparison codes: 1 =, 2 <>, 3 >, 4 <, 5 >=, 6 <=; 7 (rows only): the
// value's text in single quotes does not occur in the given text (a list
// such as 'A','B'). A tested node keeps its flag when its test equals the
// keep flag. The range filters read code 1 as "between the bounds" (a null
// bound is open) and pass every node for any other code.

#include "platform/core/Variant.h"

#include <QString>

namespace orvia {

class TDataSet;
class TRecordNode;

void ShowAllNodes(TRecordNode* node);
void HideGroupsEqualTo(int aggregateIndex, const Variant& x, TRecordNode* node);
void FilterGroupsByValue(int aggregateIndex, const Variant& x, TRecordNode* node, int code, bool keep);
void FilterGroupsByRange(int aggregateIndex, const Variant& low, const Variant& high, TRecordNode* node, int code, bool keep);
// Raise when the column is not in the dataset, before any flag changes.
void FilterRowsByField(TDataSet& rows, const QString& fieldName, const Variant& x, TRecordNode* node, int code, bool keep);
void FilterRowsByRange(TDataSet& rows, const QString& fieldName, const Variant& low, const Variant& high,
                       TRecordNode* node, int code, bool keep);

// The test of a comparison code.
bool CompareByCode(const Variant& v, const Variant& x, int code);

} // namespace orvia
