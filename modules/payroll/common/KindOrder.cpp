/*
 * Runs the shared sorting dialog over one kind table, with Sn as the position column, then
 * refreshes the calling form.
 */
#include "modules/payroll/common/KindOrder.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TGridResultSortForm.h"
#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "platform/ui/Action.h"

namespace orvia::modules::payroll {

void OrderKinds(TvqBaseCustomizeTableForm& form, const QString& title, const QString& listSql, const QString& table, const QString& keyField,
                const std::function<int(TGridResultSortForm&)>& run)
{
    // Without a data module there is no connection for the dialog, so nothing happens.
    if (!form.DataModule()) return;
    TGridResultSortForm dialog(&form, &form.DataModule()->DBConn);
    dialog.setWindowTitle(title);
    dialog.resize(300, dialog.height());
    dialog.SetParams(listSql, table, keyField, QStringLiteral("Sn"));
    // A given `run` takes the place of the modal display; whatever it returns, the refresh
    // follows.
    run ? run(dialog) : dialog.ShowModal();
    if (TAction* refresh = form.Action(QStringLiteral("ActRefresh"))) refresh->Execute();
}

} // namespace orvia::modules::payroll
