// The planned-price bills: the two prices follow each other through the tax
// rate, a row shows the depot's stock, the cost price before the change date
// and the profit or loss of the new price on it; rows without a taxed price
// are dropped; the data server refuses a product repriced on the same day or
// over a validity another bill of the depot already covers; closed months
// keep a bill as it is; the list asks for numbers, products and whole days.
#include "tests/modules/sales/SalesFixture.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/controls/TNavigateTreeView.h"
#include "modules/sales/prices/TTBB018Form.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Screenshot.h"

#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::sales;
using namespace orvia::testing;

namespace {

// Takes yyyy-MM-dd text. Other text makes fromString give an invalid QDate without any error, so a
// typing slip in a test shows up only later, as an odd date on the bill.
Variant dayOf(const char* iso) { return Variant(DateTime::fromQDate(QDate::fromString(QString::fromLatin1(iso), Qt::ISODate))); }

// The tests reach the price rules by two roads. newBill and row work the real window, so its own
// checks and calculations take part; stored and check write the tables and call the procedure
// directly, so a refusal there comes from the data server alone.
class PlannedPricesTest : public SalesTest {
protected:
    // A new bill of company 01's main depot from the day, booked by 0003 of 030101.
    std::unique_ptr<TTBB018Form> newBill(const char* from, const char* to = nullptr)
    {
        auto form = make<TTBB018Form>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        // The company goes in before the depot because a change of ComNo empties DepotNo; the
        // other way round the bill would be left without a depot.
        for (const auto& [f, v] : {std::pair{"ComNo", "01"}, {"DepotNo", "1"}, {"PALDeptNo", "030101"}, {"PALEmpNo", "0003"}})
            type(*form, f, Variant(QString::fromLatin1(v)));
        type(*form, "ChangePriceDt", dayOf(from));
        // Without an end day AdjCloseDt is left untouched, which makes the bill an open one.
        if (to) type(*form, "AdjCloseDt", dayOf(to));
        return form;
    }
    // The product has to be set before the price: it brings the row its tax rate, and the untaxed
    // price is worked out from the taxed one with that rate. A price of 0 gives the kind of row
    // that saving drops.
    static void row(TTBB018Form& form, const char* product, double taxed)
    {
        form.datasetDetail.Append();
        form.datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(QString::fromLatin1(product));
        form.datasetDetail.FieldByName(QStringLiteral("TxPlanPrice")).SetValue(Variant(taxed));
        form.datasetDetail.Post();
    }
    static double at(TDataSet& rows, const char* name) { return rows.FieldByName(QString::fromLatin1(name)).AsFloat(); }
    // A stored bill of one product, its validity from `from` to `to` (none: open), its days written as the data layer writes them.
    void stored(const char* no, const char* com, const char* depot, const char* product, const char* from, const char* to)
    {
        // The end day carries its own quotes because NULL must stand bare in the statement: with
        // `to` null the fourth value becomes NULL, otherwise '2026-05-31 00:00:00.000'. Nothing of
        // the window runs here, so clashing bills can be put in side by side.
        direct(QStringLiteral("INSERT INTO TBB018 (BlNo, BlKindNo, ChangePriceDt, AdjCloseDt, ComNo, DepotNo, BlProcStateNo, BlActStateNo) "
                              "VALUES ('%1', 'TBB018', '%2', %3, '%4', '%5', 'STA', 'Active')")
                   .arg(QLatin1String(no), moment(from), to ? QStringLiteral("'%1'").arg(moment(to)) : QStringLiteral("NULL"),
                        QLatin1String(com), QLatin1String(depot)));
        // The two prices agree at 13 percent: 100 * 1.13 = 113.
        direct(QStringLiteral("INSERT INTO TBB019 (BlNo, BlKindNo, RowNo, RowMark, PrdWithinNo, TxPlanPrice, UnTxPlanPrice) "
                              "VALUES ('%1', 'TBB018', 1, 1, '%2', 113, 100)")
                   .arg(QLatin1String(no), QLatin1String(product)));
    }
    static QString moment(const char* day) { return QString::fromLatin1(day) + QStringLiteral(" 00:00:00.000"); }
    // Gives the text of the refusal, or an empty string when the procedure lets the bill pass.
    // Just the number is handed over, so the bill and its row must already be stored when this is
    // called.
    QString check(const char* no)
    {
        try {
            bills::callProcedure(dm->DBConn, QStringLiteral("CheckPlannedPriceBill;1"),
                                 {{QStringLiteral("@BlNo"), Variant(QString::fromLatin1(no))}, {QStringLiteral("@Mode"), Variant(QStringLiteral("APPEND"))}});
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
};

// One bill is carried through the whole test, and the later steps count on the rows the earlier
// ones left: first product 2 at 12 untaxed, then product 2 again, then product 3 without a price.
// A change to one step shifts the counts and sums checked at the end.
TEST_P(PlannedPricesTest, PricesFollowTheTaxRateAndARowShowsStockCostAndTheProfitOnIt)
{
    // Product 2: 5 in the main depot; its opening stock before June cost 10 each.
    direct(QStringLiteral("INSERT INTO TBC031 (ComNo, DepotNo, PrdWithinNo, OperationDt, Num, CostSum) VALUES ('01', '1', '2', '2026-05-02', 5, 50)"));
    // The start day lies after the stock entry of 2 May, so that entry counts for the cost price:
    // 50 / 5 = 10.
    auto form = newBill("2026-06-01");
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("BlProcStateNo")).AsString(), QStringLiteral("STA"));
    TDataSet& rows = form->datasetDetail;
    rows.Append();
    // Setting the product alone fills the rate, the unit, the stock and the cost price; they are
    // read back before a price is typed and before the row is posted.
    rows.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(at(rows, "Taxrate"), 0.13);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("MainMeasUnitNo")).AsString().trimmed(), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(at(rows, "StockNum"), 5);
    EXPECT_DOUBLE_EQ(at(rows, "CostPrice"), 10);
    // The profit is stock * (untaxed price - cost price): 5 * (100 - 10) = 450, 5 * (200 - 10) =
    // 950, 5 * (12 - 10) = 10. The other price comes from the rate 0.13 in both directions: 113 /
    // 1.13 = 100, 200 * 1.13 = 226, 12 * 1.13 = 13.56.
    const struct {
        const char* typed;
        double value, taxed, untaxed, profit;
    } prices[] = {{"TxPlanPrice", 113, 113, 100, 450}, {"UnTxPlanPrice", 200, 226, 200, 950}, {"UnTxPlanPrice", 12, 13.56, 12, 10}};
    for (const auto& p : prices) {
        SCOPED_TRACE(p.typed);
        // The row is still being edited when the results are read, so typing one price must bring
        // the other price and the profit up to date at once, not on posting.
        rows.FieldByName(QString::fromLatin1(p.typed)).SetValue(Variant(p.value));
        EXPECT_DOUBLE_EQ(at(rows, "TxPlanPrice"), p.taxed);
        EXPECT_DOUBLE_EQ(at(rows, "UnTxPlanPrice"), p.untaxed);
        EXPECT_DOUBLE_EQ(at(rows, "StockPAL"), p.profit);
    }
    // The last prices typed stay with the row: 13.56 taxed, 12 untaxed, 10 of profit. The sum read
    // after saving counts on them.
    rows.Post();
    // The same product again is told of and kept; a row without a taxed price is dropped on saving.
    boxes.requests.clear();
    row(*form, "2", 50);
    // Stops the test here if no message came, since last() on an empty list is undefined.
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("此商品已经存在"));
    row(*form, "3", 0);
    // All three rows are still there, the doubled product and the row at 0 included; the latter
    // goes on saving, not on posting.
    EXPECT_EQ(rows.RecordCount(), 3);
    // Another company empties the depot; the main depot again reads every row's stock.
    type(*form, "ComNo", Variant(QStringLiteral("02")));
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("DepotNo")).IsNull());
    auto* depot = qobject_cast<TvqDBLookUpComboBox2*>(form->MasterControl(QStringLiteral("DepotNo")));
    ASSERT_TRUE(depot);
    // The depot box offers the depots of the company now on the bill, so the filter has to move
    // with ComNo.
    EXPECT_EQ(depot->Filter(), QStringLiteral("AscrpComNo = '02'"));
    type(*form, "ComNo", Variant(QStringLiteral("01")));
    // Going back to company 01 does not bring the depot back; it has to be typed again, and that
    // is what makes the rows read their stock anew.
    type(*form, "DepotNo", Variant(QStringLiteral("1")));
    rows.First();
    EXPECT_DOUBLE_EQ(at(rows, "StockNum"), 5);
    rows.Last();
    EXPECT_DOUBLE_EQ(at(rows, "StockNum"), -2) << "product 3 is short in the depot";
    // Moves to the second row, the repeated product 2, and prices it at 56.5, which is 56.5 / 1.13
    // = 50 untaxed.
    rows.First();
    rows.Next();
    type(rows, "TxPlanPrice", Variant(56.5));
    rows.Post();
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("planned-price-bill")).isEmpty());
    // Twice product 2 on one day of one bill is no clash with another bill.
    ASSERT_EQ(post(*form), QString());
    // The new bill starts on 1 June, while the demo bills start in January and April; the date
    // bound keeps those out of MAX.
    const QString no = text(QStringLiteral("SELECT MAX(BlNo) FROM TBB018 WHERE BlNo LIKE 'JHJ%' AND ChangePriceDt > '2026-05-01'"));
    // Three rows were in the window and two are stored: the row of product 3 had no taxed price.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB019 WHERE BlNo = '%1' AND BlKindNo = 'TBB018'").arg(no)), 2);
    // The first row brings 5 * (12 - 10) = 10, the second 5 * (50 - 10) = 200, together 210.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT SUM(StockPAL) FROM VBB019 WHERE BlNo = '%1'").arg(no)), 10 + 5 * (50 - 10));
    // Saving its change again does not meet its own rows.
    ASSERT_TRUE(form->datasetResult.Active());
    // The bill has to be in the result list before editRow can look it up there by its number.
    form->Query(QStringLiteral("BlNo = '%1'").arg(no));
    ASSERT_TRUE(editRow(*form, "BlNo", no.toLatin1().constData()));
    type(*form, "Memo", Variant(QStringLiteral("改")));
    EXPECT_EQ(post(*form), QString());
}

