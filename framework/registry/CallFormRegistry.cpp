/*
 * Keeps dialogs under names in a table of its own, so a name here does not clash with the same
 * text used as a bill code.
 */
#include "framework/registry/CallFormRegistry.h"

#include "framework/registry/BillClassRegistry.h"
#include "platform/core/Exceptions.h"

namespace orvia {

namespace {

struct CallFormEntry {
    QString key;
    const QMetaObject* formClass = nullptr;
};

NameRegistry<CallFormEntry>& callForms()
{
    static NameRegistry<CallFormEntry> registry;
    return registry;
}

} // namespace

void RegisterCallForm(const QString& name, const QMetaObject* formClass)
{
    if (formClass) callForms().add({name, formClass});
}

const QMetaObject* GetCallFormClass(const QString& name)
{
    const CallFormEntry* entry = callForms().find(name);
    // The error text comes from the bill registry, so both lookups report a missing form alike.
    if (!entry) throw Exception(billClassNotFound(name));
    return entry->formClass;
}

} // namespace orvia
