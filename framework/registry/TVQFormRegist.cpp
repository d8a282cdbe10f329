/*
 * Holds form classes by name in one table that RegisterForm fills and GetFormClass reads.
 */
#include "framework/registry/TVQFormRegist.h"

namespace orvia {

namespace {

NameRegistry<TVQFormRegistClass>& formRegistry()
{
    static NameRegistry<TVQFormRegistClass> registry;
    return registry;
}

} // namespace

const QMetaObject* TVQFormRegist::GetFormClass(QStringView name)
{
    const TVQFormRegistClass* entry = formRegistry().find(name);
    return entry ? entry->formClass : nullptr;
}

void TVQFormRegist::RegisterForm(const QString& name, const QMetaObject* formClass)
{
    // A null class would otherwise take the name, and a real one registered later would be
    // ignored.
    if (formClass)
        formRegistry().add({name, formClass});
}

} // namespace orvia
