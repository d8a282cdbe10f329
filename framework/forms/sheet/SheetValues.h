#pragma once
// Field values as sheet cells: numbers stay numbers with the display format
// the grid shows them in, dates become dates, the rest text.

#include "platform/sheet/SheetCell.h"

#include <QString>

namespace orvia {

class TField;
class TXlsxWriter;

// The cell of the field's current value; the column's display format wins
// over the field's.
SheetCell fieldSheetCell(const TField& field, const QString& columnFormat = {});
// The cell written framed, in the font size given, with its number format.
void writeSheetCell(TXlsxWriter& sheet, int row, int col, const SheetCell& cell, double fontSize);

} // namespace orvia
