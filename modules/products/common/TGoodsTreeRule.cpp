/*
 * Saves one row of a code tree on top of TDescribedRule. BeforeSave checks the required fields and
 * notes the parent still stored in the database, so that heirs can compare FormerParent with
 * Parent and recognise a move. Once the row is posted, its paths are rebuilt on the save's own
 * connection.
 */
#include "modules/products/common/TGoodsTreeRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "modules/products/common/GoodsRoutines.h"

namespace orvia::modules::products {

TGoodsTreeRule::TGoodsTreeRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                               TADODataSet* list, TreeFields fields, QString requiredFields)
    : TDescribedRule(connection, descriptor, master, nullptr, list), m_fields(std::move(fields)), m_required(std::move(requiredFields))
{
}

TADODataSet& TGoodsTreeRule::master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

QString TGoodsTreeRule::Key() const { return fieldText(master(), m_fields.key); }

QString TGoodsTreeRule::Parent() const
{
    const QString p = fieldText(master(), m_fields.parent);
    // A parent of "-1" marks a top row and is reported like an empty one, so callers test only for
    // empty.
    return p == u"-1" ? QString() : p;
}

void TGoodsTreeRule::BeforeSave()
{
    if (SaveMode != SaveModes::Delete && !m_required.isEmpty()) checks::CheckRequiredFields(master(), m_required);
    // Cleared on every save, so an append, or a row not found, does not inherit the parent of an
    // earlier save.
    m_formerParent.clear();
    if (SaveMode != SaveModes::Append && !Key().isEmpty()) {
        // Read from the table because the master already holds the edited parent, and before the
        // base goes on with the save.
        auto row = bills::openRows(*Connection(),
                                   QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :Key")
                                       .arg(bills::identifier(m_fields.parent), bills::identifier(m_fields.table),
                                            bills::identifier(m_fields.key)),
                                   {{QStringLiteral("Key"), Variant(Key())}});
        if (!row->IsEmpty() && !row->Fields(0).IsNull()) m_formerParent = row->Fields(0).AsString().trimmed();
    }
    TDescribedRule::BeforeSave();
}

void TGoodsTreeRule::RebuildPaths(const QString& key)
{
    ExecUpdateTreePath(m_fields.table, m_fields.key, Variant(key), m_fields.name, m_fields.parent, QStringLiteral("NoPath"),
                       QStringLiteral("NamePath"), QString(), Connection());
}

void TGoodsTreeRule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    // The row must be posted first, since the rebuild starts from its key and works on the table.
    RebuildPaths(Key());
}

void TGoodsTreeRule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    // Done after every edit, whether or not the parent or name changed.
    RebuildPaths(Key());
}

} // namespace orvia::modules::products
