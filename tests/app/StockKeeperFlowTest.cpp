// The demo's stock keeper, logged in with his own rights on the data server's
// path, where the receiving depot confirms arrivals: he transfers two of the
// serial-managed product 4 from the head depot into the virtual one, names
// their serial numbers in the transfer's serial window, confirms their
// arrival, and corrects the head depot's stock with an adjustment of both
// pages. The demo's own transfer has moved one of product 4's three opened
// numbers before him.
#include "tests/modules/DemoOperatorFixture.h"
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "app/Registration.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/data/bills/BillSql.h"
#include "modules/lending/adjustments/TTBC011Form.h"
#include "modules/lending/serials/TTBC025ManageListNoForm.h"
#include "modules/lending/transfers/TTBC007Form.h"
#include "modules/lending/transfers/TTBC007ImportDlg.h"
#include "platform/core/BusinessClock.h"

#include <QApplication>
#include <QTimer>

using namespace orvia;
using namespace orvia::modules::lending;
using namespace orvia::testing;

namespace {

class StockKeeperFlowTest : public ProgramPath<DemoOperatorTest> {
protected:
    void SetUp() override
    {
        ProgramPath<DemoOperatorTest>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        app::registerAll();
        seed::seedDemo(*db);
        // The system manager has the receiving depot confirm what arrives.
        direct(QStringLiteral("UPDATE TAS115 SET StopUseState = 1 WHERE FunctionNo = '25'"));
        logInAs(seed::seeded::StockOperatorLoginId);
    }
    void TearDown() override
    {
        TTBC025ManageListNoForm::RunWindow = nullptr;
        ProgramPath<DemoOperatorTest>::TearDown();
    }
    double stock(const char* depot, const char* product)
    {
        return scalar(QStringLiteral("SELECT COALESCE(SUM(SepDepotStNum), 0) FROM TBC017 WHERE ComNo = '01' AND DepotNo = '%1' AND PrdWithinNo = '%2'")
                          .arg(QLatin1String(depot), QLatin1String(product)))
            .toDouble();
    }
    // The serial numbers of product 4 the depot holds, in order.
    QString serialsIn(const char* depot)
    {
        return PurchasingTest::listOf(*bills::openRows(dm->DBConn,
                                                       QStringLiteral("SELECT ListNo FROM VBC025_02 WHERE DepotNo = :D AND PrdWithinNo = '4' "
                                                                      "GROUP BY ListNo HAVING SUM(OutInMark) > 0 ORDER BY ListNo"),
                                                       {{QStringLiteral("D"), QString::fromLatin1(depot)}}),
                                      {"ListNo"})
            .join(u';');
    }
    // A line of the page as he types it: the product, then its quantity.
    static void line(TDataSet& page, const char* product, const char* quantityField, double num)
    {
        page.Append();
        page.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(QString::fromLatin1(product));
        page.FieldByName(QString::fromLatin1(quantityField)).SetValue(Variant(num));
        page.Post();
    }
    QString state(const char* table, const QString& no)
    {
        return text(QStringLiteral("SELECT BlProcStateNo FROM %1 WHERE BlNo = '%2'").arg(QLatin1String(table), no));
    }
};

} // namespace

