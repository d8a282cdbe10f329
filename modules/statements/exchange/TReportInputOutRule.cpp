/*
 * Writes statement templates to Excel workbooks, either blank or filled with a company's stored
 * figures, and reads filled-in workbooks back into the database. Catalogue supplies the templates,
 * of which the export and the import take those marked Chosen; SetExportPeriod must come before an
 * export of data. ExportWorkbook places a template's items in two halves, collects the cells in a
 * SheetLayout and writes that out once the sheet is complete. ImportWorkbook recognises each sheet
 * by the template number in A1 and stores it on its own. The import computes its rows and columns
 * separately from the export, so a change of layout has to be made in both.
 */
#include "modules/statements/exchange/TReportInputOutRule.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/forms/sheet/ExcelJobs.h"
#include "modules/statements/exchange/StatementHeaderTree.h"
#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Settings.h"
#include "platform/db/Field.h"
#include "platform/sheet/TWorkbook.h"
#include "platform/sheet/TXlsxWriter.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace orvia::modules::statements {

namespace {

// Marks the cells open to input and also colours the note under the table that explains this to
// the user, so the two belong together.
constexpr uint32_t Red = 0xFF0000;
// Stands for the company in a blank template; the import refuses a sheet whose company cell still
// holds it.
const QString Placeholder = QStringLiteral("XXXXXXXXXX");

// Whether a fixed layout has two figure columns instead of one. Every column from the sixth on
// depends on it, and the import asks it again to find the cells the export wrote.
bool twoFigures(int object) { return object == 2013 || object == 2015 || object == 2022; }

// Puts a blank after each character, the last one too, to stretch the title. The import does not
// read the title, so the blanks do no harm there.
QString spaced(const QString& name)
{
    QString out;
    for (const QChar c : name) out += c + QStringLiteral(" ");
    return out;
}

// A sheet as cells and merged ranges (rows and columns from 1, as Excel
// counts them), written once it is complete.
class SheetLayout {
public:
    // A formula takes precedence over a number and a number over text when the cell is written;
    // beside a formula the number is passed along as its value.
    struct Cell {
        QString text;
        std::optional<double> number;
        QString formula;
        TCellFormat format;
    };
    // Creates the cell in size 10 at its first use. The map never moves its elements, so a
    // reference stays valid while further cells are added, which callers holding a Cell& count on.
    Cell& at(int row, int col)
    {
        auto [it, added] = m_cells.try_emplace({row, col});
        if (added) it->second.format.fontSize = 10;
        return it->second;
    }
    // A range of a single cell is dropped, as a one-leaf heading in a one-level header would give;
    // such a cell is written as a plain one.
    void merge(int r1, int c1, int r2, int c2)
    {
        if (r1 != r2 || c1 != c2) m_merges.insert({r1, c1, r2, c2});
    }
    // Goes through at(), so cells without content come into being as well and get their border.
    void frame(int r1, int c1, int r2, int c2)
    {
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c) at(r, c).format.borders = true;
    }
    // Without an explicit alignment the one the cell already has is kept.
    void text(int row, int col, const QString& value, TCellFormat::Align align = TCellFormat::Default)
    {
        Cell& c = at(row, col);
        c.text = value;
        if (align != TCellFormat::Default) c.format.align = align;
    }
    // Open to input: red and unlocked.
    void writable(int row, int col)
    {
        at(row, col).format.unlocked = true;
        at(row, col).format.fontColour = Red;
    }
    // Writes the merged ranges first, then the cells outside them. A range shows only the text or
    // number of its first cell; a formula there would not be written. The layout counts from 1 and
    // the writer from 0, hence the -1 everywhere.
    void write(TXlsxWriter& book) const
    {
        std::set<std::pair<int, int>> covered;
        for (const auto& [r1, c1, r2, c2] : m_merges) {
            const auto it = m_cells.find({r1, c1});
            const Cell head = it == m_cells.end() ? Cell{} : it->second;
            // Every cell of the range takes the first one's format, its frame too.
            TCellFormat f = head.format;
            for (int r = r1; r <= r2; ++r)
                for (int c = c1; c <= c2; ++c) {
                    covered.insert({r, c});
                    // One framed cell anywhere in the range is enough to give the whole range its
                    // border.
                    if (const auto cell = m_cells.find({r, c}); cell != m_cells.end() && cell->second.format.borders) f.borders = true;
                }
            // A number in a merged range is written over the first cell afterwards, because Merge
            // itself takes only text.
            book.Merge(r1 - 1, c1 - 1, r2 - 1, c2 - 1, head.number ? QString() : head.text, f);
            if (head.number) book.WriteNumber(r1 - 1, c1 - 1, *head.number, f);
        }
        for (const auto& [key, cell] : m_cells) {
            // Writing a covered cell again would overwrite what the merge has put there.
            if (covered.count(key)) continue;
            const auto [r, c] = key;
            if (!cell.formula.isEmpty()) book.WriteFormula(r - 1, c - 1, cell.formula, cell.number.value_or(0), cell.format);
            else if (cell.number) book.WriteNumber(r - 1, c - 1, *cell.number, cell.format);
            else book.WriteText(r - 1, c - 1, cell.text, cell.format);
        }
    }

private:
    std::map<std::pair<int, int>, Cell> m_cells;
    // A set, so the same range asked for twice is merged once. Overlapping ranges are not
    // detected; callers have to keep them apart.
    std::set<std::tuple<int, int, int, int>> m_merges;
};

