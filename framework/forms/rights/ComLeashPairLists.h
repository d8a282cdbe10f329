#pragma once
// The built-in pair lists of the lookup restrictions: for each form code, the
// name of the form's component that takes the companies, departments,
// employees or business types the operator may use. Each text alternates
// form code and component name, separated by commas.

#include <QString>

namespace orvia {

// Entering a bill (handles 201, 203, 283).
const QString& EntryComPairs();
const QString& EntryDeptPairs();
const QString& EntryEmpPairs();
const QString& EntryOperTypePairs();
// Querying (handles 104, 202, 216, 260).
const QString& QueryComPairs();
const QString& QueryDeptPairs();
const QString& QueryEmpPairs();
const QString& QueryOperTypePairs();
// Handle 0.
const QString& HandleZeroComPairs();
const QString& HandleZeroOperTypePairs();
// The few forms of handles 266, 267, 268 and 285.
const QString& SpecialComPairs();
const QString& SpecialDeptPairs();

} // namespace orvia
