// The purchase return: goods of a receipt sent back to the supplier. The
// receipt line counts what was returned of it, the order line the receipt
// came from counts it as received no more, each as an increment inside the
// save and given back on change and delete; a return never takes more than
// the receipt line holds. Saving takes the goods out of the depot at its cost
// price; a shortage blocks the save or, when negative-stock control only
// warns, holds the return ("MAK", PutInMark 1) without moving stock.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "modules/stock-receipts/returns/TTBC001_2Form.h"
#include "modules/stock-receipts/common/TReturnRebateRows.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "framework/forms/queryinput/TvqQueryInputDialog.h"
#include "platform/ui/Screenshot.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/stock-receipts/returns/TTBC001_2FromTBC001ImportDlg.h"
#include "modules/stock-receipts/returns/TTBC001_2ImportDlg.h"
#include "modules/stock-receipts/returns/TTBC001_2InputRule.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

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
                   .arg(storedDay(BusinessClock::today())));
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

// The rebate lines of a return give back what the receipt's rebate lines spent: never more than a line
// spent, and the last return of a receipt all that is left of it.
class PurchaseReturnRebatesTest : public PurchaseReturnsTest {
protected:
    void SetUp() override
    {
        PurchaseReturnsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("UPDATE TAF022 SET Taxrate = 0.13 WHERE ComNo = 'C9'"));
        direct(QStringLiteral("INSERT INTO TAF075 (BrdClsNo, BrdClsCode, BrdClsName, StopUseState) VALUES ('B1', 'HG-BX', '海光冰箱', 1)"));
        direct(QStringLiteral("INSERT INTO TAF108 (RtnKindNo, RtnKindCode, RtnKindName, NoPath, NamePath, InPMark, SellPMark, StopUseState) "
                              "VALUES ('R1', 'JH', '进货返款', '/R1/', '/进货返款/', 1, 0, 1)"));
        // The receipt JH1 spent 100.00 of the supplier's rebate in B1.
        direct(QStringLiteral("INSERT INTO TBC021 (BlKindNo, BlNo, RowNo, RowMark, BrdClsNo, TxSum, Taxrate, UnTxSum, Tax, AddupUntreadSum) "
                              "VALUES ('TBC001', 'JH1', 1, 1, 'B1', 100, 0.13, 88.5, 11.5, 0)"));
    }
    // The receipt's open lines and rebate lines picked into a new return.
    std::unique_ptr<TTBC001_2Form> importReceipt(QStringList* offeredRebates = nullptr)
    {
        auto form = make<TTBC001_2Form>(1000, 700);
        form->runPickDialog = asUser<TTBC001_2ImportDlg>([&](TTBC001_2ImportDlg& dlg) {
            dlg.Conditions.number->setText(QStringLiteral("JH1"));
            confirmPopup(dlg);
            dlg.ActionQuery->trigger();
            if (offeredRebates) *offeredRebates = listOf(dlg.ImportDetail2Ex, {"BlNo", "RowMark", "BrdClsNo", "TxSum"});
            dlg.ActionSelectAll->trigger();
            dlg.btnActionImport->click();
        });
        form->AppendFromReceipt();
        EXPECT_EQ(form->GetFormState(), FormStates::Append);
        type(*form, "OperationTypeNo", QStringLiteral("TBC001_29"));
        return form;
    }
    // A rebate line giving back to the receipt's line, as its import leaves it.
    static void rebateOfReceipt(TTBC001_2Form& form, int sum)
    {
        form.ADOTBC021.Append();
        for (const auto& [field, value] : {std::pair{"BrdClsNo", Variant("B1")}, std::pair{"ShiftToBlKindNo", Variant("TBC001")},
                                           std::pair{"ShiftToBlNo", Variant("JH1")}, std::pair{"ShiftToBlRowMark", Variant(1)},
                                           std::pair{"TxSum", Variant(Currency::fromInt(sum))}})
            form.ADOTBC021.FieldByName(QString::fromLatin1(field)).SetValue(value);
        form.ADOTBC021.Post();
    }
    static void rebateSum(TTBC001_2Form& form, const Variant& sum)
    {
        form.ADOTBC021.First();
        form.ADOTBC021.Edit();
        form.ADOTBC021.FieldByName(QStringLiteral("TxSum")).SetValue(sum);
        form.ADOTBC021.Post();
    }
    double givenBack() { return scalar(QStringLiteral("SELECT AddupUntreadSum FROM TBC021 WHERE BlKindNo = 'TBC001'")).toDouble(); }
    // Amount, net amount, tax and rate of the return's rebate line as stored.
    QString storedRebate()
    {
        QStringList out;
        for (const char* field : {"TxSum", "UnTxSum", "Tax", "Taxrate"})
            out << QString::number(scalar(QStringLiteral("SELECT %1 FROM TBC021 WHERE BlKindNo = 'TBC001_2'").arg(QLatin1String(field))).toDouble());
        return out.join(u'/');
    }
    static QStringList openColumns(TDBGrid& grid)
    {
        QStringList open;
        for (int i = 0; i < grid.Columns().Count(); ++i)
            if (!grid.Columns()[i].ReadOnly() && grid.Columns()[i].Visible()) open << grid.Columns()[i].FieldName();
        return open;
    }
};

