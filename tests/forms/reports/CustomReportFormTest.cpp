// The custom report window over a seeded account set on each backend: a
// report kind's definition (TAS105, TAS106) gives the window its procedure,
// condition cells, group fields, sums and captions; a second kind replaces
// them. The seeded sales kind hands out its groups with their sums, and a
// group's lines when they are shown: the window shows what it shows when it
// reads every line.

#include "tests/forms/FormsFixture.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/schema/DeclaredRows.h"
#include "database/schema/declarations/CustomReportKindRows.h"
#include "framework/forms/reports/TGroupedResult.h"
#include "framework/forms/customreports/TvqCustomReportForm.h"
#include "framework/forms/reports/TFrameSelectBox.h"
#include "framework/reports/ReportColumnCache.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>

using namespace orvia;
using namespace orvia::procedures;
using namespace orvia::testing;

namespace {

constexpr int ReportObject = 9902;

// The conditions of the last call, as the procedure received them.
QStringList& lastCall()
{
    // The static outlives a single test, so it keeps the values of the last call until
    // customerSales overwrites them. A test that reads it must have run a query of its own first.
    static QStringList call;
    return call;
}

// Stands in for a stored procedure: it notes three of its inputs in lastCall, then answers from a
// fixed table of three sales. It touches no database table, so its rows are the same on both
// backends.
std::unique_ptr<db::Cursor> customerSales(const ProcedureCall& call)
{
    lastCall() = {textParam(call, "@CustName"), textParam(call, "@Big"), textParam(call, "@Note")};
    auto rows = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{
        column("ID", ftInteger), column("TotalSum", ftString, 20), column("RcdFlg", ftInteger), column("CustNo", ftString, 20),
        column("CustName", ftString, 40), column("Amount", ftCurrency)});
    // An empty name lets all three sales through, otherwise the name must match exactly. With 华东商贸
    // the rows of 100 and 50 remain, with ids 1 and 2, because the id is raised only for a row
    // that is added.
    const QString only = textParam(call, "@CustName");
    struct Sale {
        const char* no;
        const char* name;
        int amount;
    } sales[] = {{"C1", "华东商贸", 100}, {"C1", "华东商贸", 50}, {"C2", "新华百货", 30}};
    int id = 0;
    for (const Sale& s : sales)
        if (only.isEmpty() || only == QString::fromUtf8(s.name))
            rows->addRow({++id, QString(), 100, QString::fromLatin1(s.no), QString::fromUtf8(s.name), Currency::fromInt(s.amount)});
    return rows;
}

// The window as it is when the kind's procedure reads every line.
class TEveryLineReportForm : public TvqCustomReportForm {
public:
    // This is the one difference from the window under test, so any difference in what the two
    // show comes from the way the lines are read.
    bool QueriesGroups() const override { return false; }
};

// Every row the window shows with all its levels open, as text; the ids are
// left out (a line's id is the window's own).
QStringList shownRows(TvqReportFormExtend& form)
{
    // Opens every level of the active page and copies the visible nodes into a data set of its
    // own. This changes what the window has expanded, and in a grouped window it makes the lines
    // not yet read come in, so check record counts before calling it. An exception raised by that
    // reading reaches the caller.
    TReportRecordNode& node = *form.Pages->GetActiveNode();
    node.PressLevel(node.LevelCount());
    TClientDataSet rows;
    node.ReportData()->PrepareDataSet(rows);
    node.ReportData()->FillRows(node.VisibleNodes(), rows);
    QStringList out;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        QStringList cells;
        for (int i = 0; i < rows.FieldCount(); ++i)
            if (rows.Fields(i).FieldName() != u"ID")
                cells << rows.Fields(i).AsString();
        out << cells.join(u'|');
    }
    return out;
}

