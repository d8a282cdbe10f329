/*
 * Resolves a bill kind to a table, key column and state column once, on construction, and builds
 * the bill's SELECT and UPDATE from those stored names, with bill number and state bound as
 * parameters. A state write keeps a fixed order: read the stored state, update the row, then hand
 * both states to the pool step on the same connection. Nothing is committed here, so when the pool
 * step raises, undoing the UPDATE is left to the caller's transaction.
 */
#include "database/procedures/approval/BillMainTable.h"

#include "database/procedures/PlainName.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/ProtectedTables.h"
#include "database/procedures/WriteRights.h"
#include "database/procedures/approval/BillPoolHandOver.h"
#include "platform/core/Exceptions.h"

namespace orvia::approval {

using procedures::plainIdentifier;

BillMainTable::BillMainTable(db::Connection& connection, const QString& kind, const QString& stateField,
                             const QString& keyField, const ExamineLogin* login)
    : m_connection(connection), m_kind(kind), m_loginInstanceId(login ? login->loginInstanceId : QString())
{
    auto table = procedures::ProcSql(connection).scalar(QStringLiteral("SELECT TableName FROM TAS003 WHERE BlKindNo = ?"),
                                                        {kind});
    if (!table || table->toString().trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("单据种类 %1 没有主表").arg(kind));
    // Clients may name any table in TAS003; states go only into bill tables.
    try {
        m_table = procedures::clientTableName(connection, table->toString());
    } catch (const EDatabaseError&) {
        throw EDatabaseError(QStringLiteral("单据种类 %1 的主表“%2”受保护，不能写入单据状态").arg(kind, table->toString()));
    }
    // The bill is found by the kind's own number column and its state kept in a state column, whatever the caller names.
    m_keyField = procedures::kindBillColumn(table->toString(), keyField);
    m_stateField = procedures::kindStateColumn(table->toString(), stateField, QStringLiteral("BlProcStateNo"));
}

// A row with a blank table name counts as registered here, yet the constructor raises for it.
bool BillMainTable::isRegistered(db::Connection& connection, const QString& kind)
{
    return procedures::ProcSql(connection)
        .scalar(QStringLiteral("SELECT TableName FROM TAS003 WHERE BlKindNo = ?"), {kind})
        .has_value();
}

// A null state and a missing bill both come back empty, so callers cannot tell them apart here;
// setState() raises for the missing bill.
QString BillMainTable::state(const QString& billNo) const
{
    auto v = procedures::ProcSql(m_connection)
                 .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(m_stateField, m_table, m_keyField), {billNo});
    return v && !v->isEmpty() ? v->toString().trimmed() : QString();
}

void BillMainTable::setState(const QString& billNo, const QString& state) const
{
    procedures::ProcSql sql(m_connection);
    auto rows = sql.open(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(m_stateField, m_table, m_keyField), {billNo});
    QString oldState;
    // Reading stops at the second row: found is 0 for no bill, 1 for a unique one and 2 for a
    // duplicate key, whose UPDATE would otherwise change several rows.
    int found = 0;
    while (rows->next() && ++found == 1) oldState = rows->isNull(0) ? QString() : rows->getString(0).trimmed();
    // Releases the result before the same connection runs the UPDATE.
    rows.reset();
    if (found != 1) throw EDatabaseError(bills::billNotFoundText(m_table, billNo));
    sql.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(m_table, m_stateField, m_keyField), {state, billNo});
    // Runs after the UPDATE so that pool procedures reading the bill find the new state.
    BillPoolHandOver(m_connection, m_kind, m_loginInstanceId).apply(billNo, oldState, state);
}

} // namespace orvia::approval