// half is 0 for the left and 1 for the right side, row counts from 1 as on the sheet. Both mean
// nothing until placeItems has run.
struct TreeItem {
    QString no, name;
    bool columnBreak = false;
    int level = 0, listSn = 0;
    int half = 0, row = 0; // where the sheet prints it
};

// Reads the items in tree order. Object 0, which Catalogue gives to user reports, is passed to the
// tree as an empty object number.
std::vector<TreeItem> templateItems(TADOConnection& connection, int object, const QString& templateNo)
{
    TADOStoredProc tree;
    OpenReportTree(tree, connection, object ? QString::number(object) : QString(), templateNo);
    std::vector<TreeItem> out;
    TField& no = tree.FieldByName(QStringLiteral("ReportProjNo"));
    TField& name = tree.FieldByName(QStringLiteral("ReportProjName"));
    TField& brk = tree.FieldByName(QStringLiteral("IfColumnbreakStart"));
    TField& level = tree.FieldByName(QStringLiteral("Level"));
    TField& listSn = tree.FieldByName(QStringLiteral("ListSn"));
    for (tree.First(); !tree.Eof(); tree.Next())
        out.push_back({no.AsString().trimmed(), name.AsString().trimmed(), brk.AsBoolean(), level.AsInteger(), listSn.AsInteger()});
    // A template's column break is its item's own mark (the tree gives it for report items only).
    auto breaks = bills::openRows(connection, QStringLiteral("SELECT ReportProjNo FROM TAC028 WHERE TemplateNo = :T AND IfColumnbreakStart = 1"),
                                  {{QStringLiteral("T"), Variant(templateNo)}});
    QSet<QString> marked;
    for (breaks->First(); !breaks->Eof(); breaks->Next()) marked.insert(breaks->Fields(0).AsString().trimmed());
    // The template's own marks only add breaks; one the tree already reports stays.
    if (!marked.isEmpty())
        for (TreeItem& i : out) i.columnBreak = i.columnBreak || marked.contains(i.no);
    return out;
}

// Rows from `first` on; a column-break item starts the right half at the top again.
int placeItems(std::vector<TreeItem>& items, int first)
{
    // With first = 4 and five items of which the fourth has the break, the left half gets rows 4,
    // 5, 6 and the right half rows 4, 5; the result is 6.
    int half = 0, row = first, last = first;
    for (TreeItem& i : items) {
        if (i.columnBreak && &i != &items.front()) {
            half = 1;
            // A break on the very first item puts the list in the right half from the start,
            // leaving the left one empty.
            row = first;
        } else if (i.columnBreak) {
            half = 1;
        }
        i.half = half;
        i.row = row++;
        last = std::max(last, i.row);
    }
    // The lowest row used by either half, which ends the frame for both. An empty list returns
    // first, so the table keeps one blank row.
    return last;
}

// The figures of one item: by figure column (fixed: 0 and 1; a column list: its leaf number).
using Figures = QHash<QString, std::map<int, Currency>>;

QDate firstOfMonth(int year, int month) { return QDate(year, month, 1); }

// Sums the stored figures of the months from `from` up to but not including `to`, and adds them to
// what `out` already holds. With byLeaf the figure goes under its own AscrpFieldSn and `column` is
// ignored; otherwise everything goes under `column`.
void addFigures(TADOConnection& c, Figures& out, int column, const QString& templateNo, const QString& comNo, const QDate& from,
                const QDate& to, bool byLeaf)
{
    auto rows = bills::openRows(c,
                                QStringLiteral("SELECT D.ReportProjNo, D.AscrpFieldSn, SUM(D.Sum) AS Sum FROM TAC071 D INNER JOIN TAC070 H "
                                               "ON H.FinanceDataID = D.FinanceDataID WHERE H.ReportTemplateNo = :T AND H.ComNo = :C "
                                               "AND H.YearMonth >= :From AND H.YearMonth < :To GROUP BY D.ReportProjNo, D.AscrpFieldSn"),
                                {{QStringLiteral("T"), Variant(templateNo)}, {QStringLiteral("C"), Variant(comNo)},
                                 {QStringLiteral("From"), Variant(DateTime::fromQDate(from))},
                                 {QStringLiteral("To"), Variant(DateTime::fromQDate(to))}});
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const int key = byLeaf ? rows->Fields(1).AsInteger() : column;
        // Leaves are numbered from 1, so a figure without a positive number has no column to go
        // to.
        if (byLeaf && key <= 0) continue;
        // Added rather than assigned: the query also groups by AscrpFieldSn, so in a fixed layout
        // one item can come in several rows.
        out[rows->Fields(0).AsString().trimmed()][key] += rows->Fields(2).AsCurrency();
    }
}

