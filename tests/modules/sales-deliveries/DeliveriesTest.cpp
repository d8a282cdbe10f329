// The sales delivery: a new bill's defaults; a delivery of an order line that
// takes within what the line holds, as increments inside the save, and gives
// it back on change and delete; its goods out of the depot; a shortage that
// blocks the save or holds the delivery waiting for its submission; the
// server's refusal of the delete of a delivery later bills took; its delivery
// text kept with it.
#include "tests/modules/sales-deliveries/DeliveriesFixture.h"
#include "modules/stock-receipts/common/TBillSerialPage.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/registry/BillClassRegistry.h"
#include "framework/registry/TVQMethodRegist.h"
#include "framework/forms/queryinput/TvqQueryInputDialog.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "modules/sales-deliveries/deliveries/TTBC003ImportDlg.h"
#include "modules/sales-deliveries/deliveries/TTBC003_ExForm.h"
#include "framework/dialogs/THistbusiDialog.h"
#include "framework/data/bills/NegativeStock.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/prices/TTBC001ViewPriceFrm.h"
#include "modules/customers/dialogs/TTAF311Form.h"
#include "modules/customers/dialogs/TTBC003ViewCredExamineDialog.h"
#include "modules/sales/invoices/TTBB004DetailForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>
#include <QPushButton>
#include <QTabWidget>

using namespace orvia;
using namespace orvia::modules::sales_deliveries;
using namespace orvia::testing;

namespace {

// Adds one helper to the shared deliveries fixture. The tests drive the real forms and dialogs
// through hooks, then compare what the form shows with what SQL finds in the tables. The figures
// below rest on the same starting data: depot K9 holds 10 of product 9001, and order XD1 has one
// line of 10 at price 20 for customer S1.
class SalesDeliveriesTest : public DeliveriesTest {
protected:
    // The list's refresh after its row moved, as its timer runs it (within two seconds).
    static void listedRefreshed(DeliveryForm& form)
    {
        // Started by hand, so the wait does not depend on whether the row movement had already
        // started it. The loop below must pump events, because a timer's timeout is delivered by
        // the event loop and a plain sleep would never let it run.
        form.TimerRefresh()->start();
        QElapsedTimer waited;
        waited.start();
        while (form.TimerRefresh()->isActive() && waited.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 50);
        // A timer still active here means the two seconds ran out. The test then reports that
        // instead of hanging, and the caller goes on with a refresh that has not happened.
        EXPECT_FALSE(form.TimerRefresh()->isActive());
    }
};

// One bill is followed from entry to deletion, so later checks build on earlier ones. Its two
// lines of 0.5 and 1 take 1.5 out of the depot's 10, which leaves 8.5 until the delete puts them
// back.
TEST_P(SalesDeliveriesTest, ANewDeliveryStartsReadyToMoveItsGoodsAndARefusedSaveKeepsItsInput)
{
    EXPECT_EQ(GetBillClass(QStringLiteral("TBC003")), &DeliveryForm::staticMetaObject) << "the form opens under its module code";
    auto form = appendDelivery();
    TDataSet& master = form->datasetMaster;
    const auto value = [&](const char* field) { return master.FieldByName(QString::fromLatin1(field)).AsString(); };
    EXPECT_EQ(value("BlProcStateNo"), QStringLiteral("STA"));
    EXPECT_EQ(value("BlActStateNo"), QStringLiteral("Active"));
    EXPECT_EQ(value("RecManNo"), dm->LoginInfo.HandlerNo);
    EXPECT_EQ(value("OperationTypeNo"), QStringLiteral("TBC003_9"));
    EXPECT_EQ(master.FieldByName(QStringLiteral("AccountDt")).AsInteger(), 0);
    EXPECT_EQ(master.FieldByName(QStringLiteral("OperationDt")).AsDateTime().toQDateTime().date(), QDate::currentDate());
    EXPECT_EQ(master.FieldByName(QStringLiteral("SquareDtStartDt")).AsDateTime().toQDateTime().date(), QDate::currentDate());

    // A part of one stays as typed; only a missing quantity becomes one.
    line(*form, "9001", {{"Num", Variant(0.5)}, {"Price", Variant(Currency::fromInt(20))}});
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("Num")).AsFloat(), 0.5);
    // SaleCost is a cost per unit, not per line: it reads 8.85 although the quantity is 0.5. The
    // same unit cost is behind the 20 units for 177 that later tests put into the depot.
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("SaleCost")).AsCurrency().toString(), QStringLiteral("8.85"));
    EXPECT_EQ(form->CurrentStock(), 10.0);
    // This line leaves Num out altogether, which is the case that gets the default of one. It is
    // also the second row that the record count after the refused save expects.
    line(*form, "9001", {{"Price", Variant(Currency::fromInt(20))}});
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("Num")).AsFloat(), 1.0);

    // Without a customer the rule refuses, and the bill stays in edit with its lines.
    type(*form, "CAUnitNo", Variant::null());
    // The save helper returns the text shown to the user, so an empty string means the save went
    // through. A refusal must leave the form in Append, because the same form is corrected and
    // saved again a few lines further down.
    EXPECT_NE(save(*form), QString());
    EXPECT_EQ(form->GetFormState(), FormStates::Append);
    EXPECT_EQ(form->datasetDetail.RecordCount(), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC003 WHERE BlKindNo = 'TBC003'")), 0);

    type(*form, "CAUnitNo", QStringLiteral("S1"));
    form->DeliveryTextEdit()->setText(QStringLiteral("周五前送达"));
    EXPECT_EQ(save(*form), QString());
    const QString no = deliveryNo();
    EXPECT_TRUE(no.startsWith(QStringLiteral("XH"))) << no.toStdString();
    EXPECT_EQ(state(no), QStringLiteral("STA/0"));
    EXPECT_EQ(stock(), 8.5);
    EXPECT_EQ(text(QStringLiteral("SELECT AddMessage FROM VBC003 WHERE BlNo = '%1'").arg(no)), QStringLiteral("周五前送达"));
    // Four states are joined into one string so that a single comparison covers them and a failure
    // shows them together. 2112 reads as OutDepotStateNo 2, ReturnStateNo 1, ExamineStateNo 1 and
    // GathStateNo 2.
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(OutDepotStateNo AS VARCHAR(2)) || CAST(ReturnStateNo AS VARCHAR(2)) || "
                                  "CAST(ExamineStateNo AS VARCHAR(2)) || CAST(GathStateNo AS VARCHAR(2)) FROM VBC003 WHERE BlNo = '%1'").arg(no)),
              QStringLiteral("2112"));

    // The serial numbers of the listed delivery open in the serial-number window of whoever installs it.
    static QStringList opened;
    // The routine is registered with a lambda that captures nothing, and nothing here takes the
    // registration back. The list it writes to is therefore static: a local one would be gone
    // while the registered routine could still be called.
    TVQMethodRegist::RegisterMethod<modules::stock_receipts::SerialWindowSignature>(
        QString::fromLatin1(modules::stock_receipts::SerialWindowRoutine),
        [](QWidget*, const QString& kind, const QString& bill, const QString&, const QString& com, const QString& depot, bool viewOnly) {
            opened << QStringList{kind, bill, com, depot, viewOnly ? QStringLiteral("看") : QStringLiteral("录")}.join(u'/');
        });
    // The static list outlives the test body. When both backends run in one process, the second
    // run would otherwise still find the first run's entry and the comparison with a single
    // element would fail.
    opened.clear();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    EXPECT_TRUE(form->OpenSerialNumbers(true));
    EXPECT_EQ(opened, QStringList{QStringLiteral("TBC003/%1/C9/K9/看").arg(no)});

    // Its month closed for the company, it is not deleted, and the box says why without naming related bills.
    const QDate day = form->datasetResult.FieldByName(QStringLiteral("OperationDt")).AsDateTime().toQDateTime().date();
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, OperationCheckoutState) VALUES ('C9', %1, %2, 1)")
               .arg(day.year())
               .arg(day.month()));
    deleteRow(*form, "BlNo", no.toUtf8().constData());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.first().text,
              QStringLiteral("该单据\n不能删除：\n    【已业务结账（该公司最后结账月份：%1年%2月）】").arg(day.year()).arg(day.month()));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC003 WHERE BlNo = '%1'").arg(no)), 1);
    // The closing row has to go before the next delete, which would be refused for the same reason
    // as the one above.
    direct(QStringLiteral("DELETE FROM TCC004"));

    // Deleted: its goods back in the depot, its text gone.
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    // The 1.5 taken by the two lines come back: 8.5 + 1.5 = 10. The delivery text sits in TAF311,
    // apart from the bill, so its removal is checked separately.
    EXPECT_EQ(stock(), 10.0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF311 WHERE BlNo = '%1'").arg(no)), 0);
}

