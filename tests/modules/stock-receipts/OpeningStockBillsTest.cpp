// The opening-stock bill: the quantity and cost each product of a company's
// depot starts with. A product stands once per bill and once per company and
// depot over all bills, which the server holds too; the audit books the stock
// on the server from the mark the user saw, so a second client's audit of the
// same bill books nothing; an audited bill, or one of a company whose opening
// month is closed, is neither changed nor deleted, whatever path is taken.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/stock-receipts/opening/TOpeningStockTotals.h"
#include "modules/stock-receipts/common/TBillSerialPage.h"
#include "platform/ui/Screenshot.h"
#include "modules/stock-receipts/opening/TTBC023Form.h"

#include <QTabWidget>

using namespace orvia;
using namespace orvia::modules::stock_receipts;
using namespace orvia::testing;

namespace {

// Checks the opening-stock bill twice over: through TTBC023Form as a user works with it, and
// through the server's CheckOpeningStock procedure called past the form. SetUp gives company C9 an
// opening date and two depots, of which only K9 has places. Tests type a bill, save it, read its
// number back and list it again before they audit, edit or delete it. Stock is read from the
// table, because a saved bill books nothing until its audit.
class OpeningStockBillsTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Two later checks hang on this date: the rows' InStDt, the earlier of 2026-03-01 and
        // 2026-01-01, and the closing of month 3 of 2026 that freezes the bill.
        direct(QStringLiteral("UPDATE TAF022 SET StartAccountDt = '2026-03-01' WHERE ComNo = 'C9'"));
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) "
                              "VALUES ('K9', 'K9', '九号库', 'C9', 0, 1), ('K8', 'K8', '八号库', 'C9', 0, 1)"));
        // Numbers and codes run crosswise on purpose: A1 has code B and B1 has code A. A choice by
        // code gives B1, while one by number would give A1 and be noticed.
        direct(QStringLiteral("INSERT INTO TAF063 (DepositaryNo, DepositaryName, DepositaryCode, AscrpDepotNo, StopUseState) VALUES "
                              "('A1', '北区', 'B', 'K9', 1), ('B1', '南区', 'A', 'K9', 1)"));
    }
    // The cost is that of the whole row, not of one piece: 4 pieces with cost 10 show a unit price
    // of 2.50.
    struct Row {
        const char* product;
        double num;
        double cost;
    };
    // Returns the bill unsaved and still in append state, so that the caller decides whether its
    // save should succeed. The company is typed before the depot because a change of company
    // clears the depot.
    std::unique_ptr<TTBC023Form> newBill(const char* depot, std::initializer_list<Row> rows)
    {
        auto form = make<TTBC023Form>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        EXPECT_EQ(form->GetFormState(), FormStates::Append);
        type(*form, "ComNo", QStringLiteral("C9"));
        type(*form, "DepotNo", QString::fromLatin1(depot));
        for (const Row& r : rows) {
            form->datasetDetail.Append();
            // The product comes before the quantity: choosing a product on a row without a
            // quantity sets it to 1, and the number typed next then replaces that.
            type(form->datasetDetail, "PrdWithinNo", QString::fromLatin1(r.product));
            type(form->datasetDetail, "SepDepotStNum", Variant(r.num));
            type(form->datasetDetail, "SepDepotStCost", Variant(r.cost));
            form->datasetDetail.Post();
        }
        return form;
    }
    // The greatest number in text order, so it is to be read right after the save it is meant for,
    // before another bill is stored.
    QString lastNo() { return text(QStringLiteral("SELECT MAX(BlNo) FROM TBC023")); }
    // The quantity only. An empty text means that the product was never booked in the depot; a
    // bill audited and taken back leaves a row that reads "0".
    QString stock(const char* product, const char* depot = "K9")
    {
        return text(QStringLiteral("SELECT SepDepotStNum FROM TBC017 WHERE ComNo = 'C9' AND DepotNo = '%1' AND PrdWithinNo = '%2'")
                        .arg(QLatin1String(depot), QLatin1String(product)));
    }
    // The list showing the bill, current.
    void listBill(TTBC023Form& form, const QString& no)
    {
        form.Query(QStringLiteral("1=1"));
        // An ASSERT that fails here leaves only this helper. The calling test goes on, with
        // whatever row the list then stands on.
        ASSERT_TRUE(form.datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
        form.RefreshActionStates();
    }
};

