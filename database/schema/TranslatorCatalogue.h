#pragma once
// The schema's answers to the SQL translator: which tables exist and each column's
// kind, so that `+` over a character column becomes concatenation.

#include "database/schema/SchemaCatalogue.h"
#include "platform/db/sql/SqlCatalogue.h"

namespace orvia::schema {

class TranslatorCatalogue : public sql::SqlCatalogue {
public:
    explicit TranslatorCatalogue(const Schema& schema) : m_catalogue(schema) {}

    bool hasTable(QStringView table) const override { return m_catalogue.hasTable(table.toString()); }
    std::optional<sql::SqlColumnKind> columnKind(QStringView table, QStringView column) const override;
    QStringList insertColumns(QStringView table) const override { return m_catalogue.insertColumns(table.toString()); }
    QStringList columns(QStringView table) const override;
    QStringList tables() const override;
    bool isView(QStringView table) const override;
    bool isNameColumn(QStringView table, QStringView column) const override;
    bool isStoredTrimmed(QStringView table, QStringView column) const override;

private:
    SchemaCatalogue m_catalogue;
};

} // namespace orvia::schema