// The delivered quantity of the order line and the depot's stock are followed side by side.
// Delivered goes 4, 10, 7, 6, 4 while stock goes 10, 4, 7, 8, 10. The steps depend on one another,
// so changing one quantity shifts the later figures.
TEST_P(SalesDeliveriesTest, ADeliveryOfAnOrderLineTakesWithinWhatItHoldsAndGivesItBack)
{
    // The 4 already given are written straight into the order line, with no delivery behind them.
    // That is why the depot still holds its full 10 at this point and why 4, not 0, is what the
    // line returns to at the end.
    direct(QStringLiteral("UPDATE TBB002 SET AddupTurnNum = 4, AddupTurnTxSum = 80 WHERE BlNo = 'XD1'"));
    {
        // This form lives in its own block, so the refused bill is gone before the next delivery
        // is entered. 4 + 7 = 11 would exceed the line's 10.
        auto form = deliveryOfOrder(7);
        EXPECT_TRUE(save(*form).contains(QStringLiteral("数量超出了。"))) << "7 more of a line of 10 that gave 4";
        EXPECT_EQ(delivered(), 4.0);
        EXPECT_EQ(stock(), 10.0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC003 WHERE BlKindNo = 'TBC003'")), 0) << "nothing of it stays";
    }
    // 4 + 6 = 10 reaches the line's quantity exactly, which is still allowed.
    auto form = deliveryOfOrder(6);
    EXPECT_EQ(save(*form), QString());
    const QString no = deliveryNo();
    EXPECT_EQ(delivered(), 10.0);
    EXPECT_EQ(stock(), 4.0);

    // Edited to 3: the line holds 7 again; deleted: 4, as before it.
    editBill(*form, no);
    form->datasetDetail.First();
    type(form->datasetDetail, "Num", Variant(3));
    form->datasetDetail.Post();
    EXPECT_EQ(save(*form), QString());
    // The edit books the difference between the old and the new quantity: 10 - 6 + 3 = 7
    // delivered, and 4 + 6 - 3 = 7 in the depot. Adding the new quantity without taking back the
    // old one would give 13 delivered.
    EXPECT_EQ(delivered(), 7.0);
    EXPECT_EQ(stock(), 7.0);

    // A return took 1 and a stock-out 1 meanwhile: the next edit keeps them, and the server refuses the
    // delete inside the save, where nothing moves.
    direct(QStringLiteral("UPDATE TBC004 SET AddupTurnNum = 1, AddupOutInNum = 1 WHERE BlKindNo = 'TBC003' AND BlNo = '%1'").arg(no));
    // The counters were changed behind the form's back, so the list is read again before the edit.
    // Otherwise the edit would start from rows that do not know about the return and the
    // stock-out.
    form->Query(form->GetStartCondition().LiteralText());
    editBill(*form, no);
    form->datasetDetail.First();
    type(form->datasetDetail, "Num", Variant(2));
    form->datasetDetail.Post();
    EXPECT_EQ(save(*form), QString());
    // The inner casts to INT drop the decimals, so the text is 1/1 whatever scale the column has.
    // It proves that saving an edited line does not reset the counters other bills have written to
    // it.
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(CAST(AddupTurnNum AS INT) AS VARCHAR(5)) || '/' || CAST(CAST(AddupOutInNum AS INT) AS "
                                  "VARCHAR(5)) FROM TBC004 WHERE BlKindNo = 'TBC003' AND BlNo = '%1'").arg(no)),
              QStringLiteral("1/1"));
    // From 3 down to 2: 7 - 3 + 2 = 6 delivered and 7 + 3 - 2 = 8 in stock. The refused delete
    // below must leave exactly these two figures.
    EXPECT_EQ(delivered(), 6.0);
    EXPECT_EQ(stock(), 8.0);
    EXPECT_TRUE(deleteRow(*form, "BlNo", no.toUtf8().constData()).contains(QStringLiteral("不能删除")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC003 WHERE BlNo = '%1'").arg(no)), 1);
    EXPECT_EQ(delivered(), 6.0);
    EXPECT_EQ(stock(), 8.0);
    // With both counters at zero nothing holds the bill any longer, and the same delete that was
    // refused above now succeeds. It gives back its 2: delivered 6 - 2 = 4, stock 8 + 2 = 10.
    direct(QStringLiteral("UPDATE TBC004 SET AddupTurnNum = 0, AddupOutInNum = 0 WHERE BlKindNo = 'TBC003' AND BlNo = '%1'").arg(no));
    form->Query(form->GetStartCondition().LiteralText());
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    EXPECT_EQ(delivered(), 4.0);
    EXPECT_EQ(stock(), 10.0);
}

// 12 of 9001 where K9 holds 10.
TEST_P(SalesDeliveriesTest, AShortageBlocksTheDeliveryWhileNegativeStockControlBlocks)
{
    // Control 0 is the blocking mode. The save must come back with the list of short goods, here
    // 10 - 12 = -2, and with the form still in Append and neither a bill nor a movement written.
    setNegativeStockControl(0);
    auto form = appendDelivery();
    line(*form, "9001", {{"Num", Variant(12)}, {"Price", Variant(Currency::fromInt(20))}});
    const QString shown = save(*form);
    EXPECT_TRUE(shown.contains(QStringLiteral("以下商品存在负库存\r双门冰箱 负库存数量:-2"))) << shown.toStdString();
    EXPECT_EQ(form->GetFormState(), FormStates::Append);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC003 WHERE BlKindNo = 'TBC003'")), 0);
    EXPECT_EQ(stock(), 10.0);
}

// Control 1 warns instead of blocking: the bill is stored but its goods stay where they are. The
// state helper shows the way through it: MAK/1 while waiting, STA/2 once submitted, and MAK/1
// again when taken back. A delivery booked directly by its save reads STA/0 in the other tests.
TEST_P(SalesDeliveriesTest, AShortageHoldsTheDeliveryWaitingUntilItIsSubmittedWithTheGoodsInTheDepot)
{
    setNegativeStockControl(1);
    auto form = appendDelivery();
    line(*form, "9001", {{"Num", Variant(12)}, {"Price", Variant(Currency::fromInt(20))}});
    EXPECT_EQ(save(*form), QString());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.first().text.contains(QStringLiteral("负库存数量:-2")));
    const QString no = deliveryNo();
    EXPECT_EQ(state(no), QStringLiteral("MAK/1"));
    EXPECT_EQ(stock(), 10.0) << "a waiting delivery moves nothing";
    // An unchanged stock figure alone could hide a movement and its reversal, so the ledger is
    // checked for having no row of this kind at all.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockLedger WHERE BlKindNo = 'TBC003'")), 0);

    // Submitted while still short: refused with the list; with the goods in: booked once.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    EXPECT_FALSE(form->ReferListedBill(true));
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("负库存数量:-2"))) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(state(no), QStringLiteral("MAK/1"));
    // 20 units for 177 keep the unit cost at 8.85. The 12 of the delivery now fit, and booking
    // them once leaves 20 - 12 = 8; booking them twice would leave -4.
    direct(QStringLiteral("UPDATE TBC017 SET SepDepotStNum = 20, SepDepotStCost = 177 WHERE DepotNo = 'K9'"));
    // The list is placed on the bill again before the next submission, so the test does not rely
    // on where the previous call left the current row. The same is done ahead of the later
    // submissions.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    EXPECT_TRUE(form->ReferListedBill(true)) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(state(no), QStringLiteral("STA/2"));
    EXPECT_EQ(stock(), 8.0);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    EXPECT_FALSE(form->ReferListedBill(true)) << "a second submission changes nothing";
    EXPECT_EQ(stock(), 8.0);
    // Taken back it waits again, its goods back in the depot.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    // The argument false takes the submission back. The 12 return to the depot, 8 + 12 = 20, which
    // is the quantity set above and not the 10 the test began with.
    EXPECT_TRUE(form->ReferListedBill(false));
    EXPECT_EQ(state(no), QStringLiteral("MAK/1"));
    EXPECT_EQ(stock(), 20.0);
}

