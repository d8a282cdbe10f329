#pragma once
// What the imports of units and of persons share: their columns (matched by
// heading), a person's columns repeated with "1", "2" … appended, the test
// of an information value by its kind, and the writing of every row in one
// transaction under the host object's right to append — a row with reasons
// skipped or the import abandoned as the operator answers.

#include "modules/customers/imports/TImportSheet.h"
#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

#include <QHash>

#include <deque>
#include <functional>

namespace orvia {
class TADOConnection;
struct TOperation;
}

namespace orvia::modules::customers {

struct TImportColumn {
    QString heading;
    QString table; // the table written, or the information values' table
    QString field; // the column, or the information field's (category's) number
    QString note;  // shown after the heading in the description
    QString kind;  // an information field's kind
};

class TSheetImport {
public:
    virtual ~TSheetImport() = default;
    const std::vector<TImportColumn>& Columns() const { return m_columns; }
    // The lines describing the columns a workbook may carry ("第k列：" lines carry a heading).
    virtual QStringList DescriptionLines() const = 0;
    // Refuses a sheet without its required columns.
    virtual void SetSheet(TImportSheet sheet) = 0;
    const TImportSheet& Sheet() const { return m_sheet; }
    // Why the row (from 0) cannot be imported; empty when it can.
    virtual QString RowReasons(int row) const = 0;
    // The question for a row (numbered from 1) with reasons, and the box after a successful import.
    virtual QString SkipQuestion(int row, const QString& reasons) const = 0;
    virtual QString SuccessText() const = 0;

    // Asked for a row with reasons: true skips it, false abandons the import.
    using AskSkip = std::function<bool(int row, const QString& reasons)>;
    // Writes the rows; the number of rows written, or -1 when abandoned (nothing written). A failure of the
    // database raises "Excel表导入失败！" with the row, when known, and the reason.
    int Import(const QString& handlerNo, const AskSkip& ask);

protected:
    explicit TSheetImport(TADOConnection& connection) : m_connection(connection) {}
    // The operation the import runs under.
    virtual TOperation Operation() const = 0;
    // Before the first row, inside the transaction (what the rows are tested against).
    virtual void BeginImport() {}
    virtual void WriteRow(int row) = 0;

    // The suffixes the sheet has the heading for: "", "1", "2" ….
    QStringList Suffixes(const QString& keyHeading) const;
    // The information columns' reasons of the row ("“name”字段内容不是日期格式 ，" …).
    QStringList InfoReasons(int row, const QString& table) const;
    // The reasons a line each, the last "，" turned into "。" (or "。" added).
    static QString CloseReasons(const QStringList& reasons, const QString& separator = QStringLiteral("\n"));
    // An information value as stored: dates "yyyy-MM-dd" ("yyyy-MM-dd HH:mm:ss" with a time), numbers as numbers.
    QString InfoValue(int row, const TImportColumn& column) const;
    // Appends the information columns of a table to the columns: (number, name, kind) of the SQL's rows.
    void AddInfoColumns(const QString& sql, const QString& table);
    // The next number of the key's sequence (kind 1 or 2), as text. Numbers are drawn in blocks of one call,
    // each twice the last, up to what the rows left may take at `perRow` a row.
    Variant Draw(const QString& key, uint8_t kind, int perRow = 1);
    // Writes a person of the unit from his typed values, numbered and registered by the operator under his
    // department today, in use and no receive default; returns his number.
    Variant InsertPerson(std::vector<std::pair<QString, Variant>> values, const Variant& unit);
    void InsertRow(const QString& table, const std::vector<std::pair<QString, Variant>>& values);

    TADOConnection& m_connection;
    std::vector<TImportColumn> m_columns;
    TImportSheet m_sheet{{}, {}};
    QString m_handlerNo;
    DateTime m_today;
    Variant m_dept;
    int m_row = 0; // the row being written

private:
    struct Drawn {
        std::deque<Variant> values; // drawn, not yet used
        int block = 0;              // the size of the last block drawn
    };
    QHash<QString, Drawn> m_drawn; // by key
};

} // namespace orvia::modules::customers
