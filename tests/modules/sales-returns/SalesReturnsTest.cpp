// The sales return: a return of a delivery line within what the line has not
// given back, as increments inside the save, and back out on change and
// delete; the order lines behind the delivery delivering less, and a delete
// that would deliver more than a line orders refused; its goods into the
// depot at their cost; the rebate given back within each delivery rebate
// line, the last return giving back all that is left; the pull from a
// delivery and what stays open of it.
#include "tests/modules/sales-returns/ReturnsFixture.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/stock-receipts/common/TReturnRebateRows.h"
#include "modules/sales-returns/returns/TTBC003_2ImportDlg.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/Screenshot.h"

#include "framework/forms/queryinput/TvqQueryInputDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::sales_returns;
using namespace orvia::testing;

namespace {

class SalesReturnsTest : public ReturnsTest {};

TEST_P(SalesReturnsTest, AReturnTakesWithinWhatTheDeliveryLineHasNotGivenBackAndGivesItBack)
{
    EXPECT_EQ(GetBillClass(QStringLiteral("TBC003_2")), &ReturnForm::staticMetaObject) << "the form opens under its module code";
    direct(QStringLiteral("UPDATE TBC004 SET AddupTurnNum = 6, AddupTurnTxSum = 120 WHERE BlKindNo = 'TBC003' AND BlNo = 'XHA'"));
    auto form = returnOfDelivery(2);
    TDataSet& master = form->datasetMaster;
    EXPECT_EQ(master.FieldByName(QStringLiteral("BlProcStateNo")).AsString(), QStringLiteral("STA"));
    EXPECT_EQ(master.FieldByName(QStringLiteral("OperationTypeNo")).AsString(), QStringLiteral("TBC003_2_9"));
    EXPECT_EQ(save(*form), QString());
    const QString first = returnNo();
    EXPECT_TRUE(first.startsWith(QStringLiteral("XT"))) << first.toStdString();
    EXPECT_EQ(returned(), 8.0);
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(AddupTurnTxSum AS VARCHAR(20)) FROM TBC004 WHERE BlKindNo = 'TBC003' AND BlNo = 'XHA'")).toDouble(),
              160.0);
    EXPECT_EQ(stock(), 12.0) << "the goods back in the depot";
    EXPECT_NEAR(scalar(QStringLiteral("SELECT SepDepotStCost FROM TBC017 WHERE DepotNo = 'K9' AND PrdWithinNo = '9001'")).toDouble(), 106.2, 0.001)
        << "at their cost price of 8.85";

    // 8 of 10 given back: 3 more are too many, for a new return and for the server alike.
    {
        auto other = returnOfDelivery(3);
        EXPECT_TRUE(save(*other).contains(QStringLiteral("数量超出了。")));
        EXPECT_EQ(other->GetFormState(), FormStates::Append) << "the bill stays in edit";
        EXPECT_EQ(other->datasetDetail.RecordCount(), 1);
        EXPECT_EQ(returned(), 8.0);
    }
    // The return of 2 among the 8: to 4 it fits, to 5 it does not.
    form->Query(form->GetStartCondition().LiteralText());
    editBill(*form, first);
    form->datasetDetail.First();
    type(form->datasetDetail, "Num", Variant(4));
    form->datasetDetail.Post();
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(returned(), 10.0);
    EXPECT_EQ(stock(), 14.0);
    editBill(*form, first);
    form->datasetDetail.First();
    type(form->datasetDetail, "Num", Variant(5));
    form->datasetDetail.Post();
    EXPECT_TRUE(save(*form).contains(QStringLiteral("数量超出了。")));
    EXPECT_EQ(returned(), 10.0);
    form->Action(QStringLiteral("actCancel"))->Execute();