// Of the order line's 7, 4 were delivered: 3 are left to pull.
TEST_P(SalesDeliveriesTest, TheOrderPullOffersWhatIsLeftOfEachLineAndEachFormKeepsItsOwnPullMode)
{
    // The amounts are set along with the quantities, because the pull offers what is left of both:
    // 7 - 4 = 3 pieces and 140 - 80 = 60, which keeps the price at 20.
    direct(QStringLiteral("UPDATE TBB002 SET MainNum = 7, TxSum = 140, AddupTurnNum = 4, AddupTurnTxSum = 80 WHERE BlNo = 'XD1'"));
    auto form = make<DeliveryForm>(1000, 700);
    // The second delivery form is opened before anything is pulled, so a pull mode shared between
    // forms would show up in it.
    auto other = make<DeliveryForm>(1000, 700);
    QStringList offered;
    // Builds the handler that plays the user in the import dialog. The flag is captured by value
    // because the handler runs after this lambda has returned. The list is captured by reference
    // so the test can read what was offered, both when the dialog is cancelled and when it
    // imports.
    const auto pick = [&](bool import) {
        return asUser<TTBC003ImportDlg>([&offered, import](TTBC003ImportDlg& dlg) {
            dlg.Conditions.number->setText(QStringLiteral("XD1"));
            confirmPopup(dlg);
            dlg.ActionQuery->trigger();
            offered = listOf(dlg.ImportDetailEx, {"BlNo", "RowMark", "Num", "Price", "TxSum"});
            if (!import) {
                dlg.btnActionCancel->click();
                return;
            }
            dlg.ActionSelectAll->trigger();
            dlg.btnActionImport->click();
        });
    };
    // Given up: no bill, and the form as it was.
    const auto before = form->GetFormState();
    form->runPickDialog = pick(false);
    EXPECT_FALSE(form->AppendFromOrder());
    EXPECT_EQ(offered, QStringList{QStringLiteral("XD1/1/3/20/60")});
    EXPECT_EQ(form->GetFormState(), before);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC003 WHERE BlKindNo = 'TBC003'")), 0);

    form->runPickDialog = pick(true);
    ASSERT_TRUE(form->AppendFromOrder());
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    // PullEditMode is 1 while a pulled order is being entered and 2 otherwise. The last check of
    // this test shows that it falls back to 2 once the bill is saved.
    EXPECT_EQ(form->PullEditMode(), 1);
    EXPECT_EQ(other->PullEditMode(), 2) << "another open delivery keeps its own mode";
    // The pulled line carries the kind, number and row mark of its order line in the ShiftTo
    // fields. That reference ties the delivery to the order, whose delivered quantity rises from 4
    // to 7 with the save below.
    EXPECT_EQ(listOf(form->datasetDetail, {"PrdWithinNo", "Num", "TxSum", "ShiftToBlKindNo", "ShiftToBN", "ShiftToBlRowMark"}),
              QStringList{QStringLiteral("9001/3/60/TBB001/XD1/1")});
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).AsString(), QStringLiteral("S1"));
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("DepotNo")).IsNull()) << "the depot is the delivery's to choose";
    type(*form, "DepotNo", QStringLiteral("K9"));
    // The picture is taken of the input dialog when there is one, otherwise of the form. The cast
    // gives both branches of the conditional the same pointer type.
    EXPECT_FALSE(saveScreenshot(form->InputDialog() ? static_cast<QWidget*>(form->InputDialog()) : form.get(),
                                QStringLiteral("sales-delivery-order-pull")).isEmpty());
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(delivered(), 7.0);
    EXPECT_EQ(stock(), 7.0);
    EXPECT_EQ(form->PullEditMode(), 2);
}

