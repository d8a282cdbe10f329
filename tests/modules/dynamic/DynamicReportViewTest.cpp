// One dynamic report in its view over vouchers of January to March 2026 on
// both backends: the empty first run shows the items without figures, the
// columns and captions follow the column flags, the range and the companies'
// opening dates are checked before any query, growth and structure switch
// without computing again and come back to the amounts exactly, zero items
// hide, and a month cell's voucher lines open their voucher.
#include "tests/modules/dynamic/DynamicFixture.h"

#include "database/procedures/ProcedureSupport.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/ActiveReport.h"
#include "framework/reports/user/ReportCalculate.h"
#include "platform/ui/Edits.h"
#include "framework/forms/formula/TSetProcdure.h"
#include "framework/forms/reports/TRecordNodeTree.h"
#include "framework/forms/reports/TvqTrendDialog.h"
#include "modules/reports/dynamic/TTAF221Form.h"
#include "modules/reports/dynamic/view/TDynamicReportViewForm.h"
#include "modules/reports/dynamic/view/TvqDynamicReportView_MoreFieldFm.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QCheckBox>
#include <QPushButton>
#include <QDateEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QLabel>
#include <QComboBox>
#include <QTimer>

using namespace orvia;
using namespace orvia::modules::dynamic;
using namespace orvia::testing;

namespace {

// Each test opens its own view on the report N3620 that is seeded here. Amounts reach the report
// through the formulas in TAF222, so every expected figure below can be worked out from the three
// vouchers and the formula of its item.
class DynamicReportViewTest : public DynamicTest {
protected:
    void SetUp() override
    {
        DynamicTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so without
        // this check the inserts would go on without a usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        procedures::ProcSql sql(*db);
        // The order matters: companies already present get StopUseState 0 first, then the two of
        // this test come in with 1. C3621 is inserted without TotalStartAccountDt, which the
        // opening-date check needs. RN3621 has level 2 straight after the level 1 item RN3620, so
        // it becomes its child. Its formula doubles the same subject, 3620, while RN3622 reads
        // subject 3699, which no voucher line uses, so its figures stay zero.
        for (const char* statement : {
                 "UPDATE TAF022 SET StopUseState = 0",
                 "INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState, TotalStartAccountDt) VALUES ('C3620', 'C3620', '总店', 1, '2025-01-01 00:00:00.000')",
                 "INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C3621', 'C3621', '新店', 1)",
                 "INSERT INTO TAF224 (GetDataProcNo, GetDataProcName, StorageProc, GetDataType) VALUES ('DPN3620', '科目发生', 'GetLedgerAmount', 1)",
                 "INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, NoPath) VALUES ('3620', '3620', '收入', '/3620/')",
                 "INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, NoPath) VALUES ('3699', '3699', '空科目', '/3699/')",
                 "INSERT INTO TAF220 (ReportNo, ReportName, ReportListKind, RecManNo) VALUES ('N3620', '收入分析', '0100', '0001')",
                 "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, Level, ListSn) VALUES ('N3620', 'RN3620', '收入', 1, 1)",
                 "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, Level, ListSn) VALUES ('N3620', 'RN3621', '主营', 2, 2)",
                 "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, Level, ListSn) VALUES ('N3620', 'RN3622', '零项', 1, 3)",
                 "INSERT INTO TAF222 (ReportProjNo, DataOriginNo, Expressions) VALUES ('RN3620', '3620', 'DPN3620[SubjectNo=3620]')",
                 "INSERT INTO TAF222 (ReportProjNo, DataOriginNo, Expressions) VALUES ('RN3621', '3621', 'DPN3620[SubjectNo=3620]*2')",
                 "INSERT INTO TAF222 (ReportProjNo, DataOriginNo, Expressions) VALUES ('RN3622', '3622', 'DPN3620[SubjectNo=3699]')",
             })
            direct(QString::fromUtf8(statement));
        // 100, 150 and 120 in the three months, on the tenth.
        const std::pair<int, int> vouchers[] = {{1, 100}, {2, 150}, {3, 120}};
        // The voucher number is 3620 plus the month, so February's is 3622; the test that opens a
        // voucher from a cell relies on this.
        for (const auto& v : vouchers) {
            const int month = v.first, sum = v.second;
            sql.execute(QStringLiteral("INSERT INTO TCC001 (VoucherID, ComNo, VoucherDt, EnterManNo) VALUES (?, 'C3620', ?, '0001')"),
                        {3620 + month, Variant(DateTime::fromDate(2026, month, 10))});
            // One line per voucher, on subject 3620 only. A second line here would change both the
            // month figures and the single record expected in the voucher list.
            sql.execute(QStringLiteral("INSERT INTO TCC002 (VoucherID, RowMark, SubjectNo, JDOrientation, Sum) VALUES (?, 1, '3620', 1, ?)"),
                        {3620 + month, Currency::fromInt(sum)});
        }
    }

