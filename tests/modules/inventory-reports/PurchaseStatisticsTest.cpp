// "商品进货统计表" as a user runs it from its code: receipts and a return
// saved through their forms (one receipt still waiting for its check), then
// the report's lines and sums against the same condition over the bill tables.

#include "tests/modules/inventory-reports/StatisticsReports.h"
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/reports/ReportColumnCache.h"
#include "modules/inventory-reports/InventoryReportsModule.h"
#include "modules/inventory-reports/statistics/TTBC001ReportFormEx.h"
#include "modules/inventory-reports/statistics/TTBC001_3ReportFrom.h"
#include "modules/inventory-reports/statistics/TTBC001_4ReportFormEx.h"
#include "modules/inventory-reports/statistics/TRebateStatisticsForms.h"
#include "modules/stock-receipts/receipts/TTBC001Form.h"
#include "modules/stock-receipts/returns/TTBC001_2Form.h"
#include "platform/core/BusinessClock.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QStandardPaths>

namespace orvia::testing {

namespace {

using modules::inventory_reports::TTBC001ReportFormEx;

// Checks the purchase reports by working out their figures a second time straight from the bill
// tables. The fixture seeds a depot and operation types and switches the approval check off;
// receipt() and returnOf() save bills through the entry forms, and a test then runs a report and
// compares its rows and sums with SQL over TBC001 (bill heads) and TBC002 (bill lines), where
// state REA marks an approved bill. TAS033 is shared state: once a test sets IFNeedCheck to 1,
// bills of that kind saved afterwards wait, so the order of saving and switching decides what
// counts.
class PurchaseStatisticsTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        // A skip or fatal failure inside the base SetUp() returns from that function alone, so it
        // has to be asked for here before the seeding goes on.
        if (IsSkipped() || HasFatalFailure()) return;
        modules::inventory_reports::registerInventoryReportsModule();
        // Test mode and a name holding the process number are set before the cache path is first
        // asked for. Qt builds its per-application paths from both, so parallel test processes do
        // not meet in one folder.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(QStringLiteral("purchase-statistics-%1").arg(QCoreApplication::applicationPid()));
        // A column layout left by an earlier run could change what the report shows first.
        // Removing a file that does not exist merely returns false.
        QFile::remove(ReportColumnCacheFile());
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) VALUES "
                              "('K9', 'K9', '九号库', 'C9', 0, 1)"));
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) VALUES "
                              "('TBC001_9', 'JH', '普通进货', 'TBC001', 1), ('TBC001_29', 'TH', '普通退货', 'TBC001_2', 1)"));
        // Deleting before inserting leaves one TAS033 row per kind whether or not the seed data
        // had one. With IFNeedCheck 0 a saved receipt or return is approved at once; the tests
        // rely on this until they set it to 1.
        for (const char* kind : {"TBC001", "TBC001_2"}) {
            direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = '%1'").arg(QLatin1String(kind)));
            direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck) VALUES ('%1', 0)").arg(QLatin1String(kind)));
        }
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown() even after a skipped or failed SetUp(), so this has to cope
        // with a cache file that was never written.
        QFile::remove(ReportColumnCacheFile());
        PurchasingTest::TearDown();
    }
    // A receipt of the supplier saved through its form: lines of (product, quantity, price); its number.
    QString receipt(const char* supplier, std::initializer_list<std::tuple<const char*, double, int>> lines, const char* contract = "")
    {
        auto form = make<modules::stock_receipts::TTBC001Form>(1000, 700);
        // The helper returns a value, so it can use EXPECT but not ASSERT, which needs a void
        // function. A failure here is recorded and the steps below still run.
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        typeOrder(*form, supplier);
        type(*form, "DepotNo", QStringLiteral("K9"));
        // The default empty contract leaves the field untouched instead of typing an empty text
        // into it.
        if (*contract) type(*form, "ContractNo", QString::fromUtf8(contract));
        for (const auto& [product, num, price] : lines)
            line(*form, product, {{"Num", Variant(num)}, {"Price", Variant(Currency::fromInt(price))}});
        // save() gives back an empty text on success, so a refusal shows up as the text in the
        // failure message.
        EXPECT_EQ(save(*form), QString());
        // Takes the highest number of the kind as the bill just saved, which holds as long as new
        // numbers sort after the older ones. The kind condition keeps a return's number out.
        return text(QStringLiteral("SELECT MAX(BlNo) FROM TBC001 WHERE BlKindNo = 'TBC001'"));
    }
    // A return of the receipt's first line, saved through its form; its number.
    QString returnOf(const QString& receiptNo, double num)
    {
        // Works for a receipt whose first line is product 9001 at price 10, since product, price
        // and row mark are fixed below; the callers pass such receipts from S1.
        auto form = make<modules::stock_receipts::TTBC001_2Form>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        typeOrder(*form);
        type(*form, "DepotNo", QStringLiteral("K9"));
        type(*form, "ShiftToBlKindNo", QStringLiteral("TBC001"));
        type(*form, "ShiftToBN", receiptNo);
        // The three ShiftTo fields tie the line to row mark 1 of the source receipt. The quantity
        // is typed positive, and the sign is turned only when reports and checks read it:
        // returnOf(first, 1) is stored as 1 and compared as "/9001/-1".
        line(*form, "9001", {{"Num", Variant(num)}, {"Price", Variant(Currency::fromInt(10))}, {"ShiftToBlKindNo", Variant("TBC001")},
                             {"ShiftToBN", Variant(receiptNo)}, {"ShiftToBlRowMark", Variant(1)}});
        EXPECT_EQ(save(*form), QString());
        return text(QStringLiteral("SELECT MAX(BlNo) FROM TBC001 WHERE BlKindNo = 'TBC001_2'"));
    }
    // "bill/product/quantity" of the result's lines, in order.
    static QStringList lines(TvqReportFormExtend& form)
    {
        // Reads the dataset in its present order and leaves its cursor at the end. Both this and
        // linesWhere() trim the texts and format quantities with QString::number, so 4.0 becomes
        // "4" on either side and padding cannot cause a difference.
        QStringList out;
        TDataSet& r = form.ResultDataset;
        for (r.First(); !r.Eof(); r.Next())
            out << QStringList{r.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(), r.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed(),
                               QString::number(r.FieldByName(QStringLiteral("Num")).AsFloat())}
                       .join(u'/');
        return out;
    }
    // The approved lines from the bill tables, a return negative, in the report's order.
    QStringList linesWhere(const QString& where)
    {
        QStringList out;
        // The condition is written against the aliases M (head) and L (line) and is joined on with
        // AND, so one with an OR at its top level would need its own brackets. The ORDER BY
        // matters because the tests compare whole lists, not sets.
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT M.BlNo, L.PrdWithinNo, CASE WHEN M.BlKindNo = 'TBC001_2' THEN -L.Num "
                                                               "ELSE L.Num END FROM TBC002 L INNER JOIN TBC001 M ON M.BlKindNo = L.BlKindNo "
                                                               "AND M.BlNo = L.BlNo WHERE M.BlProcStateNo = 'REA' AND %1 "
                                                               "ORDER BY M.OperationDt, M.BlNo, L.RowNo")
                                                    .arg(where));
        for (; !rows->Eof(); rows->Next())
            out << QStringList{rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString().trimmed(), QString::number(rows->Fields(2).AsFloat())}
                       .join(u'/');
        return out;
    }
    double sumWhere(const char* column, const QString& where)
    {
        // COALESCE turns the NULL that SUM gives over no rows into 0, which the "1=2" cases
        // compare with. Both texts go in through one arg() call: the column replaces both places
        // of %1, and a percent sign inside the condition, as in 'HT-5%_1', is not scanned again.
        return scalar(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN M.BlKindNo = 'TBC001_2' THEN -L.%1 ELSE L.%1 END), 0) FROM TBC002 L INNER JOIN TBC001 M "
                                     "ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo WHERE M.BlProcStateNo = 'REA' AND %2")
                          .arg(QLatin1String(column), where))
            .toDouble();
    }
};