TEST_P(OpeningStockBillsTest, ABillHoldsAProductOnceAndEachProductOfADepotStandsInOneBillOnly)
{
    // The expected InStDt is the first day of the current year, so the year has to be fixed for
    // the test.
    const ScopedTestClock clock(billsMonthDay());
    auto form = newBill("K9", {{"9001", 10, 25}, {"9002", 4, 10}});
    form->datasetDetail.First();
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("DepositaryNo")).AsString(), QStringLiteral("B1"))
        << "the depot's place of the smallest code";
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("MainMeasUnitNo")).AsString(), QStringLiteral("71"));
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("InStDt")).AsDateTime().date(), QDate(2026, 1, 1))
        << "the earlier of the opening date and the first of the year";
    form->datasetDetail.Last();
    // The last row is 9002 with 4 pieces and cost 10: 10 / 4 = 2.50. The totals below add both
    // rows, 10 + 4 = 14 and 25 + 10 = 35.00.
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("StCostUniPrice")).DisplayText(), QStringLiteral("2.50"));
    EXPECT_EQ(form->NumSum(), QStringLiteral("14"));
    EXPECT_EQ(form->MoneySum(), QStringLiteral("35.00"));
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString().isEmpty()) << "numbered once saved";
    EXPECT_EQ(save(*form), QString());
    const QString no = lastNo();
    EXPECT_FALSE(no.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC024 WHERE BlNo = '%1' AND BlKindNo = 'TBC023'").arg(no)), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC023 WHERE BlNo = '%1' AND AuditMark = 0").arg(no)), 1);
    // The save also stores the place of the product in the depot in TBC038, taken from the row's
    // B1.
    EXPECT_EQ(text(QStringLiteral("SELECT DepositaryNo FROM TBC038 WHERE DepotNo = 'K9' AND PrdWithinNo = '9001'")), QStringLiteral("B1"));
    EXPECT_EQ(stock("9001"), QString()) << "an unaudited bill books nothing";

    // A null refusal marks a bill that must be saved. That case has to stay last: it leaves 9003
    // stored in K8, and the first case, which uses 9003 in K8 too, could then be refused for that
    // instead of for its doubled product. In the second case 9003 is free in K9, so the message
    // names row 2.
    const struct {
        const char* what;
        const char* depot;
        std::initializer_list<Row> rows;
        const char* refusal;
    } cases[] = {{"one product twice", "K8", {{"9003", 1, 1}, {"9003", 2, 2}}, "在记录中多次出现商品“毛巾 ”，请检查数据！"},
                 {"a product another bill holds in the depot", "K9", {{"9003", 1, 1}, {"9001", 1, 1}},
                  "第‘2 ’行：该公司、仓库的‘9001 双门冰箱’商品已经存在！！！"},
                 {"a row without its cost", "K8", {{"9003", 1, 0}}, nullptr}};
    for (const auto& c : cases) {
        auto other = newBill(c.depot, c.rows);
        if (!c.refusal) {
            // The cost cleared on a row with a product stays 0: the row is whole.
            other->datasetDetail.First();
            type(other->datasetDetail, "SepDepotStCost", Variant::null());
            other->datasetDetail.Post();
            EXPECT_EQ(other->datasetDetail.FieldByName(QStringLiteral("SepDepotStCost")).AsFloat(), 0.0) << c.what;
            EXPECT_EQ(save(*other), QString()) << c.what;
            continue;
        }
        EXPECT_TRUE(save(*other).endsWith(QString::fromUtf8(c.refusal))) << c.what;
        // A refused bill is still open in append state, so it is cancelled before its form goes
        // away.
        other->Action(QStringLiteral("actCancel"))->Execute();
    }
    // Another depot of the company may hold the product.
    auto elsewhere = newBill("K8", {{"9001", 1, 1}});
    EXPECT_EQ(save(*elsewhere), QString());

    // A crafted save past the form's checks: the server refuses the product all the same.
    const QString k8 = lastNo();
    try {
        // Opens the operation that the update and the check run in. When the check throws, commit
        // is not reached and the scope ends without it.
        TOperationScope scope(dm->DBConn, TOperation::OfBill(QStringLiteral("TBC023"), 203, {k8}));
        bills::execute(dm->DBConn, QStringLiteral("UPDATE TBC023 SET DepotNo = 'K9' WHERE BlNo = :No"), {{QStringLiteral("No"), k8}});
        // The procedure gets only the number and the mode, so it judges the bill as stored. The
        // update therefore comes first: by now the bill stands in K9, where the first bill already
        // holds 9001.
        bills::callProcedure(dm->DBConn, QStringLiteral("CheckOpeningStock;1"), {{QStringLiteral("@BlNo"), k8}, {QStringLiteral("@Mode"), QStringLiteral("SAVE")}});
        scope.commit();
        ADD_FAILURE() << "the server let a second bill hold 9001 in K9";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("商品已经存在"))) << e.what();
    }
    // The update had already run when the check threw, so K8 here shows that it was undone and not
    // merely refused.
    EXPECT_EQ(text(QStringLiteral("SELECT DepotNo FROM TBC023 WHERE BlNo = '%1'").arg(k8)), QStringLiteral("K8"));
}