// Row and column count from 1. Anything outside the rows read gives an empty text, which lets the
// import's row loop run past the end of the sheet and stop there.
QString cellText(const std::vector<std::vector<SheetCell>>& rows, int row, int col)
{
    if (row < 1 || size_t(row) > rows.size()) return {};
    const auto& r = rows[size_t(row - 1)];
    if (col < 1 || size_t(col) > r.size()) return {};
    return r[size_t(col - 1)].toString();
}

// Removes blanks inside the text too, so a year typed as "2 026" reads as 2026.
QString withoutBlanks(QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); }

// Drops thousands separators before parsing, so "1,234.50" is read as 1234.50. A text that is no
// amount gives nullopt.
std::optional<Currency> money(const QString& text)
{
    return Currency::parse(QString(text).remove(u',').trimmed());
}

} // namespace

TReportInputOutRule::TReportInputOutRule(TADOConnection& connection) : m_connection(connection) {}

QString TReportInputOutRule::SheetPassword()
{
    return Settings::instance().stringValue(u"\\Software\\Karvo\\Statements\\", u"SheetPassword", QStringLiteral("5168"));
}

std::vector<TStatementTemplate> TReportInputOutRule::Catalogue() const
{
    std::vector<TStatementTemplate> out;
    // The outer join keeps templates without a TAF220 row; their column list is then empty, which
    // selects the fixed layout. Entries start out as chosen.
    auto rows = bills::openRows(m_connection,
                                QStringLiteral("SELECT T.TemplateNo, T.TemplateName, T.ReportObjectNo, R.FieldNameList FROM TAC061 T "
                                               "LEFT OUTER JOIN TAF220 R ON R.ReportNo = T.TemplateNo "
                                               "WHERE T.StopUseState IS NULL OR T.StopUseState = 0 ORDER BY T.ReportObjectNo, T.StartDt, T.TemplateNo"));
    for (rows->First(); !rows->Eof(); rows->Next())
        out.push_back({rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString().trimmed(), rows->Fields(2).AsInteger(),
                       rows->Fields(3).IsNull() ? QString() : rows->Fields(3).AsString().trimmed(), true});
    // Then the user reports that are no template's: no report object, their own items and column list.
    auto reports = bills::openRows(m_connection, QStringLiteral("SELECT R.ReportNo, R.ReportName, R.FieldNameList FROM TAF220 R "
                                                                "WHERE NOT EXISTS (SELECT 1 FROM TAC061 T WHERE T.TemplateNo = R.ReportNo) "
                                                                "ORDER BY R.ReportNo"));
    // A stopped template does not return here as a user report, since the NOT EXISTS looks at
    // TAC061 whatever its StopUseState.
    for (reports->First(); !reports->Eof(); reports->Next())
        out.push_back({reports->Fields(0).AsString().trimmed(), reports->Fields(1).AsString().trimmed(), 0,
                       reports->Fields(2).IsNull() ? QString() : reports->Fields(2).AsString().trimmed(), true});
    return out;
}

// Only remembers the values; ExportWorkbook checks them, and only when it exports data.
void TReportInputOutRule::SetExportPeriod(const QString& comNo, int month, int year)
{
    m_comNo = comNo;
    m_month = month;
    m_year = year;
}

