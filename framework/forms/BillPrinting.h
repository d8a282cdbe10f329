#pragma once
// Printing and previewing the shown bill of an input form on the plain bill
// layout. A bill whose printing is restricted needs a permit; a print writes
// its print record and uses up the permit in one transaction that commits
// only when the pages were printed, so a failed print leaves the permit
// unused. The preview needs no permit and records nothing.

#include "framework/forms/print/TBillLayout.h"

class QDialog;

namespace orvia {

class TvqBaseInputForm;

// The shown bill as the layout draws it: the form's title, the labelled
// master fields of its input panel and the visible columns of its detail grid.
TBillLayoutData BillLayoutOf(TvqBaseInputForm& form);
// True when the pages were printed and recorded.
bool PrintShownBill(TvqBaseInputForm& form);
// The preview window of the shown bill (owned by the form, shown modelessly
// by the caller); none when no bill is shown.
QDialog* PreviewShownBill(TvqBaseInputForm& form);

} // namespace orvia
