// A bank payment paid in several transfers: "拆分" on an effective payment of
// 1,000.00 (150.00 in the account's foreign money) made into 300.00 and
// 700.00, each piece in effect with its share of the foreign amount and the
// payment itself no longer counted; a piece confirmed stays when the payment
// is split again; pieces that do not add up are refused naming both sums;
// "取消拆分" is refused while a piece is paid and otherwise puts the payment
// back. A payment not in effect is not split, and a paid piece is not
// removed in the dialog.
#include "tests/modules/cash/PaymentsFixture.h"

#include "modules/cash/payments/TPaymentSplitDialog.h"
#include "modules/cash/payments/TTCB002Form.h"
#include "platform/core/BusinessClock.h"
#include "platform/ui/Screenshot.h"

#include <QTableWidget>

using namespace orvia;
using namespace orvia::modules::cash;
using namespace orvia::testing;

namespace {

class PaymentSplitsTest : public PaymentsTest {
protected:
    void SetUp() override
    {
        PaymentsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAC009 (AccountNo, AccountCode, AccountName, ComNo, BankCashMark, StopUseState, TotalAccountMark, "
                              "MinusBalanceMark, AccountStartBalance) VALUES ('YH9', 'YH9', '九公司工行', 'C9', 1, 1, 0, 0, 5000)"));
        form = make<TTCB002Form_1>(1200, 700);
        // A payment of 1,000.00 typed and saved, 150.00 of it in the foreign money the form was told.
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        for (const auto& [f, v] : {std::pair{"ComNo", "C9"}, {"SquareManNo", "S1"}, {"GathPayTypeNo", "4"}}) type(*form, f, QString::fromLatin1(v));
        type(*form, "ExteriorMoneySum", Variant(Currency::fromInt(1000)));
        EXPECT_EQ(post(*form), QString());
        no = text(QStringLiteral("SELECT PayBN FROM TCB002"));
        direct(QStringLiteral("UPDATE TCB002 SET ExteriorMoneySum = 150 WHERE PayBN = '%1'").arg(no));
    }
    void TearDown() override
    {
        form.reset();
        PaymentsTest::TearDown();
    }
    // "拆分" on the payment (or piece) of the number: the unpaid rows typed as given, then "保存拆分"; the last message, empty when saved.
    QString split(const QString& on, const QStringList& sums)
    {
        form->Query(QStringLiteral("1=1"));
        EXPECT_TRUE(form->datasetResult.Locate(QStringLiteral("PayBN"), Variant(on)));
        boxes.requests.clear();
        bool saved = false;
        form->runSplitDialog = [&](TPaymentSplitDialog& d) {
            QTableWidget& rows = *d.Pieces();
            for (int r = rows.rowCount() - 1; r >= 0; --r)
                if (rows.item(r, 3)->text() != u"已付款") rows.removeRow(r);
            for (const QString& s : sums) {
                d.AppendPiece();
                rows.item(rows.rowCount() - 1, 2)->setText(s);
            }
            EXPECT_FALSE(saveScreenshot(&d, QStringLiteral("payment-split-dialog")).isEmpty());
            saved = d.SaveSplit();
            return saved ? int(mrOk) : int(mrCancel);
        };
        TAction* action = form->Action(QStringLiteral("actsplit"));
        if (!action->isEnabled()) return QStringLiteral("(split not offered)");
        action->Execute();
        return saved ? QString() : (boxes.requests.isEmpty() ? QStringLiteral("(no message)") : boxes.requests.last().text);
    }
    QString pieces()
    {
        QStringList out;
        const QString sql = QStringLiteral("SELECT CAST(SquareSum AS VARCHAR(20)), CAST(ExteriorMoneySum AS VARCHAR(20)), BlProcStateNo FROM TCB002 "
                                           "WHERE UniteSplitBlNo = '%1' ORDER BY ID").arg(no);
        auto rows = db->query(sql);
        while (rows->next())
            out << QStringLiteral("%1:%2:%3").arg(rows->getCurrency(0).toString(), rows->getCurrency(1).toString(), rows->getString(2).trimmed());
        return out.join(u' ');
    }
    QString source() { return text(QStringLiteral("SELECT BlProcStateNo || '/' || COALESCE(UniteSplitMark, '-') FROM TCB002 WHERE PayBN = '%1'").arg(no)); }
    std::unique_ptr<TTCB002Form_1> form;
    QString no;
};

