/*
 * Turns a field's current value into a typed cell and writes such cells to a workbook.
 * fieldSheetCell picks the kind from the field's data type, and writeSheetCell picks the writer
 * call from that kind. The cell's text has two uses between them: the number format of a number or
 * date, and the content of a text.
 */
#include "framework/forms/sheet/SheetValues.h"

#include "platform/db/Field.h"
#include "platform/sheet/TWorkbook.h"
#include "platform/sheet/TXlsxWriter.h"

namespace orvia {

namespace {

// A display format of the program as the sheet's number format: minutes
// are written "nn" here and "mm" in a sheet.
QString sheetFormat(const QString& displayFormat)
{
    // Works on a copy because replace changes its string in place; "hh:nn:ss" becomes "hh:mm:ss",
    // and "NN" is matched too.
    return QString(displayFormat).replace(QLatin1String("nn"), QLatin1String("mm"), Qt::CaseInsensitive);
}

} // namespace

SheetCell fieldSheetCell(const TField& field, const QString& columnFormat)
{
    SheetCell cell;
    // A null field returns before a kind is set, so it does not turn into a zero or a date.
    if (field.IsNull())
        return cell;
    const QString format = columnFormat.isEmpty() ? field.DisplayFormat() : columnFormat;
    switch (field.DataType()) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: case ftLargeint:
    case ftFloat: case ftCurrency: case ftBCD: case ftFMTBcd:
        cell.kind = SheetCell::Number;
        cell.number = field.AsFloat();
        cell.text = sheetFormat(format);
        break;
    case ftDate: case ftTime: case ftDateTime: case ftTimeStamp: {
        cell.kind = SheetCell::Date;
        const DateTime value = field.AsDateTime();
        cell.number = value.serial();
        // Without a format the field type decides; a date-time shows hours only when its value has
        // a time part.
        cell.text = !format.isEmpty() ? sheetFormat(format)
                    : field.DataType() == ftDate ? QStringLiteral("yyyy-mm-dd")
                    : field.DataType() == ftTime ? QStringLiteral("hh:mm:ss")
                    : value.hasTime()            ? QStringLiteral("yyyy-mm-dd hh:mm:ss")
                                                 : QStringLiteral("yyyy-mm-dd");
        break;
    }
    default:
        cell.kind = SheetCell::Text;
        cell.text = field.DisplayText();
        break;
    }
    return cell;
}

void writeSheetCell(TXlsxWriter& sheet, int row, int col, const SheetCell& cell, double fontSize)
{
    TCellFormat format;
    format.borders = true;
    format.fontSize = fontSize;
    switch (cell.kind) {
    case SheetCell::Number:
        format.numberFormat = cell.text;
        sheet.WriteNumber(row, col, cell.number, format);
        break;
    case SheetCell::Date:
        format.numberFormat = cell.text;
        // Until here the number is the DateTime's own serial; it becomes the sheet's serial only
        // on writing, so callers must not convert it first.
        sheet.WriteNumber(row, col, dateTimeToSheetSerial(cell.number, false), format);
        break;
    case SheetCell::Empty:
        sheet.WriteBlank(row, col, format);
        break;
    default:
        sheet.WriteText(row, col, cell.toString(), format);
        break;
    }
}

} // namespace orvia
