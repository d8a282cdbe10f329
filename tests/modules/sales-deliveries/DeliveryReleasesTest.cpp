// The approvals that let a waiting delivery go, done by the server in one
// transaction for the session's operator: a credit approval (277) or a
// price-limit approval (292) of a delivery waiting for it moves its goods out
// of the depot once nothing else holds it back, and its withdrawal (278, 293)
// puts the goods back and the delivery waiting again; an operator without the
// right, a call outside the operation and a call from the wrong state change
// nothing.
#include "tests/modules/sales-deliveries/DeliveriesFixture.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/prices/TTBC001PriceForm.h"
#include "platform/ui/Action.h"
#include "modules/sales-deliveries/deliveries/DeliveryRelease.h"
#include "modules/sales-deliveries/deliveries/TCreditApprovalDialog.h"
#include "platform/ui/Screenshot.h"

#include <QLineEdit>
#include "tests/support/LogIn.h"

using namespace orvia;
using namespace orvia::modules::sales_deliveries;
using namespace orvia::testing;

namespace {

class DeliveryReleasesTest : public DeliveriesTest {
protected:
    // A delivery of 4 of 9001 out of K9, waiting ("MAK"): for its credit approval (a TAF218 row in
    // state 0) and, with `priceMark` 1, for its price-limit approval.
    void waitingDelivery(const char* no, bool credit, int priceMark)
    {
        direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, CAUnitNo, DepotNo, RecManNo, "
                              "SquareManTypeNo, BlProcStateNo, BlActStateNo, OperationTypeNo, AccountDt, SquareDtStartDt, PutInMark, "
                              "LimitPrcExamineMark) VALUES ('TBC003', '%1', '%2', '%2', 'C9', 'D9', 'E9', 'S1', 'K9', 'E9', 'WLDW', "
                              "'MAK', 'Active', 'TBC003_9', 0, '%2', 0, %3)")
                   .arg(QLatin1String(no), storedDay(BusinessClock::today()))
                   .arg(priceMark));
        direct(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, Price, TxSum, Taxrate, "
                              "UnTxSum, Tax, AddupOutInNum, AddupTurnNum) VALUES ('TBC003', '%1', 1, 1, '9001', '71', 4, 20, 80, 0.13, "
                              "70.8, 9.2, 0, 0)")
                   .arg(QLatin1String(no)));
        if (credit)
            direct(QStringLiteral("INSERT INTO TAF218 (BlKindNo, BlNo, CredStandingNo, Sum, CredStandingExamineState) VALUES "
                                  "('TBC003', '%1', 'XY1', 80, 0)")
                       .arg(QLatin1String(no)));
    }
    // The form listing the delivery, its row current.
    std::unique_ptr<DeliveryForm> listing(const char* no)
    {
        auto form = make<DeliveryForm>(1000, 700);
        form->Query(QStringLiteral("BlNo = '%1'").arg(QLatin1String(no)));
        EXPECT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QString::fromLatin1(no))));
        return form;
    }
    // State/PutInMark/credit approval/price mark of the delivery, and what the depot holds.
    QString marks(const char* no)
    {
        return text(QStringLiteral("SELECT B.BlProcStateNo || '/' || CAST(B.PutInMark AS VARCHAR(5)) || '/' || "
                                   "CAST(COALESCE(C.CredStandingExamineState, 9) AS VARCHAR(5)) || '/' || CAST(B.LimitPrcExamineMark AS "
                                   "VARCHAR(5)) FROM TBC003 B LEFT OUTER JOIN TAF218 C ON C.BlKindNo = B.BlKindNo AND C.BlNo = B.BlNo "
                                   "WHERE B.BlKindNo = 'TBC003' AND B.BlNo = '%1'")
                        .arg(QLatin1String(no))) +
               QStringLiteral(" %1").arg(stock());
    }
    int priceRecords(const char* no)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM TBB027 WHERE BlKindNo = 'TBC003' AND BlNo = '%1'").arg(QLatin1String(no)));
    }
};