// The order pulled, its line taken away by another session before the save:
// the delivery names a line the order no longer has, and the save is refused
// as delivering beyond it, with nothing of it kept.
TEST_P(SalesDeliveriesTest, ADeliveryNamingAnOrderLineTheOrderNoLongerHasIsRefused)
{
    auto form = make<DeliveryForm>(1000, 700);
    form->runPickDialog = asUser<TTBC003ImportDlg>([](TTBC003ImportDlg& dlg) {
        dlg.Conditions.number->setText(QStringLiteral("XD1"));
        confirmPopup(dlg);
        dlg.ActionQuery->trigger();
        dlg.ActionSelectAll->trigger();
        dlg.btnActionImport->click();
    });
    ASSERT_TRUE(form->AppendFromOrder());
    ASSERT_EQ(form->datasetDetail.RecordCount(), 1);
    type(*form, "DepotNo", QStringLiteral("K9"));
    // The line is deleted after the pull and before the save, so the form still holds a reference
    // that was valid when it was read. The save therefore has to check against the order as stored
    // now. The user sees the same message as for too large a quantity.
    direct(QStringLiteral("DELETE FROM TBB002 WHERE BlKindNo = 'TBB001' AND BlNo = 'XD1'"));
    EXPECT_TRUE(save(*form).contains(QStringLiteral("数量超出了。")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC003 WHERE BlKindNo = 'TBC003'")), 0);
    EXPECT_EQ(stock(), 10.0);
}

// The order's company delivers an ordinary order; a cross-company order's
// delivery leaves the company open for another company to deliver it.
TEST_P(SalesDeliveriesTest, ADeliveryPulledFromACrossCompanyOrderKeepsItsCompanyOpen)
{
    // Neither pass saves its delivery, so the order line stays undelivered and can be pulled again
    // in the second one. The mark is written in both passes, so neither depends on what the
    // starting data holds.
    for (const bool crossCompany : {false, true}) {
        SCOPED_TRACE(crossCompany);
        direct(QStringLiteral("UPDATE TBB001 SET StrideComOrderMark = %1 WHERE BlNo = 'XD1'").arg(crossCompany ? 1 : 0));
        auto form = make<DeliveryForm>(1000, 700);
        form->runPickDialog = asUser<TTBC003ImportDlg>([](TTBC003ImportDlg& dlg) {
            dlg.Conditions.number->setText(QStringLiteral("XD1"));
            confirmPopup(dlg);
            dlg.ActionQuery->trigger();
            dlg.ActionSelectAll->trigger();
            dlg.btnActionImport->click();
        });
        ASSERT_TRUE(form->AppendFromOrder());
        EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString().trimmed(), QStringLiteral("C9"));
        ASSERT_NE(form->MasterControl(QStringLiteral("ComNo")), nullptr);
        // The company is filled in from the order in both cases. What the mark changes is whether
        // its control may be edited, while the department stays locked either way.
        EXPECT_EQ(form->MasterControl(QStringLiteral("ComNo"))->isEnabled(), crossCompany);
        EXPECT_FALSE(form->MasterControl(QStringLiteral("DeptNo"))->isEnabled()) << "the rest of what the order gave stays";
    }
}

// The import variant has its own module code and window title, but it still owns the page control
// of the delivery form. What it leaves out of sight is the tab at index 0.
TEST_P(SalesDeliveriesTest, TheImportVariantIsTheDeliveryFormWithoutItsLinePages)
{
    EXPECT_EQ(GetBillClass(QStringLiteral("TBC003_Ex")), &TTBC003_ExForm::staticMetaObject);
    auto form = make<TTBC003_ExForm>(1000, 700);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("销货导入"));
    ASSERT_NE(form->PageControl1(), nullptr);
    EXPECT_FALSE(form->PageControl1()->isTabVisible(0));
}

// The two memos are chosen so that a typed wildcard would be noticed. With % taken as a wildcard,
// "50%" would also find the memo ending in 500, and "5_0" would find that one instead of nothing.
// The quote in O'Brien must reach the query as a plain character.
TEST_P(SalesDeliveriesTest, TypedQueryTextMatchesLiterally)
{
    // The clock is set before the rows are dated and the form is made, so both work with the same
    // current day for as long as this object lives.
    const ScopedTestClock clock(billsMonthDay());
    for (const auto& [no, memo] : {std::pair{"XHQ1", "O'Brien 50%"}, std::pair{"XHQ2", "OBrien 500"}})
        direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, ComNo, CAUnitNo, DepotNo, BlProcStateNo, Memo) VALUES "
                              "('TBC003', '%1', '%2', 'C9', 'S1', 'K9', 'STA', '%3')")
                   .arg(QLatin1String(no), BusinessClock::currentDate().toString(QStringLiteral("yyyy-MM-dd")),
                        QString::fromLatin1(memo).replace(u'\'', QStringLiteral("''"))));
    auto form = make<DeliveryForm>(1000, 700);
    auto* memo = form->findChild<QLineEdit*>(QStringLiteral("edtQueryMemo"));
    ASSERT_NE(memo, nullptr);
    for (const auto& [typed, found] : {std::pair{"O'Brien", "XHQ1"}, std::pair{"50%", "XHQ1"}, std::pair{"Brien", "XHQ1,XHQ2"},
                                       std::pair{"5_0", ""}}) {
        memo->setText(QString::fromLatin1(typed));
        EXPECT_EQ(queriedBills(*form), QString::fromLatin1(found)) << typed;
    }
}

