/*
 * Holds the statements that free an item from the rows naming it, from the user's consent in
 * Delete until Queue runs them inside the delete.
 */
#include "modules/products/common/TRelationRemovals.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ProductCodeDeletion.h"
#include "platform/core/Exceptions.h"

namespace orvia::modules::products {

void TRelationRemovals::SetKind(const QString& kind, const QString& nameField)
{
    m_kind = kind;
    m_nameField = nameField;
}

void TRelationRemovals::Delete(TADOConnection& connection, const QString& key, const QString& name,
                               const std::function<void()>& deleteSave)
{
    // Empties the list on return and on an exception alike, so a later delete cannot run leftover
    // statements.
    struct Forget {
        std::vector<SqlStatement>& removals;
        ~Forget() { removals.clear(); }
    } forget{m_removals};
    m_removals.clear();
    // The user is asked only when the builder returns false; without a kind or a Confirm handler,
    // the delete goes ahead with no removals.
    if (!m_kind.isEmpty() && Confirm && !BuildProductCodeDeleteSQL(m_kind, key, m_removals, &connection)
        && !Confirm(m_kind, key, name))
        throw EAbort(QStringLiteral("取消删除"));
    deleteSave();
}

void TRelationRemovals::Queue(TADOConnection& connection) const
{
    for (const SqlStatement& s : m_removals) bills::execute(connection, s.text, s.args);
}

} // namespace orvia::modules::products