TEST_P(OpeningStockBillsTest, TheAuditBooksTheStockOnceAndFreezesTheBillUntilItIsTakenBack)
{
    auto form = newBill("K9", {{"9001", 10, 100}});
    ASSERT_EQ(save(*form), QString());
    const QString no = lastNo();
    // Plays the second client. Both forms list the bill before the audit, so this one goes on
    // showing the old mark afterwards.
    auto second = make<TTBC023Form>(1000, 700);
    listBill(*form, no);
    listBill(*second, no);
    ASSERT_TRUE(form->Action(QStringLiteral("ActCheck"))->isEnabled());
    EXPECT_FALSE(form->Action(QStringLiteral("actCancelnotarize"))->isEnabled());
    // ToggleAudit audits an unaudited bill and takes back an audited one. Here it audits, and the
    // empty text means that it was done.
    EXPECT_EQ(form->ToggleAudit(), QString());
    EXPECT_EQ(stock("9001"), QStringLiteral("10"));
    EXPECT_EQ(text(QStringLiteral("SELECT SepDepotStCost FROM TBC017 WHERE DepotNo = 'K9' AND PrdWithinNo = '9001'")).toDouble(), 100.0);
    EXPECT_FALSE(form->Action(QStringLiteral("ActCheck"))->isEnabled());
    EXPECT_TRUE(form->Action(QStringLiteral("actCancelnotarize"))->isEnabled());
    // The other client still shows it unaudited: its audit is refused and books nothing.
    EXPECT_FALSE(second->ToggleAudit().isEmpty());
    // 10 rules out both wrong endings: 20 would be a second booking, and 0 would mean the second
    // client had taken back the audit it never saw.
    EXPECT_EQ(stock("9001"), QStringLiteral("10"));

    // Audited: neither changed nor deleted, by the form or past it.
    boxes.requests.clear();
    // Execute may report true even when the edit is turned down, so the test fails only if the
    // form has really reached the edit state as well.
    EXPECT_FALSE(form->Action(QStringLiteral("actEdit"))->Execute() && form->GetFormState() == FormStates::Edit);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("单据已审核，不能修改！"));
    // The empty text does not mean that the bill is gone. The refusal is shown as a message, read
    // on the next line, and the count further down finds the line still there.
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData(), {IDOK}), QString());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("单据已审核，不能删除！"));
    for (const char* mode : {"MODIFY", "DELETE"})
        try {
            TOperationScope scope(dm->DBConn, TOperation::OfBill(QStringLiteral("TBC023"), 204, {no}));
            // Each mode gets a scope of its own, and the check stands before the delete, so for
            // both modes the exception comes before a line is touched.
            bills::callProcedure(dm->DBConn, QStringLiteral("CheckOpeningStock;1"),
                                 {{QStringLiteral("@BlNo"), no}, {QStringLiteral("@Mode"), QString::fromLatin1(mode)}});
            bills::execute(dm->DBConn, QStringLiteral("DELETE FROM TBC024 WHERE BlNo = :No"), {{QStringLiteral("No"), no}});
            scope.commit();
            ADD_FAILURE() << mode;
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("单据已审核"))) << e.what();
        }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC024 WHERE BlNo = '%1'").arg(no)), 1);

    // Taken back: the stock goes, the bill opens again and a change is saved.
    EXPECT_EQ(form->ToggleAudit(), QString());
    // The stock row stays with quantity 0, unlike the empty text before the first audit.
    EXPECT_EQ(stock("9001"), QStringLiteral("0"));
    editBill(*form, no);
    form->datasetDetail.First();
    type(form->datasetDetail, "SepDepotStNum", Variant(12));
    form->datasetDetail.Post();
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT SepDepotStNum FROM TBC024 WHERE BlNo = '%1'").arg(no)), QStringLiteral("12"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC023 WHERE BlNo = '%1' AND AuditMark = 0").arg(no)), 1);

    // A closed opening month freezes the bill with the mark it has.
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, OperationCheckoutState) VALUES ('C9', 2026, 3, 1)"));
    listBill(*form, no);
    // The bill is unaudited, so without the closed month this action would be enabled, as it was
    // before the audit. The closing switches off both directions.
    EXPECT_FALSE(form->Action(QStringLiteral("ActCheck"))->isEnabled());
    EXPECT_FALSE(form->Action(QStringLiteral("actCancelnotarize"))->isEnabled());
    boxes.requests.clear();
    form->Action(QStringLiteral("actEdit"))->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("公司已结账，不能修改！"));
    // A new bill can still be typed after the closing, even for another depot and product; it is
    // turned down only when it is saved.
    auto late = newBill("K8", {{"9003", 1, 1}});
    EXPECT_TRUE(save(*late).endsWith(QStringLiteral("当前公司的开账当月已结账,不能保存")));
}

