// "预算统计表" as the claims clerk runs it: each budget valid in the range
// with its claims in force (those in approval when asked), a split budget's
// claims counted on its parent or listed on its months, the rate of a
// budget and of a group as claims over budget, an empty budget at 0.00%.
#include "tests/modules/DemoOperatorFixture.h"
#include "tests/modules/inventory-reports/StatisticsReports.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/expenses/ExpensesModule.h"
#include "modules/expenses/reports/TRepReviewForm.h"
#include "modules/expenses/reports/TTCA002_01ReportForm.h"
#include "modules/expenses/reports/TViewVCA002Detail.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include "platform/ui/Edits.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/db/Field.h"

#include <QCheckBox>
#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::expenses;
using namespace orvia::testing;

namespace {

// Shared ground for the report tests. SetUp seeds the demo, adds budgets and claims with known
// amounts, logs the claims clerk in and opens the budget report. A test then sets the range and
// boxes, calls listed() to run the report, and reads the rows or follows an amount from the
// current row.
class BudgetStatisticsReportTest : public DemoOperatorTest {
protected:
    // The order matters: modules and demo data first, then the rows of these tests, then the
    // login, and last the report, which needs the operator's permissions.
    void SetUp() override
    {
        DemoOperatorTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before db is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // openReport finds the report classes by their code, so they must be registered before it
        // is called.
        registerExpensesModule();
        seed::seedDemo(*db);
        // The demo's December budget gets a claim in force and one in approval; a quarter budget is split
        // into two months, one of them claimed on; a budget of nothing is claimed on by none.
        const auto day = [](const char* text) { return storedDay(DateTime::fromQDate(QDate::fromString(QString::fromLatin1(text), Qt::ISODate))); };
        // Amounts are given in cents and written with two decimals, so 300000 becomes 3000.00. The
        // number doubles as the budget's name. A null parent is written as an unquoted NULL, which
        // is why the quotes belong to the argument and not to the statement.
        const auto budget = [&](const char* no, const char* from, const char* to, int cents, const char* parent) {
            direct(QStringLiteral("INSERT INTO TCA002 (BlNo, BlKindNo, BudgetName, ComNo, DeptNo, BudgetStartDt, BudgetCloseDt, BudgetTatalSum, "
                                  "ParentBudgetNo, AreaCourseTypeNo, BlProcStateNo, BlActStateNo) VALUES ('%1', 'TCA002', '%1', '01', '030101', '%2', '%3', "
                                  "%4, %5, '9', 'REA', 'Active')")
                       .arg(QLatin1String(no), day(from), day(to), QString::number(cents / 100.0, 'f', 2),
                            parent ? QStringLiteral("'%1'").arg(QLatin1String(parent)) : QStringLiteral("NULL")));
        };
        // The demo's budget has no amount of its own: it gets one.
        direct(QStringLiteral("UPDATE TCA002 SET BudgetTatalSum = 5000 WHERE BlNo = 'YS2612010001'"));
        // The quarter is 3000.00 while its two months hold 1000.00 each, so a rate shows which of
        // them it was taken over: 100.00 claimed is 3.33% of the parent but 10.00% of the month.
        budget("YSQ1", "2027-01-01", "2027-03-31", 300000, nullptr);
        budget("YSQ101", "2027-01-01", "2027-01-31", 100000, "YSQ1");
        budget("YSQ102", "2027-02-01", "2027-02-28", 100000, "YSQ1");
        // With a budget of 0.00 the rate has no divisor; the tests expect it to show as 0.00%.
        budget("YSZERO", "2026-12-01", "2026-12-31", 0, nullptr);
        // The claim's number is also its BlNo, and every claim is booked on subject FY010101,
        // which lies below both FY01 and FY0101 in the subject report.
        const auto claim = [&](const char* no, const char* budgetNo, int cents, const char* state) {
            direct(QStringLiteral("INSERT INTO TCA004 (ChargeExpenseNo, BlNo, ComNo, DeptNo, EmpNo, BudgetBlNo, ShiftToBlKindNo, BudgetSubjectNo, "
                                  "ExpenseSum, BlProcStateNo, BlActStateNo) VALUES ('%1', '%1', '01', '030101', '0003', '%2', 'TCA002', 'FY010101', %3, '%4', "
                                  "'Active')")
                       .arg(QLatin1String(no), QLatin1String(budgetNo), QString::number(cents / 100.0, 'f', 2), QLatin1String(state)));
        };
        // 300.00 in force (REA) and 200.00 in approval (STA) on a budget of 5000.00 give 6.00%, or
        // 10.00% when claims in approval are counted too.
        claim("BXT1", "YS2612010001", 30000, "REA");
        claim("BXT2", "YS2612010001", 20000, "STA");
        // Booked on the January month, not on the quarter, so the parent can only show it by
        // gathering its months' claims.
        claim("BXT3", "YSQ101", 10000, "REA");
        logInAs(seed::seeded::ClaimsOperatorLoginId);
        form = qobject_cast<TTCA002_01ReportForm*>(openReport("TCA002_01Report"));
        ASSERT_TRUE(form);
    }
    // Made as the menu makes it: on its object, with his rights there.
    TBudgetReportForm* openReport(const char* code)
    {
        // The rights are held per object, so the report's object number is looked up by its report
        // kind. The check is an EXPECT because ASSERT cannot be used in a function that returns a
        // value.
        const int object = count(QStringLiteral("SELECT ObjectNo FROM TAS051 WHERE ReportKindNo = '%1'").arg(QLatin1String(code)));
        EXPECT_GT(object, 0) << code;
        // The fixture owns the window through opened, so opening a second report deletes the
        // first. After that, form no longer points to a living window and neither it nor listed()
        // may be used.
        opened.reset(qobject_cast<QWidget*>(GetBillClass(QString::fromLatin1(code))->newInstance(Q_ARG(QWidget*, nullptr))));
        auto* report = qobject_cast<TBudgetReportForm*>(opened.get());
        if (!report) return nullptr;
        report->setDataModule(dm.get());
        report->Initialize();
        report->Permission = dm->Permission;
        // Only the rights on this report's own object are taken, so the window is tried with what
        // the clerk may do there.
        report->TakeRights(dm->Permission->RightsOn(object));
        report->ObjectNo = object;
        report->SetPope();
        report->resize(1100, 700);
        report->show();
        return report;
    }
    void TearDown() override
    {
        // The window was given the fixture's data module, so it goes before the base class takes
        // its own things down.
        opened.reset();
        DemoOperatorTest::TearDown();
    }
    // "budget claimed rate" per listed budget of this test and the demo's December one, by number.
    QStringList listed()
    {
        EXPECT_TRUE(runStatistics(*form)) << lastBox().toStdString();
        QStringList out;
        TDataSet& rows = form->GridConnect;
        // Other demo budgets may fall in the range too, so only the numbers these tests know are
        // kept. The rate is taken as display text, which checks its two decimals and percent sign
        // as well.
        for (rows.First(); !rows.Eof(); rows.Next())
            if (const QString no = rows.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(); no.startsWith(u"YSQ") || no == u"YSZERO" || no == u"YS2612010001")
            out << rows.FieldByName(QStringLiteral("BlNo")).AsString().trimmed() + u' ' +
                       QString::number(rows.FieldByName(QStringLiteral("ExpenseSum1")).AsCurrency().toDouble(), 'f', 2) + u' ' +
                       rows.FieldByName(QStringLiteral("DoRate")).DisplayText();
        // Sorted so that the comparison does not depend on the report's own order; expected lists
        // must be written in sorted order too.
        out.sort();
        return out;
    }
    std::unique_ptr<QWidget> opened;
    // Not owned: it points to the window held by opened.
    TTCA002_01ReportForm* form = nullptr;
};

TEST_P(BudgetStatisticsReportTest, EachBudgetShowsItsClaimsAndRateAndTheSplitSwitchListsTheParentOrItsMonths)
{
    // One run of the report per row: the range, the two boxes and the lines expected from
    // listed(). An empty list means that none of the known budgets is shown.
    const struct {
        QDate from, to;
        // months ticks the box that lists a split budget's months in place of the parent;
        // unaudited ticks the box that adds claims in approval.
        bool months, unaudited;
        QStringList rows;
    } cases[] = {
        {{2026, 12, 1}, {2026, 12, 31}, true, false, {"YS2612010001 300.00 6.00%", "YSZERO 0.00 0.00%"}},
        {{2026, 12, 1}, {2026, 12, 31}, true, true, {"YS2612010001 500.00 10.00%", "YSZERO 0.00 0.00%"}},
        // The months of the split, or its parent with the months' claims.
        {{2027, 1, 1}, {2027, 3, 31}, true, false, {"YSQ101 100.00 10.00%", "YSQ102 0.00 0.00%"}},
        {{2027, 1, 1}, {2027, 3, 31}, false, false, {"YSQ1 100.00 3.33%"}},
        // A budget closing on the last day of the range is in it; one closing after it is not.
        {{2027, 1, 1}, {2027, 2, 28}, false, false, {}},
    };
    for (const auto& c : cases) {
        form->DateTimePickerFrom->setDate(c.from);
        form->DateTimePickerTo->setDate(c.to);
        form->CheckBoxFJ->setChecked(c.months);
        form->UnAuditBox->setChecked(c.unaudited);
        EXPECT_EQ(listed(), c.rows) << c.from.toString(Qt::ISODate).toStdString() << " " << c.months << c.unaudited;
    }
    // The whole's rate is its claims over its budgets, not a sum of rates.
    form->DateTimePickerFrom->setDate(QDate(2026, 12, 1));
    form->DateTimePickerTo->setDate(QDate(2027, 3, 31));
    form->CheckBoxFJ->setChecked(true);
    form->UnAuditBox->setChecked(false);
    form->qBudgetKindNo->SetValue(QString());
    // The four are the December budget, YSZERO and the two months; YSQ1 is left out because its
    // months stand for it. The call also produces the rows that the totals below are read from.
    ASSERT_EQ(listed().size(), 4);
    // This sum has no date condition, so it matches the report only while every claim in force on
    // a budget belongs to one within the range above.
    const double claimed = scalar(QStringLiteral("SELECT SUM(ExpenseSum) FROM TCA004 WHERE BlProcStateNo = 'REA' AND BudgetBlNo IS NOT NULL")).toDouble();
    const double budgets = statisticsTotal(*form, "BudgetTatalSum");
    // Guards the division below.
    ASSERT_GT(budgets, 0);
    EXPECT_NEAR(statisticsTotal(*form, "ExpenseSum1"), claimed, 0.001);
    // The total is a fraction, not a percentage. Over the four budgets alone, 400.00 of 7000.00 is
    // about 0.0571, whereas adding their rates would give 0.16.
    EXPECT_NEAR(statisticsTotal(*form, "DoRate"), claimed / budgets, 0.000001);
}

TEST_P(BudgetStatisticsReportTest, AClaimedAmountListsExactlyTheClaimsBehindItAndASingleClaimOpensDirectly)
{
    form->DateTimePickerFrom->setDate(QDate(2026, 12, 1));
    form->DateTimePickerTo->setDate(QDate(2027, 3, 31));
    // Within this test the name hides the fixture's opened, which still owns the window.
    QStringList opened;
    // Records the bill that would be opened as its kind and number, such as "TCA004 BXT1".
    form->OnOpenBill = [&](const QString& kind, const QString& no) { opened << kind + u' ' + no; };
    QStringList traced;
    // Receives the dialog in place of a user, and its return value is the dialog's result. A
    // lambda that returns a value cannot use ASSERT, so a wrong dialog type is reported and then
    // left with mrCancel.
    form->RunDialog = [&](TvqRootForm& dialog) {
        auto* review = qobject_cast<TRepReviewForm*>(&dialog);
        EXPECT_TRUE(review);
        if (!review) return int(mrCancel);
        EXPECT_EQ(review->windowTitle(), QStringLiteral("预算报销回溯"));
        TDataSet& rows = review->DataSetOrigin;
        double sum = 0;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            traced << rows.FieldByName(QStringLiteral("ChargeExpenseNo")).AsString().trimmed();
            sum += rows.FieldByName(QStringLiteral("ExpenseSum")).AsCurrency().toDouble();
        }
        // trace() has put the report's cursor on the traced budget, so this is the amount that was
        // clicked.
        EXPECT_NEAR(sum, form->GridConnect.FieldByName(QStringLiteral("ExpenseSum1")).AsCurrency().toDouble(), 0.001) << "the claims it counts";
        // "显示列" hides the columns the clerk moves out of the grid.
        review->RunColumns = [](TDialogFilterColumn& chooser) {
            // Marks the memo alone. Columns pass from lbUnselect through lbSelected to the hidden
            // list, and those left in lbUnselect stay visible.
            for (int i = 0; i < chooser.lbUnselect->count(); ++i) chooser.lbUnselect->item(i)->setSelected(chooser.lbUnselect->item(i)->text() == u"备注");
            chooser.actSelect->trigger();
            // The memo is the only column moved so far, so it is expected as the first item.
            chooser.lbSelected->item(0)->setSelected(true);
            chooser.actVisSelect->trigger();
            return int(mrOk);
        };
        review->findChild<QPushButton*>(QStringLiteral("btnactViewCol"))->click();
        TColumn* memo = review->ReViewGrid->Columns().FindColumnByField(QStringLiteral("Memo"));
        EXPECT_TRUE(memo && !memo->Visible());
        EXPECT_TRUE(review->ReViewGrid->Columns().FindColumnByField(QStringLiteral("ChargeExpenseNo"))->Visible());
        // The summing loop left the cursor at the end, and a double click opens the current row;
        // going back to the first makes BXT1 the bill opened.
        rows.First();
        review->ReViewGridDblClick();
        return int(mrOk);
    };
    // Follows the claimed amount of one budget. Call it after listed(), as it needs the rows
    // loaded and sets the cursor itself. Both records are cleared first, so each case sees only
    // its own effects.
    const auto trace = [&](const char* budget) {
        opened.clear();
        traced.clear();
        EXPECT_TRUE(form->GridConnect.Locate(QStringLiteral("BlNo"), Variant(QString::fromLatin1(budget)))) << budget;
        form->OpenSourceBill(QStringLiteral("ExpenseSum1"));
    };
    // An empty traced list means that the claims window did not come up; an empty opened list
    // means that no bill was opened.
    const struct {
        bool unaudited;
        const char* budget;
        QStringList traced, opened;
    } cases[] = {
        {true, "YS2612010001", {"BXT1", "BXT2"}, {"TCA004 BXT1"}},  // the window lists both; a double click opens the first
        {false, "YS2612010001", {}, {"TCA004 BXT1"}},               // one claim: opened at once
        {false, "YSQ101", {}, {"TCA004 BXT3"}},
        {false, "YSZERO", {}, {}},                                  // nothing claimed: nothing shown
    };
    // The months box is not touched before this loop, so the YSQ101 case counts on the form
    // starting with months listed.
    for (const auto& c : cases) {
        form->UnAuditBox->setChecked(c.unaudited);
        ASSERT_FALSE(listed().isEmpty());
        trace(c.budget);
        EXPECT_EQ(traced, c.traced) << c.budget << c.unaudited;
        EXPECT_EQ(opened, c.opened) << c.budget << c.unaudited;
    }
    // The split parent traces its months' claims.
    form->CheckBoxFJ->setChecked(false);
    ASSERT_FALSE(listed().isEmpty());
    // The last case left claims in approval out, so the parent has one claim, BXT3 of its January
    // month, and it opens without a window.
    trace("YSQ1");
    EXPECT_EQ(opened, QStringList{QStringLiteral("TCA004 BXT3")});
}

