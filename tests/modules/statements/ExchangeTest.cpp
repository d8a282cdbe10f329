// Stored statements out to fill-in workbooks and back through "报表导入导出":
// the sheets as a person reads and fills them (two halves or a column list,
// red cells open to input, formula items as Excel formulas over the items'
// cells, the sheet protected), and the import of a filled sheet replacing
// the company's month, each refused sheet named with why.
#include "tests/modules/statements/StatementsFixture.h"

#include "framework/data/bills/BillSql.h"
#include "framework/forms/sheet/TSaveForm.h"
#include "modules/organisation/OrganisationModule.h"
#include "modules/statements/exchange/StatementHeaderTree.h"
#include "modules/statements/exchange/TReportInputOutForm.h"
#include "modules/statements/consolidation/TReportTAC070Form.h"
#include "framework/controls/TNavigateTreeView.h"
#include "framework/forms/queryinput/TvqQueryInputDialog.h"
#include "modules/statements/items/TTAC028Form.h"
#include "modules/statements/items/TTAC028_2Form.h"
#include "modules/statements/map/TNORelationForm.h"
#include "modules/statements/sources/TTAC029Form.h"
#include "database/seed/AccountSetSeed.h"
#include "tests/modules/DemoOperatorFixture.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/sheet/TWorkbook.h"
#include "platform/sheet/TXlsxWriter.h"
#include "platform/sheet/ZipPackage.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFocusEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

#include <map>

using namespace orvia;
using namespace orvia::modules::statements;
using namespace orvia::testing;

namespace {

// ---- the column list's headings ----

TEST(StatementHeaderTreeTest, ColumnListsGiveTheirLeavesAndHeadingsWithoutSharedCells)
{
    // Levels count from 1 and columns from 0, and the nodes come parent before child. A leaf
    // reaches down to the last heading row, so its row span is depth - level + 1. In
    // [A[B[C][D]][E]][F] with depth 3, E at level 2 spans 2 rows and F at level 1 spans 3, while A
    // spans the 3 columns of its leaves C, D and E.
    const struct {
        const char* list;
        int depth, leaves;
        QStringList nodes; // "name level firstCol rows x cols"
    } cases[] = {
        {"[本月数][累计数]", 1, 2, {"本月数 1 0 1x1", "累计数 1 1 1x1"}},
        {"[本月]", 1, 1, {"本月 1 0 1x1"}},
        {"[本年[本月][累计]]", 2, 2, {"本年 1 0 1x2", "本月 2 0 1x1", "累计 2 1 1x1"}},
        {"[期初数][本年[本月][累计]]", 2, 3, {"期初数 1 0 2x1", "本年 1 1 1x2", "本月 2 1 1x1", "累计 2 2 1x1"}},
        {"[A[B[C][D]][E]][F]", 3, 4, {"A 1 0 1x3", "B 2 0 1x2", "C 3 0 1x1", "D 3 1 1x1", "E 2 2 2x1", "F 1 3 3x1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const StatementHeaderTree tree = StatementHeaderTree::Parse(QString::fromUtf8(c.list));
        EXPECT_EQ(tree.depth, c.depth);
        EXPECT_EQ(tree.leaves, c.leaves);
        QStringList nodes;
        for (const StatementHeaderNode& n : tree.nodes)
            nodes << QStringLiteral("%1 %2 %3 %4x%5").arg(n.name).arg(n.level).arg(n.firstCol).arg(n.rowSpan).arg(n.colSpan);
        EXPECT_EQ(nodes, c.nodes);
    }
    // Four ways brackets fail: a column left open, a closing bracket too many, text before the
    // first bracket, and an inner list closed while its outer one is not. Parse has to throw on
    // them rather than return a tree with fewer leaves.
    for (const char* broken : {"[本月", "本月]", "x[本月]", "[本年[本月]"})
        EXPECT_THROW(StatementHeaderTree::Parse(QString::fromUtf8(broken)), Exception) << broken;
}

// ---- the workbooks ----

using Rows = std::vector<std::vector<SheetCell>>;

// Rows may differ in length, so both bounds are checked, the column against its own row. A cell
// outside the read area gives an empty string, the same as an empty cell; use cellAt where the two
// must be told apart.
QString at(const Rows& rows, int row, int col) // from 1, as Excel counts
{
    return row >= 1 && size_t(row) <= rows.size() && col >= 1 && size_t(col) <= rows[size_t(row - 1)].size()
               ? rows[size_t(row - 1)][size_t(col - 1)].toString()
               : QString();
}
// The pointer leads into the caller's rows and holds while that vector lives unchanged. It is null
// outside the read area, so a caller asserts it before looking at the formula.
const SheetCell* cellAt(const Rows& rows, int row, int col)
{
    return row >= 1 && size_t(row) <= rows.size() && col >= 1 && size_t(col) <= rows[size_t(row - 1)].size() ? &rows[size_t(row - 1)][size_t(col - 1)]
                                                                                                          : nullptr;
}

// The workbook written again with some cells changed: (sheet, row, col) -> text, numbers as numbers.
void rewrite(const QString& from, const QString& to, const std::map<std::tuple<int, int, int>, QString>& changes)
{
    // Values alone are carried over. Fonts, merges, protection and formulas stay behind, and a
    // formula cell is written as the value it last held. The import therefore has to work from the
    // cells' values and positions, and looks must be checked on the exported file, not on a
    // rewritten one.
    auto book = TWorkbook::Open(from);
    TXlsxWriter out(to);
    for (int s = 0; s < book->SheetCount(); ++s) {
        out.AddSheet(book->SheetNames()[s]);
        Rows rows = book->ReadAll(s);
        // Keyed by row and then column, both from 1, so a cell added by a change falls into its
        // place in the writing order even when the sheet had nothing there, such as column 17 in
        // the too-wide sheet.
        std::map<std::pair<int, int>, QString> cells;
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].isEmpty()) cells[{int(r) + 1, int(c) + 1}] = rows[r][c].toString();
        // The sheet in a change's key counts from 0, its row and column from 1. An empty value
        // replaces the old one and is later written as an empty text cell; this is how the tests
        // clear a figure.
        for (const auto& [key, value] : changes)
            if (std::get<0>(key) == s) cells[{std::get<1>(key), std::get<2>(key)}] = value;
        for (const auto& [key, value] : cells) {
            // The text decides the type: "2026" goes out as a number, "十元" and "" as text. This
            // also turns a text cell that reads as a number into a numeric one. The writer counts
            // rows and columns from 0, hence the minus 1 below.
            bool number = false;
            const double v = value.toDouble(&number);
            if (number) out.WriteNumber(key.first - 1, key.second - 1, v);
            else out.WriteText(key.first - 1, key.second - 1, value);
        }
    }
    out.Close();
}

// What a cell of the first sheet looks like: "red open", "black locked", from the package's own parts.
QString lookOf(const QString& file, const QString& cell)
{
    // Follows the links of the xlsx format: the cell's s attribute is an index into cellXfs, and
    // that entry holds the font's index and the lock. Both lists must therefore be gathered in
    // file order.
    ZipPackage zip(file);
    // A part the package does not hold reads as empty bytes. The XML loops then find nothing, and
    // the result is "(no style)" instead of a crash.
    const auto part = [&](const char* name) {
        const ZipPackage::Entry* e = zip.Find(QString::fromLatin1(name));
        return e ? zip.Open(*e, 64 << 20)->readAll() : QByteArray();
    };
    // Style 0 is the format's default, which also applies to a cell that is absent or has no s
    // attribute.
    int style = 0;
    for (QXmlStreamReader x(part("xl/worksheets/sheet1.xml")); !x.atEnd();)
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"c" && x.attributes().value(QLatin1String("r")) == cell)
            style = x.attributes().value(QLatin1String("s")).toInt();
    QStringList fonts;
    // An entry starts out locked, because a spreadsheet cell counts as locked until a protection
    // element with locked="0" says otherwise. Open cells are thus the ones that state it.
    std::vector<std::pair<int, bool>> xfs; // font, locked
    // The flags keep the indexes right. Elements called xf also stand in cellStyleXfs, and font
    // and color elements occur outside the fonts list, for example in borders; counting those
    // would shift the positions that s and fontId refer to.
    bool inFonts = false, inXfs = false;
    for (QXmlStreamReader x(part("xl/styles.xml")); !x.atEnd();) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            // A font is entered as black and turned red when its own color element follows, so the
            // order of these branches mirrors the nesting in the file. The color is tested by its
            // ending, as the value has an alpha part in front: FFFF0000 is red.
            if (x.name() == u"fonts") inFonts = true;
            else if (x.name() == u"cellXfs") inXfs = true;
            else if (inFonts && x.name() == u"font") fonts << QStringLiteral("black");
            else if (inFonts && x.name() == u"color" && x.attributes().value(QLatin1String("rgb")).endsWith(u"FF0000")) fonts.last() = QStringLiteral("red");
            else if (inXfs && x.name() == u"xf") xfs.push_back({x.attributes().value(QLatin1String("fontId")).toInt(), true});
            else if (inXfs && x.name() == u"protection" && x.attributes().value(QLatin1String("locked")) == u"0") xfs.back().second = false;
        } else if (t == QXmlStreamReader::EndElement) {
            if (x.name() == u"fonts") inFonts = false;
            if (x.name() == u"cellXfs") inXfs = false;
        }
    }
    // The index comes from one part and the list from another, so it is checked before use. A font
    // index out of range needs no check of its own: value() gives an empty string for it.
    if (size_t(style) >= xfs.size()) return QStringLiteral("(no style)");
    return fonts.value(xfs[size_t(style)].first) + (xfs[size_t(style)].second ? QStringLiteral(" locked") : QStringLiteral(" open"));
}

