#pragma once
// Form classes by dispatch code: the selection form a lookup edit uses for a code
// table ("TAF074" → the employee selection form). A class is given by its
// QMetaObject, which names it, tells what it inherits and creates instances
// through its Q_INVOKABLE constructors.

#include "framework/registry/NameRegistry.h"

#include <QMetaObject>

namespace orvia {

struct TVQFormRegistClass {
    QString key;
    const QMetaObject* formClass = nullptr;
};

class TVQFormRegist {
public:
    // The form class of the first entry whose key matches `name`, or nullptr.
    static const QMetaObject* GetFormClass(QStringView name);
    // Registers the class unless `name` is registered already.
    static void RegisterForm(const QString& name, const QMetaObject* formClass);
};

} // namespace orvia