    // Gives back a view that has done its empty run and has its range set to January to March
    // 2026, so the next query is the first one with figures. The caller owns the view; the data
    // module stays with the fixture and must outlive it, which holds as long as the view is a
    // local of the test.
    std::unique_ptr<TDynamicReportViewForm> open(const QString& flags)
    {
        auto view = std::make_unique<TDynamicReportViewForm>(nullptr, flags, QStringLiteral("N3620"));
        view->setDataModule(dm.get());
        view->resize(1000, 600);
        view->Initialize();
        view->show();
        // Holds for one run only: the run clears it again, so it has to be set before the query
        // and not after.
        view->EmptyRun = true;
        // An EXPECT and not an ASSERT, because the fatal form returns without a value and does not
        // compile in a function that returns the view.
        EXPECT_TRUE(query(*view)) << "the empty run";
        view->dtpBegin->setDate(QDate(2026, 1, 1));
        view->dtpEnd->setDate(QDate(2026, 3, 1));
        return view;
    }
    // Runs the report and waits until it has settled. False means either that no reportFinished
    // came within 20 seconds or that the timer was still active after the polling that follows.
    static bool query(TDynamicReportViewForm& view)
    {
        // The spy has to exist before the action runs, or a signal sent during Execute would be
        // missed.
        QSignalSpy finished(&view, &TvqReportFormExtend::reportFinished);
        view.Action(QStringLiteral("actQuery"))->Execute();
        // The signal may already be there when Execute returns. wait() looks only for a further
        // one, so calling it without the isEmpty check would sit out the whole time limit and
        // report a failure.
        if (finished.isEmpty() && !finished.wait(20000)) return false;
        // Every level opens a moment after the run.
        for (int i = 0; i < 100 && view.Timer->isActive(); ++i) QTest::qWait(50);
        // The loop above gives up after 100 turns of 50 ms, about 5 seconds, so the timer is asked
        // once more instead of taking the end of the loop as success.
        return !view.Timer->isActive();
    }
    // The shown cells of an item, as the grid shows them.
    static QStringList cells(TDynamicReportViewForm& view, const char* item, const QStringList& fields)
    {
        QStringList out;
        TClientDataSet& grid = view.GridConnect;
        // Locate leaves the grid's data set on the item found, so a call moves the current record.
        // A missing row or field comes back as a text in brackets, which makes the comparison fail
        // with a readable difference; the test for hidden zero items also uses the row text as its
        // expected value.
        if (!grid.Locate(QStringLiteral("ID"), Variant(QString::fromLatin1(item)))) return {QStringLiteral("(no row)")};
        for (const QString& f : fields) out << (grid.FindField(f) ? grid.FieldByName(f).DisplayText() : QStringLiteral("(no field)"));
        return out;
    }
    // Captions in the order of BuildColumnList. A listed name without a field in the data set is
    // left out, so a missing column shows up as a list that is too short.
    static QStringList captions(TDynamicReportViewForm& view)
    {
        QStringList out;
        for (const QString& name : view.BuildColumnList().split(u','))
            if (const TField* f = view.GridConnect.FindField(name)) out << f->DisplayLabel();
        return out;
    }
};

// Only a string of four flags is kept as given. A shorter one is not padded by its own digits and
// a longer one is not cut: 11111 becomes 0100, not 1111. The function is static and needs no
// database, hence a plain TEST outside the fixture.
TEST(DynamicReportView, ColumnFlagsOfAnotherLengthAreTheMonthAmounts)
{
    const struct {
        const char* given;
        const char* used;
    } cases[] = {{"0110", "0110"}, {"01", "0100"}, {"", "0100"}, {"11111", "0100"}, {"1001", "1001"}};
    for (const auto& c : cases)
        EXPECT_EQ(TDynamicReportViewForm::NormalisedFlags(QString::fromLatin1(c.given)), QString::fromLatin1(c.used)) << c.given;
}

TEST_P(DynamicReportViewTest, TheEmptyRunShowsTheItemsAndARealRunTheirMonths)
{
    auto view = open(QStringLiteral("0100"));
    TActiveReport* report = view->ActiveReport();
    ASSERT_TRUE(report);
    // The items as a tree: 主营 under 收入 (the nearest earlier item of a lower level).
    const auto items = view->ReportItems();
    // Fatal, since the lines below index the list up to 2.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0], std::make_pair(QStringLiteral("RN3620"), QStringLiteral("收入")));
    EXPECT_EQ(items[1], std::make_pair(QStringLiteral("RN3621"), QStringLiteral("  主营")));
    EXPECT_EQ(items[2].first, QStringLiteral("RN3622"));
    // The empty run has cleared its own mark, otherwise the query below would show no figures
    // either.
    EXPECT_FALSE(view->EmptyRun);

    ASSERT_TRUE(query(*view));
    EXPECT_EQ(view->BuildColumnList(), QStringLiteral("ReportItemName,202601,202602,202603"));
    EXPECT_EQ(captions(*view), QStringList({"项目", "26年1月", "26年2月", "26年3月"}));
    const QStringList months{QStringLiteral("202601"), QStringLiteral("202602"), QStringLiteral("202603")};
    // The voucher sums as they are: item 收入 reads subject 3620 with no factor.
    EXPECT_EQ(cells(*view, "RN3620", months), QStringList({"100.00", "150.00", "120.00"}));
    // The same subject times 2: 100, 150 and 120 become 200, 300 and 240. The parent 收入 keeps its
    // own formula's figure and does not add up its child.
    EXPECT_EQ(cells(*view, "RN3621", months), QStringList({"200.00", "300.00", "240.00"}));
    QStringList trend;
    view->GetTrendPeriods(trend);
    // The trend periods are the month columns alone, without the item name that leads the column
    // list.
    EXPECT_EQ(trend, months);

    // The printed rows carry the report's items and their marks; the report key is back afterwards.
    view->BuildPrintData();
    QStringList printed;
    // The numbers are trimmed before the comparison, so blanks that fill up a stored key do not
    // count. The order of the rows does count and follows ListSn.
    for (view->PrintData.First(); !view->PrintData.Eof(); view->PrintData.Next())
        printed << view->PrintData.FieldByName(QStringLiteral("ReportItemNo")).AsString().trimmed();
    EXPECT_EQ(printed, QStringList({"RN3620", "RN3621", "RN3622"}));
    EXPECT_EQ(view->ReportNoText, QStringLiteral("N3620"));
    EXPECT_TRUE(view->AltReportNoText.isEmpty());
}

// Read from the cases, the first flag puts an opening column before the months, the second gives
// the month amounts, the third a cumulative column beside each month and the fourth one cumulative
// column after the last month. Month captions carry 发生 or 累计 only when both stand side by side, as
// with 0110; otherwise the bare month is enough.
TEST_P(DynamicReportViewTest, CaptionsFollowTheFlags)
{
    const struct {
        const char* flags;
        QStringList captions;
    } cases[] = {
        {"0110", {"项目", "26年1月发生", "26年1月累计", "26年2月发生", "26年2月累计", "26年3月发生", "26年3月累计"}},
        {"0101", {"项目", "26年1月", "26年2月", "26年3月", "累计数"}},
        {"1100", {"项目", "期初数", "26年1月", "26年2月", "26年3月"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        // The flags go in through the constructor, so each case needs a view of its own.
        auto view = open(QString::fromLatin1(c.flags));
        ASSERT_TRUE(query(*view));
        EXPECT_EQ(captions(*view), c.captions);
    }
}

TEST_P(DynamicReportViewTest, AWrongRangeOrACompanyWithoutOpeningDateRunsNoQuery)
{
    auto view = open(QStringLiteral("0100"));
    // One case for each check: a start after the end, a company with no opening date, and a range
    // of January to February 2024 that lies wholly before the opening date 2025-01-01 of C3620.
    const struct {
        QDate from, to;
        const char* company;
        const char* message;
    } cases[] = {
        {QDate(2026, 3, 1), QDate(2026, 1, 1), "C3620", "请输入正确的年月范围。"},
        {QDate(2026, 1, 1), QDate(2026, 3, 1), "C3621", "新店 的开帐日期为空，请录入开帐日期后再制表。"},
        {QDate(2024, 1, 1), QDate(2024, 2, 1), "C3620", "总店 的开帐日期大于起止日期。"},
    };
    // The same view serves all cases, so each refusal must also leave it fit for the next attempt.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        view->dtpBegin->setDate(c.from);
        view->dtpEnd->setDate(c.to);
        view->qComNo->SetValue(QString::fromLatin1(c.company));
        // Emptied for each case so that the last request can only come from this run and not from
        // the case before.
        boxes.requests.clear();
        QSignalSpy finished(view.get(), &TvqReportFormExtend::reportFinished);
        view->Action(QStringLiteral("actQuery"))->Execute();
        // Fatal, because last() on an empty list is not allowed.
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes.requests.last().caption, QStringLiteral("提示"));
        // No reportFinished means the run ended at the check. The helper query() would be wrong
        // here, as it would wait 20 seconds for that signal.
        EXPECT_TRUE(finished.isEmpty());
        EXPECT_TRUE(view->Action(QStringLiteral("actQuery"))->isEnabled());
    }
}

TEST_P(DynamicReportViewTest, AnalysesSwitchWithoutQueryingAndComeBackExactly)
{
    auto view = open(QStringLiteral("0100"));
    // Before a real query the option groups do nothing.
    view->AnsyGroup1->click();
    view->ReportTypeGroup->setItemIndex(1);
    view->ReportTypeGroup->setItemIndex(0);
    ASSERT_TRUE(query(*view));
    const QStringList months{QStringLiteral("202601"), QStringLiteral("202602"), QStringLiteral("202603")};
    // Counted after the real run; the comparison near the end shows that all switching in between
    // worked on figures already fetched.
    const int calls = view->Calculator->ProcedureCalls;
    // Growth against the month before: January against the opening balance (none).
    view->AnsyGroup1->click();
    // February is (150 - 100) / 100 = 50%, March (120 - 150) / 150 = -20%. January has nothing to
    // divide by and stays blank instead of showing zero or an error.
    EXPECT_EQ(cells(*view, "RN3620", months), QStringList({"", "50.00%", "-20.00%"}));
    // Structure against 主营: 收入 is half of it, 主营 itself 1.
    // The choice is the insert-function dialog over this report's items; it opens on the base item already set.
    QStringList listed;
    QString openedOn;
    QString pick = QStringLiteral("RN3621");
    int answer = mrOk;
    // Stands in for the modal dialog, which would otherwise block the test. The locals are
    // captured by reference, so changing pick and answer between clicks steers the next opening,
    // and listed and openedOn tell what the dialog showed.
    view->RunBaseItemDialog = [&](TSetProcdure& choice) {
        EXPECT_EQ(choice.Mode(), 2);
        EXPECT_EQ(choice.windowTitle(), QStringLiteral("结构比基点报表项目选择窗"));
        EXPECT_EQ(choice.LabelReport->text(), QStringLiteral("报表项目"));
        EXPECT_TRUE(choice.GetDataType->isHidden());
        listed.clear();
        for (int r = 0; r < choice.datasetTreeDSGrid->rowCount(); ++r) listed << choice.datasetTreeDSGrid->item(r, 2)->text();
        // Read before SetCurrentItem, which would overwrite the item the dialog opened on.
        openedOn = choice.CurrentItemNo();
        // The choice is moved even when the answer is mrCancel, so the cancelled case shows that a
        // changed choice is dropped and not merely that nothing was chosen.
        choice.SetCurrentItem(pick);
        return answer;
    };
    // No base item is set yet, so choosing structure opens the dialog by itself; later changes go
    // through the BNCompNo button, which is visible only in this analysis.
    view->AnsyGroup2->click();
    EXPECT_FALSE(view->BNCompNo->isHidden());
    EXPECT_EQ(listed, QStringList({"收入", "主营", "零项"}));
    EXPECT_TRUE(openedOn.isEmpty());
    // Each month is divided by the base item's figure of the same month: 100/200, 150/300 and
    // 120/240.
    EXPECT_EQ(cells(*view, "RN3620", months), QStringList({"50.00%", "50.00%", "50.00%"}));
    EXPECT_EQ(cells(*view, "RN3621", months), QStringList({"100.00%", "100.00%", "100.00%"}));
    // Cancelled: the base item stays.
    pick = QStringLiteral("RN3620");
    answer = mrCancel;
    view->BNCompNo->click();
    EXPECT_EQ(openedOn, QStringLiteral("RN3621"));
    EXPECT_EQ(cells(*view, "RN3620", months), QStringList({"50.00%", "50.00%", "50.00%"}));
    answer = mrOk;
    view->BNCompNo->click();
    // With 收入 as the base the ratio turns round: 200/100, 300/150 and 240/120.
    EXPECT_EQ(cells(*view, "RN3621", months), QStringList({"200.00%", "200.00%", "200.00%"}));
    view->AnsyGroup0->click();
    EXPECT_TRUE(view->BNCompNo->isHidden());
    // The plain amounts return unrounded by the ratios between, so switching must work from the
    // kept amounts and not calculate back from percentages.
    EXPECT_EQ(cells(*view, "RN3620", months), QStringList({"100.00", "150.00", "120.00"}));
    EXPECT_EQ(view->Calculator->ProcedureCalls, calls) << "no figure asked again";

    // Zero items hide and come back.
    view->CheckNullRow->click();
    EXPECT_EQ(cells(*view, "RN3622", months), QStringList({"(no row)"}));
    EXPECT_EQ(cells(*view, "RN3620", months).first(), QStringLiteral("100.00"));
    view->CheckNullRow->click();
    // Only the row's presence is checked here, not how its zero figures are displayed.
    EXPECT_NE(cells(*view, "RN3622", months), QStringList({"(no row)"}));
}

TEST_P(DynamicReportViewTest, AMonthCellListsItsVoucherLinesAndADoubleClickOpensTheVoucher)
{
    auto view = open(QStringLiteral("0100"));
    ASSERT_TRUE(query(*view));
    ASSERT_TRUE(view->GridConnect.Locate(QStringLiteral("ID"), Variant(QStringLiteral("RN3620"))));
    // RecNo counts from 1, the row handed to the cell click from 0.
    const int row = view->GridConnect.RecNo() - 1;
    QStringList opened;
    view->OnOpenBill = [&](const QString& kind, const QString& no) { opened << kind + u'/' + no; };
    int shown = 0;
    // Takes the place of the modal window. The checks run inside it, while the voucher lines are
    // loaded, and the double click acts on the current record, so First() comes before it.
    view->RunReviewWindow = [&](TForm& window) {
        ++shown;
        EXPECT_EQ(window.windowTitle(), view->Caption() + QStringLiteral("回溯查询窗"));
        EXPECT_EQ(view->ReViewDataSet.RecordCount(), 1);
        view->ReViewDataSet.First();
        view->ReviewGridDblClick();
        return 1;
    };
    view->ReportListCellClick(row, QStringLiteral("202602"));
    // Needed as well as the checks in the callback: if the window never opened, those would not
    // run and nothing would fail.
    EXPECT_EQ(shown, 1);
    // February's voucher, 3620 + 2, and no other: the list is limited to the month of the clicked
    // cell.
    EXPECT_EQ(opened, QStringList({"TCC001/3622"}));
}

TEST_P(DynamicReportViewTest, Screenshots)
{
    auto view = open(QStringLiteral("0110"));
    ASSERT_TRUE(query(*view));
    view->AnsyGroup1->click();
    EXPECT_FALSE(saveScreenshot(view.get(), QStringLiteral("dynamic-report-view-growth")).isEmpty());
    auto desk = make<TTAF221Form>(900, 420);
    desk->BuildPanels();
    EXPECT_FALSE(saveScreenshot(desk.get(), QStringLiteral("dynamic-report-desk")).isEmpty());
}

// The TEST_P cases above run only through this instantiation, once for each backend.
ORVIA_BOTH_BACKENDS(DynamicReportViewTest);

} // namespace

