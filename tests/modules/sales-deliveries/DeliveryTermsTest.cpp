// A delivery's terms: its receivable date, the settlement start day plus its
// credit days, which a typed receivable date sets; its prices against the
// lowest sale prices, a delivery sold below them waiting for its price-limit
// approval, which releases it; each line's lowest price, planned cost price
// and cost in the bill's depot, all read again when the depot changes; and
// the planned-price, cost-mark and row-edit routines the bill forms share.
#include "tests/modules/sales-deliveries/DeliveriesFixture.h"

#include "framework/data/bills/StockBillRoutines.h"
#include "modules/sales-deliveries/deliveries/DeliveryRelease.h"
#include "modules/sales-deliveries/deliveries/ReceivableDate.h"
#include "platform/ui/Edits.h"

using namespace orvia;
using namespace orvia::modules::sales_deliveries;
using namespace orvia::testing;

namespace {

// The two functions are inverses over whole days. Both return an optional, so a missing input
// gives nothing instead of an invalid date that a form would show.
TEST(ReceivableDates, AreTheStartDayPlusTheCreditDaysAndGiveThemBack)
{
    const QDate start(2024, 1, 31);
    // 2024 is a leap year: 29 days lead from 31 January to 29 February, and the thirtieth reaches
    // 1 March.
    EXPECT_EQ(ReceivableDate(start, 30), QDate(2024, 3, 1));
    EXPECT_EQ(ReceivableDate(start, 0), start);
    // An invalid start day and missing credit days each give no date. Zero credit days is a real
    // value and gives the start day itself.
    EXPECT_EQ(ReceivableDate(QDate(), 30), std::nullopt);
    EXPECT_EQ(ReceivableDate(start, std::nullopt), std::nullopt);
    EXPECT_EQ(CreditDaysUntil(start, start.addDays(45)), 45);
    EXPECT_EQ(CreditDaysUntil(start, start), 0);
    // Negative credit days are never returned: the start day is the earliest date accepted, and
    // the day before gives no value. The form refuses a typed date on the same boundary further
    // down.
    EXPECT_EQ(CreditDaysUntil(start, start.addDays(-1)), std::nullopt) << "before the start day";
}

// The margin adds up (price - lowest price) x quantity over the lines, so its sign judges the bill
// as a whole and not a single line. A line whose lowest price is zero is left out.
TEST(PriceLimitMargins, CountEveryLineWithALowestPriceAtItsQuantity)
{
    using Line = TTBC003InputRule::PricedLine;
    const auto money = [](double v) { return Currency::fromDouble(v); };
    // A line is price, lowest price, quantity. The second case gives -1 x 3 + 3 x 1 = 0, which is
    // not below the limit. In the last, 0.125 x 1 and -0.1 x 1.5 add up to -0.025 unrounded, while
    // -0.02 is expected, so the case pins the rounding to cents as well.
    const struct {
        std::vector<Line> lines;
        double margin;
    } cases[] = {
        {{{money(9), money(10), 0.5}}, -0.5},                              // half a piece below counts
        {{{money(9), money(10), 3}, {money(13), money(10), 1}}, 0},          // one line makes up for another
        {{{money(5), money(0), 4}}, 0},                                      // no lowest price: not counted
        {{{money(10.125), money(10), 1}, {money(9.9), money(10), 1.5}}, -0.02},
    };
    for (const auto& c : cases) EXPECT_EQ(TTBC003InputRule::PriceLimitMargin(c.lines), money(c.margin)) << c.margin;
}

class DeliveryTermsTest : public DeliveriesTest {};

// Date edit and AccountDt are two views of one value, so the test changes it from both sides:
// typing the field moves the date, and setting the date rewrites the field.
TEST_P(DeliveryTermsTest, ATypedReceivableDateSetsTheCreditDaysAndOneBeforeTheStartIsRefused)
{
    auto form = appendDelivery();
    const QDate start = QDate::currentDate();
    TDateEdit* due = form->ReceivableDateEdit();
    ASSERT_NE(due, nullptr);
    EXPECT_EQ(due->date(), start) << "no credit days yet";
    type(*form, "AccountDt", Variant(30));
    EXPECT_EQ(due->date(), start.addDays(30));
    // Setting the edit goes the other way: 45 days after the start must arrive in the bill as
    // AccountDt 45, and writing that field must not move the date again.
    due->setDate(start.addDays(45));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("AccountDt")).AsInteger(), 45);
    EXPECT_EQ(due->date(), start.addDays(45));
    // Emptied so that the assertion below sees a message raised by the refused date and not one
    // left from opening the form.
    boxes.requests.clear();
    due->setDate(start.addDays(-1));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("应收日期不能小于结算起始日期"));
    // A refused date leaves no trace: the edit returns to the last accepted date, and the field
    // keeps its 45 days. Were one of them to change alone, the bill would show a date its credit
    // days do not give.
    EXPECT_EQ(due->date(), start.addDays(45));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("AccountDt")).AsInteger(), 45);
}