// Sheets count from 1 here, as in the names of the package's parts, unlike the index given to
// ReadAll. The search is on raw bytes and expects password to be the first attribute, so a writer
// that puts its attributes in another order would make this false.
bool sheetProtected(const QString& file, int sheet)
{
    ZipPackage zip(file);
    const ZipPackage::Entry* e = zip.Find(QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet));
    return e && zip.Open(*e, 64 << 20)->readAll().contains("<sheetProtection password=");
}

// The usual path of a case: build a template in its window, put figures in with replace, send a
// workbook out or in with run, then compare shown() for the messages and stored() for the
// database. Company C9 is the one the imports may write to; C1 serves as the company that is
// refused.
class ExchangeTest : public StatementsTest {
protected:
    void SetUp() override
    {
        StatementsTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function only. Without
        // this check the insert below would run on a connection that may not have been set up.
        if (IsSkipped() || HasFatalFailure()) return;
        // A company whose ledger is kept elsewhere: its statements come in by workbook.
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C9', 'C9', '参股公司', 1)"));
    }
    // A balance sheet typed in its window: 流动资产 over 现金 and 存款 on the left, the
    // total over cells, 负债 from the column break on the right, and two items named alike.
    QString balanceSheet(const char* name = "资产负债表", const char* start = "2025-01-01")
    {
        // The order of adding fixes the sheet that the cases read by position: rows 4 to 7 hold
        // 流动资产, 现金, 存款 and 资产总计 on the left, and 负债, 其他, 权益 and 其他 on the right. The function
        // returns a value, so it uses EXPECT, since ASSERT needs a void function; a failed step is
        // reported and the rest still runs.
        auto form = make<TTAC028_2Form>(1000, 700);
        EXPECT_EQ(addTemplate(*form, name, start), QString());
        const QString no = templateNo(name);
        EXPECT_TRUE(form->SetTemplate(no));
        EXPECT_EQ(addItem(*form, {}, "流动资产"), QString());
        const QString current = itemNo(*form, "流动资产");
        EXPECT_EQ(addItem(*form, current, "现金"), QString());
        EXPECT_EQ(addItem(*form, current, "存款"), QString());
        EXPECT_EQ(addItem(*form, {}, "资产总计"), QString());
        // Set after both items exist, because the formula's text contains their numbers. It is
        // written once but serves both figure columns: the export turns it into E5+E6 for the
        // opening and F5+F6 for the month.
        EXPECT_EQ(setFormula(*form, itemNo(*form, "资产总计"), QStringLiteral("CELL[%1|COL1]+CELL[%2|COL1]").arg(itemNo(*form, "现金"), itemNo(*form, "存款"))),
                  QString());
        EXPECT_EQ(addItem(*form, {}, "负债", {{"IfColumnbreakStart", 1}}), QString());
        const QString debts = itemNo(*form, "负债");
        EXPECT_EQ(addItem(*form, debts, "其他"), QString());
        EXPECT_EQ(addItem(*form, {}, "权益"), QString());
        EXPECT_EQ(addItem(*form, itemNo(*form, "权益"), "其他"), QString());
        return no;
    }
    // Figures are one line per item, with tab-separated fields: the item's number, a field left
    // empty in these tests, and the sum, as in "UR1-1", "", "1". The procedure is called directly,
    // so a starting month does not depend on the import under test, and a refusal by the server
    // reaches the caller as an exception.
    void replace(const QString& templateNo, const char* company, const char* month, const QStringList& figures)
    {
        bills::callProcedure(dm->DBConn, QStringLiteral("ReplaceStatementData;1"),
                             {{QStringLiteral("@TemplateNo"), Variant(templateNo)}, {QStringLiteral("@ComNo"), Variant(QString::fromLatin1(company))},
                              {QStringLiteral("@YearMonth"), day(month)}, {QStringLiteral("@Figures"), Variant(figures.join(u'\n'))}});
    }
    // nth counts from 0 in the order the items were entered, which tells the two items called 其他
    // apart: 0 is the one under 负债, 1 the one under 权益. A name the template lacks gives an empty
    // string.
    QString item(const QString& templateNo, const char* name, int nth = 0)
    {
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT ReportProjNo FROM TAC028 WHERE TemplateNo = :T AND ReportProjName = :N ORDER BY ID"),
                                    {{QStringLiteral("T"), Variant(templateNo)}, {QStringLiteral("N"), Variant(QString::fromUtf8(name))}});
        for (int i = 0; i < nth; ++i) rows->Next();
        return rows->Eof() ? QString() : rows->Fields(0).AsString().trimmed();
    }
    // The stored figures of a template: "company month item[column]=sum", in order.
    QStringList stored(const QString& templateNo)
    {
        // The column number appears only where the line has one, so a two-half sheet gives "C9
        // 2026-05 UR1-1=800" and a column list gives "[2]=2" after the item. The inner join drops
        // a head without lines, and two heads of one month would look like one; that is why the
        // heads are also counted separately.
        QStringList out;
        auto rows = bills::openRows(dm->DBConn,
                                    QStringLiteral("SELECT H.ComNo, H.YearMonth, L.ReportProjNo, L.AscrpFieldSn, L.Sum FROM TAC070 H INNER JOIN TAC071 L "
                                                   "ON L.FinanceDataID = H.FinanceDataID WHERE H.ReportTemplateNo = :T "
                                                   "ORDER BY H.ComNo, H.YearMonth, L.ReportProjNo, L.AscrpFieldSn"),
                                    {{QStringLiteral("T"), Variant(templateNo)}});
        for (rows->First(); !rows->Eof(); rows->Next())
            out << QStringLiteral("%1 %2 %3%4=%5")
                       .arg(rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsDateTime().date().toString(QStringLiteral("yyyy-MM")),
                            rows->Fields(2).AsString().trimmed(),
                            rows->Fields(3).IsNull() ? QString() : QStringLiteral("[%1]").arg(rows->Fields(3).AsInteger()),
                            rows->Fields(4).AsCurrency().toString());
        return out;
    }
    // The window's export or import with the templates of `chosen` ticked and the file answered.
    void run(TReportInputOutForm& form, void (TReportInputOutForm::*action)(), const QString& file, const QStringList& chosen, QString* proposed = nullptr)
    {
        // An empty chosen ticks all the templates offered. The choice applies to an import too:
        // sheets of unticked templates are passed over without a message. The function refers to
        // run's own parameters, so set a new one before executing an action that asks for
        // templates outside run.
        form.runTemplateChoice = [&](std::vector<TStatementTemplate>& templates) {
            for (TStatementTemplate& t : templates) t.Chosen = chosen.isEmpty() || chosen.contains(t.No);
            return true;
        };
        // The chooser answers file questions while this object lives, so the action has to run
        // before the end of the scope.
        ScopedFileChooser files([&](const FileChoiceRequest& r) {
            if (proposed) *proposed = r.defaultName;
            return file;
        });
        // Cleared just before the action, so that shown() afterwards returns this run's messages
        // and not those of the run before. The answers in boxes.answers are left alone, as callers
        // set them beforehand.
        boxes.requests.clear();
        (form.*action)();
    }
    QStringList shown() const
    {
        QStringList out;
        for (const auto& r : boxes.requests) out << r.text;
        return out;
    }
    // A new fixture is made for each test and its directory goes with it, so equal file names in
    // different cases do not meet.
    QTemporaryDir dir;
};

