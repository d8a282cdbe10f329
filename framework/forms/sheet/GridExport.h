#pragma once
// A grid written out for the user: as a SYLK file under the name the user
// chooses (ExportGridWithSaveDlg, ExportGridToFile), or as an .xlsx workbook
// with its title levels merged and its numbers kept as numbers in their
// display formats (ExportGridToExcel). These are the exports every form calls.

#include <QString>

namespace orvia {

class TDBGrid;
class TXlsxWriter;

// The grid's visible columns as SYLK, through the shared save dialog. The
// flag is not used; decimals -1 keeps the general number format. True when a
// file was written.
bool ExportGridWithSaveDlg(TDBGrid& grid, const QString& defaultName, const QString& filter = QStringLiteral(".xls|.xls"),
                           int flag = 1, int decimals = -1);
// The same with its own save dialog; option b is the decimals.
bool ExportGridToFile(TDBGrid& grid, const QString& defaultName, const QString& filter, int optionA, int optionB);
// The SYLK file itself, without dialog.
void WriteGridToSylk(TDBGrid& grid, const QString& fileName, int decimals);

// The grid as an .xlsx workbook, through a save dialog of its own. A chosen
// ".xls" name becomes ".xlsx": the file is an .xlsx workbook whatever the
// caller's filter says. True when a workbook was written.
bool ExportGridToExcel(TDBGrid& grid, const QString& defaultName, const QString& filter = QStringLiteral(".xls|.xls"),
                       bool skipFirstColumn = false);
// The workbook itself, without dialog (the dataset comes back to its record).
void WriteGridToExcel(TDBGrid& grid, const QString& fileName, bool skipFirstColumn = false);
// Titles and rows of the grid into the writer's current sheet.
void FillSheetFromGrid(TDBGrid& grid, TXlsxWriter& sheet, bool skipFirstColumn);

// "a.xls" and "a" give "a.xlsx"; other names stay.
QString xlsxFileName(const QString& fileName);

} // namespace orvia
