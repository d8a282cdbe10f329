// "销售明细表" as a user runs it from its code: deliveries saved through
// their form (one still waiting for its check), then the report's lines,
// sums and margins against the same condition over the bill tables.

#include "tests/modules/inventory-reports/StatisticsReports.h"
#include "tests/modules/sales-deliveries/DeliveriesFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/reports/ReportColumnCache.h"
#include "modules/inventory-reports/InventoryReportsModule.h"
#include "modules/inventory-reports/statistics/TRebateStatisticsForms.h"
#include "modules/inventory-reports/statistics/TTBC003ReportFormEx.h"
#include "modules/inventory-reports/statistics/TTBC003_5ReportForm.h"
#include "platform/core/BusinessClock.h"
#include "tests/support/LogIn.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QStandardPaths>

namespace orvia::testing {

namespace {

using modules::inventory_reports::TTBC003ReportFormEx;

// Checks the sales reports against figures taken straight from TBC003 (delivery heads) and TBC004
// (delivery lines). The fixture adds stock and switches the approval check off, deliver() saves
// bills through the entry form, and a test then opens a report, runs it and compares it with
// linesWhere() and sumWhere(), which both go through approved(). Deliveries have no negative side
// here, so amounts are summed as stored. A test that sets IFNeedCheck to 1 makes later deliveries
// wait, so bills meant to count have to be saved before that.
class SalesStatisticsTest : public DeliveriesTest {
protected:
    void SetUp() override
    {
        DeliveriesTest::SetUp();
        // The base SetUp() may have skipped or failed without leaving this function, and the
        // seeding below would then work on a setup that is not complete.
        if (IsSkipped() || HasFatalFailure()) return;
        modules::inventory_reports::registerInventoryReportsModule();
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(QStringLiteral("sales-statistics-%1").arg(QCoreApplication::applicationPid()));
        // The path is asked for after test mode and the application name are set, and the file is
        // removed so that no earlier column layout reaches the report.
        QFile::remove(ReportColumnCacheFile());
        // Ten pieces at a total cost of 50 agree with the cost price of 5. The tests deliver at
        // most 2 + 4 = 6 pieces of 9002, so the stock is enough.
        direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice) "
                              "VALUES ('C9', 'K9', '9002', 10, 50, 5)"));
        direct(QStringLiteral("UPDATE TAS033 SET IFNeedCheck = 0 WHERE BlKindNo = 'TBC003'"));
    }
    void TearDown() override
    {
        // Runs after a skipped or failed SetUp() too; a missing file does no harm.
        QFile::remove(ReportColumnCacheFile());
        DeliveriesTest::TearDown();
    }
    // A delivery typed and saved through its form: lines of (product, quantity, price).
    void deliver(std::initializer_list<std::tuple<const char*, double, int>> lines)
    {
        // The form comes back already appending, so only the lines remain to be typed. Each call
        // makes one bill with its own form.
        auto form = appendDelivery();
        for (const auto& [product, num, price] : lines)
            line(*form, product, {{"Num", Variant(num)}, {"Price", Variant(Currency::fromInt(price))}});
        EXPECT_EQ(save(*form), QString());
    }
    static QStringList lines(TvqReportFormExtend& form)
    {
        QStringList out;
        // Walks the result from its first row and leaves the cursor at the end. Trimming and
        // number format are the same as in linesWhere(), so the two lists can be compared as text.
        TDataSet& r = form.ResultDataset;
        for (r.First(); !r.Eof(); r.Next())
            out << QStringList{r.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(), r.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed(),
                               QString::number(r.FieldByName(QStringLiteral("Num")).AsFloat())}
                       .join(u'/');
        return out;
    }
    // The one place that limits the check queries to approved bills. The condition is put behind
    // an AND without brackets, so an OR at its top level would let unapproved bills in.
    static QString approved(const QString& where) { return QStringLiteral("M.BlProcStateNo = 'REA' AND ") + where; }
    QStringList linesWhere(const QString& where)
    {
        QStringList out;
        // Sorted by date, bill and row, the order the report is expected to keep, since the lists
        // are compared item by item.
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT M.BlNo, L.PrdWithinNo, L.Num FROM TBC004 L INNER JOIN TBC003 M ON "
                                                               "M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo WHERE %1 "
                                                               "ORDER BY M.OperationDt, M.BlNo, L.RowNo")
                                                    .arg(approved(where)));
        for (; !rows->Eof(); rows->Next())
            out << QStringList{rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString().trimmed(), QString::number(rows->Fields(2).AsFloat())}
                       .join(u'/');
        return out;
    }
    // Takes a whole SQL expression, not just a column, so a margin such as L.UnTxSum - L.SaleCost
    // can be summed in one query. A NULL within a line drops that line from the SUM, which is why
    // costs that may be missing are wrapped in COALESCE by the callers.
    double sumWhere(const QString& expression, const QString& where)
    {
        return scalar(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM TBC004 L INNER JOIN TBC003 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo "
                                     "WHERE %2")
                          .arg(expression, approved(where)))
            .toDouble();
    }
};