// Three deliveries of today: XHQ1 of order XD7 waiting for its price and its credit, with serial number
// SN-77; XHQ2 of a lend-out numbered XD7 too, both approved, half paid and overdue; XHQ3 plain.
TEST_P(SalesDeliveriesTest, TheQueryPanelsChoicesFindTheirDeliveriesAndTheListFollowsTheStatesAsked)
{
    const ScopedTestClock clock(billsMonthDay());
    const QString today = BusinessClock::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // The price marks and the choices in the panel are numbered differently: mark 1 is waiting and
    // is found by choice 2, while mark 2 is approved and is found by choice 1. All three rows
    // carry XD7 as source number, but XHQ3 has no source kind, since NULLIF turns its empty text
    // into null. Searching for the order must therefore look at the kind as well as the number.
    for (const auto& [no, sourceKind, priceMark] : {std::tuple{"XHQ1", "TBB001", 1}, std::tuple{"XHQ2", "TBC009", 2}, std::tuple{"XHQ3", "", 0}})
        direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, CAUnitNo, DepotNo, BlProcStateNo, ShiftToBlKindNo, "
                              "ShiftToBN, LimitPrcExamineMark, AccountDt, SquareDtStartDt) VALUES ('TBC003', '%1', '%2', '%2', 'C9', 'S1', "
                              "'K9', 'MAK', NULLIF('%3', ''), 'XD7', %4, 0, '%5')")
                   .arg(QLatin1String(no), today, QLatin1String(sourceKind))
                   .arg(priceMark)
                   .arg(QLatin1String(no) == u"XHQ2" ? QStringLiteral("2020-01-01") : today));
    // The serial number belongs to stock-out CKQ and names the delivery through its origin
    // columns. The query has to follow that origin to get from SN-77 to XHQ1.
    direct(QStringLiteral("INSERT INTO TBC025 (BlKindNo, BlNo, RowMark, PrdWithinNo, ListNo, OutInMark, OriginBlKindNo, OriginBlNo) VALUES "
                          "('TBC015', 'CKQ', 1, '9001', 'SN-77', -1, 'TBC003', 'XHQ1')"));
    // State 0 waits for credit approval and 1 is approved. XHQ3 gets no row, so neither credit
    // choice may find it and its approval column in the list stays empty.
    direct(QStringLiteral("INSERT INTO TAF218 (BlKindNo, BlNo, CredStandingNo, Sum, CredStandingExamineState) VALUES "
                          "('TBC003', 'XHQ1', 'XY1', 10, 0), ('TBC003', 'XHQ2', 'XY1', 10, 1)"));
    direct(QStringLiteral("INSERT INTO TCC010 (BlKindNo, BlNo, Sum, NoVerifySum) VALUES ('TBC003', 'XHQ2', 100, 50)"));
    departmentStaff();
    // D8 lies below D9, and XHQ2 is given no department here. Asking for D9 must therefore bring
    // XHQ1 and XHQ3, and asking for D8 brings XHQ3 alone.
    direct(QStringLiteral("UPDATE TBC003 SET DeptNo = 'D9' WHERE BlNo = 'XHQ1'"));
    direct(QStringLiteral("UPDATE TBC003 SET DeptNo = 'D8' WHERE BlNo = 'XHQ3'"));
    auto form = make<DeliveryForm>(1000, 700);
    // Finds a choice box by its object name, so renaming a box breaks the test at this point. The
    // check is an EXPECT because ASSERT returns without a value and cannot be used in a lambda
    // that returns one.
    const auto box = [&](const char* name) {
        auto* b = form->findChild<QComboBox*>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    };
    const char* groups[] = {"DepotState", "ReturnState", "PayState", "InvVerifyState", "SPRGroup", "AccountState", "OverdueStateGroup",
                            "PriceState", "CreditState"};
    // One row per question put to the panel; item is the index chosen in the group's box, with 0
    // for no restriction. The serial number case also asks for PayState 2, which by itself finds
    // XHQ2, and still expects XHQ1: a serial number overrides the other choices. It is typed as
    // SN-7, so part of the number is enough.
    const struct {
        const char* name;
        const char* typed; // into the field named by `into`
        const char* into;
        const char* group;
        int item;
        const char* found;
    } cases[] = {
        {"nothing chosen", "", "", "", 0, "XHQ1,XHQ2,XHQ3"},
        {"a serial number alone", "SN-7", "QListNo", "PayState", 2, "XHQ1"},
        {"a bill number before the serial number", "XHQ3", "edtQueryBlNo", "", 0, "XHQ3"},
        {"an order number, never a lend-out's", "XD7", "edtQueryShiftToBN", "", 0, "XHQ1"},
        {"overdue", "", "", "OverdueStateGroup", 2, "XHQ2"},
        {"not overdue", "", "", "OverdueStateGroup", 1, "XHQ1,XHQ3"},
        {"price limit approved", "", "", "PriceState", 1, "XHQ2"},
        {"price limit waiting", "", "", "PriceState", 2, "XHQ1"},
        {"credit approved", "", "", "CreditState", 1, "XHQ2"},
        {"credit waiting", "", "", "CreditState", 2, "XHQ1"},
        {"a department with the ones below it", "D9", "QDeptNo", "", 0, "XHQ1,XHQ3"},
        {"the department below", "D8", "QDeptNo", "", 0, "XHQ3"},
        {"partly paid", "", "", "PayState", 2, "XHQ2"},
        {"not invoiced", "", "", "InvVerifyState", 2, "XHQ1,XHQ2,XHQ3"},
        {"invoiced", "", "", "InvVerifyState", 1, ""},
    };
    for (const auto& c : cases) {
        // One form serves the whole table, so each case first clears the text fields, the boxes
        // and the department tree. A choice left from the case before would narrow the next result
        // and fail the wrong row.
        for (const char* name : {"QListNo", "edtQueryBlNo", "edtQueryShiftToBN"}) form->findChild<QLineEdit*>(QString::fromLatin1(name))->clear();
        for (const char* group : groups) box(group)->setCurrentIndex(0);
        form->QueryDepartmentTree()->ClearChecks();
        // The department is set in a tree of checks and not in a text field, so it needs its own
        // branch. An empty name means that nothing is typed for this case.
        if (QLatin1String(c.into) == u"QDeptNo")
            form->QueryDepartmentTree()->SetValues(QString::fromLatin1(c.typed));
        else if (*c.into)
            form->findChild<QLineEdit*>(QString::fromLatin1(c.into))->setText(QString::fromLatin1(c.typed));
        if (*c.group) box(c.group)->setCurrentIndex(c.item);
        EXPECT_EQ(queriedBills(*form), QString::fromLatin1(c.found)) << c.name;
    }
    // The depots offered are the chosen company's; the salesmen those of the chosen department.
    auto* companies = form->findChild<TvqLookUpComboBox2*>(QStringLiteral("QComNo"));
    auto* depots = form->findChild<TvqLookUpComboBox2*>(QStringLiteral("QDepotNo"));
    auto* staff = form->findChild<TvqLookUpComboBox2*>(QStringLiteral("QEmpNo"));
    ASSERT_TRUE(companies && depots && staff);
    companies->SetValue(QStringLiteral("C9"));
    // The value is set from code, so the change signal is sent by hand to run what a user's choice
    // would start, here the filter on the depots.
    emit companies->VQOnChange();
    EXPECT_TRUE(depots->Filtered());
    EXPECT_EQ(depots->Filter(), QStringLiteral("AscrpComNo = 'C9'"));
    form->QueryDepartmentTree()->SetValues(QStringLiteral("D9"));
    // The salesmen are filtered when their box gets the focus, not when the department changes.
    // The event is sent again after the checks are cleared, because until then the old filter
    // would still stand.
    QFocusEvent focused(QEvent::FocusIn);
    QApplication::sendEvent(staff, &focused);
    EXPECT_TRUE(staff->Filtered());
    form->QueryDepartmentTree()->ClearChecks();
    QApplication::sendEvent(staff, &focused);
    EXPECT_FALSE(staff->Filtered()) << "no department, everyone";
    companies->SetValue(QString());
    emit companies->VQOnChange();
    for (const char* group : groups) box(group)->setCurrentIndex(0);
    form->RunQuery(form->GetStartCondition(), false, false);
    // The list tells each delivery's credit approval: given, waited for, none for a bill on no credit line;
    // its day and people stand centred, as do the lines' numbers and units.
    QStringList credits;
    // The names are gathered for every listed row together with the bill number, so the comparison
    // covers the order of the list too. XHQ3 ends in a bare slash because it has no approval to
    // name.
    for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
        credits << form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString() + u'/' +
                       form->datasetResult.FieldByName(QStringLiteral("CredApprovalStateName")).AsString();
    EXPECT_EQ(credits, (QStringList{"XHQ1/未审批", "XHQ2/已审批", "XHQ3/"}));
    TColumn* credit = form->ResultGrid()->Columns().FindColumnByField(QStringLiteral("CredApprovalStateName"));
    ASSERT_NE(credit, nullptr);
    EXPECT_EQ(credit->Title(), QStringLiteral("失信审批状态"));
    for (const char* centred : {"OperationDt", "EmpNm", "RecManName"}) {
        TColumn* column = form->ResultGrid()->Columns().FindColumnByField(QString::fromLatin1(centred));
        ASSERT_NE(column, nullptr) << centred;
        EXPECT_EQ(column->Alignment(), Qt::AlignCenter) << centred;
    }
    // A query run from the panel leaves the list's choices on the states asked for; the returns' keeps its own.
    for (const char* group : groups) box(group)->setCurrentIndex(0);
    // Three panel choices are made at once. The list's own boxes for invoicing and payment must
    // take them over, while QReturnState stays at its first item. The rows must still be those the
    // panel asked for, so XHQ2 is found and nothing follows it.
    box("InvVerifyState")->setCurrentIndex(2);
    box("PayState")->setCurrentIndex(2);
    box("ReturnState")->setCurrentIndex(2);
    form->RunQuery(form->GetStartCondition(), false, false);
    EXPECT_EQ(box("QInvVerifyState")->currentText(), QStringLiteral("未开票"));
    EXPECT_EQ(box("QPayState")->currentText(), QStringLiteral("未核完"));
    EXPECT_EQ(box("QReturnState")->currentIndex(), 0);
    form->datasetResult.First();
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString(), QStringLiteral("XHQ2"));
    form->datasetResult.Next();
    EXPECT_TRUE(form->datasetResult.Eof());
}