TEST_P(DeliveryTermsTest, ADeliverySoldBelowItsLowestPricesWaitsForItsPriceLimitApproval)
{
    // Deleted before it is inserted, so that function 5 has this one row whatever the account set
    // was seeded with.
    direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '5'"));
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, StartType, UserIfStart) VALUES "
                          "('5', '限价审批', 1, 0, 1)"));
    // This is the product's own lowest price. At 19.5 for 2 pieces the margin is (19.5 - 20) x 2 =
    // -1, below zero, which sends the delivery to approval.
    direct(QStringLiteral("UPDATE TAF068 SET MinSalePrc = 20 WHERE PrdWithinNo = '9001'"));
    auto form = appendDelivery();
    line(*form, "9001", {{"Num", Variant(2)}, {"Price", Variant(Currency::fromDouble(19.5))}});
    // An empty result means the save went through: a price below the limit is announced in a
    // message but does not refuse the bill.
    EXPECT_EQ(save(*form), QString());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("销售商品价格低于最低售价，需要进行价格审批！"));
    const QString no = deliveryNo();
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo || '/' || CAST(LimitPrcExamineMark AS VARCHAR(2)) FROM TBC003 WHERE BlNo = '%1'").arg(no)),
              QStringLiteral("MAK/1"));
    // The delivery is stored in state MAK, but its goods have not left the depot: the stock still
    // reads 10.
    EXPECT_EQ(stock(), 10.0);
    // The approval works on the row the result list stands on, so the cursor must be on this
    // delivery first.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    EXPECT_TRUE(form->ApproveListed(DeliveryHandles::PriceApproval));
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo || '/' || CAST(LimitPrcExamineMark AS VARCHAR(2)) FROM TBC003 WHERE BlNo = '%1'").arg(no)),
              QStringLiteral("STA/2"));
    // Approving does what the save held back: the state goes to STA and the 2 pieces leave, 10 - 2
    // = 8.
    EXPECT_EQ(stock(), 8.0);
}

