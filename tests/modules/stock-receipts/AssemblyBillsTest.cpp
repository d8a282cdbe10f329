// Assembly and split bills: a product made from (or taken apart into) others
// of the same depot. A line's quantity is its ratio times the bill's, its cost
// the depot's cost price of that much (a split line priced by the user costs
// its price without tax); the save books the depot's stock, and in the
// server's month a product is either made or used, never both. A released
// bill goes in and out of stock once ("出入库"), through a stock-in and a
// stock-out that the keeper confirms together.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/data/bills/BillSql.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/stock-receipts/assembly/TTBC034Form.h"
#include "modules/stock-receipts/assembly/TTBC036Form.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "platform/ui/grid/GridSelect.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace orvia;
using namespace orvia::modules::stock_receipts;
using namespace orvia::testing;

namespace {

// The fixture makes bills in two ways: newBill types them into a form, which works out quantities
// and costs, while storedAssembly and storedSplit write rows straight into the tables and book no
// stock. The expected stock of a test starts from the quantities SetUp puts into depot K9, less or
// plus what forms saved.
class AssemblyBillsTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        // The base set-up can skip or fail a test and still return here, since neither ends the
        // derived SetUp. Without this return the inserts below would run against a database that
        // may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        // Products 9001 to 9003 are used by the tests but not added here, so they come with the
        // base fixture. 9005 and 9006 get no stock row below, which the split test relies on.
        direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo, Taxrate, StopUseState) VALUES "
                              "('9004', 'ZB-1', '主板', '71', 0.17, 1), ('9005', 'XK-1', '显卡', '71', 0.17, 1), "
                              "('9006', 'JX-1', '机箱', '71', 0.17, 1)"));
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState, InDepotCheckMark) "
                              "VALUES ('K9', 'K9', '九号库', 'C9', 1, 1, 0)"));
        // The codes ZZ and CF come back as the first letters of the numbers that saved bills get,
        // and the tests check for them. Each kind needs its own type row, because a type belongs
        // to one bill kind.
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) VALUES "
                              "('TBC034_9', 'ZZ', '普通组装', 'TBC034', 1), ('TBC036_9', 'CF', '普通拆分', 'TBC036', 1), "
                              "('TBC013_9', 'RK', '普通入库', 'TBC013', 1)"));
        // 9002 at 10 and 9003 at 2 a unit in the depot.
        direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice) VALUES "
                              "('C9', 'K9', '9002', 100, 1000, 10), ('C9', 'K9', '9003', 10, 20, 2), ('C9', 'K9', '9004', 5, 400, 80)"));
    }
    static QString today() { return storedDay(BusinessClock::today()); }
    // Types a whole bill into a fresh form and hands it back unsaved, still in the Append state.
    // The header goes first, so that company, depot, product and quantity stand when a line's
    // ratio is typed; the line's own quantity and cost are left to the form. An empty list gives a
    // bill with a header only.
    template <class Form>
    std::unique_ptr<Form> newBill(const char* productField, const char* product, double num,
                                  std::initializer_list<std::pair<const char*, double>> lines, const char* lineProduct)
    {
        auto form = make<Form>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        EXPECT_EQ(form->GetFormState(), FormStates::Append);
        type(form->datasetMaster, "ComNo", QStringLiteral("C9"));
        type(form->datasetMaster, "DeptNo", QStringLiteral("D9"));
        type(form->datasetMaster, "OperationEmpNo", QStringLiteral("E9"));
        type(form->datasetMaster, "DepotNo", QStringLiteral("K9"));
        type(form->datasetMaster, productField, QString::fromLatin1(product));
        type(form->datasetMaster, "Num", Variant(num));
        for (const auto& [p, ratio] : lines) {
            form->datasetDetail.Append();
            type(form->datasetDetail, lineProduct, QString::fromLatin1(p));
            type(form->datasetDetail, "PrdRation", Variant(ratio));
            // Each line is posted before the next is appended, so every row is complete when a
            // test reads it or changes the header's quantity.
            form->datasetDetail.Post();
        }
        return form;
    }
    // assembly and split differ just in the form and in two field names: an assembly's header
    // product is what is made and its lines are what is used, a split's header product is what is
    // taken apart and its lines are what comes out.
    std::unique_ptr<TTBC034Form> assembly(const char* product, double num, std::initializer_list<std::pair<const char*, double>> lines)
    {
        return newBill<TTBC034Form>("PrdWithinNo", product, num, lines, "InclusivePrdNo");
    }
    std::unique_ptr<TTBC036Form> split(const char* product, double num, std::initializer_list<std::pair<const char*, double>> lines)
    {
        return newBill<TTBC036Form>("SplitPrdNo", product, num, lines, "SplitIncomePrdNo");
    }
    // Writes an assembly of one unit with one component as a stored bill, in state STA and at cost
    // 0. No save rule runs and the depot's stock stays as it was, so a test can set up a bill that
    // the form itself might refuse. The day fills both the record date and the business date.
    void storedAssembly(const char* no, const char* product, const char* component, const QString& day)
    {
        direct(QStringLiteral("INSERT INTO TBC034 (BlKindNo, AssembleBN, ComNo, DeptNo, OperationEmpNo, PrdWithinNo, Num, DepotNo, RecManNo, "
                              "RecDt, BlProcStateNo, BlActStateNo, OperationDt, OperationTypeNo) VALUES ('TBC034', '%1', 'C9', 'D9', 'E9', "
                              "'%2', 1, 'K9', 'E9', '%3', 'STA', 'Active', '%3', 'TBC034_9')")
                   .arg(QLatin1String(no), QLatin1String(product), day));
        direct(QStringLiteral("INSERT INTO TBC035 (AssembleBN, RowNo, RowMark, InclusivePrdNo, PrdRation, ActualNum, PrdCost) "
                              "VALUES ('%1', 1, 1, '%2', 1, 1, 0)")
                   .arg(QLatin1String(no), QLatin1String(component)));
    }
    // The split's counterpart of storedAssembly: one unit of the product taken apart into one unit
    // of the obtained product, again with no rule run and no stock booked.
    void storedSplit(const char* no, const char* product, const char* obtained, const QString& day)
    {
        direct(QStringLiteral("INSERT INTO TBC036 (BlKindNo, SplitBN, ComNo, DeptNo, OperationEmpNo, SplitPrdNo, Num, DepotNo, RecManNo, "
                              "RecDt, BlProcStateNo, BlActStateNo, OperationDt, OperationTypeNo) VALUES ('TBC036', '%1', 'C9', 'D9', 'E9', "
                              "'%2', 1, 'K9', 'E9', '%3', 'STA', 'Active', '%3', 'TBC036_9')")
                   .arg(QLatin1String(no), QLatin1String(product), day));
        direct(QStringLiteral("INSERT INTO TBC037 (SplitBN, RowNo, RowMark, SplitIncomePrdNo, PrdRation, SplitNum, SplitCost) "
                              "VALUES ('%1', '1', 1, '%2', 1, 1, 0)")
                   .arg(QLatin1String(no), QLatin1String(obtained)));
    }
    // Returns the quantity as text, so the tests compare with strings such as "8.5". The depot and
    // company are fixed to K9 and C9.
    QString stock(const char* product)
    {
        return text(QStringLiteral("SELECT SepDepotStNum FROM TBC017 WHERE ComNo = 'C9' AND DepotNo = 'K9' AND PrdWithinNo = '%1'")
                        .arg(QLatin1String(product)));
    }
    // Joins the lines as quantity/cost pairs, for instance "8/80 1/2". The walk leaves the dataset
    // at its end, so a caller who wants to edit a certain line afterwards has to move there first.
    QString lines(TDataSet& detail, const char* num, const char* cost)
    {
        QStringList out;
        for (detail.First(); !detail.Eof(); detail.Next())
            out << QStringLiteral("%1/%2").arg(detail.FieldByName(QString::fromLatin1(num)).AsFloat())
                       .arg(detail.FieldByName(QString::fromLatin1(cost)).AsFloat());
        return out.join(u' ');
    }
};

