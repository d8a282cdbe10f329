/*
 * Decides what a clicked menu entry leads to. RunMenuEntry checks the right first, then looks up
 * the object's action through the runner; most object types simply run it, while type 5 opens a
 * form with a temporary action instead. Without the right, ShowNoRightNotice chooses between two
 * notices by comparing the object's places in the menu tree with the operator's systems.
 */
#include "app/desktop/MenuEntryClick.h"

#include "app/menus/MenuActions.h"
#include "framework/data/datamodules/TMenuData.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqRootForm.h"
#include "framework/forms/rights/RightsViews.h"
#include "framework/registry/BillClassRegistry.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

namespace orvia {

void RunMenuEntry(TvqRootForm& owner, const TMenuData* menu, const TMenuEntryRunner& runner, const TMenuEntry& entry)
{
    if (!entry.HasRight) {
        ShowNoRightNotice(owner, menu, entry);
        return;
    }
    // Type 5 entries need a known action too, although it is not the one they run.
    QAction* action = runner.ActionOf ? runner.ActionOf(entry.ObjectNo) : nullptr;
    if (!action) return;
    if (entry.ObjectTypeNo != 5) {
        if (auto* own = qobject_cast<TAction*>(action))
            own->Execute();
        else
            action->trigger();
        return;
    }
    const QMetaObject* formClass = GetBillClass(entry.Code);
    if (!formClass || !runner.OpenForm) return;
    TActionList passing(&owner, QStringLiteral("TemplateActions"));
    TAction* temporary = NewMenuAction(entry.ObjectNo, entry.Caption.trimmed(), passing, entry.Code, QString());
    // Object 120 with template 7 gives "actAction_120_7".
    temporary->setObjectName(QStringLiteral("actAction_%1_%2").arg(entry.ObjectNo).arg(entry.TemplateNo));
    runner.OpenForm(formClass, temporary, entry.TemplateNo);
    // The action lives only for the call, so OpenForm must not leave the form holding this
    // pointer.
    delete temporary;
}

void ShowNoRightNotice(TvqRootForm& owner, const TMenuData* menu, const TMenuEntry& entry)
{
    // Without a menu or a data module this stays false and the plain message appears.
    bool started = false;
    if (menu && owner.DataModule()) {
        auto rows = bills::openRows(owner.DataModule()->DBConn,
                                    QStringLiteral("SELECT HandleStart1SysAggre FROM TAQ005 WHERE LoginID = :login"),
                                    {{QStringLiteral("login"), owner.DataModule()->LoginInfo.LoginID}});
        const QStringList systems = rows->Eof() ? QStringList() : rows->Fields(0).AsString().split(u',', Qt::SkipEmptyParts);
        for (const TMenuNode& n : menu->Tree)
            if (n.TypeCode == 2 && n.ObjectNo() == entry.ObjectNo)
                for (const QString& s : systems)
                    if (n.Nopath.contains(u'/' + s.trimmed() + u'/')) started = true;
    }
    // In a system he started he may look at his rights or apply for this one.
    if (started)
        ShowUnPermissionDlg(QString::number(entry.ObjectNo), 1127, &owner);
    else
        owner.MessageBox(&owner, owner.GetPhrase(1126), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
}

} // namespace orvia
