/*
 * Answers questions about columns by caseless lookup in a borrowed Schema. Table lookups go
 * through table(), which falls back to a small built-in schema, while findName reads a spelling
 * index filled once by the constructor. Unknown names give an empty result, not an exception.
 */
#include "database/schema/SchemaCatalogue.h"

namespace orvia::schema {

namespace {

const Schema& compatibilityViews()
{
    static const Schema s = Schema::parse(QStringLiteral(
        "table sysobjects\n  name text(128)\n  id bigint\n  xtype text(2)\n  type text(2)\n  status int\n"
        "table syscolumns\n  name text(128)\n  id bigint\n  xtype int\n  length int\n  colid int\n"));
    return s;
}

} // namespace

const Table* SchemaCatalogue::table(const QString& name) const
{
    // The schema's own table wins over a compatibility view of the same name.
    if (const Table* t = m_schema.table(name)) return t;
    return compatibilityViews().table(name);
}

// The schema is kept by reference, so it must outlive the catalogue.
SchemaCatalogue::SchemaCatalogue(const Schema& schema) : m_schema(schema)
{
    for (const Table& t : schema.tables()) {
        // A table name replaces a column spelling entered earlier; a column only fills a free
        // slot.
        m_names.insert(t.name.toLower(), t.name);
        for (const Column& c : t.columns)
            if (!m_names.contains(c.name.toLower())) m_names.insert(c.name.toLower(), c.name);
    }
}

std::optional<db::CatalogueColumn> SchemaCatalogue::findColumn(const QString& table, const QString& column) const
{
    const Table* t = this->table(table);
    if (!t) return std::nullopt;
    const Column* c = t->column(column);
    if (!c) return std::nullopt;
    // The row key: the identity, or the key columns of a table without one.
    const bool key = t->identity() ? c->type == ColumnType::Identity : c->key;
    // Only text reports a size: text(30) gives 30, but decimal(18,6) gives 0.
    return db::CatalogueColumn{t->name, c->name, c->fieldType(), c->type == ColumnType::Text ? c->size : 0, key};
}

std::optional<QString> SchemaCatalogue::findName(const QString& name) const
{
    auto it = m_names.constFind(name.toLower());
    if (it == m_names.cend()) return std::nullopt;
    return *it;
}

std::optional<ValueKind> SchemaCatalogue::columnKind(const QString& table, const QString& column) const
{
    const Table* t = this->table(table);
    const Column* c = t ? t->column(column) : nullptr;
    if (!c) return std::nullopt;
    return c->kind();
}

QStringList SchemaCatalogue::insertColumns(const QString& table) const
{
    // Stays empty for an unknown table, as for one holding only an identity.
    QStringList out;
    if (const Table* t = this->table(table))
        for (const Column& c : t->columns)
            if (c.type != ColumnType::Identity) out << c.name;
    return out;
}

} // namespace orvia::schema