// Both definitions, CR1 and CR2, use one registered procedure, so whatever differs between their
// windows comes from the rows in TAS105 and TAS106. The helpers build on each other: runSales
// opens a window with open, sets its groups and dates, and then calls run.
class CustomReportFormTest : public ProgramPath<FormsTest> {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        // A skip or a fatal failure in the base's SetUp does not leave this function by itself.
        // Without the return, the statements below would run on a fixture that was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        QStandardPaths::setTestModeEnabled(true);
        // The process id in the name keeps test processes running side by side apart wherever a
        // path is built from the application name. Both settings are made before the cache file's
        // path is asked for, and the file is removed so that columns remembered by an earlier test
        // cannot influence this one.
        QCoreApplication::setApplicationName(QStringLiteral("custom-reports-%1").arg(QCoreApplication::applicationPid()));
        QFile::remove(ReportColumnCacheFile());
        // SetUp runs for each test and each backend, while the registry is one instance for the
        // process. The static initializer makes the registration happen once.
        static const bool registered = [] {
            ProcedureRegistry::instance().registerProcedure({QStringLiteral("RptCustomerSales"),
                                                             {returnValue(), input("@CustName", ftString, 40), input("@Big", ftString, 1),
                                                              input("@Note", ftString, 100), input("@Unasked", ftString, 10)},
                                                             customerSales});
            return true;
        }();
        (void)registered;
        // Rows of these two kinds may be left from an earlier test. They are deleted from both
        // tables before the inserts, so that each test starts from one definition of each kind.
        direct(QStringLiteral("DELETE FROM TAS105 WHERE ReportKindNo IN ('CR1', 'CR2')"));
        direct(QStringLiteral("DELETE FROM TAS106 WHERE ReportKindNo IN ('CR1', 'CR2')"));
        // CR1 has three conditions, a group field and a sum. CR2 leaves the conditions and the
        // group fields empty and keeps the sum, which is what the replacement test relies on to
        // see cells and group actions disappear.
        direct(QStringLiteral("INSERT INTO TAS105 (ReportKindNo, ReportKindName, GetDataStorageProcName, SQLCondList, TotalCondList, "
                              "StatFieldList, DisplayFieldList, StopUseState, IfDisplayInMenu, ListSn) VALUES "
                              "('CR1', '客户销售', 'RptCustomerSales', 'CustName,Big,Note', 'CustNo', 'Amount', 'CustName,Amount', 1, 1, 1), "
                              "('CR2', '全部销售', 'RptCustomerSales', '', '', 'Amount', 'CustNo,Amount', 1, 1, 2)"));
        // In CR1 the field number CustNo carries the field name CustName, so number and name can
        // be told apart: grouping is defined on CustNo, while the condition cell and the caption
        // 客户 go with CustName. Amount has another caption in each kind, 金额 and 销售额.
        direct(QStringLiteral("INSERT INTO TAS106 (ReportKindNo, ReportFieldNo, ReportFieldName, ReportFieldChsName, ReportFieldType, ListSn) "
                              "VALUES ('CR1', 'CustNo', 'CustName', '客户', 'C', 1), ('CR1', 'Amount', 'Amount', '金额', 'NF', 2), "
                              "('CR1', 'Big', 'Big', '大额', 'B', 3), ('CR1', 'Note', 'Note', '备注', 'C', 4), "
                              "('CR2', 'CustNo', 'CustNo', '客户编号', 'C', 1), ('CR2', 'Amount', 'Amount', '销售额', 'NF', 2)"));
    }
    void TearDown() override
    {
        QFile::remove(ReportColumnCacheFile());
        FormsTest::TearDown();
    }

    // The seeded kinds, and sales lines of four customers and one without a customer row, a name holding a quote, one
    // ending in a blank, and amounts to the fourth decimal.
    void addSales()
    {
        // Static, because the installer is handed a pointer to it and the declaration needs
        // building only once. The rows themselves are installed on each call, into the database of
        // the current test.
        static const schema::ModuleDeclaration kinds = [] {
            schema::ModuleDeclaration d;
            d.module = "customkinds";
            schema::declarations::appendCustomReportKinds(d.demoRows);
            return d;
        }();
        schema::installDeclaredRows(*db, {&kinds}, true);
        // Eight lines in all. Bill S3952 lies exactly on midnight of 1 December, and S3953 at
        // 18:00 on the last day of the queried range, so a month or an end date cut off wrongly
        // changes the counts. S3955 names C3959, which has no row in TAF071. Changing any line
        // here changes the totals and row counts expected in the tests below.
        for (const char* row :
             {"INSERT INTO TAF071 (CAUnitNo, CAUnitNm) VALUES ('C3951', '华东商贸'), ('C3952', 'x'' OR ''1''=''1'), ('C3953', '新华百货'), ('C3954', 'Trail ')",
              "INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, CAUnitNo) VALUES ('TBC003', 'S3951', '2026-11-03 10:00:00', 'C3951'), "
              "('TBC003', 'S3952', '2026-12-01 00:00:00', 'C3951'), ('TBC003', 'S3953', '2026-12-31 18:00:00', 'C3952'), "
              "('TBC003', 'S3954', '2026-11-20 09:00:00', 'C3953'), ('TBC003', 'S3955', '2026-12-05 09:00:00', 'C3959'), ('TBC003', 'S3956', '2026-12-06 09:00:00', 'C3954')",
              "INSERT INTO TBC004 (BlKindNo, BlNo, RowNo, PrdWithinNo, Num, TxSum) VALUES ('TBC003', 'S3951', 1, 'P1', 2, 20.1234), "
              "('TBC003', 'S3951', 2, 'P2', 0.3333, 5), ('TBC003', 'S3952', 1, 'P1', 3, 30.0001), ('TBC003', 'S3953', 1, 'P1', 1, 7), "
              "('TBC003', 'S3953', 2, 'P3', 1.5, 0.0009), ('TBC003', 'S3954', 1, 'P2', 4, 44.4444), ('TBC003', 'S3955', 1, 'P4', 6, 66), ('TBC003', 'S3956', 1, 'P4', 1, 1)"})
            direct(QString::fromUtf8(row));
    }
    // The sales kind over the whole year by customer and month, run.
    template <class Form> std::unique_ptr<Form> runSales()
    {
        // The steps follow a user's: choose the groups, bring the select box up to date with them,
        // fill in the dates, then query. The window is returned already run, and the checks here
        // are non-fatal, so a failed query is reported but the caller still gets its form.
        auto form = open<Form>(QStringLiteral("RK3581"));
        for (const char* field : {"CAUnitNm", "YearMonth"})
            form->GroupItems.Find(QString::fromLatin1(field))->SetSelected(true);
        form->frmSelectBox->RefreshLists();
        // The cast passes over cells whose input is not a date. Of the date cells, BeginDt gets 1
        // January and any other gets 31 December.
        for (const auto& cell : form->ConditionCells)
            if (auto* date = qobject_cast<QDateTimeEdit*>(cell->InputControl.data()))
                date->setDate(cell->FieldName == u"BeginDt" ? QDate(2026, 1, 1) : QDate(2026, 12, 31));
        EXPECT_TRUE(run(*form));
        EXPECT_TRUE(boxes.requests.isEmpty()) << (boxes.requests.isEmpty() ? QString() : boxes.requests.back().text).toStdString();
        return form;
    }

    // Made as the main window makes it: the kind handed over before the form is made.
    template <class Form = TvqCustomReportForm> std::unique_ptr<Form> open(const QString& kind)
    {
        // The data module, object number and kind are all set before Initialize, and the window is
        // shown last. The fixed size keeps the layout of the condition cells repeatable, since the
        // tests compare pixel positions.
        auto form = std::make_unique<Form>();
        form->setDataModule(dm.get());
        form->ObjectNo = ReportObject;
        form->SetPope();
        form->SetCustomObjectNo(kind);
        form->resize(900, 700);
        form->Initialize();
        form->show();
        return form;
    }
    static bool run(TvqReportFormExtend& form)
    {
        // The spy is connected before the query starts. Its wait counts only signals that arrive
        // while it is waiting, so the result is true when the report finishes through the event
        // loop within 20 seconds, and false on a timeout.
        QSignalSpy finished(&form, &TvqReportFormExtend::reportFinished);
        form.actQueryExecute();
        return finished.wait(20000);
    }
    static QStringList cellNames(const TvqCustomReportForm& form)
    {
        QStringList out;
        for (const auto& g : form.ConditionCells) out << g->FieldName;
        return out;
    }
};