// X2 is the bill being checked and X1 the one already there. The loop asks the procedure directly
// for each pair of validities; after it one clash is tried through the window, to see that a
// refusal there undoes the whole save.
TEST_P(PlannedPricesTest, TheDataServerRefusesARepricingOnTheSameDayAndAValidityAnotherBillCovers)
{
    // The product's name is read from its table, so the expected text follows the seeded data. The
    // \r belongs to the message and must stay for contains() to match.
    const QString sameDay = QStringLiteral("在当前录入的调价日期中,\r'%1'商品已经调整过").arg(text(QStringLiteral("SELECT PrdNm FROM TAF068 WHERE PrdWithinNo = '9'")));
    const QString overlap = QStringLiteral("存在对应调价区间的调价单，不能保存！");
    // A closed bill clashes when it still runs on this bill's first day: an end on 31 May covers 1
    // May, one on 30 April does not. An open bill clashes by its own start: 15 June and 30 June
    // fall within 1 May to 30 June, the last day included, while 1 July does not, nor does a start
    // before 1 May. An equal start day gets the same-day message, not the overlap one. Bills of
    // another depot do not count.
    const struct {
        const char* name;
        const char *thisFrom, *thisTo, *otherCom, *otherDepot, *otherFrom, *otherTo;
        QString refusal;
    } cases[] = {
        {"April to May 31 covers 1 May", "2026-05-01", nullptr, "01", "1", "2026-04-01", "2026-05-31", overlap},
        {"April to 30 April ends before", "2026-05-01", nullptr, "01", "1", "2026-04-01", "2026-04-30", QString()},
        {"an open bill from April starts before", "2026-05-01", nullptr, "01", "1", "2026-04-01", nullptr, QString()},
        {"an open bill starting inside May to June", "2026-05-01", "2026-06-30", "01", "1", "2026-06-15", nullptr, overlap},
        {"an open bill starting on the last day", "2026-05-01", "2026-06-30", "01", "1", "2026-06-30", nullptr, overlap},
        {"an open bill after the end", "2026-05-01", "2026-06-30", "01", "1", "2026-07-01", nullptr, QString()},
        {"the same day in the same depot", "2026-05-01", nullptr, "01", "1", "2026-05-01", nullptr, sameDay},
        {"another depot", "2026-05-01", nullptr, "01", "3", "2026-04-01", "2026-05-31", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both bills go before each case: a left-over X1 would clash in a case that expects none,
        // and X2 is inserted anew under the same number.
        direct(QStringLiteral("DELETE FROM TBB019 WHERE BlNo IN ('X1', 'X2')"));
        direct(QStringLiteral("DELETE FROM TBB018 WHERE BlNo IN ('X1', 'X2')"));
        stored("X1", c.otherCom, c.otherDepot, "9", c.otherFrom, c.otherTo);
        stored("X2", "01", "1", "9", c.thisFrom, c.thisTo);
        const QString got = check("X2");
        // An empty refusal means the procedure must stay silent. The other cases look for the
        // message inside the text, as the error may carry more around it.
        EXPECT_TRUE(c.refusal.isEmpty() ? got.isEmpty() : got.contains(c.refusal)) << got.toStdString();
    }
    // Through the window: the save is refused in its batch and nothing of it stays.
    direct(QStringLiteral("DELETE FROM TBB019 WHERE BlNo IN ('X1', 'X2')"));
    // The X2 of the last case, open from 1 May in the same depot, must go as well, so that X1 is
    // the only one of the two the new bill can meet.
    direct(QStringLiteral("DELETE FROM TBB018 WHERE BlNo IN ('X1', 'X2')"));
    stored("X1", "01", "1", "9", "2026-04-01", "2026-05-31");
    // Counted after X1 is in and before the window saves, so an equal count afterwards proves that
    // the refused bill left no header.
    const int bills = count(QStringLiteral("SELECT COUNT(*) FROM TBB018"));
    {
        // The bill starts on 15 April, inside X1's 1 April to 31 May. The block closes the form
        // before the bills are counted again.
        auto form = newBill("2026-04-15");
        row(*form, "9", 113);
        EXPECT_TRUE(post(*form).contains(overlap)) << "X1 runs through April and May in the main depot";
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB018")), bills);
    // The demo: product 7 from January to March, again from April on.
    EXPECT_EQ(check("JHJ2604010001"), QString());
    EXPECT_EQ(check("JHJ2601050001"), QString());
}

// Each refused bill breaks one rule and keeps the others, so the message tells which check spoke.
// The second half leaves the window and asks the closed-month procedure about the two demo bills.
TEST_P(PlannedPricesTest, TheBillsOwnChecksComeBeforeAnySave)
{
    // The end day is just one day before the start, the closest wrong pair. In the last case there
    // is a row, but its taxed price is 0, which is told apart from a bill without any rows.
    const struct {
        const char* name;
        const char *from, *to;
        double price;
        bool withPerson;
        QString refusal;
    } cases[] = {
        {"no profit-and-loss person", "2026-06-01", nullptr, 10, false, QStringLiteral("属性“损益人员”，不能为空。")},
        {"the end before the start", "2026-06-01", "2026-05-31", 10, true, QStringLiteral("调价截止日期不能小于调价开始日期！")},
        {"no taxed price at all", "2026-06-01", nullptr, 0, true, QStringLiteral("必须至少存在一条含税计划单价不为零的记录！")},
    };
    const int bills = count(QStringLiteral("SELECT COUNT(*) FROM TBB018"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = newBill(c.from, c.to);
        // newBill has already filled in person 0003, so the case without one has to empty the
        // field again.
        if (!c.withPerson) type(*form, "PALEmpNo", Variant(QString()));
        row(*form, "10", c.price);
        EXPECT_TRUE(post(*form).endsWith(c.refusal));
    }
    {
        // No row is added here: the message is the one for missing detail rows, not the one for
        // missing prices.
        auto form = newBill("2026-06-01");
        EXPECT_TRUE(post(*form).endsWith(QStringLiteral("明细记录不能为空。")));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB018")), bills);
    // A closed month keeps a stored bill as it is, also asked directly.
    // January of company 01 closed for business (the month's one row, whichever area wrote it first).
    direct(QStringLiteral("UPDATE TCC004 SET OperationCheckoutState = 1 WHERE ComNo = '01' AND YearFen = 2026 AND MonthFen = 1"));
    // The update does nothing when the month has no row yet, and this insert does nothing when it
    // has one. Together they leave the month closed either way, without a second row for it.
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, OperationCheckoutState) SELECT '01', 2026, 1, 1 "
                          "WHERE NOT EXISTS (SELECT 1 FROM TCC004 WHERE ComNo = '01' AND YearFen = 2026 AND MonthFen = 1)"));
    EXPECT_THROW(bills::callProcedure(dm->DBConn, QStringLiteral("CheckClosedMonth;1"),
                                      {{QStringLiteral("@BlKindNo"), Variant(QStringLiteral("TBB018"))},
                                       {QStringLiteral("@BlNo"), Variant(QStringLiteral("JHJ2601050001"))}}),
                 std::exception);
    // Only January was closed, so the April bill of the same company must still pass; otherwise
    // the check would be blocking more than the closed month.
    EXPECT_NO_THROW(bills::callProcedure(dm->DBConn, QStringLiteral("CheckClosedMonth;1"),
                                         {{QStringLiteral("@BlKindNo"), Variant(QStringLiteral("TBB018"))},
                                          {QStringLiteral("@BlNo"), Variant(QStringLiteral("JHJ2604010001"))}}));
}

// Each case sets the query boxes, builds the condition from them and compares the bill numbers
// found. The two demo bills, one of January and one of April, are what the terms have to tell
// apart.
TEST_P(PlannedPricesTest, TheListMatchesANumberAloneProductsAndWholeDays)
{
    auto form = make<TTBB018Form>();
    TTBB018Form& q = *form;
    // Puts the boxes back to a query that finds both demo bills: all of 2026 and nothing else
    // asked. Without it the terms of one case would still narrow the next.
    const auto reset = [&q] {
        q.qBlNo->clear();
        q.qMemo->clear();
        q.ChangePriceDtFrom->setDate(QDate(2026, 1, 1));
        q.ChangePriceDtTo->setDate(QDate(2026, 12, 31));
        for (TvqLookUpComboBox2* combo : {q.qComNo, q.qPrdWithinNo, q.qDepotNo, q.qRecManNo, q.qPALEmpNo, q.qOperationTypeNo}) combo->SetValue(QString());
        q.qPALDeptNo->ClearChecks();
    };
    const QString both = QStringLiteral("JHJ2601050001 JHJ2604010001");
    // The number is typed with blanks and only in part, and the from-day 2027 then lies after the
    // to-day: the bill is still found, so a number sets the dates aside, their order included. In
    // the remark the underscore has to match itself; taken as a LIKE wildcard it would stand for
    // any character.
    const struct {
        const char* name;
        std::function<void()> choose;
        QString listed;
    } cases[] = {
        {"the year", [] {}, both},
        {"to 1 April: the whole day", [&] { q.ChangePriceDtTo->setDate(QDate(2026, 4, 1)); }, both},
        {"to 31 March", [&] { q.ChangePriceDtTo->setDate(QDate(2026, 3, 31)); }, QStringLiteral("JHJ2601050001")},
        {"a number, whatever else", [&] { q.qBlNo->setText(QStringLiteral(" 2604 ")); q.ChangePriceDtFrom->setDate(QDate(2027, 1, 1)); },
         QStringLiteral("JHJ2604010001")},
        {"a product", [&] { q.qPrdWithinNo->SetValue(QStringLiteral("8")); }, QStringLiteral("JHJ2601050001")},
        {"a depot of another company", [&] { q.qDepotNo->SetValue(QStringLiteral("3")); }, QString()},
        {"a remark as typed", [&] { q.qMemo->setText(QStringLiteral("演示_")); }, QString()},
        {"a remark", [&] { q.qMemo->setText(QStringLiteral("计划")); }, both},
        {"their profit-and-loss department", [&] { q.qPALDeptNo->SetValues(QStringLiteral("030101")); }, both},
        {"another department", [&] { q.qPALDeptNo->SetValues(QStringLiteral("04")); }, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        c.choose();
        form->Query(form->GetStartCondition().LiteralText());
        QStringList listed;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            listed << form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        // Sorted so that the comparison does not hang on the order in which the list returns its
        // bills.
        listed.sort();
        EXPECT_EQ(listed.join(u' '), c.listed);
    }
    reset();
    q.ChangePriceDtFrom->setDate(QDate(2026, 5, 1));
    q.ChangePriceDtTo->setDate(QDate(2026, 4, 1));
    // With the number box empty the dates do count, and a from-day after the to-day is refused
    // instead of giving an empty list.
    EXPECT_THROW(form->GetStartCondition(), std::exception);
    // A listed bill shows its rows with the price before it.
    reset();
    // The reset just before is needed: with the reversed days still in the boxes, building the
    // condition would throw again.
    form->Query(form->GetStartCondition().LiteralText());
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("JHJ2604010001"))));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VBB019 WHERE BlNo = 'JHJ2604010001' AND OldTxPlanPrice = 226")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT DepotName FROM VBB018 WHERE BlNo = 'JHJ2604010001'")), QStringLiteral("总库"));
}

} // namespace

// Tests written with TEST_P do not run until their suite is instantiated, so without this line
// nothing above would be tested.
ORVIA_BOTH_BACKENDS(PlannedPricesTest);
