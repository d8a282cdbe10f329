#pragma once
// A declarative description of tables (named by module code), their columns, keys
// and indexes. Both backends' DDL is made from it, and it answers what the drivers
// and the translator need to know about columns.
//
// Text form, one block per table:
//
//   table TAS030  bill kinds
//     BlKindNo            text(30) key
//     ExamineFlowIfStart  bit default 0
//     index ObjectNo
//     hash BlNo           an index for equality only, of one column: a hash
//                         index on PostgreSQL, whose entries cost one hashing
//                         each instead of a caseless comparison per tree level
//
//   view VAW021_01  approval steps with their handle names
//     HandleName          text(50)
//     as
//     SELECT ... (the system's own SQL, up to the next block)
//
// Column types: identity, int, bigint, smallint, bit, money, decimal(p,s), float,
// datetime, text(n), memo, binary. Flags: key, not null, default <literal>.
//
// Who may write a table with client SQL (the data server's check, see
// procedures/TableOwners.h), lines of the table's block:
//
//   owner 1201, 1202               the objects whose operations write it
//   writer 1301/205 why            also operation 205 of object 1301 (or every
//                                  operation of it: "writer 1301 why")
//   shared why                     every operator writes it in his own work
//   detail of TBC013               owned as that main table is: by the objects
//                                  of the bill kinds whose main table it is

#include "database/schema/SchemaText.h"
#include "platform/core/FieldType.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace orvia::schema {

enum class ColumnType { Identity, Int, BigInt, SmallInt, Bit, Money, Decimal, Float, DateTime, Text, Memo, Binary };

// How a column reads and compares, the same on every backend.
enum class ValueKind { Text, Integer, Numeric, Money, DateTime, Bit, Binary };

struct Column {
    QString name;
    ColumnType type = ColumnType::Int;
    int size = 0;       // text(n): characters; decimal: precision
    int scale = 0;      // decimal: digits after the point
    bool key = false;
    bool notNull = false;
    QString defaultValue; // an SQL literal as written ('' for empty text), empty when none
    QString caption;      // the title a user sees over the column (written "…" at the line's end), empty when none

    ValueKind kind() const;
    // The field type a result column of this column has on every backend.
    TFieldType fieldType() const;
    // A column of names (a text column whose name ends in "Name" or "Nm"): its
    // values sort by their pinyin reading, as the server's Chinese collation sorts.
    bool isName() const;
};

struct Index {
    QStringList columns;
    bool unique = false;
    // Serves equality only ("hash"): a hash index on PostgreSQL, an ordinary one on SQLite.
    bool hash = false;
    QString name; // made from the table and the columns
    // A partial index: only rows meeting this condition (an SQL condition over
    // the table's columns, as written after "where"); empty for every row.
    QString where;
};

// An operation of another object that writes a table as part of its work.
struct TableWriter {
    int objectNo = 0;
    int handleNo = 0; // 0: every operation of the object
    QString why;
};

struct Table {
    QString name;
    QString caption;
    std::vector<Column> columns;
    std::vector<Index> indexes;
    // A view: its select in the system's own SQL, translated for each backend when
    // installed; its columns are declared like a table's, for the catalogue.
    QString viewSql;
    bool view = false;
    // The owner lines: the owning objects, other objects' operations that
    // write it, and why every operator writes it (empty: not shared).
    std::vector<int> owners;
    std::vector<TableWriter> writers;
    QString sharedWhy;
    QString detailOf;

    bool isView() const { return view; }

    const Column* column(const QString& name) const; // ignoring case
    const Column* identity() const;
    QStringList keyColumns() const;
};

// A set of tables (an account set's or the system database's).
class Schema {
public:
    // Reads the text form; throws EFormatError naming the line at a fault.
    static Schema parse(const QString& text);
    // Reads the parts in order as one set; a fault names the part and its line.
    static Schema parse(const std::vector<SchemaPart>& parts);
    // The account set's and the system database's descriptions.
    static const Schema& accountSet();
    static const Schema& system();

    const std::vector<Table>& tables() const { return m_tables; }
    const Table* table(const QString& name) const; // ignoring case

private:
    // Adds the tables of one text; a table's block never runs on into the next part.
    void read(const QString& part, const QString& text);

    std::vector<Table> m_tables;
    QHash<QString, int> m_byName; // lower-case name -> index
};

} // namespace orvia::schema