TEST_P(PurchaseStatisticsTest, TheReportCountsTheApprovedReceiptsAndReturnsAsTheBillTablesHoldThem)
{
    // The approved quantities come to 4 + 2 + 3 - 1 = 8 and the amounts to 80 + 60 - 10 = 130. The
    // contract holds "%" and "_" on purpose, as both are wildcards in a SQL LIKE.
    const QString first = receipt("S1", {{"9001", 4, 10}, {"9002", 2, 20}}, "HT-5%_1");
    const QString second = receipt("S2", {{"9002", 3, 20}});
    const QString returned = returnOf(first, 1);
    // A receipt still waiting for its check counts nowhere.
    direct(QStringLiteral("UPDATE TAS033 SET IFNeedCheck = 1 WHERE BlKindNo = 'TBC001'"));
    // Saved after the check was switched on, so it stays unapproved. If the report counted it, the
    // quantity would be 15 instead of 8.
    const QString waiting = receipt("S1", {{"9001", 7, 10}});
    // Makes sure of the starting point, the two receipts and the return, before the report is
    // judged by it. Otherwise a report and a check query that both find too little would still
    // agree.
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC001 WHERE BlProcStateNo = 'REA'")), 3);
    ASSERT_NE(text(QStringLiteral("SELECT BlProcStateNo FROM TBC001 WHERE BlNo = '%1'").arg(waiting)), QStringLiteral("REA"));
    ASSERT_EQ(linesWhere(QStringLiteral("M.ContractNo = 'HT-5%_1'")).size(), 2) << "the contract typed is kept";
    ASSERT_TRUE(linesWhere(QStringLiteral("1=1")).contains(returned + QStringLiteral("/9001/-1")));

    auto opened = openStatistics<TTBC001ReportFormEx>(*dm, "TBC001Report", BusinessClock::currentDate());
    // The cast proves that the report code led to the expected form class. The pointer is
    // borrowed: opened owns the form and has to outlive its use.
    auto* form = qobject_cast<TTBC001ReportFormEx*>(opened.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("商品进货统计表"));
    // The first show lays out the report's columns, typed, without rows.
    ASSERT_TRUE(form->ResultDataset.Active());
    EXPECT_EQ(form->ResultDataset.RecordCount(), 0);
    for (const char* field : {"Num", "TxSum", "NoVerifySum"}) {
        // The field is looked for with FindField() first, so that a missing column ends the test
        // with its name before FieldByName() is asked for it.
        ASSERT_NE(form->ResultDataset.FindField(QString::fromLatin1(field)), nullptr) << field;
        EXPECT_EQ(form->ResultDataset.FieldByName(QString::fromLatin1(field)).DataType(), ftFloat) << field;
    }

    // Each case pairs a filter on the form with the SQL condition it should equal. The supplier
    // picker takes "WLS2" where the bills hold 'S2'. The contract is searched as a part of the
    // text: "5%_" occurs in "HT-5%_1", while "5%%" does not, though as a LIKE pattern it would
    // match, so that case must find nothing.
    const struct {
        const char* name;
        std::function<void()> choose;
        const char* where;
    } cases[] = {
        {"everything", [] {}, "1=1"},
        {"one supplier", [&] { form->qCust->SetValue(QStringLiteral("WLS2")); }, "M.CAUnitNo = 'S2'"},
        {"the returns", [&] { form->qBlKindNo->SetValue(QStringLiteral("TBC001_2")); }, "M.BlKindNo = 'TBC001_2'"},
        {"one product", [&] { form->qPrd->SetValue(QStringLiteral("9002")); }, "L.PrdWithinNo = '9002'"},
        // The typed contract matches as typed, its "%" and "_" no wildcards.
        {"a contract", [&] { form->QContractNo->setText(QStringLiteral("5%_")); }, "M.ContractNo = 'HT-5%_1'"},
        {"a contract's lookalike", [&] { form->QContractNo->setText(QStringLiteral("5%%")); }, "1=2"},
        {"a later day", [&] { form->DateTimePickerFrom->setDate(BusinessClock::currentDate().addDays(1)); form->DateTimePickerTo->setDate(BusinessClock::currentDate().addDays(2)); }, "1=2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Filters stay on the form between runs, so they are put back before a case sets its own.
        // Without this the supplier of the second case would also narrow the third.
        form->qCust->SetValue(QString());
        form->qBlKindNo->SetValue(QString());
        form->qPrd->SetValue(QString());
        form->QContractNo->clear();
        // Thirty days back to today takes in the bills just saved. The reset has to come before
        // choose(), because the last case moves both dates past today.
        form->DateTimePickerFrom->setDate(BusinessClock::currentDate().addDays(-30));
        form->DateTimePickerTo->setDate(BusinessClock::currentDate());
        c.choose();
        ASSERT_TRUE(runStatistics(*form));
        const QString where = QString::fromLatin1(c.where);
        EXPECT_EQ(lines(*form), linesWhere(where));
        // Quantities and money are summed as floating-point numbers on one side and by the
        // database on the other, hence a tolerance instead of an exact match.
        EXPECT_NEAR(statisticsTotal(*form, "Num"), sumWhere("Num", where), 1e-9);
        EXPECT_NEAR(statisticsTotal(*form, "TxSum"), sumWhere("TxSum", where), 1e-6);
        // What is paid and what is open make up each line's amount.
        EXPECT_NEAR(statisticsTotal(*form, "VerifySum") + statisticsTotal(*form, "NoVerifySum"), sumWhere("TxSum", where), 1e-6);
    }
    // Still looks at the rows of the last case, "a later day", whose range starts tomorrow. A case
    // added after that one would change what is checked here.
    EXPECT_TRUE(lines(*form).isEmpty());
    (void)second;

    // A return's bill number opens the return, its source number the receipt, each by its own kind.
    form->DateTimePickerFrom->setDate(BusinessClock::currentDate().addDays(-30));
    form->DateTimePickerTo->setDate(BusinessClock::currentDate());
    // Restoring the dates is enough before this run, since the last pass of the loop had already
    // emptied the other filters and its case changed nothing but the dates.
    ASSERT_TRUE(runStatistics(*form));
    // The search below reads GridConnect, the rows shown, rather than the result. Expanding to the
    // deepest level brings up the rows that carry a bill number.
    form->ExpandDeepestLevel();
    QStringList bills;
    // Records the kind and number asked for, so the test can check them without a bill form.
    form->OnOpenBill = [&bills](const QString& kind, const QString& no) { bills << kind + u'/' + no; };
    TDataSet& grid = form->GridConnect;
    // The loop has no body: its condition stops the cursor on the return's row, which
    // OpenSourceBill() then reads. The Eof check below catches a return that is not in the grid.
    for (grid.First(); !grid.Eof() && grid.FieldByName(QStringLiteral("BlNo")).AsString().trimmed() != returned; grid.Next()) {}
    ASSERT_FALSE(grid.Eof());
    form->OpenSourceBill(QStringLiteral("BlNo"));
    form->OpenSourceBill(QStringLiteral("ShiftToBN"));
    // One row gives two kinds: BlNo leads to the return itself as TBC001_2, and ShiftToBN to the
    // receipt it came from as TBC001.
    EXPECT_EQ(bills, (QStringList{QStringLiteral("TBC001_2/") + returned, QStringLiteral("TBC001/") + first}));
}

TEST_P(PurchaseStatisticsTest, ThePurchaseStatisticsCountWholeBillsByTheirPaymentAndInvoiceStates)
{
    // This report has one row per bill, so the two lines here count as one row of 4 x 10 + 2 x 20
    // = 80. With 60 for the second receipt and -10 for the return, the whole comes to 130.
    const QString first = receipt("S1", {{"9001", 4, 10}, {"9002", 2, 20}});
    const QString second = receipt("S2", {{"9002", 3, 20}});
    const QString returned = returnOf(first, 1);
    direct(QStringLiteral("UPDATE TAS033 SET IFNeedCheck = 1 WHERE BlKindNo = 'TBC001'"));
    // Waits for its check and must not appear. Its number is not needed, because the expected row
    // counts below would show it.
    receipt("S1", {{"9001", 7, 10}});

    using modules::inventory_reports::TTBC001_3ReportFrom;
    auto opened = openStatistics<TTBC001_3ReportFrom>(*dm, "TBC001_3Report", BusinessClock::currentDate());
    auto* form = qobject_cast<TTBC001_3ReportFrom*>(opened.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("进货统计表"));
    ASSERT_TRUE(form->ResultDataset.Active());
    EXPECT_EQ(form->ResultDataset.RecordCount(), 0);
    for (const char* field : {"TxSum", "PaySum", "NOVerifySum", "unrecinvoicesum", "ReturnSum"})
        EXPECT_NE(form->ResultDataset.FindField(QString::fromLatin1(field)), nullptr) << field;
    EXPECT_FALSE(form->qRecManNo->isVisible());

    // "bill/amount" of the result's rows, and the same of the approved bills from the tables, a return negative.
    const auto bills = [form] {
        // Reads the result afresh at each call, so it is valid for the run just made and moves the
        // dataset's cursor to the end.
        QStringList out;
        TDataSet& r = form->ResultDataset;
        for (r.First(); !r.Eof(); r.Next())
            out << r.FieldByName(QStringLiteral("BlNo")).AsString().trimmed() + u'/' + QString::number(r.FieldByName(QStringLiteral("TxSum")).AsFloat());
        return out;
    };
    const auto billsWhere = [this](const char* where) {
        QStringList out;
        // Lines are summed up to their bill, with a return's amount negated, giving "number/-10"
        // for the return here. OperationDt is part of the GROUP BY because the ORDER BY uses it,
        // and strict SQL allows only grouped columns there.
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT M.BlNo, SUM(CASE WHEN M.BlKindNo = 'TBC001_2' THEN -L.TxSum ELSE L.TxSum END) "
                                                               "FROM TBC001 M INNER JOIN TBC002 L ON L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo "
                                                               "WHERE M.BlProcStateNo = 'REA' AND %1 GROUP BY M.OperationDt, M.BlNo "
                                                               "ORDER BY M.OperationDt, M.BlNo")
                                                    .arg(QLatin1String(where)));
        for (; !rows->Eof(); rows->Next()) out << rows->Fields(0).AsString().trimmed() + u'/' + QString::number(rows->Fields(1).AsFloat());
        return out;
    };
    // Nothing is paid or invoiced yet.
    const struct {
        const char* name;
        std::function<void()> choose;
        const char* where;
        // The expected ReturnSum, a positive 10 wherever the return is among the rows, although
        // the same bill brings -10 into TxSum.
        double returned;
        // A row count written by hand, so that a report and a check query that are both wrongly
        // empty do not pass as equal.
        int bills;
    } cases[] = {
        {"everything", [] {}, "1=1", 10, 3},
        {"one supplier", [&] { form->qCust->SetValue(QStringLiteral("WLS2")); }, "M.CAUnitNo = 'S2'", 0, 1},
        {"the returns", [&] { form->qBlKindNo->SetValue(QStringLiteral("TBC001_2")); }, "M.BlKindNo = 'TBC001_2'", 10, 1},
        {"paid", [&] { form->PaymentStates.State3->click(); }, "1=2", 0, 0},
        {"paid or unpaid", [&] { form->PaymentStates.State3->click(); form->PaymentStates.State1->click(); }, "1=1", 10, 3},
        {"invoiced", [&] { form->RadioGroup2->setItemIndex(1); }, "1=2", 0, 0},
        {"not invoiced", [&] { form->RadioGroup2->setItemIndex(2); }, "1=1", 10, 3},
        {"shared out oldest first", [&] { form->CheckApport->click(); form->PaymentStates.State1->click(); }, "1=1", 10, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->qCust->SetValue(QString());
        form->qBlKindNo->SetValue(QString());
        // click() on a box that is already checked would toggle it, so it is clicked only when it
        // is off. The same holds for CheckVerifySum below.
        if (!form->PaymentStates.All->isChecked()) form->PaymentStates.All->click();
        form->RadioGroup2->setItemIndex(0);
        if (!form->CheckVerifySum->isChecked()) form->CheckVerifySum->click();
        c.choose();
        ASSERT_TRUE(runStatistics(*form));
        EXPECT_EQ(bills().size(), c.bills);
        EXPECT_EQ(bills(), billsWhere(c.where));
        // This SUM has no COALESCE, so it would be NULL over no bills; an empty result takes 0
        // without asking the database. The row list has been compared by then, so an empty report
        // cannot hide bills that should be there.
        const double amount = bills().isEmpty() ? 0 : scalar(QStringLiteral("SELECT SUM(CASE WHEN M.BlKindNo = 'TBC001_2' THEN -L.TxSum ELSE L.TxSum END) "
                                                                           "FROM TBC001 M INNER JOIN TBC002 L ON L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo "
                                                                           "WHERE M.BlProcStateNo = 'REA' AND %1").arg(QLatin1String(c.where))).toDouble();
        EXPECT_NEAR(statisticsTotal(*form, "TxSum"), amount, 1e-6);
        // Unpaid and not invoiced, each bill's whole amount is open.
        EXPECT_NEAR(statisticsTotal(*form, "NOVerifySum"), amount, 1e-6);
        EXPECT_NEAR(statisticsTotal(*form, "unrecinvoicesum"), amount, 1e-6);
        EXPECT_NEAR(statisticsTotal(*form, "ReturnSum"), c.returned, 1e-6);
    }
    (void)second;
    (void)returned;
}

