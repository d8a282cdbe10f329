// Confirming a related receipt and taking the confirmation back, and the
// price-limit approval of a held goods receipt, are operations of their own:
// a crafted call without the handle's right, or under another operation, is
// refused and writes nothing; a receipt in another state than the step
// starts from is left as it is, its stock booked once.
#include "tests/support/ClientFixture.h"
#include "tests/support/LogIn.h"
#include "database/procedures/OperatorRights.h"
#include "database/procedures/approval/ApprovalEngineProcedures.h"
#include "database/procedures/ProcedureSupport.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/rights/TOperationScope.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

constexpr int Buyer = 6; // 203 on related receipts only
constexpr int RelatedReceipts = 2231;
constexpr int GoodsReceipts = 2201;

// Each test starts with one related receipt, GJ1, in state MAK with nothing booked, and an
// operator who holds 203 alone. Seeding and rights go through the suite's own connection, while
// the calls under test go through the operator's login.
class ReceiptOperationRightsTest : public ClientTest {
protected:
    void SetUp() override
    {
        // Comes ahead of the base set-up, which therefore runs with the approval procedures
        // already registered.
        approval::registerApprovalEngineProcedures();
        ClientTest::SetUp();
        // A skip or fatal failure inside the base SetUp only leaves that function, so without this
        // check the seeding below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        addOperator(*suite, Buyer, seededPassword(Buyer));
        grant("203");
        direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, ComNo, BlProcStateNo) VALUES ('TBC003_3', 'GX1', '02', 'REA')"));
        direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, ComNo, DepotNo, BlProcStateNo, ShiftToBlKindNo, ShiftToBN) VALUES "
                              "('TBC001_3', 'GJ1', '01', 'D1', 'MAK', 'TBC003_3', 'GX1')"));
        // One row of 4 units of P1. Confirming books exactly these, which is where the 4 in
        // "REA/4" comes from.
        direct(QStringLiteral("INSERT INTO TBC002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, UnTxSum) VALUES "
                              "('TBC001_3', 'GJ1', 1, 1, 'P1', 4, 40)"));
    }
    void grant(const char* handle, int object = RelatedReceipts)
    {
        procedures::ProcSql(*suite).execute(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (?, ?, ?)"),
                                            {Buyer, object, QString::fromLatin1(handle)});
        // The right is written by plain SQL, so the change is announced separately. The deletes at
        // the end of each pass are followed by the same call.
        procedures::noteRightsChanged(*suite);
    }
    // Returns the message of whatever was thrown, or an empty string when the call went through.
    // The handle is the operation the caller claims, not one he necessarily holds, so a test can
    // claim 2318 before it is granted.
    static QString run(TADOConnection& conn, int handle, const char* procedure)
    {
        return thrownMessage([&] {
            TOperationScope scope(conn, TOperation::OfBill(QStringLiteral("TBC001_3"), handle, {QStringLiteral("GJ1")}));
            TADOStoredProc p;
            p.SetConnection(&conn);
            p.SetProcedureName(QString::fromLatin1(procedure));
            p.Parameters().Refresh();
            p.Parameters().ParamByName(QStringLiteral("@BlNo")).SetValue(QStringLiteral("GJ1"));
            p.ExecProc();
            // Reached only when ExecProc did not throw; a refusal unwinds past it and the scope
            // ends uncommitted.
            scope.commit();
        });
    }
    // Joins the receipt's state and the stock of P1, as in "MAK/0", so one comparison catches a
    // change in either. COALESCE turns a missing stock row into 0, and the sum takes in every
    // stock row of P1.
    QString state()
    {
        return scalar(QStringLiteral("SELECT BlProcStateNo FROM TBC001 WHERE BlNo = 'GJ1'")).toString().trimmed() + u'/' +
               QString::number(scalar(QStringLiteral("SELECT COALESCE(SUM(SepDepotStNum), 0) FROM TBC017 WHERE PrdWithinNo = 'P1'")).toDouble());
    }
};

