#include "framework/data/datamodules/TDataDictionary.h"

#include "framework/data/ado/TCustomADODataSet.h"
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

void openFieldSettings(TDataSet& settings)
{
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
