// "收款统计报表" and "付款统计报表" run from their codes over the demo's
// receipts and payments: every receipt or payment of the days once, by its
// confirmation, its amount split into inside and outside the group as the
// bill tables hold them; the internal bank's payments are not among the
// payments.
#include "tests/modules/DemoOperatorFixture.h"
#include "tests/modules/inventory-reports/StatisticsReports.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/forms/FormRoutines.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/cash/CashModule.h"
#include "modules/cash/internal/TTCB017_ReportForm.h"
#include "modules/cash/reports/TReportTypeStatisticsForms.h"
#include "modules/cash/reports/TPayMoney_ProjectReportFormEx.h"
#include "modules/cash/reports/TTCB020ReportFormEx.h"
#include "platform/core/BusinessClock.h"
#include "platform/ui/Screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QThread>

#include <algorithm>

using namespace orvia;
using namespace orvia::modules::cash;
using namespace orvia::testing;

namespace {

// Shared base of the report tests: each one opens a window on the seeded demo, runs it and holds
// its rows and totals against SQL read straight from the same database. The expectations therefore
// follow the seed, apart from a few fixed numbers written into the tests.
class FundTypeStatisticsTest : public DemoOperatorTest {
protected:
    void SetUp() override
    {
        DemoOperatorTest::SetUp();
        // A skip or a fatal failure in the base's SetUp only returns from that function. Without
        // this check the seeding below would go on and dereference db all the same.
        if (IsSkipped() || HasFatalFailure()) return;
        registerCashModule();
        seed::seedDemo(*db);
    }
    // Opens the report of a code and sets its days from three months back to the business date;
    // the caller still has to run it. A form that did not open comes back null, so each caller
    // asserts it first.
    template <class Form>
    std::unique_ptr<Form> report(const char* code)
    {
        auto form = opened<Form>(code);
        if (!form) return form;
        form->DateTimePickerFrom->setDate(from);
        form->DateTimePickerTo->setDate(BusinessClock::currentDate());
        return form;
    }
    // Walks the whole result and returns one column trimmed and sorted. Duplicates are kept, so a
    // bill listed twice makes the list differ from the stored one. The walk leaves the dataset's
    // cursor at the end.
    QStringList numbers(TvqReportFormExtend& form, const char* field)
    {
        QStringList out;
        TDataSet& r = form.ResultDataset;
        for (r.First(); !r.Eof(); r.Next()) out << r.FieldByName(QString::fromLatin1(field)).AsString().trimmed();
        out.sort();
        return out;
    }
    // The counterpart of numbers() for a query's first column, with the same trimming and sorting,
    // so that two lists are equal exactly when they hold the same values the same number of times,
    // whatever the row order.
    QStringList stored(const QString& sqlText)
    {
        QStringList out;
        auto rows = bills::openRows(dm->DBConn, sqlText);
        for (; !rows->Eof(); rows->Next()) out << rows->Fields(0).AsString().trimmed();
        out.sort();
        return out;
    }
    QString day(const QDate& d) { return storedDay(DateTime::fromQDate(d)); }
    // Set when the fixture is built, before SetUp runs. addMonths falls back to the last day of a
    // shorter month, so 31 May gives the end of February.
    const QDate from = BusinessClock::currentDate().addMonths(-3);
};

TEST_P(FundTypeStatisticsTest, EachSideListsItsBillsOfTheDaysOnceByTheirConfirmation)
{
    // The upper bound is the day after the business date and is compared with "<", so a bill of
    // the last day counts whatever its time: with 20 December as today, one of 15:30 that day is
    // below 21 December.
    const QString after = day(BusinessClock::currentDate().addDays(1)), start = day(from);
    struct Side {
        const char* code;
        const char* number;
        const char* source;
    };
    // A bill without SquareDt is dated by RecDt. Payments of kind TCB002_4 stay out, and
    // UniteSplitMark decides on the rest: no mark is in, 'T' is in only with a UniteSplitBlNo, 'F'
    // only without one. COALESCE makes NULL and empty text count alike.
    for (const Side& side : {Side{"TCB001_3Report", "GathBN", "SELECT GathBN FROM TCB001 WHERE COALESCE(SquareDt, RecDt) >= '%1' AND COALESCE(SquareDt, RecDt) < '%2'"},
                             {"TCB002_3Report", "PayBN",
                              "SELECT PayBN FROM TCB002 WHERE COALESCE(SquareDt, RecDt) >= '%1' AND COALESCE(SquareDt, RecDt) < '%2' AND BlKindNo <> 'TCB002_4' "
                              "AND (COALESCE(UniteSplitMark, '') = '' OR (UniteSplitMark = 'T' AND COALESCE(UniteSplitBlNo, '') <> '') "
                              "OR (UniteSplitMark = 'F' AND COALESCE(UniteSplitBlNo, '') = ''))"}}) {
        SCOPED_TRACE(side.code);
        const bool payments = QLatin1String(side.number) == QLatin1String("PayBN");
        // Held by the common base so that both sides share the checks below, while report() needs
        // the concrete class that belongs to the code.
        std::unique_ptr<TFundSideStatisticsForm> form;
        if (payments) form = report<TReportTCB002_3Form>(side.code);
        else form = report<TReportTCB001_3Form>(side.code);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->windowTitle(), payments ? QStringLiteral("付款统计报表") : QStringLiteral("收款统计报表"));
        const QString source = QString::fromLatin1(side.source).arg(start, after);
        // Each pair is an index of SureState and the condition it should stand for: 0 adds
        // nothing, 1 keeps state END, 2 the other states. The OR group in the payments' source is
        // in parentheses, so the appended AND narrows the whole condition.
        for (const auto& [state, term] : {std::pair{0, ""}, {1, " AND BlProcStateNo = 'END'"}, {2, " AND BlProcStateNo <> 'END'"}}) {
            SCOPED_TRACE(state);
            form->SureState->setItemIndex(state);
            // Emptied before the run so that a message printed on failure comes from this run and
            // not from an earlier one.
            boxes.requests.clear();
            ASSERT_TRUE(runStatistics(*form)) << lastBox().toStdString();
            ASSERT_TRUE(form->ResultDataset.Active()) << lastBox().toStdString();
            const QStringList expected = stored(source + QString::fromLatin1(term));
            // Two empty lists would compare as equal, so the run over all states must find
            // something. A single state may rightly have no bills.
            EXPECT_FALSE(expected.isEmpty() && state == 0);
            EXPECT_EQ(numbers(*form, side.number), expected);
            EXPECT_DOUBLE_EQ(statisticsTotal(*form, "SquareSum"), statisticsTotal(*form, "NBGLSum") + statisticsTotal(*form, "WBSum"));
        }
        if (payments) EXPECT_FALSE(numbers(*form, "PayBN").contains(QStringLiteral("NBFK2612020001"))) << "the internal bank's payment is not listed";
        // A contract number's text finds the bills that hold it anywhere; none holds this one.
        form->SureState->setItemIndex(0);
        form->QContratNo->setText(QStringLiteral("不存在的合同"));
        ASSERT_TRUE(runStatistics(*form));
        EXPECT_EQ(form->ResultDataset.RecordCount(), 0);
    }
}