TEST_P(AssemblyBillsTest, AnAssemblysLinesFollowItsQuantityAtTheDepotsCostAndItsSaveBooksTheStock)
{
    auto form = assembly("9001", 2, {{"9002", 4}, {"9003", 0.5}});
    // Two units at ratio 4 need 8 of 9002, which cost 80 at 10 each; at ratio 0.5 they need 1 of
    // 9003, which costs 2.
    EXPECT_EQ(lines(form->datasetDetail, "ActualNum", "PrdCost"), QStringLiteral("8/80 1/2"));
    // Only the header changes, and both lines have to follow: 3 x 4 = 12 for 120 and 3 x 0.5 = 1.5
    // for 3. The sum of 123 is the bill's cost checked after the save.
    type(form->datasetMaster, "Num", Variant(3));
    EXPECT_EQ(lines(form->datasetDetail, "ActualNum", "PrdCost"), QStringLiteral("12/120 1.5/3"));
    EXPECT_EQ(save(*form), QString());
    const QString no = text(QStringLiteral("SELECT MAX(AssembleBN) FROM TBC034"));
    EXPECT_TRUE(no.startsWith(QStringLiteral("ZZ"))) << no.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT AssembleCost FROM TBC034 WHERE AssembleBN = '%1'").arg(no)), QStringLiteral("123"));
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TBC034 WHERE AssembleBN = '%1'").arg(no)), QStringLiteral("REA"))
        << "no approval in use: released as it is saved";
    // The assembled product comes in at the components' cost; they go out.
    EXPECT_EQ(stock("9001"), QStringLiteral("3"));
    EXPECT_EQ(text(QStringLiteral("SELECT SepDepotStCost FROM TBC017 WHERE DepotNo = 'K9' AND PrdWithinNo = '9001'")), QStringLiteral("123"));
    // The components leave the depot by the line quantities: 100 - 12 = 88 of 9002, and 10 - 1.5 =
    // 8.5 of 9003 below.
    EXPECT_EQ(stock("9002"), QStringLiteral("88"));
    EXPECT_EQ(stock("9003"), QStringLiteral("8.5"));

    // Changed to 1, the stock follows; deleted, it is as it was.
    form->Query(QStringLiteral("1=1"));
    // Query fills the list but does not choose this bill. The edit acts on the current row, so the
    // row has to be found first.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("AssembleBN"), Variant(no)));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    ASSERT_EQ(form->GetFormState(), FormStates::Edit);
    type(form->datasetMaster, "Num", Variant(1));
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(stock("9001"), QStringLiteral("1"));
    // The change has to undo the old booking before it counts the new one: 100 - 4 = 96. Booking
    // the new quantity on top of the old one would give 84. The cost becomes 4 x 10 + 0.5 x 2 =
    // 41.
    EXPECT_EQ(stock("9002"), QStringLiteral("96"));
    EXPECT_EQ(text(QStringLiteral("SELECT AssembleCost FROM TBC034 WHERE AssembleBN = '%1'").arg(no)), QStringLiteral("41"));
    // The answers are queued before the delete runs, since its boxes ask while Execute is still
    // under way and nobody is there to click.
    boxes.answers = {IDOK, IDYES};
    EXPECT_TRUE(form->Action(QStringLiteral("actDelete"))->Execute());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC034 WHERE AssembleBN = '%1'").arg(no)), 0);
    EXPECT_EQ(stock("9001"), QStringLiteral("0"));
    EXPECT_EQ(stock("9002"), QStringLiteral("100"));
    EXPECT_EQ(stock("9003"), QStringLiteral("10"));
}

