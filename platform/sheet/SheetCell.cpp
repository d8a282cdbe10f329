/*
 * Turns a cell's value into text and zero-based positions into names.
 */
#include "platform/sheet/SheetCell.h"

#include "platform/core/DateTime.h"
#include "platform/core/FloatFormat.h"

namespace orvia {

QString SheetCell::toString() const
{
    switch (kind) {
    case Empty:
        return {};
    case Number:
        return formatGeneralFloat(number);
    case Boolean:
        return number != 0 ? QStringLiteral("1") : QStringLiteral("0");
    case Date:
        return DateTime(number).toString();
    case Text:
    case Error:
        return text;
    }
    return {};
}

QString columnName(int col)
{
    QString name;
    // The letters have no zero digit, hence the n - 1: column 27 starts at n = 28 and gives "B",
    // then n = 1 gives "A": "AB".
    for (int n = col + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

QString cellName(int row, int col) { return columnName(col) + QString::number(row + 1); }

} // namespace orvia
