#pragma once
// Writes a grid as a SYLK file, the plain spreadsheet text that Excel opens
// under an ".xls" name: a title row with the column captions and widths, then
// one row per record. Texts go out in GBK, as such files always did.
//
// Decimals -1 leaves numbers in the general format; 0 or more shows every
// number of the body with that many decimals.

#include "platform/sheet/SheetCell.h"

#include <QString>
#include <functional>
#include <vector>

class QIODevice;

namespace orvia {

class TSylkWriter {
public:
    struct Column {
        QString caption;
        int widthPixels = 64;
    };
    // Fills the cells of the next body row and answers true, or false after the last.
    using RowSource = std::function<bool(std::vector<SheetCell>& cells)>;

    void AddColumn(const QString& caption, int widthPixels) { m_columns.push_back({caption, widthPixels}); }
    const std::vector<Column>& Columns() const { return m_columns; }

    // Writes to the file (replacing it); throws ESheetError when it cannot.
    void Save(const QString& fileName, int decimals, const RowSource& rows) const;
    void Write(QIODevice& out, int decimals, const RowSource& rows) const;

private:
    std::vector<Column> m_columns;
};

} // namespace orvia
