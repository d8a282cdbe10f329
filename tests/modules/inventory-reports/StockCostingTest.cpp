// The monthly stock costing as a user runs it from "成本计算": the company
// chosen, "执行" pressed, the prompts answered; the costs, balances and
// uncosted lines read back from the account set.

#include "tests/modules/inventory-reports/CostingFixture.h"

#include "framework/forms/sheet/TSaveForm.h"
#include "modules/inventory-reports/costing/CostingMonth.h"
#include "modules/inventory-reports/costing/TTBC051_PrdStockDialog.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QTabWidget>
#include <QTemporaryDir>

#include <chrono>
#include <thread>

namespace orvia::testing {

namespace {

struct LineCost {
    const char* bill;
    const char* cost;
};

} // namespace

class StockCostingTest : public CostingTest {
protected:
    // Runs the costing from the dialog, answering the negative-stock prompt with `answer`.
    void runCosting(const char* company = "C9", QList<int> answers = {IDYES, IDOK}) { succeeded = costFromDialog(company, answers); }
    QStringList shown() const
    {
        QStringList texts;
        for (const auto& r : boxes.requests) texts << r.text;
        return texts;
    }
    bool succeeded = false;
};

// Each booked line is a movement line with the ledger's quantity and cost;
// its take-back removes it.
TEST_P(StockCostingTest, BookedBillsAreMovementLinesEqualToTheirLedgerAndTheirTakeBackRemovesThem)
{
    januaryMoves();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC030 WHERE LegNo IS NOT NULL")), 6);
    for (const char* no : {"R1", "R2", "R3", "I1", "I2", "I3"})
        EXPECT_EQ(amount(QStringLiteral("SELECT SUM(MIOMark * CostSum) FROM TBC030 WHERE BlNo = '%1'").arg(QLatin1String(no))),
                  amount(QStringLiteral("SELECT SUM(Cost) FROM StockLedger WHERE BlNo = '%1'").arg(QLatin1String(no))))
            << no;
    EXPECT_EQ(text(QStringLiteral("SELECT MIOMark FROM TBC030 WHERE BlNo = 'I1'")), QStringLiteral("-1"));
    EXPECT_EQ(amount(QStringLiteral("SELECT Num FROM TBC030 WHERE BlNo = 'I1'")), QStringLiteral("3.00"));
    TOperationScope scope(dm->DBConn, TOperation::OfBill(QStringLiteral("TBC028"), 204, {QStringLiteral("I1")}));
    bills::callProcedure(dm->DBConn, QStringLiteral("Time_calculate;1"),
                         {{QStringLiteral("@BlKindNo"), Variant(QStringLiteral("TBC028"))}, {QStringLiteral("@BlNo"), Variant(QStringLiteral("I1"))},
                          {QStringLiteral("@OperType"), Variant(2)}, {QStringLiteral("@CheckMinStockMark"), Variant(0)}});
    scope.commit();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC030 WHERE BlNo = 'I1'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC030 WHERE LegNo IS NOT NULL")), 5);
}

// The two methods, per company and per depot: the issues' costs to the cent,
// the last issue of a stock taking what is left, and the month's balances
// equal to the sum of its moves.
TEST_P(StockCostingTest, EachMethodCostsTheIssuesToTheCentAndLeavesBalancesEqualToTheMoves)
{
    const struct {
        const char* means;
        bool byDepot;
        std::vector<LineCost> costs;
    } cases[] = {
        // (1,000.00 + 530.01 + 230.00) / 17 a unit.
        {"YJQ", false, {{"I1", "310.59"}, {"I2", "414.12"}, {"I3", "414.12"}}},
        {"YJQ", true, {{"I1", "307.50"}, {"I2", "424.01"}, {"I3", "410.00"}}},
        // Both depots held together: 1,530.01 / 15 for I1, then (1,530.01 - 306.00 + 230.00) / 14 for I2 and what is left / 10 for I3.
        {"YDJQ", false, {{"I1", "306.00"}, {"I2", "415.43"}, {"I3", "415.43"}}},
        // K1: 1,000.00 / 10 for I1; (700.00 + 230.00) / 9 for I3. K2: 530.01 / 5.
        {"YDJQ", true, {{"I1", "300.00"}, {"I2", "424.01"}, {"I3", "413.33"}}},
    };
    januaryMoves();
    for (const auto& c : cases) {
        settings(c.means, c.byDepot);
        runCosting();
        EXPECT_TRUE(succeeded) << c.means << " " << shown().join(u'|').toStdString();
        EXPECT_TRUE(shown().contains(QStringLiteral("成本计算完成！"))) << c.means;
        for (const LineCost& l : c.costs) EXPECT_EQ(amount(QStringLiteral("SELECT CostSum FROM TBC030 WHERE BlNo = '%1'").arg(QLatin1String(l.bill))),
                                                    QLatin1String(l.cost))
                                              << c.means << " " << c.byDepot << " " << l.bill;
        // The requisitions' lines carry the costs their issues were given.
        for (const LineCost& l : c.costs)
            EXPECT_EQ(amount(QStringLiteral("SELECT CostSum FROM TBC029 WHERE BlKindNo = 'TBC028' AND BlNo = '%1'").arg(QLatin1String(l.bill))),
                      QLatin1String(l.cost))
                << c.means << " " << c.byDepot << " " << l.bill;
        // What the month leaves is what came in less what went out, to the cent, per depot: at the
        // month's end for the monthly average, at its last day for the moving average.
        const bool monthly = QLatin1String(c.means) == u"YJQ";
        const QString left = monthly ? QStringLiteral("SELECT CostSum FROM TBC031 WHERE ComNo = 'C9' AND DepotNo = '%1' AND PrdWithinNo = '9001'")
                                     : QStringLiteral("SELECT StCost FROM TBC043 WHERE ComNo = 'C9' AND DepotNo = '%1' AND PrdWithinNo = '9001' AND "
                                                      "OperationDt = (SELECT MAX(OperationDt) FROM TBC043 WHERE DepotNo = '%1')");
        for (const char* depot : {"K1", "K2"})
            EXPECT_EQ(amount(left.arg(QLatin1String(depot))),
                      amount(QStringLiteral("SELECT SUM(MIOMark * CostSum) FROM TBC030 WHERE DepotNo = '%1'").arg(QLatin1String(depot))))
                << c.means << " " << depot;
        if (monthly) EXPECT_EQ(amount(QStringLiteral("SELECT SUM(Num) FROM TBC031 WHERE ComNo = 'C9'")), QStringLiteral("6.00")) << c.means;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CostingStage")), 0) << c.means;
    }
    // The moving average keeps each day's balance of a depot's product: K1 on the 25th holds 5 worth 516.67.
    EXPECT_EQ(amount(QStringLiteral("SELECT StCost FROM TBC043 WHERE DepotNo = 'K1' AND OperationDt >= '2024-01-25' AND OperationDt < '2024-01-26'")),
              QStringLiteral("516.67"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC043 WHERE ComNo = 'C9'")), 6);
}

// Negative stock asks whether to go on: "退出" costs nothing, "继续" costs the
// month and lists the line that could not be costed.
TEST_P(StockCostingTest, NegativeStockAsksAndOnlyContinueCostsLeavingTheLineWithoutCostListed)
{
    settings("YJQ", false);
    januaryMoves();
    bill("I9", "2024-01-26 09:00:00", "K2", "9002", 2);
    runCosting("C9", {IDNO});
    EXPECT_FALSE(succeeded);
    EXPECT_TRUE(shown().contains(QStringLiteral("该公司出现负库存，是否继续进行成本计算？"))) << shown().join(u'|').toStdString();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.first().buttonCaptions, QStringLiteral("继续,退出"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC031")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC030 WHERE CostState = 1")), 0);

    runCosting("C9", {IDYES, IDOK});
    EXPECT_TRUE(succeeded) << shown().join(u'|').toStdString();
    EXPECT_EQ(amount(QStringLiteral("SELECT CostSum FROM TBC030 WHERE BlNo = 'I1'")), QStringLiteral("310.59"));
    EXPECT_EQ(text(QStringLiteral("SELECT PrdNo FROM TBC051 WHERE ComNo = 'C9'")), QStringLiteral("9002"));
    EXPECT_EQ(amount(QStringLiteral("SELECT CostSum FROM TBC051 WHERE ComNo = 'C9'")), QStringLiteral("-1.00"));
    // The dialog offers the list of what was left without cost.
    auto dialog = costingFor("C9");
    EXPECT_FALSE(dialog->ViewButton()->isHidden());
    // Its lines export under the list's caption and the moment.
    QTemporaryDir folder;
    FileChoiceRequest asked;
    const QString file = folder.filePath(QStringLiteral("uncosted.xls"));
    ScopedFileChooser chooser([&](const FileChoiceRequest& r) {
        asked = r;
        return file;
    });
    int lines = 0;
    dialog->runUncosted = [&](TvqDialog& list) {
        auto& uncosted = static_cast<modules::inventory_reports::TTBC051_PrdStockDialog&>(list);
        lines = uncosted.Lines.RecordCount();
        uncosted.ExportButton()->click();
        // Its quick filter over the products stands hidden while no field is chosen for it.
        uncosted.show();
        EXPECT_NE(uncosted.FilterBuilder(), nullptr);
        EXPECT_TRUE(uncosted.FilterPanel()->isHidden());
        EXPECT_FALSE(uncosted.FilterButton()->isHidden());
        return 0;
    };
    dialog->ViewButton()->click();
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(asked.defaultName.startsWith(QStringLiteral("查看未计算成本商品列表"))) << asked.defaultName.toStdString();
    EXPECT_GT(QFileInfo(file).size(), 0);
}

// A month that ends short carries the shortage into the next: the next
// month's run lists it among the uncosted as its opening ("期初数据", dated the
// day before the month, per depot when costed by depot), beside the month's
// own uncosted line; a second run replaces, never doubles, it.
TEST_P(StockCostingTest, AShortageAMonthEndsWithIsTheNextMonthsUncostedOpening)
{
    const struct {
        const char* means;
        bool byDepot;
        const char* depot;
    } cases[] = {{"YDJQ", true, "K2"}, {"YJQ", false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.means);
        for (const char* table : {"TBC051", "TBC031", "TBC043", "TCC004"}) direct(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        settings(c.means, c.byDepot);
        if (count(QStringLiteral("SELECT COUNT(*) FROM TBC030 WHERE BlNo = 'I9'")) == 0) {
            januaryMoves();
            bill("I9", "2024-01-26 09:00:00", "K2", "9002", 2);
            bill("I10", "2024-02-05 09:00:00", "K2", "9002", 1);
        }
        runCosting("C9", {IDYES, IDOK});
        ASSERT_TRUE(succeeded) << shown().join(u'|').toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC051 WHERE BlKindNo = 'TBC031'")), 0) << "January opens with nothing short";
        closeMonth(2024, 1);
        for (int run = 0; run < 2; ++run) {
            runCosting("C9", {IDYES, IDOK});
            ASSERT_TRUE(succeeded) << shown().join(u'|').toStdString();
        }
        EXPECT_EQ(text(QStringLiteral("SELECT BlKindNo || '/' || COALESCE(DepotNo, '') || '/' || PrdNo FROM TBC051 WHERE OperationDt = '2024-01-31 "
                                      "00:00:00.000' AND BlKindNo = 'TBC031'")),
                  QStringLiteral("TBC031/%1/9002").arg(QLatin1String(c.depot)));
        EXPECT_EQ(money(QStringLiteral("SELECT SUM(Num) FROM TBC051 WHERE BlKindNo = 'TBC031'")), -2.0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC051 WHERE BlNo = 'I9'")), 1) << "January's own line stays";

        auto dialog = costingFor("C9");
        EXPECT_FALSE(dialog->ViewButton()->isHidden());
        QStringList lines;
        double products = 0;
        dialog->runUncosted = [&](TvqDialog& list) {
            auto& uncosted = static_cast<modules::inventory_reports::TTBC051_PrdStockDialog&>(list);
            products = uncosted.Products.FieldByName(QStringLiteral("SumNum")).AsFloat();
            for (uncosted.Lines.First(); !uncosted.Lines.Eof(); uncosted.Lines.Next())
                lines << QStringLiteral("%1 %2 %3").arg(uncosted.Lines.FieldByName(QStringLiteral("BlKindName")).AsString().trimmed(),
                                                        uncosted.Lines.FieldByName(QStringLiteral("BlNo")).AsString().trimmed())
                             .arg(uncosted.Lines.FieldByName(QStringLiteral("absNum")).AsFloat());
            return 0;
        };
        dialog->ViewButton()->click();
        EXPECT_EQ(products, -1.0);
        ASSERT_EQ(lines.size(), 2) << lines.join(u'|').toStdString();
        EXPECT_EQ(lines.first(), QStringLiteral("期初数据  -2"));
        EXPECT_TRUE(lines.last().endsWith(QStringLiteral("I10 1"))) << lines.last().toStdString();
    }
}

// The check's list names the company's negative stock with its borrowed
// quantity, and drills down into the product's moves with its balances.
TEST_P(StockCostingTest, TheNegativeStockListDrillsDownIntoTheMovesOfItsProduct)
{
    using modules::inventory_reports::TTCC004_PrdStockCheckDialog;
    settings("YDJQ", true);
    januaryMoves();
    bill("I8", "2024-01-21 09:00:00", "K2", "9001", 3);
    TTCC004_PrdStockCheckDialog check(dm->DBConn);
    check.setDataModule(dm.get());
    check.CostComNo = QStringLiteral("C9");
    check.CostYear = QStringLiteral("2024");
    check.CostMonth = QStringLiteral("1");
    int listShown = 0;
    check.runListWindow = [&](TvqDialog&) { return ++listShown; };
    check.ActPrdStockCheck();
    EXPECT_FALSE(check.CheckPassed);
    EXPECT_EQ(listShown, 1);
    EXPECT_EQ(check.Message, QStringLiteral("该公司仓库出现负库存，不能进行成本计算！"));
    ASSERT_EQ(check.NegativeRows.RecordCount(), 1);
    EXPECT_EQ(check.NegativeRows.FieldByName(QStringLiteral("DepotNo")).AsString().trimmed(), QStringLiteral("K2"));
    EXPECT_EQ(check.NegativeRows.FieldByName(QStringLiteral("StockNum")).AsFloat(), -2.0);
    EXPECT_EQ(check.NegativeRows.FieldByName(QStringLiteral("StockNum")).DisplayLabel(), QStringLiteral("库存数量"));
    // Only the products with borrowed goods not yet returned, when asked.
    ASSERT_FALSE(check.BorrowedOnly()->isHidden());
    check.BorrowedOnly()->click();
    EXPECT_EQ(check.NegativeRows.RecordCount(), 0);
    check.BorrowedOnly()->click();
    EXPECT_EQ(check.NegativeRows.RecordCount(), 1);
    // The list exported under its caption and the moment.
    {
        QTemporaryDir folder;
        FileChoiceRequest asked;
        const QString file = folder.filePath(QStringLiteral("negative.xls"));
        ScopedFileChooser chooser([&](const FileChoiceRequest& r) {
            asked = r;
            return file;
        });
        check.ExportButton()->click();
        EXPECT_TRUE(asked.defaultName.startsWith(QStringLiteral("负库存列表"))) << asked.defaultName.toStdString();
        EXPECT_EQ(asked.defaultName.size(), QStringLiteral("负库存列表").size() + 17);
        EXPECT_GT(QFileInfo(file).size(), 0);
    }
    QString caption;
    check.runDetails = [&](TvqDialog& window) {
        caption = window.windowTitle();
        return 0;
    };
    check.ShowDrillDown();
    EXPECT_EQ(caption, QStringLiteral("进销存明细"));
    QStringList moves;
    for (check.Details.First(); !check.Details.Eof(); check.Details.Next())
        moves << QStringLiteral("%1 %2>%3").arg(check.Details.FieldByName(QStringLiteral("BlNo")).AsString().trimmed())
                     .arg(check.Details.FieldByName(QStringLiteral("QiChuNum")).AsFloat())
                     .arg(check.Details.FieldByName(QStringLiteral("QieCunNum")).AsFloat());
    EXPECT_EQ(moves, (QStringList{QStringLiteral("R2 0>5"), QStringLiteral("I2 5>1"), QStringLiteral("I8 1>-2")}));
    EXPECT_EQ(check.Details.FieldByName(QStringLiteral("QieCunNum")).DisplayLabel(), QStringLiteral("结存数量"));
    EXPECT_FALSE(check.Details.FieldByName(QStringLiteral("ComNo")).Visible());

    // A borrow-in still open shows the product among those with borrowed goods.
    direct(QStringLiteral("INSERT INTO TBC005 (BlKindNo, BlNo, OperationDt, ComNo, DepotNo, BlProcStateNo) VALUES ('TBC005', 'JR1', '2024-01-08 00:00:00', "
                          "'C9', 'K2', 'STA')"));
    direct(QStringLiteral("INSERT INTO TBC006 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, AddupTurnNum) VALUES ('TBC005', 'JR1', 1, 1, '9001', 2, 0)"));
    check.ActPrdStockCheck();
    check.BorrowedOnly()->click();
    ASSERT_EQ(check.NegativeRows.RecordCount(), 1);
    EXPECT_EQ(check.NegativeRows.FieldByName(QStringLiteral("BorrowNum")).AsFloat(), 2.0);
}

// Finished goods received for a production lot that consumed more of a
// material than the lot's requisitions issued stop the costing, listed per lot
// on the production page; another company's lot and a lot received after the
// month do not; a further requisition that issues the rest lets it run.
TEST_P(StockCostingTest, FinishedGoodsReceivedWithoutTheirMaterialsIssuedStopTheCostingListedByLot)
{
    settings("YJQ", false);
    januaryMoves();
    const auto lot = [&](const char* no, const char* company, const char* issuedDay, double issued, const char* receivedDay, double consumed) {
        direct(QStringLiteral("INSERT INTO TEB003 (BlKindNo, BlNo, ArrangeProType, ArrangeProPrdNo, ComNo, Num) VALUES ('TEB003', '%1', 1, '9001', "
                              "'%2', 1)").arg(QLatin1String(no), QLatin1String(company)));
        direct(QStringLiteral("INSERT INTO TEC001 (BlKindNo, BlNo, ComNo, DepotNo, OperationDt, ShiftToBlKindNo, ShiftToBlNo, BlProcStateNo) VALUES "
                              "('TEC001', 'L%1', '%2', 'K1', '%3', 'TEB003', '%1', 'STA')").arg(QLatin1String(no), QLatin1String(company), QLatin1String(issuedDay)));
        direct(QStringLiteral("INSERT INTO TEC002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, AddupWithdrawalNum) VALUES ('TEC001', 'L%1', 1, 1, "
                              "'9002', %2, 0)").arg(QLatin1String(no)).arg(issued));
        direct(QStringLiteral("INSERT INTO TEC005 (BlKindNo, BlNo, ComNo, DepotNo, InStDt, BlProcStateNo) VALUES ('TEC005', 'R%1', '%2', 'K1', '%3', "
                              "'STA')").arg(QLatin1String(no), QLatin1String(company), QLatin1String(receivedDay)));
        direct(QStringLiteral("INSERT INTO TEC006 (BlKindNo, BlNo, RowNo, RowMark, ArrangeProBN, PrdWithinNo, Num, ExaQualityEligibleNum) VALUES "
                              "('TEC005', 'R%1', 1, 1, '%1', '9001', 1, 1)").arg(QLatin1String(no)));
        direct(QStringLiteral("INSERT INTO TEC007 (BlKindNo, BlNo, FinishedPrdInStRowMark, RowNo, RowMark, PrdWithinNo, Num) VALUES ('TEC005', 'R%1', 1, "
                              "1, 1, '9002', %2)").arg(QLatin1String(no)).arg(consumed));
    };
    lot("PC1", "C9", "2024-01-08 00:00:00", 2, "2024-01-31 18:00:00", 5); // three short
    lot("PC2", "C9", "2024-01-08 00:00:00", 5, "2024-01-31 18:00:00", 5); // issued in full
    lot("PC3", "C8", "2024-01-08 00:00:00", 1, "2024-01-20 00:00:00", 5); // another company's
    lot("PC4", "C9", "2024-01-08 00:00:00", 1, "2024-02-01 00:00:00.000", 5); // received after the month

    using modules::inventory_reports::TTCC004_PrdStockCheckDialog;
    TTCC004_PrdStockCheckDialog check(dm->DBConn);
    check.setDataModule(dm.get());
    check.CostComNo = QStringLiteral("C9");
    check.CostYear = QStringLiteral("2024");
    check.CostMonth = QStringLiteral("1");
    int listShown = 0;
    check.runListWindow = [&](TvqDialog&) { return ++listShown; };
    check.ActPrdStockCheck();
    EXPECT_FALSE(check.CheckPassed);
    EXPECT_EQ(listShown, 1);
    EXPECT_EQ(check.Message, QStringLiteral("已办理成品入库的产成品对应的生产材料未领料，\n\r不能进行成本计算！\r"));
    EXPECT_EQ(check.windowTitle(), QStringLiteral("排产单列表"));
    EXPECT_EQ(check.Pages()->currentWidget(), check.ProductionGrid());
    EXPECT_FALSE(check.Pages()->isTabVisible(check.Pages()->indexOf(check.Grid())));
    ASSERT_EQ(check.ProductionRows.RecordCount(), 1);
    const auto field = [&](const char* name) -> TField& { return check.ProductionRows.FieldByName(QString::fromLatin1(name)); };
    EXPECT_EQ(field("ArrangeProBN").AsString().trimmed(), QStringLiteral("PC1"));
    EXPECT_EQ(field("PrdNm").AsString().trimmed(), QStringLiteral("双门冰箱"));
    EXPECT_EQ(field("MaterialPrdNm").AsString().trimmed(), QStringLiteral("挂式空调"));
    EXPECT_EQ(field("Num").AsFloat(), -3.0);
    EXPECT_EQ(field("MaterialPrdNm").DisplayLabel(), QStringLiteral("产成品材料"));

    // From "成本计算" the user is asked and "退出" costs nothing.
    runCosting("C9", {IDNO});
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC031")), 0);

    // The rest issued, the month is costed.
    direct(QStringLiteral("UPDATE TEC002 SET Num = 5 WHERE BlNo = 'LPC1'"));
    check.ActPrdStockCheck();
    EXPECT_TRUE(check.CheckPassed) << check.Message.toStdString();
    runCosting("C9", {IDOK});
    EXPECT_TRUE(succeeded) << shown().join(u'|').toStdString();
}

// The month follows from the company: after its last closed month, else its
// start month; without either nothing runs. The start month needs no closed
// month before it, a later one does; the day mark chooses the procedures.
TEST_P(StockCostingTest, TheMonthFollowsTheCompanyAndTheChecksRefuseWhatMayNotBeCosted)
{
    using namespace modules::inventory_reports;
    auto start = costingFor("C9");
    EXPECT_EQ(start->YearEdit()->value(), 2024);
    EXPECT_EQ(start->CostMonth, QStringLiteral("1"));
    EXPECT_FALSE(start->YearEdit()->isEnabled());

    closeMonth(2023, 12, "C8");
    auto afterClosing = costingFor("C8");
    EXPECT_EQ(afterClosing->CostYear, QStringLiteral("2024"));
    EXPECT_EQ(afterClosing->CostMonth, QStringLiteral("1"));
    direct(QStringLiteral("DELETE FROM TCC004"));
    boxes.requests.clear();
    auto none = costingFor("C8");
    EXPECT_TRUE(shown().contains(QStringLiteral("该公司没有业务开账日期,请先设置业务开账日期！"))) << shown().join(u'|').toStdString();
    boxes.requests.clear();
    none->RunButton()->click();
    EXPECT_TRUE(shown().contains(QStringLiteral("该公司没有业务开账日期,请先设置业务开账日期！")));
    EXPECT_FALSE(none->Succeeded);

    EXPECT_EQ(CheckCostingMonth(dm->DBConn, QStringLiteral("C9"), costingPeriodOf(2024, 1)), QString());
    EXPECT_EQ(CheckCostingMonth(dm->DBConn, QStringLiteral("C9"), costingPeriodOf(2024, 2)), QStringLiteral("“华东九公司”上月还没有结账，不能进行成本计算！"));
    EXPECT_EQ(CheckCostingMonth(dm->DBConn, QStringLiteral("C9"), costingPeriodOf(2023, 12)),
              QStringLiteral("\"华东九公司\"时间不能小于开账日期，当前开账日期是2024年1月"));
    closeMonth(2024, 1);
    EXPECT_EQ(CheckCostingMonth(dm->DBConn, QStringLiteral("C9"), costingPeriodOf(2024, 1)), QStringLiteral("“华东九公司”本月己结账，不能进行成本计算！"));
    EXPECT_EQ(CheckCostingMonth(dm->DBConn, QStringLiteral("C9"), costingPeriodOf(2024, 2)), QString());

    const struct {
        const char* means;
        const char* mark;
        const char* calculation;
    } marks[] = {{"YJQ", "M", "Cost_Calcu_OPERATION;1"}, {"YDJQ", "D", "Cost_Calcu_OPERATION_1;1"}, {"", "", "Cost_Calcu_OPERATION_1;1"}};
    for (const auto& m : marks) {
        settings(m.means, false);
        EXPECT_EQ(CalDayMarkOf(dm->DBConn, QStringLiteral("C9")), QLatin1String(m.mark)) << m.means;
        EXPECT_EQ(costingProceduresOf(QLatin1String(m.mark)).calculation, QLatin1String(m.calculation)) << m.means;
    }
    EXPECT_EQ(costingProceduresOf(QStringLiteral("M")).division, QStringLiteral("Cost_DivStock2"));
    EXPECT_EQ(costingProceduresOf(QString()).negativeStock, QStringLiteral("Cost_MinusStock_1;1"));
}

// A run the server refuses (a closed month, as a closing form might ask for)
// shows why and leaves no cost of it behind.
TEST_P(StockCostingTest, ARefusedRunShowsWhyAndLeavesNothingOfIt)
{
    settings("YDJQ", true);
    januaryMoves();
    closeMonth(2024, 1);
    auto dialog = make<CostingDialog>(420, 220);
    dialog->CostComNo = QStringLiteral("C9");
    dialog->CostYear = QStringLiteral("2024");
    dialog->CostMonth = QStringLiteral("1");
    boxes.requests.clear();
    dialog->RunCosting();
    EXPECT_FALSE(dialog->Succeeded);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("本月己结账"))) << boxes.requests.last().text.toStdString();
    EXPECT_TRUE(boxes.requests.last().text.startsWith(QStringLiteral("进销存成本计算，错误：")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC030 WHERE CostState = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC031")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC043")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CostingStage")), 0);
    EXPECT_EQ(amount(QStringLiteral("SELECT CostSum FROM TBC030 WHERE BlNo = 'I3'")),
              amount(QStringLiteral("SELECT -Cost FROM StockLedger WHERE BlNo = 'I3'")));
}

// While another run holds a company, a second run of it waits and is refused
// once the first is done; a run of another company goes on meanwhile.
// (SQLite lets one writer at a time in any case: the second run waits its turn.)
TEST_P(StockCostingTest, ASecondRunOfACompanyWaitsAndIsRefusedARunOfAnotherGoesOn)
{
    if (GetParam() != db::Backend::PostgreSQL) GTEST_SKIP() << "one writer at a time on SQLite";
    using namespace modules::inventory_reports;
    settings("YDJQ", true);
    settings("YJQ", false, "C8");
    januaryMoves();
    direct(QStringLiteral("INSERT INTO CostingRun (ComNo, RunNo) VALUES ('C9', 0)"));
    auto held = std::make_unique<db::Transaction>(*db);
    direct(QStringLiteral("UPDATE CostingRun SET RunNo = RunNo + 1 WHERE ComNo = 'C9'"));
    // Another company is not held up.
    EXPECT_NO_THROW(RunCostingProcedures(dm->DBConn, QStringLiteral("C8"), costingPeriodOf(2024, 1), QStringLiteral("M")));
    std::thread finish([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        held->commit();
    });
    const auto started = std::chrono::steady_clock::now();
    QString refusal;
    try {
        RunCostingProcedures(dm->DBConn, QStringLiteral("C9"), costingPeriodOf(2024, 1), QStringLiteral("D"));
    } catch (const std::exception& e) {
        refusal = QString::fromUtf8(e.what());
    }
    finish.join();
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
    EXPECT_TRUE(refusal.contains(QStringLiteral("正在由其他用户进行成本计算"))) << refusal.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC030 WHERE CostState = 1")), 0);
    // Once the other run is over, the company is costed.
    EXPECT_NO_THROW(RunCostingProcedures(dm->DBConn, QStringLiteral("C9"), costingPeriodOf(2024, 1), QStringLiteral("D")));
    EXPECT_EQ(amount(QStringLiteral("SELECT CostSum FROM TBC030 WHERE BlNo = 'I3'")), QStringLiteral("413.33"));
}

ORVIA_BOTH_BACKENDS(StockCostingTest);

} // namespace orvia::testing