// Mode 1 fills in the stored figures of the company and month set by SetExportPeriod; any other
// mode writes blank templates with placeholders and zeros. Each chosen template becomes one
// protected sheet.
void TReportInputOutRule::ExportWorkbook(const QString& fileName, int mode, const std::vector<TStatementTemplate>& templates)
{
    const bool data = mode == 1;
    QString company = Placeholder, year = QStringLiteral("XXXX"), month = QStringLiteral("XX");
    if (data) {
        if (m_comNo.isEmpty() || m_year < 1901 || m_month < 1 || m_month > 12) throw Exception(QStringLiteral("请选择要导出的公司和月份。"));
        auto name = bills::openRows(m_connection, QStringLiteral("SELECT ComNm FROM TAF022 WHERE ComNo = :C"), {{QStringLiteral("C"), Variant(m_comNo)}});
        if (name->IsEmpty()) throw Exception(QStringLiteral("公司“%1”不存在。").arg(m_comNo));
        company = name->Fields(0).AsString().trimmed();
        year = QString::number(m_year);
        month = QString::number(m_month);
    }
    // The formulas of the items, read once: a formula over items only (no DPN call) becomes an Excel formula.
    QHash<QString, QString> formulas;
    // Needed for blank templates too, because the fixed layout turns these formulas into cell
    // formulas in either mode. Only expressions not bound to a report column are taken.
    auto expressions = bills::openRows(m_connection, QStringLiteral("SELECT ReportProjNo, Expressions FROM TAF222 WHERE ReportColumnNo IS NULL"));
    for (expressions->First(); !expressions->Eof(); expressions->Next())
        formulas.insert(expressions->Fields(0).AsString().trimmed(), expressions->Fields(1).AsString().trimmed());

    TXlsxWriter book(fileName);
    // Held in lower case, since Excel treats sheet names differing only in case as the same.
    QSet<QString> sheetNames;
    int sheets = 0;
    for (const TStatementTemplate& t : templates) {
        if (!t.Chosen) continue;
        ++sheets;
        // A name Excel takes, once in the workbook; the hidden number finds the template again.
        QString name = TXlsxWriter::CleanSheetName(t.Name);
        // A second sheet named "A" becomes "A(2)", a third "A(3)". Excel allows 31 characters, so
        // a long name is cut to 28 before a three-character tail.
        for (int n = 2; sheetNames.contains(name.toLower()); ++n) {
            const QString tail = QStringLiteral("(%1)").arg(n);
            name = TXlsxWriter::CleanSheetName(t.Name).left(31 - tail.size()) + tail;
        }
        sheetNames.insert(name.toLower());
        book.AddSheet(name);
        // Hides column A, which carries the template number. SetColumnWidth counts columns from 0,
        // unlike SheetLayout.
        book.SetColumnWidth(0, 0);

        std::vector<TreeItem> items = templateItems(m_connection, t.ReportObjectNo, t.No);
        SheetLayout sheet;
        // The import looks at this cell first; without it a sheet is found only by its name, which
        // may have been cleaned, cut or numbered.
        sheet.text(1, 1, t.No);
        const auto title = [&](int lastCol) {
            SheetLayout::Cell& c = sheet.at(1, 2);
            c.text = spaced(t.Name);
            c.format.centred = true;
            c.format.bold = true;
            c.format.fontSize = 14;
            sheet.merge(1, 2, 1, lastCol);
        };
        // Leaves the row after the table blank. The import stops at the first row without a name
        // in either half; without that gap it would take this note, which stands in the name
        // column, for an item.
        const auto note = [&](int lastRow) {
            sheet.text(lastRow + 2, 2, QStringLiteral("红色表示允许填写"));
            sheet.at(lastRow + 2, 2).format.fontColour = Red;
            sheet.merge(lastRow + 2, 2, lastRow + 2, 3);
        };
        // Fills row 2. The import reads company, year and month from these same columns: with two
        // fixed figure columns they are C2, F2 and H2, with one C2, E2 and G2. All three are open
        // to input so that a blank template can be completed.
        const auto period = [&](int companyCol, int companyEnd, int yearCol, int monthCol, int unitCol) {
            sheet.text(2, 2, QStringLiteral("单位名称："), TCellFormat::Right);
            sheet.text(2, companyCol, company, TCellFormat::Left);
            sheet.writable(2, companyCol);
            sheet.merge(2, companyCol, 2, companyEnd);
            sheet.text(2, yearCol, year, TCellFormat::Right);
            sheet.writable(2, yearCol);
            sheet.text(2, yearCol + 1, QStringLiteral("年"));
            sheet.text(2, monthCol, month);
            sheet.writable(2, monthCol);
            sheet.text(2, monthCol + 1, QStringLiteral("月"));
            sheet.text(2, unitCol, QStringLiteral("单 位：元"));
        };
        const auto figureCell = [&](int row, int col) -> SheetLayout::Cell& {
            SheetLayout::Cell& c = sheet.at(row, col);
            c.format.align = TCellFormat::Right;
            c.format.numberFormat = QStringLiteral("##,###.00");
            return c;
        };

        if (!t.FieldNameList.isEmpty()) {
            // The column list: one figure column per leaf in each half.
            const StatementHeaderTree heads = StatementHeaderTree::Parse(t.FieldNameList);
            // Left half: name in columns 2 to 4, line number in 5, leaves from 6. Right half: name
            // in N+6 to N+9, line number in N+10, leaves from N+11. With N = 3 the leaves are in 6
            // to 8 and 14 to 16, and last is 16. The header takes D rows from row 3, so items
            // begin at D + 3.
            const int N = heads.leaves, D = heads.depth, last = 2 * N + 10;
            Figures figures;
            if (data) addFigures(m_connection, figures, 0, t.No, m_comNo, firstOfMonth(m_year, m_month), firstOfMonth(m_year, m_month).addMonths(1), true);
            bool oneLevel = true;
            for (const TreeItem& i : items) oneLevel = oneLevel && i.level == items.front().level;
            // Only a list whose items share one level is ordered by ListSn; a nested one keeps the
            // tree's order. This must precede placeItems, which hands out rows in list order.
            if (oneLevel) std::stable_sort(items.begin(), items.end(), [](const TreeItem& a, const TreeItem& b) { return a.listSn < b.listSn; });
            const int lastRow = placeItems(items, D + 3);
            title(last);
            period(3, 5, N + 5, N + 7, last);
            // Runs on from the left half into the right one instead of starting again.
            int line = 0;
            for (const TreeItem& i : items) {
                const int nameCol = i.half == 0 ? 2 : N + 6;
                sheet.text(i.row, nameCol, i.name);
                sheet.at(i.row, nameCol + (i.half == 0 ? 3 : 4)).number = ++line;
                for (int k = 1; k <= N; ++k) {
                    SheetLayout::Cell& c = figureCell(i.row, (i.half == 0 ? 5 : N + 10) + k);
                    const auto f = figures.value(i.no).find(k);
                    c.number = data && f != figures.value(i.no).end() ? f->second.toDouble() : 0.0;
                    // A column list gets no cell formulas, so each of its figures is open to
                    // input.
                    sheet.writable(i.row, (i.half == 0 ? 5 : N + 10) + k);
                }
            }
            // Both halves are merged down to the common last row, so the shorter one has the same
            // grid below its last item.
            for (int r = D + 3; r <= lastRow; ++r) {
                sheet.merge(r, 2, r, 4);
                sheet.merge(r, N + 6, r, N + 9);
            }
            for (int r = 3; r <= D + 2; ++r)
                for (int c = 2; c <= last; ++c) sheet.at(r, c).format.centred = sheet.at(r, c).format.bold = true;
            sheet.text(3, 2, QStringLiteral("项    目"));
            sheet.merge(3, 2, D + 2, 4);
            sheet.text(3, 5, QStringLiteral("行次"));
            sheet.merge(3, 5, D + 2, 5);
            sheet.text(3, N + 6, QStringLiteral("项    目"));
            sheet.merge(3, N + 6, D + 2, N + 9);
            sheet.text(3, N + 10, QStringLiteral("行次"));
            sheet.merge(3, N + 10, D + 2, N + 10);
            // The same header is drawn over both halves. Levels count from 1 and firstCol from 0:
            // with N = 3, a level 1 node with firstCol 1 and colSpan 2 covers columns 7 to 8 on
            // the left and 15 to 16 on the right, in row 3.
            for (const int start : {6, N + 11})
                for (const StatementHeaderNode& n : heads.nodes) {
                    const int row = n.level + 2, col = start + n.firstCol;
                    sheet.text(row, col, n.name);
                    sheet.merge(row, col, row + n.rowSpan - 1, col + n.colSpan - 1);
                }
            sheet.frame(3, 2, lastRow, last);
            note(lastRow);
            // The index is the column counted from 0, so entry 1 is column B; entry 0 is skipped
            // to keep column A hidden.
            std::vector<double> widths{0, 9, 9, 9, 3};
            for (int k = 0; k < N; ++k) widths.push_back(18);
            widths.insert(widths.end(), {2, 2, 2, 17, 3});
            for (int k = 0; k < N; ++k) widths.push_back(18);
            for (size_t c = 1; c < widths.size(); ++c) book.SetColumnWidth(int(c), widths[c]);
        } else {
            // The fixed layout: two halves of name, line and one or two figure columns.
            const bool two = twoFigures(t.ReportObjectNo);
            // With two figures: name in 2 to 3, line number in 4, figures in 5 and 6, then name in
            // 7 to 11, line number in 12, figures in 13 and 14. With one: figure in 5, then name
            // in 6 to 10, line number in 11, figure in 12.
            const int last = two ? 14 : 12;
            const int rightName = two ? 7 : 6, rightLine = two ? 12 : 11;
            const auto figureCol = [&](int half, int c) { return half == 0 ? 5 + c : (two ? 13 + c : 12); };
            Figures figures;
            if (data) {
                const QDate first = firstOfMonth(m_year, m_month), next = first.addMonths(1);
                // Object 2015 shows balances, so nothing is summed over the year: its first column
                // is December of the year before, its second the month itself. For March 2026
                // these are the figures of December 2025 and of March 2026.
                if (t.ReportObjectNo == 2015) {
                    addFigures(m_connection, figures, 0, t.No, m_comNo, firstOfMonth(m_year - 1, 12), firstOfMonth(m_year, 1), false);
                    addFigures(m_connection, figures, 1, t.No, m_comNo, first, next, false);
                } else {
                    addFigures(m_connection, figures, 0, t.No, m_comNo, first, next, false);
                    if (two) {
                        // The year to date: the month's own for DPN9/DPN10 items, January's for DPN7/DPN8, else the sum.
                        Figures year, january;
                        // Both helpers keep their sums under column 1, the column they are copied
                        // to below.
                        addFigures(m_connection, year, 1, t.No, m_comNo, firstOfMonth(m_year, 1), next, false);
                        addFigures(m_connection, january, 1, t.No, m_comNo, firstOfMonth(m_year, 1), firstOfMonth(m_year, 2), false);
                        // The bracket required after the number keeps longer ones out: DPN10(
                        // matches, DPN100( does not.
                        static const QRegularExpression monthOnly(QStringLiteral("DPN(9|10)\\s*[\\[(]"), QRegularExpression::CaseInsensitiveOption);
                        static const QRegularExpression januaryOnly(QStringLiteral("DPN[78]\\s*[\\[(]"), QRegularExpression::CaseInsensitiveOption);
                        // With 10, 20 and 30 stored for January to March, the March export shows
                        // 30 for a DPN9 or DPN10 item, 10 for a DPN7 or DPN8 item and 60 for the
                        // others. A formula containing both kinds counts as the first, which is
                        // tested first.
                        for (const TreeItem& i : items) {
                            const QString f = formulas.value(i.no);
                            if (f.contains(monthOnly)) figures[i.no][1] = figures.value(i.no).count(0) ? figures.value(i.no).at(0) : Currency();
                            else if (f.contains(januaryOnly)) figures[i.no][1] = january.value(i.no).count(1) ? january.value(i.no).at(1) : Currency();
                            else if (year.value(i.no).count(1)) figures[i.no][1] = year.value(i.no).at(1);
                        }
                    }
                }
            }
            const int lastRow = placeItems(items, 4);
            // Points into items, so that vector must not grow or be reordered from here on. Rows
            // and halves are already set, which the cell references below need.
            QHash<QString, const TreeItem*> placed;
            for (const TreeItem& i : items) placed.insert(i.no, &i);
            title(last);
            period(3, two ? 5 : 4, two ? 6 : 5, two ? 8 : 7, last);
            // Captures only the item number; the COL number is matched but not used, because the
            // reference follows the figure column being written.
            static const QRegularExpression reference(QStringLiteral("CELL\\s*\\[\\s*'?([^|\\]']+)'?\\s*\\|\\s*COL\\d+\\s*\\]"),
                                                      QRegularExpression::CaseInsensitiveOption);
            // Whatever is left after the replacement must consist of letters, digits, operators,
            // brackets and blanks. A reference that was not recognised still has its square
            // brackets and so fails.
            static const QRegularExpression excelSafe(QStringLiteral("^[A-Z0-9.+\\-*/() ]*$"));
            int line = 0;
            for (const TreeItem& i : items) {
                const int nameCol = i.half == 0 ? 2 : rightName;
                sheet.text(i.row, nameCol, i.name);
                sheet.at(i.row, i.half == 0 ? 4 : rightLine).number = ++line;
                const QString formula = formulas.value(i.no);
                for (int c = 0; c < (two ? 2 : 1); ++c) {
                    SheetLayout::Cell& cell = figureCell(i.row, figureCol(i.half, c));
                    const auto f = figures.value(i.no).find(c);
                    cell.number = data && f != figures.value(i.no).end() ? f->second.toDouble() : 0.0;
                    QString excel;
                    // A formula with a DPN call cannot be worked out from the sheet alone, so its
                    // cell stays without a formula and is opened to input below.
                    if (!formula.isEmpty() && !formula.contains(QLatin1String("DPN"), Qt::CaseInsensitive)) {
                        // Each item's cell in the same figure column of its half; an item not on the sheet counts 0.
                        excel = formula;
                        // Copies the text between the references and puts a cell name for each
                        // one. With items 01 and 02 in rows 4 and 5 of the left half,
                        // CELL['01'|COL1]+CELL['02'|COL1] becomes E4+E5 in the first figure column
                        // and F4+F5 in the second.
                        QString out;
                        qsizetype at = 0;
                        for (auto m = reference.globalMatch(formula); m.hasNext();) {
                            const auto r = m.next();
                            out += formula.mid(at, r.capturedStart() - at);
                            const TreeItem* to = placed.value(r.captured(1).trimmed());
                            out += to ? cellName(to->row - 1, figureCol(to->half, c) - 1) : QStringLiteral("0");
                            at = r.capturedEnd();
                        }
                        excel = QString(out + formula.mid(at)).trimmed();
                        if (!excelSafe.match(excel.toUpper()).hasMatch()) excel.clear();
                    }
                    // A calculated cell stays locked, so the user fills in only the items it is
                    // made from.
                    if (!excel.isEmpty()) cell.formula = u'=' + excel;
                    else sheet.writable(i.row, figureCol(i.half, c));
                }
            }
            // Covers the common rows of both halves, with or without an item in them.
            for (int r = 4; r <= lastRow; ++r) {
                sheet.merge(r, 2, r, 3);
                sheet.merge(r, rightName, r, rightName + 4);
            }
            struct Heads {
                const char16_t *item, *first, *second, *rightItem;
            };
            // The last set serves every two-figure object not named before it, which at present is
            // 2022; an object added to twoFigures would get these headings too.
            const Heads h = !two                          ? Heads{u"项    目", u"本 月 数", u"", u"项    目"}
                            : t.ReportObjectNo == 2015 ? Heads{u"资    产", u"年初数", u"期末数", u"负债及所有者权益"}
                            : t.ReportObjectNo == 2013 ? Heads{u"项    目", u"本 月 数", u"本年累计", u"项    目"}
                                                       : Heads{u"项    目", u"本 月 数", u"累 计 数", u"项    目"};
            sheet.text(3, 2, QString::fromUtf16(h.item));
            sheet.text(3, 4, QStringLiteral("行次"));
            sheet.text(3, 5, QString::fromUtf16(h.first));
            sheet.text(3, rightName, QString::fromUtf16(h.rightItem));
            sheet.text(3, rightLine, QStringLiteral("行次"));
            sheet.text(3, figureCol(1, 0), QString::fromUtf16(h.first));
            if (two) {
                sheet.text(3, 6, QString::fromUtf16(h.second));
                sheet.text(3, 14, QString::fromUtf16(h.second));
            }
            for (int c = 2; c <= last; ++c) sheet.at(3, c).format.centred = sheet.at(3, c).format.bold = true;
            sheet.merge(3, 2, 3, 3);
            sheet.merge(3, rightName, 3, rightName + 4);
            sheet.frame(3, 2, lastRow, last);
            note(lastRow);
            // Indexed by the column counted from 0, as in the column list; entry 0 belongs to the
            // hidden column A and is skipped.
            static const std::vector<double> twoWidths{0, 9, 16, 3, 18, 18, 2, 2, 2, 2, 17, 3, 18, 18};
            static const std::vector<double> oneWidths{0, 9, 16, 3, 18, 2, 2, 2, 2, 17, 3, 18};
            const auto& widths = two ? twoWidths : oneWidths;
            for (size_t c = 1; c < widths.size(); ++c) book.SetColumnWidth(int(c), widths[c]);
        }
        // Only now are all merges, frames and formats known, and the ranges take their format from
        // them. In the protected sheet just the cells marked writable can be edited.
        sheet.write(book);
        book.ProtectSheet(SheetPassword());
    }
    // The count is known only after the loop; with nothing chosen the export ends here, before
    // Close.
    if (sheets == 0) throw Exception(QStringLiteral("请选择需要导出的报表。"));
    book.Close();
}