    // Deleted: the delivery line as before the return, the goods out again.
    form->Query(form->GetStartCondition().LiteralText());
    EXPECT_EQ(deleteRow(*form, "BlNo", first.toUtf8().constData()), QString());
    EXPECT_EQ(returned(), 6.0);
    EXPECT_EQ(stock(), 10.0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC003 WHERE BlKindNo = 'TBC003_2'")), 0);
}

TEST_P(SalesReturnsTest, TheOrderLinesBehindTheDeliveryDeliverLessAndADeleteThatWouldDeliverTooMuchIsRefused)
{
    direct(QStringLiteral("UPDATE TBC004 SET ShiftToBlKindNo = 'TBB001', ShiftToBN = 'XD1', ShiftToBlRowMark = 1 WHERE BlNo = 'XHA'"));
    direct(QStringLiteral("UPDATE TBB002 SET AddupTurnNum = 10, AddupTurnTxSum = 200 WHERE BlNo = 'XD1'"));
    auto form = returnOfDelivery(4);
    EXPECT_EQ(save(*form), QString());
    const QString no = returnNo();
    EXPECT_EQ(delivered(), 6.0);
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(AddupTurnTxSum AS VARCHAR(20)) FROM TBB002 WHERE BlNo = 'XD1'")).toDouble(), 120.0);
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    EXPECT_EQ(delivered(), 10.0);
    EXPECT_EQ(returned(), 0.0);

    // Returned again; then another delivery filled the line meanwhile: the delete would deliver 14 of 10.
    auto again = returnOfDelivery(4);
    EXPECT_EQ(save(*again), QString());
    const QString second = returnNo();
    direct(QStringLiteral("UPDATE TBB002 SET AddupTurnNum = 10 WHERE BlNo = 'XD1'"));
    EXPECT_TRUE(deleteRow(*again, "BlNo", second.toUtf8().constData()).contains(QStringLiteral("数量超出了。")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC003 WHERE BlKindNo = 'TBC003_2' AND BlNo = '%1'").arg(second)), 1);
    EXPECT_EQ(returned(), 4.0) << "nothing of the delete stays";
    EXPECT_EQ(stock(), 14.0);
}

TEST_P(SalesReturnsTest, TheRebateGivenBackStaysWithinItsSourceAndTheLastReturnGivesBackWhatIsLeft)
{
    direct(QStringLiteral("UPDATE TBC022 SET AddupUntreadSum = 20 WHERE BlKindNo = 'TBC003' AND BlNo = 'XHA'"));
    {
        // 40 of the 30 left: the form stops with the line's number, and so does the save's write-back without the form.
        auto form = returnOfDelivery(2);
        rebateLine(*form, "40");
        boxes.requests.clear();
        EXPECT_NE(save(*form), QString());
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("第行1的返款金额大于来源单的金额!!!"));
        EXPECT_EQ(form->GetFormState(), FormStates::Append);
        EXPECT_THROW(form->ReturnRule().SaveBill(SaveModes::Append), std::exception);
        EXPECT_EQ(rebateBack().toDouble(), 20.0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC003 WHERE BlKindNo = 'TBC003_2'")), 0);
        form->Action(QStringLiteral("actCancel"))->Execute();
    }
    // Half-cents to the even cent.
    auto part = returnOfDelivery(2);
    rebateLine(*part, "10.125");
    EXPECT_EQ(save(*part), QString());
    const QString first = returnNo();
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(TxSum AS VARCHAR(20)) FROM TBC022 WHERE BlKindNo = 'TBC003_2'")).toDouble(), 10.12);
    EXPECT_EQ(rebateBack().toDouble(), 30.12);
    part->Query(part->GetStartCondition().LiteralText());
    editBill(*part, first);
    part->ADOTBC022.First();
    type(part->ADOTBC022, "TxSum", Variant(*Currency::parse(QStringLiteral("10.375"))));
    part->ADOTBC022.Post();
    EXPECT_EQ(save(*part), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(TxSum AS VARCHAR(20)) FROM TBC022 WHERE BlKindNo = 'TBC003_2'")).toDouble(), 10.38);
    EXPECT_EQ(rebateBack().toDouble(), 30.38);

    // The other 8 are the last of the delivery: the return gives back the 19.62 left, unasked.
    auto last = returnOfDelivery(8);
    EXPECT_EQ(save(*last), QString());
    const QString lastNo = returnNo();
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(TxSum AS VARCHAR(20)) FROM TBC022 WHERE BlKindNo = 'TBC003_2' AND BlNo = '%1'").arg(lastNo)).toDouble(),
              19.62);
    EXPECT_EQ(rebateBack().toDouble(), 50.0);
    EXPECT_EQ(returned(), 10.0);
    // The list's totals are the goods less the rebate given back.
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(TxSum AS VARCHAR(20)) FROM VBC003 WHERE BlKindNo = 'TBC003_2' AND BlNo = '%1'").arg(lastNo)).toDouble(),
              160.0 - 19.62);
    EXPECT_EQ(deleteRow(*last, "BlNo", lastNo.toUtf8().constData()), QString());
    EXPECT_EQ(rebateBack().toDouble(), 30.38);
}

TEST_P(SalesReturnsTest, APulledReturnKeepsWhatTheDeliveryGaveAndTakesNoNewRebateLines)
{
    direct(QStringLiteral("UPDATE TBC004 SET AddupTurnNum = 4, AddupTurnTxSum = 80 WHERE BlKindNo = 'TBC003' AND BlNo = 'XHA'"));
    auto form = make<ReturnForm>(1000, 700);
    QStringList offered, rebates;
    form->runPickDialog = asUser<TTBC003_2ImportDlg>([&](TTBC003_2ImportDlg& dlg) {
        dlg.Conditions.number->setText(QStringLiteral("XHA"));
        confirmPopup(dlg);
        dlg.ActionQuery->trigger();
        offered = listOf(dlg.ImportDetailEx, {"BlNo", "RowMark", "Num", "Price", "TxSum", "SaleCost"});
        rebates = listOf(dlg.ImportDetail2Ex, {"RowMark", "TxSum"});
        dlg.ActionSelectAll->trigger();
        dlg.btnActionImport->click();
    });
    ASSERT_TRUE(form->AppendFromDelivery());
    EXPECT_EQ(offered, QStringList{QStringLiteral("XHA/1/6/20/120/53.1")}) << "6 of 10 open, at the open amount's price and their share of the cost";
    EXPECT_EQ(rebates, QStringList{QStringLiteral("1/50")});
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    EXPECT_EQ(listOf(form->datasetDetail, {"PrdWithinNo", "Num", "TxSum", "SaleCost", "ShiftToBlKindNo", "ShiftToBN", "ShiftToBlRowMark"}),
              QStringList{QStringLiteral("9001/6/120/53.1/TBC003/XHA/1")});
    EXPECT_EQ(listOf(form->ADOTBC022, {"TxSum", "ShiftToBlKindNo", "ShiftToBlNo", "ShiftToBlRowMark"}),
              QStringList{QStringLiteral("50/TBC003/XHA/1")});
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).AsString(), QStringLiteral("S1"));
    EXPECT_FALSE(form->Rebates().CanAppend()) << "no new rebate line on a pulled return";
    EXPECT_FALSE(form->Action(QStringLiteral("TBC022Append"))->isEnabled());
    EXPECT_TRUE(form->Action(QStringLiteral("TBC022Delete"))->isEnabled());
    form->Rebates().AppendLine();
    EXPECT_EQ(form->ADOTBC022.RecordCount(), 1);
    EXPECT_EQ(form->TotalLabel(0)->text().contains(QStringLiteral("70.00")), true) << form->TotalLabel(0)->text().toStdString()
        << ": the goods less the rebate given back";
    form->PgCtlDetail()->setCurrentWidget(form->Rebates().Grid()->parentWidget());
    EXPECT_FALSE(saveScreenshot(form->InputDialog() ? static_cast<QWidget*>(form->InputDialog()) : form.get(),
                                QStringLiteral("sales-return-pulled-with-rebates")).isEmpty());
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(returned(), 10.0);
    EXPECT_EQ(rebateBack().toDouble(), 50.0);
    EXPECT_EQ(stock(), 16.0);
    // The product's functions switch the memo off: it stays off on the pulled return opened for a change,
    // also after the input timer has shown the dialog with its controls enabled for the state.
    dm->ProductNoList = QStringLiteral("'P1'");
    direct(QStringLiteral("INSERT INTO TAS182 (PrdNo, FormsNo, ComponentNo, ContlType) VALUES ('P1', 'TTBC003_2Form', 'edtMemo', '2')"));
    editBill(*form, returnNo());
    auto* memo = form->findChild<QWidget*>(QStringLiteral("edtMemo"));
    ASSERT_NE(memo, nullptr);
    EXPECT_FALSE(memo->isEnabled());
    memo->setEnabled(true);
    auto* inputTimer = form->findChild<QTimer*>(QStringLiteral("InputTimer"));
    ASSERT_NE(inputTimer, nullptr);
    QMetaObject::invokeMethod(inputTimer, "timeout", Qt::DirectConnection);
    EXPECT_FALSE(memo->isEnabled());
    EXPECT_TRUE(form->Action(QStringLiteral("actCancel"))->Execute());
}