namespace {

// Report N3630 with the header fields [A[B][C]][D]: its figures of January and
// February 2026 stored by item, month and leaf.
class ColumnFiguresViewTest : public DynamicTest {
protected:
    void SetUp() override
    {
        DynamicTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // No formulas here: the view reads stored figures. TAC070 has one record per company and
        // month, and TAC071 holds its sums under item|leaf, the leaves being numbered from 1 in
        // header order: A|B is 1, A|C is 2 and D is 3. So 'RN3630|3' in record 3630 is D of
        // January. Leaves without a record let the tests tell a missing figure from a stored one.
        for (const char* statement : {
                 "UPDATE TAF022 SET StopUseState = 0",
                 "INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState, TotalStartAccountDt) VALUES ('C3630', 'C3630', '总店', 1, '2025-01-01 00:00:00.000')",
                 "INSERT INTO TAF220 (ReportNo, ReportName, ReportListKind, RecManNo, FieldNameList) VALUES ('N3630', '分栏报表', '0100', '0001', '[A[B][C]][D]')",
                 "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, Level, ListSn) VALUES ('N3630', 'RN3630', '收入', 1, 1)",
                 "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, Level, ListSn) VALUES ('N3630', 'RN3631', '成本', 1, 2)",
                 "INSERT INTO TAC070 (FinanceDataID, ReportTemplateNo, ComNo, YearMonth) VALUES (3630, 'N3630', 'C3630', '2026-01-01 00:00:00.000')",
                 "INSERT INTO TAC070 (FinanceDataID, ReportTemplateNo, ComNo, YearMonth) VALUES (3631, 'N3630', 'C3630', '2026-02-01 00:00:00.000')",
                 "INSERT INTO TAC071 (FinanceDataID, ReportProjNo, Sum) VALUES (3630, 'RN3630|1', 11)",
                 "INSERT INTO TAC071 (FinanceDataID, ReportProjNo, Sum) VALUES (3630, 'RN3630|3', 13)",
                 "INSERT INTO TAC071 (FinanceDataID, ReportProjNo, Sum) VALUES (3631, 'RN3630|2', 22)",
                 "INSERT INTO TAC071 (FinanceDataID, ReportProjNo, Sum) VALUES (3631, 'RN3631|1', 5)",
             })
            direct(QString::fromUtf8(statement));
    }
    // Unlike the other fixture's open(), this one does not wait after Execute, and the tests read
    // the grid right after it too. The month range is left as the view sets it, so a test that
    // needs certain months sets both dates itself.
    std::unique_ptr<TvqDynamicReportView_MoreFieldFm> open()
    {
        auto view = std::make_unique<TvqDynamicReportView_MoreFieldFm>(nullptr, QString(), QStringLiteral("N3630"));
        view->setDataModule(dm.get());
        view->resize(1000, 600);
        view->Initialize();
        view->show();
        view->EmptyRun = true;
        view->Action(QStringLiteral("actQuery"))->Execute();
        return view;
    }
    // Titles of the visible figure columns in their present order, so a moved column shows. Figure
    // fields start with the month, as in 202601_1, which is how the item name column is kept out.
    // Looking at the first character requires that every visible column has a field name.
    static QStringList titles(TvqDynamicReportView_MoreFieldFm& view)
    {
        QStringList out;
        TDBGridColumns& columns = view.ReportList->Columns();
        for (int i = 0; i < columns.Count(); ++i)
            if (columns[i].Visible() && columns[i].FieldName().front().isDigit()) out << columns[i].Title();
        return out;
    }
};

TEST_P(ColumnFiguresViewTest, EachMonthHasAColumnPerLeafTitledByMonthAndPath)
{
    auto view = open();
    // The group A is no leaf itself; it only gives its name to the paths of B and C. Two levels of
    // brackets give the depth 2, even though D has just one.
    EXPECT_EQ(view->HeaderLeaves, QStringList({"A|B", "A|C", "D"}));
    EXPECT_EQ(view->HeaderDepth, 2);
    EXPECT_TRUE(view->CheckNullRow->isHidden());
    view->dtpBegin->setDate(QDate(2026, 1, 1));
    view->dtpEnd->setDate(QDate(2026, 2, 1));
    view->Action(QStringLiteral("actQuery"))->Execute();
    EXPECT_TRUE(view->Action(QStringLiteral("actQuery"))->isEnabled());
    // Months are the outer order and leaves the inner one, 2 times 3 columns, whether or not a
    // figure is stored for them.
    EXPECT_EQ(titles(*view), QStringList({"26年01月|A|B", "26年01月|A|C", "26年01月|D", "26年02月|A|B", "26年02月|A|C", "26年02月|D"}));
    TClientDataSet& grid = view->GridConnect;
    ASSERT_TRUE(grid.Locate(QStringLiteral("ID"), Variant(QStringLiteral("RN3630"))));
    QStringList cells;
    // 202601_2 has no record and is shown blank, not as 0.00.
    for (const char* f : {"202601_1", "202601_2", "202601_3", "202602_2"}) cells << grid.FieldByName(QString::fromLatin1(f)).DisplayText();
    EXPECT_EQ(cells, QStringList({"11.00", "", "13.00", "22.00"}));
    ASSERT_TRUE(grid.Locate(QStringLiteral("ID"), Variant(QStringLiteral("RN3631"))));
    EXPECT_EQ(grid.FieldByName(QStringLiteral("202602_1")).DisplayText(), QStringLiteral("5.00"));

    // One month: the month level is left out.
    view->dtpBegin->setDate(QDate(2026, 2, 1));
    view->Action(QStringLiteral("actQuery"))->Execute();
    // Only the start was moved, to the end date already set, so the range is February alone.
    EXPECT_EQ(titles(*view), QStringList({"A|B", "A|C", "D"}));

    // A column moved out of its group brings the group's other columns back beside the group's first.
    TDBGridColumns& columns = view->ReportList->Columns();
    const int first = columns.FindColumnByField(QStringLiteral("202602_1"))->Index();
    // Puts D between B and C, giving B, D, C. RegroupColumns then has to bring C back beside B,
    // which restores the first order.
    columns.Move(columns.FindColumnByField(QStringLiteral("202602_3"))->Index(), first + 1);
    view->RegroupColumns();
    EXPECT_EQ(titles(*view), QStringList({"A|B", "A|C", "D"}));

    // A failed run says why and leaves the window usable.
    direct(QStringLiteral("DROP TABLE TAC071"));
    // The table stays dropped, so this has to remain the last part of the test. Earlier requests
    // are cleared so that the message seen belongs to the failed run.
    boxes.requests.clear();
    view->Action(QStringLiteral("actQuery"))->Execute();
    EXPECT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(view->Action(QStringLiteral("actQuery"))->isEnabled());
    EXPECT_TRUE(view->isEnabled());
    // A mark left on after the failure would leave the view looking as if its run were still
    // going.
    EXPECT_FALSE(view->Busy);
}

TEST_P(ColumnFiguresViewTest, TheTrendHasALinePerCheckedItemAndLeafAndIsShownAgainUntilTheMarksChange)
{
    auto view = open();
    TAction* chart = view->Action(QStringLiteral("actCheckDirection"));
    std::vector<std::vector<QString>> shown;
    int windows = 0;
    // Copies the chart's matrix as texts each time the window opens. The copy is replaced on each
    // opening, so it shows what that opening was given, while the number of windows keeps
    // counting.
    view->RunTrendWindow = [&](TForm&) {
        ++windows;
        shown.clear();
        for (const auto& row : view->TrendDialog->Matrix) {
            shown.emplace_back();
            for (const Variant& v : row) shown.back().push_back(v.toString());
        }
        return mrOk;
    };
    boxes.requests.clear();
    // Only the empty run has taken place, so there is nothing to draw: a message appears and the
    // window count stays 0.
    view->actCheckDirectionExecute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请制表后再查看趋势！"));
    EXPECT_EQ(windows, 0);

    view->dtpBegin->setDate(QDate(2026, 1, 1));
    view->dtpEnd->setDate(QDate(2026, 2, 1));
    chart->setEnabled(true);
    view->Action(QStringLiteral("actQuery"))->Execute();
    // The first shown row (收入) is checked after a run.
    view->actCheckDirectionExecute();
    ASSERT_EQ(windows, 1);
    EXPECT_EQ(view->TrendDialog->Caption(), view->Caption() + QStringLiteral("趋势分析"));
    // The first row holds a blank corner and the months, each further row a label item(leaf) and
    // its figures. A missing figure counts as 0 here, where the grid leaves the cell blank, and
    // leaves without figures in a month still keep their line.
    const std::vector<std::vector<QString>> income{
        {"", "202601", "202602"}, {"收入(A|B)", "11", "0"}, {"收入(A|C)", "0", "22"}, {"收入(D)", "13", "0"}};
    EXPECT_EQ(shown, income);
    // The same marks and no run between: the chart window as it was.
    view->TrendDialog->Matrix[1][0] = Variant(QStringLiteral("kept"));
    view->actCheckDirectionExecute();
    EXPECT_EQ(windows, 2);
    // The text planted in the matrix is still there, so the second opening used the old lines;
    // building them again would have put 收入(A|B) back.
    EXPECT_EQ(shown[1][0], QStringLiteral("kept"));
    // Another item checked: the lines are made again, children before their parent and items in tree order.
    view->RowMarks->Select(Variant(QStringLiteral("RN3631")));
    view->actCheckDirectionExecute();
    // One row of months plus 2 items times 3 leaves. Select adds to the marks, so 收入 stays
    // checked.
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown[1][0], QStringLiteral("收入(A|B)"));
    // Row 4 is the first after the months and the three lines of 收入. Its January has no record and
    // gives 0, February the stored 5.
    EXPECT_EQ(shown[4], std::vector<QString>({"成本(A|B)", "0", "5"}));
    // Nothing checked.
    view->RowMarks->UnselectAll();
    boxes.requests.clear();
    view->actCheckDirectionExecute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请勾选需要查看项目后再查看趋势！"));
}

