/*
 * Adds path upkeep, server checks and subtree deletion to the described rule, with table and
 * column names taken from TTreeColumns so one class serves several trees. After an append or edit
 * the base's step runs first, then the paths are rebuilt, then the check is queued. Before a
 * delete the check is queued first, then the class links go, then the rows below; throwing at any
 * point stops the delete.
 */
#include "modules/customers/common/TCustomerTreeRule.h"

#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

namespace orvia::modules::customers {

TCustomerTreeRule::TCustomerTreeRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                     TADODataSet* list, TTreeColumns columns)
    : TDescribedRule(connection, descriptor, master, nullptr, list), m_columns(std::move(columns))
{
}

TADODataSet& TCustomerTreeRule::master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

QString TCustomerTreeRule::Key() const { return fieldText(master(), m_columns.key); }

void TCustomerTreeRule::BeforeSave()
{
    // A delete needs no filled fields, and an empty list of required fields skips the check.
    if (SaveMode != SaveModes::Delete && !m_columns.requiredFields.isEmpty()) checks::CheckRequiredFields(master(), m_columns.requiredFields);
    TDescribedRule::BeforeSave();
}

void TCustomerTreeRule::RebuildPaths(const QString& key)
{
    ExecUpdateTreePath(m_columns.table, m_columns.key, Variant(key), m_columns.name, m_columns.parent, m_columns.noPath, m_columns.namePath, QString(),
                       Connection());
}

void TCustomerTreeRule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    // Paths are rebuilt before the check is queued, so the check follows the path update in the
    // batch.
    RebuildPaths(Key());
    if (!m_columns.checkKind.isEmpty()) queueCustomerCheck(*Connection(), m_columns.checkKind, Key(), QStringLiteral("SAVE"));
}

void TCustomerTreeRule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    // An edit may change the name or the parent, which the stored paths of the row and the rows
    // below are built from.
    RebuildPaths(Key());
    if (!m_columns.checkKind.isEmpty()) queueCustomerCheck(*Connection(), m_columns.checkKind, Key(), QStringLiteral("SAVE"));
}

void TCustomerTreeRule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    TADOConnection& c = *Connection();
    const QString key = Key();
    // Queued before any statement below removes links or rows.
    if (!m_columns.checkKind.isEmpty()) queueCustomerCheck(c, m_columns.checkKind, key, QStringLiteral("DELETE"));
    // The subtree by the row's path as stored (a prefix, its wildcards escaped).
    auto row = bills::openRows(c, QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = :Key")
                                      .arg(m_columns.noPath, m_columns.name, m_columns.table, m_columns.key),
                               {{QStringLiteral("Key"), Variant(key)}});
    if (row->IsEmpty()) return;
    const QString path = row->Fields(0).AsString().trimmed();
    const QString name = row->Fields(1).AsString().trimmed();
    // An empty path would become the pattern "%" and match every row with a path, so the deletes
    // below must not be reached with one.
    if (path.isEmpty()) return;
    // With the path "A_1" the pattern is "A\_1%", so the underscore matches only itself and a path
    // such as "AB1" stays out.
    const bills::SqlArgs prefix{{QStringLiteral("Prefix"), Variant(likePrefix(path))}};
    // Two argument lists are kept because the link statements bind only :Prefix, while the last
    // delete binds :Key as well.
    bills::SqlArgs args = prefix;
    args.emplace_back(QStringLiteral("Key"), Variant(key));
    const QString subtree = QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIKE :Prefix ESCAPE '\\'").arg(m_columns.key, m_columns.table, m_columns.noPath);
    if (!m_columns.linkTable.isEmpty()) {
        // The count and the delete share this text, so the operator is asked about the same links
        // that are then removed.
        const QString links = QStringLiteral("FROM %1 WHERE %2 IN (%3)").arg(m_columns.linkTable, m_columns.linkField, subtree);
        auto used = bills::openRows(c, QStringLiteral("SELECT COUNT(*) ") + links, prefix);
        if (!used->IsEmpty() && used->Fields(0).AsInteger() > 0) {
            const QString ask = u'"' + name + QStringLiteral("\"分类已经用于分类关联，") + u'\r' +
                                QStringLiteral("将其删除后，该分类的所有分类关联将同时被删除。") + u'\r' + QStringLiteral("继续吗？");
            // The second button, Cancel, is the default, so pressing Enter at once keeps the
            // links. AskDeleteLinks, when set, replaces the message box.
            const bool agreed = AskDeleteLinks ? AskDeleteLinks(ask)
                                               : MessageBox(ask, QStringLiteral("提示"), MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) == IDOK;
            // Throwing here comes before the first delete statement, so neither links nor rows
            // have been removed by this method.
            if (!agreed) throw EDatabaseError(GetPhrase(2115).isEmpty() ? LinksKeptPhrase : GetPhrase(2115));
            bills::execute(c, QStringLiteral("DELETE ") + links, prefix);
        }
    }
    // The rows below; the framework deletes the row itself.
    bills::execute(c, QStringLiteral("DELETE FROM %1 WHERE %2 LIKE :Prefix ESCAPE '\\' AND %3 <> :Key").arg(m_columns.table, m_columns.noPath, m_columns.key),
                   args);
}

} // namespace orvia::modules::customers
