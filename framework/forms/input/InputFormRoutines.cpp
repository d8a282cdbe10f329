#include "framework/forms/input/InputFormRoutines.h"

#include "framework/registry/TVQMethodRegist.h"

namespace orvia {

namespace {

template <class Signature>
const std::function<Signature>* routine(const char16_t* name)
{
    return TVQMethodRegist::GetMethod<Signature>(QString::fromUtf16(name));
}

} // namespace

bool HasBlKindIdentityDlg()
{
    return routine<bool(QWidget*, const QString&, bool)>(BlKindIdentityDlgRoutineName) != nullptr;
}

bool RunBlKindIdentityDlg(QWidget* owner, const QString& quotedKinds, bool editable)
{
    const auto* run = routine<bool(QWidget*, const QString&, bool)>(BlKindIdentityDlgRoutineName);
    return run && (*run)(owner, quotedKinds, editable);
}

bool ShowAuditRights(QWidget* owner, int objectNo, const QString& handleNos)
{
    const auto* run = routine<void(QWidget*, int, const QString&)>(AuditRightsRoutineName);
    if (!run) return false;
    (*run)(owner, objectNo, handleNos);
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
    return make ? (*make)(mainWindow, objectNo, name, code, list) : nullptr;
}

} // namespace orvia