TEST_P(BudgetStatisticsReportTest, APaidAmountOpensThePaymentsOfEveryListedBudgetWithTheClickedOneOpen)
{
    // Two payments on the January budget, 50 settled on the 15th and 70 on the 31st, add up to the
    // 120 expected below. The second falls on the month's last day to test that end of a range.
    direct(QStringLiteral("INSERT INTO TCB002 (PayBN, BlKindNo, BudgetBlNo, ComNo, SquareDt, SquareSum, BlProcStateNo) VALUES "
                          "('FKT1', 'TCB002', 'YSQ101', '01', '%1', 50, 'REA'), ('FKT2', 'TCB002', 'YSQ101', '01', '%2', 70, 'REA')")
               .arg(storedDay(DateTime::fromQDate(QDate(2027, 1, 15))), storedDay(DateTime::fromQDate(QDate(2027, 1, 31)))));
    form->DateTimePickerFrom->setDate(QDate(2027, 1, 1));
    form->DateTimePickerTo->setDate(QDate(2027, 3, 31));
    ASSERT_FALSE(listed().isEmpty());
    ASSERT_TRUE(form->GridConnect.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("YSQ101"))));
    EXPECT_NEAR(form->GridConnect.FieldByName(QStringLiteral("JZPaySum")).AsCurrency().toDouble(), 120, 0.001);
    // Writes the window's rows as one line. A budget row shows its toggle, "-" when open and "+"
    // when closed; a payment row shows its payment number instead. The cursor ends after the last
    // row, so a budget must be located again before it is toggled.
    const auto shown = [](TViewVCA002Detail& w) {
        QStringList out;
        TDataSet& rows = w.MainVQClientDataSet;
        for (rows.First(); !rows.Eof(); rows.Next())
            if (const QString no = rows.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(); no.startsWith(u"YSQ"))
                out << no + u' ' + rows.FieldByName(QStringLiteral("ExBtn")).AsString() + rows.FieldByName(QStringLiteral("PayBN")).AsString().trimmed();
        return out.join(u',');
    };
    // The checks inside the hook would pass unnoticed if no window came up; this flag shows that
    // it did.
    bool ran = false;
    form->RunDialog = [&](TvqRootForm& dialog) {
        auto* w = qobject_cast<TViewVCA002Detail*>(&dialog);
        EXPECT_TRUE(w);
        if (!w) return int(mrCancel);
        ran = true;
        EXPECT_EQ(shown(*w), QStringLiteral("YSQ101 -,YSQ101 FKT1,YSQ101 FKT2,YSQ102 +")) << "the clicked budget open";
        // Its "-" closes it; "全部展开" opens every budget; a budget without payments opens to no row.
        w->MainVQClientDataSet.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("YSQ101")));
        w->ToggleBudget();
        EXPECT_EQ(shown(*w), QStringLiteral("YSQ101 +,YSQ102 +"));
        w->CheckBoxExpandAll->click();
        EXPECT_EQ(shown(*w), QStringLiteral("YSQ101 -,YSQ101 FKT1,YSQ101 FKT2,YSQ102 -"));
        // The settlement days narrow the payments; a reversed range is refused.
        w->DateFrom->setDate(QDate(2027, 1, 20));
        // From the 20th to the 31st, FKT1 of the 15th drops out and FKT2 stays.
        w->DateTo->setDate(QDate(2027, 1, 31));
        w->BtnQuery->click();
        // The new query shows the budgets closed again, even after all were expanded, so YSQ101
        // has to be located and opened once more.
        w->MainVQClientDataSet.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("YSQ101")));
        w->ToggleBudget();
        EXPECT_EQ(shown(*w), QStringLiteral("YSQ101 -,YSQ101 FKT2,YSQ102 +")) << "the last day counts";
        // The start is still the 20th, so an end on the 10th reverses the range.
        w->DateTo->setDate(QDate(2027, 1, 10));
        EXPECT_FALSE(w->Query());
        EXPECT_EQ(w->LastMessage, QStringLiteral("起始日期不能大于截止日期！请重新输入！"));

        // "字段": the amounts offered as the number fields; hiding every column but the amount
        // keeps the toggle first and the budget number in sight. "导出" offers "TestFile".
        w->RunColumns = [](TDialogFilterColumn& chooser) {
            EXPECT_EQ(chooser.VQ_GroupBox1->text(), QStringLiteral("数值字段"));
            // Sends every offered column to the hidden list in two moves; the settlement amount is
            // then brought back step by step, through lbSelected to lbUnselect.
            chooser.actSelectAll->trigger();
            chooser.actVisSelectAll->trigger();
            // Sets the mark of each item either way, so nothing marked earlier is moved along.
            const auto pick = [](QListWidget& list, const QString& caption) {
                for (int i = 0; i < list.count(); ++i) list.item(i)->setSelected(list.item(i)->text().contains(caption));
            };
            pick(*chooser.lbUnVisible, QStringLiteral("结算金额"));
            chooser.actUnVisselect->trigger();
            pick(*chooser.lbSelected, QStringLiteral("结算金额"));
            chooser.actUnselect->trigger();
            // A count of one shows that the caption matched a single column.
            EXPECT_EQ(chooser.lbUnselect->count(), 1);
            return int(mrOk);
        };
        w->BtnField->click();
        QStringList visible;
        for (int i = 0; i < w->MainGrid->Columns().Count(); ++i)
            if (w->MainGrid->Columns()[i].Visible()) visible << w->MainGrid->Columns()[i].FieldName();
        // value(0) gives an empty string when no column is visible, so the check fails instead of
        // reading outside the list.
        EXPECT_EQ(visible.value(0), QStringLiteral("ExBtn")) << visible.join(u',').toStdString();
        EXPECT_TRUE(visible.contains(QStringLiteral("BlNo"))) << visible.join(u',').toStdString();
        EXPECT_TRUE(visible.contains(QStringLiteral("SquareSum")));
        EXPECT_FALSE(visible.contains(QStringLiteral("PaySum2"))) << "hidden as chosen";
        QString exported;
        // Takes the place of the real export, so no file is written and only the suggested name is
        // kept.
        w->RunExport = [&](TDBGrid&, const QString& name) { exported = name; };
        w->BtnExport->click();
        EXPECT_EQ(exported, QStringLiteral("TestFile"));
        return int(mrOk);
    };
    // Acts on the row located above, YSQ101, which is why that budget comes up open. The hook must
    // be set before this call.
    form->OpenSourceBill(QStringLiteral("PaySum1"));
    EXPECT_TRUE(ran);
}

