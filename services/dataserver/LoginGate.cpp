#include "services/dataserver/LoginGate.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureRegistry.h"
#include "database/procedures/ProtectedTables.h"
#include "platform/core/Exceptions.h"
#include "platform/db/sql/SqlTranslator.h"

namespace orvia::dataserver {

namespace {

bool readsOnlyOperatorList(const QString& clientSql, const sql::SqlTranslator& translator)
{
    sql::TableUse use;
    try {
        use = translator.tableUse(clientSql);
    } catch (const Exception&) {
        return false; // what cannot be parsed cannot be shown to be the operator list
    }
    // A database function may read any table.
    if (!use.written.isEmpty() || !use.functions.isEmpty() || use.read.isEmpty()) return false;
    for (const QString& table : use.read) {
        const QString bare = procedures::bareTableName(table);
        if (bare != u"taq005" && bare != u"taf074") return false;
    }
    return true;
}

// Looked up as every call is, so that each spelling the registry accepts for
// the login procedure is the login procedure here too.
bool isLoginProcedure(const QString& name)
{
    const procedures::ProcedureRegistry& registry = procedures::ProcedureRegistry::instance();
    const procedures::ProcedureDefinition* login = registry.find(QStringLiteral("LoginVerify;1"));
    return login && registry.find(name) == login;
}

bool isLoginStep(const ParsedRequest& r, const sql::SqlTranslator& translator)
{
    const QString& c = r.command;
    if (c == u"Conn.Open") return true;
    if (c == u"DataSet.Open" || c == u"DataSet.GetParams" || c == u"Query.Open")
        return readsOnlyOperatorList(r.text(2), translator);
    if (c == u"Store.SetName" || c == u"Store.Excute") return isLoginProcedure(r.text(2));
    return false;
}

} // namespace

void checkLoginStep(const ParsedRequest& r, const sql::SqlTranslator& translator)
{
    if (!isLoginStep(r, translator)) throw EDatabaseError(procedures::notLoggedInMessage());
}

} // namespace orvia::dataserver
