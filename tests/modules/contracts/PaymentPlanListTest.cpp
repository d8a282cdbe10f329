// The payment plan list over the demo account set (the office lease
// ZCHT2612050001 of 36,000.00 plans 10,000.00 and 20,000.00, neither
// approved): a row is approved with its amount and day by the server within
// the contract sum, and its approval cancelled; an operator without the
// approval right is refused by the server, the form bypassed.
#include "tests/modules/ModuleFormsFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/data/bills/BillSql.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "modules/contracts/ContractsModule.h"
#include "modules/contracts/plans/TTBF001Form.h"
#include "platform/core/BusinessClock.h"

using namespace orvia;
using namespace orvia::modules::contracts;
using namespace orvia::testing;

namespace {

// Each test drives the list form or the server procedure and then reads the plan row back through
// SQL with rowState, so a result counts only once it is stored. The form's actions work on the
// current row, which is why locate comes before them.
class PaymentPlanListTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        // A fatal failure or skip in the base SetUp only leaves that function, so it is asked for
        // here before db is used.
        if (IsSkipped() || HasFatalFailure()) return;
        registerContractsModule();
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    }
    // "approved/amount/approver" of the lease's plan row.
    QString rowState(int rowMark)
    {
        // One FROM and WHERE tail serves three selects, so all parts describe the same row.
        // Counting rows with AuditState = 1 makes a null state read as 0, and a null approver
        // reads as "-": an unapproved row gives for example "0/16000/-".
        const QString row = QStringLiteral("FROM TBF001 WHERE BlNo = 'ZCHT2612050001' AND RowMark = %1").arg(rowMark);
        return QStringLiteral("%1/%2/%3")
            .arg(count(QStringLiteral("SELECT COUNT(*) %1 AND AuditState = 1").arg(row)))
            .arg(scalar(QStringLiteral("SELECT Sum %1").arg(row)).toCurrency().toString())
            .arg(text(QStringLiteral("SELECT COALESCE(AuditManNo, '-') %1").arg(row)));
    }
    // Walks the result from the top and leaves the cursor on the matching row when it returns
    // true; on false the cursor has run to the end.
    static bool locate(TTBF001Form& form, int rowMark)
    {
        for (form.datasetResult.First(); !form.datasetResult.Eof(); form.datasetResult.Next())
            if (form.datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed() == u"ZCHT2612050001" &&
                form.datasetResult.FieldByName(QStringLiteral("RowMark")).AsInteger() == rowMark)
                return true;
        return false;
    }
};

TEST_P(PaymentPlanListTest, ARowIsApprovedWithinTheContractSumAndCancelled)
{
    std::unique_ptr<QWidget> made(OpenObjectFormByCode(*dm, QStringLiteral("TBF001_1"), -1));
    ASSERT_NE(dynamic_cast<TTBF001Form*>(made.get()), nullptr);
    auto form = make<TTBF001Form>(1000, 700);
    ASSERT_TRUE(locate(*form, 1));
    EXPECT_EQ(form->UnpaidOfCurrentRow(), Currency::fromInt(10000));
    const QDate due(2027, 2, 1);
    // The contract sum is 36,000 and the other plan row holds 20,000, so 16,000 is the most this
    // row can take: 16,001 would make 36,001. The accepted amount must stay last, since it
    // approves the row and the refusals expect it unapproved.
    const struct {
        int64_t sum;
        const char* refusal;
    } tries[] = {{0, "金额必须大于0！"}, {16001, "金额合计不能大于合同金额！"}, {16000, nullptr}};
    for (const auto& t : tries) {
        SCOPED_TRACE(t.sum);
        // Stands in for the dialog: it fills in amount and day, and true means the user accepted.
        form->runAuditDialog = [&](Currency& sum, QDate& day) {
            sum = Currency::fromInt(t.sum);
            day = due;
            return true;
        };
        ASSERT_TRUE(locate(*form, 1));
        boxes.requests.clear();
        form->Action(QStringLiteral("ActAudit"))->Execute();
        if (t.refusal) {
            ASSERT_FALSE(boxes.requests.isEmpty());
            // Only the end of the text is compared, so anything put before the server's message
            // does not matter.
            EXPECT_TRUE(boxes.requests.last().text.endsWith(QString::fromUtf8(t.refusal))) << boxes.requests.last().text.toStdString();
            EXPECT_TRUE(rowState(1).startsWith(QStringLiteral("0/")));
        } else {
            EXPECT_TRUE(boxes.requests.isEmpty());
        }
    }
    EXPECT_EQ(rowState(1), QStringLiteral("1/16000/") + dm->LoginInfo.HandlerNo.trimmed());
    // The day is tested as a half-open range, so a time of day stored with it would still match.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBF001 WHERE BlNo = 'ZCHT2612050001' AND RowMark = 1 AND GathPayFundDt >= '2027-02-01' "
                                   "AND GathPayFundDt < '2027-02-02' AND AuditTime IS NOT NULL")),
              1);

    // Cancelled only when the user says yes.
    ASSERT_TRUE(locate(*form, 1));
    boxes.answers = {IDNO};
    form->Action(QStringLiteral("ActCancelAudit"))->Execute();
    EXPECT_TRUE(rowState(1).startsWith(QStringLiteral("1/")));
    ASSERT_TRUE(locate(*form, 1));
    boxes.answers = {IDYES};
    form->Action(QStringLiteral("ActCancelAudit"))->Execute();
    // Cancelling clears the state and the approver but keeps the approved amount: 16,000 stays and
    // the planned 10,000 does not come back.
    EXPECT_EQ(rowState(1), QStringLiteral("0/16000/-"));
}

TEST_P(PaymentPlanListTest, TheServerRefusesAnApprovalWithoutTheRight)
{
    // Operator 2 may see the list, not approve it.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 3425, '104')"));
    // The same connection now belongs to operator 2, so the calls below are judged by that
    // operator's rights.
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    const QString id = text(QStringLiteral("SELECT ID FROM TBF001 WHERE BlNo = 'ZCHT2612050001' AND RowMark = 2"));
    try {
        // An amount of 100 beside the other row's 10,000 is far below 36,000, so the sum rule
        // cannot be what refuses this call.
        bills::callProcedure(dm->DBConn, QStringLiteral("AuditPlanRow;1"),
                             {{QStringLiteral("@ID"), Variant(id.toInt())}, {QStringLiteral("@Audit"), Variant(1)},
                              {QStringLiteral("@Sum"), Variant(Currency::fromInt(100))},
                              {QStringLiteral("@Dt"), Variant(DateTime::fromQDate(QDate(2027, 3, 1)))}});
        ADD_FAILURE() << "approved without the right";
    } catch (const std::exception& e) {
        // The message must speak of the right, otherwise any other error would pass for the
        // refusal.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("权限"))) << e.what();
    }
    // Nor does the list's object write the row with client SQL.
    EXPECT_ANY_THROW(bills::execute(dm->DBConn, QStringLiteral("UPDATE TBF001 SET AuditState = 1 WHERE ID = :ID"), {{QStringLiteral("ID"), Variant(id.toInt())}}));
    // The amount is still 20,000 and not the 100 sent, so the refused call wrote nothing in part.
    EXPECT_TRUE(rowState(2).startsWith(QStringLiteral("0/20000")));
}

} // namespace

ORVIA_BOTH_BACKENDS(PaymentPlanListTest);
