// Payment batches as the cashier makes them from bank payments typed in
// their form: the server claims each bill for one batch only, refuses a bill
// no longer waiting for its payment whatever the client sends, merges the
// bills of an expense batch into one payment (and takes the merge back when
// the batch goes), marks a submission once, and keeps a batch the bank has
// or that pays a confirmed bill.
#include "tests/modules/bank/PayBatchesFixture.h"

using namespace orvia;
using namespace orvia::modules::bank;
using namespace orvia::testing;

namespace {

TEST_P(PayBatchesTest, AnExpenseBatchMergesItsBillsIntoOnePaymentAndItsDeleteTakesTheMergeBack)
{
    const BatchBill a = paid("100"), b = paid("200.50"), c = paid("0.25");
    TTCB011_2Rule rule(dm->DBConn);
    const QString batch = rule.SaveBatch({a, b, c}, QStringLiteral("YH9"), {}, QStringLiteral("S1"));
    ASSERT_FALSE(batch.isEmpty());

    const QString merged = text(QStringLiteral("SELECT PayBN FROM TCB012 WHERE BlKindNo = 'TCB011_2' AND PayBatch = '%1'").arg(batch));
    ASSERT_FALSE(merged.isEmpty());
    EXPECT_EQ(batchRows(QStringLiteral("TCB011_2"), batch), QStringLiteral("1"));
    EXPECT_EQ(payment(merged, "CAST(SquareSum * 100 AS INTEGER) || '/' || CAST(ExteriorMoneySum * 100 AS INTEGER) || '/' || UniteSplitMark || '/' || "
                              "SquareManTypeNo || '/' || SquareManNo || '/' || BlProcStateNo || '/' || BlKindNo"),
              QStringLiteral("30075/30075/T/WLDW/S1/REA/TCB002_2"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TCB002 WHERE PayBN = '%1' AND RecDt = '%2'").arg(merged, storedDay(BusinessClock::today()))),
              QStringLiteral("1"))
        << "today without its time";
    for (const BatchBill& child : {a, b, c})
        EXPECT_EQ(payment(child.no, "BlProcStateNo || '/' || UniteSplitMark || '/' || UniteSplitBlNo"), QStringLiteral("END/T/") + merged);
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TCB002 WHERE PayBN = '%1' AND NetBankUniteMark = 1").arg(merged)), QStringLiteral("1"))
        << "the bank batch's own merge";

    // A merged bill is not merged again.
    EXPECT_TRUE(refusal([&] { rule.SaveBatch({a}, QStringLiteral("YH9"), {}, QStringLiteral("S1")); }).contains(u"不是待付款的单据"));

    rule.DeleteBatch(batch);
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TCB002 WHERE PayBN = '%1'").arg(merged)), QStringLiteral("0"));
    for (const BatchBill& child : {a, b, c})
        EXPECT_EQ(payment(child.no, "BlProcStateNo || '/' || COALESCE(UniteSplitMark, '-') || '/' || COALESCE(UniteSplitBlNo, '-') || '/' || "
                                    "COALESCE(AffirmManNo, '-')"),
                  QStringLiteral("REA/-/-/-"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TCB011") + QStringLiteral(" WHERE PayBatch = '%1'").arg(batch)), QStringLiteral("0"));
    EXPECT_EQ(batchRows(QStringLiteral("TCB011_2"), batch), QStringLiteral("0"));
}

TEST_P(PayBatchesTest, ABillIsClaimedByOneBatchOnlyAndOnlyWhileItWaitsForItsPayment)
{
    const BatchBill a = paid("100"), b = paid("50"), paidAlready = paid("10");
    ASSERT_TRUE(confirm(paidAlready.no));

    TTCB011Rule mine(dm->DBConn);
    const QString batch = mine.SaveBatch({a, b}, QStringLiteral("YH9"));
    EXPECT_EQ(batchRows(QStringLiteral("TCB011"), batch), QStringLiteral("2"));

    // Another client sending the same bill gets no second claim, nor does another batch kind.
    TTCB011Rule theirs(secondClient().DBConn);
    EXPECT_TRUE(refusal([&] { theirs.SaveBatch({a}, QStringLiteral("YH9")); }).contains(u"已在付款批次"));
    TTCB011_2GZRule wages(dm->DBConn);
    EXPECT_TRUE(refusal([&] { wages.SaveBatch({b}, QStringLiteral("YH9")); }).contains(u"已在付款批次"));
    // A confirmed bill and one that does not exist are refused, and the refused save leaves nothing.
    EXPECT_TRUE(refusal([&] { theirs.SaveBatch({paidAlready}, QStringLiteral("YH9")); }).contains(u"不是待付款的单据"));
    EXPECT_TRUE(refusal([&] { theirs.SaveBatch({{QStringLiteral("TCB002_2"), QStringLiteral("NONE")}}, QStringLiteral("YH9")); })
                    .contains(u"不存在"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TCB011")), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TCB012")), QStringLiteral("2"));

    // The claims are the server's: a client's own write of them is refused.
    EXPECT_FALSE(refusal([&] {
                     bills::execute(other->DBConn, QStringLiteral("INSERT INTO TCB012 (BlKindNo, PayBatch, PayBN, PayBlKindNo) VALUES "
                                                                  "('TCB011', 'X1', '%1', 'TCB002_2')")
                                                       .arg(paidAlready.no),
                                    {});
                 }).isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TCB012")), QStringLiteral("2"));
}

TEST_P(PayBatchesTest, ASubmissionMarksTheWholeBatchOnceAndABatchTheBankHasOrThatPaysAConfirmedBillStays)
{
    const BatchBill a = paid("100"), b = paid("50");
    TTCB011Rule rule(dm->DBConn);
    const QString batch = rule.SaveBatch({a, b}, QStringLiteral("YH9"));

    rule.MarkSubmitted(batch);
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TCB012 WHERE PayBatch = '%1' AND PaymentState = '0' AND ExtendableMessage IS NOT NULL")
                       .arg(batch)),
              QStringLiteral("2"));
    EXPECT_TRUE(refusal([&] { rule.MarkSubmitted(batch); }).contains(u"支付指令查询"));
    EXPECT_TRUE(refusal([&] { rule.DeleteBatch(batch); }).contains(u"已提交银行"));

    rule.StorePaymentStates(batch, {{a.no, QStringLiteral("7")}, {b.no, QStringLiteral("9")}});
    EXPECT_EQ(text(QStringLiteral("SELECT PaymentState FROM TCB012 WHERE PayBN = '%1'").arg(a.no)), QStringLiteral("7"));
    EXPECT_EQ(text(QStringLiteral("SELECT PaymentState FROM TCB012 WHERE PayBN = '%1'").arg(b.no)), QStringLiteral("9"));

    // A batch not yet sent whose bill was confirmed meanwhile stays too.
    const BatchBill c = paid("20");
    const QString second = rule.SaveBatch({c}, QStringLiteral("YH9"));
    ASSERT_TRUE(confirm(c.no));
    EXPECT_EQ(refusal([&] { rule.DeleteBatch(second); }), QStringLiteral("细表存在已付款确认的付款单，不能删除！"));
    EXPECT_EQ(batchRows(QStringLiteral("TCB011"), second), QStringLiteral("1"));

    // An untouched batch goes with its claims, and its bill may be batched again.
    const BatchBill d = paid("30");
    const QString third = rule.SaveBatch({d}, QStringLiteral("YH9"));
    rule.DeleteBatch(third);
    EXPECT_EQ(batchRows(QStringLiteral("TCB011"), third), QStringLiteral("0"));
    const QString fourth = rule.SaveBatch({d}, QStringLiteral("YH9"));
    EXPECT_FALSE(fourth.isEmpty());

    // An operator without the submission on the batch's object is refused by the server.
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    EXPECT_TRUE(refusal([&] { rule.MarkSubmitted(fourth); }).contains(u"“支付指令提交”权限")) << "no handle, no submission";
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TCB012 WHERE PayBatch = '%1' AND PaymentState IS NOT NULL").arg(fourth)), QStringLiteral("0"));
    // Nor may he note the batch's file as written.
    EXPECT_TRUE(refusal([&] { rule.StampFileTime(fourth); }).contains(u"“生成支付文件”权限"));
}

} // namespace

ORVIA_BOTH_BACKENDS(PayBatchesTest);