TEST_P(OpeningStockBillsTest, ADeletedBillTakesItsSerialNumbersAndAnotherDepotPlacesItsRowsAgain)
{
    auto form = newBill("K9", {{"9001", 10, 100}});
    type(*form, "DepotNo", QStringLiteral("K8"));
    form->datasetDetail.First();
    // The row had place B1 of K9. A change of depot drops it, because a place belongs to one
    // depot, and going back to K9 finds B1 anew.
    EXPECT_TRUE(form->datasetDetail.FieldByName(QStringLiteral("DepositaryNo")).IsNull()) << "K8 has no place";
    type(*form, "DepotNo", QStringLiteral("K9"));
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("DepositaryNo")).AsString(), QStringLiteral("B1"));
    type(*form, "ComNo", QStringLiteral("01"));
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("DepotNo")).IsNull()) << "another company clears the depot";
    type(*form, "ComNo", QStringLiteral("C9"));
    type(*form, "DepotNo", QStringLiteral("K9"));
    // A product chosen on a row of no quantity, or of less than a half, gives one.
    for (const double typed : {0.0, 0.3, 2.0}) {
        // Here the quantity is typed before the product, the reverse of newBill, because the test
        // is about what the choice of product does to a quantity already there.
        form->datasetDetail.Append();
        type(form->datasetDetail, "SepDepotStNum", Variant(typed));
        type(form->datasetDetail, "PrdWithinNo", QStringLiteral("9002"));
        // 0 and 0.3 count as no quantity and become 1, while 2 is kept.
        EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("SepDepotStNum")).AsFloat(), typed == 2.0 ? 2.0 : 1.0) << typed;
        // Cancelled, so that none of the three rows gets into the bill, which is saved with its
        // line of 9001 alone.
        form->datasetDetail.Cancel();
    }
    ASSERT_EQ(save(*form), QString());
    const QString no = lastNo();
    // Both serial numbers carry the same bill number and row mark and differ in kind, so a delete
    // that went by number alone would take SN2 too.
    direct(QStringLiteral("INSERT INTO TBC025 (BlKindNo, BlNo, RowMark, PrdWithinNo, ListNo, OutInMark) VALUES "
                          "('TBC023', '%1', 1, '9001', 'SN1', 1), ('TBC013', '%1', 1, '9001', 'SN2', 1)")
               .arg(no));
    // The serial numbers were written behind the form's back and the bill is new to its list, so
    // the list is queried before the delete.
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("本单商品已记录序列号，您确定想删除当前数据吗？"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC023")), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT ListNo FROM TBC025")), QStringLiteral("SN2")) << "only the bill's own kind goes";
}