TEST_P(DeliveryReleasesTest, ACreditApprovalReleasesTheWaitingDeliveryAndItsWithdrawalHoldsItBackAgain)
{
    waitingDelivery("XHC1", true, 0);
    auto form = listing("XHC1");
    boxes.answers = {IDOK};
    EXPECT_TRUE(form->ApproveListed(DeliveryHandles::CreditApproval));
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("失信审批成功！"));
    EXPECT_EQ(marks("XHC1"), QStringLiteral("STA/0/1/0 6"));
    EXPECT_EQ(text(QStringLiteral("SELECT CredStandingExamineManNo FROM TAF218 WHERE BlNo = 'XHC1'")), dm->LoginInfo.HandlerNo)
        << "the approver is the session's operator";
    // The approved credit holds the bill's party and amounts on edit; no price approval holds anything.
    QString held;
    EXPECT_TRUE(form->CheckRelationKind(QStringLiteral("XSSP"), QStringLiteral("TBC003"), 0, held, QStringLiteral("XHC1")));
    EXPECT_EQ(held, QStringLiteral("已进行失信审批"));
    EXPECT_FALSE(form->CheckRelationKind(QStringLiteral("XJSP"), QStringLiteral("TBC003"), 0, held, QStringLiteral("XHC1")));

    // Again: refused for its state, nothing changes, and only the refusal is shown.
    boxes.requests.clear();
    EXPECT_FALSE(form->ApproveListed(DeliveryHandles::CreditApproval));
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_TRUE(boxes.requests.last().text.startsWith(QStringLiteral("失信审批失败："))) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(marks("XHC1"), QStringLiteral("STA/0/1/0 6"));

    // Withdrawn: waiting again, its goods back.
    boxes.requests.clear();
    boxes.answers = {IDOK, IDOK};
    EXPECT_TRUE(form->ApproveListed(DeliveryHandles::CancelCreditApproval));
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("取消失信审批成功！"));
    EXPECT_EQ(marks("XHC1"), QStringLiteral("MAK/0/0/0 10"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockLedger WHERE BlNo = 'XHC1'")), 0);
}

TEST_P(DeliveryReleasesTest, APriceApprovalKeepsWaitingForTheCreditApprovalAndAFailedOneWritesNoRecord)
{
    waitingDelivery("XHP1", true, 1);
    waitingDelivery("XHP2", false, 0);
    // Nothing to approve on XHP2: refused, no record.
    {
        auto other = listing("XHP2");
        EXPECT_FALSE(other->ApproveListed(DeliveryHandles::PriceApproval));
        EXPECT_EQ(priceRecords("XHP2"), 0);
        EXPECT_EQ(marks("XHP2"), QStringLiteral("MAK/0/9/0 10"));
    }
    auto form = listing("XHP1");
    form->Query(QStringLiteral("BlNo LIKE 'XHP%'"));
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("sales-deliveries-waiting")).isEmpty());
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("XHP1"))));
    EXPECT_TRUE(form->ApproveListed(DeliveryHandles::PriceApproval));
    EXPECT_EQ(marks("XHP1"), QStringLiteral("MAK/0/0/2 10")) << "the credit approval still holds it";
    EXPECT_EQ(priceRecords("XHP1"), 1);
    EXPECT_TRUE(form->ApproveListed(DeliveryHandles::CreditApproval));
    EXPECT_EQ(marks("XHP1"), QStringLiteral("STA/0/1/2 6"));
    boxes.answers = {IDOK, IDOK};
    EXPECT_TRUE(form->ApproveListed(DeliveryHandles::CancelPriceApproval));
    EXPECT_EQ(marks("XHP1"), QStringLiteral("MAK/0/1/1 10"));
    EXPECT_EQ(priceRecords("XHP1"), 2);
}

