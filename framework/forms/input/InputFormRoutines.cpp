/*
 * Looks up windows by routine name and calls them, so the input forms need no link to the
 * libraries that hold them. Each wrapper asks the registry anew at every call and does nothing
 * when the name is unknown. The second half builds actions on top of these wrappers: help actions
 * that offer the help window when the wanted text is missing, and a configuration action that
 * refreshes its form afterwards. Those actions keep references to their form's data, so they must
 * not outlive it.
 */
#include "framework/forms/input/InputFormRoutines.h"

#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TProductFunctionConfig.h"
#include "framework/forms/TvqRootForm.h"
#include "framework/registry/TVQMethodRegist.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

namespace orvia {

namespace {

// The signature given here must be the one the routine was registered with. The result is null
// when there is none, so every caller tests it before calling.
template <class Signature>
const std::function<Signature>* routine(const char16_t* name)
{
    return TVQMethodRegist::GetMethod<Signature>(QString::fromUtf16(name));
}

} // namespace

// Only asks whether the window exists, so a caller can decide on its menu entry without opening
// anything.
bool HasBlKindIdentityDlg()
{
    return routine<bool(QWidget*, const QString&, bool)>(BlKindIdentityDlgRoutineName) != nullptr;
}

bool RunBlKindIdentityDlg(QWidget* owner, const QString& quotedKinds, bool editable)
{
    const auto* run = routine<bool(QWidget*, const QString&, bool)>(BlKindIdentityDlgRoutineName);
    // False has two meanings here: no such routine, or the window itself answered false.
    // HasBlKindIdentityDlg tells them apart.
    return run && (*run)(owner, quotedKinds, editable);
}

bool ShowAuditRights(QWidget* owner, int objectNo, const QString& handleNos)
{
    const auto* run = routine<void(QWidget*, int, const QString&)>(AuditRightsRoutineName);
    if (!run) return false;
    (*run)(owner, objectNo, handleNos);
    // The routine returns nothing, so true says that it was called, not that any right was
    // changed.
    return true;
}

void ShowObjectPopeForm(QWidget* owner, int objectNo)
{
    if (const auto* run = routine<void(QWidget*, int)>(ObjectPopeFormRoutineName)) (*run)(owner, objectNo);
}

bool ShowBillSettings(QWidget* owner, const QString& blKindNo, bool editable)
{
    const auto* run = routine<bool(QWidget*, const QString&, bool)>(BillSettingsRoutineName);
    return run && (*run)(owner, blKindNo, editable);
}

bool ShowBillFunConfig(QWidget* owner, const QString& blKindNo, int objectNo)
{
    const auto* run = routine<void(QWidget*, const QString&, int)>(BillFunConfigRoutineName);
    // Object number 0 means no object, so the window isn't opened even when it is registered.
    if (!run || objectNo == 0) return false;
    (*run)(owner, blKindNo, objectNo);
    return true;
}

void ShowObjectHelpForm(QWidget* owner, int objectNo)
{
    if (const auto* run = routine<void(QWidget*, int)>(ObjectHelpFormRoutineName)) (*run)(owner, objectNo);
}

bool ExecuteObjectHelp(QWidget* owner, int objectNo, const QString& formClass, const QString& kind, const QString& title)
{
    const auto* run =
        routine<bool(QWidget*, int, const QString&, const QString&, const QString&)>(ObjectHelpRoutineName);
    return run && (*run)(owner, objectNo, formClass, kind, title);
}

TAction* NewMainMenuAction(QWidget* mainWindow, int objectNo, const QString& name, const QString& code,
                           TActionList& list)
{
    const auto* make = routine<TAction*(QWidget*, int, const QString&, const QString&, TActionList&)>(
        MainMenuActionRoutineName);
    // Null when the main window's routine isn't registered; the caller has to test for it before
    // using the action.
    return make ? (*make)(mainWindow, objectNo, name, code, list) : nullptr;
}

void AddObjectHelpActions(TActionList& list, QWidget* owner, const int& objectNo)
{
    // A list that has the actions already (a design's) keeps them and gets their work.
    auto action = [&list](const QString& name, const QString& caption) {
        TAction* a = list.findAction(name);
        return a ? a : list.addAction(name, caption);
    };
    // The number is captured by reference and read at each click, so a form that gets its object
    // later still opens the right help. The variable behind it must live as long as the action.
    action(QStringLiteral("VQ_2_ActHelp"), QStringLiteral("帮助"))->OnExecute = [owner, &objectNo](TAction*) {
        ShowObjectHelpForm(owner, objectNo);
    };
    const struct {
        const char* name;
        const char* caption;
        const char* kind;
        const char* missing;
    } helps[] = {{"VQ_2_ActHelpCol", "字段说明", "1", "该对象没有字段说明，是否进入帮助中心？"},
                 {"VQ_2_ActHelpFunction", "操作说明", "2", "该对象没有操作说明，是否进入帮助中心？"},
                 {"VQ_2_ActHelpDescr", "用途说明", "3", "该对象没有用途说明，是否进入帮助中心？"},
                 {"VQ_2_ActHelpVideo", "进入视频中心", "5", "该对象没有视频介绍，是否进入帮助中心？"},
                 {"VQ_2_ActTYHandleDescr", "通用操作说明", "4", "该对象没有通用操作说明，是否进入帮助中心？"}};
    // One round for each kind of help: the kind goes to the routine, and the last text is the
    // question asked when it finds nothing.
    for (const auto& h : helps) {
        const QString caption = QString::fromUtf8(h.caption), kind = QString::fromLatin1(h.kind), missing = QString::fromUtf8(h.missing);
        // The common-operation description only where the list has its action.
        if (kind == u"4" && !list.findAction(QString::fromLatin1(h.name)))
            continue;
        // The texts are captured by value because they are locals of this round and gone by the
        // time of a click.
        action(QString::fromLatin1(h.name), caption)->OnExecute = [owner, &objectNo, caption, kind, missing](TAction*) {
            const QString form = owner->windowTitle();
            // For a form titled 采购单, kind 3 gives "采购单 用途说明" and kind 5 "采购单 视频中心"; the other
            // kinds use the caption alone.
            const QString title = kind == u"3" ? form + u' ' + caption : kind == u"5" ? form + QStringLiteral(" 视频中心") : caption;
            // An unregistered help routine also answers false, so the user gets the question in
            // that case too.
            if (ExecuteObjectHelp(owner, objectNo, QString::fromLatin1(owner->metaObject()->className()), kind, title)) return;
            // The second button, No, is the default, so pressing Enter doesn't open the help
            // window.
            if (messageBox(owner, missing, QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
                ShowObjectHelpForm(owner, objectNo);
        };
    }
}

TAction* AddObjectFunConfigAction(TActionList& list, TvqRootForm& form)
{
    TAction* action = list.addAction(QStringLiteral("VQ_2_ActFunCfg"), QStringLiteral("功能配置"));
    action->OnExecute = [&form](TAction*) {
        const auto* run = routine<void(QWidget*, int)>(ObjectFunConfigRoutineName);
        TvqDM* dm = form.DataModule();
        // Read at the click, not when the action is made, as the form may get its data module and
        // object later.
        if (!run || !dm || form.ObjectNo == 0) return;
        (*run)(&form, form.ObjectNo);
        // The window may have started or stopped what the form shows.
        ResetFunctionConfig(form, dm->DBConn);
        // Comes after the configuration was reset, so rights and switches are worked out from the
        // new state. The hook runs last and sees the result of both.
        form.SetPope();
        form.ApplyFunctionConfig();
        form.AfterFunControl();
    };
    return action;
}

void ShowObjectFunConfigWhenConfigurable(TAction& action, TvqRootForm& form)
{
    TvqDM* dm = form.DataModule();
    // The test of dm comes first, since the query needs its connection. A form without an object
    // hides the action without asking the database.
    action.setVisible(dm && form.ObjectNo != 0 && ObjectHasUserConfigurableFunctions(dm->DBConn, form.ObjectNo));
}

} // namespace orvia
