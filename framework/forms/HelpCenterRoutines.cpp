/*
 * Reaches the help windows, the help centre and the system menu by registered names, so the
 * callers need no link to the libraries behind them. The plain wrappers return false or null when
 * nothing is registered. The form helpers build on them with fallbacks: help mode falls back to
 * the help list, and the list to the help centre.
 */
#include "framework/forms/HelpCenterRoutines.h"

#include "framework/forms/TvqRootForm.h"
#include "framework/registry/BillClassRegistry.h"
#include "framework/registry/TVQMethodRegist.h"
#include "platform/core/Exceptions.h"

#include <QMetaObject>

namespace orvia {

bool ShowHelpCenter(QWidget* owner, int kind, const QString& code, const QString& name)
{
    const auto* show = TVQMethodRegist::GetMethod<bool(QWidget*, int, const QString&, const QString&)>(
        QString::fromUtf16(HelpCenterRoutineName));
    // False covers both a missing routine and one that showed nothing.
    return show && (*show)(owner, kind, code, name);
}

bool OpenPlaneMenu(QWidget* owner, const QString& sysNo, const QString& sysName)
{
    const auto* open = TVQMethodRegist::GetMethod<bool(QWidget*, const QString&, const QString&)>(
        QString::fromUtf16(PlaneMenuRoutineName));
    return open && (*open)(owner, sysNo, sysName);
}

const QMetaObject* HelpCenterClass()
{
    const auto* cls = TVQMethodRegist::GetMethod<const QMetaObject*()>(QString::fromUtf16(HelpCenterClassRoutineName));
    return cls ? (*cls)() : nullptr;
}

bool ShowFormFieldHelp(TvqRootForm* form)
{
    const auto* show = TVQMethodRegist::GetMethod<bool(TvqRootForm*)>(QString::fromUtf16(FieldHelpRoutineName));
    return show && (*show)(form);
}

bool RunHelpEntry(QWidget* owner, const QString& action)
{
    const auto* run = TVQMethodRegist::GetMethod<bool(QWidget*)>(action);
    return run && (*run)(owner);
}

namespace {
// The help window of a form, made once and kept with it.
bool showHelpWindow(TvqRootForm* form, const QString& code)
{
    // Looked up first, so an unregistered code returns false and leaves the fallback to the
    // caller.
    const TBillClassEntry* entry = FindBillClassEntry(code);
    if (!entry) return false;
    const QString name = u"Help_" + code;
    // The window is a direct child named after its code, so a second call finds and reuses it, and
    // it goes when the form goes.
    auto* window = form->findChild<TvqRootForm*>(name, Qt::FindDirectChildrenOnly);
    if (!window) {
        window = qobject_cast<TvqRootForm*>(entry->formClass->newInstance(Q_ARG(QWidget*, form)));
        if (!window) throw Exception(billClassNotFound(code));
        window->setObjectName(name);
        window->setDataModule(form->DataModule());
        // Called by name because the window's class is known only at run time. Once is enough, as
        // the window stays with this one form.
        QMetaObject::invokeMethod(window, "SetHelpForm", Q_ARG(QWidget*, form));
    }
    window->ShowModal();
    return true;
}
} // namespace

void ShowFormEditHelp(TvqRootForm* form)
{
    const QString code = QStringLiteral("VQEditHelpMain");
    // The message appears only when no editor is registered; without a form nothing happens.
    if (form && !showHelpWindow(form, code)) form->ShowMessage(billClassNotFound(code), 0);
}

void ShowFormHelpList(TvqRootForm* form)
{
    if (!form || showHelpWindow(form, QStringLiteral("VQHelpList"))) return;
    // An object number of 0 or less names no object (-1 stands for an unknown code), so the centre
    // is not asked for a topic.
    if (form->ObjectNo > 0) ShowHelpCenter(form, htkObject, QString::number(form->ObjectNo), form->windowTitle());
}

void ShowFormHelpMode(TvqRootForm* form)
{
    if (!form) return;
    const auto* mode = TVQMethodRegist::GetMethod<bool(TvqRootForm*)>(QStringLiteral("VQHelpMode"));
    // A routine that returns false is treated like a missing one, and the help list opens instead.
    if (!mode || !(*mode)(form)) ShowFormHelpList(form);
}

void ShowHelpByKind(TvqRootForm* form, int kind)
{
    if (!form) return;
    // Kinds outside 0 to 3 are ignored.
    switch (kind) {
    case 0: ShowFormEditHelp(form); break;
    case 1: form->ShowFieldHelp(); break;
    case 2: ShowFormHelpList(form); break;
    case 3: ShowFormHelpMode(form); break;
    default: break;
    }
}

} // namespace orvia