TEST_P(SalesReturnsTest, AReturnTypedInTakesItsCostFromTheStockAndARefusedSaveKeepsItsLines)
{
    auto form = appendReturn();
    boxes.requests.clear();
    line(*form, "9001", {{"Num", Variant(2)}, {"Price", Variant(Currency::fromInt(20))}});
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("SaleCost")).AsCurrency().toString(), QStringLiteral("17.7")) << "2 at 8.85";
    line(*form, "9002", {{"Num", Variant(1)}, {"Price", Variant(Currency::fromInt(30))}});
    EXPECT_TRUE(!boxes.requests.isEmpty() && boxes.requests.last().text == QStringLiteral("存在库存为0商品，无法取得成本，请录入成本"));
    // A closed month refuses the date, and the bill stays in edit with its lines.
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, OperationCheckoutState) VALUES ('C9', %1, %2, 1)")
               .arg(QDate::currentDate().year())
               .arg(QDate::currentDate().month()));
    EXPECT_TRUE(save(*form).contains(QStringLiteral("业务日期不能小于结账日期！！！")));
    EXPECT_EQ(form->GetFormState(), FormStates::Append);
    EXPECT_EQ(form->datasetDetail.RecordCount(), 2);
    direct(QStringLiteral("DELETE FROM TCC004 WHERE ComNo = 'C9'"));
    EXPECT_TRUE(form->Rebates().CanAppend()) << "a return typed in may give back a rebate of its own";
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(stock(), 12.0);
    EXPECT_EQ(returned(), 0.0) << "nothing written back";
}