// Six earlier deliveries of 9001 to S1, one after the day: the history shows the five newest up to it.
TEST_P(SalesDeliveriesTest, TheHistoryShowsTheLastFiveSalesUpToTheDayAndTheViewListsEveryPriceApproval)
{
    const QDate day = QDate::currentDate();
    // Bills 0 to 5 run from today back to five days ago and bill 6 is dated tomorrow; the price is
    // 20 + i, so a price tells which bill it came from. The history must show 20 to 24, newest
    // first. 25 is the sixth newest and drops out, and 26 lies after the day.
    for (int i = 0; i < 7; ++i) {
        const QString no = QStringLiteral("XHH%1").arg(i);
        direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, ComNo, CAUnitNo, DepotNo, BlProcStateNo) VALUES "
                              "('TBC003', '%1', '%2', 'C9', 'S1', 'K9', 'REA')")
                   .arg(no, day.addDays(i == 6 ? 1 : -i).toString(QStringLiteral("yyyy-MM-dd"))));
        direct(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, Price, TxSum) VALUES "
                              "('TBC003', '%1', 1, 1, '9001', %2, %3, %4)")
                   .arg(no)
                   .arg(i + 1)
                   .arg(20 + i)
                   .arg((i + 1) * (20 + i)));
    }
    auto form = appendDelivery();
    QStringList shown;
    // The hook runs in place of the dialog and reads the rows it was given. The list staying empty
    // after the first call proves that no dialog was opened while no product was chosen.
    form->runHistoryDialog = [&](THistbusiDialog& dlg) {
        for (dlg.Rows.First(); !dlg.Rows.Eof(); dlg.Rows.Next()) shown << dlg.Rows.FieldByName(QStringLiteral("Price")).AsString();
    };
    boxes.requests.clear();
    form->ShowSalesHistory();
    EXPECT_TRUE(shown.isEmpty());
    ASSERT_FALSE(boxes.requests.isEmpty()) << "no product chosen yet";
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请先选择商品明细中的商品！"));
    line(*form, "9001", {{"Price", Variant(Currency::fromInt(20))}});
    form->ShowSalesHistory();
    EXPECT_EQ(shown, (QStringList{"20", "21", "22", "23", "24"}));
    // The unsaved bill is given up first, because the price view below works on a listed delivery
    // and the form has to leave its entry for that.
    form->Action(QStringLiteral("actCancel"))->Execute();

    // An approval and its withdrawal of one delivery, another's approval: the view shows the first two.
    direct(QStringLiteral("INSERT INTO TBB027 (BlKindNo, BlNo, LimitPrcExamineState, LimitExamineManNo, LimitPrcExamineDt) VALUES "
                          "('TBC003', 'XHH0', 1, 'E9', '2026-12-01 10:00:00'), ('TBC003', 'XHH0', 0, 'E9', '2026-12-02 10:00:00'), "
                          "('TBC003', 'XHH1', 1, 'E9', '2026-12-01 10:00:00')"));
    form->Query(QStringLiteral("BlNo = 'XHH0'"));
    QStringList listed;
    form->runPriceView = [&](TTBC001ViewPriceFrm& view) { listed = listOf(view.DataSet, {"StateNm"}); };
    form->ViewPrice();
    EXPECT_EQ(listed, (QStringList{"限价审批", "取消限价审批"}));
}

// A saved delivery of 2 out of K9's 10: the stock calculation takes it back on 291 and books it again on 290.
TEST_P(SalesDeliveriesTest, TheStockCalculationTakesABillBackAndBooksItAgainInItsOperation)
{
    auto form = appendDelivery();
    line(*form, "9001", {{"Num", Variant(2)}, {"Price", Variant(Currency::fromInt(20))}});
    ASSERT_EQ(save(*form), QString());
    const QString no = deliveryNo();
    EXPECT_EQ(stock(), 8.0);
    // The order matters: 291 first takes the 2 back, 8 + 2 = 10, and 290 then books them again, 10
    // - 2 = 8. Starting with 290 would book the delivery a second time.
    for (const auto& [handle, left] : {std::pair{"291", 10.0}, std::pair{"290", 8.0}}) {
        TOperationScope scope(dm->DBConn, TOperation::OfBill(QStringLiteral("TBC003"), QString::fromLatin1(handle).toInt(), {no}));
        // The report starts with text in it so that the check for an empty one proves the
        // calculation cleared it, and not merely that it left the variable alone.
        QString report = QStringLiteral("left over");
        bills::RunStockRecalc(dm->DBConn, QStringLiteral("TBC003"), no, QString::fromLatin1(handle), report, true);
        scope.commit();
        EXPECT_EQ(report, QString()) << handle;
        EXPECT_EQ(stock(), left) << handle;
    }
    QString report;
    // Called with 201 and outside an operation scope, the calculation must throw, and the stock
    // has to stay at 8.
    EXPECT_ANY_THROW(bills::RunStockRecalc(dm->DBConn, QStringLiteral("TBC003"), no, QStringLiteral("201"), report, false));
    EXPECT_EQ(stock(), 8.0);
}