TEST_P(FundTypeStatisticsTest, TheReceiptsGroupByTheLevelsOfTheirKindAndType)
{
    // A receipt typed "押金" (kind 3) earlier; the others carry their kind alone.
    const QString typed = text(QStringLiteral("SELECT MIN(GathBN) FROM TCB001 WHERE COALESCE(SquareDt, RecDt) >= '%1'").arg(day(from)));
    // MIN over no rows gives NULL, which reads as empty text. Stopping here keeps the update below
    // from running without a receipt to change.
    ASSERT_FALSE(typed.isEmpty());
    direct(QStringLiteral("UPDATE TCB001 SET GathPayTypeNo = '3', OtherGathPayClsNo = '301' WHERE GathBN = '%1'").arg(typed));
    auto form = report<TReportTCB001_3Form>("TCB001_3Report");
    ASSERT_TRUE(form);
    TSelectItem* kinds = nullptr;
    // Clears each grouping the form starts with, so that the one chosen below is the only one, and
    // remembers it by its caption. The pointer refers to an item owned by the form.
    for (int i = 0; i < form->GroupItems.Count(); ++i) {
        form->GroupItems.Item(i).SetSelected(false);
        if (form->GroupItems.Item(i).Caption == u"往来类型") kinds = &form->GroupItems.Item(i);
    }
    ASSERT_TRUE(kinds);
    // Both levels are ticked, 0 for the kind and 1 for the type under it. The result then carries
    // one name column for each level, called NameField followed by the level's digit.
    kinds->SetPeriodChecked(0, true);
    kinds->SetPeriodChecked(1, true);
    kinds->SetSelected(true);
    ASSERT_TRUE(runStatistics(*form)) << lastBox().toStdString();
    TDataSet& r = form->ResultDataset;
    // Puts the cursor on the changed receipt; the two checks that follow read the current row.
    ASSERT_TRUE(r.Locate(QStringLiteral("GathBN"), Variant(typed)));
    const QString kindName = kinds->NameField + u'0', typeName = kinds->NameField + u'1';
    EXPECT_EQ(r.FieldByName(kindName).AsString().trimmed(), text(QStringLiteral("SELECT GathPayKindName FROM TAS025 WHERE GathPayKindNo = '3'")));
    EXPECT_EQ(r.FieldByName(typeName).AsString().trimmed(), QStringLiteral("押金"));
    for (r.First(); !r.Eof(); r.Next())
        if (r.FieldByName(QStringLiteral("GathBN")).AsString().trimmed() != typed) {
            // For a receipt with a kind alone, the first level shows the same name as the row's
            // own GathPayTypeName. The first such row is enough, so the loop ends here.
            EXPECT_EQ(r.FieldByName(kindName).AsString().trimmed(), r.FieldByName(QStringLiteral("GathPayTypeName")).AsString().trimmed());
            break;
        }
    EXPECT_TRUE(form->Pages->GroupFieldList.contains(typeName)) << form->Pages->GroupFieldList.toStdString();
    // The total row is captioned in the first group column, by the default grouping too.
    for (const bool levels : {true, false}) {
        // The first pass looks at the run already made by levels. The second swaps that grouping
        // for the one by company and runs again, since the group columns change with it.
        if (!levels) {
            kinds->SetSelected(false);
            for (int i = 0; i < form->GroupItems.Count(); ++i)
                if (form->GroupItems.Item(i).Caption == u"公司") form->GroupItems.Item(i).SetSelected(true);
            ASSERT_TRUE(runStatistics(*form));
        }
        TDataSet& grid = form->GridConnect;
        // GroupFieldList is separated by commas, so "A0,A1" gives A0. It is read again in each
        // pass because the run before it may have changed the list.
        const QString first = form->Pages->GroupFieldList.split(u',').value(0);
        // The row with RcdFlg 1 is the total row; it is looked up in the grid's dataset, not in
        // the result.
        ASSERT_TRUE(grid.Locate(QStringLiteral("RcdFlg"), Variant(1))) << levels;
        EXPECT_EQ(grid.FieldByName(first).AsString(), QStringLiteral("合计")) << first.toStdString();
    }
}