TEST_P(DeliveryReleasesTest, AShortageUnderWarnOnlyControlKeepsTheApprovalAndLeavesTheDeliveryWaitingForItsSubmission)
{
    setNegativeStockControl(1);
    direct(QStringLiteral("UPDATE TBC017 SET SepDepotStNum = 3 WHERE DepotNo = 'K9'"));
    waitingDelivery("XHS1", true, 0);
    auto form = listing("XHS1");
    EXPECT_TRUE(form->ApproveListed(DeliveryHandles::CreditApproval));
    EXPECT_EQ(marks("XHS1"), QStringLiteral("MAK/1/1/0 3"));
}

TEST_P(DeliveryReleasesTest, AnOperatorWithoutTheRightAndACallOutsideTheOperationAreRefusedByTheServer)
{
    waitingDelivery("XHR1", true, 1);
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    for (int handle : {DeliveryHandles::CreditApproval, DeliveryHandles::PriceApproval}) {
        QString reason;
        EXPECT_FALSE(ReleaseDelivery(dm->DBConn, QStringLiteral("XHR1"), handle, QString(), reason)) << handle;
        EXPECT_FALSE(reason.isEmpty());
    }
    // Crafted: the procedure called without its operation.
    TADOStoredProc proc;
    proc.SetConnection(&dm->DBConn);
    proc.SetProcedureName(QStringLiteral("SalesDeliveryRelease;1"));
    proc.Parameters().Refresh();
    proc.Parameters().ParamByName(QStringLiteral("@BlNo")).SetValue(QStringLiteral("XHR1"));
    proc.Parameters().ParamByName(QStringLiteral("@HandleNo")).SetValue(DeliveryHandles::CreditApproval);
    EXPECT_ANY_THROW(proc.ExecProc());
    EXPECT_EQ(marks("XHR1"), QStringLiteral("MAK/0/0/1 10"));
    EXPECT_EQ(priceRecords("XHR1"), 0);
}

// The price-limit approval and its withdrawal in the price-control window: each open only from the state it
// starts from, recorded by the server with the remark typed there.
TEST_P(DeliveryReleasesTest, APriceLimitApprovalIsGivenAndTakenBackInThePriceWindowWithItsRemark)
{
    direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '5'"));
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, StartType, UserIfStart) VALUES ('5', '限价', 1, 2, 1)"));
    waitingDelivery("XHL1", false, 1);
    auto form = listing("XHL1");
    form->ActionList()->UpdateActions();
    TAction* approve = form->Action(QStringLiteral("ActLimitPrice"));
    TAction* withdraw = form->Action(QStringLiteral("ActUnLimitPrice"));
    ASSERT_TRUE(approve && withdraw);
    EXPECT_TRUE(approve->isVisible());
    EXPECT_TRUE(approve->isEnabled());
    EXPECT_FALSE(withdraw->isEnabled());
    QStringList titles;
    form->runPriceDialog = [&](TTBC001PriceForm& window) {
        titles << window.windowTitle();
        window.Memo()->setText(QStringLiteral(" 清仓 "));
        return int(mrOk);
    };
    EXPECT_TRUE(form->LimitPrice(true));
    EXPECT_EQ(marks("XHL1"), QStringLiteral("STA/0/9/2 6"));
    EXPECT_EQ(text(QStringLiteral("SELECT Memo FROM TBB027 WHERE BlKindNo = 'TBC003' AND BlNo = 'XHL1'")), QStringLiteral("清仓"));

    form->Query(QStringLiteral("BlNo = 'XHL1'"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("XHL1"))));
    form->ActionList()->UpdateActions();
    EXPECT_FALSE(approve->isEnabled());
    EXPECT_TRUE(withdraw->isEnabled());
    // Approved, it is not approved again: the stored bill no longer waits.
    boxes.requests.clear();
    EXPECT_FALSE(form->LimitPrice(true));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("单据过程状态不是待提交，无法进行限价审批！"));
    EXPECT_TRUE(form->LimitPrice(false));
    EXPECT_EQ(titles, (QStringList{"限价审批", "取消限价审批"}));
    EXPECT_EQ(marks("XHL1"), QStringLiteral("MAK/0/9/1 10"));
    EXPECT_EQ(priceRecords("XHL1"), 2);
}

