/*
 * Turns a schema description into the rows of the data dictionary and adds those an account set
 * lacks. Captions and widths are worked out in memory first; install then compares lower-case
 * "table.field" keys with what is stored and inserts the difference in batches. Apart from that,
 * isFlag answers from the description alone and keeps an index of column names that all callers
 * share under a mutex.
 */
#include "database/schema/DataDictionary.h"
#include "database/schema/CommonCaptions.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <mutex>

namespace orvia::schema {

QString DataDictionary::captionOf(const Column& column)
{
    return column.caption.isEmpty() ? commonCaption(column.name) : column.caption;
}

int DataDictionary::widthOf(const Column& column, const QString& caption)
{
    int width = 10;
    switch (column.type) {
    case ColumnType::Bit: width = 4; break;
    case ColumnType::SmallInt: width = 6; break;
    case ColumnType::Identity: case ColumnType::Int: width = 8; break;
    case ColumnType::BigInt: width = 12; break;
    case ColumnType::Money: case ColumnType::Decimal: width = 14; break;
    case ColumnType::Float: width = 12; break;
    case ColumnType::DateTime: width = 10; break;
    // A text of size 2 still gets 4 characters and one of size 200 stops at 40. The caption can
    // widen either: six characters need 12.
    case ColumnType::Text: width = std::clamp(column.size, 4, 40); break;
    case ColumnType::Memo: width = 40; break;
    case ColumnType::Binary: width = 10; break;
    }
    // A Chinese character takes two characters' room; the title stays readable.
    return std::max(width, int(caption.size()) * 2);
}

bool DataDictionary::isFlag(const Schema& schema, const QString& table, const QString& column)
{
    // A known table that lacks the column falls through to the answer by name, just as an unknown
    // table does.
    if (const Table* t = table.isEmpty() ? nullptr : schema.table(table))
        if (const Column* c = t->column(column))
            return c->type == ColumnType::Bit;
    // Read once per description: lower-case name -> bit in every table and view that has it.
    static std::mutex guard;
    // Keyed by the address of the description, and an entry is never rebuilt: a description must
    // stay alive and unchanged once it has been asked about.
    static QHash<const Schema*, QHash<QString, bool>> byName;
    const std::lock_guard lock(guard);
    auto it = byName.find(&schema);
    if (it == byName.end()) {
        QHash<QString, bool> names;
        for (const Table& t : schema.tables())
            for (const Column& c : t.columns) {
                const QString key = c.name.toLower();
                const bool bit = c.type == ColumnType::Bit;
                // A name starts as true and is ANDed with each column that bears it, so one Int
                // among several Bit columns makes it false for good, whatever the order.
                names[key] = names.value(key, true) && bit;
            }
        it = byName.insert(&schema, names);
    }
    // A name found nowhere in the description is no flag.
    return it->value(column.toLower(), false);
}

std::vector<DictionaryEntry> DataDictionary::entries(const Schema& schema)
{
    std::vector<DictionaryEntry> out;
    for (const Table& t : schema.tables())
        for (const Column& c : t.columns)
            if (const QString caption = captionOf(c); !caption.isEmpty())
                out.push_back({t.name, c.name, caption, widthOf(c, caption)});
    return out;
}

namespace {

// Rows written per statement: few round trips, well under every backend's limit of parameters.
constexpr int RowsPerInsert = 200;

// Both tables take the same four values and differ in the names of two columns. The names go into
// the SQL as text, so they must come from constants, as install passes them. No rows means no
// statement.
void insertRows(db::Connection& c, const QString& table, const QString& captionColumn, const std::vector<const DictionaryEntry*>& rows)
{
    const bool pg = c.backend() == db::Backend::PostgreSQL;
    // 450 rows go out as statements of 200, 200 and 50.
    for (size_t start = 0; start < rows.size(); start += RowsPerInsert) {
        const size_t end = std::min(rows.size(), start + RowsPerInsert);
        QStringList tuples;
        std::vector<Variant> values;
        values.reserve((end - start) * 4);
        for (size_t i = start; i < end; ++i) {
            // PostgreSQL numbers its parameters through the whole statement: the first row takes
            // $1 to $4, the second $5 to $8. The count restarts with each batch because values
            // does.
            const int n = int(values.size());
            tuples << (pg ? QStringLiteral("($%1,$%2,$%3,$%4)").arg(n + 1).arg(n + 2).arg(n + 3).arg(n + 4) : QStringLiteral("(?,?,?,?)"));
            values.emplace_back(rows[i]->table);
            values.emplace_back(rows[i]->field);
            values.emplace_back(rows[i]->caption);
            values.emplace_back(rows[i]->width);
        }
        c.execute(QStringLiteral("INSERT INTO %1 (%2, FieldName, %3, DefaultWidth) VALUES %4")
                      .arg(table, table == u"TAS002" ? QStringLiteral("TableName") : QStringLiteral("ViewName"), captionColumn,
                           tuples.join(u',')),
                  values);
    }
}

// The keys are trimmed and lower-cased so that a stored row is recognised whatever its letter case
// or padding; install must build its keys in the same form.
QSet<QString> storedKeys(db::Connection& c, const QString& table, const QString& nameColumn)
{
    QSet<QString> out;
    auto cur = c.query(QStringLiteral("SELECT %1, FieldName FROM %2").arg(nameColumn, table));
    while (cur->next()) out.insert(cur->getString(0).trimmed().toLower() + u'.' + cur->getString(1).trimmed().toLower());
    return out;
}

} // namespace

int DataDictionary::install(db::Connection& c, const Schema& schema)
{
    const std::vector<DictionaryEntry> all = entries(schema);
    db::Transaction tx(c);
    const QSet<QString> tables = storedKeys(c, QStringLiteral("TAS002"), QStringLiteral("TableName"));
    const QSet<QString> views = storedKeys(c, QStringLiteral("TAS005"), QStringLiteral("ViewName"));
    // These point into all, which must outlive them and not change until the inserts are done.
    std::vector<const DictionaryEntry*> newTables, newViews;
    for (const DictionaryEntry& e : all) {
        const QString key = e.table.toLower() + u'.' + e.field.toLower();
        if (e.inViews()) {
            if (!views.contains(key)) newViews.push_back(&e);
        } else if (!tables.contains(key)) {
            newTables.push_back(&e);
        }
    }
    insertRows(c, QStringLiteral("TAS002"), QStringLiteral("FieldDisplayName"), newTables);
    insertRows(c, QStringLiteral("TAS005"), QStringLiteral("FieldChsName"), newViews);
    tx.commit();
    return int(newTables.size() + newViews.size());
}

} // namespace orvia::schema
