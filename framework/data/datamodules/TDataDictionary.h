#pragma once
// The data dictionary of tables (TAS002) and of views (TAS005): field
// captions and default widths, opened on first use with the captions in the
// installation's own terms.

#include <QHash>
#include <QString>

namespace orvia {

class TADOConnection;
class TADODataSet;
class TDataSet;

class TDataDictionary {
public:
    // The two datasets belong to the data module.
    TDataDictionary(TADODataSet& tables, TADODataSet& views) : m_tables(tables), m_views(views) {}

    // The dictionary of a table (a trimmed name beginning with "T") or of a view.
    TADODataSet& FieldSettingsOf(const QString& tableName);
    // The same opened and filtered to that table's rows; null for an empty name.
    TDataSet* GetFieldSettings(const QString& tableName);
    // The caption the dictionary gives a field name in most of its tables and
    // views (upper-case name -> caption in the installation's terms), read once.
    const QHash<QString, QString>& CaptionsByName(TADOConnection& connection);

private:
    TADODataSet& m_tables;
    TADODataSet& m_views;
    QHash<QString, QString> m_byName;
    bool m_byNameRead = false;
};

// Opens a dictionary dataset when it is closed, its captions shown in the
// installation's own terms.
void openFieldSettings(TDataSet& settings);
// Filters a dictionary dataset to the rows of one table or view (the trimmed name).
void filterFieldSettings(TDataSet& settings, const QString& tableName);

} // namespace orvia