TEST_P(AssemblyBillsTest, AProductIsMadeOrUsedInTheServersMonthNeverBoth)
{
    // This month 9001 is assembled from 9002 and 9003 split into 9004; last month 9005 was assembled from 9006.
    storedAssembly("ZZ1", "9001", "9002", today());
    // Together with ZZ1 this gives each product one role for the month: 9001 is made, 9002 is
    // used, 9003 is taken apart and 9004 is obtained from it. 9005 and 9006 have no role this
    // month, so a case that uses them breaks a rule only through its other product.
    storedSplit("CF1", "9003", "9004", today());
    // The literal 01 in the format puts the bill on the first day of last month, a day that exists
    // in every month. It lies outside the current month whatever day the test runs on.
    storedAssembly("ZZ0", "9005", "9006", QDate::currentDate().addMonths(-1).toString(QStringLiteral("yyyy-MM-01")));
    // Each row is one bill that has to be refused for the reason given, checked against ZZ1 and
    // CF1. Assembling 9004 from 9006, for example, fails because CF1 already obtains 9004. The one
    // bill that is saved stands last: from then on 9006 counts as made this month, and the earlier
    // rows that use 9006 as a line would break a further rule.
    const struct {
        bool assemble;
        const char* product;
        const char* line;
        const char* refusal; // empty: saved
    } cases[] = {
        {true, "9001", "9001", "组装单主表商品不能作为本单明细记录的组装材料!"},
        {true, "9002", "9006", "组装单主表商品不能在本月其它组装单的明细表中出现!"},
        {true, "9006", "9001", "组装单的明细商品不能在本月其它组装单的主表商品中出现!"},
        {true, "9003", "9006", "组装单主表商品不能在本月其它拆分单的主表和明细表中出现!"},
        {true, "9004", "9006", "组装单主表商品不能在本月其它拆分单的主表和明细表中出现!"},
        {false, "9006", "9006", "拆分单主表商品不能作为本单明细记录的组装材料!"},
        {false, "9004", "9006", "拆分单主表商品不能在本月其它拆分单的明细表中出现!"},
        {false, "9006", "9003", "拆分单明细表商品不能在本月拆分单主表商品中出现!"},
        {false, "9001", "9006", "拆分单主表商品不能在本月组装单主表商品中出现!"},
        {false, "9006", "9002", "拆分单明细表商品不能在本月其它组装单的主表和明细表的商品出现!"},
        // Last month's bills do not count.
        {true, "9006", "9005", ""},
    };
    for (const auto& c : cases) {
        // All cases share the same checks, so the trace names the bill in a failure message, such
        // as "assemble 9002 / 9006".
        SCOPED_TRACE(std::string(c.assemble ? "assemble " : "split ") + c.product + " / " + c.line);
        // Both forms are held through their common base, so one save and one cancel serve the two
        // kinds.
        std::unique_ptr<TAssemblyBillForm> form;
        if (c.assemble) form = assembly(c.product, 1, {{c.line, 1}});
        else form = split(c.product, 1, {{c.line, 1}});
        const QString answer = save(*form);
        // The end of the answer is compared, which leaves room for text put in front of the rule's
        // message. An empty refusal means that the save has to return no message at all.
        if (*c.refusal) EXPECT_TRUE(answer.endsWith(QString::fromUtf8(c.refusal))) << answer.toStdString();
        else EXPECT_EQ(answer, QString());
        // A refused bill is still being entered in its form. Cancelling drops it before the form
        // is destroyed at the end of the loop pass.
        if (*c.refusal) form->Action(QStringLiteral("actCancel"))->Execute();
    }
    // A bill saved again is no other bill of the month.
    auto form = make<TTBC034Form>(1000, 700);
    // ZZ1 was stored without the form, so this is the first time its products go through the save
    // rules, and they do so with ZZ1 itself already among the month's bills. Only the memo is
    // touched, so a refusal could come from nothing but that check.
    form->Query(QStringLiteral("AssembleBN = 'ZZ1'"));
    ASSERT_FALSE(form->datasetResult.IsEmpty());
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    type(form->datasetMaster, "Memo", QStringLiteral("再存一次"));
    EXPECT_EQ(save(*form), QString());
}

