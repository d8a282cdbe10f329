// The purchase return: goods of a receipt sent back to the supplier. The
// receipt line counts what was returned of it, the order line the receipt
// came from counts it as received no more, each as an increment inside the
// save and given back on change and delete; a return never takes more than
// the receipt line holds. Saving takes the goods out of the depot at its cost
// price; a shortage blocks the save or, when negative-stock control only
// warns, holds the return ("MAK", PutInMark 1) without moving stock.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "modules/stock-receipts/returns/TTBC001_2Form.h"
#include "framework/forms/queryinput/TvqQueryInputDialog.h"
#include "platform/ui/Screenshot.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/stock-receipts/returns/TTBC001_2FromTBC001ImportDlg.h"
#include "modules/stock-receipts/returns/TTBC001_2ImportDlg.h"
#include "modules/stock-receipts/returns/TTBC001_2InputRule.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::stock_receipts;
using namespace orvia::testing;

namespace {

class PurchaseReturnsTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) VALUES "
                              "('K9', 'K9', '九号库', 'C9', 0, 1)"));
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                              "VALUES ('TBC001_29', 'TH', '普通退货', 'TBC001_2', 1)"));
        // Order CDX1 sent 10 of 9001; receipt JH1 took all 10 at 10.00 into K9, which holds them.
        storedOrder(QStringLiteral("CDX1"), QStringLiteral("REA"), "9001", 1000);
        direct(QStringLiteral("UPDATE TBA002 SET Num = 10, AddupTurnNum = 10, AddupTurnTxSum = 100 WHERE BlNo = 'CDX1'"));
        direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, EmpNo, CAUnitNo, DepotNo, BlProcStateNo, "
                              "ShiftToBlKindNo, ShiftToBN) VALUES ('TBC001', 'JH1', '%1', 'C9', 'D9', 'E9', 'S1', 'K9', 'REA', "
                              "'TBA001', 'CDX1')")
                   .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
        direct(QStringLiteral("INSERT INTO TBC002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, Price, TxSum, Taxrate, "
                              "UnTxSum, Tax, AddupTurnNum, AddupTurnTxSum, ShiftToBlKindNo, ShiftToBN, ShiftToBlRowMark) VALUES "
                              "('TBC001', 'JH1', 1, 1, '9001', '71', 10, 10, 100, 0.13, 88.5, 11.5, 0, 0, 'TBA001', 'CDX1', 1)"));
        direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice) "
                              "VALUES ('C9', 'K9', '9001', 10, 88.5, 8.85)"));
        direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = 'TBC001_2'"));
        direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck) VALUES ('TBC001_2', 1)"));
    }
    std::unique_ptr<TTBC001_2Form> appendReturn()
    {
        auto form = make<TTBC001_2Form>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        EXPECT_EQ(form->GetFormState(), FormStates::Append);
        typeOrder(*form);
        type(*form, "DepotNo", QStringLiteral("K9"));
        return form;
    }
    // A return of the receipt's line: master and line name the receipt, as its import leaves them.
    std::unique_ptr<TTBC001_2Form> returnOfReceipt(double num)
    {
        auto form = appendReturn();
        type(*form, "ShiftToBlKindNo", QStringLiteral("TBC001"));
        type(*form, "ShiftToBN", QStringLiteral("JH1"));
        form->ReturnRule().ReceiptSourceKind = QStringLiteral("TBA001");
        line(*form, "9001", {{"Num", Variant(num)}, {"Price", Variant(Currency::fromInt(10))}, {"ShiftToBlKindNo", Variant("TBC001")},
                             {"ShiftToBN", Variant("JH1")}, {"ShiftToBlRowMark", Variant(1)}});
        return form;
    }
    void setNegativeStockControl(int startType)
    {
        direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '39'"));
        direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, StartType, UserIfStart) VALUES "
                              "('39', '负库存控制', 1, %1, 1)").arg(startType));
    }
    // Returned of the receipt line / received of the order line.
    QString taken()
    {
        return QStringLiteral("%1/%2").arg(scalar(QStringLiteral("SELECT AddupTurnNum FROM TBC002 WHERE BlKindNo = 'TBC001'")).toDouble())
            .arg(scalar(QStringLiteral("SELECT AddupTurnNum FROM TBA002 WHERE BlNo = 'CDX1'")).toDouble());
    }
    double stock() { return scalar(QStringLiteral("SELECT SepDepotStNum FROM TBC017 WHERE DepotNo = 'K9' AND PrdWithinNo = '9001'")).toDouble(); }
    QString returnNo() { return text(QStringLiteral("SELECT MAX(BlNo) FROM TBC001 WHERE BlKindNo = 'TBC001_2'")); }
};

