/*
 * Looks up the main table of a bill kind once, in the constructor, and then reads or writes the
 * state field of single bills in it. The three names are checked before they are stored, because
 * state and setState put them into the SQL text, where a parameter cannot stand for a name. The
 * bill number and the state are bound as values.
 */
#include "framework/data/bills/BillMainTable.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/PlainName.h"
#include "platform/core/Exceptions.h"


namespace orvia::approval {

using procedures::plainIdentifier;

BillMainTable::BillMainTable(db::Connection& connection, const QString& kind, const QString& stateField,
                             const QString& keyField)
    : m_connection(connection), m_stateField(plainIdentifier(stateField)), m_keyField(plainIdentifier(keyField))
{
    auto table = procedures::ProcSql(connection).scalar(QStringLiteral("SELECT TableName FROM TAS003 WHERE BlKindNo = ?"),
                                                        {kind});
    // A kind without a row and a kind with a blank table name fail alike.
    if (!table || table->toString().trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("单据种类 %1 没有主表").arg(kind));
    m_table = plainIdentifier(table->toString());
}

QString BillMainTable::state(const QString& billNo) const
{
    auto v = procedures::ProcSql(m_connection)
                 .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(m_stateField, m_table, m_keyField), {billNo});
    // An empty result stands both for a missing row and for a row whose state is empty.
    return v && !v->isEmpty() ? v->toString().trimmed() : QString();
}

void BillMainTable::setState(const QString& billNo, const QString& state) const
{
    procedures::ProcSql(m_connection)
        .execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(m_table, m_stateField, m_keyField),
                 {state, billNo});
}

} // namespace orvia::approval