TEST_P(ReceiptOperationRightsTest, ConfirmingNeedsItsOwnRightAndBooksTheStockOnce)
{
    // Both paths run on the same seeded rows, so a pass has to end as it began: MAK/0, with only
    // 203 granted.
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = loggedIn(path, Buyer);
        EXPECT_FALSE(run(*conn, 2318, "ConfirmRelatedReceipt;1").isEmpty()) << "no right to confirm";
        // 203 is a right the operator does hold here, so this refusal comes from the operation not
        // fitting the procedure.
        EXPECT_FALSE(run(*conn, 203, "ConfirmRelatedReceipt;1").isEmpty()) << "a modify is no confirmation";
        EXPECT_EQ(state(), QStringLiteral("MAK/0"));
        grant("2318");
        EXPECT_EQ(run(*conn, 2318, "ConfirmRelatedReceipt;1"), QString());
        EXPECT_EQ(state(), QStringLiteral("REA/4"));
        // The repeat raises no error, so only the state shows whether it did anything: a second
        // booking would read REA/8.
        EXPECT_EQ(run(*conn, 2318, "ConfirmRelatedReceipt;1"), QString());
        EXPECT_EQ(state(), QStringLiteral("REA/4")) << "a second confirmation books nothing";
        EXPECT_FALSE(run(*conn, 2318, "CancelRelatedReceipt;1").isEmpty()) << "the confirmation's right does not take it back";
        grant("2319");
        EXPECT_EQ(run(*conn, 2319, "CancelRelatedReceipt;1"), QString());
        EXPECT_EQ(state(), QStringLiteral("MAK/0"));
        // 203 stays, as the next pass needs it for the modify case; the other two must go or its
        // first refusal would not happen.
        procedures::ProcSql(*suite).execute(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = ? AND HandleNo IN ('2318', '2319')"), {Buyer});
        procedures::noteRightsChanged(*suite);
    }
}

// GJ1 stays in MAK throughout, so all stock of P1 seen here comes from JD1 and its 2 units.
TEST_P(ReceiptOperationRightsTest, APriceLimitReleaseNeedsThePriceHandleOnReceipts)
{
    direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, ComNo, DepotNo, BlProcStateNo, OperationDt) VALUES "
                          "('TBC001', 'JD1', '01', 'D1', 'MAK', '2026-12-01')"));
    direct(QStringLiteral("INSERT INTO TBC002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, UnTxSum) VALUES ('TBC001', 'JD1', 1, 1, 'P1', 2, 20)"));
    // Opens no operation scope, unlike run(): the bill is named by the procedure's parameters
    // alone.
    const auto release = [](TADOConnection& conn) {
        return thrownMessage([&] {
            TADOStoredProc p;
            p.SetConnection(&conn);
            p.SetProcedureName(QStringLiteral("SubmitOrderPrice;1"));
            p.Parameters().Refresh();
            p.Parameters().ParamByName(QStringLiteral("@BlKindNo")).SetValue(QStringLiteral("TBC001"));
            p.Parameters().ParamByName(QStringLiteral("@BlNo")).SetValue(QStringLiteral("JD1"));
            p.Parameters().ParamByName(QStringLiteral("@Approve")).SetValue(true);
            p.ExecProc();
        });
    };
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = loggedIn(path, Buyer);
        EXPECT_FALSE(release(*conn).isEmpty()) << "no price handle on receipts";
        EXPECT_EQ(scalar(QStringLiteral("SELECT BlProcStateNo FROM TBC001 WHERE BlNo = 'JD1'")).toString().trimmed(), QStringLiteral("MAK"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBA020")).toInt(), 0);
        // Counts rows instead of summing, so even a stock row with quantity 0 would show up.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBC017 WHERE PrdWithinNo = 'P1'")).toInt(), 0);
        // The object has to be passed: the default would put the handle on related receipts.
        grant("2201", GoodsReceipts);
        EXPECT_EQ(release(*conn), QString());
        // Checks only that the receipt has left MAK, without fixing the state it moves to.
        EXPECT_NE(scalar(QStringLiteral("SELECT BlProcStateNo FROM TBC001 WHERE BlNo = 'JD1'")).toString().trimmed(), QStringLiteral("MAK"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(SepDepotStNum) FROM TBC017 WHERE PrdWithinNo = 'P1'")).toDouble(), 2.0);
        // Unlike a repeated confirmation, which passes quietly, a repeated release must report an
        // error; the stock staying at 2 instead of 4 shows that nothing was booked again.
        EXPECT_FALSE(release(*conn).isEmpty()) << "a released receipt is not released again";
        EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(SepDepotStNum) FROM TBC017 WHERE PrdWithinNo = 'P1'")).toDouble(), 2.0);
        // Back for the other path.
        direct(QStringLiteral("UPDATE TBC001 SET BlProcStateNo = 'MAK' WHERE BlNo = 'JD1'"));
        direct(QStringLiteral("DELETE FROM StockLedger"));
        // The next pass opens by expecting no stock rows for P1 and an empty TBA020, so what this
        // release left has to be cleared.
        direct(QStringLiteral("DELETE FROM TBC017"));
        direct(QStringLiteral("DELETE FROM TBA020"));
        direct(QStringLiteral("DELETE FROM TCC010"));
        procedures::ProcSql(*suite).execute(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = ? AND HandleNo = '2201'"), {Buyer});
        procedures::noteRightsChanged(*suite);
    }
}

ORVIA_BOTH_BACKENDS(ReceiptOperationRightsTest);

} // namespace