TEST_P(ColumnFiguresViewTest, TheItemTreesTitleAreaFollowsTheTitleLevelsOfEachRun)
{
    auto view = open();
    // Goes from three levels to two and back, so a height that only grows, or one kept from the
    // first run, would fail.
    const struct {
        QDate from;
        int levels; // month, group, leaf; or group and leaf for one month
    } runs[] = {{QDate(2026, 1, 1), 3}, {QDate(2026, 2, 1), 2}, {QDate(2026, 1, 1), 3}};
    view->dtpEnd->setDate(QDate(2026, 2, 1));
    for (const auto& run : runs) {
        view->dtpBegin->setDate(run.from);
        view->Action(QStringLiteral("actQuery"))->Execute();
        // The level count is checked first, because the height comparisons below would also agree
        // if the number of levels had not changed at all.
        ASSERT_EQ(view->ReportList->titleHeader()->levelCount(), run.levels);
        ASSERT_GT(view->frmRecordNode1->LevelButtonCount(), 0);
        EXPECT_EQ(view->TitleHeight(), view->ReportList->titleHeader()->sizeHint().height());
        // The item tree's level buttons stand beside the grid's titles and are one pixel higher
        // than the title area. They have to be resized on each run, or the tree's rows would no
        // longer line up with the grid's.
        EXPECT_EQ(view->frmRecordNode1->LevelButton(0)->height(), view->TitleHeight() + 1) << run.levels << " levels";
    }
    EXPECT_GT(view->TitleHeight(), 0);
}

TEST_P(ColumnFiguresViewTest, Screenshots)
{
    auto view = open();
    view->dtpBegin->setDate(QDate(2026, 1, 1));
    view->dtpEnd->setDate(QDate(2026, 2, 1));
    view->Action(QStringLiteral("actQuery"))->Execute();
    EXPECT_FALSE(saveScreenshot(view.get(), QStringLiteral("dynamic-report-multi-column-view")).isEmpty());
}

ORVIA_BOTH_BACKENDS(ColumnFiguresViewTest);

} // namespace
