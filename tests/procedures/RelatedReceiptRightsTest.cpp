// Confirming a related receipt and taking the confirmation back are
// operations of their own: a crafted call without the handle's right, or
// under another operation, is refused and writes nothing; a receipt in
// another state than the step starts from is left as it is, its stock booked
// once.
#include "tests/support/ClientFixture.h"
#include "tests/support/LogIn.h"
#include "database/procedures/OperatorRights.h"
#include "database/procedures/ProcedureSupport.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/rights/TOperationScope.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

constexpr int Buyer = 6; // 203 on related receipts only
constexpr int RelatedReceipts = 2231;

// Sets up the related receipt GJ1 in state MAK, unbooked, and an operator holding only 203, so
// each further right in a test is one it granted itself.
class RelatedReceiptRightsTest : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        // Stops the seeding when the base SetUp skipped or failed, since its return does not end
        // this function.
        if (IsSkipped() || HasFatalFailure()) return;
        addOperator(*suite, Buyer, seededPassword(Buyer));
        grant("203");
        direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, ComNo, BlProcStateNo) VALUES ('TBC003_3', 'GX1', '02', 'REA')"));
        direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, ComNo, DepotNo, BlProcStateNo, ShiftToBlKindNo, ShiftToBN) VALUES "
                              "('TBC001_3', 'GJ1', '01', 'D1', 'MAK', 'TBC003_3', 'GX1')"));
        // The 4 units of P1 here are the quantity that state() shows once the receipt is
        // confirmed.
        direct(QStringLiteral("INSERT INTO TBC002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, UnTxSum) VALUES "
                              "('TBC001_3', 'GJ1', 1, 1, 'P1', 4, 40)"));
    }
    void grant(const char* handle)
    {
        procedures::ProcSql(*suite).execute(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (?, ?, ?)"),
                                            {Buyer, RelatedReceipts, QString::fromLatin1(handle)});
        // Follows the insert, because the row is written by plain SQL and the change is announced
        // only by this call.
        procedures::noteRightsChanged(*suite);
    }
    // Runs the procedure on GJ1 under the operation the handle names and gives back the error
    // text, empty on success. Handle and procedure are separate arguments so that a test can pair
    // them wrongly.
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
            // Skipped when ExecProc throws, so a refused call never commits its scope.
            scope.commit();
        });
    }
    // Gives state and stock as one text, "REA/4" after a confirmation; with no stock row the sum
    // falls back to 0.
    QString state()
    {
        return scalar(QStringLiteral("SELECT BlProcStateNo FROM TBC001 WHERE BlNo = 'GJ1'")).toString().trimmed() + u'/' +
               QString::number(scalar(QStringLiteral("SELECT COALESCE(SUM(SepDepotStNum), 0) FROM TBC017 WHERE PrdWithinNo = 'P1'")).toDouble());
    }
};

TEST_P(RelatedReceiptRightsTest, ConfirmingNeedsItsOwnRightAndBooksTheStockOnce)
{
    // The second path reuses the rows of the first, which is why the pass cancels its confirmation
    // and drops both granted handles.
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = loggedIn(path, Buyer);
        EXPECT_FALSE(run(*conn, 2314, "ConfirmRelatedReceipt;1").isEmpty()) << "no right to confirm";
        EXPECT_FALSE(run(*conn, 203, "ConfirmRelatedReceipt;1").isEmpty()) << "a modify is no confirmation";
        // Covers both refusals above: neither the missing right nor the wrong operation may move
        // the state or the stock.
        EXPECT_EQ(state(), QStringLiteral("MAK/0"));
        grant("2314");
        EXPECT_EQ(run(*conn, 2314, "ConfirmRelatedReceipt;1"), QString());
        EXPECT_EQ(state(), QStringLiteral("REA/4"));
        // Succeeds without a message, so the check after it carries the proof: booking again would
        // give 8.
        EXPECT_EQ(run(*conn, 2314, "ConfirmRelatedReceipt;1"), QString());
        EXPECT_EQ(state(), QStringLiteral("REA/4")) << "a second confirmation books nothing";
        // The operator holds 2314 by now, so the refusal is due to the cancellation being a
        // different operation.
        EXPECT_FALSE(run(*conn, 2314, "CancelRelatedReceipt;1").isEmpty()) << "the confirmation's right does not take it back";
        grant("2315");
        EXPECT_EQ(run(*conn, 2315, "CancelRelatedReceipt;1"), QString());
        EXPECT_EQ(state(), QStringLiteral("MAK/0"));
        procedures::ProcSql(*suite).execute(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = ? AND HandleNo IN ('2314', '2315')"), {Buyer});
        procedures::noteRightsChanged(*suite);
    }
}

// A TEST_P body runs only for an instantiated fixture, so this line has to stay with the class.
ORVIA_BOTH_BACKENDS(RelatedReceiptRightsTest);

} // namespace