TEST_P(CustomReportFormTest, AKindGivesTheWindowItsConditionCellsGroupFieldsSumsAndCaptions)
{
    auto form = open(QStringLiteral("CR1"));
    EXPECT_EQ(form->ResultDataset.ProcedureName(), u"RptCustomerSales;1");
    ASSERT_EQ(cellNames(*form), (QStringList{QStringLiteral("CustName"), QStringLiteral("Big"), QStringLiteral("Note")}))
        << "the condition fields in their order, the others not";
    // Two columns of 280-pixel cells: the captions 80 wide, the inputs after them.
    const struct {
        // A cell is 280 wide, an 80 pixel caption plus a 200 pixel input. With a margin of 10 the
        // second cell starts at 10 + 280 + 10 = 300, and the third wraps to the next row at y = 10
        // + 25 = 35. The input names are made of field name, field type and control class, so type
        // B gives a check box.
        int cell;
        QPoint label;
        const char* input;
    } places[] = {{0, {10, 10}, "CustName_C_TwwDBEdit"}, {1, {300, 10}, "Big_B_TwwCheckBox"}, {2, {10, 35}, "Note_C_TwwDBEdit"}};
    for (const auto& p : places) {
        const TComGroup& g = *form->ConditionCells[size_t(p.cell)];
        EXPECT_EQ(g.LabelControl->pos(), p.label) << p.input;
        EXPECT_EQ(g.InputControl->objectName(), QString::fromLatin1(p.input));
        EXPECT_EQ(g.InputControl->geometry(), QRect(p.label + QPoint(80, 0), QSize(200, 23))) << p.input;
    }
    EXPECT_EQ(form->ConditionCells[0]->LabelControl->text(), u"客户：");
    // The inputs of the second row end at 35 + 23 = 58, so the least height decides here and not
    // the cells.
    EXPECT_EQ(form->pcTop->height(), 130) << "two rows are lower than the least page";
    EXPECT_TRUE(form->Action(QStringLiteral("ActCollectCondition"))->isVisible());
    EXPECT_FALSE(form->Action(QStringLiteral("actPrint"))->isVisible());
    ASSERT_EQ(form->GroupItems.Count(), 1);
    EXPECT_EQ(form->GroupItems.Item(0).Caption, u"客户");
    EXPECT_EQ(form->GroupItems.Item(0).NameField, u"CustName");

    // The conditions reach the procedure's parameters of their names, a value
    // with the separators in it whole; an unchecked box says "0".
    qobject_cast<TEdit*>(form->ConditionCells[0]->InputControl.data())->setText(QStringLiteral(" 华东商贸 "));
    // The blanks around the customer name have to be gone by the time it reaches the procedure,
    // which compares names exactly. The note holds both characters that separate the condition
    // string, so cutting that string at each of them would pass a broken value.
    qobject_cast<TEdit*>(form->ConditionCells[2]->InputControl.data())->setText(QStringLiteral("a=b;c"));
    EXPECT_EQ(GetConditionValues(form->ConditionCells), u"CustName=华东商贸;Big=0;Note=a=b;c");
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(lastCall(), (QStringList{QStringLiteral("华东商贸"), QStringLiteral("0"), QStringLiteral("a=b;c")}));
    ASSERT_NE(form->ResultDataset.FindField(QStringLiteral("Amount")), nullptr);
    // The index is also the position of the value in a group node, so it must be found before
    // GetValue is called with it. The root then holds 100 + 50 = 150 for the two rows of 华东商贸.
    const int amount = form->TotalItems.IndexOf(QStringLiteral("Amount"));
    ASSERT_GE(amount, 0);
    EXPECT_EQ(form->Pages->GetActiveNode()->Root()->GetValue(amount).toString(), QStringLiteral("150")) << "the kind's sum";
    ASSERT_NE(form->GridConnect.FindField(QStringLiteral("CustName")), nullptr);
    EXPECT_EQ(form->GridConnect.FindField(QStringLiteral("CustName"))->DisplayLabel(), u"客户");
}

