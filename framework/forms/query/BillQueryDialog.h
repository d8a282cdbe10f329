#pragma once
// Gives the bill input forms the query dialog of the query forms.

namespace orvia {

// Registers TvqQueryDialog as the bill input forms' query dialog; called once at start-up.
void RegisterBillQueryDialog();

} // namespace orvia