TEST_P(PurchaseReturnsTest, AReturnOfAReceiptCountsOnTheReceiptAndOrderLinesAndTakesTheGoodsOut)
{
    {
        auto form = returnOfReceipt(11);
        EXPECT_TRUE(save(*form).contains(QStringLiteral("数量超出了"))) << "11 of a receipt line of 10";
        EXPECT_EQ(taken(), QStringLiteral("0/10"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC001 WHERE BlKindNo = 'TBC001_2'")), 0);
    }
    auto form = returnOfReceipt(3);
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("OperationTypeNo")).AsString(), QStringLiteral("TBC001_29"));
    EXPECT_EQ(save(*form), QString());
    const QString no = returnNo();
    EXPECT_TRUE(no.startsWith(QStringLiteral("JT"))) << no.toStdString();
    EXPECT_EQ(taken(), QStringLiteral("3/7"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT AddupTurnTxSum FROM TBA002 WHERE BlNo = 'CDX1'")).toDouble(), 70.0);
    EXPECT_EQ(stock(), 7.0);
    EXPECT_EQ(text(QStringLiteral("SELECT SquareManTypeNo || '/' || BlProcStateNo || '/' || PutInMark FROM TBC001 WHERE BlNo = '%1'").arg(no)),
              QStringLiteral("WLDW/STA/0"));

    // Edited to 1: the order line gets 2 back; deleted: everything as before the return.
    editBill(*form, no);
    EXPECT_FALSE(saveScreenshot(form->InputDialog() ? static_cast<QWidget*>(form->InputDialog()) : form.get(), QStringLiteral("purchase-return-edit")).isEmpty());
    form->datasetDetail.First();
    type(form->datasetDetail, "Num", Variant(1));
    form->datasetDetail.Post();
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(taken(), QStringLiteral("1/9"));
    EXPECT_EQ(stock(), 9.0);
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    EXPECT_EQ(taken(), QStringLiteral("0/10"));
    EXPECT_EQ(stock(), 10.0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SepDepotStCost FROM TBC017 WHERE DepotNo = 'K9'")).toDouble(), 88.5);
}

TEST_P(PurchaseReturnsTest, AReceiptsOpenLinesArePickedIntoAReturnAndItsOrderGetsThemBack)
{
    // 4 of the line's 10 (40.00 of 100.00) went back already.
    direct(QStringLiteral("UPDATE TBC002 SET AddupTurnNum = 4, AddupTurnTxSum = 40 WHERE BlKindNo = 'TBC001'"));
    direct(QStringLiteral("UPDATE TBA002 SET AddupTurnNum = 6, AddupTurnTxSum = 60 WHERE BlNo = 'CDX1'"));
    auto form = make<TTBC001_2Form>(1000, 700);
    QStringList offered;
    form->runPickDialog = asUser<TTBC001_2ImportDlg>([&](TTBC001_2ImportDlg& dlg) {
        dlg.Conditions.number->setText(QStringLiteral("JH1"));
        confirmPopup(dlg);
        dlg.ActionQuery->trigger();
        offered = listOf(dlg.ImportDetailEx, {"BlNo", "RowMark", "Num", "Price", "TxSum"});
        dlg.ActionSelectAll->trigger();
        dlg.btnActionImport->click();
    });
    form->AppendFromReceipt();
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered.first(), QStringLiteral("JH1/1/6/10/60"));
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    EXPECT_EQ(listOf(form->datasetDetail, {"PrdWithinNo", "Num", "TxSum", "ShiftToBN", "ShiftToBlRowMark"}),
              QStringList{QStringLiteral("9001/6/60/JH1/1")});
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString(), QStringLiteral("TBC001"));
    EXPECT_EQ(form->ReturnRule().ReceiptSourceKind, QStringLiteral("TBA001"));
    type(*form, "OperationTypeNo", QStringLiteral("TBC001_29"));
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(taken(), QStringLiteral("10/0"));
    EXPECT_EQ(stock(), 4.0);
}

// The quality rejects: a line of 10 of which the stock-in found 3 unqualified and 1 went back offers 2
// with 2/10 of its amounts; a receipt without rejects left is not offered; no company, no query.
TEST_P(PurchaseReturnsTest, TheUnqualifiedGoodsOfAReceiptAreOfferedForReturnWithWhatIsLeftOfThem)
{
    direct(QStringLiteral("UPDATE TBC002 SET AddupTurnNum = 1, AddupTurnTxSum = 10 WHERE BlKindNo = 'TBC001'"));
    direct(QStringLiteral("INSERT INTO TBC014 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, ShiftToBlKindNo, ShiftToBN, ShiftToBlRowMark, "
                          "ExaQualityEligibleNum, ExaQualityUnEligibleNum, ExaQualityRejectNum) VALUES "
                          "('TBC013', 'RK1', 1, 1, '9001', 6, 'TBC001', 'JH1', 1, 4, 2, 0), ('TBC013', 'RK2', 1, 1, '9001', 4, 'TBC001', 'JH1', 1, 3, 1, 0)"));
    auto form = make<TTBC001_2Form>(1000, 700);
    QStringList offered, refusals;
    form->runPickDialog = asUser<TTBC001_2FromTBC001ImportDlg>([&](TTBC001_2FromTBC001ImportDlg& dlg) {
        EXPECT_EQ(dlg.Conditions.company->Value(), QStringLiteral("C9")) << "the first company";
        dlg.Conditions.company->SetValue(QString());
        refusals << dlg.ConditionRefusal();
        dlg.Conditions.company->SetValue(QStringLiteral("C9"));
        refusals << dlg.ConditionRefusal();
        confirmPopup(dlg);
        dlg.ActionQuery->trigger();
        offered = listOf(dlg.ImportDetailEx, {"BlNo", "RowMark", "RealNum", "RealTxSum", "SUMUnEligibleNum"});
        dlg.ActionSelectAll->trigger();
        dlg.btnActionImport->click();
    });
    form->AppendFromRejects();
    EXPECT_EQ(refusals, (QStringList{QStringLiteral("请选择需要查询的公司！"), QString()}));
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered.first(), QStringLiteral("JH1/1/2/20/3"));
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    EXPECT_EQ(listOf(form->datasetDetail, {"PrdWithinNo", "Num", "TxSum", "ShiftToBN", "ShiftToBlRowMark", "Price"}),
              QStringList{QStringLiteral("9001/2/20/JH1/1/10")});
    form->Action(QStringLiteral("actCancel"))->Execute();

    // Two back already: nothing left of the rejects, the receipt is not offered.
    direct(QStringLiteral("UPDATE TBC002 SET AddupTurnNum = 3, AddupTurnTxSum = 30 WHERE BlKindNo = 'TBC001'"));
    int listed = -1;
    form->runPickDialog = asUser<TTBC001_2FromTBC001ImportDlg>([&](TTBC001_2FromTBC001ImportDlg& dlg) {
        confirmPopup(dlg);
        dlg.ActionQuery->trigger();
        listed = dlg.ImportMaster.RecordCount();
        dlg.setModalResult(mrCancel);
    });
    form->AppendFromRejects();
    EXPECT_EQ(listed, 0);
}