TEST_P(BudgetStatisticsReportTest, TheSubjectReportGivesEachLineWhatTheBudgetFormShowsAndTracesTheClaimsAtOrBelowItsSubject)
{
    // This replaces the report opened by SetUp, so the rest of the test uses only report.
    auto* report = qobject_cast<TTCA002ReportForm*>(openReport("TCA002Report"));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->windowTitle(), QStringLiteral("预算科目统计表"));
    report->DateTimePickerFrom->setDate(QDate(2026, 12, 1));
    report->DateTimePickerTo->setDate(QDate(2026, 12, 31));
    ASSERT_TRUE(runStatistics(*report)) << lastBox().toStdString();
    // The demo budget's root and child lines; its claims in force and in approval used both (the office supplies are below them).
    QStringList lines;
    TDataSet& result = report->ResultDataset;
    for (result.First(); !result.Eof(); result.Next())
        if (result.FieldByName(QStringLiteral("BlNo")).AsString().trimmed() == u"YS2612010001")
            lines << result.FieldByName(QStringLiteral("BudgetSubjectNo")).AsString().trimmed() + u' ' +
                         QString::number(result.FieldByName(QStringLiteral("BudgetSum")).AsCurrency().toDouble(), 'f', 2) + u' ' +
                         QString::number(result.FieldByName(QStringLiteral("ExpenseSum")).AsCurrency().toDouble(), 'f', 2) + u' ' +
                         QString::number(result.FieldByName(QStringLiteral("DoRate")).AsFloat() * 100, 'f', 2) + u'%';
    lines.sort();
    // Claims in approval count as used here without any box to tick, so the expected sum takes all
    // three states.
    const double held = scalar(QStringLiteral("SELECT SUM(ExpenseSum) FROM TCA004 WHERE BudgetBlNo = 'YS2612010001' AND BlProcStateNo IN ('REA', 'INS', 'STA')")).toDouble();
    ASSERT_GT(held, 0);
    const QString used = QString::number(held, 'f', 2);
    // Dividing by 50 and by 10 gives the percentages of 5000.00 and 1000.00: a held sum of 500.00
    // would read 10.00% and 50.00%. Both lines show the full sum because the claims' subject lies
    // below each of them.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("FY01 5000.00 %1 %2%").arg(used, QString::number(held / 50, 'f', 2)),
                                  QStringLiteral("FY0101 1000.00 %1 %2%").arg(used, QString::number(held / 10, 'f', 2))}));
    // The line's used amount traces exactly its claims.
    QStringList traced;
    report->RunDialog = [&](TvqRootForm& dialog) {
        auto* review = qobject_cast<TRepReviewForm*>(&dialog);
        EXPECT_TRUE(review);
        if (!review) return int(mrCancel);
        for (review->DataSetOrigin.First(); !review->DataSetOrigin.Eof(); review->DataSetOrigin.Next())
            traced << review->DataSetOrigin.FieldByName(QStringLiteral("ChargeExpenseNo")).AsString().trimmed();
        return int(mrOk);
    };
    // The line to be traced lies below the root subject, so the levels are opened before it is
    // searched for in the grid.
    report->ExpandDeepestLevel();
    TDataSet& grid = report->GridConnect;
    bool found = false;
    for (grid.First(); !grid.Eof() && !found; grid.Next())
        found = grid.FieldByName(QStringLiteral("BlNo")).AsString().trimmed() == u"YS2612010001" &&
                grid.FieldByName(QStringLiteral("BudgetSubjectNo")).AsString().trimmed() == u"FY0101";
    ASSERT_TRUE(found) << "the line is shown";
    // The loop calls Next once more after the match, before its condition sees found, so the
    // cursor has moved past the line and is brought back here.
    grid.Prior();
    report->OpenSourceBill(QStringLiteral("ExpenseSum"));
    // The query selects by budget and not by subject, so it holds while all of this budget's
    // claims lie at or below FY0101. The order is compared too.
    EXPECT_EQ(traced, rows(QStringLiteral("SELECT ChargeExpenseNo FROM TCA004 WHERE BudgetBlNo = 'YS2612010001' AND BlProcStateNo IN ('REA', 'INS', 'STA') "
                                          "ORDER BY ChargeExpenseNo")));
}

} // namespace

// TEST_P only defines the tests; they run once the suite is given its parameters, which is left to
// this macro.
ORVIA_BOTH_BACKENDS(BudgetStatisticsReportTest);
