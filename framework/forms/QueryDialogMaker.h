#pragma once
// The query dialog of the bill input forms. The query forms build on the form
// bases, so they register the dialog here at start-up; without one a form opens
// its plain condition template.

#include <functional>

namespace orvia {

class TvqBaseInputForm;
class TvqRootForm;

// Makes the dialog owned by the form, given the form's list dataset, object
// number and rule; the dialog reads the list itself and leaves the chosen bill
// current in it.
using QueryDialogMaker = std::function<TvqRootForm*(TvqBaseInputForm& form)>;
// Empty: back to the condition template.
void SetQueryDialogMaker(QueryDialogMaker maker);
const QueryDialogMaker& RegisteredQueryDialogMaker();

} // namespace orvia
