#pragma once
// Code lists with amounts filled in a spreadsheet: a three-column workbook
// (code, name, an empty amount column) written from a dataset, and such a
// workbook read back, each amount going to the record of the same code.

#include "platform/core/Currency.h"

#include <QString>
#include <functional>
#include <vector>

namespace orvia {

class TDataSet;
class TWorkbook;

struct CodeListRow {
    QString code, name;
    Currency amount;
};

// Asks for the file (the title and today's date as its name) and writes it.
void ExportCodeListToExcel(TDataSet& ds, const QString& codeField, const QString& codeTitle, const QString& title,
                           const QString& amountTitle, const QString& nameTitle, const QString& nameField);
void WriteCodeListWorkbook(TDataSet& ds, const QString& fileName, const QString& codeField, const QString& codeTitle,
                           const QString& title, const QString& amountTitle, const QString& nameTitle,
                           const QString& nameField);

// Asks for the workbook and, with several sheets, for the sheet; errors are
// shown ("导入失败") and never reach the caller.
void ImportCodeListFromExcel(TDataSet& ds, const QString& codeField, const QString& nameField, const QString& amountField);
// The same without dialogs; the chooser answers the sheet (from 1) when the
// workbook has more than one. Throws what goes wrong.
void ImportCodeListFile(TDataSet& ds, const QString& fileName, const QString& codeField, const QString& amountField,
                        const std::function<int(const QStringList& sheets)>& chooseSheet);

// Rows 2 to the last of the sheet: code, name and amount, trimmed; an amount
// that is not a number reads as 0.
std::vector<CodeListRow> ReadCodeListRows(TWorkbook& book, int sheet);
// Each record whose code has a row takes that row's amount, and the row is
// used up (a second record of the code takes the next such row). The
// dataset is left on its first record.
void ApplyCodeListAmounts(TDataSet& ds, const QString& codeField, const QString& amountField,
                          const std::vector<CodeListRow>& rows);

// A title Excel accepts as a sheet name: at most 31 characters, without []:*?/\.
QString sheetNameOf(const QString& title);

} // namespace orvia
