/*
 * Holds rule classes by module code in a table of its own, created by the first registration or
 * lookup.
 */
#include "framework/registry/TVQRuleRegistClass.h"

namespace orvia {

namespace {

NameRegistry<TVQRuleRegistClass>& ruleRegistry()
{
    static NameRegistry<TVQRuleRegistClass> registry;
    return registry;
}

} // namespace

const TVQRuleRegistClass* GetRuleRegistClass(QStringView moduleCode)
{
    return ruleRegistry().find(moduleCode);
}

void RegisterRuleClass(const QString& moduleCode, const QMetaObject* ruleClass)
{
    // A null class must not take the code, since add keeps the first entry.
    if (ruleClass)
        ruleRegistry().add({moduleCode, ruleClass});
}

} // namespace orvia
