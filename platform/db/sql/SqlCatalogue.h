#pragma once
// What the translator needs to know about the schema: which tables exist and the
// kind of each column. A `+` between a character column and anything else is a
// concatenation, so the translator asks for column kinds; the schema implements this.

#include <QStringList>
#include <QStringView>
#include <optional>

namespace orvia::sql {

enum class SqlColumnKind { Text, Integer, Numeric, Money, DateTime, Bit, Binary, Float };

class SqlCatalogue {
public:
    virtual ~SqlCatalogue() = default;
    // Names are compared without regard to case. Views count as tables.
    virtual bool hasTable(QStringView table) const = 0;
    virtual std::optional<SqlColumnKind> columnKind(QStringView table, QStringView column) const = 0;
    // The columns that an INSERT without a column list fills, in order (every column
    // but an identity column). Empty when the table is unknown.
    virtual QStringList insertColumns(QStringView table) const { return {}; }
    // Every column of the table in the order the description gives them. Empty when
    // the table is unknown.
    virtual QStringList columns(QStringView table) const { return {}; }
    // The schema's own tables and views, in the order the description gives them.
    virtual QStringList tables() const { return {}; }
    virtual bool isView(QStringView table) const { return false; }
    // A column of names, which sort by their pinyin reading as the server's Chinese
    // collation sorts them (codes and other texts sort by character).
    virtual bool isNameColumn(QStringView table, QStringView column) const { return false; }
    // A text column that the schema stores without trailing blanks (so that it
    // compares as it is on PostgreSQL); other text columns keep what was written.
    virtual bool isStoredTrimmed(QStringView table, QStringView column) const { return true; }
};

} // namespace orvia::sql
