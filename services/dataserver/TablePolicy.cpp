#include "services/dataserver/TablePolicy.h"

#include "database/procedures/ProtectedTables.h"
#include "database/procedures/WriteRights.h"
#include "platform/core/Exceptions.h"
#include "platform/db/sql/SqlCatalogue.h"
#include "platform/db/sql/SqlTranslator.h"

namespace orvia::dataserver {

namespace {

[[noreturn]] void refuse(const QString& table)
{
    throw EDatabaseError(QStringLiteral("不允许直接读取或修改受保护的表“%1”，请通过系统功能操作。").arg(table));
}

[[noreturn]] void refuseUnknown(const QString& table)
{
    throw EDatabaseError(QStringLiteral("账套中没有表“%1”，不允许访问。").arg(table));
}

// The account set defines no functions of its own, and a function of the backend
// (on PostgreSQL, e.g. one that turns any query into XML) may read any table,
// password verifiers included: client SQL calls none.
[[noreturn]] void refuseFunction(const QString& function)
{
    throw EDatabaseError(QStringLiteral("不允许在语句中调用数据库函数“%1”。").arg(function));
}

} // namespace

namespace {

void checkNameable(const QString& table, const StatementPolicy::TableLookup& isTable)
{
    if (!procedures::isNameableTable(table, isTable)) refuseUnknown(table);
}

} // namespace

bool TablePolicy::passedBefore(const QString& clientSql, const sql::SqlTranslator& translator) const
{
    std::lock_guard lock(m_lock);
    return m_passedFor == &translator && m_passed.count(clientSql) > 0;
}

void TablePolicy::rememberPassed(const QString& clientSql, const sql::SqlTranslator& translator) const
{
    std::lock_guard lock(m_lock);
    if (m_passedFor != &translator || m_passed.size() >= MaxPassed) {
        m_passed.clear();
        m_passedFor = &translator;
    }
    m_passed.insert(clientSql);
}

void TablePolicy::check(const QString& clientSql, const sql::SqlTranslator& translator, const TableLookup& isTable) const
{
    const sql::TableUse use = translator.tableUse(clientSql);
    if (!passedBefore(clientSql, translator)) {
        if (!use.functions.isEmpty()) refuseFunction(use.functions.front());
        // A name the schema holds (or a temporary table's) is one whatever the
        // database holds beside it; another one may come or go with the database.
        const sql::SqlCatalogue* schema = translator.catalogue();
        const auto inSchema = [schema](const QString& table) { return schema && schema->hasTable(table); };
        bool settled = true;
        for (const QString& t : use.read) {
            checkNameable(t, isTable);
            if (procedures::isSecretTable(t)) refuse(t);
            settled = settled && procedures::isNameableTable(t, inSchema);
        }
        for (const QString& t : use.written) {
            checkNameable(t, isTable);
            if (procedures::isProcedureOnlyTable(t)) refuse(t);
            settled = settled && procedures::isNameableTable(t, inSchema);
        }
        if (settled) rememberPassed(clientSql, translator);
    }
    // Whose tables the operator may write, from what the server keeps of his rights.
    if (procedures::WriteRights* rights = procedures::WriteRights::current()) rights->checkWrites(use.written);
}

void TablePolicy::checkWrite(const QString& table, const TableLookup& isTable) const
{
    checkNameable(table, isTable);
    if (procedures::isProcedureOnlyTable(table)) refuse(table);
    if (procedures::WriteRights* rights = procedures::WriteRights::current()) rights->checkWrites({table});
}

} // namespace orvia::dataserver
