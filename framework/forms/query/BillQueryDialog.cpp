/*
 * Installs a maker that creates a TvqQueryDialog for a bill input form and gives it the form's
 * result data set, object number and rule.
 */
#include "framework/forms/query/BillQueryDialog.h"

#include "framework/forms/QueryDialogMaker.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/forms/query/TvqQueryDialog.h"

namespace orvia {

void RegisterBillQueryDialog()
{
    SetQueryDialogMaker([](TvqBaseInputForm& form) -> TvqRootForm* {
        auto* dialog = new TvqQueryDialog(&form);
        dialog->SetResultDataSet(&form.datasetResult);
        dialog->ObjectNo = form.ObjectNo;
        dialog->SetRule(form.GetRule());
        return dialog;
    });
}

} // namespace orvia
