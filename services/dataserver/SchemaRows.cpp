/*
 * Lists tables or columns from the catalogue as a saved recordset. tablesAsked narrows the tables
 * first, then the kind selects the fields, and rows follow the catalogue's order. Where no table
 * matches, the recordset has its fields but no rows; an unknown kind raises instead.
 */
#include "services/dataserver/SchemaRows.h"
#include "database/procedures/PlainName.h"
#include "platform/db/Recordset.h"
#include "platform/db/RecordsetFile.h"

namespace orvia::dataserver {

namespace {

QStringList tablesAsked(const sql::SqlCatalogue* catalogue, const QString& table)
{
    // The empty list also protects schemaRows, whose loops dereference the catalogue only when
    // there is a table.
    if (!catalogue) return {};
    if (table.isEmpty()) return catalogue->tables();
    const QString name = procedures::plainIdentifier(table);
    // Returns the catalogue's own spelling, not the caller's, for the later lookups and the
    // answer.
    for (const QString& t : catalogue->tables())
        if (t.compare(name, Qt::CaseInsensitive) == 0) return {t};
    return {};
}

} // namespace

QByteArray schemaRows(const sql::SqlCatalogue* catalogue, const QString& kind, const QString& table)
{
    const QString what = kind.trimmed().toUpper();
    const QStringList tables = tablesAsked(catalogue, table.trimmed());
    TFieldDefs defs;
    defs.Add(QStringLiteral("TABLE_NAME"), ftWideString, 128);
    if (what == u"TABLES") {
        defs.Add(QStringLiteral("TABLE_TYPE"), ftWideString, 32);
        Recordset rs(std::move(defs));
        for (const QString& t : tables)
            rs.appendRow({Variant(t), Variant(catalogue->isView(t) ? QStringLiteral("VIEW") : QStringLiteral("TABLE"))});
        return saveRecordset(rs);
    }
    if (what == u"COLUMNS") {
        defs.Add(QStringLiteral("COLUMN_NAME"), ftWideString, 128);
        defs.Add(QStringLiteral("ORDINAL_POSITION"), ftInteger);
        Recordset rs(std::move(defs));
        for (const QString& t : tables) {
            // Restarts for each table, so three columns get 1, 2, 3 and the next table begins at 1
            // again.
            int position = 0;
            for (const QString& c : catalogue->columns(t)) rs.appendRow({Variant(t), Variant(c), Variant(++position)});
        }
        return saveRecordset(rs);
    }
    throw EDatabaseError(QStringLiteral("数据服务器不提供“%1”的架构信息。").arg(kind));
}

} // namespace orvia::dataserver
