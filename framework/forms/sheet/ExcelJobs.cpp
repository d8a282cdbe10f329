/*
 * Builds two kinds of workbook cell by cell: heading-only templates for imports, and accounting
 * statements. A template goes from comma texts through the save window to the writer. A statement
 * starts as an item list read from a stored procedure; each amount is then fetched through the
 * Value callback from a second dataset, and the cells gather in a StatementLayout, which is
 * written in one go. The column positions in WriteStatementWorkbook depend on each other and on
 * the width tables, so they must be changed together.
 */
#include "framework/forms/sheet/ExcelJobs.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/sheet/GridExport.h"
#include "framework/forms/sheet/TSaveForm.h"
#include "platform/core/CommaText.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/sheet/TXlsxWriter.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>

#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace orvia {

namespace {

void showError(const std::exception& e)
{
    // The program's own exceptions carry their message as a QString; for others what() is read as
    // UTF-8.
    const auto* own = dynamic_cast<const Exception*>(&e);
    messageBox(QApplication::activeWindow(), own ? own->message() : QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
}

void writeHeadings(TXlsxWriter& book, const QStringList& headings, const QString& sheetName)
{
    book.AddSheet(sheetName.isEmpty() ? QString() : TXlsxWriter::CleanSheetName(sheetName));
    TCellFormat head;
    head.fontSize = 12;
    head.borders = true;
    for (int c = 0; c < headings.size(); ++c) {
        book.WriteText(0, c, headings[c], head);
        // TextWidth is scaled by 12/11 for the heading's size of 12, plus 2 of margin: a width of
        // 11 gives 14.
        book.SetColumnWidth(c, TXlsxWriter::TextWidth(headings[c]) * 12.0 / 11.0 + 2);
    }
}

} // namespace

void WriteImportTemplate(const QString& fileName, const QStringList& headings1, const QString& sheetName1, const QStringList& headings2,
                         const QString& sheetName2)
{
    TXlsxWriter book(fileName);
    writeHeadings(book, headings1, sheetName1);
    if (!sheetName2.isEmpty() && !headings2.isEmpty())
        writeHeadings(book, headings2, sheetName2);
    book.Close();
}

bool ExportToExcelApp(const QString& headings1, const QString& sheetName1, const QString& headings2, const QString& sheetName2,
                      const QString& defaultFileName, const QString& filter)
{
    const QStringList first = fromCommaText(headings1);
    const QStringList second = fromCommaText(headings2);
    // One save window for the run: it proposes the folder chosen last.
    static TSaveForm dialog;
    dialog.DefaultFileName = xlsxFileName(defaultFileName);
    // The replacement reaches only ".xls" followed by a bar, so a closing ".xls" gets its x below:
    // "*.xls|*.xls" becomes "*.xlsx|*.xls", then "*.xlsx|*.xlsx". A filter already in ".xlsx"
    // passes unchanged.
    dialog.Filter = QString(filter).replace(QLatin1String(".xls|"), QLatin1String(".xlsx|"), Qt::CaseInsensitive);
    if (dialog.Filter.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        dialog.Filter += QLatin1Char('x');
    if (dialog.ShowModal() != 1)
        return false;
    try {
        WaitCursor wait;
        WriteImportTemplate(dialog.FileName, first, sheetName1, second, sheetName2);
    } catch (const std::exception& e) {
        showError(e);
        return false;
    }
    dialog.ShowAfterSave(dialog.FileName, true);
    return true;
}

// ---- the statement ----

QString StatementFirstColumn(const QString& statementNo, const QString& year, const QString& month)
{
    // The results are field names in the data. For 2024 and 03, statement "2015" reads "beginning"
    // and then "202403"; any other reads "202403" and then "ENDING".
    return statementNo == QStringLiteral("2015") ? QStringLiteral("beginning") : year + month;
}

QString StatementSecondColumn(const QString& statementNo, const QString& year, const QString& month)
{
    return statementNo == QStringLiteral("2015") ? year + month : QStringLiteral("ENDING");
}

namespace {

// The sheet as cells and merged ranges (rows and columns from 1, as Excel
// counts), written once it is complete.
class StatementLayout {
public:
    struct Cell {
        QString text;
        std::optional<double> number;
        TCellFormat format;
    };
    // Creates the cell with font size 10 on first use and returns the same cell afterwards, so
    // separate steps can add text, frame and alignment in turn without undoing each other.
    Cell& at(int row, int col)
    {
        auto [it, added] = m_cells.try_emplace({row, col});
        if (added)
            it->second.format.fontSize = 10;
        return it->second;
    }
    void merge(int r1, int c1, int r2, int c2)
    {
        // A range of one cell is dropped, which lets callers pass computed bounds, such as the
        // company name's when P is 4.
        if (r1 != r2 || c1 != c2)
            m_merges.insert({r1, c1, r2, c2});
    }
    void write(TXlsxWriter& book) const
    {
        // Ranges go first, each taking text and format from its top left cell. Merge accepts only
        // text, so a number is written over that cell afterwards. The remaining cells of a range
        // are skipped in the second loop, where writing them would overwrite the merged range;
        // whatever they hold is dropped. The writer must accept going back to earlier rows, since
        // the second loop starts again from the top.
        std::set<std::pair<int, int>> covered;
        for (const auto& [r1, c1, r2, c2] : m_merges) {
            const Cell* first = find(r1, c1);
            const Cell blank;
            const Cell& head = first ? *first : blank;
            book.Merge(r1 - 1, c1 - 1, r2 - 1, c2 - 1, head.number ? QString() : head.text, head.format);
            if (head.number)
                book.WriteNumber(r1 - 1, c1 - 1, *head.number, head.format);
            for (int r = r1; r <= r2; ++r)
                for (int c = c1; c <= c2; ++c)
                    covered.insert({r, c});
        }
        for (const auto& [key, cell] : m_cells) {
            if (covered.count(key))
                continue;
            const auto [r, c] = key;
            if (cell.number)
                book.WriteNumber(r - 1, c - 1, *cell.number, cell.format);
            else
                book.WriteText(r - 1, c - 1, cell.text, cell.format);
        }
    }

private:
    const Cell* find(int row, int col) const
    {
        const auto it = m_cells.find({row, col});
        return it == m_cells.end() ? nullptr : &it->second;
    }
    std::map<std::pair<int, int>, Cell> m_cells;
    std::set<std::tuple<int, int, int, int>> m_merges;
};

} // namespace

void WriteStatementWorkbook(const QString& fileName, const TStatementSheet& s)
{
    int breaks = 0;
    for (const TStatementItem& item : s.Items)
        breaks += item.ColumnBreak ? 1 : 0;
    if (breaks > 1)
        throw Exception(QStringLiteral("报表“%1”分栏超过两栏，无法导出为会计报表格式。").arg(s.StatementName));
    // An empty statement number means one amount column instead of two.
    const bool two = !s.StatementNo.isEmpty();
    const bool right = breaks == 1;
    // R is the first column of the right-hand part and L the last column of the sheet. A part is
    // made of line number, name and amounts. With two amounts the right part has its line number
    // in 7, its name from 9 and amounts in 13 and 14, so L is 14; with one they stand in 6, 8 and
    // 12.
    const int R = two ? 7 : 6;
    const int L = right ? (two ? 14 : 12) : (two ? 6 : 5);
    const QString firstColumn = StatementFirstColumn(s.StatementNo, s.Year, s.Month);
    const QString secondColumn = StatementSecondColumn(s.StatementNo, s.Year, s.Month);

    StatementLayout sheet;
    // Text that parses becomes a number open to input. Other text is kept as it is and stays
    // locked unless it is exactly "XX".
    const auto amount = [&](int row, int col, const QString& text) {
        StatementLayout::Cell& cell = sheet.at(row, col);
        cell.format.align = TCellFormat::Right;
        cell.format.numberFormat = QStringLiteral("##,###.00");
        if (const auto value = Currency::parse(text.trimmed())) {
            cell.number = value->toDouble();
            cell.format.unlocked = true;
        } else {
            cell.text = text;
            cell.format.unlocked = text == QStringLiteral("XX");
        }
    };
    int part = 0, row = 4, lastRow = 4, line = 1;
    for (const TStatementItem& item : s.Items) {
        if (item.ColumnBreak) {
            ++part;
            row = 4;
        }
        lastRow = std::max(lastRow, row);
        const int lineCol = part == 0 ? 2 : R;
        const int nameCol = part == 0 ? 3 : R + 2;
        const int amountCol = part == 0 ? 5 : R + 6;
        sheet.at(row, lineCol).number = line;
        sheet.at(row, nameCol).text = item.Name;
        amount(row, amountCol, s.Value(item.No, firstColumn));
        if (two)
            amount(row, part == 0 ? 6 : 14, s.Value(item.No, secondColumn));
        ++row;
        ++line;
    }
    for (int r = 4; r <= lastRow; ++r) {
        sheet.merge(r, 3, r, 4);
        if (right) {
            sheet.merge(r, R, r, R + 1);
            sheet.merge(r, R + 2, r, R + 5);
        }
    }
    // Frame and heads.
    for (int r = 3; r <= lastRow; ++r)
        for (int c = 2; c <= L; ++c)
            sheet.at(r, c).format.borders = true;
    for (int c = 2; c <= L; ++c) {
        sheet.at(3, c).format.centred = true;
        sheet.at(3, c).format.bold = true;
    }
    sheet.merge(3, 3, 3, 4);
    if (right) {
        sheet.merge(3, R, 3, R + 1);
        sheet.merge(3, R + 2, 3, R + 5);
    }
    struct Heads {
        const char16_t* item;
        const char16_t* first;
        const char16_t* second;
        const char16_t* rightItem;
    };
    // Only "2015" names its right-hand items differently from the left; "2013" differs from the
    // rest in its second amount head.
    const Heads heads = s.StatementNo == QStringLiteral("2015")   ? Heads{u"资    产", u"年初数", u"期末数", u"负债及所有者权益"}
                        : s.StatementNo == QStringLiteral("2013") ? Heads{u"项    目", u"本 月 数", u"本年累计", u"项    目"}
                                                                  : Heads{u"项    目", u"本 月 数", u"累 计 数", u"项    目"};
    const auto head = [&](int col, const char16_t* text) { sheet.at(3, col).text = QString::fromUtf16(text); };
    head(2, u"行次");
    head(3, heads.item);
    head(5, heads.first);
    if (two)
        head(6, heads.second);
    if (right) {
        head(R, u"行次");
        head(R + 2, heads.rightItem);
        head(R + 6, heads.first);
        if (two)
            head(14, heads.second);
    }
    // Title: every character followed by a blank.
    QString title;
    for (const QChar c : s.StatementName)
        title += c + QStringLiteral(" ");
    StatementLayout::Cell& titleCell = sheet.at(1, 2);
    titleCell.text = title;
    titleCell.format.centred = true;
    titleCell.format.bold = true;
    titleCell.format.fontSize = 14;
    sheet.merge(1, 2, 1, L);
    // Company and period.
    sheet.at(2, 2).text = QStringLiteral("单位名称：");
    sheet.at(2, 2).format.align = TCellFormat::Right;
    sheet.merge(2, 2, 2, 3);
    // With a right-hand part, year, its sign, month and its sign take the four columns after P. P
    // is chosen so that the year falls in a wide column and the other three in narrow ones of
    // width 2.
    const int P = right && two ? 5 : 4;
    StatementLayout::Cell& company = sheet.at(2, 4);
    company.text = s.CompanyName;
    company.format.align = TCellFormat::Left;
    company.format.unlocked = true;
    sheet.merge(2, 4, 2, P);
    if (right) {
        sheet.at(2, P + 1).text = s.Year;
        sheet.at(2, P + 2).text = QStringLiteral("年");
        sheet.at(2, P + 3).text = s.Month;
        sheet.at(2, P + 4).text = QStringLiteral("月");
        sheet.at(2, P + 3).format.unlocked = true;
    } else {
        sheet.at(2, P + 1).text = s.Year + QStringLiteral("年") + s.Month + QStringLiteral("月");
    }
    sheet.at(2, P + 1).format.unlocked = true;
    sheet.at(2, P + 1).format.align = TCellFormat::Right;
    sheet.at(2, L).text = QStringLiteral("单 位：元");
    sheet.at(2, L).format.align = TCellFormat::Right;

    // Entries count from 0, so entry c is the layout's column c + 1, and the first is the unused
    // column 1, given no width. Two amounts without a right part pick index 0 + 1 = 1; one amount
    // with a right part picks 2 + 0 = 2.
    static const std::vector<double> widths[4] = {
        {0, 4, 6, 19, 18, 18, 2, 2, 2, 2, 17, 2, 18, 18}, // two amounts, right part
        {0, 4, 6, 32, 18, 18},                            // two amounts
        {0, 3, 6, 19, 18, 2, 2, 2, 2, 17, 2, 18},         // one amount, right part
        {0, 3, 6, 32, 18},                                // one amount
    };
    const std::vector<double>& width = widths[(two ? 0 : 2) + (right ? 0 : 1)];

    // The writer is created only now, so an error while fetching the amounts leaves before the
    // workbook is begun.
    TXlsxWriter book(fileName);
    book.AddSheet(TXlsxWriter::CleanSheetName(s.StatementName));
    for (size_t c = 0; c < width.size(); ++c)
        book.SetColumnWidth(int(c), width[c]);
    sheet.write(book);
    // Protection is what gives the unlocked flags their effect: only those cells take input.
    book.ProtectSheet();
    book.Close();
}

// Searches from the first record on each call and moves the dataset's cursor. The first row of the
// item wins, compared exactly, and the column is looked up only once a row is found.
QString GetStatementValue(TDataSet& data, const QString& itemNo, const QString& column)
{
    TField& key = data.FieldByName(QStringLiteral("ReportProjNo"));
    for (data.First(); !data.Eof(); data.Next())
        if (key.AsString() == itemNo)
            return data.FieldByName(column).AsString();
    return QStringLiteral("0.00");
}

void OpenReportTree(TADOStoredProc& tree, TADOConnection& connection, const QString& statementNo, const QString& templateNo)
{
    tree.SetConnection(&connection);
    tree.SetProcedureName(QStringLiteral("GetReportTreeEx;1"));
    // Refresh needs the connection and the procedure name set first. The two values are then given
    // by position, not by name: with a return value in front, parameter 0 is skipped, 1 takes the
    // statement and 2 the template.
    tree.Parameters().Refresh();
    int argument = 0;
    for (int i = 0; i < tree.Parameters().Count() && argument < 2; ++i) {
        TParameter& p = tree.Parameters().Items(i);
        if (p.Direction != pdReturnValue)
            p.SetValue(argument++ == 0 ? statementNo : templateNo);
    }
    tree.Open();
}

bool ExportStatementToExcel(TADOConnection& connection, const QString& companyName, const QString& year, const QString& month,
                            const QString& fileName, const QString& statementNo, const QString& templateNo,
                            const QString& statementName, TDataSet& data)
{
    TADOStoredProc tree;
    OpenReportTree(tree, connection, statementNo, templateNo);
    TStatementSheet sheet{companyName, year, month, statementNo, statementName, {}, {}};
    // Finds the field whatever the case of its name; when none matches, FieldByName is left to
    // raise its usual error.
    const auto field = [&tree](const char* name) -> TField& {
        for (int i = 0; i < tree.FieldCount(); ++i)
            if (tree.Fields(i).FieldName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return tree.Fields(i);
        return tree.FieldByName(QLatin1String(name));
    };
    TField& no = field("ReportProjNo");
    TField& name = field("ReportProjName");
    TField& columnBreak = field("IfColumnBreakStart");
    for (tree.First(); !tree.Eof(); tree.Next())
        sheet.Items.push_back({no.AsString(), name.AsString(), columnBreak.AsBoolean()});
    tree.Close();
    // Holds the data by reference, so the callback is good only while the dataset lives; it is
    // used within the next call.
    sheet.Value = [&data](const QString& item, const QString& column) { return GetStatementValue(data, item, column); };
    WriteStatementWorkbook(fileName, sheet);
    messageBox(QApplication::activeWindow(), QStringLiteral("保存成功"), QString(), MB_OK);
    return true;
}

} // namespace orvia