TEST_P(PaymentSplitsTest, APaymentIsSplitIntoPiecesThatAddUpAndASplitWithAPaidPieceKeepsIt)
{
    ASSERT_EQ(split(no, {QStringLiteral("300"), QStringLiteral("700")}), QString());
    EXPECT_EQ(pieces(), QStringLiteral("300:45:REA 700:105:REA")) << "the foreign amount in proportion";
    EXPECT_EQ(source(), QStringLiteral("END/F"));
    boxes.requests.clear();
    EXPECT_FALSE(form->ConfirmBillByNumber(no, false)) << "the split payment is paid by its pieces";
    EXPECT_EQ(source(), QStringLiteral("END/F"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(DISTINCT PayBN) FROM TCB002 WHERE UniteSplitBlNo = '%1' AND SquareManNo = 'S1' AND AccountNo IS NULL")
                       .arg(no)),
              QStringLiteral("2"))
        << "the pieces keep the payee";

    // The 300.00 piece paid; the split again from the other piece keeps it.
    const QString first = text(QStringLiteral("SELECT MIN(PayBN) FROM TCB002 WHERE UniteSplitBlNo = '%1' AND SquareSum = 300").arg(no));
    form->runConfirmDialog = [this](TForm&) {
        type(*form, "AccountNo", QStringLiteral("YH9"));
        type(*form, "SquareDt", Variant(BusinessClock::today()));
        form->Action(QStringLiteral("actPost"))->Execute();
        return mrOk;
    };
    ASSERT_TRUE(form->ConfirmBillByNumber(first, true));
    const QString other = text(QStringLiteral("SELECT MIN(PayBN) FROM TCB002 WHERE UniteSplitBlNo = '%1' AND SquareSum = 700").arg(no));

    const struct {
        QStringList sums;
        const char* refusal;
    } refused[] = {{{QStringLiteral("400"), QStringLiteral("299.99")}, "拆分金额的合计(999.99)不等于单据金额(1000.00)"},
                   {{}, "拆分后至少要有两笔金额！"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.refusal);
        const QString said = split(other, r.sums);
        EXPECT_TRUE(said.endsWith(QString::fromUtf8(r.refusal))) << said.toStdString();
        EXPECT_EQ(pieces(), QStringLiteral("300:45:END 700:105:REA")) << "nothing changed";
    }
    ASSERT_EQ(split(other, {QStringLiteral("400"), QStringLiteral("300")}), QString());
    EXPECT_EQ(pieces(), QStringLiteral("300:45:END 400:60:REA 300:45:REA"));

    // "取消拆分" waits while a piece is paid.
    boxes.requests.clear();
    boxes.answers = {IDOK};
    form->CancelSplitCurrent();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.endsWith(QStringLiteral("存在已付款的拆分单据，不能取消拆分。")));
    EXPECT_EQ(source(), QStringLiteral("END/F"));
}

TEST_P(PaymentSplitsTest, ASplitIsTakenBackWhileNoPieceIsPaidAndOnlyAnEffectivePaymentIsSplit)
{
    ASSERT_EQ(split(no, {QStringLiteral("250.50"), QStringLiteral("749.50")}), QString());
    const QString piece = text(QStringLiteral("SELECT MIN(PayBN) FROM TCB002 WHERE UniteSplitBlNo = '%1'").arg(no));
    // From a piece: the payment it was split from comes back whole.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("PayBN"), Variant(piece)));
    boxes.requests.clear();
    boxes.answers = {IDOK};
    form->CancelSplitCurrent();
    EXPECT_EQ(source(), QStringLiteral("REA/"));
    EXPECT_EQ(pieces(), QString());

    // A paid piece stays in the dialog; a payment not in effect is not split.
    ASSERT_EQ(split(no, {QStringLiteral("500"), QStringLiteral("500")}), QString());
    direct(QStringLiteral("UPDATE TCB002 SET BlProcStateNo = 'END' WHERE PayBN = '%1'")
               .arg(text(QStringLiteral("SELECT MIN(PayBN) FROM TCB002 WHERE UniteSplitBlNo = '%1'").arg(no))));
    TPaymentSplitDialog dialog(dm->DBConn, form.get());
    ASSERT_TRUE(dialog.Load(no));
    ASSERT_EQ(dialog.Pieces()->rowCount(), 2);
    dialog.Pieces()->setCurrentCell(0, 2);
    boxes.requests.clear();
    dialog.DeletePiece();
    EXPECT_EQ(dialog.Pieces()->rowCount(), 2);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("当前拆分记录已付款，不能删除！"));

    direct(QStringLiteral("UPDATE TCB002 SET BlProcStateNo = 'STA', UniteSplitMark = NULL, UniteSplitBlNo = NULL"));
    EXPECT_EQ(split(no, {QStringLiteral("500"), QStringLiteral("500")}), QStringLiteral("(split not offered)"));
    boxes.requests.clear();
    EXPECT_FALSE(dialog.Load(no));
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("该单据不是已生效状态，不能拆分！"));
}

} // namespace

ORVIA_BOTH_BACKENDS(PaymentSplitsTest);