TEST_P(OpeningStockBillsTest, TheSerialPageFollowsTheListedLineAndShowsOnlyWhileTheLineHasSerialNumbers)
{
    auto form = newBill("K9", {{"9001", 2, 20}, {"9002", 4, 10}});
    ASSERT_EQ(save(*form), QString());
    const QString no = lastNo();
    // The first line's two serial numbers; another kind's of the same number and mark are not the bill's.
    direct(QStringLiteral("INSERT INTO TBC025 (BlKindNo, BlNo, RowMark, PrdWithinNo, ListNo, OutInMark) VALUES "
                          "('TBC023', '%1', 1, '9001', 'SN1', 1), ('TBC023', '%1', 1, '9001', 'SN2', 1), ('TBC013', '%1', 2, '9002', 'SN3', 1)")
               .arg(no));
    listBill(*form, no);
    ASSERT_NE(form->SerialPage(), nullptr);
    // The serial page follows the current line of the list's detail rows, so moving the cursor is
    // what switches it.
    ASSERT_TRUE(form->dataSetResultDetail.Locate(QStringLiteral("RowMark"), Variant(1)));
    EXPECT_TRUE(form->SerialPageShown());
    EXPECT_EQ(listOf(form->SerialPage()->Rows, {"PrdNm", "ListNo"}).size(), 2);
    ASSERT_TRUE(form->dataSetResultDetail.Locate(QStringLiteral("RowMark"), Variant(2)));
    // SN3 has this line's row mark and product but kind TBC013. A page that ignored the kind would
    // show here.
    EXPECT_FALSE(form->SerialPageShown()) << "the second line has none";
    // Back to the line that has serial numbers: on the second line the page is hidden anyway, and
    // the hide action would prove nothing.
    ASSERT_TRUE(form->dataSetResultDetail.Locate(QStringLiteral("RowMark"), Variant(1)));
    form->Action(QStringLiteral("HideListNo"))->Execute();
    EXPECT_FALSE(form->SerialPageShown()) << "隐藏序列号";
    form->Action(QStringLiteral("HideListNo2"))->Execute();
    EXPECT_TRUE(form->SerialPageShown()) << "查看序列号";
}

