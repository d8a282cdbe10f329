/*
 * Answers the SQL translator's questions from the schema, turning value kinds and column
 * properties into the translator's own terms. The methods look the table up afresh on each call,
 * and a table or column that is not found gives an empty or default answer.
 */
#include "database/schema/TranslatorCatalogue.h"

namespace orvia::schema {

std::optional<sql::SqlColumnKind> TranslatorCatalogue::columnKind(QStringView table, QStringView column) const
{
    const auto kind = m_catalogue.columnKind(table.toString(), column.toString());
    if (!kind)
        return std::nullopt;
    switch (*kind) {
    case ValueKind::Text: return sql::SqlColumnKind::Text;
    case ValueKind::Integer: return sql::SqlColumnKind::Integer;
    // Float columns arrive as Numeric too, so the declared column type decides between the two.
    case ValueKind::Numeric: {
        const Table* t = m_catalogue.table(table.toString());
        const Column* c = t ? t->column(column.toString()) : nullptr;
        return c && c->type == ColumnType::Float ? sql::SqlColumnKind::Float : sql::SqlColumnKind::Numeric;
    }
    case ValueKind::Money: return sql::SqlColumnKind::Money;
    case ValueKind::DateTime: return sql::SqlColumnKind::DateTime;
    case ValueKind::Bit: return sql::SqlColumnKind::Bit;
    case ValueKind::Binary: return sql::SqlColumnKind::Binary;
    }
    // Reached only by a value outside the cases above.
    return std::nullopt;
}

QStringList TranslatorCatalogue::columns(QStringView table) const
{
    QStringList out;
    // An unknown table leaves the list empty, the same answer as a table without columns.
    if (const Table* t = m_catalogue.table(table.toString()))
        for (const Column& c : t->columns)
            out << c.name;
    return out;
}

QStringList TranslatorCatalogue::tables() const
{
    QStringList out;
    for (const Table& t : m_catalogue.schema().tables()) out << t.name;
    return out;
}

bool TranslatorCatalogue::isView(QStringView table) const
{
    const Table* t = m_catalogue.table(table.toString());
    return t && t->isView();
}

bool TranslatorCatalogue::isNameColumn(QStringView table, QStringView column) const
{
    // An unknown table or column counts as not being a name column.
    const Table* t = m_catalogue.table(table.toString());
    const Column* c = t ? t->column(column.toString()) : nullptr;
    return c && c->isName();
}

// Answers true for a column it cannot find, as it does for each type other than Text and Memo.
bool TranslatorCatalogue::isStoredTrimmed(QStringView table, QStringView column) const
{
    const Table* t = m_catalogue.table(table.toString());
    const Column* c = t ? t->column(column.toString()) : nullptr;
    // Every text keeps its trailing blanks as written.
    return !c || (c->type != ColumnType::Text && c->type != ColumnType::Memo);
}

} // namespace orvia::schema
