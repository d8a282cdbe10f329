#pragma once
// Form classes by user-configuration code: a library that offers the window
// of a configuration registers it here, and the configuration menu of the
// bill input form opens it. Codes compare without regard to letter case.

#include <QMetaObject>
#include <QString>

namespace orvia {

void RegisterConfigFormClass(const QString& code, const QMetaObject* formClass);
// The class registered under the code; nullptr when none is.
const QMetaObject* FindConfigFormClass(const QString& code);

} // namespace orvia