TEST_P(FundTypeStatisticsTest, ThePaymentApplicationsShowWhatWasAskedPaidAndLeftUpToTheWholeLastDay)
{
    auto form = report<TTCB020ReportFormEx>("TCB020Report");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("付款申请统计表"));
    ASSERT_TRUE(runStatistics(*form)) << lastBox().toStdString();
    // The stored side has no date condition, so this also requires that the demo's applications
    // all fall within the three months.
    EXPECT_EQ(numbers(*form, "BlNo"), stored(QStringLiteral("SELECT BlNo FROM TCB020")));
    // The three totals belong together: 2100 asked, less 300 paid, leaves 1800.
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "ApplyPaySum"), 2100);
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "PaySum"), 300) << "the payment made from the first one";
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "UnPaySum"), 1800);

    // The last day counts whole; the approval states split the applications.
    const QDate last = QDate::fromString(text(QStringLiteral("SELECT MAX(PayDt) FROM TCB020")).left(10), Qt::ISODate);
    // Only the first ten characters of the stored value are parsed, so a time behind the date does
    // no harm. An empty table would give an invalid date and stop here.
    ASSERT_TRUE(last.isValid());
    form->DateTimePickerFrom->setDate(last.addDays(-1));
    form->DateTimePickerTo->setDate(last);
    ASSERT_TRUE(runStatistics(*form));
    EXPECT_EQ(form->ResultDataset.RecordCount(), 1);
    form->DateTimePickerFrom->setDate(from);
    form->DateTimePickerTo->setDate(BusinessClock::currentDate());
    // Each pair is an index of SPRGroup and the number of rows it must leave over the full three
    // months, which were set again just above.
    for (const auto& [state, rows] : {std::pair{1, 3}, {2, 0}}) {
        form->SPRGroup->setItemIndex(state);
        ASSERT_TRUE(runStatistics(*form));
        EXPECT_EQ(form->ResultDataset.RecordCount(), rows) << state;
    }

    // By the top level of the departments: each application under the top of its department's tree.
    form->SPRGroup->setItemIndex(0);
    TSelectItem* departments = nullptr;
    for (int i = 0; i < form->GroupItems.Count(); ++i) {
        form->GroupItems.Item(i).SetSelected(false);
        if (form->GroupItems.Item(i).Caption == u"部门") departments = &form->GroupItems.Item(i);
    }
    ASSERT_TRUE(departments);
    // Only level 0 is ticked, so the result has a single department column, holding the top of the
    // tree.
    departments->SetPeriodChecked(0, true);
    departments->SetSelected(true);
    ASSERT_TRUE(runStatistics(*form)) << lastBox().toStdString();
    const QString top = departments->NameField + u'0';
    EXPECT_TRUE(form->Pages->GroupFieldList.contains(top)) << form->Pages->GroupFieldList.toStdString();
    TDataSet& r = form->ResultDataset;
    int placed = 0;
    for (r.First(); !r.Eof(); r.Next()) {
        const QString dept = r.FieldByName(QStringLiteral("DeptNo")).AsString().trimmed();
        if (dept.isEmpty()) continue;
        const QString path = text(QStringLiteral("SELECT NoPath FROM TAF066 WHERE DeptNo = '%1'").arg(dept));
        // NoPath lists department numbers from the top down, parted by slashes. Empty parts are
        // skipped so that a leading slash does not count: "/01/0102" gives 01, whose name the
        // level column must show.
        const QString head = path.split(u'/', Qt::SkipEmptyParts).value(0);
        EXPECT_EQ(r.FieldByName(top).AsString().trimmed(), text(QStringLiteral("SELECT DeptNm FROM TAF066 WHERE DeptNo = '%1'").arg(head))) << dept.toStdString();
        ++placed;
    }
    // Rows without a department are passed over above, so this makes sure that at least one row
    // was really compared.
    EXPECT_GT(placed, 0);
}