// The months typed into the filter bar's pickers, each entered and left; true when the refilter ran.
bool typeMonths(TReportInputOutForm& form, const QDate& from, const QDate& to)
{
    // setDate alone would not be enough: the window judges the change when a picker is left, so
    // the focus events are sent around it, as they would come from a person tabbing through.
    for (const auto& [edit, date] : {std::pair{form.MonthFrom(), from}, std::pair{form.MonthTo(), to}}) {
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(edit, &in);
        edit->setDate(date);
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(edit, &out);
    }
    // No running timer means the months were the same as before, and false is returned without
    // waiting. Otherwise the event loop is run until the timer has fired, for at most 5 seconds. A
    // caller that cannot know what the pickers already hold ignores the result.
    if (!form.RefilterTimer()->isActive()) return false;
    return QTest::qWaitFor([&] { return !form.RefilterTimer()->isActive(); }, 5000);
}

// January is exported with December as its opening, the workbook is checked by position, and the
// same file is imported twice before an altered copy is. The figures agree with the template's
// formula, 10 + 20 = 30 and 100 + 50 = 150, so a total taken from the store and one worked out
// from the cells look the same.
TEST_P(ExchangeTest, AStoredBalanceSheetGoesOutAsItsFillInSheetAndComesBackUnchanged)
{
    const QString sheet = balanceSheet();
    const QString cash = item(sheet, "现金"), bank = item(sheet, "存款"), total = item(sheet, "资产总计");
    replace(sheet, "C9", "2025-12-01", {cash + "\t\t10", bank + "\t\t20", total + "\t\t30"});
    replace(sheet, "C9", "2026-01-01",
            {item(sheet, "流动资产") + "\t\t150", cash + "\t\t100", bank + "\t\t50", total + "\t\t150", item(sheet, "负债") + "\t\t7",
             item(sheet, "其他") + "\t\t7", item(sheet, "权益") + "\t\t8", item(sheet, "其他", 1) + "\t\t8"});
    const QStringList before = stored(sheet);

    auto form = make<TReportInputOutForm>(1000, 700);
    ASSERT_TRUE(form->ChooseCompany(QStringLiteral("C9")));
    ASSERT_TRUE(typeMonths(*form, QDate(2025, 12, 1), QDate(2026, 12, 1)));
    // The file name and the export both go by the current row of the list. With December also
    // listed, the cursor has to be put on January first.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("TotalCheckoutDt"), day("2026-01-01")));
    EXPECT_EQ(form->StatementFileName(), QStringLiteral("参股公司2026年1月报表"));
    const QString file = dir.filePath(QStringLiteral("out.xlsx"));
    QString proposed;
    run(*form, &TReportInputOutForm::ExportStatement, file, {sheet}, &proposed);
    EXPECT_EQ(shown(), QStringList{QStringLiteral("导出成功。")});
    EXPECT_TRUE(proposed.startsWith(QStringLiteral("参股公司2026年1月报表"))) << proposed.toStdString();

    auto book = TWorkbook::Open(file);
    ASSERT_EQ(book->SheetNames(), QStringList{QStringLiteral("资产负债表")});
    const Rows rows = book->ReadAll(0);
    EXPECT_EQ(at(rows, 1, 1), sheet) << "the hidden number of the template";
    EXPECT_EQ(at(rows, 1, 2), QStringLiteral("资 产 负 债 表 "));
    // C2, F2 and H2 hold the company, year and month. The import reads the same cells, and the
    // refusal cases fill or spoil them by these positions.
    EXPECT_EQ((QStringList{at(rows, 2, 3), at(rows, 2, 6), at(rows, 2, 8)}), (QStringList{"参股公司", "2026", "1"}));
    EXPECT_EQ((QStringList{at(rows, 3, 2), at(rows, 3, 5), at(rows, 3, 6), at(rows, 3, 7), at(rows, 3, 13)}),
              (QStringList{"资    产", "年初数", "期末数", "负债及所有者权益", "年初数"}));
    // Left: 流动资产 (row 4), 现金, 存款, 资产总计 with the year's opening (December) and the month.
    EXPECT_EQ((QStringList{at(rows, 5, 2), at(rows, 5, 4), at(rows, 5, 5), at(rows, 5, 6)}), (QStringList{"现金", "2", "10", "100"}));
    // The formula is checked together with its stored value: F5 and F6 are 现金 and 存款, and 150 is
    // what a reader sees that does not recalculate. The pointer is asserted because a cell outside
    // the sheet would be null.
    const SheetCell* sum = cellAt(rows, 7, 6);
    ASSERT_TRUE(sum);
    EXPECT_EQ(sum->formula, QStringLiteral("F5+F6"));
    EXPECT_EQ(sum->toString(), QStringLiteral("150"));
    EXPECT_EQ(cellAt(rows, 7, 5)->formula, QStringLiteral("E5+E6"));
    EXPECT_EQ(cellAt(rows, 7, 5)->toString(), QStringLiteral("30"));
    // Right: 负债 from the top again, its line numbers running on.
    EXPECT_EQ((QStringList{at(rows, 4, 7), at(rows, 4, 12), at(rows, 5, 7), at(rows, 5, 14)}), (QStringList{"负债", "5", "其他", "7"}));
    EXPECT_EQ(at(rows, 9, 2), QStringLiteral("红色表示允许填写"));
    // One cell of each kind: F5 is a leaf's figure, to be typed; F7 is the total, which its
    // formula fills; C2 is the company's name, which must be open too or a blank sheet could not
    // be completed.
    EXPECT_EQ(lookOf(file, QStringLiteral("F5")), QStringLiteral("red open"));
    EXPECT_EQ(lookOf(file, QStringLiteral("F7")), QStringLiteral("black locked"));
    EXPECT_EQ(lookOf(file, QStringLiteral("C2")), QStringLiteral("red open"));
    EXPECT_TRUE(sheetProtected(file, 1));

    // Back unchanged: the month keeps its figures and its one head, twice over.
    for (int round = 0; round < 2; ++round) {
        run(*form, &TReportInputOutForm::ImportStatements, file, {});
        EXPECT_EQ(shown(), QStringList{QStringLiteral("导入完成。")});
        EXPECT_EQ(stored(sheet), before);
        // Two heads are December and January. An import that added a head instead of replacing the
        // month would make three after the first round, which stored() alone might not show.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC070 WHERE ComNo = 'C9' AND ReportTemplateNo = '%1'").arg(sheet)), 2);
    }
    // A figure typed in, an item name the template has twice filled in row order, the
    // month's other figures left empty: only what the sheet holds is stored.
    const QString typed = dir.filePath(QStringLiteral("typed.xlsx"));
    // Keys are sheet, row and column: F5 becomes 123.45, N5 and N7 become 70 and 80, and the other
    // figures of the month are emptied. An emptied cell stores nothing, not 0, and the old 150 of
    // the total must vanish as well, so exactly three lines stay. N5 is the 其他 under 负债 and N7 the
    // one under 权益.
    rewrite(file, typed, {{{0, 5, 6}, "123.45"}, {{0, 6, 6}, ""}, {{0, 4, 6}, ""}, {{0, 7, 6}, ""}, {{0, 5, 14}, "70"}, {{0, 7, 14}, "80"},
                          {{0, 4, 14}, ""}, {{0, 6, 14}, ""}});
    run(*form, &TReportInputOutForm::ImportStatements, typed, {});
    EXPECT_EQ(shown(), QStringList{QStringLiteral("导入完成。")});
    QStringList january;
    for (const QString& s : stored(sheet))
        if (s.contains(u"2026-01")) january << s;
    QStringList expected{QStringLiteral("C9 2026-01 %1=123.45").arg(cash), QStringLiteral("C9 2026-01 %1=70").arg(item(sheet, "其他")),
                         QStringLiteral("C9 2026-01 %1=80").arg(item(sheet, "其他", 1))};
    // stored() is ordered by item number, which the windows assign, so the expected lines are
    // sorted instead of relying on the order in which they are written here.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(january, expected);
}

