/*
 * Serves field captions from two dictionary datasets, choosing between tables and views by the
 * first letter of the name. GetFieldSettings opens the chosen dataset once and then only changes
 * its filter, so its result is valid until the next call for the same kind. CaptionsByName runs
 * its own query over both dictionaries and keeps the answer.
 */
#include "framework/data/datamodules/TDataDictionary.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TermRenaming.h"
#include "platform/db/sql/SqlLiteral.h"

namespace orvia {

TADODataSet& TDataDictionary::FieldSettingsOf(const QString& tableName)
{
    return tableName.trimmed().toUpper().startsWith(u'T') ? m_tables : m_views;
}

TDataSet* TDataDictionary::GetFieldSettings(const QString& tableName)
{
    if (tableName.trimmed().isEmpty()) return nullptr;
    TADODataSet& ds = FieldSettingsOf(tableName);
    openFieldSettings(ds);
    filterFieldSettings(ds, tableName);
    return &ds;
}

const QHash<QString, QString>& TDataDictionary::CaptionsByName(TADOConnection& connection)
{
    if (m_byNameRead) return m_byName;
    // Set before the query, so an error leaves the map empty and later calls do not ask again.
    m_byNameRead = true;
    auto rows = bills::openRows(connection, QStringLiteral("SELECT FieldName, FieldDisplayName FROM TAS002 "
                                                           "UNION ALL SELECT FieldName, FieldChsName FROM TAS005"));
    QHash<QString, QHash<QString, int>> counts;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString caption = rows->Fields(1).AsString().trimmed();
        if (!caption.isEmpty()) ++counts[rows->Fields(0).AsString().trimmed().toUpper()][caption];
    }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        QString best;
        int most = 0;
        // A hash has no fixed order, so equal counts are settled by the lower caption: with "A"
        // and "B" both counted twice, "A" wins on every run.
        for (auto c = it->cbegin(); c != it->cend(); ++c)
            if (c.value() > most || (c.value() == most && c.key() < best)) {
                best = c.key();
                most = c.value();
            }
        m_byName.insert(it.key(), ReplaceIndividuationNames(best));
    }
    return m_byName;
}

void openFieldSettings(TDataSet& settings)
{
    // The renaming is attached only by the call that opens the dataset.
    if (settings.Active()) return;
    settings.Open();
    // Captions in the installation's own terms; the program's main window owns the renaming.
    AttachIndividuationNames(QStringLiteral("MainForm"), settings, QStringLiteral("FieldDisplayName"));
}

void filterFieldSettings(TDataSet& settings, const QString& tableName)
{
    settings.SetFilter(QStringLiteral("tablename=") + sql::quotedLiteral(tableName.trimmed()));
    settings.SetFiltered(true);
}

} // namespace orvia