// K9 keeps its lowest prices in the third column of its own list; the list of no depot in the first;
// a product without either has its own; a list naming a column that is no price column gives none.
TEST_P(DeliveryTermsTest, ADepotsOwnLowestPricesComeFirstThenTheGeneralListThenTheProducts)
{
    // MinPrcProj holds the name of the TBB030 column to read, so the value is data that selects a
    // column. PK8's text is not one of the column names, and the lookup has to pass over that list
    // instead of putting the text into its query.
    direct(QStringLiteral("INSERT INTO TBB029 (PrcProjKindNo, PrcProjKindName, MinPrcProj, PrcdiffCondGroup) VALUES "
                          "('PK9', '九号库价', 'Prc3', 'K9'), ('P0', '统一价', 'Prc1', NULL), ('PK8', '八号库价', 'Prc2; DELETE FROM TAF068', 'K8')"));
    direct(QStringLiteral("INSERT INTO TBB030 (PrcProjKindNo, PrdNo, Prc1, Prc2, Prc3) VALUES ('PK9', '9001', 30, 40, 18), "
                          "('P0', '9001', 15, 0, 0), ('P0', '9002', 16, 0, 0), ('PK8', '9001', 30, 40, 50)"));
    direct(QStringLiteral("UPDATE TAF068 SET MinSalePrc = 12 WHERE PrdWithinNo = '9003'"));
    // K9 finds 18 for 9001 in Prc3 of PK9. PK9 has no row for 9002, so P0 gives 16 from Prc1. 9003
    // is in neither list and falls back to its own 12. K8 has a list with a row for 9001, but
    // without a usable column, so the general 15 holds. Nothing found at all gives 0, which the
    // margin leaves out.
    const struct {
        const char* depot; const char* product; int lowest;
    } cases[] = {{"K9", "9001", 18}, {"K9", "9002", 16}, {"", "9001", 15}, {"K9", "9003", 12}, {"K8", "9001", 15}, {"K9", "9004", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(TTBC003InputRule::LowestSalePrice(dm->DBConn, QString::fromLatin1(c.depot), QString::fromLatin1(c.product)),
                  Currency::fromInt(c.lowest))
            << c.depot << "/" << c.product;
    // The product row is still there, so the text in PK8's column name was not run as a statement.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF068 WHERE PrdWithinNo = '9001'")), 1);
}

// Contract HT1 of 300.00, of which another delivery sold 100.00: 200.00 are left.
TEST_P(DeliveryTermsTest, ADeliveryOfAContractSellsNoMoreThanTheContractHasLeft)
{
    direct(QStringLiteral("INSERT INTO TBC046 (BlKindNo, BlNo, ContractSum, BlProcStateNo) VALUES ('TBC046_3', 'HT1', 300, 'REA')"));
    direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, ComNo, CAUnitNo, DepotNo, BlProcStateNo, ShiftToBlKindNo, ShiftToBN) VALUES "
                          "('TBC003', 'XHT0', 'C9', 'S1', 'K9', 'REA', 'TBC046_3', 'HT1')"));
    // 5 pieces at 20 make the 100.00 already sold; the contract's remainder comes from such lines
    // of other deliveries.
    direct(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, Price, TxSum) VALUES "
                          "('TBC003', 'XHT0', 1, 1, '9001', 5, 20, 100)"));
    // At 20 each, 10.05 pieces make 201.00, past the 200.00 left, and 10 make exactly 200.00,
    // which is still allowed. The refused case has to run first, because the accepted one uses up
    // the contract.
    for (const auto& [num, refused] : {std::pair{10.05, true}, std::pair{10.0, false}}) {
        auto form = appendDelivery();
        type(*form, "ShiftToBlKindNo", QStringLiteral("TBC046_3"));
        type(*form, "ShiftToBN", QStringLiteral("HT1"));
        line(*form, "9001", {{"Num", Variant(num)}, {"Price", Variant(Currency::fromInt(20))}});
        const QString shown = save(*form);
        EXPECT_EQ(shown.contains(QStringLiteral("销货金额超过了合同的未销售金额！")), refused) << num << shown.toStdString();
        // A refused save leaves XHT0 as the one delivery of the contract; the accepted one makes
        // two.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC003 WHERE ShiftToBN = 'HT1'")), refused ? 1 : 2);
    }
}

class DeliveryLinePricesTest : public DeliveriesTest {
protected:
    void SetUp() override
    {
        DeliveriesTest::SetUp();
        // A skip or fatal failure in the base SetUp ends that function but not this one. Without
        // the check the inserts would run on a set-up that was never finished.
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) VALUES "
                              "('K8', 'K8', '八号库', 'C9', 1, 1)"));
        // Each unit cost is the cost over the quantity: 30 / 4 = 7.5 and 50 / 5 = 10. K8 gets no
        // row for 9002, so that a missing cost can be tested too.
        direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice) VALUES "
                              "('C9', 'K8', '9001', 4, 30, 7.5), ('C9', 'K9', '9002', 5, 50, 10)"));
        // K9 keeps its own lowest prices, K8 none: there the list of no depot holds.
        direct(QStringLiteral("INSERT INTO TBB029 (PrcProjKindNo, PrcProjKindName, MinPrcProj, PrcdiffCondGroup) VALUES "
                              "('PK9', '九号库价', 'Prc3', 'K9'), ('P0', '统一价', 'Prc1', NULL)"));
        direct(QStringLiteral("INSERT INTO TBB030 (PrcProjKindNo, PrdNo, Prc1, Prc2, Prc3) VALUES ('PK9', '9001', 30, 40, 18), "
                              "('P0', '9001', 15, 0, 0), ('P0', '9002', 16, 0, 0)"));
        // Planned prices of 9001 in both depots; a later one of K9 that has ended no longer counts.
        direct(QStringLiteral("INSERT INTO TBB018 (BlNo, ChangePriceDt, AdjCloseDt, DepotNo, ComNo) VALUES ('JJ9', '2026-01-01', NULL, 'K9', "
                              "'C9'), ('JJ8', '2026-01-01', NULL, 'K8', 'C9'), ('JJ7', '2026-02-01', '2026-02-02', 'K9', 'C9')"));
        // 99 is far from the valid prices, so a lookup that takes the latest start date and
        // ignores the close date shows up at once.
        direct(QStringLiteral("INSERT INTO TBB019 (BlNo, PrdWithinNo, TxPlanPrice) VALUES ('JJ9', '9001', 9.5), ('JJ8', '9001', 8), "
                              "('JJ7', '9001', 99)"));
    }
    // Gives one "product/lowest/planned/cost" group per line, the lowest price being read from
    // RecentPrice. A null shows as "-", so a price never filled in is not mistaken for a zero. It
    // walks the dataset and leaves the cursor past the last row.
    static QString values(TDataSet& lines)
    {
        QStringList out;
        const auto money = [&](const char* f) {
            const TField& v = lines.FieldByName(QString::fromLatin1(f));
            return v.IsNull() ? QStringLiteral("-") : v.AsCurrency().toString();
        };
        for (lines.First(); !lines.Eof(); lines.Next())
            out << QStringList{lines.FieldByName(QStringLiteral("PrdWithinNo")).AsString(), money("RecentPrice"), money("TxPlanPrice"),
                               money("SaleCost")}
                       .join(u'/');
        return out.join(u' ');
    }
};