TEST_P(ExchangeTest, TheItemWindowExportsItsObjectsTemplatesAsTheExchangeWindowDoes)
{
    const QString first = balanceSheet("资产负债表");
    const QString second = balanceSheet("资产负债表（新）", "2025-06-01");
    {
        // The income template must exist for the check to mean something: it belongs to another
        // object and must not be among those offered to the balance sheet's window.
        auto income = make<TTAC028Form>(1000, 700);
        ASSERT_EQ(addTemplate(*income, "利润表", "2025-01-01"), QString());
    }
    auto items = make<TTAC028_2Form>(1000, 700);
    ASSERT_TRUE(items->SetTemplate(first));
    QStringList offered;
    // The hook notes the numbers and changes no tick. As both sheets still come out, the templates
    // are offered already ticked in this window.
    items->runTemplateChoice = [&](std::vector<TStatementTemplate>& templates) {
        for (TStatementTemplate& t : templates) offered << t.No;
        return true;
    };
    const QString file = dir.filePath(QStringLiteral("items.xlsx"));
    QString proposed;
    {
        ScopedFileChooser files([&](const FileChoiceRequest& r) {
            proposed = r.defaultName;
            return file;
        });
        boxes.requests.clear();
        items->Action(QStringLiteral("actExportTemplate"))->Execute();
    }
    EXPECT_EQ(shown(), QStringList{QStringLiteral("导出成功。")});
    EXPECT_TRUE(proposed.startsWith(QStringLiteral("财务报表模板"))) << proposed.toStdString();
    // The balance sheet's templates only, each a blank two-half sheet with its number hidden in A1.
    std::sort(offered.begin(), offered.end());
    QStringList both{first, second};
    std::sort(both.begin(), both.end());
    EXPECT_EQ(offered, both);
    auto book = TWorkbook::Open(file);
    ASSERT_EQ(book->SheetCount(), 2);
    QStringList numbers;
    for (int sheet = 0; sheet < 2; ++sheet) numbers << at(book->ReadAll(sheet), 1, 1);
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, both);
    // The sheet is looked up by its name because the order of the two is not part of the check.
    // The match is exact, so the template with （新） in its name is not taken for it.
    const Rows rows = book->ReadAll(book->SheetNames().indexOf(QStringLiteral("资产负债表")));
    EXPECT_EQ((QStringList{at(rows, 2, 3), at(rows, 5, 2), at(rows, 5, 5), at(rows, 4, 7)}), (QStringList{"XXXXXXXXXX", "现金", "0", "负债"}));
    EXPECT_TRUE(sheetProtected(file, 1));
    // The blank sheet comes back through the exchange window refused, as its own blank does.
    auto exchange = make<TReportInputOutForm>(1000, 700);
    // Only first is ticked, so the second blank sheet causes no message. The row of X in the
    // company's cell counts as not filled in, although the cell is not empty.
    run(*exchange, &TReportInputOutForm::ImportStatements, file, {first});
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("资产负债表无法导入，公司名称没有填写。"), QStringLiteral("导入完成。")}));
}

