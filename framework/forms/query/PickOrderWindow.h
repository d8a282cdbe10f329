#pragma once
// Gives the pickers' "排序" the sort window of the query forms.

namespace orvia {

// Registers TVQTaxiDialog as the pickers' sort window; called once at start-up.
void RegisterPickOrderWindow();

} // namespace orvia