TEST_P(AssemblyBillsTest, ASplitLinePricedWithTaxCostsItsPriceWithoutTaxElseTheDepotsCost)
{
    auto form = split("9004", 1, {{"9005", 3}, {"9002", 2}});
    form->datasetDetail.First();
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("Taxrate")).AsFloat(), 0.17) << "brought from the product";
    // 9005 has no stock row in K9, so its 3 units cost 0 until the user gives a price. 9002 takes
    // the depot's price at once: 2 x 10 = 20.
    EXPECT_EQ(lines(form->datasetDetail, "SplitNum", "SplitCost"), QStringLiteral("3/0 2/20")) << "no stock of 9005: nothing to cost";
    // lines() has left the dataset at its end, on the side of 9002. Without going back, the price
    // would be typed into the wrong line.
    form->datasetDetail.First();
    form->datasetDetail.Edit();
    type(form->datasetDetail, "TxSplitPrice", Variant(11.7));
    form->datasetDetail.Post();
    // The tax is taken out of the typed price by the line's own rate: 11.7 / 1.17 = 10. The line
    // then costs 3 x 10 = 30, while the unpriced line of 9002 keeps its 20.
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("UnTxSplitPrice")).AsFloat(), 10.0);
    EXPECT_EQ(lines(form->datasetDetail, "SplitNum", "SplitCost"), QStringLiteral("3/30 2/20"));
    EXPECT_EQ(save(*form), QString());
    const QString no = text(QStringLiteral("SELECT MAX(SplitBN) FROM TBC036"));
    EXPECT_TRUE(no.startsWith(QStringLiteral("CF"))) << no.toStdString();
    // The header's cost is what the product taken apart costs in the depot, not the sum of the
    // lines: 80 goes out although only 30 + 20 = 50 comes in. A change that made the two agree
    // would break this check.
    EXPECT_EQ(text(QStringLiteral("SELECT PrdCost FROM TBC036 WHERE SplitBN = '%1'").arg(no)), QStringLiteral("80")) << "one at 80";
    // The bookings run opposite to an assembly: the header product goes down, 5 - 1 = 4, and the
    // obtained ones go up, 9005 from nothing to 3 and 9002 from 100 to 102.
    EXPECT_EQ(stock("9004"), QStringLiteral("4"));
    EXPECT_EQ(stock("9005"), QStringLiteral("3"));
    EXPECT_EQ(text(QStringLiteral("SELECT SepDepotStCost FROM TBC017 WHERE DepotNo = 'K9' AND PrdWithinNo = '9005'")), QStringLiteral("30"));
    EXPECT_EQ(stock("9002"), QStringLiteral("102"));
}