TEST_P(CustomReportFormTest, AnotherKindReplacesTheCellsAndAKindWithoutDefinitionKeepsTheLast)
{
    auto form = open(QStringLiteral("CR1"));
    // A QPointer becomes null when its object is destroyed, so this notices an input that was
    // merely hidden or taken out of the layout. The input must be gone by the time
    // OpenCustomReport returns.
    QPointer<QWidget> firstInput = form->ConditionCells[0]->InputControl.data();
    form->OpenCustomReport(QStringLiteral("CR2"));
    EXPECT_TRUE(form->ConditionCells.empty());
    EXPECT_TRUE(firstInput.isNull()) << "the first kind's cells leave the panel";
    EXPECT_TRUE(form->PanelControl->findChildren<QLabel*>().isEmpty());
    EXPECT_EQ(form->pcTop->height(), 130);
    for (const char* action : {"ActCollectCondition", "ActOverTurn", "ActUnitedColumn"})
        EXPECT_FALSE(form->Action(QString::fromLatin1(action))->isVisible()) << action << ": no group fields";
    EXPECT_EQ(form->GroupItems.Count(), 0);
    ASSERT_TRUE(run(*form));
    EXPECT_TRUE(lastCall().value(0).isEmpty()) << "a parameter without a condition keeps the base's value";
    EXPECT_EQ(form->GridConnect.FindField(QStringLiteral("Amount"))->DisplayLabel(), u"销售额");

    // No row of TAS105 has this kind number, so the procedure and the sum fields of CR2 must stay
    // in force and not be emptied.
    form->OpenCustomReport(QStringLiteral("NONE"));
    EXPECT_EQ(form->ResultDataset.ProcedureName(), u"RptCustomerSales;1");
    EXPECT_EQ(form->Kind.StatFields, u"Amount");
}