TEST_P(SalesReturnsTest, TheListShowsItsApprovalStatesOnlyForCheckedReturnsAndNoLinesWhereTheyAreKeptApart)
{
    const auto shown = [](QWidget& form, const char* name) {
        auto* w = form.findChild<QWidget*>(QString::fromLatin1(name));
        return w && !w->isHidden();
    };
    {
        auto form = make<ReturnForm>(1000, 700);
        EXPECT_TRUE(shown(*form, "SPRGroup") && shown(*form, "QSPRGroup")) << "returns wait for their check";
        EXPECT_FALSE(form->PageControl1()->parentWidget()->isHidden());
        // The sales list's credit approval is the deliveries' column.
        form->RunQuery(form->GetStartCondition(), false, false);
        const TColumn* credit = form->ResultGrid()->Columns().FindColumnByField(QStringLiteral("CredApprovalStateName"));
        EXPECT_TRUE(!credit || !credit->Visible());
    }
    direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = 'TBC003_2'"));
    {
        auto form = make<ReturnForm>(1000, 700);
        EXPECT_FALSE(shown(*form, "SPRGroup") || shown(*form, "QSPRGroup")) << "no check, no audit: no approval state to choose";
        EXPECT_TRUE(shown(*form, "CheckState"));
    }
    // Returns kept without their goods lines on show: no lines page; the payments page in front.
    dm->EnabledObjects += QStringLiteral(",'1552'");
    auto form = make<ReturnForm>(1000, 700);
    for (QTabWidget* pages : {form->PgCtlDetail(), form->PageControl1()})
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->objectName() == u"TabSheet1" || pages->widget(i)->objectName() == u"TabSheet2")
                EXPECT_FALSE(pages->isTabVisible(i)) << pages->widget(i)->objectName().toStdString();
    EXPECT_NE(form->PageControl1()->currentWidget()->objectName(), QStringLiteral("TabSheet2")) << "the rebates' or payments' page in front";
    EXPECT_FALSE(shown(*form, "VQ_3_AddUpDetailPan"));
    // Without the other pages either, no detail pane, and no settings for it.
    for (int i = 0; i < form->PageControl1()->count(); ++i) form->PageControl1()->setTabVisible(i, false);
    form->hide();
    form->show();
    EXPECT_TRUE(form->PageControl1()->parentWidget()->isHidden());
    EXPECT_TRUE(form->VQ_2_OperateBtn()->isHidden()) << "no settings without a detail pane";
}

