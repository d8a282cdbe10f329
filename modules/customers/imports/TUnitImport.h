#pragma once
// The import of new external units from a workbook: per row a unit, its
// address, any number of persons (their headings repeated with "1", "2" …
// appended) and its information values. Every row is tested first; a row
// with reasons is skipped or ends the import; all rows are written in one
// transaction under the right to append units, or none.

#include "modules/customers/imports/TImportSheet.h"
#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

#include <QSet>
#include <functional>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::customers {

struct TImportColumn {
    QString heading;
    QString table; // "TAF071", "TBD030", "TAD007" or "TDH002"
    QString field; // the column, or the information field's number
    QString note;  // shown after the heading in the description
    QString kind;  // an information field's kind
};

class TUnitImport {
public:
    // The columns: the unit's, the address's, the first person's, then the information fields in their order.
    explicit TUnitImport(TADOConnection& connection);
    const std::vector<TImportColumn>& Columns() const { return m_columns; }
    // The lines describing the columns a workbook may carry.
    QStringList DescriptionLines() const;

    // Refuses a sheet without the name or short-name column.
    void SetSheet(TImportSheet sheet);
    const TImportSheet& Sheet() const { return m_sheet; }
    // The persons' suffixes the sheet has a name column for: "", "1", "2" ….
    QStringList PersonSuffixes() const;
    // Why the row (from 0) cannot be imported, a reason a line; empty when it can. `names` are the unit
    // names taken already (stored, or imported by an earlier row).
    QString RowReasons(int row, const QSet<QString>& names) const;

    // Asked for a row with reasons (numbered from 1): true skips it, false abandons the import.
    using AskSkip = std::function<bool(int row, const QString& reasons)>;
    // Writes the rows; the number of units written, or -1 when abandoned (nothing written). A failure of
    // the database raises "Excel表导入失败！" with the row, when known, and the reason.
    int Import(const QString& handlerNo, const AskSkip& ask);

private:
    void writeRow(int row, const QString& handlerNo, const DateTime& today, const Variant& dept);
    QString columnValue(int row, const TImportColumn& column, const QString& suffix = {}) const;

    TADOConnection& m_connection;
    std::vector<TImportColumn> m_columns;
    TImportSheet m_sheet{{}, {}};
};

} // namespace orvia::modules::customers