TEST_P(StockKeeperFlowTest, TheStockKeeperTransfersNumbersConfirmsAndAdjustsWithHisOwnRights)
{
    const QString me = dm->LoginInfo.HandlerNo;
    ASSERT_EQ(me, QStringLiteral("0016"));
    const QString first = QStringLiteral("1:SN-4-0001,2:860040001"), second = QStringLiteral("1:SN-4-0002,2:860040002"),
                  third = QStringLiteral("1:SN-4-0003,2:860040003");
    EXPECT_EQ(serialsIn("1"), first + u';' + second);
    EXPECT_EQ(serialsIn("2"), third) << "the demo's transfer moved one";
    ASSERT_EQ(stock("1", "4"), 2.0);

    // 调拨单: his company, department, the two depots, two of product 4, saved; it waits for the in-depot.
    auto transfer = opened<TTBC007Form>("TBC007");
    ASSERT_TRUE(transfer);
    ASSERT_TRUE(his(*transfer, "actAppend"));
    ASSERT_TRUE(transfer->Action(QStringLiteral("actAppend"))->Execute()) << lastBox().toStdString();
    for (const auto& [f, v] : {std::pair{"ComNo", "01"}, {"DeptNo", "01"}, {"OutDepotNo", "1"}, {"InDepotNo", "2"}, {"OperationTypeNo", "TBC007_1"}})
        type(*transfer, f, Variant(QString::fromLatin1(v)));
    type(*transfer, "EmpNo", me);
    line(transfer->datasetDetail, "4", "Num", 2);
    EXPECT_EQ(transfer->MovCostTotal(), QStringLiteral("800.00")) << "at the head depot's cost";
    ASSERT_EQ(post(*transfer), QString());
    const QString no = transfer->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    ASSERT_TRUE(no.startsWith(QStringLiteral("DB"))) << no.toStdString();
    EXPECT_EQ(state("TBC007", no), QStringLiteral("REA"));
    EXPECT_EQ(stock("1", "4"), 0.0);
    EXPECT_EQ(stock("2", "4"), 1.0) << "nothing arrived yet";

    // 序列号: the window offers a row per unit; he types the two numbers the head depot holds.
    transfer->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(transfer->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    transfer->ActionList()->UpdateActions();
    ASSERT_TRUE(his(*transfer, "ActListNumScan")) << transfer->Action(QStringLiteral("ActListNumScan"))->isVisible() << transfer->Action(QStringLiteral("ActListNumScan"))->isEnabled();
    int rows = 0;
    bool saved = false;
    TTBC025ManageListNoForm::RunWindow = [&](TTBC025ManageListNoForm& w) {
        w.Load();
        rows = w.Serials.RecordCount();
        // Product 4's numbers have two parts: the serial number and the IMEI.
        const std::pair<const char*, const char*> typed[] = {{"SN-4-0001", "860040001"}, {"SN-4-0002", "860040002"}};
        int next = 0;
        for (w.Serials.First(); !w.Serials.Eof() && next < 2; w.Serials.Next(), ++next) {
            w.Serials.Edit();
            w.Serials.FieldByName(QStringLiteral("1")).SetValue(QString::fromLatin1(typed[next].first));
            w.Serials.FieldByName(QStringLiteral("2")).SetValue(QString::fromLatin1(typed[next].second));
            w.Serials.Post();
        }
        saved = w.Save();
        return int(mrOk);
    };
    ASSERT_TRUE(transfer->OpenSerialNumbers(false));
    EXPECT_EQ(rows, 2);
    ASSERT_TRUE(saved) << lastBox().toStdString();
    EXPECT_EQ(lastBox(), QStringLiteral("保存成功！"));

    // 调入确认 on today, his: the goods and their numbers are in the virtual depot.
    ASSERT_TRUE(transfer->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    transfer->ActionList()->UpdateActions();
    ASSERT_TRUE(his(*transfer, "ActConfirmInDepot"));
    transfer->askConfirmDate = [](QDate&) { return true; };
    ASSERT_TRUE(transfer->ConfirmListedBill()) << lastBox().toStdString();
    EXPECT_EQ(state("TBC007", no), QStringLiteral("END"));
    EXPECT_EQ(text(QStringLiteral("SELECT InAffirmManNo FROM TBC007 WHERE BlNo = '%1'").arg(no)), me);
    EXPECT_EQ(stock("2", "4"), 3.0);
    EXPECT_EQ(serialsIn("1"), QString());
    EXPECT_EQ(serialsIn("2"), QStringList({first, second, third}).join(u';'));

    // 库存调整单: one of product 1 out of the head depot, one of product 2 in at 150.00.
    const double product1 = stock("1", "1"), product2 = stock("1", "2");
    auto adjustment = opened<TTBC011Form>("TBC011");
    ASSERT_TRUE(adjustment);
    ASSERT_TRUE(his(*adjustment, "actAppend"));
    ASSERT_TRUE(adjustment->Action(QStringLiteral("actAppend"))->Execute()) << lastBox().toStdString();
    for (const auto& [f, v] : {std::pair{"ComNo", "01"}, {"DeptNo", "01"}, {"DepotNo", "1"}, {"OperationTypeNo", "TBC011_1"}})
        type(*adjustment, f, Variant(QString::fromLatin1(v)));
    type(*adjustment, "EmpNo", me);
    line(adjustment->datasetDetail, "1", "AdjNum", 1);
    line(adjustment->datasetDetail2, "2", "AdjNum", 1);
    type(adjustment->datasetDetail2, "CostPrice", Variant(150));
    adjustment->datasetDetail2.Post();
    ASSERT_EQ(post(*adjustment), QString());
    const QString kt = adjustment->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    ASSERT_TRUE(kt.startsWith(QStringLiteral("KT"))) << kt.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT RecManNo FROM TBC011 WHERE BlNo = '%1'").arg(kt)), me);
    EXPECT_EQ(stock("1", "1"), product1 - 1);
    EXPECT_EQ(stock("1", "2"), product2 + 1);
}

TEST_P(StockKeeperFlowTest, TheStockKeeperTransfersTheQualifiedGoodsOfTheDemosInspectedStockIn)
{
    // 质检调拨: the inspected stock-in RKD2612100001 (five of product 6 qualified) offered with what is left, taken whole into the virtual depot.
    const QString stockIn = QStringLiteral("RKD2612100001");
    const double before = stock("2", "6");
    auto transfer = opened<TTBC007Form>("TBC007");
    ASSERT_TRUE(transfer);
    ASSERT_TRUE(his(*transfer, "ActFromTBC013"));
    QStringList offered;
    double realNum = 0;
    transfer->runPickDialog = [&](TvqDialog& shown) {
        auto& dlg = dynamic_cast<TTBC007ImportDlg&>(shown);
        // The condition pop-up, whenever it asks, is answered with the stock-in's number.
        QTimer asked;
        asked.setInterval(20);
        QObject::connect(&asked, &QTimer::timeout, &dlg, [&dlg, stockIn] {
            TvqDialog* popup = dlg.ConditionPopup();
            if (!popup || QApplication::activeModalWidget() != popup) return;
            dlg.Conditions.number->setText(stockIn);
            popup->setModalResult(mrOk);
        });
        asked.start();
        dlg.setModalResult(mrNone);
        dlg.show();
        QApplication::processEvents();
        offered = PurchasingTest::listOf(dlg.ImportMaster, {"BlNo"});
        realNum = dlg.ImportDetail.Active() && !dlg.ImportDetail.IsEmpty() ? dlg.ImportDetail.FieldByName(QStringLiteral("RealNum")).AsFloat() : 0;
        dlg.ActionSelectAll->trigger();
        dlg.btnActionImport->click();
        const int result = dlg.ModalResult();
        dlg.hide();
        return result;
    };
    ASSERT_TRUE(transfer->AppendFromStockIn()) << offered.join(u',').toStdString() << lastBox().toStdString();
    EXPECT_EQ(offered, QStringList{stockIn});
    EXPECT_EQ(realNum, 5.0);
    EXPECT_EQ(transfer->datasetMaster.FieldByName(QStringLiteral("OutDepotNo")).AsString().trimmed(), QStringLiteral("1")) << "the stock-in's depot";
    type(*transfer, "InDepotNo", QStringLiteral("2"));
    type(*transfer, "OperationTypeNo", QStringLiteral("TBC007_1"));
    ASSERT_EQ(post(*transfer), QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT AddupTurnEligibleNum FROM TBC014 WHERE BlNo = '%1'").arg(stockIn)).toDouble(), 5.0);
    EXPECT_EQ(stock("2", "6"), before) << "the virtual depot waits for its confirmation";
}

ORVIA_BOTH_BACKENDS(StockKeeperFlowTest);