TEST_P(DeliveryLinePricesTest, EachLineShowsItsDepotsLowestAndPlannedPricesAndAnotherDepotReadsThemAgainWithTheCosts)
{
    auto form = appendDelivery();
    line(*form, "9001", {{"Num", Variant(1)}, {"Price", Variant(Currency::fromInt(20))}});
    line(*form, "9002", {{"Num", Variant(1)}, {"Price", Variant(Currency::fromInt(20))}});
    // For 9001 these are 18 from PK9, 9.5 from JJ9 and K9's unit cost. 9002 takes 16 from the
    // general list, has no planned price and so shows 0, and costs 10.
    EXPECT_EQ(values(form->datasetDetail), QStringLiteral("9001/18/9.5/8.85 9002/16/0/10"));
    type(*form, "DepotNo", QStringLiteral("K8"));
    // The new depot changes the lines already entered: 9001 falls to the general 15, JJ8's 8 and
    // K8's cost 7.5. 9002 has no stock row in K8, so its cost must become 0 and not keep K9's 10.
    EXPECT_EQ(values(form->datasetDetail), QStringLiteral("9001/15/8/7.5 9002/16/0/0"));
    EXPECT_EQ(save(*form), QString());
    const QString no = deliveryNo();
    // Both lines have quantity 1, so the stored costs add up to 7.5 + 0; any cost left over from
    // K9 would raise the sum.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(SaleCost) FROM TBC004 WHERE BlKindNo = 'TBC003' AND BlNo = '%1'").arg(no)).toDouble(), 7.5);
    // Read again with the bill: the prices are not stored, only shown.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    form->ReloadCurrentBill();
    EXPECT_EQ(values(form->datasetDetail), QStringLiteral("9001/15/8/7.5 9002/16/0/0"));
    // The list's lines of the delivery show the planned prices of its depot too.
    form->Query(QStringLiteral("BlNo = '%1'").arg(no));
    ASSERT_TRUE(form->dataSetResultDetail.Active());
    QStringList listed;
    for (form->dataSetResultDetail.First(); !form->dataSetResultDetail.Eof(); form->dataSetResultDetail.Next())
        listed << form->dataSetResultDetail.FieldByName(QStringLiteral("PrdWithinNo")).AsString() + u'/' +
                      form->dataSetResultDetail.FieldByName(QStringLiteral("TxPlanPrice")).AsCurrency().toString();
    // Sorted because the order of the listed lines is not what is being tested.
    listed.sort();
    EXPECT_EQ(listed.join(u' '), QStringLiteral("9001/8 9002/0"));
}

