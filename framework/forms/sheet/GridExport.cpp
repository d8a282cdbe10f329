/*
 * Exports a grid either as SYLK through TExportToX or as an xlsx workbook filled here. Both ways
 * ask for the file in a save window, write under a wait cursor and end with the after-save window;
 * cancelling gives false, and errors go to the caller. For xlsx, FillSheetFromGrid writes the
 * title rows first, then one row per record, measuring column widths on the way. The grid's
 * dataset is the live one on screen, so its scroll handler is suspended while records are walked.
 */
#include "framework/forms/sheet/GridExport.h"

#include "framework/forms/sheet/GridTitleLayout.h"
#include "framework/forms/sheet/SheetValues.h"
#include "framework/forms/sheet/TQuietDataSet.h"
#include "framework/forms/sheet/TExportToX.h"
#include "framework/forms/sheet/TSaveForm.h"
#include "platform/db/DataSet.h"
#include "platform/sheet/TXlsxWriter.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFile>
#include <QFileInfo>

namespace orvia {

namespace {

constexpr double GridFontSize = 10;

// The dataset of the grid walked from its first record to its last without
// its scroll handler, and brought back to where it was.
template <class Fn>
void forEachRecord(TDataSet& ds, Fn&& fn)
{
    // The order of the two guards matters: they are released in reverse, so the position is
    // restored while the scroll handler is still suspended. A closed dataset gives no records.
    auto quiet = ds.AfterScroll.suspend();
    TQuietDataSet kept(ds, true);
    if (!ds.Active())
        return;
    for (ds.First(); !ds.Eof(); ds.Next())
        fn();
}

std::vector<TColumn*> exportedColumns(TDBGrid& grid, bool visibleOnly, bool skipFirst)
{
    // Skipping drops index 0 even if that column is hidden. The pointers refer to the grid's own
    // columns, which must not change while the result is in use.
    std::vector<TColumn*> out;
    for (int i = skipFirst ? 1 : 0; i < grid.Columns().Count(); ++i)
        if (!visibleOnly || grid.Columns()[i].Visible())
            out.push_back(&grid.Columns()[i]);
    return out;
}

TSaveForm& sharedSaveForm()
{
    // Lives for the whole run, so what the window remembers carries over from one export to the
    // next.
    static TSaveForm form;
    return form;
}

bool saveSylkThrough(TSaveForm& dialog, TDBGrid& grid, const QString& defaultName, const QString& filter, int decimals)
{
    auto quiet = grid.DataSet() ? std::optional(grid.DataSet()->AfterScroll.suspend()) : std::nullopt;
    dialog.DefaultFileName = defaultName;
    // A filter without a bar serves as both description and pattern: "*.slk" becomes
    // "*.slk|*.slk".
    dialog.Filter = filter.contains(QLatin1Char('|')) ? filter : filter + QLatin1Char('|') + filter;
    if (dialog.ShowModal() != 1)
        return false;
    {
        WaitCursor wait;
        WriteGridToSylk(grid, dialog.FileName, decimals);
    }
    dialog.ShowAfterSave(dialog.FileName);
    return true;
}

} // namespace

QString xlsxFileName(const QString& fileName)
{
    // Only the last suffix counts: "list.xls" and "list" both become "list.xlsx", while "list.csv"
    // is kept.
    const QFileInfo info(fileName);
    if (info.suffix().compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0)
        return fileName + QLatin1Char('x');
    if (info.suffix().isEmpty())
        return fileName + QStringLiteral(".xlsx");
    return fileName;
}

void WriteGridToSylk(TDBGrid& grid, const QString& fileName, int decimals)
{
    TExportToX out;
    out.SetGrid(grid);
    out.SaveSylk(fileName, decimals);
}

bool ExportGridWithSaveDlg(TDBGrid& grid, const QString& defaultName, const QString& filter, int, int decimals)
{
    return saveSylkThrough(sharedSaveForm(), grid, defaultName, filter, decimals);
}

bool ExportGridToFile(TDBGrid& grid, const QString& defaultName, const QString& filter, int, int optionB)
{
    // A fresh window for each call, unlike ExportGridWithSaveDlg; optionB is passed on as the
    // number of decimals.
    TSaveForm dialog;
    return saveSylkThrough(dialog, grid, defaultName, filter, optionB);
}

void FillSheetFromGrid(TDBGrid& grid, TXlsxWriter& sheet, bool skipFirstColumn)
{
    // Hidden columns are exported too, as visibleOnly is false here.
    const auto columns = exportedColumns(grid, false, skipFirstColumn);
    QStringList captions;
    for (TColumn* c : columns)
        captions << c->Title();
    const GridTitleLayout titles = GridTitleLayout::Build(captions);
    TCellFormat titleFormat;
    titleFormat.bold = titleFormat.centred = titleFormat.borders = true;
    titleFormat.fontSize = GridFontSize;
    std::vector<double> widths(columns.size(), 4);
    // Rows go out in order (the writer may keep only the current one), so a
    // range is merged once its last row is written.
    for (int r = 0; r < titles.rows; ++r) {
        for (size_t k = 0; k < columns.size(); ++k) {
            const QString& text = titles.cells[size_t(r)][qsizetype(k)];
            sheet.WriteText(r, int(k), text, titleFormat);
            widths[k] = std::max(widths[k], TXlsxWriter::TextWidth(text));
        }
        for (const SheetRange& m : titles.merged)
            if (m.lastRow == r)
                sheet.Merge(m.firstRow, m.firstCol, m.lastRow, m.lastCol,
                            titles.cells[size_t(m.firstRow)][m.firstCol], titleFormat);
    }
    // Records follow directly below the titles: with two title rows the first record goes to row
    // 2, counted from 0. A grid without a dataset gives the titles alone.
    int row = titles.rows;
    if (TDataSet* ds = grid.DataSet())
        forEachRecord(*ds, [&] {
            for (size_t k = 0; k < columns.size(); ++k) {
                TField* f = columns[k]->Field();
                // A column without a field still gets an empty cell, which keeps the later columns
                // in place.
                const SheetCell cell = f ? fieldSheetCell(*f, columns[k]->DisplayFormat()) : SheetCell{};
                writeSheetCell(sheet, row, int(k), cell, GridFontSize);
                if (f)
                    widths[k] = std::max(widths[k], TXlsxWriter::TextWidth(f->DisplayText()));
            }
            ++row;
        });
    // Set last, because the widest text is known only after the final record. Widths start at 4,
    // so with the margin of 2 a column is between 6 and 80: a text of 100 gives 80.
    for (size_t k = 0; k < columns.size(); ++k)
        sheet.SetColumnWidth(int(k), std::min(widths[k] + 2, 80.0));
}

void WriteGridToExcel(TDBGrid& grid, const QString& fileName, bool skipFirstColumn)
{
    TXlsxWriter book(fileName, true);
    book.AddSheet();
    FillSheetFromGrid(grid, book, skipFirstColumn);
    book.Close();
}

bool ExportGridToExcel(TDBGrid& grid, const QString& defaultName, const QString& filter, bool skipFirstColumn)
{
    TSaveForm dialog;
    dialog.DefaultFileName = xlsxFileName(defaultName);
    dialog.Filter = QString(filter).replace(QLatin1String(".xls|"), QLatin1String(".xlsx|"), Qt::CaseInsensitive);
    if (dialog.Filter.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        dialog.Filter += QLatin1Char('x');
    if (dialog.ShowModal() != 1)
        return false;
    // The name is adjusted again because the user may have typed another one: "list" is saved as
    // "list.xlsx", and the after-save window gets that same name.
    const QString file = xlsxFileName(dialog.FileName);
    {
        WaitCursor wait;
        WriteGridToExcel(grid, file, skipFirstColumn);
    }
    dialog.ShowAfterSave(file);
    return true;
}

} // namespace orvia
