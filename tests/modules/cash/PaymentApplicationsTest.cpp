// Payment applications as a user enters and pays them: an application of
// 1,000.00 saved into effect, "付款" opening the bank payment form for what
// is left, 600.00 paid (and still 600.00 once that payment is split in two),
// then 400.00 left, which 400.01 passes (the server refuses it naming what is
// left) and 400.00 pays; then nothing is left to
// pay, and an application with payments is not deleted. An application not
// in effect, or closed, is not paid; one asking for nothing is not saved.
#include "tests/modules/cash/PaymentsFixture.h"

#include "modules/cash/applications/TTCB020Form.h"
#include "modules/cash/payments/TPaymentSplitDialog.h"
#include "modules/cash/payments/TTCB002Form.h"

#include <QTableWidget>

using namespace orvia;
using namespace orvia::modules::cash;
using namespace orvia::testing;

namespace {

class PaymentApplicationsTest : public PaymentsTest {
protected:
    void SetUp() override
    {
        PaymentsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
    }
    // A new application of the amount to S1, typed and saved: the message shown, empty when saved.
    QString apply(TTCB020Form& form, const Currency& amount)
    {
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        if (form.GetFormState() != FormStates::Append) return QStringLiteral("(no append)");
        type(form, "ComNo", QStringLiteral("C9"));
        type(form, "SquareManNo", QStringLiteral("S1"));
        type(form, "ApplyPaySum", Variant(amount));
        type(form, "BankCashMark", Variant(1));
        return post(form);
    }
    // "付款" on the application; the payment form it opened, if any.
    TTCB002Form* pay(TTCB020Form& form, const QString& no)
    {
        EXPECT_TRUE(form.datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
        boxes.requests.clear();
        form.ActPay->Execute();
        TTCB002Form* payment = form.PaymentForm();
        return payment && payment->GetFormState() == FormStates::Append ? payment : nullptr;
    }
    QString left(const QString& no)
    {
        return text(QStringLiteral("SELECT CAST(SquareSum AS INTEGER) || '/' || CAST(UnSquareSum AS INTEGER) || '/' || SquareSumState "
                                   "FROM VCB020 WHERE BlNo = '%1'").arg(no));
    }
    QString lastBox() const { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; }
};

TEST_P(PaymentApplicationsTest, AnApplicationIsPaidUpToWhatItAsksAndNotDeletedOnceItHasPayments)
{
    auto form = make<TTCB020Form>(1100, 700);
    ASSERT_EQ(apply(*form, Currency::fromInt(1000)), QString());
    const QString no = text(QStringLiteral("SELECT BlNo FROM TCB020"));
    ASSERT_TRUE(no.startsWith(QStringLiteral("FKSQ"))) << no.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TCB020")), QStringLiteral("REA")) << "no approval: in effect at once";
    form->Query(QStringLiteral("1=1"));

    TTCB002Form* payment = pay(*form, no);
    ASSERT_TRUE(payment) << lastBox().toStdString();
    EXPECT_EQ(payment->Descriptor().BillKind, QStringLiteral("TCB002_2")) << "the application names the bank";
    EXPECT_EQ(payment->datasetMaster.FieldByName(QStringLiteral("ExteriorMoneySum")).AsCurrency(), Currency::fromInt(1000));
    EXPECT_EQ(payment->datasetMaster.FieldByName(QStringLiteral("SquareManNo")).AsString().trimmed(), QStringLiteral("S1"));
    type(*payment, "ExteriorMoneySum", Variant(Currency::fromInt(600)));
    ASSERT_EQ(post(*payment), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT OriginBlKindNo || '/' || OriginBlNo FROM TCB002")), QStringLiteral("TCB020/") + no);
    EXPECT_EQ(left(no), QStringLiteral("600/400/部分付款"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("SquareSum")).AsCurrency(), Currency::fromInt(600)) << "the list shows what was paid";

    // The 600.00 split into 300.00 + 300.00 still pays 600.00: the payment split is no longer counted.
    {
        auto bank = make<TTCB002Form_1>(1100, 700);
        bank->Query(QStringLiteral("1=1"));
        ASSERT_TRUE(bank->datasetResult.Locate(QStringLiteral("PayBN"), Variant(text(QStringLiteral("SELECT PayBN FROM TCB002")))));
        bank->runSplitDialog = [](TPaymentSplitDialog& d) {
            d.Pieces()->item(0, 2)->setText(QStringLiteral("300"));
            d.AppendPiece(Currency::fromInt(300));
            return d.SaveSplit() ? int(mrOk) : int(mrCancel);
        };
        bank->SplitCurrent();
        ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB002 WHERE UniteSplitMark = 'F' AND UniteSplitBlNo IS NOT NULL")), 2);
        EXPECT_EQ(left(no), QStringLiteral("600/400/部分付款"));
    }
    payment = pay(*form, no);
    ASSERT_TRUE(payment);
    EXPECT_EQ(payment->datasetMaster.FieldByName(QStringLiteral("ExteriorMoneySum")).AsCurrency(), Currency::fromInt(400)) << "what is left";
    type(*payment, "ExteriorMoneySum", Variant(Currency::fromScaled(4000100)));
    const QString refused = post(*payment);
    EXPECT_TRUE(refused.contains(QStringLiteral("400.01")) && refused.contains(QStringLiteral("400.00"))) << refused.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB002")), 3) << "nothing stored";
    payment = pay(*form, no);
    ASSERT_TRUE(payment);
    ASSERT_EQ(post(*payment), QString());
    EXPECT_EQ(left(no), QStringLiteral("1000/0/已付款"));

    EXPECT_EQ(pay(*form, no), nullptr);
    EXPECT_EQ(lastBox(), QStringLiteral("已全部付款，不能付款！"));

    // An application asking for less than its payments paid is refused; one with payments is not deleted.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    type(*form, "ApplyPaySum", Variant(Currency::fromInt(900)));
    EXPECT_TRUE(post(*form).contains(QStringLiteral("不能小于已付金额")));
    form->Query(QStringLiteral("1=1"));
    EXPECT_TRUE(deleteRow(*form, "BlNo", no.toLatin1().constData()).contains(QStringLiteral("已生成付款单")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB020")), 1);
}

TEST_P(PaymentApplicationsTest, AnApplicationNotInEffectClosedOrAskingForNothingIsNotPaid)
{
    auto form = make<TTCB020Form>(1100, 700);
    for (const Currency& nothing : {Currency(), Currency::fromInt(-5)})
        EXPECT_TRUE(apply(*form, nothing).contains(QStringLiteral("申请金额必须大于0！")));
    ASSERT_EQ(apply(*form, Currency::fromInt(100)), QString());
    const QString no = text(QStringLiteral("SELECT BlNo FROM TCB020"));
    const struct {
        const char *name, *change, *refusal;
    } cases[] = {{"not in effect", "BlProcStateNo = 'STA'", "单据未生效,不能付款!"},
                 {"closed", "BlProcStateNo = 'REA', BlActStateNo = 'Pause'", "当前单据处于关闭状态，不能付款！"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        direct(QStringLiteral("UPDATE TCB020 SET %1").arg(QString::fromLatin1(c.change)));
        form->Query(QStringLiteral("1=1"));
        EXPECT_EQ(pay(*form, no), nullptr);
        EXPECT_EQ(lastBox(), QString::fromUtf8(c.refusal));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB002")), 0);
}

} // namespace

ORVIA_BOTH_BACKENDS(PaymentApplicationsTest);