TEST_P(PurchaseReturnRebatesTest, TheLastReturnOfAReceiptGivesBackAllTheRebateItSpentAndNoMore)
{
    QStringList offered;
    auto form = importReceipt(&offered);
    EXPECT_EQ(offered, QStringList{QStringLiteral("JH1/1/B1/100")});
    EXPECT_EQ(listOf(form->ADOTBC021, {"BrdClsNo", "TxSum", "ShiftToBlKindNo", "ShiftToBlNo", "ShiftToBlRowMark"}),
              QStringList{QStringLiteral("B1/100/TBC001/JH1/1")});
    // Imported lines keep their class and rate: only the amount is open, and no line is added.
    EXPECT_EQ(openColumns(*form->Rebates().Grid()), QStringList{QStringLiteral("TxSum")});
    EXPECT_FALSE(form->Action(QStringLiteral("TBC021Append"))->isEnabled());
    EXPECT_TRUE(form->Action(QStringLiteral("TBC021Delete"))->isEnabled());
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(form->Rebates().Grid(), &down);
    EXPECT_EQ(form->ADOTBC021.RecordCount(), 1) << "no line of its own";
    // The goods (100.00) less the rebate given back.
    EXPECT_TRUE(form->TotalLabel(0)->text().endsWith(u":0.00")) << form->TotalLabel(0)->text().toStdString();

    rebateSum(*form, Variant(Currency::fromInt(150)));
    EXPECT_EQ(save(*form), QStringLiteral("第行1的返款金额大于来源单据的金额!!!"));
    EXPECT_EQ(form->GetFormState(), FormStates::Append);
    // Every piece goes back with 40.00 of the 100.00: the line is filled with the rest, and the post
    // refused once.
    rebateSum(*form, Variant(Currency::fromInt(40)));
    EXPECT_TRUE(form->TotalLabel(0)->text().endsWith(u":60.00")) << form->TotalLabel(0)->text().toStdString();
    EXPECT_TRUE(save(*form).endsWith(QStringLiteral("当来源单据商品的数量已全部导完时,返款金额也必须全部导完!")));
    EXPECT_EQ(listOf(form->ADOTBC021, {"TxSum", "UnTxSum", "Tax"}), QStringList{QStringLiteral("100/88.5/11.5")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC001 WHERE BlKindNo = 'TBC001_2'")), 0);
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(givenBack(), 100.0);
    const QString no = returnNo();
    EXPECT_EQ(text(QStringLiteral("SELECT BlKindNo || '/' || ShiftToBlNo FROM TBC021 WHERE BlNo = '%1'").arg(no)), QStringLiteral("TBC001_2/JH1"));
    EXPECT_EQ(storedRebate(), QStringLiteral("100/88.5/11.5/0.13"));

    // The printed return: goods, then its rebate lines, then its receipts.
    const QStringList tables = printedTables(*form);
    const qsizetype rebates = tables.indexOf(QStringLiteral("VBC021/BLNO")), receipts = tables.indexOf(QStringLiteral("VCB001_4/SHIFTTOBN"));
    EXPECT_GE(rebates, 0) << tables.join(u' ').toStdString();
    EXPECT_GT(receipts, rebates) << tables.join(u' ').toStdString();

    // The listed return shows its line; deleted, the receipt's line has spent its 100.00 again.
    form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no));
    form->TimerRefresh()->start();
    QElapsedTimer waited;
    waited.start();
    while (form->TimerRefresh()->isActive() && waited.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(listOf(form->Rebates().Listed, {"BrdClsName", "TxSum"}), QStringList{QStringLiteral("海光冰箱/100")});
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    EXPECT_EQ(givenBack(), 0.0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC021 WHERE BlKindNo = 'TBC001_2'")), 0);
}

TEST_P(PurchaseReturnRebatesTest, APartReturnGivesBackWhatItsLineSaysAndAnEditMovesOnlyTheDifference)
{
    auto form = returnOfReceipt(3);
    rebateOfReceipt(*form, 40);
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(givenBack(), 40.0);
    const QString no = returnNo();
    // The product's functions switch the memo off, and keep it off when a return of a receipt is changed.
    dm->ProductNoList = QStringLiteral("'P1'");
    direct(QStringLiteral("INSERT INTO TAS182 (PrdNo, FormsNo, ComponentNo, ContlType) VALUES ('P1', 'TTBC001_2Form', 'edtMemo', '2')"));
    editBill(*form, no);
    ASSERT_NE(form->findChild<QWidget*>(QStringLiteral("edtMemo")), nullptr);
    EXPECT_FALSE(form->findChild<QWidget*>(QStringLiteral("edtMemo"))->isEnabled());
    // Edited, the 40.00 stored counts for the line: up to all 100.00 may go back.
    rebateSum(*form, Variant(Currency::fromInt(100)));
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(givenBack(), 100.0);
    editBill(*form, no);
    rebateSum(*form, Variant(Currency::fromInt(30)));
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(givenBack(), 30.0);
    // A second return may give back no more than the 70.00 left.
    auto second = returnOfReceipt(2);
    rebateOfReceipt(*second, 71);
    EXPECT_EQ(save(*second), QStringLiteral("第行1的返款金额大于来源单据的金额!!!"));
    EXPECT_EQ(givenBack(), 30.0);
}

// A return typed in may have rebate lines of its own: to the cent (halves to the even cent), at the
// company's rate where none was typed (function 90), never at a rate above 1; without rebate kinds
// there are no rebate pages.
TEST_P(PurchaseReturnRebatesTest, ATypedReturnsRebateLinesAreTakenToTheCentAtTheCompanysRate)
{
    const struct {
        const char* name;
        bool companyRate; // function 90
        double typed;
        Variant rate;
        const char* stored; // TxSum/UnTxSum/Tax/Taxrate, or the refusal
    } cases[] = {{"a half cent down to the even cent", false, 0.125, Variant(0.0), "0.12/0.12/0/0"},
                 {"a half cent up to the even cent", false, 0.375, Variant(0.0), "0.38/0.38/0/0"},
                 {"no rate typed: the company's", true, 113.0, Variant(), "113/100/13/0.13"},
                 {"no rate typed, the company's rate not in use", false, 113.0, Variant(), "113/113/0/0"},
                 {"a rate above 1", false, 10.0, Variant(1.5), "存在税率超过1.0的从表记录，请重新输入 ！"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        direct(QStringLiteral("UPDATE TAS115 SET StopUseState = %1 WHERE FunctionNo = '90'").arg(c.companyRate ? 1 : 0));
        dm->DataSetTAS115.Close();
        direct(QStringLiteral("DELETE FROM TBC021 WHERE BlKindNo = 'TBC001_2'"));
        direct(QStringLiteral("DELETE FROM TBC002 WHERE BlKindNo = 'TBC001_2'"));
        direct(QStringLiteral("DELETE FROM TBC001 WHERE BlKindNo = 'TBC001_2'"));
        auto form = appendReturn();
        line(*form, "9001", {{"Num", Variant(1)}, {"Price", Variant(Currency::fromInt(10))}});
        EXPECT_TRUE(form->Action(QStringLiteral("TBC021Append"))->isEnabled());
        EXPECT_EQ(openColumns(*form->Rebates().Grid()), (QStringList{QStringLiteral("BrdClsNo"), QStringLiteral("TxSum")}));
        // Entering the empty grid starts the first line.
        QFocusEvent entered(QEvent::FocusIn);
        QApplication::sendEvent(form->Rebates().Grid(), &entered);
        ASSERT_EQ(form->ADOTBC021.State(), dsInsert);
        form->ADOTBC021.FieldByName(QStringLiteral("BrdClsNo")).SetValue(Variant("B1"));
        if (!c.rate.isNull()) form->ADOTBC021.FieldByName(QStringLiteral("Taxrate")).SetValue(c.rate);
        else form->ADOTBC021.FieldByName(QStringLiteral("Taxrate")).SetValue(Variant::null());
        form->ADOTBC021.FieldByName(QStringLiteral("TxSum")).SetValue(Variant(c.typed));
        form->ADOTBC021.Post();
        const QString shown = save(*form);
        if (QString::fromUtf8(c.stored).contains(u'！')) {
            EXPECT_TRUE(shown.endsWith(QString::fromUtf8(c.stored))) << shown.toStdString();
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC021 WHERE BlKindNo = 'TBC001_2'")), 0);
            form->Action(QStringLiteral("actCancel"))->Execute();
            continue;
        }
        EXPECT_EQ(shown, QString());
        EXPECT_EQ(storedRebate(), QString::fromUtf8(c.stored));
        EXPECT_EQ(givenBack(), 0.0) << "a typed line gives nothing back to a receipt";
    }
    direct(QStringLiteral("DELETE FROM TAF108"));
    auto form = make<TTBC001_2Form>(1000, 700);
    EXPECT_FALSE(form->Rebates().Shown());
    const QTabWidget* pages = form->PgCtlDetail();
    EXPECT_FALSE(pages->isTabVisible(pages->indexOf(form->Rebates().Grid()->parentWidget())));
}

} // namespace

ORVIA_BOTH_BACKENDS(PurchaseReturnsTest);
ORVIA_BOTH_BACKENDS(PurchaseReturnRebatesTest);