TEST_P(OpeningStockBillsTest, TheTotalsWindowSumsEveryBillPerDepotAndProductForTheBillsCompanyAndDepot)
{
    // A company without bills, so that choosing it later must empty the totals.
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C8', 'C8', '华东八公司', 1)"));
    auto k9 = newBill("K9", {{"9001", 10, 100}, {"9002", 4, 10}});
    ASSERT_EQ(save(*k9), QString());
    auto k8 = newBill("K8", {{"9001", 2, 30}});
    ASSERT_EQ(save(*k8), QString());
    auto form = make<TTBC023Form>(1000, 700);
    // Only the K9 bill is listed and so current, and the window takes its first company and depot
    // from it. The K8 bill is there to show that the totals leave it out.
    form->Query(QStringLiteral("DepotNo = 'K9'"));
    bool shown = false;
    // Takes the place of opening the window and gets it ready filled. The checks sit inside this
    // callback, so the flag tested after the action is what shows that they ran at all.
    form->runTotals = [&](TOpeningStockTotals& totals) {
        shown = true;
        EXPECT_EQ(totals.TotalDataSet1.RecordCount(), 1) << "the bill's company and depot";
        // Both products of K9 fall into one row per depot: 10 + 4 = 14 pieces and 100 + 10 = 110
        // of cost.
        EXPECT_EQ(totals.TotalDataSet1.FieldByName(QStringLiteral("SepDepotStNum")).AsFloat(), 14.0);
        EXPECT_EQ(totals.TotalDataSet1.FieldByName(QStringLiteral("SepDepotStCost")).AsFloat(), 110.0);
        // isVisibleTo asks whether the box would show if the window did, so it works although the
        // window is not shown here.
        EXPECT_FALSE(totals.FPrdWithinNo->isVisibleTo(&totals)) << "products are chosen on the product page";
        totals.PageControlQCCH->setCurrentIndex(1);
        EXPECT_TRUE(totals.FPrdWithinNo->isVisibleTo(&totals));
        EXPECT_EQ(totals.TotalDataSet.RecordCount(), 2);
        totals.FPrdWithinNo->SetValues(QStringLiteral("9001"));
        // The filter is built from the company, the depot and the chosen product, and cuts the two
        // product rows down to one.
        totals.ApplyTotalsFilter();
        EXPECT_EQ(totals.TotalDataSet.Filter(), QStringLiteral("(ComNo = 'C9' and DepotNo = 'K9' and PrdWithinNo='9001')"));
        EXPECT_EQ(totals.TotalDataSet.RecordCount(), 1);
        // Another company: the depot is chosen again.
        totals.FComNo->SetValues(QStringLiteral("C8"));
        // The signal is sent by hand, in place of a user's change, and its handling clears the
        // depot that belonged to C9.
        Q_EMIT totals.FComNo->VQOnChange();
        EXPECT_TRUE(totals.FDepotNo->ChosenKeys().isEmpty());
        totals.PageControlQCCH->setCurrentIndex(0);
        // The depot page filters by company alone now: the depot has been cleared, and the product
        // chosen on the other page has no part in it.
        EXPECT_EQ(totals.TotalDataSet1.Filter(), QStringLiteral("ComNo = 'C8'"));
        EXPECT_EQ(totals.TotalDataSet1.RecordCount(), 0);
    };
    form->Action(QStringLiteral("ActTotal"))->Execute();
    EXPECT_TRUE(shown);
    // The prefix is repeated in a bracket of its own for each value. Put once in front of the
    // whole, it would bind only to the first product, since AND binds tighter than OR, and P2
    // would come from every company.
    EXPECT_EQ(TOpeningStockTotals::BuildOrCondition(QStringLiteral("ComNo = 'C1' and "), QStringLiteral("PrdWithinNo"), QStringLiteral("'P1','P2'")),
              QStringLiteral("(ComNo = 'C1' and PrdWithinNo='P1') OR (ComNo = 'C1' and PrdWithinNo='P2')"));
}

// Checks only that both pictures are written, not what they show. The totals window is given a
// fixed size and shown first, inside the callback, as it is only at hand there.
TEST_P(OpeningStockBillsTest, Screenshots)
{
    auto bill = newBill("K9", {{"9001", 10, 25}, {"9002", 4, 10}});
    ASSERT_EQ(save(*bill), QString());
    listBill(*bill, lastNo());
    EXPECT_FALSE(saveScreenshot(bill.get(), QStringLiteral("opening-stock-bill")).isEmpty());
    bool shown = false;
    bill->runTotals = [&](TOpeningStockTotals& totals) {
        shown = true;
        totals.resize(900, 500);
        totals.show();
        EXPECT_FALSE(saveScreenshot(&totals, QStringLiteral("opening-stock-totals")).isEmpty());
    };
    bill->Action(QStringLiteral("ActTotal"))->Execute();
    EXPECT_TRUE(shown);
}

} // namespace

// Hands the parameters to the TEST_P cases of this class, which would not run without them.
ORVIA_BOTH_BACKENDS(OpeningStockBillsTest);
