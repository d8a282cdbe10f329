/*
 * Makes a form and its rule write under the operation and object of the form that opened it.
 * Without a rule, or with either number unset, nothing is changed.
 */
#include "modules/projects/common/OpenerOperation.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "platform/ui/Action.h"

namespace orvia::modules::projects {

void TOpenerOperation::applyTo(TvqBaseInputForm& form) const
{
    TRule* rule = form.GetRule();
    if (!active() || !rule) return;
    form.ObjectNo = objectNo;
    rule->ObjectNo = objectNo;
    rule->SetBlKindNo(QString());
    const TvqDM* dm = form.DataModule();
    // Login 1 and a form without a data module count as holding the operation; otherwise missing
    // rights mean no.
    const bool holds = !dm || dm->LoginInfo.LoginID == 1 || (form.rights() && form.rights()->hasRight(handleNo));
    for (const char* name : {"actAppend", "actEdit", "actDelete"})
        if (TAction* a = form.Action(QString::fromLatin1(name))) {
            a->setTag(handleNo);
            a->setVisible(holds);
            // Only ever disables, so an action switched off for another reason stays off.
            if (!holds) a->setEnabled(false);
        }
    for (int mode : {SaveModes::Append, SaveModes::Modify, SaveModes::Delete}) rule->SetSaveHandle(mode, handleNo);
}

} // namespace orvia::modules::projects
