/*
 * Carries a user from a help page to the live program: to an object's window, a system's menu,
 * another flow chart or an action of the main window. Objects and systems are first looked up in
 * the database, and the result decides whether anything opens. Flow charts get a handler that
 * either opens a linked chart or passes the element to the page's own navigation.
 */
#include "modules/help/HelpNavigation.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/HelpCenterRoutines.h"
#include "framework/forms/input/InputFormRoutines.h"
#include "framework/forms/TvqRootForm.h"
#include "framework/forms/FormDataInterface.h"
#include "framework/forms/flow/TObjectFlowViewForm.h"
#include "framework/data/datamodules/ObjectAvailability.h"
#include "platform/ui/MessageBox.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QApplication>
#include <QWidget>

namespace orvia::help {

void OpenObjectOfHelp(QWidget* from, int objectNo, const QString& name)
{
    TvqDM* dm = TvqDM::Instance();
    if (!from || !dm) return;
    auto kind = bills::openRows(dm->DBConn, QStringLiteral("SELECT BlKindNo FROM VAS030_03 WHERE ObjectNo = :Obj"),
                                {{QStringLiteral("Obj"), Variant(objectNo)}});
    if (kind->IsEmpty()) return;
    // The main window keeps the object's opening action as its menu's own
    // (it remembers the action of the form it opened).
    QWidget* main = from->window();
    // The list belongs to the window, not to the help page, so its actions can be found again on
    // the next call. Object 12 is looked up as "ActHelpObjectActions_12", and an action is made
    // only when that name is absent.
    const QString listName = QStringLiteral("HelpObjectActions");
    auto* list = main->findChild<TActionList*>(listName, Qt::FindDirectChildrenOnly);
    if (!list) list = new TActionList(main, listName);
    TAction* open = list->findAction(QStringLiteral("Act%1_%2").arg(listName).arg(objectNo));
    if (!open) open = NewMainMenuAction(main, objectNo, name, kind->Fields(0).AsString(), *list);
    if (open) open->Execute();
}

void EnterSystemOfHelp(TvqRootForm* from, const QString& sysNo, const QString& name)
{
    TvqDM* dm = from && from->DataModule() ? from->DataModule() : TvqDM::Instance();
    if (!from || !dm || sysNo.isEmpty()) return;
    auto row = bills::openRows(dm->DBConn,
                               QStringLiteral("SELECT ISNULL(StopUseState, 0) AS InUse, ISNULL(IfUnStopUse, 0) AS Fixed FROM TAF201 WHERE SysNo = :Sys"),
                               {{QStringLiteral("Sys"), Variant(sysNo)}});
    // InUse 1 means the system is running, despite the column's name, and NULL counts as stopped.
    // InUse 0 with Fixed 0 shows the phrase; InUse 0 with Fixed 1 still opens, as does a system
    // without a row.
    if (!row->IsEmpty() && row->FieldByName(QStringLiteral("Fixed")).AsInteger() == 0 && row->FieldByName(QStringLiteral("InUse")).AsInteger() != 1) {
        from->ShowMessage(from->GetPhrase(8216), 0);
        return;
    }
    OpenPlaneMenu(from, sysNo, name);
}

void RouteFlowElements(TObjectFlowViewForm& chart, TvqRootForm& page,
                       std::function<void(int kind, const QString& code, const QString& name)> navigate, bool askForObjects)
{
    // The handler holds `page` by reference, so the page must live as long as the chart can call
    // it. Flow links work even without a `navigate` function; the other kinds need one.
    chart.OnElementAction = [&page, navigate = std::move(navigate), askForObjects](int kind, const QString& key, int, const QString& caption) {
        if (kind == TObjectFlowViewForm::FlowLink) {
            ShowObjectFlowChart(key + u'_' + caption);
            return;
        }
        if (!navigate) return;
        if (kind == TObjectFlowViewForm::FunctionObject) navigate(3, key, caption);
        if (kind != TObjectFlowViewForm::ObjectBox) return;
        // The question appears only for an object that is not enabled, and only the answer No
        // stops the navigation.
        if (askForObjects && !IsObjectEnabled(key) &&
            page.MessageBox(&page, page.GetPhrase(8207).replace(QStringLiteral("%s"), caption), page.GetPhrase(7008), MB_YESNO | MB_ICONQUESTION) ==
                IDNO)
            return;
        navigate(2, key, caption);
    };
}

QWidget* HelpMainWindow()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == u"MainForm") return top;
    return nullptr;
}

bool RunMainWindowAction(const QString& name)
{
    QWidget* main = HelpMainWindow();
    // Searches the whole tree below the main window, not just its direct children. True says that
    // the action was executed, not that it succeeded.
    TAction* action = main ? main->findChild<TAction*>(name) : nullptr;
    if (!action || !action->isEnabled()) return false;
    action->Execute();
    return true;
}

} // namespace orvia::help