// The lines show their planned cost price in the return's depot on its day, as typed, as the depot changes
// and as the saved return is read again.
TEST_P(SalesReturnsTest, EachLineShowsItsPlannedCostPriceInTheReturnsDepot)
{
    direct(QStringLiteral("INSERT INTO TBB018 (BlNo, ChangePriceDt, AdjCloseDt, DepotNo, ComNo) VALUES ('JJ9', '2026-01-01', NULL, 'K9', 'C9')"));
    direct(QStringLiteral("INSERT INTO TBB019 (BlNo, PrdWithinNo, TxPlanPrice) VALUES ('JJ9', '9001', 9.5)"));
    auto form = appendReturn();
    const auto planned = [&] { return form->datasetDetail.FieldByName(QStringLiteral("TxPlanPrice")).AsCurrency().toString(); };
    line(*form, "9001", {{"Num", Variant(2)}, {"Price", Variant(Currency::fromInt(20))}, {"SaleCost", Variant(Currency::fromDouble(17.7))}});
    EXPECT_EQ(planned(), QStringLiteral("9.5"));
    EXPECT_NE(form->DetailGrid()->Columns().FindColumnByField(QStringLiteral("TxPlanPrice")), nullptr);
    type(*form, "DepotNo", QString());
    EXPECT_EQ(planned(), QStringLiteral("0")) << "no depot, no planned price";
    type(*form, "DepotNo", QStringLiteral("K9"));
    EXPECT_EQ(planned(), QStringLiteral("9.5"));
    ASSERT_EQ(save(*form), QString());
    const QString no = returnNo();
    form->Query(QStringLiteral("BlNo = '%1'").arg(no));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    form->datasetDetail.First();
    EXPECT_EQ(planned(), QStringLiteral("9.5"));
}

// Three returns of 10 each: TH0 all put into stock, TH1 four of them, TH2 none.
TEST_P(SalesReturnsTest, TheListTellsReturnsNotInStockFromOnesInStockAndFollowsTheStockInStateAsked)
{
    const ScopedTestClock clock(billsMonthDay());
    const QString today = BusinessClock::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    for (const auto& [no, in] : {std::pair{"TH0", 10}, std::pair{"TH1", 4}, std::pair{"TH2", 0}}) {
        direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, CAUnitNo, DepotNo, BlProcStateNo) VALUES "
                              "('TBC003_2', '%1', '%2', '%2', 'C9', 'S1', 'K9', 'REA')")
                   .arg(QLatin1String(no), today));
        direct(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, AddupOutInNum) VALUES "
                              "('TBC003_2', '%1', 1, 1, '9001', 10, %2)")
                   .arg(QLatin1String(no))
                   .arg(in));
    }
    auto form = make<ReturnForm>(1000, 700);
    auto* asked = form->findChild<QComboBox*>(QStringLiteral("DepotState"));
    auto* listedState = form->findChild<QComboBox*>(QStringLiteral("QDepotState"));
    ASSERT_TRUE(asked && listedState);
    ASSERT_EQ(listedState->count(), 3);
    EXPECT_EQ(listedState->itemText(1), QStringLiteral("未入库"));
    EXPECT_EQ(listedState->itemText(2), QStringLiteral("已入库"));
    const auto shown = [&] {
        QStringList bills;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            bills << form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString();
        bills.sort();
        return bills.join(u',');
    };
    // The panel's choice, the strip's choice it leaves, and what the list then shows.
    const struct {
        int asked;
        const char* stripShows;
        const char* listed;
    } queries[] = {{0, "全部", "TH0,TH1,TH2"}, {1, "已入库", "TH0"}, {2, "已入库", "TH1"}, {3, "未入库", "TH2"}};
    for (const auto& q : queries) {
        asked->setCurrentIndex(q.asked);
        form->RunQuery(form->GetStartCondition(), false, false);
        EXPECT_EQ(listedState->currentText(), QString::fromUtf8(q.stripShows)) << q.asked;
        EXPECT_EQ(shown(), QString::fromLatin1(q.listed)) << q.asked;
    }
    // The strip alone narrows what was read.
    asked->setCurrentIndex(0);
    form->RunQuery(form->GetStartCondition(), false, false);
    for (const auto& [strip, listed] : {std::pair{1, "TH2"}, std::pair{2, "TH0,TH1"}, std::pair{0, "TH0,TH1,TH2"}}) {
        listedState->setCurrentIndex(strip);
        EXPECT_EQ(shown(), QString::fromLatin1(listed)) << strip;
    }
}

} // namespace

ORVIA_BOTH_BACKENDS(SalesReturnsTest);