TEST_P(CustomReportFormTest, TheSalesKindReadsItsGroupsAndAGroupsLinesWhenShownAndShowsWhatEveryLineShows)
{
    addSales();
    auto everyLine = runSales<TEveryLineReportForm>();
    ASSERT_FALSE(everyLine->Pages->Grouped);
    // Taken first, from the window that reads every line, as the yardstick for the grouped one.
    // The rows are 8 lines, 6 pairs of customer and month (C3951 has two months, the other four
    // one each), 5 customers and the total, 20 together.
    const QStringList expected = shownRows(*everyLine);
    ASSERT_EQ(expected.size(), 8 + 6 + 5 + 1) << expected.join(u'\n').toStdString(); // lines, months, customers, total

    auto form = runSales<TvqCustomReportForm>();
    ASSERT_TRUE(form->Pages->Grouped) << "the kind's procedure grouped the lines";
    // This must come before anything opens a group, since shownRows would read the lines. The sums
    // checked next therefore come from the groups themselves and not from adding up lines in the
    // window.
    EXPECT_EQ(form->ResultDataset.RecordCount(), 0) << "no line read before one is shown";
    TReportRecordNode& node = *form->Pages->GetActiveNode();
    const TGroupNode& root = *node.Root();
    EXPECT_EQ(root.GetValue(form->TotalItems.IndexOf(QStringLiteral("TxSum"))).toString(), QStringLiteral("173.5688")) << "exact to the fourth decimal";
    EXPECT_EQ(root.GetValue(form->TotalItems.IndexOf(QStringLiteral("Num"))).toString(), QStringLiteral("18.8333"));
    // One month of one customer opened: its lines alone are read.
    TGroupNode* customer = root.Child(0)->AsGroup();
    TGroupNode* month = customer->Child(0)->AsGroup();
    // The month lies inside the customer, so both must be open before its lines are visible.
    // Setting the flags is followed by Refresh, after which the record count equals the children
    // of this one month.
    customer->Expanded = true;
    month->Expanded = true;
    node.Refresh();
    EXPECT_EQ(form->ResultDataset.RecordCount(), month->ChildCount());
    EXPECT_EQ(shownRows(*form), expected) << "captions, sums, lines and their order as every line gives them";
}