// "质检退货" in the receipt picker: only a receipt wholly stocked in whose stock-in finished its inspection,
// each line offering its unqualified goods not yet returned (3 less 1) at the price of what is left.
TEST_P(PurchaseReturnsTest, TheReceiptPickersInspectionChoiceOffersTheUnqualifiedGoodsNotYetReturned)
{
    direct(QStringLiteral("UPDATE TBC002 SET AddupTurnNum = 1, AddupTurnTxSum = 10, AddupOutInNum = 10 WHERE BlKindNo = 'TBC001'"));
    direct(QStringLiteral("UPDATE TAF068 SET CheckMark = 1 WHERE PrdWithinNo = '9001'"));
    direct(QStringLiteral("INSERT INTO TBC013 (BlKindNo, BlNo, ComNo, DepotNo, ShiftToBlKindNo, ShiftToBN, BlProcStateNo, CheckupCompTime) VALUES "
                          "('TBC013', 'RK1', 'C9', 'K9', 'TBC001', 'JH1', 'END', '2026-12-20 10:00:00')"));
    direct(QStringLiteral("INSERT INTO TBC014 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, ShiftToBlKindNo, ShiftToBN, ShiftToBlRowMark, "
                          "ExaQualityEligibleNum, ExaQualityUnEligibleNum) VALUES ('TBC013', 'RK1', 1, 1, '9001', 10, 'TBC001', 'JH1', 1, 7, 3)"));
    const struct {
        const char* name;
        bool rejects;
        const char* offered;
    } cases[] = {{"all open goods", false, "JH1/1/9/90"}, {"the unqualified ones", true, "JH1/1/2/20"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = make<TTBC001_2Form>(1000, 700);
        QStringList offered;
        form->runPickDialog = asUser<TTBC001_2ImportDlg>([&](TTBC001_2ImportDlg& dlg) {
            dlg.CheckTurn->setChecked(c.rejects);
            EXPECT_EQ(dlg.DepotNo->isHidden(), !c.rejects);
            confirmPopup(dlg);
            dlg.ActionQuery->trigger();
            offered = listOf(dlg.ImportDetailEx, {"BlNo", "RowMark", "Num", "TxSum"});
            dlg.setModalResult(mrCancel);
        });
        form->AppendFromReceipt();
        EXPECT_EQ(offered, QStringList{QString::fromLatin1(c.offered)});
    }
    // A stock-in whose inspection is not finished leaves the receipt out.
    direct(QStringLiteral("UPDATE TBC013 SET CheckupCompTime = NULL"));
    auto form = make<TTBC001_2Form>(1000, 700);
    int listed = -1;
    form->runPickDialog = asUser<TTBC001_2ImportDlg>([&](TTBC001_2ImportDlg& dlg) {
        dlg.CheckTurn->setChecked(true);
        confirmPopup(dlg);
        dlg.ActionQuery->trigger();
        listed = dlg.ImportMaster.RecordCount();
        dlg.setModalResult(mrCancel);
    });
    form->AppendFromReceipt();
    EXPECT_EQ(listed, 0);
}

// A return of 12 where the depot holds 10: the depot's cost price gives the line its cost.
TEST_P(PurchaseReturnsTest, AShortageBlocksTheReturnWhileNegativeStockControlBlocks)
{
    setNegativeStockControl(0);
    auto form = appendReturn();
    line(*form, "9001", {{"Num", Variant(12)}, {"Price", Variant(Currency::fromInt(10))}});
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("InGoodsCost")).AsCurrency().toString(), QStringLiteral("106.2"));
    EXPECT_EQ(form->CurrentStock(), 10.0);
    const QString shown = save(*form);
    EXPECT_TRUE(shown.contains(QStringLiteral("以下商品存在负库存\r双门冰箱 负库存数量:-2"))) << shown.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC001 WHERE BlKindNo = 'TBC001_2'")), 0);
    EXPECT_EQ(stock(), 10.0);
}

