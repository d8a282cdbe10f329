// Effective bank payments to one payee paid as one transfer: "付款合并" of
// 100.00, 200.50 and 0.25 makes a new payment of exactly 300.75 that the
// user saves, and the three are "END", merged into it; "取消合并" deletes it
// and puts them back into effect. Payments of two payees are not merged, not
// even when the form is bypassed (the server refuses and nothing is stored);
// a merged payment is not deleted as a plain one is.
#include "tests/modules/cash/PaymentsFixture.h"

#include "modules/cash/payments/TPaymentMergeDialog.h"
#include "modules/cash/payments/TTCB002Form.h"
#include "modules/cash/payments/TTCB002Rule.h"
#include "platform/core/BusinessClock.h"
#include "platform/ui/Action.h"

#include <QTableWidget>

using namespace orvia;
using namespace orvia::modules::cash;
using namespace orvia::testing;

namespace {

class PaymentMergesTest : public PaymentsTest {
protected:
    void SetUp() override
    {
        PaymentsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState, AutoVerifyMark, Start1Dt) "
                              "VALUES ('S2', 'S2', '山河贸易', 3, 1, 1, '2026-01-01')"));
        form = make<TTCB002Form_1>(1200, 700);
        for (const auto& [payee, cents] : {std::pair{"S1", 10000}, {"S1", 20050}, {"S1", 25}, {"S2", 5000}}) {
            EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
            for (const auto& [f, v] : {std::pair{"ComNo", "C9"}, {"SquareManNo", payee}, {"GathPayTypeNo", "4"}}) type(*form, f, QString::fromLatin1(v));
            type(*form, "ExteriorMoneySum", Variant(Currency::fromScaled(cents * 100)));
            EXPECT_EQ(post(*form), QString());
            nos << text(QStringLiteral("SELECT MAX(PayBN) FROM TCB002"));
        }
    }
    void TearDown() override
    {
        form.reset();
        PaymentsTest::TearDown();
    }
    // "付款合并" with the payments ticked; then the new payment saved: the last message, empty when saved.
    QString merge(const QStringList& ticked, const QStringList& bypass = {})
    {
        boxes.requests.clear();
        form->runMergeDialog = [&](TPaymentMergeDialog& d) {
            for (const QString& no : ticked) EXPECT_TRUE(d.Tick(no));
            return d.Check() ? int(mrOk) : int(mrCancel);
        };
        form->MergePayments();
        if (form->GetFormState() != FormStates::Append) return boxes.requests.isEmpty() ? QStringLiteral("(no merge)") : boxes.requests.last().text;
        if (!bypass.isEmpty()) form->PaymentRule()->SetPaymentSources(bypass);
        return post(*form);
    }
    QString states()
    {
        QStringList out;
        for (const QString& no : nos)
            out << text(QStringLiteral("SELECT BlProcStateNo || COALESCE(UniteSplitMark, '') FROM TCB002 WHERE PayBN = '%1'").arg(no));
        return out.join(u' ');
    }
    std::unique_ptr<TTCB002Form_1> form;
    QStringList nos;
};

TEST_P(PaymentMergesTest, PaymentsOfOnePayeeAreMergedIntoOneOfTheirExactSumAndTheMergeIsTakenBack)
{
    ASSERT_EQ(merge({nos[0], nos[1], nos[2]}), QString());
    const QString merged = text(QStringLiteral("SELECT PayBN FROM TCB002 WHERE UniteSplitMark = 'T' AND UniteSplitBlNo IS NULL"));
    ASSERT_FALSE(merged.isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(SquareSum * 100 AS INTEGER) || '/' || CAST(ExteriorMoneySum * 100 AS INTEGER) || '/' || SquareManNo || '/' "
                                  "|| BlProcStateNo FROM TCB002 WHERE PayBN = '%1'")
                       .arg(merged)),
              QStringLiteral("30075/30075/S1/REA"));
    EXPECT_EQ(states(), QStringLiteral("ENDT ENDT ENDT REA"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB002 WHERE UniteSplitBlNo = '%1'").arg(merged)), 3);
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("PayBN"), Variant(merged)));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("PayBN")).DisplayText(), merged + QStringLiteral("(合)")) << "as the list shows it";

    // Changed only in its department and employee: the server refuses another sum.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("PayBN"), Variant(merged)));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    type(*form, "ExteriorMoneySum", Variant(Currency::fromInt(500)));
    EXPECT_TRUE(post(*form).contains(QStringLiteral("合并单据只能修改部门和员工")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB002 WHERE PayBN = '%1' AND SquareSum = 300.75").arg(merged)), 1);
    form->Query(QStringLiteral("1=1"));
    // Not deleted as a plain payment.
    form->Query(QStringLiteral("1=1"));
    EXPECT_TRUE(deleteRow(*form, "PayBN", merged.toLatin1().constData()).contains(QStringLiteral("取消合并")));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("PayBN"), Variant(merged)));
    form->CancelMerge();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB002 WHERE PayBN = '%1'").arg(merged)), 0);
    EXPECT_EQ(states(), QStringLiteral("REA REA REA REA"));
}

