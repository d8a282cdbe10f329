#pragma once
// The first sheet of a workbook as the imports of units and persons read it:
// the headings of its first row (matched after trimming), the rows below,
// and a cell's value as text, date or number — a typed cell, or a text in
// ISO form or the locale's short form.

#include "platform/sheet/SheetCell.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <optional>
#include <vector>

namespace orvia::modules::customers {

class TImportSheet {
public:
    // Reads the first sheet in the workbook's own order. Raises the import's messages: the file that cannot
    // be opened, a workbook without sheets, a sheet that cannot be read, a sheet without data rows.
    static TImportSheet Read(const QString& fileName);
    TImportSheet(QStringList headings, std::vector<std::vector<SheetCell>> rows);

    const QStringList& Headings() const { return m_headings; }
    bool Has(const QString& heading) const { return m_columns.contains(heading); }
    // The data rows (the headings' row not counted; empty lines left out).
    int RowCount() const { return int(m_rows.size()); }
    const SheetCell& Cell(int row, const QString& heading) const;
    // The trimmed text of a cell; empty for an empty cell or a column the sheet lacks.
    QString Text(int row, const QString& heading) const;
    bool Filled(int row, const QString& heading) const { return !Text(row, heading).isEmpty(); }

    // A date (or date and time) cell, or a text in ISO form or the locale's short form.
    static std::optional<QDateTime> DateOf(const SheetCell& cell, bool withTime);
    // A whole number: a number cell without fraction, or a text of digits.
    static std::optional<qlonglong> WholeOf(const SheetCell& cell);
    // A number cell, or a text of a number in C or the locale's form.
    static std::optional<double> NumberOf(const SheetCell& cell);

private:
    QStringList m_headings;
    QHash<QString, int> m_columns;
    std::vector<std::vector<SheetCell>> m_rows;
};

} // namespace orvia::modules::customers