TEST_P(AssemblyBillsTest, AReleasedBillGoesInAndOutOfStockOnceAndTheKeeperConfirmsBothTogether)
{
    // The row is deleted before it is inserted, so exactly one setting for the function exists
    // whatever the base data holds.
    direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '55'"));
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, StartType) VALUES ('55', '出入库确认', 1, 1)"));
    // The bill waits for its check before it is released.
    direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = 'TBC034'"));
    // With the check switched on, the save leaves the bill unreleased, unlike in the first test,
    // where it is released by the save itself. The test needs that state to see the in-and-out
    // action disabled.
    direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck) VALUES ('TBC034', 1)"));
    auto form = assembly("9001", 2, {{"9002", 4}, {"9003", 0.5}});
    EXPECT_EQ(save(*form), QString());
    const QString no = text(QStringLiteral("SELECT MAX(AssembleBN) FROM TBC034"));
    form->Query(QStringLiteral("1=1"));
    EXPECT_FALSE(form->Action(QStringLiteral("ActOutInDepot"))->isEnabled()) << "not released yet";
    // The state is written straight into the table in place of an approval. The form still shows
    // what it read earlier, which is why it queries again before the action is looked at.
    direct(QStringLiteral("UPDATE TBC034 SET BlProcStateNo = 'REA' WHERE AssembleBN = '%1'").arg(no));
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("AssembleBN"), Variant(no)));
    // Whether an action is enabled depends on the current row, so the states are worked out again
    // after the row has been found.
    form->RefreshActionStates();
    ASSERT_TRUE(form->Action(QStringLiteral("ActOutInDepot"))->isEnabled());
    EXPECT_FALSE(form->Action(QStringLiteral("ActCancelOutInDepot"))->isEnabled());
    form->Action(QStringLiteral("ActOutInDepot"))->Execute();
    EXPECT_EQ(text(QStringLiteral("SELECT OutInStMark FROM VBC034 WHERE AssembleBN = '%1'").arg(no)), QStringLiteral("1"));
    // The stock-in is found by the bill it points back to. Its own number is not known to the test
    // and is needed for the checks of its lines.
    const QString in = text(QStringLiteral("SELECT BlNo FROM TBC013 WHERE ShiftToBlKindNo = 'TBC034' AND ShiftToBN = '%1'").arg(no));
    ASSERT_FALSE(in.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC014 WHERE BlKindNo = 'TBC013' AND BlNo = '%1' AND PrdWithinNo = '9001' AND Num = 2").arg(in)), 1);
    // A stock-in and a stock-out keep their lines in separate tables. The join uses kind and
    // number together, and two lines are expected because the assembly has two components going
    // out.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC016 L JOIN TBC015 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo "
                                   "WHERE M.ShiftToBlKindNo = 'TBC034' AND M.ShiftToBN = '%1'").arg(no)),
              2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VBC013_05 WHERE BlKindNo = 'TBC034' AND BlNo = '%1' AND UnInNum > 0").arg(no)), 0)
        << "nothing left to go in";
    // Had the stock-in booked the quantity as well, 9001 would stand at 4. The two stock bills
    // record the movement and leave the booking to the assembly.
    EXPECT_EQ(stock("9001"), QStringLiteral("2")) << "the stock was booked by the bill itself, once";
    form->RefreshActionStates();
    EXPECT_FALSE(form->Action(QStringLiteral("ActOutInDepot"))->isEnabled());
    EXPECT_TRUE(form->Action(QStringLiteral("ActCancelOutInDepot"))->isEnabled());

    // Taken back while unconfirmed: both bills go and the bill can go in and out again.
    boxes.answers = {IDOK};
    // Cancelling asks for one confirmation, answered by the line above. It has to remove the
    // stock-in and the stock-out together, since the mark that falls back to 0 covers both.
    form->Action(QStringLiteral("ActCancelOutInDepot"))->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC013 WHERE ShiftToBlKindNo = 'TBC034' AND ShiftToBN = '%1'").arg(no)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC015 WHERE ShiftToBlKindNo = 'TBC034' AND ShiftToBN = '%1'").arg(no)), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT OutInStMark FROM VBC034 WHERE AssembleBN = '%1'").arg(no)), QStringLiteral("0"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("AssembleBN"), Variant(no)));
    form->RefreshActionStates();
    ASSERT_TRUE(form->Action(QStringLiteral("ActOutInDepot"))->isEnabled());
    form->Action(QStringLiteral("ActOutInDepot"))->Execute();
    // Going in and out a second time makes a new stock-in, so its number is read again; the one
    // held from the first round is gone from the table.
    const QString again = text(QStringLiteral("SELECT BlNo FROM TBC013 WHERE ShiftToBlKindNo = 'TBC034' AND ShiftToBN = '%1'").arg(no));
    ASSERT_FALSE(again.isEmpty());

    // The keeper confirms the stock-in, and with it the stock-out made with it.
    {
        // Only the stock-in is named here and in the call below. The stock-out is not passed, so
        // the last check proves that confirming the one carries the other along.
        TOperationScope scope(dm->DBConn, TOperation::OfBill(QStringLiteral("TBC013"), 2440, {again}));
        bills::callProcedure(dm->DBConn, QStringLiteral("AffirmStockBills;1"),
                             {{QStringLiteral("@BlNoList"), again}, {QStringLiteral("@Affirm"), 1}});
        // The commit follows the call, and the block ends the scope before the checks below read
        // the new states.
        scope.commit();
    }
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TBC013 WHERE BlNo = '%1'").arg(again)), QStringLiteral("END"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC015 WHERE ShiftToBlKindNo = 'TBC034' AND ShiftToBN = '%1' AND BlProcStateNo = 'END'").arg(no)),
              1);
}