TEST_P(PaymentMergesTest, PaymentsOfTwoPayeesAreNotMergedNotEvenPastTheForm)
{
    EXPECT_EQ(merge({nos[0], nos[3]}), QStringLiteral("所选付款单的公司、收款单位、付款账户或币种不同，不能合并！"));
    EXPECT_EQ(merge({nos[0]}), QStringLiteral("请至少选择两张付款单合并！"));
    const QString refused = merge({nos[0], nos[1]}, {nos[0], nos[3]});
    EXPECT_TRUE(refused.contains(QStringLiteral("不能合并"))) << refused.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB002")), 4) << "nothing stored";
    EXPECT_EQ(states(), QStringLiteral("REA REA REA REA"));
}

// A merged payment the bank's batch file made is paid through the payments it
// merged: its confirmation gives them the account and day and puts each into
// the pool, the merged payment itself staying out of it; cancelled, they
// leave the pool and are merged again; the merge itself is the bank's and is
// not taken back.
TEST_P(PaymentMergesTest, ABatchFilesMergedPaymentIsConfirmedThroughThePaymentsItMerged)
{
    direct(QStringLiteral("INSERT INTO TAC009 (AccountNo, AccountCode, AccountName, ComNo, BankCashMark, StopUseState, TotalAccountMark, "
                          "MinusBalanceMark, AccountStartBalance) VALUES ('YH9', 'YH9', '九公司工行', 'C9', 1, 1, 0, 0, 1000)"));
    // Payments of type 4 enter the pool.
    direct(QStringLiteral("DELETE FROM TAS025 WHERE GathPayKindNo = '4'"));
    direct(QStringLiteral("INSERT INTO TAS025 (GathPayKindNo, GathPayKindCode, GathPayKindName, CAMark, ListSn) VALUES ('4', 'QT', '其它', 1, 4)"));
    ASSERT_EQ(merge({nos[0], nos[1]}), QString());
    const QString merged = text(QStringLiteral("SELECT PayBN FROM TCB002 WHERE UniteSplitMark = 'T' AND UniteSplitBlNo IS NULL"));
    // As the bank's batch file leaves it.
    direct(QStringLiteral("UPDATE TCB002 SET NetBankUniteMark = 1 WHERE PayBN = '%1'").arg(merged));
    form->runConfirmDialog = [this](TForm&) {
        type(*form, "AccountNo", QStringLiteral("YH9"));
        type(*form, "SquareDt", Variant(BusinessClock::today()));
        type(*form, "BankSquareNo", QStringLiteral("WY-1"));
        form->Action(QStringLiteral("actPost"))->Execute();
        return int(mrOk);
    };
    ASSERT_TRUE(form->ConfirmBillByNumber(merged, true)) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    const auto sources = [&] {
        return rows(QStringLiteral("SELECT BlProcStateNo, COALESCE(AccountNo, '-'), COALESCE(BankSquareNo, '-'), CASE WHEN AffirmManNo IS NULL THEN 0 ELSE 1 END "
                                   "FROM TCB002 WHERE UniteSplitBlNo = '%1' ORDER BY PayBN")
                        .arg(merged));
    };
    EXPECT_EQ(sources(), (QStringList{"END | YH9 | WY-1 | 1", "END | YH9 | WY-1 | 1"}));
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TCB002 WHERE PayBN = '%1'").arg(merged)), QStringLiteral("END"));
    EXPECT_EQ(rows(QStringLiteral("SELECT BlNo FROM TCC010 WHERE BlKindNo = 'TCB002_2' ORDER BY BlNo")), (QStringList{nos[0], nos[1]}))
        << "each payment merged is in the pool, the merged one is not";
    // What the account paid, counting the rows that carry money on their own.
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(SUM(PaySum) * 100 AS INTEGER) FROM vcb00_127 WHERE AccountNo = 'YH9' AND (COALESCE(UniteSplitMark, '') = '' "
                                  "OR (UniteSplitMark = 'T' AND COALESCE(UniteSplitBlNo, '') = '') OR (UniteSplitMark = 'F' AND COALESCE(UniteSplitBlNo, '') <> ''))")),
              QStringLiteral("30050")) << "300.50 once";

    ASSERT_TRUE(form->ConfirmBillByNumber(merged, false)) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    EXPECT_EQ(sources(), (QStringList{"END | YH9 | - | 0", "END | YH9 | - | 0"}));
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TCB002 WHERE PayBN = '%1'").arg(merged)), QStringLiteral("REA"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TCB002_2'")), 0);
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("PayBN"), Variant(merged)));
    boxes.requests.clear();
    form->CancelMerge();
    EXPECT_TRUE(!boxes.requests.isEmpty() && boxes.requests.last().text.contains(QStringLiteral("该单据由网银生成，不能取消合并")))
        << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB002 WHERE PayBN = '%1'").arg(merged)), 1);
}

} // namespace

ORVIA_BOTH_BACKENDS(PaymentMergesTest);
