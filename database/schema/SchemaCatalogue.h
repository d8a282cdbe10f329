#pragma once
// Answers the drivers' questions about columns from a schema description: the case
// of table and column names, each column's field type and size. The compatibility
// views sysobjects and syscolumns count as tables of every schema.

#include "database/schema/Schema.h"
#include "platform/db/drivers/Driver.h"

namespace orvia::schema {

class SchemaCatalogue : public db::ColumnCatalogue {
public:
    explicit SchemaCatalogue(const Schema& schema);

    std::optional<db::CatalogueColumn> findColumn(const QString& table, const QString& column) const override;
    std::optional<QString> findName(const QString& name) const override;

    bool hasTable(const QString& table) const { return this->table(table) != nullptr; }
    std::optional<ValueKind> columnKind(const QString& table, const QString& column) const;
    // The columns an INSERT without a column list fills, in order (all but the identity).
    QStringList insertColumns(const QString& table) const;

    const Schema& schema() const { return m_schema; }
    // The schema's table of that name, or one of the compatibility views.
    const Table* table(const QString& name) const;

private:
    const Schema& m_schema;
    QHash<QString, QString> m_names; // lower case -> as the schema writes it; the first spelling wins
};

} // namespace orvia::schema