TEST_P(AssemblyBillsTest, TheListNarrowsByApprovalAndByWhetherTheBillWentInAndOut)
{
    storedAssembly("ZZ1", "9001", "9002", today());
    storedAssembly("ZZ2", "9004", "9003", today());
    storedAssembly("ZZ3", "9005", "9006", today());
    // ZZ1 stays in STA, so the three bills cover three situations: not released, released only,
    // and released with a stock-in.
    direct(QStringLiteral("UPDATE TBC034 SET BlProcStateNo = 'REA' WHERE AssembleBN IN ('ZZ2', 'ZZ3')"));
    // ZZ3 went in and out already.
    direct(QStringLiteral("INSERT INTO TBC013 (BlKindNo, BlNo, ComNo, DepotNo, BlProcStateNo, BlActStateNo, ShiftToBlKindNo, ShiftToBN) "
                          "VALUES ('TBC013', 'RKD9', 'C9', 'K9', 'REA', 'Active', 'TBC034', 'ZZ3')"));
    auto form = make<TTBC034Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    // Reads the numbers the list currently shows and sorts them, so the checks do not depend on
    // the order of the rows. It walks the dataset and leaves it at the end.
    const auto listed = [&] {
        QStringList out;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            out << form->datasetResult.FieldByName(QStringLiteral("AssembleBN")).AsString();
        out.sort();
        return out.join(u',');
    };
    EXPECT_EQ(listed(), QStringLiteral("ZZ1,ZZ2,ZZ3"));
    // These two boxes narrow the rows already listed, with no new query. Index 1 keeps the
    // released ZZ2 and ZZ3, and index 2 of the other box then drops ZZ3, because a stock-in points
    // to it.
    form->ListAuditState()->setCurrentIndex(1);
    form->ListOutInState()->setCurrentIndex(2);
    EXPECT_EQ(listed(), QStringLiteral("ZZ2")) << "released, not yet in and out";
    form->ListAuditState()->setCurrentIndex(2);
    form->ListOutInState()->setCurrentIndex(0);
    EXPECT_EQ(listed(), QStringLiteral("ZZ1"));
    // Both boxes are back at their first choice from here on. A narrowing left in place would hide
    // bills from the query checks further down.
    form->ListAuditState()->setCurrentIndex(0);
    // The lines of ticked bills add up per product.
    direct(QStringLiteral("UPDATE TBC035 SET InclusivePrdNo = '9002', ActualNum = 2, PrdCost = 20 WHERE AssembleBN = 'ZZ2'"));
    // ZZ2 was just moved to product 9002, so two ticked bills now share it: 3 + 2 = 5 units for 30
    // + 20 = 50. ZZ3 stays alone with one 9006 at cost 0.
    direct(QStringLiteral("UPDATE TBC035 SET ActualNum = 3, PrdCost = 30 WHERE AssembleBN = 'ZZ1'"));
    form->Query(QStringLiteral("1=1"));
    for (const char* no : {"ZZ1", "ZZ2", "ZZ3"}) form->Marks().Select()->Select(Variant(QString::fromLatin1(no)));
    // The ticks were set on the marks directly and not through the grid, so the detail is asked to
    // add up the ticked bills.
    form->RefreshDetail();
    EXPECT_EQ(listOf(form->dataSetResultDetail, {"InclusivePrdNo", "ActualNum", "PrdCost"}),
              (QStringList{QStringLiteral("9002/5/50"), QStringLiteral("9006/1/0")}));
    form->Marks().ClearTicks();
    // The query panel: a typed number alone, and the out/in choice.
    form->QueryBillNo()->setText(QStringLiteral("Z2"));
    EXPECT_EQ(form->GetStartCondition().LiteralText().contains(QStringLiteral("BlKindNo = 'TBC034'")), true);
    form->Query(form->GetStartCondition().LiteralText());
    EXPECT_EQ(listed(), QStringLiteral("ZZ2"));
    // The number is cleared so that the next condition holds the out/in choice alone. With Z2
    // still in it, ZZ3 could not be found.
    form->QueryBillNo()->clear();
    form->QueryOutInState()->setCurrentIndex(1);
    form->Query(form->GetStartCondition().LiteralText());
    EXPECT_EQ(listed(), QStringLiteral("ZZ3"));
}

