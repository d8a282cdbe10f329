/*
 * Runs the form's own append action and, once the form is appending, fills in the company and
 * posts a detail row per unit, leaving the bill unsaved. The second function reads the form's
 * state later to tell whether a numbered bill is on show.
 */
#include "modules/assets/common/TPresetUnitBill.h"

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

namespace orvia::modules::assets {

bool PresetUnitBill(TvqQueryInputForm& form, const QString& comNo, const QStringList& sysNos, const QString& rowField)
{
    TAction* append = form.Action(QStringLiteral("actAppend"));
    // An executed action is not enough: without the Append state the rows below could land in the
    // bill already open.
    if (!append || !append->isEnabled() || !append->Execute() || form.GetFormState() != FormStates::Append) return false;
    TDataSet& master = form.datasetMaster;
    if (master.State() == dsBrowse) master.Edit();
    if (!comNo.isEmpty()) master.FieldByName(QStringLiteral("ComNo")).SetValue(Variant(comNo));
    TDataSet& rows = form.datasetDetail;
    for (const QString& sysNo : sysNos) {
        rows.Append();
        // Set before Post, so that the form's change handlers for this field can still fill the
        // same row.
        rows.FieldByName(rowField).SetValue(Variant(sysNo));
        rows.Post();
    }
    rows.First();
    return true;
}

bool UnitBillSaved(TvqQueryInputForm& form)
{
    return form.GetFormState() == FormStates::Browse && form.datasetMaster.Active() && !form.datasetMaster.IsEmpty() &&
           !form.datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed().isEmpty();
}

} // namespace orvia::modules::assets