// "新增发票" reaches into the invoices tab of the listed delivery where sales invoices are in use; a bill not in
// force is refused there, and without the tab the button says it cannot run.
TEST_P(SalesDeliveriesTest, TheInvoicesTabOfTheListedDeliveryIsReachedFromItsButtonWhereSalesInvoicesAreInUse)
{
    auto form = appendDelivery();
    line(*form, "9001", {{"Num", Variant(1)}, {"Price", Variant(Currency::fromInt(20))}});
    ASSERT_EQ(save(*form), QString());
    const QString no = deliveryNo();
    // With no object enabled there is no invoices tab. The null answer must not be remembered,
    // because the same form is expected to make the tab once the object is enabled below.
    dm->EnabledObjects.clear();
    boxes.requests.clear();
    form->AppendInvoice();
    EXPECT_EQ(form->Invoices(), nullptr);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("您暂时不能执行新增发票操作！"));

    dm->EnabledObjects = QStringLiteral("'3103'");
    modules::sales::TTBB004DetailForm* invoices = form->Invoices();
    ASSERT_NE(invoices, nullptr);
    EXPECT_EQ(invoices->PageCode(), QStringLiteral("XSFP"));
    EXPECT_EQ(form->Invoices(), invoices) << "made once";
    QStringList related;
    // Records which bill and customer the window was opened for and answers cancel, so no invoice
    // is created. At the end the list holds a single entry, which also proves that the refused
    // attempt never opened the window.
    invoices->runRelateWindow = [&](modules::sales::TTBB004RelateForm& window) {
        related << window.Params().ownerTable + u'/' + window.Params().billNo + u'/' + window.Params().customer;
        return int(mrCancel);
    };
    form->Query(form->GetStartCondition().LiteralText());
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    // The form catches up with a newly selected row through its timer. The refresh is run to its
    // end before the button is used, so the invoices tab is working with this delivery.
    listedRefreshed(*form);
    boxes.requests.clear();
    form->AppendInvoice();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("单据未生效，不能新增发票！"));
    // The state is changed directly in the table, so the list has to be queried, placed and
    // refreshed again before the form can see the bill as in force.
    direct(QStringLiteral("UPDATE TBC003 SET BlProcStateNo = 'REA' WHERE BlKindNo = 'TBC003' AND BlNo = '%1'").arg(no));
    form->Query(form->GetStartCondition().LiteralText());
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    listedRefreshed(*form);
    form->AppendInvoice();
    EXPECT_EQ(related, QStringList{QStringLiteral("TBC003/%1/S1").arg(no)});
    // The printed delivery carries its receipts and its invoices below its lines.
    const QStringList tables = printedTables(*form);
    for (const char* expected : {"VCB001_4/SHIFTTOBN", "VBB004_1/BLNO"})
        EXPECT_TRUE(tables.contains(QString::fromLatin1(expected))) << expected << " in " << tables.join(u' ').toStdString();
    // And the delivery text is among the fields it offers.
    auto laidOut = form->CreatePrintTemplate();
    // The data sets have to be handed to the new template before its fields can be asked for. The
    // field list comes back as one string separated by commas, so it is split to match the whole
    // name and not a part of another one.
    form->SetPrintDataSets(*laidOut);
    EXPECT_TRUE(laidOut->GetTableFieldList(QStringLiteral("VBC003")).split(u',').contains(QStringLiteral("AddMessage")));
}

// "出库" owes the delivery's text to the stock-out bills made from it; one with a text of its own keeps it, and
// one made later through the stock-out form gets it when the list is read again.
TEST_P(SalesDeliveriesTest, TheDeliveryTextGoesToTheStockOutBillsMadeFromItThatHaveNone)
{
    auto form = appendDelivery();
    line(*form, "9001", {{"Num", Variant(1)}, {"Price", Variant(Currency::fromInt(20))}});
    form->DeliveryTextEdit()->setText(QStringLiteral("周五前送达"));
    ASSERT_EQ(save(*form), QString());
    const QString no = deliveryNo();
    // Writes a bare stock-out bill that names the delivery as its source. It bypasses the
    // stock-out form, so any text found on it later must have come from the delivery form.
    const auto stockOut = [&](const char* outNo) {
        direct(QStringLiteral("INSERT INTO TBC015 (BlKindNo, BlNo, ComNo, DepotNo, ShiftToBlKindNo, ShiftToBN) VALUES ('TBC015', '%1', 'C9', "
                              "'K9', 'TBC003', '%2')")
                   .arg(QLatin1String(outNo), no));
    };
    const auto textOf = [&](const char* outNo) {
        return text(QStringLiteral("SELECT AddMessage FROM TAF311 WHERE BlKindNo = 'TBC015' AND BlNo = '%1' AND ClsNo = '1'").arg(QLatin1String(outNo)));
    };
    stockOut("CK1");
    stockOut("CK2");
    direct(QStringLiteral("INSERT INTO TAF311 (BlKindNo, BlNo, ClsNo, AddMessage) VALUES ('TBC015', 'CK2', '1', '自提')"));
    // The result tells whether a stock-out received the text. CK1 has none and gets it, while CK2
    // keeps its own. A second call finds nobody left and returns false, so repeating it is
    // harmless.
    EXPECT_TRUE(form->CopyDeliveryTextToStockOuts(no));
    EXPECT_EQ(textOf("CK1"), QStringLiteral("周五前送达"));
    EXPECT_EQ(textOf("CK2"), QStringLiteral("自提"));
    EXPECT_FALSE(form->CopyDeliveryTextToStockOuts(no)) << "nothing left to give";

    // "出库" on the listed delivery in force while its stock-out is still to be made (here: by another
    // client): the text is owed until it is.
    direct(QStringLiteral("UPDATE TBC003 SET BlProcStateNo = 'REA' WHERE BlKindNo = 'TBC003' AND BlNo = '%1'").arg(no));
    direct(QStringLiteral("UPDATE TBC004 SET AddupOutInNum = Num WHERE BlKindNo = 'TBC003' AND BlNo = '%1'").arg(no));
    form->Query(form->GetStartCondition().LiteralText());
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    // Enabled by hand, so that running the action here does not depend on whether the form would
    // offer it for this row.
    form->Action(QStringLiteral("ActOutDepot"))->setEnabled(true);
    boxes.requests.clear();
    EXPECT_TRUE(form->Action(QStringLiteral("ActOutDepot"))->Execute());
    stockOut("CK3");
    // CK3 was made after the action had run, so the text could not be copied then. Reading the
    // list again is what hands over the text still owed.
    form->Query(form->GetStartCondition().LiteralText());
    EXPECT_EQ(textOf("CK3"), QStringLiteral("周五前送达"));
}