TEST_P(PurchaseStatisticsTest, TheReturnsReportCountsTheApprovedReturnsOnlyAndPricesEachGroupsSums)
{
    const QString first = receipt("S1", {{"9001", 5, 10}});
    returnOf(first, 2);
    // A return waiting for its check counts nowhere.
    direct(QStringLiteral("UPDATE TAS033 SET IFNeedCheck = 1 WHERE BlKindNo = 'TBC001_2'"));
    // Two returns now exist, 2 approved and 1 waiting. Counting both would give -3 instead of the
    // -2 expected below.
    returnOf(first, 1);
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC001 WHERE BlKindNo = 'TBC001_2'")), 2);

    auto opened = openStatistics<modules::inventory_reports::TTBC001_4ReportFormEx>(*dm, "TBC001_4Report", BusinessClock::currentDate());
    auto* form = qobject_cast<modules::inventory_reports::TTBC001_4ReportFormEx*>(opened.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("进货退回报表"));
    ASSERT_TRUE(runStatistics(*form));
    const QString returns = QStringLiteral("M.BlKindNo = 'TBC001_2'");
    // linesWhere() adds the REA condition itself, so the condition passed here names just the
    // kind.
    EXPECT_EQ(lines(*form), linesWhere(returns));
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "Num"), -2);
    EXPECT_NEAR(statisticsTotal(*form, "TxSum"), sumWhere("TxSum", returns), 1e-6);
    // The price on a sum row is amount over quantity, here -20 / -2 = 10. The check needs an
    // approved return in the tables, or it would divide by zero.
    EXPECT_NEAR(statisticsTotal(*form, "Price"), sumWhere("TxSum", returns) / sumWhere("Num", returns), 1e-6);
}

