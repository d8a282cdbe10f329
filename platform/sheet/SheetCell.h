#pragma once
// What a workbook reader gives for one cell, and a rectangle of cells. Rows
// and columns count from 0 (row 0, column 0 is the cell A1).

#include <QString>

namespace orvia {

struct SheetCell {
    enum Kind : unsigned char { Empty, Number, Text, Boolean, Date, Error };
    Kind kind = Empty;
    // Number and Boolean: the value; Date: the date-time serial (days since
    // 30 December 1899), already moved from the workbook's date base.
    double number = 0;
    // Text: the text; Error: the error's text ("#DIV/0!"); Number and Date:
    // the number format the cell shows with ("#,##0.00"), when it has one.
    QString text;
    // The formula of a cell that holds one; the value is its last result.
    QString formula;

    bool isEmpty() const { return kind == Empty; }
    // The value as a text: numbers without exponent or trailing zeros,
    // dates as "yyyy-MM-dd[ hh:mm:ss]", booleans as "1" or "0".
    QString toString() const;
    bool operator==(const SheetCell&) const = default;
};

struct SheetRange {
    int firstRow = 0, firstCol = 0, lastRow = 0, lastCol = 0;
    bool operator==(const SheetRange&) const = default;
};

// "A1" style names: column 0 is "A", 26 is "AA"; cellName(0, 0) is "A1".
QString columnName(int col);
QString cellName(int row, int col);

} // namespace orvia
