#pragma once
// After records were taken over from outside, the lookup combos of a panel
// read their code tables again (new base records may have come with them)
// without telling their forms that a value changed.

class QWidget;

namespace orvia {

// Every lookup combo inside `control`, at any depth.
void RefreshLookupCombos(QWidget* control);

} // namespace orvia