TEST_P(PurchaseStatisticsTest, TheRebateReportSumsWhatTheApprovedReceiptsTookOfTheRebatesByTheExactContract)
{
    // The rate has to be in place before the receipts are saved, as it decides the untaxed part:
    // 113 / 1.13 = 100.
    direct(QStringLiteral("UPDATE TAF022 SET Taxrate = 0.13 WHERE ComNo = 'C9'"));
    direct(QStringLiteral("INSERT INTO TAF075 (BrdClsNo, BrdClsCode, BrdClsName, StopUseState) VALUES ('B1', 'HG-BX', '海光冰箱', 1)"));
    direct(QStringLiteral("INSERT INTO TAF108 (RtnKindNo, RtnKindCode, RtnKindName, NoPath, NamePath, InPMark, SellPMark, StopUseState) "
                          "VALUES ('R1', 'JH', '进货返款', '/R1/', '/进货返款/', 1, 0, 1)"));
    // S1 was granted 500 in B1.
    direct(QStringLiteral("INSERT INTO TBA006 (BlKindNo, BlNo, OperationDt, ComNo, CAUnitNo, BlProcStateNo, BlActStateNo) VALUES "
                          "('TBA006', 'FK1', '2026-12-01', 'C9', 'S1', 'REA', 'Active')"));
    // The grant of 500 covers both rebates taken below, 113 + 50 = 163, and lies in brand class
    // B1, the class the receipts name.
    direct(QStringLiteral("INSERT INTO TBA007 (BlNo, RowNo, RowMark, RtnKindNo, RtnSum, BrdClsNo) VALUES ('FK1', 1, 1, 'R1', 500, 'B1')"));
    direct(QStringLiteral("UPDATE TAS115 SET StopUseState = 0 WHERE FunctionNo = '134'"));
    // The row was changed behind the data set's back. Closing it drops what it had loaded, so the
    // next opening reads the new state.
    dm->DataSetTAS115.Close();
    const auto withRebate = [&](const char* contract, int rebate) {
        auto form = make<modules::stock_receipts::TTBC001Form>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        typeOrder(*form);
        type(*form, "DepotNo", QStringLiteral("K9"));
        type(*form, "ContractNo", QString::fromLatin1(contract));
        line(*form, "9001", {{"Num", Variant(10)}, {"Price", Variant(Currency::fromInt(100))}});
        // The rebate row is appended and posted before save(), so that it is part of the bill when
        // the form stores it.
        form->ADOTBC021.Append();
        form->ADOTBC021.FieldByName(QStringLiteral("BrdClsNo")).SetValue(QStringLiteral("B1"));
        form->ADOTBC021.FieldByName(QStringLiteral("TxSum")).SetValue(Variant(Currency::fromInt(rebate)));
        form->ADOTBC021.Post();
        EXPECT_EQ(save(*form), QString());
    };
    // HT1 is the beginning of HT12, which tells an exact match from a partial one: a search by
    // part for "HT1" would take in the second receipt's rebate as well.
    withRebate("HT1", 113);
    withRebate("HT12", 50);
    ASSERT_EQ(scalar(QStringLiteral("SELECT SUM(TxSum) FROM TBC021")).toDouble(), 163.0);

    auto opened = openStatistics<modules::inventory_reports::TTBC001_7ReportForm>(*dm, "TBC001_7Report", BusinessClock::currentDate());
    auto* form = qobject_cast<modules::inventory_reports::TTBC001_7ReportForm*>(opened.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("采购返款返还统计表"));
    const auto rebated = [&](const char* where) {
        // Sums the untaxed amounts, while the rows above were typed with tax. With nothing found,
        // COALESCE makes the sum 0.
        return scalar(QStringLiteral("SELECT COALESCE(SUM(R.%1), 0) FROM TBC021 R INNER JOIN TBC001 M ON M.BlKindNo = R.BlKindNo AND M.BlNo = R.BlNo "
                                     "WHERE M.BlProcStateNo = 'REA' AND %2").arg(QStringLiteral("UnTxSum"), QLatin1String(where)))
            .toDouble();
    };
    // An empty contract sets no condition. "HT" begins both contracts but equals neither, so
    // unlike the contract filter of the first test, which finds parts, it has to give 0.
    for (const auto& [contract, where] : {std::pair{"", "1=1"}, {"HT1", "M.ContractNo = 'HT1'"}, {"HT", "1=2"}}) {
        SCOPED_TRACE(contract);
        form->QContractNo->setText(QString::fromLatin1(contract));
        ASSERT_TRUE(runStatistics(*form));
        EXPECT_NEAR(statisticsTotal(*form, "UnTxSum"), rebated(where), 1e-6);
    }
    // Tests the check query itself against a figure worked out by hand; the loop alone would pass
    // if both sides were wrong in the same way.
    EXPECT_NEAR(rebated("M.ContractNo = 'HT1'"), 100, 1e-6) << "113 with tax is 100 without";
}

