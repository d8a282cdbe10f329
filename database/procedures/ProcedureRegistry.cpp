/*
 * Keeps procedures under normalised names, gives a running body its parameters, and tracks per
 * thread which client a call acts for. Registering and finding both go through procedureKey, so
 * they agree on spelling. A body writes outputs and the return value straight into the caller's
 * parameter list.
 */
#include "database/procedures/ProcedureRegistry.h"
#include "platform/core/Exceptions.h"
#include "platform/db/sql/SqlTranslator.h"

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

namespace {
thread_local ClientLogin* runningClient = nullptr;
}

// Scopes must end in the reverse order of their start, since each restores the client it found; a
// null client hides the outer one until then.
ClientCallScope::ClientCallScope(ClientLogin* client) : m_outer(runningClient) { runningClient = client; }
ClientCallScope::~ClientCallScope() { runningClient = m_outer; }
ClientLogin* ClientCallScope::current() { return runningClient; }

std::shared_ptr<const RightsSnapshot> ClientLogin::keptRights() const
{
    std::lock_guard guard(m_rightsLock);
    // The copy made under the lock keeps the snapshot alive for its reader even if keepRights
    // replaces it meanwhile.
    return m_rights;
}

void ClientLogin::keepRights(std::shared_ptr<const RightsSnapshot> rights) const
{
    std::lock_guard guard(m_rightsLock);
    m_rights = std::move(rights);
}

QString procedureKey(const QString& name) { return sql::procedureName(name).toLower(); }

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
    // The pointer stays valid after the lock is released, because entries are neither removed nor
    // replaced.
    return it == m_items.end() ? nullptr : it->second.get();
}

} // namespace orvia::procedures
