#pragma once
// The import of sheet rows into the tables of an import object, driven by its
// definitions: TAS144 names the object's tables and their order, TAS145 how
// each is written (flat, or a tree with number and name paths), TAS146 which
// sheet column fills which table column, with its checks and lookups.
//
// Every row of every table is checked before anything is written: required
// and unique columns, names, typed values, tree parents (resolved over the
// whole file, parents first). Duplicate or orphaned tree rows are listed and
// the caller asked "是否继续导入？" before the transaction; "No" writes
// nothing at all. Then everything is written in one transaction.
//
// Table and column names read from the definitions are checked against the
// account set's schema before use; values reach SQL only as parameters.

#include "platform/core/Exceptions.h"
#include "platform/core/Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace orvia {

class TADOConnection;

ORVIA_EXCEPTION(EImportError, Exception)

struct TImportTableDef {
    QString Table;
    int TableType = 1; // 1 flat; other a tree; 2 a tree whose code and name cells may be "/" paths
    QString NoField, NameField, CodeField, ParentNoField, NoPath, Path, StartField;
    bool Flat() const { return TableType == 1; }
};

struct TImportColumnDef {
    QString Table, Field, ExcelColName, FieldExp, CheckUpType, ContlFunction;
    QString RelTable, RelField, RelGetField;
    bool Common = false;
    bool Checks(char digit) const;
    QStringList Parts() const { return ExcelColName.split(QLatin1Char('+'), Qt::SkipEmptyParts); }
};

// The rows to import: the column titles and each row's cell texts.
struct TImportSheet {
    QStringList Titles;
    std::vector<QStringList> Rows;
    int Column(const QString& title) const { return int(Titles.indexOf(title)); }
};

class TDefinitionImport {
public:
    explicit TDefinitionImport(TADOConnection& connection);

    // Reads the object's definitions; an unknown table or column is refused
    // with its name (EImportError).
    void Load(int objectNo);
    // "field=title;field=title": the titles of those columns, in memory only.
    void SetColumnCaptions(const QString& text);
    // The template: the sheet columns the definitions expect, the required
    // ones, the common ones (chosen once above the grid) and the notes.
    void BuildTemplate();

    // The titles of the standard format, each once: the main table's
    // required columns and its code, the required columns of the object's
    // tables it refers to in their place, then those of the other tables.
    QStringList StandardColumns() const;

    // Drops rows whose every cell is empty, "0" or "0.00".
    static void DeleteBlankRows(TImportSheet& sheet);
    // Checks every row, asks about listed tree rows, then writes all of it
    // in one transaction. False: the user declined, nothing written. Errors
    // (EImportError) leave nothing written either.
    bool Save(const TImportSheet& sheet);

    QString MainTableName;
    std::vector<TImportTableDef> Tables;   // in import order
    std::vector<TImportColumnDef> Columns; // in column order
    QStringList TemplateFields;
    QStringList RequiredColumns;
    QStringList CommonColumns;
    QStringList Notes;
    // The values of the common columns (by sheet title), as chosen.
    QHash<QString, QString> CommonValues;
    // Whether a function is in use (IsFunctionInUse by default).
    std::function<bool(const QString& functionNo)> FunctionInUse;
    // Asks a yes/no question before anything is written (a message box by default).
    std::function<bool(const QString& text)> Ask;
    // What the last save wrote: table -> rows added.
    QHash<QString, int> Added;

private:
    struct Plan;
    const TImportTableDef* tableDef(const QString& table) const;
    bool columnActive(const TImportColumnDef& c) const;
    void addTemplateColumns(const QString& table, QStringList& visited);
    void addRequiredColumns(const QString& table, bool mainRules, QStringList& visited, QStringList& out) const;
    void checkName(const QString& table, const QString& column) const;

    TADOConnection& m_connection;
    mutable QHash<QString, bool> m_functions;
};

} // namespace orvia