// A delivery that waited goes as one saved ready: its submission builds its check step with the approval's
// turn on it, and the withdrawal takes the turn back.
TEST_P(DeliveryReleasesTest, ASubmittedDeliveryGetsItsApprovalStepsAndTheWithdrawalTakesItsTurnBack)
{
    waitingDelivery("XHS1", false, 0);
    direct(QStringLiteral("UPDATE TBC003 SET PutInMark = 1 WHERE BlKindNo = 'TBC003' AND BlNo = 'XHS1'"));
    const auto steps = [&] {
        return text(QStringLiteral("SELECT CAST(COUNT(*) AS VARCHAR(5)) || '/' || CAST(COALESCE(SUM(CASE WHEN DealWithExamineMark = 1 THEN 1 "
                                   "ELSE 0 END), 0) AS VARCHAR(5)) FROM TAW021 WHERE BlKindNo = 'TBC003' AND BlNo = 'XHS1'"));
    };
    EXPECT_EQ(steps(), QStringLiteral("0/0")) << "a waiting delivery has no steps";
    auto form = listing("XHS1");
    EXPECT_TRUE(form->SubmitListed(true)) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(marks("XHS1"), QStringLiteral("STA/2/9/0 6"));
    EXPECT_EQ(steps(), QStringLiteral("1/1")) << "its check step, in turn";
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("XHS1"))));
    EXPECT_TRUE(form->SubmitListed(false)) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(marks("XHS1"), QStringLiteral("MAK/1/9/0 10"));
    EXPECT_EQ(steps(), QStringLiteral("1/0")) << "the turn taken back";
}

// A later bill made from a delivery leaves its approvals and its submission as they are: the form refuses
// before any window opens, and nothing changes.
TEST_P(DeliveryReleasesTest, ADeliveryALaterBillTookKeepsItsApprovalsAndItsSubmission)
{
    waitingDelivery("XHT1", true, 1);
    waitingDelivery("XHT2", false, 0);
    direct(QStringLiteral("UPDATE TBC003 SET BlProcStateNo = 'STA', PutInMark = 2 WHERE BlKindNo = 'TBC003' AND BlNo = 'XHT2'"));
    for (const char* no : {"XHT1", "XHT2"})
        direct(QStringLiteral("INSERT INTO TBC015 (BlKindNo, BlNo, OperationDt, ComNo, DepotNo, BlProcStateNo, BlActStateNo, ShiftToBlKindNo, "
                              "ShiftToBN) VALUES ('TBC015', 'CK%1', '%2', 'C9', 'K9', 'STA', 'Active', 'TBC003', '%1')")
                   .arg(QLatin1String(no), storedDay(BusinessClock::today())));
    auto form = listing("XHT1");
    int windows = 0;
    form->runApprovalDialog = [&](TCreditApprovalDialog&) { return ++windows, int(mrOk); };
    form->runPriceDialog = [&](TTBC001PriceForm&) { return ++windows, int(mrOk); };
    const struct {
        const char* name;
        std::function<bool()> act;
        const char* refusal;
    } cases[] = {
        {"credit approval", [&] { return form->ApproveCredit(); }, "失信审批失败："},
        {"price approval", [&] { return form->LimitPrice(true); }, "无法进行限价审批!"},
    };
    for (const auto& c : cases) {
        boxes.requests.clear();
        EXPECT_FALSE(c.act()) << c.name;
        ASSERT_FALSE(boxes.requests.isEmpty()) << c.name;
        EXPECT_EQ(boxes.requests.last().text, QString::fromUtf8(c.refusal)) << c.name;
    }
    EXPECT_EQ(windows, 0);
    EXPECT_EQ(marks("XHT1"), QStringLiteral("MAK/0/0/1 10"));
    auto submitted = listing("XHT2");
    boxes.requests.clear();
    EXPECT_FALSE(submitted->SubmitListed(false));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("单据已进行后序操作，不能取消提交!"));
    EXPECT_EQ(marks("XHT2"), QStringLiteral("STA/2/9/0 10"));
}

} // namespace

ORVIA_BOTH_BACKENDS(DeliveryReleasesTest);