TEST_P(PurchaseReturnsTest, AShortageHoldsTheReturnWithoutMovingStockWhileNegativeStockControlOnlyWarns)
{
    setNegativeStockControl(1);
    auto form = appendReturn();
    line(*form, "9001", {{"Num", Variant(12)}, {"Price", Variant(Currency::fromInt(10))}});
    EXPECT_EQ(save(*form), QString());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.first().text.contains(QStringLiteral("负库存数量:-2")));
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo || '/' || PutInMark FROM TBC001 WHERE BlKindNo = 'TBC001_2'")),
              QStringLiteral("MAK/1"));
    EXPECT_EQ(stock(), 10.0) << "a waiting return moves nothing";

    // With the goods in the depot it is handed over and booked out; taken back, it waits again. A second
    // cancel finds nothing to take back.
    direct(QStringLiteral("UPDATE TBC017 SET SepDepotStNum = 20, SepDepotStCost = 177 WHERE DepotNo = 'K9'"));
    const QString no = returnNo();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    // The list offers the step the return's mark allows.
    const auto offered = [&] {
        form->ActionList()->UpdateActions();
        return QStringLiteral("%1/%2").arg(form->Action(QStringLiteral("ActRefer"))->isEnabled()).arg(form->Action(QStringLiteral("ActUnRefer"))->isEnabled());
    };
    EXPECT_EQ(offered(), QStringLiteral("1/0"));
    EXPECT_TRUE(form->ReferListedBill(true)) << (boxes.requests.isEmpty() ? QString() : boxes.requests.last().text).toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo || '/' || PutInMark FROM TBC001 WHERE BlNo = '%1'").arg(no)), QStringLiteral("STA/2"));
    EXPECT_EQ(stock(), 8.0);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    EXPECT_EQ(offered(), QStringLiteral("0/1"));
    // Taken back, the return leaves the payables pool too.
    direct(QStringLiteral("INSERT INTO TCC010 (BlKindNo, BlNo, ComNo, SquareManTypeNo, SquareManNo, Orientation, Sum, NoVerifySum) "
                          "VALUES ('TBC001_2', '%1', 'C9', 'WLDW', 'S1', 1, 24, 24)").arg(no));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
        EXPECT_EQ(form->ReferListedBill(false), i == 0);
        EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo || '/' || PutInMark FROM TBC001 WHERE BlNo = '%1'").arg(no)),
                  QStringLiteral("MAK/1"));
        EXPECT_EQ(stock(), 20.0);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TBC001_2'")), 0);
}

TEST_P(PurchaseReturnsTest, AProductTheDepotDoesNotHoldHasNoCostToTake)
{
    auto form = appendReturn();
    line(*form, "9003");
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("存在库存为0商品，无法取得成本，请录入成本"));
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("Num")).AsFloat(), 1.0);
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("TxSum")).AsCurrency().toString(), QStringLiteral("0"));
    form->Action(QStringLiteral("actCancel"))->Execute();
    // A return of a receipt never asks: the receipt had the cost.
    auto imported = appendReturn();
    type(*imported, "ShiftToBlKindNo", QStringLiteral("TBC001"));
    boxes.requests.clear();
    line(*imported, "9003");
    EXPECT_TRUE(boxes.requests.isEmpty());
}

} // namespace

ORVIA_BOTH_BACKENDS(PurchaseReturnsTest);