TEST_P(ExchangeTest, RefusedSheetsAreNamedWithWhyAndKeepTheirMonth)
{
    const QString first = balanceSheet("资产负债表");
    // The name contains [ ] : and /, which Excel does not take in a sheet's name. The sheet must
    // come out without them and within Excel's 31 characters.
    const QString second = balanceSheet("资产负债表[旧]:备用/一个名字长过三十一个字的模板名称", "2025-06-01");
    auto form = make<TReportInputOutForm>(1000, 700);
    const QString blank = dir.filePath(QStringLiteral("blank.xlsx"));
    run(*form, &TReportInputOutForm::ExportTemplates, blank, {first, second});
    auto book = TWorkbook::Open(blank);
    ASSERT_EQ(book->SheetCount(), 2);
    EXPECT_EQ(book->SheetNames()[1], QStringLiteral("资产负债表旧备用一个名字长过三十一个字的模板名称").left(31));
    const Rows rows = book->ReadAll(0);
    EXPECT_EQ((QStringList{at(rows, 2, 3), at(rows, 2, 6), at(rows, 2, 8), at(rows, 5, 5), at(rows, 5, 6)}),
              (QStringList{"XXXXXXXXXX", "XXXX", "XX", "0", "0"}));
    EXPECT_TRUE(sheetProtected(blank, 2));

    replace(first, "C9", "2026-01-01", {item(first, "现金") + "\t\t5"});
    const QStringList before = stored(first);
    // Refusals name the sheet as it is called in the workbook, not the template, so the expected
    // texts are built from the cleaned name.
    const QString cut = TXlsxWriter::CleanSheetName(book->SheetNames()[1]);
    // The cases show the order of the checks: company, then month, then figures. An untouched
    // blank lacks company and month but is refused for the company; with the company filled, the
    // year XXXX or the month 13 is refused; with both filled, the text 十元 in F5 is. In the last
    // two cases the second sheet is unchanged and so still lacks its company.
    const struct {
        std::map<std::tuple<int, int, int>, QString> changes;
        QStringList messages;
    } cases[] = {
        {{}, {"资产负债表无法导入，公司名称没有填写。", cut + "无法导入，公司名称没有填写。"}},
        {{{{0, 2, 3}, "参股公司"}, {{1, 2, 3}, "参股公司"}, {{1, 2, 6}, "2026"}, {{1, 2, 8}, "13"}},
         {"资产负债表无法导入，年月不正确。", cut + "无法导入，年月不正确。"}},
        {{{{0, 2, 3}, "参股公司"}, {{0, 2, 6}, "2026"}, {{0, 2, 8}, "1"}, {{0, 5, 6}, "十元"}}, {"资产负债表无法导入，数据不正确。", cut + "无法导入，公司名称没有填写。"}},
        {{{{0, 2, 3}, "C1"}, {{0, 2, 6}, "2026"}, {{0, 2, 8}, "1"}},
         {"资产负债表无法导入，公司\"C1\"已总账开账，\r\n只能在结账时保存报表数据。", cut + "无法导入，公司名称没有填写。"}},
    };
    for (const auto& c : cases) {
        const QString file = dir.filePath(QStringLiteral("refused.xlsx"));
        // Each case starts from the blank again, so changes of an earlier case do not carry over.
        rewrite(blank, file, c.changes);
        run(*form, &TReportInputOutForm::ImportStatements, file, {});
        QStringList expected = c.messages;
        expected << QStringLiteral("导入完成。");
        EXPECT_EQ(shown(), expected);
        // first has a January figure of 5 for C9, and no refused sheet may touch it. The closing
        // message comes even when both sheets were refused: a refusal skips its sheet and does not
        // end the import.
        EXPECT_EQ(stored(first), before);
    }
    // A company the account set lacks is asked about; No leaves the sheet.
    const QString unknown = dir.filePath(QStringLiteral("unknown.xlsx"));
    rewrite(blank, unknown, {{{0, 2, 3}, "新公司"}, {{0, 2, 6}, "2026"}, {{0, 2, 8}, "1"}});
    // The answer is queued before the run, because the question comes up in the middle of the
    // import.
    boxes.answers = {IDNO};
    run(*form, &TReportInputOutForm::ImportStatements, unknown, {first});
    EXPECT_EQ(shown().value(0), QStringLiteral("公司\"新公司\"不存在，是否加入该公司？"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF022 WHERE ComNm = '新公司'")), 0);
    EXPECT_EQ(stored(first), before);
    // Yes: the company window opens with the name typed; saved there, the sheet comes in under it.
    modules::organisation::registerOrganisationModule();
    QString typedName;
    // Stands in for the person at the company window: the name has come over from the sheet, the
    // two codes are typed, and saving must succeed. The import then goes on under the number the
    // new company received, which the join below finds by its name.
    form->runCompanyForm = [&](TvqBaseInputForm& companies) {
        typedName = companies.datasetMaster.FieldByName(QStringLiteral("ComNm")).AsString();
        type(companies, "ComCode", QStringLiteral("XGS"));
        type(companies, "ChsCode", QStringLiteral("新"));
        EXPECT_EQ(post(companies), QString());
    };
    boxes.answers = {IDYES};
    run(*form, &TReportInputOutForm::ImportStatements, unknown, {first});
    EXPECT_EQ(typedName, QStringLiteral("新公司"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TAC070 H INNER JOIN TAF022 C ON C.ComNo = H.ComNo WHERE C.ComNm = '新公司'")),
              QStringLiteral("1"));
}

TEST_P(ExchangeTest, AColumnListTemplateHasItsNestedHeadingsAndStoresEachLeafColumn)
{
    auto items = make<TTAC028Form>(1000, 700);
    ASSERT_EQ(addTemplate(*items, "分栏利润表", "2025-01-01"), QString());
    const QString no = templateNo("分栏利润表");
    ASSERT_TRUE(items->SetTemplate(no));
    for (const char* name : {"收入", "成本"}) ASSERT_EQ(addItem(*items, {}, name), QString());
    // The column list is kept under the template's number in the report registration, so it is
    // entered after the template has its number and before the export reads it.
    direct(QStringLiteral("INSERT INTO TAF220 (ReportNo, ReportName, FieldNameList) VALUES ('%1', '分栏利润表', '[期初数][本年[本月][累计]]')").arg(no));

    auto form = make<TReportInputOutForm>(1000, 700);
    const QString blank = dir.filePath(QStringLiteral("columns.xlsx"));
    run(*form, &TReportInputOutForm::ExportTemplates, blank, {no});
    auto book = TWorkbook::Open(blank);
    const Rows rows = book->ReadAll(0);
    // N = 3 leaves, D = 2 heading rows: the last column is 2N + 10 = 16.
    EXPECT_EQ(at(rows, 2, 16), QStringLiteral("单 位：元"));
    EXPECT_EQ((QStringList{at(rows, 3, 2), at(rows, 3, 5), at(rows, 3, 6), at(rows, 3, 7), at(rows, 4, 7), at(rows, 4, 8)}),
              (QStringList{"项    目", "行次", "期初数", "本年", "本月", "累计"}));
    EXPECT_EQ((QStringList{at(rows, 3, 9), at(rows, 3, 13), at(rows, 3, 14), at(rows, 4, 16)}), (QStringList{"项    目", "行次", "期初数", "累计"}));
    // Ranges count from 0 as first row, first column, last row, last column. {2, 5, 3, 5} is
    // F3:F4, where 期初数 covers both heading rows; {2, 6, 2, 7} is G3:H3, where 本年 lies over its two
    // leaves; the other two are the right half's 行次 in M and 期初数 in N.
    std::vector<SheetRange> merged = book->MergedCells();
    for (const SheetRange& r : {SheetRange{2, 5, 3, 5}, SheetRange{2, 6, 2, 7}, SheetRange{2, 13, 3, 13}, SheetRange{2, 12, 3, 12}})
        EXPECT_NE(std::find(merged.begin(), merged.end(), r), merged.end()) << r.firstRow << ',' << r.firstCol;
    EXPECT_EQ((QStringList{at(rows, 5, 2), at(rows, 5, 5), at(rows, 6, 2), at(rows, 6, 5)}), (QStringList{"收入", "1", "成本", "2"}));

    const QString filled = dir.filePath(QStringLiteral("filled.xlsx"));
    // On this wider sheet the year and month stand in H2 and J2, not in F2 and H2. Row 5 gets 1, 2
    // and 3 in F to H; in row 6 only G is emptied, and F and H keep the 0 of the blank.
    rewrite(blank, filled, {{{0, 2, 3}, "参股公司"}, {{0, 2, 8}, "2026"}, {{0, 2, 10}, "2"}, {{0, 5, 6}, "1"}, {{0, 5, 7}, "2"}, {{0, 5, 8}, "3"},
                            {{0, 6, 7}, ""}});
    run(*form, &TReportInputOutForm::ImportStatements, filled, {});
    EXPECT_EQ(shown(), QStringList{QStringLiteral("导入完成。")});
    const QString income = item(no, "收入"), cost = item(no, "成本");
    // The number in brackets is the leaf's place from 1: 期初数, 本月, 累计. A 0 left standing is stored
    // as 0, but the emptied cell gives no line, so 成本 has columns 1 and 3 and no 2.
    QStringList expected{"C9 2026-02 " + income + "[1]=1", "C9 2026-02 " + income + "[2]=2", "C9 2026-02 " + income + "[3]=3",
                         "C9 2026-02 " + cost + "[1]=0", "C9 2026-02 " + cost + "[3]=0"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(stored(no), expected);
    // More columns than the template's: refused.
    const QString wide = dir.filePath(QStringLiteral("wide.xlsx"));
    // Three leaves end the sheet at column 16, so one text in column 17 of the heading row is
    // enough to make the format wrong.
    rewrite(filled, wide, {{{0, 3, 17}, "多余"}});
    run(*form, &TReportInputOutForm::ImportStatements, wide, {});
    EXPECT_EQ(shown().value(0), QStringLiteral("分栏利润表表格格式不正确。"));
}

// The whole way for a report that has no statement template: it is registered in the tables
// directly, exported blank, filled, imported, listed and exported again. Its own number serves
// wherever a template's number otherwise would.
TEST_P(ExchangeTest, AUserReportWithoutATemplateGoesOutInOneFigureHalvesAndComesBackUnderItsNumber)
{
    // A user report of the report registration, with two items on the left and one from its column break.
    direct(QStringLiteral("INSERT INTO TAF220 (ReportNo, ReportName) VALUES ('UR1', '自编收支表')"));
    direct(QStringLiteral("INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, NoPath, Level, ListSn, TextMark, IfColumnbreakStart) "
                          "VALUES ('UR1', 'UR1-1', '收入', NULL, '/UR1-1/', 1, 1, 0, 0), ('UR1', 'UR1-2', '支出', NULL, '/UR1-2/', 1, 2, 0, 0), "
                          "('UR1', 'UR1-3', '结余', NULL, '/UR1-3/', 1, 3, 0, 1)"));
    auto form = make<TReportInputOutForm>(1000, 700);
    bool listed = false;
    // Such a report is listed with object number 0, which tells it apart from the templates of the
    // statement objects.
    for (const TStatementTemplate& t : TReportInputOutRule(dm->DBConn).Catalogue()) listed = listed || (t.No == u"UR1" && t.ReportObjectNo == 0);
    EXPECT_TRUE(listed);
    const QString blank = dir.filePath(QStringLiteral("user.xlsx"));
    run(*form, &TReportInputOutForm::ExportTemplates, blank, {QStringLiteral("UR1")});
    auto book = TWorkbook::Open(blank);
    ASSERT_EQ(book->SheetCount(), 1);
    EXPECT_EQ(book->SheetNames()[0], QStringLiteral("自编收支表"));
    const Rows rows = book->ReadAll(0);
    // One figure column a half: 12 columns, the right half's figure in L.
    EXPECT_EQ((QStringList{at(rows, 1, 1), at(rows, 3, 5), at(rows, 3, 12), at(rows, 4, 2), at(rows, 5, 2), at(rows, 4, 6), at(rows, 2, 12)}),
              (QStringList{"UR1", "本 月 数", "本 月 数", "收入", "支出", "结余", "单 位：元"}));
    EXPECT_EQ(lookOf(blank, QStringLiteral("E4")), QStringLiteral("red open"));

    const QString filled = dir.filePath(QStringLiteral("user-filled.xlsx"));
    // With 12 columns the year and month move to E2 and G2. E4, E5 and L4 are 收入, 支出 and 结余, and
    // the amounts fit each other: 800 - 300.5 = 499.5.
    rewrite(blank, filled, {{{0, 2, 3}, "参股公司"}, {{0, 2, 5}, "2026"}, {{0, 2, 7}, "5"}, {{0, 4, 5}, "800"}, {{0, 5, 5}, "300.5"}, {{0, 4, 12}, "499.5"}});
    run(*form, &TReportInputOutForm::ImportStatements, filled, {});
    EXPECT_EQ(shown(), QStringList{QStringLiteral("导入完成。")});
    EXPECT_EQ(stored(QStringLiteral("UR1")), (QStringList{"C9 2026-05 UR1-1=800", "C9 2026-05 UR1-2=300.5", "C9 2026-05 UR1-3=499.5"}));
    // Listed under the report's name, and written out again with its figures.
    ASSERT_TRUE(form->ChooseCompany(QStringLiteral("C9")));
    // The result is not checked, because the pickers may already show these months, and then no
    // refilter runs.
    typeMonths(*form, QDate(2026, 1, 1), QDate(2026, 12, 1));
    ASSERT_EQ(form->datasetResult.RecordCount(), 1);
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("ReportName")).AsString().trimmed(), QStringLiteral("自编收支表"));
    bool viewed = false;
    form->runStatementView = [&](TReportTAC070Form&) { viewed = true; };
    // The hook would set the flag if a window were opened. The action must end without calling it.
    form->Action(QStringLiteral("ActViewReportData"))->Execute();
    EXPECT_FALSE(viewed) << "a user report has no statement window";
    const QString out = dir.filePath(QStringLiteral("user-out.xlsx"));
    run(*form, &TReportInputOutForm::ExportStatement, out, {QStringLiteral("UR1")});
    const Rows back = TWorkbook::Open(out)->ReadAll(0);
    EXPECT_EQ((QStringList{at(back, 2, 3), at(back, 4, 5), at(back, 5, 5), at(back, 4, 12)}), (QStringList{"参股公司", "800", "300.5", "499.5"}));
    // A figure for an item of no such report is refused by the server as a whole.
    EXPECT_THROW(replace(QStringLiteral("UR1"), "C9", "2026-05-01", {"UR1-1\t\t1", "RM-none\t\t2"}), std::exception);
    EXPECT_EQ(stored(QStringLiteral("UR1")).size(), 3);
}

// A TEST_P suite has no cases until it is instantiated. This line has to follow the suite, or its
// tests do not run.
ORVIA_BOTH_BACKENDS(ExchangeTest);

// The accountant of the demo exports a stored month of the demo's balance sheet from the
// menu's window; the chief's import of it back is refused, as the head company's
// statements come from its month-end closing.
class StatementsDemoTest : public DemoOperatorTest {
protected:
    void SetUp() override
    {
        DemoOperatorTest::SetUp();
        // The module is registered and the demo seeded only when the base SetUp has succeeded,
        // since the database is used right away. Each case logs in by itself, as the rights depend
        // on who opens the window.
        if (IsSkipped() || HasFatalFailure()) return;
        registerStatementsModule();
        seed::seedDemo(*db);
    }
    QTemporaryDir dir;
};

// One long case whose steps build on each other: the accountant filters the list and exports
// February, the chief accountant tries to import that file, and then carries the old template's
// months over to the revised one. The months and company chosen in one step are the starting point
// of the next.
TEST_P(StatementsDemoTest, TheAccountantsExportAStoredMonthAndTheLedgersCompanyKeepsItsOwn)
{
    logInAs(seed::seeded::AccountantLoginId);
    auto form = opened<TReportInputOutForm>("TAC070_1");
    ASSERT_TRUE(form);
    // "公司导航": the companies whose general ledger is open first; the first is chosen and listed.
    const QString first = form->ChosenCompany();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF022 WHERE ComNo = '%1' AND TotalStartAccountDt IS NOT NULL").arg(first)), 1);
    // The upper bound is the first day of the next year and is left out, so a month dated at any
    // time in December still counts.
    const auto seededOf = [&](const QString& company) {
        return count(QStringLiteral("SELECT COUNT(*) FROM TAC070 WHERE ComNo = '%1' AND YearMonth >= '2026-01-01' AND YearMonth < '2027-01-01'").arg(company));
    };
    // The seeded months lie in 2026: this year's pickers hide them until 2026 is typed.
    if (form->MonthFrom()->date().year() != 2026) {
        EXPECT_EQ(form->datasetResult.RecordCount(), 0);
        EXPECT_TRUE(typeMonths(*form, QDate(2026, 1, 1), QDate(2026, 12, 1)));
    }
    EXPECT_EQ(form->datasetResult.RecordCount(), seededOf(first));
    // The same months typed again: leaving the pickers must not start the timer, or tabbing
    // through the filter bar would reload the list each time.
    EXPECT_FALSE(typeMonths(*form, QDate(2026, 1, 1), QDate(2026, 12, 1))) << "a picker left unchanged does not refilter";
    ASSERT_TRUE(form->ChooseCompany(QStringLiteral("02")));
    EXPECT_EQ(form->datasetResult.RecordCount(), 3);
    EXPECT_TRUE(typeMonths(*form, QDate(2026, 2, 1), QDate(2026, 12, 1)));
    EXPECT_EQ(form->datasetResult.RecordCount(), 2) << "January left out";
    // January is put back before the head company is counted, because seededOf counts the whole of
    // 2026 and the list has to cover the same months.
    EXPECT_TRUE(typeMonths(*form, QDate(2026, 1, 1), QDate(2026, 12, 1)));
    ASSERT_TRUE(form->ChooseCompany(QStringLiteral("01")));
    const int ofHead = form->datasetResult.RecordCount();
    EXPECT_EQ(ofHead, seededOf(QStringLiteral("01")));
    // "报表名称:" narrows the list to one template's months.
    const int balance = form->TemplateBox()->findData(QStringLiteral("M9001"));
    ASSERT_GE(balance, 0);
    // Index 0 is the entry that does not narrow the list, and going back to it must bring back the
    // full count. findData gives -1 for an unknown template, hence the check before the index is
    // used.
    form->TemplateBox()->setCurrentIndex(balance);
    EXPECT_EQ(form->datasetResult.RecordCount(),
              count(QStringLiteral("SELECT COUNT(*) FROM TAC070 WHERE ComNo = '01' AND ReportTemplateNo = 'M9001' AND YearMonth >= '2026-01-01'")));
    form->TemplateBox()->setCurrentIndex(0);
    EXPECT_EQ(form->datasetResult.RecordCount(), ofHead);
    EXPECT_TRUE(his(*form, "actSaveFile"));
    EXPECT_TRUE(his(*form, "actImport"));
    EXPECT_FALSE(his(*form, "actAppend"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ComNo;MonthFen"), {Variant(QStringLiteral("01")), Variant(2)}));
    EXPECT_EQ(form->StatementFileName(), QStringLiteral("总公司2026年2月报表"));
    const QString file = dir.filePath(QStringLiteral("总公司2026年2月报表.xlsx"));
    // One template is ticked, so the first sheet of the workbook is known to be M9001 when it is
    // read below.
    form->runTemplateChoice = [](std::vector<TStatementTemplate>& templates) {
        for (TStatementTemplate& t : templates) t.Chosen = t.No == u"M9001";
        return true;
    };
    {
        ScopedFileChooser files([&](const FileChoiceRequest&) { return file; });
        boxes.requests.clear();
        form->Action(QStringLiteral("actSaveFile"))->Execute();
    }
    EXPECT_EQ(lastBox(), QStringLiteral("导出成功。"));
    const Rows rows = TWorkbook::Open(file)->ReadAll(0);
    // 流动资产合计 of February (3 x 1200) beside January's opening (the December before has none).
    EXPECT_EQ((QStringList{at(rows, 2, 3), at(rows, 5, 2), at(rows, 5, 5), at(rows, 5, 6)}), (QStringList{"总公司", "流动资产合计", "0", "3600"}));

    logInAs(seed::seeded::ChiefAccountantLoginId);
    auto chief = opened<TReportInputOutForm>("TAC070_1");
    ASSERT_TRUE(chief);
    chief->runTemplateChoice = [](std::vector<TStatementTemplate>&) { return true; };
    // Two workbooks chosen at once: each refused sheet is named with its file.
    const QString copy = dir.filePath(QStringLiteral("copy.xlsx"));
    ASSERT_TRUE(QFile::copy(file, copy));
    bool several = false;
    // The two paths are given as one answer with a line break between them, which is how the file
    // chooser passes on several files. The flag proves that the window asked for more than one.
    ScopedFileChooser files([&](const FileChoiceRequest& r) {
        several = r.multiple;
        return QString(file + QLatin1Char('\n') + copy);
    });
    boxes.requests.clear();
    chief->Action(QStringLiteral("actImport"))->Execute();
    EXPECT_TRUE(several);
    const QString refusal = QStringLiteral("资产负债表（2026版）无法导入，公司\"总公司\"已总账开账，\r\n只能在结账时保存报表数据。");
    // Two refusals and the closing message. The count is asserted, so the entries can be read by
    // index afterwards.
    ASSERT_EQ(boxes.requests.size(), 3);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("总公司2026年2月报表.xlsx：") + refusal);
    EXPECT_EQ(boxes.requests[1].text, QStringLiteral("copy.xlsx：") + refusal);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC070")), 7);

    // "运用关系" of the revised balance sheet carries every month of the old one, March as the demo has it.
    const auto money = [&](const QString& sql) { return Currency::parse(text(sql)).value_or(Currency()).toString(); };
    // The query has no condition on the month. Before the carry-over it adds up what the demo
    // holds for M9004; afterwards January and February are in it as well, and the sum has to
    // differ from the first one.
    const auto march = [&] {
        return money(QStringLiteral("SELECT SUM(L.Sum) FROM TAC071 L INNER JOIN TAC070 H ON H.FinanceDataID = L.FinanceDataID "
                                   "WHERE H.ReportTemplateNo = 'M9004' AND H.ComNo = '01' AND L.ReportProjNo IN ('RM9302', 'RM9306', 'RM9310')"));
    };
    const QString seeded = march();
    auto items = opened<TTAC028_2Form>("TAC028_2");
    ASSERT_TRUE(items);
    ASSERT_TRUE(items->SetTemplate(QStringLiteral("M9004")));
    bool carried = false;
    // The hook takes the place of the person in the map window and must be set before ShowItemMap.
    // The result is kept outside, so a hook that was not called fails the check as well.
    items->runItemMap = [&](TNORelationForm& map) { carried = map.CarryOver(); };
    items->ShowItemMap();
    EXPECT_TRUE(carried) << lastBox().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC070 WHERE ReportTemplateNo = 'M9004'")), 6);
    EXPECT_EQ(money(QStringLiteral("SELECT SUM(L.Sum) FROM TAC071 L INNER JOIN TAC070 H ON H.FinanceDataID = L.FinanceDataID "
                                   "WHERE H.ReportTemplateNo = 'M9004' AND H.ComNo = '01' AND H.YearMonth >= '2026-03-01' AND H.YearMonth < '2026-04-01' "
                                   "AND L.ReportProjNo = 'RM9302'")),
              QStringLiteral("3900"));
    EXPECT_NE(march(), seeded) << "January and February came too";
}

TEST_P(StatementsDemoTest, TheDemoStatementsItemsHaveTheirSubjectsLinked)
{
    logInAs(seed::seeded::AccountantLoginId);
    // Each window lists its own object's links with the get-data procedure of that object.
    const struct {
        const char* code;
        std::unique_ptr<TTAC029Form> (*open)(const char*);
        QStringList links;
    } windows[] = {
        {"TAC029", &opened<TTAC029Form>, {"RM9101 6001 GetSubjectAmount", "RM9102 6401 GetSubjectAmount", "RM9106 660201 GetSubjectAmount"}},
        {"TAC029_2", [](const char* code) -> std::unique_ptr<TTAC029Form> { return opened<TTAC029_2Form>(code); },
         {"RM9004 SB1 GetSubjectBalance", "RM9006 SB4 GetSubjectBalance", "RM9010 SB5 GetSubjectBalance"}},
    };
    for (const auto& w : windows) {
        auto form = w.open(w.code);
        ASSERT_TRUE(form) << w.code;
        QStringList links;
        TADODataSet& list = form->datasetResult;
        for (list.First(); !list.Eof(); list.Next())
            links << QStringLiteral("%1 %2 %3").arg(list.FieldByName(QStringLiteral("ReportProjNo")).AsString().trimmed(),
                                                   list.FieldByName(QStringLiteral("DataOrigin")).AsString().trimmed(),
                                                   list.FieldByName(QStringLiteral("CalcExpressions")).AsString().trimmed());
        // Sorted, so the order in which the window lists its links does not matter. The expected
        // lists above have to be written in sorted order for the same reason.
        links.sort();
        EXPECT_EQ(links, w.links) << w.code;
    }
    // A seeded pair typed again is refused; a new one is numbered after the demo's.
    auto form = opened<TTAC029_2Form>("TAC029_2");
    // The procedure is looked up by the balance sheet's object number and not written as a fixed
    // ID. The result of post is empty on success and otherwise the message shown, which is what
    // the two calls below compare.
    const auto link = [&](const char* item, const char* subject) {
        form->Action(QStringLiteral("actAppend"))->Execute();
        type(*form, "ReportProjNo", QString::fromLatin1(item));
        type(*form, "DataOrigin", QString::fromLatin1(subject));
        type(*form, "ExpressionsNo", scalar(QStringLiteral("SELECT ID FROM TAC030 WHERE ReportObjectNo = 2015")));
        return post(*form);
    };
    // RM9004 with SB1 is one of the seeded links listed above, so this must be refused; RM9011
    // with SB6 is not among them.
    EXPECT_EQ(link("RM9004", "SB1"), failed(QStringLiteral("该科目和报表项目的关联已经存在，请重新设置。")));
    EXPECT_EQ(link("RM9011", "SB6"), QString());
    EXPECT_GT(text(QStringLiteral("SELECT DataOriginNo FROM TAC029 WHERE ReportProjNo = 'RM9011'")).toInt(), 10000);
}

TEST_P(StatementsDemoTest, AStoredMonthIsViewedInItsStatementWindow)
{
    logInAs(seed::seeded::AccountantLoginId);
    auto form = opened<TReportInputOutForm>("TAC070_1");
    ASSERT_TRUE(form);
    typeMonths(*form, QDate(2026, 1, 1), QDate(2026, 12, 1));
    ASSERT_TRUE(form->ChooseCompany(QStringLiteral("01")));
    ASSERT_TRUE(his(*form, "ActViewReportData"));
    // Several templates may have a February, so the row is found by template and month together.
    // The view action opens whatever row the cursor is on.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ReportNo;MonthFen"), {Variant(QStringLiteral("M9001")), Variant(2)}));
    QString caption;
    QStringList row;
    // The hook receives the filled window and copies what is needed, since the checks come after
    // the action has returned. An ASSERT in here leaves only the lambda; row then stays empty and
    // the last check fails too.
    form->runStatementView = [&](TReportTAC070Form& view) {
        caption = view.Caption();
        ASSERT_TRUE(view.GridConnect.Locate(QStringLiteral("ReportItemName"), Variant(QStringLiteral("流动资产合计"))))
            << lastBox().toStdString();
        // The whole row is copied, so the check does not depend on which column holds the month's
        // figure. It must be found as a complete cell, not as part of a longer number.
        for (int i = 0; i < view.GridConnect.FieldCount(); ++i) row << view.GridConnect.Fields(i).AsString().trimmed();
    };
    form->Action(QStringLiteral("ActViewReportData"))->Execute();
    EXPECT_EQ(caption, QStringLiteral("资产负债表"));
    // February's stored 流动资产合计 of the head company (3 x 1200).
    EXPECT_TRUE(row.contains(QStringLiteral("3600"))) << row.join(u'|').toStdString();
}

TEST_P(StatementsDemoTest, TheQueryWindowListsTheChosenCompanysMonth)
{
    logInAs(seed::seeded::AccountantLoginId);
    auto form = opened<TReportInputOutForm>("TAC070_1");
    ASSERT_TRUE(form);
    typeMonths(*form, QDate(2026, 1, 1), QDate(2026, 12, 1));
    ASSERT_TRUE(his(*form, "actQuery"));
    const auto ofMonth = [&](const char* company, const char* from, const char* to) {
        return count(QStringLiteral("SELECT COUNT(*) FROM TAC070 WHERE ComNo = '%1' AND YearMonth >= '%2' AND YearMonth < '%3'")
                         .arg(QLatin1String(company), QLatin1String(from), QLatin1String(to)));
    };
    // What a user picks in "报表数据查询窗" and the button he presses.
    const struct {
        const char* company;
        QDate month;
        const char* button;
        const char* chosen;
        int rows;
    } cases[] = {
        {"02", QDate(2026, 2, 1), "BitBtn1", "02", ofMonth("02", "2026-02-01", "2026-03-01")},
        {"01", QDate(2026, 3, 1), "BitBtn2", "02", ofMonth("02", "2026-02-01", "2026-03-01")},
        {"01", QDate(), "BitBtn1", "01", ofMonth("01", "2026-01-01", "2027-01-01")},
    };
    for (const auto& c : cases) {
        QString title;
        form->runQueryWindow = [&](TvqQueryInputDialog& window) {
            title = window.windowTitle();
            auto* company = window.findChild<QComboBox*>(QStringLiteral("ComNo"));
            auto* month = window.findChild<QDateEdit*>(QStringLiteral("TimeFrom"));
            // Both controls are found by their object names. If one is absent, the lambda ends
            // here without a click, and the checks on company and row count report the case.
            ASSERT_TRUE(company && month);
            company->setCurrentIndex(company->findData(QString::fromLatin1(c.company)));
            if (c.month.isValid()) month->setDate(c.month);
            QTest::mouseClick(window.findChild<QPushButton*>(QString::fromLatin1(c.button)), Qt::LeftButton);
        };
        form->Action(QStringLiteral("actQuery"))->Execute();
        EXPECT_EQ(title, QStringLiteral("报表数据查询窗"));
        EXPECT_EQ(form->ChosenCompany(), QString::fromLatin1(c.chosen)) << c.company << ' ' << c.button;
        EXPECT_EQ(form->datasetResult.RecordCount(), c.rows) << c.company << ' ' << c.button;
    }
    // Guards the table: with no statements of company 02 in February, the first two cases would
    // compare 0 with 0 and prove little.
    EXPECT_GT(ofMonth("02", "2026-02-01", "2026-03-01"), 0);
}

ORVIA_BOTH_BACKENDS(StatementsDemoTest);

} // namespace