TEST_P(PurchaseStatisticsTest, SupplierClassesNarrowTheSuppliersOnlyWhileThePartyTypeIsTheSupplier)
{
    // Function 117 is deleted and inserted anew so that its state is known. This comes before the
    // report is opened, since the class picker is expected to be there right after opening.
    direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '117'"));
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, StartType) VALUES ('117', '供应商分类', 1, 0)"));
    // Two classes whose numbers share a beginning: S1 in G1, S2 in G12.
    direct(QStringLiteral("INSERT INTO TAF040 (SplClsNo, SplClsName, ParentClsNo, NoPath, ListSn) VALUES "
                          "('G1', '家电供应', NULL, '/G1/', 1), ('G12', '建材供应', NULL, '/G12/', 2)"));
    // A match on the beginning "G1" would also take G12 and so S2. The closing slash in the paths
    // keeps them apart: '/G12/' does not begin with '/G1/'.
    direct(QStringLiteral("INSERT INTO TAF041 (BlNo, SplNo, SplClsNo) VALUES ('1', 'S1', 'G1'), ('2', 'S2', 'G12')"));
    receipt("S1", {{"9001", 4, 10}});
    receipt("S2", {{"9002", 3, 20}});

    auto opened = openStatistics<TTBC001ReportFormEx>(*dm, "TBC001Report", BusinessClock::currentDate());
    auto* form = qobject_cast<TTBC001ReportFormEx*>(opened.get());
    ASSERT_NE(form, nullptr);
    // Has to be an ASSERT, because the pointer is used from here on.
    ASSERT_NE(form->QProviderCls, nullptr) << "supplier classes are in use";
    // Returns how many grouping items with a tag beginning "Spl" are visible and how many exist.
    // Comparing the pair tells hidden items, {0, 2}, from missing ones, {0, 0}.
    const auto classItemsOffered = [form] {
        int offered = 0, all = 0;
        for (int i = 0; i < form->GroupItems.Count(); ++i)
            if (const TSelectItem& item = form->GroupItems.Item(i); item.TagName.startsWith(u"Spl")) {
                ++all;
                offered += item.Visible ? 1 : 0;
            }
        return std::pair{offered, all};
    };
    EXPECT_FALSE(form->QProviderCls->isEnabled());
    EXPECT_EQ(classItemsOffered(), (std::pair{0, 2}));

    form->SquareManTypeNo->setItemIndex(1);
    EXPECT_TRUE(form->QProviderCls->isEnabled());
    EXPECT_EQ(classItemsOffered(), (std::pair{2, 2}));
    // One class ticked has to leave S1's line alone, although S2's class number begins the same
    // way.
    form->QProviderCls->SetCheckedIDs(QStringLiteral("G1"));
    ASSERT_TRUE(runStatistics(*form));
    EXPECT_EQ(lines(*form), linesWhere(QStringLiteral("M.CAUnitNo = 'S1'")));

    // Back to every party type: the classes are forgotten, every supplier counts again.
    form->SquareManTypeNo->setItemIndex(0);
    EXPECT_FALSE(form->QProviderCls->isEnabled());
    EXPECT_EQ(classItemsOffered(), (std::pair{0, 2}));
    ASSERT_TRUE(runStatistics(*form));
    EXPECT_EQ(lines(*form), linesWhere(QStringLiteral("1=1")));
    // The fixed count guards the comparison above, which would also pass with two empty lists.
    EXPECT_EQ(lines(*form).size(), 2);
}

} // namespace

// TEST_P bodies run only once their suite is instantiated; this does it for the database backends,
// so the SQL above has to suit both.
ORVIA_BOTH_BACKENDS(PurchaseStatisticsTest);

} // namespace orvia::testing
