#pragma once
// The lines shown under a bill list: those of the current bill, or of the
// ticked bills when the rule is given their keys.

#include "framework/forms/TRule.h"
#include "framework/forms/TBillFormDescriptor.h"

namespace orvia {

// Registers the description of the shown lines (kind 5) on the form's
// detail table once, unless the rule has one or the form declares no detail.
void AddResultDetailDescription(TRule& rule, const TBillFormDescriptor& descriptor, TADODataSet& shown,
                                const QString& selectSql);

} // namespace orvia