TEST_P(SalesStatisticsTest, TheReportCountsTheApprovedDeliveriesWithTheirMarginsAsTheBillTablesHoldThem)
{
    // Together with the next bill the approved quantity is 3 + 2 + 4 = 9, of which 9002 makes up
    // 6.
    deliver({{"9001", 3, 20}, {"9002", 2, 15}});
    deliver({{"9002", 4, 12}});
    // A delivery still waiting for its check counts nowhere.
    direct(QStringLiteral("UPDATE TAS033 SET IFNeedCheck = 1 WHERE BlKindNo = 'TBC003'"));
    // Would raise the quantity to 10 if the report let it in.
    deliver({{"9001", 1, 20}});
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC003 WHERE BlProcStateNo = 'REA'")), 2);
    // With a cost of 0 the margin would equal the untaxed sales, and a report that forgot the cost
    // would pass.
    ASSERT_GT(sumWhere(QStringLiteral("L.SaleCost"), QStringLiteral("1=1")), 0) << "the deliveries carry their sale cost";

    auto opened = openStatistics<TTBC003ReportFormEx>(*dm, "TBC003Report", BusinessClock::currentDate());
    auto* form = qobject_cast<TTBC003ReportFormEx*>(opened.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("销售明细表"));
    ASSERT_TRUE(form->ResultDataset.Active());
    EXPECT_EQ(form->ResultDataset.RecordCount(), 0);
    for (const char* field : {"Num", "SaleCost", "XHML", "MLL_2"})
        EXPECT_EQ(form->ResultDataset.FieldByName(QString::fromLatin1(field)).DataType(), ftFloat) << field;

    // Pairs a filter with the SQL condition it should equal. The lambdas act on the form by
    // reference, so they are to be run while it is open.
    const struct {
        const char* name;
        std::function<void()> choose;
        const char* where;
    } cases[] = {
        {"everything", [] {}, "1=1"},
        {"one product", [&] { form->qPrd->SetValue(QStringLiteral("9002")); }, "L.PrdWithinNo = '9002'"},
        // Nothing is received yet: every line is unreceived.
        {"unreceived", [&] { form->ReceiptStates.State1->click(); }, "1=1"},
        {"received", [&] { form->ReceiptStates.State3->click(); }, "1=2"},
        {"another customer", [&] { form->qCust->SetValue(QStringLiteral("WLS2")); }, "M.CAUnitNo = 'S2'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before has chosen; otherwise the filter on 9002 would also narrow
        // the receipt cases.
        form->qPrd->SetValue(QString());
        form->qCust->SetValue(QString());
        form->ReceiptStates.All->click();
        c.choose();
        ASSERT_TRUE(runStatistics(*form));
        const QString where = QString::fromLatin1(c.where);
        EXPECT_EQ(lines(*form), linesWhere(where));
        EXPECT_NEAR(statisticsTotal(*form, "Num"), sumWhere(QStringLiteral("L.Num"), where), 1e-9);
        EXPECT_NEAR(statisticsTotal(*form, "TxSum"), sumWhere(QStringLiteral("L.TxSum"), where), 1e-6);
        EXPECT_NEAR(statisticsTotal(*form, "SaleCost"), sumWhere(QStringLiteral("L.SaleCost"), where), 1e-6);
        // The margin is taken on sales without tax, less the cost. Using TxSum here would count
        // the tax as profit.
        const double margin = sumWhere(QStringLiteral("L.UnTxSum - L.SaleCost"), where);
        EXPECT_NEAR(statisticsTotal(*form, "XHML"), margin, 1e-6);
        // Nothing has been received, so the unpaid amount is the full taxed amount of the lines
        // found.
        EXPECT_NEAR(statisticsTotal(*form, "UnPayTotal"), sumWhere(QStringLiteral("L.TxSum"), where), 1e-6);
        // The rate of the sum row is total margin over total untaxed sales, not the line rates
        // added up. Cases that find no lines have untaxed sales of 0 and are left out, as there is
        // no rate to divide for.
        if (const double untaxed = sumWhere(QStringLiteral("L.UnTxSum"), where); untaxed != 0)
            EXPECT_NEAR(statisticsTotal(*form, "MLL_2"), margin / untaxed, 1e-9);
    }
}

TEST_P(SalesStatisticsTest, TheAccountedReportTakesTheAccountedCostForTheSaleCostAndItsMargins)
{
    deliver({{"9001", 3, 20}, {"9002", 2, 15}});
    auto opened = openStatistics<modules::inventory_reports::TTBC003_1ReportFormEx>(*dm, "TBC003_1Report", BusinessClock::currentDate());
    auto* form = qobject_cast<modules::inventory_reports::TTBC003_1ReportFormEx*>(opened.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("核算商品销售统计表"));
    ASSERT_TRUE(runStatistics(*form));
    const QString all = QStringLiteral("1=1");
    // A line without an accounted cost counts as 0, both here and in the margin below.
    const double accounted = sumWhere(QStringLiteral("COALESCE(L.CalcCost, 0)"), all);
    // If both costs were equal, a report reading the wrong one would pass the checks that follow.
    ASSERT_NE(accounted, sumWhere(QStringLiteral("L.SaleCost"), all)) << "the two costs differ, so that the report shows which it took";
    EXPECT_NEAR(statisticsTotal(*form, "SaleCost"), accounted, 1e-6);
    EXPECT_NEAR(statisticsTotal(*form, "XHML"), sumWhere(QStringLiteral("L.UnTxSum"), all) - accounted, 1e-6);
    TDataSet& r = form->ResultDataset;
    // Checks row by row what the sums cannot show, since two wrong rows might cancel out in a
    // total.
    for (r.First(); !r.Eof(); r.Next())
        EXPECT_DOUBLE_EQ(r.FieldByName(QStringLiteral("SaleCost")).AsFloat(), r.FieldByName(QStringLiteral("ConsultCost")).AsFloat());
}

TEST_P(SalesStatisticsTest, TheSalesStatisticsCountWholeBillsWithTheirMarginsAndRefuseAReversedOverdueRange)
{
    deliver({{"9001", 3, 20}, {"9002", 2, 15}});
    deliver({{"9002", 4, 12}});
    direct(QStringLiteral("UPDATE TAS033 SET IFNeedCheck = 1 WHERE BlKindNo = 'TBC003'"));
    deliver({{"9001", 1, 20}});

    using modules::inventory_reports::TTBC003_5ReportForm;
    using modules::inventory_reports::TTBC003_5ReportFormEx;
    // Both reports run over the same bills and through the same cases; they differ in title, class
    // and the cost they take. The bills are saved once, before the loop.
    for (const char* code : {"TBC003_05Report", "TBC003_05ExReport"}) {
        SCOPED_TRACE(code);
        const bool accounted = QLatin1String(code) == u"TBC003_05ExReport";
        auto opened = openStatistics<TTBC003_5ReportForm>(*dm, code, BusinessClock::currentDate());
        auto* form = qobject_cast<TTBC003_5ReportForm*>(opened.get());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), accounted ? QStringLiteral("核算销售统计表") : QStringLiteral("销售统计表"));
        // The accounted form derives from the plain one, so the cast to the base above succeeds
        // for either. This line tells whether the code opened the right one of the two.
        EXPECT_EQ(qobject_cast<TTBC003_5ReportFormEx*>(form) != nullptr, accounted);
        ASSERT_TRUE(form->ResultDataset.Active());
        EXPECT_EQ(form->ResultDataset.RecordCount(), 0);
        for (const char* field : {"TxSum", "SaleCost", "GrossPro", "ArriveSum", "NoVerifySum", "InvoiceUnSum", "OutAccountDate"})
            EXPECT_NE(form->ResultDataset.FindField(QString::fromLatin1(field)), nullptr) << field;

        // Chosen once for the report and then used for both the cost and the margin, so the two
        // checks cannot mix the two kinds of cost.
        const QString cost = accounted ? QStringLiteral("COALESCE(L.CalcCost, 0)") : QStringLiteral("L.SaleCost");
        // Nothing is received or invoiced yet.
        const struct {
            const char* name;
            std::function<void()> choose;
            const char* where;
            // Counts bills, not lines: the first delivery has two lines and the second one, so a
            // report by line would show 3 instead of 2.
            int bills;
        } cases[] = {
            {"everything", [] {}, "1=1", 2},
            {"unreceived", [&] { form->ReceiptStates.State1->click(); }, "1=1", 2},
            {"received", [&] { form->ReceiptStates.State3->click(); }, "1=2", 0},
            {"invoiced", [&] { form->KPGroup->setItemIndex(1); }, "1=2", 0},
            {"service income only", [&] { form->GathTypeNo->setItemIndex(2); }, "1=2", 0},
            {"another customer", [&] { form->qCust->SetValue(QStringLiteral("WLS2")); }, "M.CAUnitNo = 'S2'", 0},
            {"shared out oldest first", [&] { form->CheckApport->click(); }, "1=1", 2},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            form->qCust->SetValue(QString());
            // Clicks only when the box is off, as a click on a checked box would toggle it.
            // CheckVerifySum below is handled the same way.
            if (!form->ReceiptStates.All->isChecked()) form->ReceiptStates.All->click();
            form->KPGroup->setItemIndex(0);
            form->GathTypeNo->setItemIndex(0);
            if (!form->CheckVerifySum->isChecked()) form->CheckVerifySum->click();
            c.choose();
            ASSERT_TRUE(runStatistics(*form));
            // The fixed count comes before the sums, because an empty report and an empty check
            // query would agree on 0.
            EXPECT_EQ(form->ResultDataset.RecordCount(), c.bills);
            const QString where = QString::fromLatin1(c.where);
            EXPECT_NEAR(statisticsTotal(*form, "TxSum"), sumWhere(QStringLiteral("L.TxSum"), where), 1e-6);
            EXPECT_NEAR(statisticsTotal(*form, "SaleCost"), sumWhere(cost, where), 1e-6);
            EXPECT_NEAR(statisticsTotal(*form, "GrossPro"), sumWhere(QStringLiteral("L.UnTxSum - ") + cost, where), 1e-6);
            EXPECT_NEAR(statisticsTotal(*form, "NoVerifySum"), sumWhere(QStringLiteral("L.TxSum"), where), 1e-6);
            EXPECT_NEAR(statisticsTotal(*form, "InvoiceUnSum"), sumWhere(QStringLiteral("L.TxSum"), where), 1e-6);
        }
        // "未逾期" empties and disables the overdue days.
        form->OutAccountFDt->setText(QStringLiteral("3"));
        // The "3" typed before has to be gone afterwards. If it stayed, a hidden limit of three
        // days would still take part in the query.
        form->OverdueStateGroup->setItemIndex(2);
        EXPECT_TRUE(form->OutAccountFDt->text().isEmpty());
        EXPECT_FALSE(form->OutAccountFDt->isEnabled());
        ASSERT_TRUE(runStatistics(*form));
        EXPECT_EQ(form->ResultDataset.RecordCount(), 2);
        // Goes back to the first choice, which enables the day fields again so that the ranges
        // below can be typed.
        form->OverdueStateGroup->setItemIndex(0);
        EXPECT_TRUE(form->OutAccountTDt->isEnabled());
        // A reversed or unreadable range stops the query; the rows stay.
        const struct {
            const char *from, *to;
            // The message expected for the range: 5 to 2 is refused for its order, and "x" because
            // it is no whole number, even with the other end empty.
            QString refusal;
        } refusals[] = {{"5", "2", QStringLiteral("逾期区间最大值不能小于最小值")}, {"x", "", QStringLiteral("'x' is not a valid integer value")}};
        for (const auto& r : refusals) {
            SCOPED_TRACE(r.from);
            form->OutAccountFDt->setText(QString::fromLatin1(r.from));
            form->OutAccountTDt->setText(QString::fromLatin1(r.to));
            // Empties the recorded message boxes, so the last one read below belongs to this
            // query.
            boxes.requests.clear();
            // Calls the query action directly, since the refusal is the expected outcome here and
            // runStatistics() is used where a run should succeed.
            form->actQueryExecute();
            // Has to stop the test when no box came up, because last() must not be called on an
            // empty list.
            ASSERT_FALSE(boxes.requests.isEmpty());
            EXPECT_EQ(boxes.requests.last().text, r.refusal);
            // The two rows come from the run under the third overdue choice. A refusal that
            // cleared the result first would show 0.
            EXPECT_EQ(form->ResultDataset.RecordCount(), 2);
        }
        // Overdue from -1 day on: every bill due today or before (none is due later).
        form->OutAccountFDt->setText(QStringLiteral("-100000"));
        // A range from -100000 to 100000 days is in order and takes in both bills, which also
        // shows that a negative start is accepted.
        form->OutAccountTDt->setText(QStringLiteral("100000"));
        ASSERT_TRUE(runStatistics(*form));
        EXPECT_EQ(form->ResultDataset.RecordCount(), 2);
    }
}

