#include "database/procedures/ProcedureRegistry.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

ProcedureParameter& ProcedureCall::param(const QString& name) const
{
    for (ProcedureParameter& p : m_parameters)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0) return p;
    throw EDatabaseError(QStringLiteral("存储过程没有参数“%1”").arg(name));
}

void ProcedureCall::setReturnValue(const Variant& value) const
{
    for (ProcedureParameter& p : m_parameters)
        if (p.direction == pdReturnValue) p.value = value;
}

QString procedureKey(const QString& name)
{
    QString key = name.trimmed();
    const qsizetype semicolon = key.lastIndexOf(u';');
    if (semicolon > 0) {
        bool number = semicolon + 1 < key.size();
        for (qsizetype i = semicolon + 1; i < key.size(); ++i)
            number = number && key[i].isDigit();
        if (number) key.truncate(semicolon);
    }
    return key.toLower();
}

ProcedureRegistry& ProcedureRegistry::instance()
{
    static ProcedureRegistry registry;
    return registry;
}

bool ProcedureRegistry::registerProcedure(ProcedureDefinition definition)
{
    const QString key = procedureKey(definition.name);
    std::lock_guard lock(m_lock);
    if (key.isEmpty() || m_items.count(key)) return false;
    m_items.emplace(key, std::make_shared<const ProcedureDefinition>(std::move(definition)));
    return true;
}

const ProcedureDefinition* ProcedureRegistry::find(const QString& name) const
{
    const QString key = procedureKey(name);
    std::lock_guard lock(m_lock);
    const auto it = m_items.find(key);
    return it == m_items.end() ? nullptr : it->second.get();
}

} // namespace orvia::procedures