TEST_P(CustomReportFormTest, WhatNeedsEveryLineOnTheSalesKindGetsWhatEveryLineGives)
{
    addSales();
    // Each case does the same to the window of every line and to the grouped one; what it
    // tells besides the rows shown must be the same too.
    const struct {
        // The name labels failures through SCOPED_TRACE. The action returns what is worth
        // comparing besides the rows, or an empty string when the rows say it all.
        const char* name;
        std::function<QString(TvqCustomReportForm&)> act;
    } cases[] = {
        {"sorted by a line's column",
         [](TvqCustomReportForm& f) {
             // The product number belongs to a line and not to a group, so the order cannot be
             // worked out from the group sums alone.
             f.SortByColumn(QStringLiteral("PrdWithinNo"));
             return QString();
         }},
        {"grouped again on the customer only",
         [](TvqCustomReportForm& f) {
             // The pages are rebuilt without a new query, so the months of a customer have to
             // merge from what the window already has or can still read.
             f.GroupItems.Find(QStringLiteral("YearMonth"))->SetSelected(false);
             f.Pages->RebuildPages();
             return QString();
         }},
        {"totals turned over above their rows",
         [](TvqCustomReportForm& f) {
             f.SetTotalsBelow(false);
             return QString();
         }},
        {"asked again for a customer without lines",
         [](TvqCustomReportForm& f) {
             for (const auto& cell : f.ConditionCells)
                 if (cell->FieldName == u"CAUnitNm")
                     qobject_cast<TEdit*>(cell->InputControl.data())->setText(QStringLiteral("无此客户"));
             return QString::number(run(f));
         }},
        {"a group's lines in their window",
         [](TvqCustomReportForm& f) {
             TReportRecordNode& node = *f.Pages->GetActiveNode();
             // The grid is placed on the second customer's group row first, because
             // BuildGroupDetailDataSet takes no argument and works from where the window stands.
             // The amounts are joined in reading order, so a different order of the lines fails as
             // well.
             f.GridConnect.Locate(QStringLiteral("ID"), node.Root()->Child(1)->ID);
             auto lines = f.BuildGroupDetailDataSet();
             QStringList amounts;
             for (lines->First(); lines && !lines->Eof(); lines->Next())
                 amounts << lines->FieldByName(QStringLiteral("TxSum")).AsString();
             return amounts.join(u',');
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both windows are made anew for each case, since the actions change sorting, grouping,
        // totals or conditions and would otherwise carry over into the next one.
        auto everyLine = runSales<TEveryLineReportForm>();
        const QString expected = c.act(*everyLine);
        auto form = runSales<TvqCustomReportForm>();
        ASSERT_TRUE(form->Pages->Grouped);
        EXPECT_EQ(c.act(*form), expected);
        EXPECT_EQ(shownRows(*form), shownRows(*everyLine));
    }

    // A line saved after the groups were read: the window says so instead of showing other lines.
    auto form = runSales<TvqCustomReportForm>();
    // The new line falls into December of C3959, a group the window has already read with one line
    // and a sum of 66. Opening it now would show two lines under the old sum.
    direct(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, RowNo, PrdWithinNo, Num, TxSum) VALUES ('TBC003', 'S3955', 2, 'P4', 1, 1)"));
    QString said;
    // The lines are read inside shownRows, so that is where the exception comes from. If nothing
    // is thrown, the text stays empty and the comparison below fails.
    try {
        shownRows(*form);
    } catch (const Exception& e) {
        said = e.message();
    }
    EXPECT_EQ(said, QStringLiteral("报表的数据已经变化，请重新查询。"));
}

TEST_P(CustomReportFormTest, ManyGroupsAtOnceAreReadWithEveryLineAndFillEveryGroup)
{
    addSales();
    // More customers than groups are named in one read.
    for (int i = 0; i < 120; ++i) {
        // The number is padded to three digits, giving CM000 to CM119. Each of these customers
        // gets one bill with one line in October, so each adds one customer group and one month
        // group.
        direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitNm) VALUES ('CM%1', 'M%1')").arg(i, 3, 10, QLatin1Char('0')));
        direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, CAUnitNo) VALUES ('TBC003', 'SM%1', '2026-10-01 08:00:00', 'CM%1')")
                   .arg(i, 3, 10, QLatin1Char('0')));
        // The first arg fills the bill number and the second the amount, so the amounts run from 0
        // to 119 and a line put into the wrong group shows up in the comparison.
        direct(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, RowNo, PrdWithinNo, Num, TxSum) VALUES ('TBC003', 'SM%1', 1, 'P1', 1, %2)")
                   .arg(i, 3, 10, QLatin1Char('0'))
                   .arg(i));
    }
    auto everyLine = runSales<TEveryLineReportForm>();
    everyLine->SortByColumn(QStringLiteral("PrdWithinNo"));
    auto form = runSales<TvqCustomReportForm>();
    ASSERT_TRUE(form->Pages->Grouped);
    // Sorting by a line's column makes the grouped window fetch the lines of all its groups at
    // once. That gives 8 + 120 = 128 records; a higher count would mean lines read twice, and a
    // lower one groups left without theirs.
    form->SortByColumn(QStringLiteral("PrdWithinNo"));
    EXPECT_EQ(form->ResultDataset.RecordCount(), 128) << "every line once";
    EXPECT_FALSE(form->Pages->GetActiveNode()->ReportData()->HasUnreadRows());
    EXPECT_EQ(shownRows(*form), shownRows(*everyLine));
}

ORVIA_BOTH_BACKENDS(CustomReportFormTest);

} // namespace