TEST_P(SalesStatisticsTest, TheRebateReportSumsWhatTheApprovedSalesTookOfTheCustomersRebates)
{
    dm->EnabledObjects = QStringLiteral("'1513'");
    direct(QStringLiteral("INSERT INTO TAF075 (BrdClsNo, BrdClsCode, BrdClsName, StopUseState) VALUES ('B1', 'HG-BX', '海光冰箱', 1)"));
    direct(QStringLiteral("INSERT INTO TAF108 (RtnKindNo, RtnKindCode, RtnKindName, NoPath, NamePath, InPMark, SellPMark, StopUseState) "
                          "VALUES ('R1', 'XS', '销售返款', '/R1/', '/销售返款/', 0, 1, 1)"));
    // S1 was granted 1000 in B1.
    direct(QStringLiteral("INSERT INTO TBB007 (BlKindNo, BlNo, OperationDt, ComNo, CAUnitNo, BlProcStateNo, BlActStateNo) VALUES "
                          "('TBB007', 'XF1', '2026-12-01', 'C9', 'S1', 'REA', 'Active')"));
    // The grant of 1000 covers both rebates, 30 + 45 = 75, and names the same class B1 as the
    // rebate rows below.
    direct(QStringLiteral("INSERT INTO TBB008 (BlNo, RowNo, RowMark, RtnKindNo, RtnSum, BrdClsNo) VALUES ('XF1', 1, 1, 'R1', 1000, 'B1')"));
    // The first pass saves with the check off and is approved. The update at the end of that pass
    // makes the second delivery wait; running it again afterwards changes nothing.
    for (const int rebate : {30, 45}) {
        auto form = appendDelivery();
        line(*form, "9001", {{"Num", Variant(1)}, {"Price", Variant(Currency::fromInt(200))}});
        form->ADOTBC022.Append();
        form->ADOTBC022.FieldByName(QStringLiteral("BrdClsNo")).SetValue(QStringLiteral("B1"));
        form->ADOTBC022.FieldByName(QStringLiteral("TxSum")).SetValue(Variant(Currency::fromInt(rebate)));
        // Posted before save(), so the rebate row is stored together with its delivery.
        form->ADOTBC022.Post();
        EXPECT_EQ(save(*form), QString());
        // The second waits for its check.
        direct(QStringLiteral("UPDATE TAS033 SET IFNeedCheck = 1 WHERE BlKindNo = 'TBC003'"));
    }
    // Both rebates are in the table, so the 30 expected below shows that the report left the
    // waiting one out; 75 would mean it ignored the state.
    ASSERT_EQ(scalar(QStringLiteral("SELECT SUM(TxSum) FROM TBC022")).toDouble(), 75.0);

    auto opened = openStatistics<modules::inventory_reports::TTBC003_8ReportForm>(*dm, "TBC003_8Report", BusinessClock::currentDate());
    auto* form = qobject_cast<modules::inventory_reports::TTBC003_8ReportForm*>(opened.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("销售返款返还统计表"));
    ASSERT_TRUE(runStatistics(*form));
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "TxSum"), 30);
    EXPECT_EQ(form->ResultDataset.RecordCount(), 1);
}

