/*
 * Holds form classes under configuration codes in a table that is created on first use and lives
 * as long as the process.
 */
#include "framework/registry/ConfigFormRegistry.h"

#include "framework/registry/NameRegistry.h"

namespace orvia {

namespace {

struct ConfigFormEntry {
    QString key;
    const QMetaObject* formClass = nullptr;
};

NameRegistry<ConfigFormEntry>& configForms()
{
    static NameRegistry<ConfigFormEntry> registry;
    return registry;
}

} // namespace

void RegisterConfigFormClass(const QString& code, const QMetaObject* formClass)
{
    // A null class is dropped, so nullptr from the lookup means one thing, an unregistered code.
    if (formClass) configForms().add({code, formClass});
}

const QMetaObject* FindConfigFormClass(const QString& code)
{
    const ConfigFormEntry* entry = configForms().find(code);
    return entry ? entry->formClass : nullptr;
}

} // namespace orvia