namespace {

// The template a sheet carries: its number in A1 first, its name second.
const TStatementTemplate* templateOfSheet(const std::vector<TStatementTemplate>& templates, const QString& sheetName,
                                          const std::vector<std::vector<SheetCell>>& rows)
{
    // A matching number on any chosen template wins over a matching name, so a renamed sheet still
    // finds its template. The result points into the caller's vector and is valid only as long as
    // that is unchanged.
    const QString no = cellText(rows, 1, 1).trimmed();
    for (const TStatementTemplate& t : templates)
        if (t.Chosen && !no.isEmpty() && t.No.compare(no, Qt::CaseInsensitive) == 0) return &t;
    for (const TStatementTemplate& t : templates)
        if (t.Chosen && t.Name == sheetName) return &t;
    return nullptr;
}

} // namespace

// Gives the template numbers found in the workbook in sheet order, each once; sheets that match
// nothing are left out.
QStringList TReportInputOutRule::TemplatesOfWorkbook(const QString& fileName, const std::vector<TStatementTemplate>& templates) const
{
    QStringList out;
    auto book = TWorkbook::Open(fileName);
    // A copy with everything chosen, because templateOfSheet passes over unchosen templates and
    // the caller's ticks should neither count nor change here.
    std::vector<TStatementTemplate> all = templates;
    for (TStatementTemplate& t : all) t.Chosen = true;
    for (int s = 0; s < book->SheetCount(); ++s) {
        const auto rows = book->ReadAll(s);
        if (const TStatementTemplate* t = templateOfSheet(all, book->SheetNames()[s], rows); t && !out.contains(t->No)) out << t->No;
    }
    return out;
}

