/*
 * Writes a dataset's codes and names into a workbook with an empty amount column, and carries the
 * filled-in amounts back into a dataset. Export asks for a file name, then lays out a heading row
 * and one row per record. Import opens the workbook, settles the sheet, turns it into CodeListRow
 * values and matches these to the records by code. Writer and reader share one layout, code, name,
 * amount under one heading row, so a change to either needs the same change in the other.
 */
#include "framework/forms/sheet/CodeListSheets.h"

#include "framework/forms/MessageRoutines.h"
#include "framework/forms/sheet/TQuietDataSet.h"
#include "framework/forms/sheet/TSaveForm.h"
#include "framework/forms/sheet/TvqSelectExcelSheetsDialog.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/sheet/SheetError.h"
#include "platform/sheet/TWorkbook.h"
#include "platform/sheet/TXlsxWriter.h"
#include "platform/ui/WaitCursor.h"

#include <QFile>
#include <QHash>
#include <deque>

namespace orvia {

namespace {

constexpr double ListFontSize = 12;
constexpr uint32_t TitleGrey = 0xC0C0C0;

// A cell without a usable amount gives zero instead of an error, so one bad entry does not stop an
// import. A number outside Currency's range raises EConvertError, caught here; text is trimmed and
// parsed, so "12.5" entered as text still counts.
Currency cellAmount(const SheetCell& cell)
{
    if (cell.kind == SheetCell::Number) {
        try {
            return Currency::fromDouble(cell.number);
        } catch (const EConvertError&) {
            return {};
        }
    }
    if (cell.kind == SheetCell::Text)
        return Currency::parse(cell.text.trimmed()).value_or(Currency{});
    return {};
}

} // namespace

// Each forbidden character becomes one underscore before the cut to 31: "A/B" gives "A_B". An
// empty title gives "Sheet1".
QString sheetNameOf(const QString& title)
{
    QString name = title;
    for (QChar& ch : name)
        if (QStringLiteral("[]:*?/\\").contains(ch))
            ch = u'_';
    name = name.left(31);
    return name.isEmpty() ? QStringLiteral("Sheet1") : name;
}

void WriteCodeListWorkbook(TDataSet& ds, const QString& fileName, const QString& codeField, const QString& codeTitle,
                           const QString& title, const QString& amountTitle, const QString& nameTitle,
                           const QString& nameField)
{
    TQuietDataSet quiet(ds, true);
    // Both fields are looked up before the writer is created, so a missing one raises before the
    // workbook is begun.
    TField& code = ds.FieldByName(codeField);
    TField& name = ds.FieldByName(nameField);
    TXlsxWriter book(fileName);
    book.AddSheet(sheetNameOf(title));
    TCellFormat head;
    head.bold = head.centred = head.borders = true;
    head.fontSize = ListFontSize;
    head.background = TitleGrey;
    book.WriteText(0, 0, codeTitle, head);
    book.WriteText(0, 1, nameTitle, head);
    book.WriteText(0, 2, amountTitle, head);
    TCellFormat text;
    text.borders = true;
    text.fontSize = ListFontSize;
    TCellFormat amount = text;
    amount.numberFormat = QStringLiteral("##,###.00");
    int row = 1;
    for (ds.First(); !ds.Eof(); ds.Next(), ++row) {
        book.WriteText(row, 0, code.AsString(), text);
        book.WriteText(row, 1, name.AsString(), text);
        // Left without a value but with the number format: 1234.5 typed here shows as 1,234.50.
        book.WriteBlank(row, 2, amount);
    }
    book.SetColumnWidth(1, 20);
    book.SetColumnWidth(2, 20);
    book.Close();
}

void ExportCodeListToExcel(TDataSet& ds, const QString& codeField, const QString& codeTitle, const QString& title,
                           const QString& amountTitle, const QString& nameTitle, const QString& nameField)
{
    TSaveForm dialog;
    dialog.DefaultFileName = title + BusinessClock::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".xlsx");
    dialog.Filter = QStringLiteral(".XLSX|.XLSX");
    if (dialog.ShowModal() != 1)
        return;
    const QString file = QString(dialog.FileName).endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)
                             ? dialog.FileName
                             : dialog.FileName + QStringLiteral(".xlsx");
    {
        WaitCursor wait;
        WriteCodeListWorkbook(ds, file, codeField, codeTitle, title, amountTitle, nameTitle, nameField);
    }
    dialog.ShowAfterSave(file);
}

std::vector<CodeListRow> ReadCodeListRows(TWorkbook& book, int sheet)
{
    std::vector<CodeListRow> rows;
    static const SheetCell none;
    book.ReadSheet(sheet, [&](int row, const std::vector<SheetCell>& cells) {
        if (row == 0)
            return true;
        // A row may hold fewer than three cells; missing ones are read from none, which outlives
        // the reference returned here.
        auto at = [&](size_t i) -> const SheetCell& { return i < cells.size() ? cells[i] : none; };
        rows.push_back({at(0).toString().trimmed(), at(1).toString().trimmed(), cellAmount(at(2))});
        return true;
    });
    return rows;
}

void ApplyCodeListAmounts(TDataSet& ds, const QString& codeField, const QString& amountField,
                          const std::vector<CodeListRow>& rows)
{
    // Amounts queue under their code in sheet order. With rows A 10 and A 20 and three records of
    // A, the first takes 10, the second 20, and the third finds the queue empty and keeps its
    // amount. Codes compare trimmed but case-sensitively.
    QHash<QString, std::deque<Currency>> byCode;
    for (const CodeListRow& r : rows)
        byCode[r.code].push_back(r.amount);
    TQuietDataSet quiet(ds, false);
    TField& code = ds.FieldByName(codeField);
    TField& amount = ds.FieldByName(amountField);
    for (ds.First(); !ds.Eof(); ds.Next()) {
        auto it = byCode.find(code.AsString().trimmed());
        if (it == byCode.end() || it->empty())
            continue;
        ds.Edit();
        amount.SetAsCurrency(it->front());
        ds.Post();
        it->pop_front();
    }
    ds.First();
}

void ImportCodeListFile(TDataSet& ds, const QString& fileName, const QString& codeField, const QString& amountField,
                        const std::function<int(const QStringList& sheets)>& chooseSheet)
{
    auto book = TWorkbook::Open(fileName);
    // The chooser counts sheets from 1, ReadCodeListRows from 0: answer 2 reads index 1. A single
    // sheet is taken without asking.
    const int sheet = book->SheetCount() > 1 ? chooseSheet(book->SheetNames()) - 1 : 0;
    ApplyCodeListAmounts(ds, codeField, amountField, ReadCodeListRows(*book, sheet));
}

void ImportCodeListFromExcel(TDataSet& ds, const QString& codeField, const QString&, const QString& amountField)
{
    const QString file = ChooseFile({false, {}, QStringLiteral("*.xlsx *.xls")});
    if (file.isEmpty())
        return;
    try {
        WaitCursor wait;
        ImportCodeListFile(ds, file, codeField, amountField, SelectExcelSheet);
    } catch (const Exception& e) {
        ShowMsgBoxEx(QStringLiteral("导入失败\r\n") + e.message(), QStringLiteral("提示"), MB_ICONINFORMATION, 0);
    }
}

} // namespace orvia