TEST_P(SalesStatisticsTest, EachSalesDetailKeepsToItsOwnObjectsCompanyLimitsWhateverTheFormAsks)
{
    deliver({{"9001", 3, 20}});
    // The ordinary operator sees company C9 in the sales detail and only C8 in the accounted one.
    constexpr int Plain = 2975, Accounted = 2976;
    // Login 2 gets a different company for each object but the same four handles on both, so a
    // difference in the rows seen comes from the company list and not from a missing right.
    for (const auto& [object, companies] : {std::pair{Plain, "C9"}, {Accounted, "C8"}}) {
        direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList) VALUES (2, %1, '%2')").arg(object).arg(QLatin1String(companies)));
        for (const char* handle : {"28", "29", "30", "301"})
            direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, %1, '%2')").arg(object).arg(QLatin1String(handle)));
    }
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    // The data module keeps its own login number beside the database login, so both are changed to
    // the same operator.
    dm->LoginInfo.LoginID = 2;
    // Builds the form by hand instead of through openStatistics(), so that the object number can
    // be chosen. The lambda owns the form, which is destroyed when it returns the row count.
    const auto rowsSeen = [&](std::unique_ptr<TTBC003ReportFormEx> form, int object) {
        form->setDataModule(dm.get());
        form->Initialize();
        form->Permission = dm->Permission;
        // Rights and object number are handed over after Initialize() and before SetPope(), and
        // the form is shown last. Keep this order when copying the steps.
        form->TakeRights(dm->Permission->RightsOn(object));
        form->ObjectNo = object;
        form->SetPope();
        form->resize(1000, 700);
        form->show();
        form->DateTimePickerFrom->setDate(BusinessClock::currentDate().addDays(-30));
        form->DateTimePickerTo->setDate(BusinessClock::currentDate());
        // A client that forgets the limits and asks for C9.
        form->qCom->setLimitIDs(QString());
        form->qCom->SetValue(QStringLiteral("C9"));
        EXPECT_TRUE(runStatistics(*form));
        return form->ResultDataset.RecordCount();
    };
    // The delivery belongs to C9, which the plain object allows, so its one line is seen. This
    // also proves that the 0 below is not caused by a missing bill or a wrong date range.
    EXPECT_EQ(rowsSeen(std::make_unique<TTBC003ReportFormEx>(), Plain), 1);
    // The same request under an object that allows only C8 finds nothing. One shared list for both
    // objects would give 1 here.
    EXPECT_EQ(rowsSeen(std::make_unique<modules::inventory_reports::TTBC003_1ReportFormEx>(), Accounted), 0);
    // Puts the login number back before tear-down. The two checks above use EXPECT, so this line
    // is reached even when one of them fails.
    dm->LoginInfo.LoginID = 1;
}

} // namespace

// Instantiates the parameterised tests for the database backends; without it their bodies would
// not run.
ORVIA_BOTH_BACKENDS(SalesStatisticsTest);

} // namespace orvia::testing