// Handles each sheet by itself: a refused one adds its message and the next is tried, while sheets
// stored before it are not undone here. Sheets of no chosen template are passed over without a
// message.
QStringList TReportInputOutRule::ImportWorkbook(const QString& fileName, const std::vector<TStatementTemplate>& templates)
{
    QStringList refusals;
    auto book = TWorkbook::Open(fileName);
    for (int s = 0; s < book->SheetCount(); ++s) {
        const QString sheetName = book->SheetNames()[s];
        const auto rows = book->ReadAll(s);
        const TStatementTemplate* t = templateOfSheet(templates, sheetName, rows);
        if (!t) continue;
        const bool columns = !t->FieldNameList.isEmpty();
        // The positions come from the template's present column list, not from the sheet, so N and
        // D must be those the sheet was exported with.
        const StatementHeaderTree heads = columns ? StatementHeaderTree::Parse(t->FieldNameList) : StatementHeaderTree{};
        const int N = heads.leaves, D = heads.depth;
        const bool two = twoFigures(t->ReportObjectNo);
        // The cells filled by the export's period lambda; with N = 3 the year is in column 8 and
        // the month in column 10.
        const QString company = withoutBlanks(cellText(rows, 2, 3));
        const QString yearText = withoutBlanks(cellText(rows, 2, columns ? N + 5 : (two ? 6 : 5)));
        const QString monthText = withoutBlanks(cellText(rows, 2, columns ? N + 7 : (two ? 8 : 7)));
        const auto refuse = [&](const QString& why) { refusals << sheetName + why; };
        if (company.isEmpty() || company == Placeholder) {
            refuse(QStringLiteral("无法导入，公司名称没有填写。"));
            continue;
        }
        bool yearOk = false, monthOk = false;
        const int year = yearText.toInt(&yearOk), month = monthText.toInt(&monthOk);
        // An empty text or a remaining XXXX does not convert, so a template left blank is refused
        // here as well.
        if (!yearOk || !monthOk || year < 1901 || year > 2049 || month < 1 || month > 12) {
            refuse(QStringLiteral("无法导入，年月不正确。"));
            continue;
        }
        // Column 2N + 11 is the first one past the table, so a heading there shows that the sheet
        // was made for a wider column list.
        if (columns && !cellText(rows, 3, 2 * N + 11).trimmed().isEmpty()) {
            refuse(QStringLiteral("表格格式不正确。"));
            continue;
        }
        // The rows of the two halves: names, and the figures by column (fixed: 0 and 1; a column list: its leaves).
        struct Line {
            QString name;
            std::map<int, QString> figures;
        };
        std::vector<Line> halves[2];
        const int firstRow = columns ? D + 3 : 4;
        const int nameCols[2] = {2, columns ? N + 6 : (two ? 7 : 6)};
        bool numbers = true;
        // The halves may differ in length, so reading goes on until both names are blank. The
        // empty row that the export leaves above its note ends the loop.
        for (int r = firstRow; !cellText(rows, r, nameCols[0]).trimmed().isEmpty() || !cellText(rows, r, nameCols[1]).trimmed().isEmpty(); ++r)
            for (int h = 0; h < 2; ++h) {
                Line line{cellText(rows, r, nameCols[h]).trimmed(), {}};
                if (line.name.isEmpty()) continue;
                const int count = columns ? N : (two ? 2 : 1);
                for (int k = 0; k < count; ++k) {
                    const int col = columns ? (h == 0 ? 5 : N + 10) + k + 1 : (h == 0 ? 5 + k : (two ? 13 + k : 12));
                    const QString figure = cellText(rows, r, col).trimmed();
                    // An empty cell leaves no entry at all, unlike a typed 0, which is kept as a
                    // figure.
                    if (figure.isEmpty()) continue;
                    // One unreadable figure refuses the whole sheet, even in a column that would
                    // not be stored. This also guarantees that the conversion further down has a
                    // value.
                    if (!money(figure)) numbers = false;
                    // The same keys as in addFigures: leaves from 1, fixed columns from 0.
                    line.figures[columns ? k + 1 : k] = figure;
                }
                halves[h].push_back(line);
            }
        // Tested before the company is looked up, so that nobody is asked to add a company for a
        // sheet that would be refused anyway.
        if (!numbers) {
            refuse(QStringLiteral("无法导入，数据不正确。"));
            continue;
        }
        auto found = bills::openRows(m_connection, QStringLiteral("SELECT ComNo, TotalStartAccountDt FROM TAF022 WHERE ComNm = :Name"),
                                     {{QStringLiteral("Name"), Variant(company)}});
        if (found->IsEmpty()) {
            // Without a handler, or when it returns false, the sheet is skipped with no message.
            // After a true the company is read again, because its number is needed and it may
            // still not have been saved.
            if (!AddCompany || !AddCompany(company)) continue;
            found = bills::openRows(m_connection, QStringLiteral("SELECT ComNo, TotalStartAccountDt FROM TAF022 WHERE ComNm = :Name"),
                                    {{QStringLiteral("Name"), Variant(company)}});
            if (found->IsEmpty()) continue;
        }
        // A company whose ledger is open keeps the statements its month-end closing stores.
        if (!found->Fields(1).IsNull() && !found->Fields(1).AsString().trimmed().isEmpty()) {
            refuse(QStringLiteral("无法导入，公司\"%1\"已总账开账，\r\n只能在结账时保存报表数据。").arg(company));
            continue;
        }
        const QString comNo = found->Fields(0).AsString().trimmed();
        // Items matched by name in row order, each once; the balance sheet keeps its 期末数 (the
        // month's own figure), the others their first column.
        std::vector<TreeItem> items = templateItems(m_connection, t->ReportObjectNo, t->No);
        // Runs parallel to items. Two lines with the same name, both with figures, thus go to the
        // first and the second item of that name.
        std::vector<bool> used(items.size(), false);
        // The other fixed column need not be stored, as the export derives it from the stored
        // months.
        const int stored = !columns && t->ReportObjectNo == 2015 ? 1 : 0;
        QStringList lines;
        for (const auto& half : halves)
            for (const Line& l : half) {
                if (!columns && !l.figures.count(stored)) continue;
                size_t i = 0;
                while (i < items.size() && (used[i] || items[i].name != l.name)) ++i;
                // A name the template does not have is left out without a message.
                if (i == items.size()) continue;
                used[i] = true;
                for (const auto& [column, figure] : l.figures) {
                    if (!columns && column != stored) continue;
                    // One line per figure: item number, leaf number and amount, separated by tabs.
                    // For item 01 in leaf 2 that is 01, 2 and the amount; in a fixed layout the
                    // middle part is empty.
                    lines << QStringLiteral("%1\t%2\t%3").arg(items[i].no, columns ? QString::number(column) : QString(), money(figure)->toString());
                }
            }
        // The month is passed as its first day, which falls within the date range addFigures
        // reads. The call is made even if no line matched, with an empty list of figures.
        bills::callProcedure(m_connection, QStringLiteral("ReplaceStatementData;1"),
                             {{QStringLiteral("@TemplateNo"), Variant(t->No)}, {QStringLiteral("@ComNo"), Variant(comNo)},
                              {QStringLiteral("@YearMonth"), Variant(DateTime::fromQDate(firstOfMonth(year, month)))},
                              {QStringLiteral("@Figures"), Variant(lines.join(u'\n'))}});
    }
    // An empty list means that nothing was refused, not that every sheet was stored, since some
    // are skipped silently.
    return refusals;
}

} // namespace orvia::modules::statements
