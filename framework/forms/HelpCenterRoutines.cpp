#include "framework/forms/HelpCenterRoutines.h"

#include "framework/registry/TVQMethodRegist.h"

#include <QMetaObject>

namespace orvia {

bool ShowHelpCenter(QWidget* owner, int kind, const QString& code, const QString& name)
{
    const auto* show = TVQMethodRegist::GetMethod<bool(QWidget*, int, const QString&, const QString&)>(
        QString::fromUtf16(HelpCenterRoutineName));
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

} // namespace orvia