TEST_P(FundTypeStatisticsTest, ThePaymentPlanShowsTheOverdueAndTheDueDatesOfTheOpenReceiptsAndNarrowsThemWithoutAQuery)
{
    // Opened without report(), because this window takes its days from FromDate and a number of
    // days in Between.
    auto form = opened<TPayMoney_ProjectReportFormEx>("PayMoney_ProjectReport");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("付款计划报表"));
    EXPECT_EQ(form->qRecMan->Filter(), QStringLiteral("ID = '%1'").arg(text(QStringLiteral("SELECT RecManNo FROM TBC001 WHERE BlNo = 'JD2612050001'"))))
        << "the makers of the open receipts with plans are offered";
    const QDate later = QDate::fromString(text(QStringLiteral("SELECT MAX(PayCloseDt) FROM TCB008 WHERE BlNo = 'JD2612050001'")).left(10), Qt::ISODate);
    ASSERT_TRUE(later.isValid());
    // From five days before the later date over ten days: the earlier one is overdue, the later one due.
    form->FromDate->setDate(later.addDays(-5));
    // With a later date of 20 December the span would run from the 15th to the 25th: the later
    // instalment lies inside it, the earlier one before its start.
    form->Between->setValue(10);
    ASSERT_TRUE(runStatistics(*form)) << lastBox().toStdString();
    QStringList got;
    TDataSet& r = form->ResultDataset;
    // Read from the last row back to the first, so got[0] is the bottom row of the result. The
    // overdue row thus stands below the due one.
    for (r.Last(); !r.Bof(); r.Prior())
        got << r.FieldByName(QStringLiteral("BlNo")).AsString().trimmed() + u'/' + r.FieldByName(QStringLiteral("PayTypeNm")).AsString().trimmed() + u'/' +
                   r.FieldByName(QStringLiteral("ShouldPaySum")).AsCurrency().toString();
    ASSERT_EQ(got.size(), 2) << got.join(u' ').toStdString();
    EXPECT_TRUE(got[0].startsWith(QStringLiteral("JD2612050001/逾期/"))) << got.join(u' ').toStdString();
    EXPECT_TRUE(got[1].startsWith(QStringLiteral("JD2612050001/到期/"))) << got.join(u' ').toStdString();
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "ShouldPaySum"), text(QStringLiteral("SELECT Sum FROM VCC010 WHERE BlKindNo = 'TBC001' AND BlNo = 'JD2612050001'")).toDouble());
    // "逾期" keeps the overdue row alone and sums it again, with no query.
    form->qPayTypeGroup->setItemIndex(1);
    // No run comes between the choice and the sums, so the new total can only come from narrowing
    // the rows already loaded.
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "ShouldPaySum"), statisticsTotal(*form, "GetSum"));
    // The overdue instalment is half of the receipt, so twice its amount gives the receipt's Sum
    // again.
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "ShouldPaySum") * 2,
                     text(QStringLiteral("SELECT Sum FROM VCC010 WHERE BlKindNo = 'TBC001' AND BlNo = 'JD2612050001'")).toDouble());
    // A span that ends before the later date leaves it out; a negative span is not taken.
    form->qPayTypeGroup->setItemIndex(0);
    // The span now ends three days before the later date, which leaves the overdue row alone.
    form->Between->setValue(2);
    ASSERT_TRUE(runStatistics(*form));
    EXPECT_EQ(form->ResultDataset.RecordCount(), 1);
    boxes.requests.clear();
    form->Between->setValue(-1);
    EXPECT_EQ(form->Between->value(), 0);
    EXPECT_EQ(lastBox(), QStringLiteral("日期跨度不能小于0。"));
}

