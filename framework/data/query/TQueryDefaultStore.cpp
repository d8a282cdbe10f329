/*
 * Keeps one text per form and user in TAF003. Save deletes the old row and inserts the new one, so
 * no separate update case is needed. The two methods differ on failure: Save turns a standard
 * exception into false, whereas Read lets it reach the caller.
 */
#include "framework/data/query/TQueryDefaultStore.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/query/QuerySql.h"
#include "platform/db/Field.h"

namespace orvia {

bool TQueryDefaultStore::Save(const QString& formName, const QString& conditionText) const
{
    // Shared by both statements; the DELETE does not name :Cond, so querysql::execute drops it
    // there.
    const bills::SqlArgs args{{QStringLiteral("Frm"), formName}, {QStringLiteral("User"), m_user},
                              {QStringLiteral("Cond"), conditionText}};
    try {
        TADOTransaction tx(m_connection);
        querysql::execute(m_connection, QStringLiteral("DELETE FROM TAF003 WHERE FrmName = :Frm AND UserName = :User"), args);
        querysql::execute(m_connection,
                       QStringLiteral("INSERT INTO TAF003 (FrmName, UserName, DefaultCondName) VALUES (:Frm, :User, :Cond)"),
                       args);
        tx.commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

QString TQueryDefaultStore::Read(const QString& formName) const
{
    auto ds = bills::openRows(m_connection,
                              QStringLiteral("SELECT DefaultCondName FROM TAF003 WHERE FrmName = :Frm AND UserName = :User"),
                              {{QStringLiteral("Frm"), formName}, {QStringLiteral("User"), m_user}});
    return ds->IsEmpty() ? QString() : ds->Fields(0).AsString();
}

} // namespace orvia
