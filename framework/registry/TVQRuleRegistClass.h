#pragma once
// Rule classes by module code ("TCA004" → its rule class). A class is given by
// its QMetaObject, as form classes are (see TVQFormRegist.h).

#include "framework/registry/NameRegistry.h"

#include <QMetaObject>

namespace orvia {

struct TVQRuleRegistClass {
    QString key;
    const QMetaObject* ruleClass = nullptr;
};

// The first entry whose key matches `moduleCode`, or nullptr.
const TVQRuleRegistClass* GetRuleRegistClass(QStringView moduleCode);
// Registers the class unless `moduleCode` is registered already.
void RegisterRuleClass(const QString& moduleCode, const QMetaObject* ruleClass);

} // namespace orvia