// The demo receipt earns 2 % paid in full by 15 December; the confirmed
// application FKSQ2612100001 of 10 December is partly paid.
TEST_P(FundTypeStatisticsTest, ThePaymentPlanListsTheCashPointsOfTheDaysByRateAndThePlannedApplicationsOnRequest)
{
    auto form = opened<TPayMoney_ProjectReportFormEx>("PayMoney_ProjectReport");
    ASSERT_TRUE(form);
    TDataSet* companies = form->qCom->GetLookupDataSet();
    ASSERT_TRUE(companies && companies->Active() && !companies->IsEmpty());
    companies->First();
    EXPECT_EQ(form->qCom->Value(), companies->FieldByName(QStringLiteral("ID")).AsString().trimmed()) << "the first row offered";
    form->FromDate->setDate(QDate(2026, 12, 10));
    form->Between->setValue(10);
    // Puts each row into one text of bill, type, rate, amount and amount to pay, and sorts the
    // texts, so one comparison covers the whole result in any row order. It reads the form anew at
    // each call. An empty rate shows as two slashes in a row.
    const auto rows = [&] {
        QStringList got;
        TDataSet& r = form->ResultDataset;
        for (r.First(); !r.Eof(); r.Next())
            got << QStringList{r.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(), r.FieldByName(QStringLiteral("PayTypeNm")).AsString().trimmed(),
                               r.FieldByName(QStringLiteral("CashPointRateStr")).AsString().trimmed(),
                               r.FieldByName(QStringLiteral("GetSum")).AsCurrency().toString(),
                               r.FieldByName(QStringLiteral("ShouldPaySum")).AsCurrency().toString()}
                       .join(u'/');
        got.sort();
        return got.join(u' ');
    };
    const Currency open = *Currency::parse(text(QStringLiteral("SELECT NoVerifySum FROM VCC010 WHERE BlKindNo = 'TBC001' AND BlNo = 'JD2612050001'")));
    const Currency whole = *Currency::parse(text(QStringLiteral("SELECT Sum FROM VCC010 WHERE BlKindNo = 'TBC001' AND BlNo = 'JD2612050001'")));
    const Currency half = *Currency::parse(QString::number(whole.toDouble() / 2, 'f', 2));
    // A rate of 2 means that 98 % of the open amount is paid: 1000 open gives 980.
    const Currency discounted = *Currency::parse(QString::number(open.toDouble() * 0.98, 'f', 2));
    // With a receipt of 1000, all of it open, the two rows would end in 50/500/500 and 2/1000/980.
    // The due row comes first because rows() sorts by character code.
    const QString receipt = QStringLiteral("JD2612050001/到期/50/%1/%1 JD2612050001/现金点/2/%2/%3").arg(half.toString(), open.toString(), discounted.toString());

    ASSERT_TRUE(runStatistics(*form)) << lastBox().toStdString();
    EXPECT_EQ(rows(), receipt) << "the discount point of the days takes no share of the amount";
    // The list of rates is filled from the run: the entry for all, then the one rate found. It
    // stays disabled until the cash points are chosen.
    ASSERT_EQ(form->qPayTypeNm->count(), 2);
    EXPECT_EQ(form->qPayTypeNm->itemText(0), QStringLiteral("<全    部>"));
    EXPECT_EQ(form->qPayTypeNm->itemText(1), QStringLiteral("2%"));
    EXPECT_FALSE(form->qPayTypeNm->isEnabled());
    // "现金点" and its rate narrow the page without a query; "到期" turns the rate off again.
    form->qPayTypeGroup->setItemIndex(3);
    EXPECT_TRUE(form->qPayTypeNm->isEnabled());
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "ShouldPaySum"), discounted.toDouble());
    form->qPayTypeNm->setCurrentIndex(1);
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "GetSum"), open.toDouble());
    form->qPayTypeGroup->setItemIndex(2);
    EXPECT_FALSE(form->qPayTypeNm->isEnabled());
    // The rate must fall back to the first entry, or "2%" would stay chosen in a disabled box
    // while other rows are shown.
    EXPECT_EQ(form->qPayTypeNm->currentIndex(), 0);
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "ShouldPaySum"), half.toDouble());

    // With the planned business the confirmed application comes too, with what is left of it; the unconfirmed one does not.
    form->UnPayMark->setChecked(true);
    form->qCom->SetValue(QString());
    ASSERT_TRUE(runStatistics(*form)) << lastBox().toStdString();
    // The run itself puts the type back to 0, although it was left at 2; otherwise the new rows
    // would come up narrowed.
    EXPECT_EQ(form->qPayTypeGroup->ItemIndex(), 0);
    // The application asked for 1000 and 300 of it is paid, so 700 is left. It sorts before the
    // receipt's rows because F comes before J.
    EXPECT_EQ(rows(), QStringLiteral("FKSQ2612100001/到期//700/1000 ") + receipt);
    // A start after the point leaves it out: a discount once missed is not overdue.
    form->UnPayMark->setChecked(false);
    // The span is now 16 to 26 December, past the point of the 15th. The instalment is still due,
    // so its day lies in both this span and the first one.
    form->FromDate->setDate(QDate(2026, 12, 16));
    ASSERT_TRUE(runStatistics(*form)) << lastBox().toStdString();
    EXPECT_EQ(rows(), QStringLiteral("JD2612050001/到期/50/%1/%1").arg(half.toString()));
    EXPECT_EQ(form->qPayTypeNm->count(), 1);
}