TEST_P(DeliveryLinePricesTest, ThePlannedPriceRoutinesReadEachKeyOnceAndSkipLinesThatDoNotShowThem)
{
    TADOConnection& conn = dm->DBConn;
    const DateTime day = DateTime::fromQDate(QDate(2026, 6, 1));
    // GetTxPlanPrice takes its depot and product as quoted SQL literals, while the two routines
    // below take plain values. A key without a planned price gives 0.
    EXPECT_DOUBLE_EQ(GetTxPlanPrice(conn, QStringLiteral("'K9'"), QStringLiteral("'9001'"), day), 9.5);
    EXPECT_DOUBLE_EQ(GetTxPlanPrice(conn, QStringLiteral("'K9'"), QStringLiteral("'9002'"), day), 0.0);

    TADODataSet depots;
    depots.SetConnection(&conn);
    // UNION ALL keeps the second K9 row, so the dataset has three rows but two keys, and the
    // result must have two entries.
    depots.SetCommandText(QStringLiteral("SELECT DepotNo FROM TAF062 WHERE DepotNo IN ('K8', 'K9') UNION ALL SELECT 'K9'"));
    depots.Open();
    QHash<QString, double> byDepot = CalcTxPlanPricesFiltered(conn, QStringLiteral("9001"), depots, QStringLiteral("DepotNo"), day);
    EXPECT_EQ(byDepot.size(), 2);
    EXPECT_DOUBLE_EQ(byDepot.value(QStringLiteral("K8")), 8.0);
    EXPECT_DOUBLE_EQ(byDepot.value(QStringLiteral("K9")), 9.5);
    depots.SetFilter(QStringLiteral("DepotNo = 'K8'"));
    depots.SetFiltered(true);
    byDepot = CalcTxPlanPricesFiltered(conn, QStringLiteral("9001"), depots, QStringLiteral("DepotNo"), day);
    EXPECT_EQ(byDepot.keys(), QList<QString>{QStringLiteral("K8")}) << "only the rows the filter lets through";

    auto form = appendDelivery();
    line(*form, "9001", {{"Num", Variant(1)}, {"Price", Variant(Currency::fromInt(20))}});
    const auto planned = CalcTxPlanPrices(conn, QStringLiteral("K9"), form->datasetDetail, QStringLiteral("PrdWithinNo"), day);
    ASSERT_TRUE(planned.has_value());
    EXPECT_DOUBLE_EQ(planned->value(QStringLiteral("9001")), 9.5);
    // Visibility decides whether the prices are read at all. A hidden column gives no value, which
    // a caller can tell from an empty table of prices.
    form->datasetDetail.FieldByName(QStringLiteral("TxPlanPrice")).SetVisible(false);
    EXPECT_FALSE(CalcTxPlanPrices(conn, QStringLiteral("K9"), form->datasetDetail, QStringLiteral("PrdWithinNo"), day).has_value());

    // No cost-calculation settings are kept: both marks off, whatever was handed in.
    const TCalCostMarks marks = GetCalCostMark(conn, QStringLiteral("C9"), {true, QStringLiteral("x"), true, QStringLiteral("y")});
    EXPECT_FALSE(marks.mark1 || marks.mark2);
    EXPECT_TRUE(marks.text1.isEmpty() && marks.text2.isEmpty());
}

TEST(CanEditRowValue, ARowMarkedOneKeepsItsQuantityAnyOtherItsPriceAndAnUnknownRowChangesFreely)
{
    // An in-memory dataset is enough, since the routine needs the row mark and the marking field
    // and no database.
    TDataSet rows;
    rows.FieldDefs().Add(QStringLiteral("RowMark"), ftInteger);
    rows.FieldDefs().Add(QStringLiteral("Fixed"), ftString, 5);
    rows.CreateDataSet();
    EXPECT_TRUE(CanEditRowValue(rows, QStringLiteral("Fixed"), QStringLiteral("Num"), 1)) << "no rows";
    // The loop leaves the cursor on the row with mark 2, so the cases for mark 1 pass just when
    // the row is found by its mark and not taken from the cursor.
    for (const auto& [mark, fixed] : {std::pair{1, "1"}, std::pair{2, "0"}}) {
        rows.Append();
        rows.FieldByName(QStringLiteral("RowMark")).SetValue(Variant(mark));
        rows.FieldByName(QStringLiteral("Fixed")).SetValue(QString::fromLatin1(fixed));
        rows.Post();
    }
    // Row 1 has Fixed "1" and locks Num; row 2 has "0" and locks Price. Other fields such as Memo
    // stay free, and mark 3 matches no row, so nothing is locked.
    const struct {
        int mark;
        const char* field;
        bool may;
    } cases[] = {{1, "Num", false}, {1, "Price", true}, {2, "Num", true}, {2, "Price", false}, {2, "Memo", true}, {3, "Num", true}};
    for (const auto& c : cases)
        EXPECT_EQ(CanEditRowValue(rows, QStringLiteral("Fixed"), QString::fromLatin1(c.field), c.mark), c.may) << c.mark << c.field;
}

} // namespace

// TEST_P bodies run through an instantiation, so a suite without such a line would not be
// exercised. The plain TEST cases above use no database and need none.
ORVIA_BOTH_BACKENDS(DeliveryTermsTest);
ORVIA_BOTH_BACKENDS(DeliveryLinePricesTest);