TEST_P(AssemblyBillsTest, ADemoAccountSetHasAReleasedAssemblyAndASplitThatWentInAndOutWithTheStockTheyLeft)
{
    // The tables are emptied first, so that what the fixture added cannot mix with the declared
    // rows or clash with their keys.
    for (const char* table : {"TAF063", "TAF062", "TAF110", "TAF080", "TAF068", "TAF184", "TAF022", "TAF066", "TAF074", "TAF071", "TBC017"})
        direct(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    auto form = make<TTBC034Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    // The demo rows carry fixed numbers, so a change to them has to be followed here and at the
    // split below.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("AssembleBN"), Variant(QStringLiteral("ZZ2612150001"))));
    form->RefreshActionStates();
    EXPECT_TRUE(form->Action(QStringLiteral("ActOutInDepot"))->isEnabled()) << "released, not yet in and out";
    auto splits = make<TTBC036Form>(1000, 700);
    splits->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(splits->datasetResult.Locate(QStringLiteral("SplitBN"), Variant(QStringLiteral("CF2612160001"))));
    splits->RefreshActionStates();
    EXPECT_TRUE(splits->Action(QStringLiteral("ActCancelOutInDepot"))->isEnabled());
    // What the booked bills left is what the ledger says they booked.
    EXPECT_EQ(text(QStringLiteral("SELECT SUM(Num) FROM StockLedger WHERE BlKindNo IN ('TBC034', 'TBC036') AND PrdWithinNo = '9'")), QStringLiteral("2"));
    EXPECT_EQ(text(QStringLiteral("SELECT SepDepotStNum FROM TBC017 WHERE ComNo = '02' AND DepotNo = '3' AND PrdWithinNo = '9'")), QStringLiteral("2"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VBC013_05 WHERE BlKindNo = 'TBC036' AND UnInNum > 0")), 0);
}

TEST_P(AssemblyBillsTest, EachLineShowsThePlanPriceOfItsProductInTheBillsDepotOnItsDayAndTheListedLinesTheirBills)
{
    const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    const QString tomorrow = QDate::currentDate().addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    // 9002's plan in K9 since yesterday; another depot's plan of 9003, and K9's only from tomorrow.
    direct(QStringLiteral("INSERT INTO TBB018 (BlNo, ChangePriceDt, DepotNo, ComNo) VALUES ('JJ1', '%1', 'K9', 'C9'), ('JJ2', '%1', 'K7', 'C9'), "
                          "('JJ3', '%2', 'K9', 'C9')")
               .arg(yesterday, tomorrow));
    // Each plan takes its depot and day from the header with the same number. Today K9 therefore
    // has 11.7 for 9002 and nothing for 9003: 99 belongs to K7 and 5 starts tomorrow.
    direct(QStringLiteral("INSERT INTO TBB019 (BlNo, PrdWithinNo, TxPlanPrice) VALUES ('JJ1', '9002', 11.7), ('JJ2', '9003', 99), "
                          "('JJ3', '9003', 5)"));
    auto form = assembly("9001", 3, {{"9002", 4}, {"9003", 0.5}});
    // A missing price is written as "-", so that a line without a plan cannot pass for one planned
    // at 0.
    const auto planned = [](TDataSet& lines, const char* productField) {
        QStringList out;
        for (lines.First(); !lines.Eof(); lines.Next()) {
            const TField& price = lines.FieldByName(QStringLiteral("TxPlanPrice"));
            out << lines.FieldByName(QString::fromLatin1(productField)).AsString() + u'=' +
                       (price.IsNull() ? QStringLiteral("-") : QString::number(price.AsFloat()));
        }
        return out.join(u',');
    };
    // The prices may arrive only while events are being handled, so the test waits up to five
    // seconds for them. Reading them once straight away could see the lines before their prices.
    ASSERT_TRUE(QTest::qWaitFor([&] { return planned(form->datasetDetail, "InclusivePrdNo") == u"9002=11.7,9003=-"; }, 5000))
        << planned(form->datasetDetail, "InclusivePrdNo").toStdString();
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("TxPlanPrice")).DisplayLabel(), QStringLiteral("核算成本单价"));
    // Another day of the bill takes the plans in force then.
    type(form->datasetMaster, "OperationDt", Variant(DateTime::fromQDate(QDate::currentDate().addDays(2))));
    EXPECT_EQ(planned(form->datasetDetail, "InclusivePrdNo"), QStringLiteral("9002=11.7,9003=5"));
    // The day goes back to today before the save, since the listed lines take their prices by the
    // stored bill's day and 9003 has to show none again.
    type(form->datasetMaster, "OperationDt", Variant(DateTime::fromQDate(QDate::currentDate())));
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC035 WHERE InclusivePrdNo = '9002'")), 1);
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(planned(form->dataSetResultDetail, "InclusivePrdNo"), QStringLiteral("9002=11.7,9003=-")) << "the listed bill's depot and day";
    // The list and its lines show names, the codes behind them out of sight.
    for (TDBGrid* grid : {form->ResultGrid(), form->GridDetail()})
        for (int i = 0; i < grid->Columns().Count(); ++i) {
            const TColumn& c = grid->Columns()[i];
            // A visible column whose title equals its field name has been given no caption.
            // Columns without a field are left out, because an empty title would match their empty
            // name.
            EXPECT_FALSE(c.Visible() && !c.FieldName().isEmpty() && c.Title() == c.FieldName()) << c.FieldName().toStdString();
        }
    EXPECT_EQ(listOf(form->dataSetResultDetail, {"PrdNm"}), (QStringList{QStringLiteral("挂式空调"), QStringLiteral("毛巾")}));
}

TEST_P(AssemblyBillsTest, TheChoicesOfTheBillAndOfTheQueryOfferWhatFitsTheCompanyTheDepartmentAndTheKind)
{
    // The fixture's staff are needed for the department checks below: E8 is offered for D8, and
    // E7, E8 and E9 for D9.
    departmentStaff();
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C7', 'C7', '华南七公司', 1)"));
    direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) "
                          "VALUES ('K7', 'K7', '七号库', 'C7', 1, 1)"));
    // The codes of the items offered ("code name", after the key where the item has one).
    const auto offered = [](TPopupCombo& combo) {
        // The list is read while the box has the focus, as when a user opens it, and the focus is
        // taken away again so the next call starts afresh.
        focus(combo, QEvent::FocusIn);
        QStringList out;
        // The part after the last tab is "code name", and the first word of it is the code; an
        // item without a tab is taken whole. A key, a tab and "K9 name" thus give K9. Empty items
        // and those starting with "<" are not counted as choices.
        for (const QString& item : combo.Items())
            if (const QString code = item.section(u'\t', -1).section(u' ', 0, 0); !code.isEmpty() && !code.startsWith(u'<')) out << code;
        focus(combo, QEvent::FocusOut);
        out.sort();
        return out.join(u' ');
    };
    auto form = assembly("9001", 1, {});
    auto* depot = qobject_cast<TvqDBLookUpComboBox2*>(form->MasterControl(QStringLiteral("DepotNo")));
    auto* staff = qobject_cast<TvqDBLookUpComboBox2*>(form->MasterControl(QStringLiteral("OperationEmpNo")));
    auto* types = qobject_cast<TvqDBLookUpComboBox2*>(form->MasterControl(QStringLiteral("OperationTypeNo")));
    // A cast gives null when a control is missing or of another type. The test stops here instead
    // of using such a pointer below.
    ASSERT_TRUE(depot && staff && types);
    EXPECT_EQ(offered(*depot), QStringLiteral("K9")) << "C9's depots";
    EXPECT_EQ(offered(*types), QStringLiteral("TBC034_9"));
    type(form->datasetMaster, "DeptNo", QStringLiteral("D8"));
    focus(*staff, QEvent::FocusIn);
    EXPECT_EQ(offeredStaff(*staff), QStringLiteral("E8"));
    focus(*staff, QEvent::FocusOut);
    // K9 belongs to C9, so changing the company has to empty the depot. Otherwise the bill would
    // keep a depot its new company does not own.
    type(form->datasetMaster, "ComNo", QStringLiteral("C7"));
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("DepotNo")).IsNull()) << "another company's depot is chosen again";
    EXPECT_EQ(offered(*depot), QStringLiteral("K7"));
    // The bill is given up before the query's controls are tried, so no half-entered record is
    // left behind.
    form->Cancel(false);

    // The query: the depots of the chosen companies, the salesmen of the chosen department and the groups below it.
    auto* companies = form->findChild<TvqLookUpComboBox2*>(QStringLiteral("FQComNo"));
    auto* depots = form->findChild<TvqLookUpComboBox2*>(QStringLiteral("FQDepotNo"));
    auto* departments = form->findChild<TvqLookUpComboBox2*>(QStringLiteral("FQDeptNo"));
    auto* salesmen = form->findChild<TvqLookUpComboBox2*>(QStringLiteral("FQOperationEmpNo"));
    ASSERT_TRUE(companies && depots && departments && salesmen);
    EXPECT_EQ(offered(*depots), QStringLiteral("K7 K9"));
    companies->SetValues(QStringLiteral("C7"));
    // The change signal is sent by hand after the value is set from code, so that the depots' list
    // hears of the new company as it would after a user's choice.
    Q_EMIT companies->VQOnChange();
    EXPECT_EQ(offered(*depots), QStringLiteral("K7"));
    departments->SetValues(QStringLiteral("D9"));
    focus(*salesmen, QEvent::FocusIn);
    EXPECT_EQ(offeredStaff(*salesmen), QStringLiteral("E7 E8 E9"));
    focus(*salesmen, QEvent::FocusOut);
}

TEST_P(AssemblyBillsTest, Screenshots)
{
    auto form = assembly("9001", 3, {{"9002", 4}, {"9003", 0.5}});
    type(form->datasetMaster, "Memo", QStringLiteral("整机组装"));
    ASSERT_EQ(save(*form), QString());
    form->Query(QStringLiteral("1=1"));
    // An empty result means that no picture was written, so this fails when the screenshot could
    // not be made.
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("assembly-bill")).isEmpty());
}

} // namespace

// The TEST_P bodies above are only patterns: they run for the parameters a suite is given, and
// this line gives them. Without it none of these tests would run.
ORVIA_BOTH_BACKENDS(AssemblyBillsTest);