// The plan's conditions are read where its controls live: on the window's
// thread before the report's thread runs, and never by that thread.
struct ThreadProbePlan : TPayMoney_ProjectReportFormEx {
    // One entry for each call of SetQueryParams, true when the call came on the application's
    // thread, where the widgets live.
    std::vector<bool> onWindowThread;
    // Notes the calling thread and then passes the call on unchanged, so the report fills its
    // parameters and runs as usual.
    void SetQueryParams(TParameters& params, bool emptyRun) override
    {
        onWindowThread.push_back(QThread::currentThread() == qApp->thread());
        TPayMoney_ProjectReportFormEx::SetQueryParams(params, emptyRun);
    }
};

TEST_P(FundTypeStatisticsTest, ThePaymentPlanReadsItsConditionsOnTheWindowsThreadOnly)
{
    // Made by its type and not from a code, so that the window is the probe itself.
    auto form = make<ThreadProbePlan>(1100, 700);
    form->FromDate->setDate(QDate(2026, 12, 10));
    form->Between->setValue(10);
    // Calls made while the window was built or its days were set do not count; only those of the
    // run below do.
    form->onWindowThread.clear();
    ASSERT_TRUE(runStatistics(*form)) << lastBox().toStdString();
    // An empty list holds no false entry either, so the count below proves something only if the
    // conditions were read at least once.
    ASSERT_FALSE(form->onWindowThread.empty());
    EXPECT_EQ(std::count(form->onWindowThread.begin(), form->onWindowThread.end(), false), 0) << "read by the report's thread";
    EXPECT_EQ(form->ResultDataset.RecordCount(), 2) << "the days set before the query";
}