// "提交出货" through the server: refused with the shortage under its failure caption (never the success),
// then booked once; where no check step follows it goes in force into the receivables; taken back, it waits
// again out of them with its goods back in the depot.
TEST_P(SalesDeliveriesTest, TheSubmissionIsTheServersAndAKindWithoutCheckStepGoesIntoTheReceivables)
{
    setNegativeStockControl(1);
    auto form = appendDelivery();
    line(*form, "9001", {{"Num", Variant(12)}, {"Price", Variant(Currency::fromInt(20))}});
    ASSERT_EQ(save(*form), QString());
    const QString no = deliveryNo();
    ASSERT_EQ(state(no), QStringLiteral("MAK/1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    boxes.requests.clear();
    EXPECT_FALSE(form->SubmitListed(true));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("存量比开单量少2"))) << boxes.requests.last().text.toStdString();
    // The failure is also compared with the success phrase, because a message that merely contains
    // the shortage could still have been shown under the wrong caption.
    EXPECT_NE(boxes.requests.last().text, GetPhraseText(Variant(8172)));
    EXPECT_EQ(state(no), QStringLiteral("MAK/1"));

    direct(QStringLiteral("UPDATE TBC017 SET SepDepotStNum = 20, SepDepotStCost = 177 WHERE DepotNo = 'K9'"));
    // Without the check step the submission goes straight to REA, where the earlier test with the
    // check step stopped at STA. Being in force is what brings the delivery into the receivables.
    direct(QStringLiteral("UPDATE TAS033 SET IFNeedCheck = 0 WHERE BlKindNo = 'TBC003'"));
    // Queries the table each time it is called, so the same expression can show one entry after
    // the submission, still one after the second attempt, and none once it is taken back.
    const auto pooled = [&] { return count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TBC003' AND BlNo = '%1'").arg(no)); };
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    EXPECT_TRUE(form->SubmitListed(true)) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(boxes.requests.last().text, GetPhraseText(Variant(8172)));
    EXPECT_EQ(state(no), QStringLiteral("REA/2"));
    EXPECT_EQ(stock(), 8.0);
    EXPECT_EQ(pooled(), 1);
    // The entry carries the delivery's amount, all of it open, as the list shows it.
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(CAST(Sum AS INT) AS VARCHAR(10)) || '/' || CAST(CAST(NoVerifySum AS INT) AS VARCHAR(10)) "
                                  "FROM TCC010 WHERE BlKindNo = 'TBC003' AND BlNo = '%1'").arg(no)),
              QStringLiteral("240/240"));
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(CAST(NotGetMoney AS INT) AS VARCHAR(10)) || '/' || CAST(GathStateNo AS VARCHAR(2)) "
                                  "FROM VBC003 WHERE BlKindNo = 'TBC003' AND BlNo = '%1'").arg(no)),
              QStringLiteral("240/2"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    EXPECT_FALSE(form->SubmitListed(true)) << "a second submission changes nothing";
    EXPECT_EQ(stock(), 8.0);
    EXPECT_EQ(pooled(), 1);

    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    // Taking the submission back undoes both effects: the 12 return, 8 + 12 = 20, and the
    // receivables entry is removed, so a later submission can enter it afresh.
    EXPECT_TRUE(form->SubmitListed(false)) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(state(no), QStringLiteral("MAK/1"));
    EXPECT_EQ(stock(), 20.0);
    EXPECT_EQ(pooled(), 0);
}

// "选择送货信息" puts the text picked for the customer into the bill being entered; "查看失信审批" shows the listed
// delivery's approval as stored.
TEST_P(SalesDeliveriesTest, TheDeliveryTextIsPickedForTheCustomerAndTheCreditApprovalIsShownAsStored)
{
    auto form = appendDelivery();
    QString unit;
    // The hook stands in for the text window: it notes which customer the window was opened for,
    // fills in a text and confirms. The text reaches TAF311 with the save, not with the pick.
    form->runDeliveryTextDialog = [&](modules::customers::TTAF311Form& window) {
        unit = window.UnitNo;
        window.DeliveryInfo = QStringLiteral("上海路1号 张三");
        return int(mrOk);
    };
    EXPECT_TRUE(form->PickDeliveryText());
    EXPECT_EQ(unit, QStringLiteral("S1"));
    EXPECT_EQ(form->DeliveryTextEdit()->text(), QStringLiteral("上海路1号 张三"));
    line(*form, "9001", {{"Num", Variant(1)}, {"Price", Variant(Currency::fromInt(20))}});
    ASSERT_EQ(save(*form), QString());
    const QString no = deliveryNo();
    EXPECT_EQ(text(QStringLiteral("SELECT AddMessage FROM TAF311 WHERE BlKindNo = 'TBC003' AND BlNo = '%1'").arg(no)), QStringLiteral("上海路1号 张三"));
    EXPECT_FALSE(form->PickDeliveryText()) << "only while the bill is entered";

    direct(QStringLiteral("INSERT INTO TAF218 (BlKindNo, BlNo, CredStandingNo, Sum, CredStandingExamineState, CredStandingExamineManNo, Memo) "
                          "VALUES ('TBC003', '%1', 'XY9', 20, 1, 'E9', '老客户')").arg(no));
    // The approval was inserted for this delivery, so the list must stand on it before the view is
    // opened. The view is expected to show state 1 under its name.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    QString shown;
    form->runCreditApprovalView = [&](modules::customers::TTBC003ViewCredExamineDialog& window) {
        shown = window.BlNo->text() + u'/' + window.ExamineState->text();
        return int(mrOk);
    };
    form->ViewCreditApproval();
    EXPECT_EQ(shown, no + QStringLiteral("/已审批"));
}

// Under warn-only negative-stock control "自动提交" decides: ticked, a delivery with its goods in the depot moves
// them when saved; unticked, it waits for its submission.
TEST_P(SalesDeliveriesTest, UntickingTheAutomaticSubmissionLeavesASaveUnderWarnOnlyControlWaiting)
{
    setNegativeStockControl(1);
    // The unticked pass has to come first. It leaves the depot at 10, so the ticked pass can
    // expect 10 - 1 = 9; in the opposite order the unticked pass would find 9 instead of its 10.
    for (const bool ticked : {false, true}) {
        auto form = appendDelivery();
        QCheckBox* box = form->AutoSubmitBox();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isHidden());
        // In the second pass this also shows that unticking the box on one delivery is not carried
        // over to the next new one.
        EXPECT_TRUE(box->isChecked()) << "a new delivery submits itself";
        box->setChecked(ticked);
        line(*form, "9001", {{"Num", Variant(1)}, {"Price", Variant(Currency::fromInt(20))}});
        ASSERT_EQ(save(*form), QString());
        EXPECT_EQ(state(deliveryNo()), ticked ? QStringLiteral("STA/0") : QStringLiteral("MAK/1")) << ticked;
        EXPECT_EQ(stock(), ticked ? 9.0 : 10.0) << ticked;
    }
    setNegativeStockControl(0);
    // Closes the settings read for the earlier forms, so the next form works with the changed
    // control and not with rows already in memory.
    dm->DataSetTAS115.Close();
    auto blocking = appendDelivery();
    EXPECT_TRUE(blocking->AutoSubmitBox()->isHidden()) << "only under warn-only control";
    blocking->Cancel();
}

} // namespace

// Creates the runs of the tests above for each backend; a TEST_P without such an instantiation has
// no parameter and does not run.
ORVIA_BOTH_BACKENDS(SalesDeliveriesTest);