TEST_P(FundTypeStatisticsTest, TheCashierOpensTheGroupsMoneyWindowsAndTheFundReportsFromTheFundMenuAndRunsEachReport)
{
    logInAs(seed::seeded::CashierLoginId);
    for (const char* code : {"TCB017", "TCB007_5", "TCB002_4", "TCB017Report", "TCB001_3Report", "TCB002_3Report", "TCB020Report",
                             "PayMoney_ProjectReport", "TCB001Report", "TCB001_002Report", "TCB001_002_DeptReport"}) {
        SCOPED_TRACE(code);
        // A menu entry's object is either a bill kind or a report kind, so both tables are joined
        // with outer joins and either may match. The count must be exactly one: none means the
        // code is missing from the menu, two that it is filed twice.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAS067 M LEFT OUTER JOIN TAS030 K ON K.ObjectNo = M.ObjectNo LEFT OUTER JOIN TAS051 R "
                                       "ON R.ObjectNo = M.ObjectNo WHERE M.SysNo = '31' AND (K.BlKindNo = '%1' OR R.ReportKindNo = '%1')")
                            .arg(QString::fromLatin1(code))),
                  1)
            << "filed under 资金管理";
        ASSERT_TRUE(FindBillClassEntry(QString::fromLatin1(code)));
        std::unique_ptr<QWidget> made(CreateObjectForm(GetBillClass(QString::fromLatin1(code)), QString::fromLatin1(code), ShowHidden));
        ASSERT_TRUE(made);
        made->resize(1100, 700);
        made->show();
        // The span is set before the run because it is a condition of the query; the start day
        // stays as the window chose it.
        if (auto* plan = qobject_cast<TPayMoney_ProjectReportFormEx*>(made.get())) plan->Between->setValue(60);
        if (auto* report = qobject_cast<modules::sales::TSalesReportForm*>(made.get())) {
            // A report may have no such date field; it then runs over the days it opened with.
            if (report->DateTimePickerFrom) report->DateTimePickerFrom->setDate(from);
            boxes.requests.clear();
            EXPECT_TRUE(runStatistics(*report)) << lastBox().toStdString();
            EXPECT_GT(report->ResultDataset.RecordCount(), 0) << "the demo's rows";
            EXPECT_FALSE(saveScreenshot(report, QStringLiteral("fund-report-%1").arg(QString::fromLatin1(code).toLower())).isEmpty());
        } else if (auto* bills = qobject_cast<TvqBaseInputForm*>(made.get())) {
            // A condition that holds for every row, so the check does not depend on a particular
            // bill.
            bills->Query(QStringLiteral("1=1"));
            EXPECT_GT(bills->datasetResult.RecordCount(), 0) << "the demo's bills";
        } else {
            // A window of some other class fails here instead of passing unchecked; the loop then
            // goes on with the next code.
            ADD_FAILURE() << "neither a bill window nor a report";
        }
    }
}

} // namespace

// Tests written with TEST_P run only once their suite is instantiated, which happens here for the
// whole fixture.
ORVIA_BOTH_BACKENDS(FundTypeStatisticsTest);
