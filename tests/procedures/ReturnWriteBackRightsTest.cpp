// A purchase return gives the order behind its receipt the quantity back: an
// operator who may change the return writes the order lines its lines reach
// through the receipt lines they came from, and no other order line. Handing
// a return over or taking it back needs its own right, and a crafted call on a
// return in another state moves no stock.
#include "tests/support/ClientFixture.h"
#include "tests/support/LogIn.h"
#include "database/procedures/OperatorRights.h"
#include "database/procedures/ProcedureSupport.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/rights/TOperationScope.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

// Each test starts from a small seeded chain of order, receipt and return, calls a stored
// procedure as a limited operator inside an operation scope, and then reads the rows back with
// direct SQL. The helpers turn an exception into its message, so an empty string means the call
// went through and was committed. Both tests repeat their steps for each path with a new login,
// and undo what a pass changed so that the next pass meets the same state.
constexpr int Returner = 6; // 203 on purchase returns only

class ReturnWriteBackRightsTest : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so this one
        // must stop itself before it uses the suite connection.
        if (IsSkipped() || HasFatalFailure()) return;
        addOperator(*suite, Returner, seededPassword(Returner));
        // This grants the same number that giveBack names in its scope.
        procedures::ProcSql(*suite).execute(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (?, 2211, '203')"),
                                            {Returner});
        // Both orders start alike, with 10 of 10 turned, so the receipt link is the only thing
        // that sets them apart.
        for (const char* order : {"CDX1", "CDX2"}) {
            direct(QStringLiteral("INSERT INTO TBA001 (BlKindNo, BlNo, ComNo) VALUES ('TBA001', '%1', '01')").arg(QLatin1String(order)));
            direct(QStringLiteral("INSERT INTO TBA002 (BlKindNo, BlNo, RowNo, RowMark, Num, AddupTurnNum) VALUES ('TBA001', '%1', 1, 1, 10, 10)")
                       .arg(QLatin1String(order)));
        }
        // Receipt JH1 took CDX1's line; return TH1 sends 2 of it back.
        direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, ComNo, ShiftToBlKindNo, ShiftToBN) VALUES "
                              "('TBC001', 'JH1', '01', 'TBA001', 'CDX1'), ('TBC001_2', 'TH1', '01', 'TBC001', 'JH1')"));
        direct(QStringLiteral("INSERT INTO TBC002 (BlKindNo, BlNo, RowNo, RowMark, Num, ShiftToBlKindNo, ShiftToBN, ShiftToBlRowMark) VALUES "
                              "('TBC001', 'JH1', 1, 1, 10, 'TBA001', 'CDX1', 1), ('TBC001_2', 'TH1', 1, 1, 2, 'TBC001', 'JH1', 1)"));
    }
    // The scope names TH1 whichever order is passed, so a different answer for another order comes
    // from the order alone.
    static QString giveBack(TADOConnection& conn, const char* order)
    {
        return thrownMessage([&] {
            TOperationScope scope(conn, TOperation::OfBill(QStringLiteral("TBC001_2"), 203, {QStringLiteral("TH1")}));
            TADOStoredProc p;
            p.SetConnection(&conn);
            p.SetProcedureName(QStringLiteral("ShiftQuantity;1"));
            // Refresh fills the parameter list from the procedure, so it has to run before
            // ParamByName looks names up.
            p.Parameters().Refresh();
            for (const auto& [name, value] : {std::pair{"@SourceTable", Variant(QStringLiteral("TBA002"))},
                                              std::pair{"@SourceKind", Variant(QStringLiteral("TBA001"))},
                                              std::pair{"@SourceNo", Variant(QString::fromLatin1(order))},
                                              std::pair{"@RowMark", Variant(1)},
                                              std::pair{"@AddupField", Variant(QStringLiteral("AddupTurnNum"))},
                                              std::pair{"@Quantity", Variant(-2.0)}})
                p.Parameters().ParamByName(QString::fromLatin1(name)).SetValue(value);
            p.ExecProc();
            // Reached only if ExecProc did not throw.
            scope.commit();
        });
    }
    double received(const char* order)
    {
        return scalar(QStringLiteral("SELECT AddupTurnNum FROM TBA002 WHERE BlNo = '%1'").arg(QLatin1String(order))).toDouble();
    }
};

TEST_P(ReturnWriteBackRightsTest, AReturnWritesOnlyTheOrderLinesBehindItsReceiptLines)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = loggedIn(path, Returner);
        EXPECT_EQ(giveBack(*conn, "CDX1"), QString());
        EXPECT_EQ(received("CDX1"), 8.0);
        // The line exists and the right is held, so a missing row or right does not explain this
        // refusal.
        EXPECT_FALSE(giveBack(*conn, "CDX2").isEmpty()) << "no line of the receipt came from CDX2";
        EXPECT_EQ(received("CDX2"), 10.0);
        // Without this reset the second path would start CDX1 at 8 and end at 6, failing the check
        // for 8.
        direct(QStringLiteral("UPDATE TBA002 SET AddupTurnNum = 10"));
    }
}

TEST_P(ReturnWriteBackRightsTest, ReferringNeedsItsRightAndChangesOnlyAReturnInTheStateItStartsFrom)
{
    // Five pieces at 10 make the cost of 50; the quantity is the baseline for the stock check
    // below.
    direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice) VALUES "
                          "('01', 'D1', 'P1', 5, 50, 10)"));
    // TH1 moved its 2 when it was saved (PutInMark 0).
    direct(QStringLiteral("UPDATE TBC001 SET DepotNo = 'D1', BlProcStateNo = 'STA', PutInMark = 0 WHERE BlNo = 'TH1'"));
    direct(QStringLiteral("UPDATE TBC002 SET PrdWithinNo = 'P1' WHERE BlNo = 'TH1'"));
    // The flag picks the right and the @Refer value together: 290 goes with 1, 291 with 0.
    const auto refer = [&](TADOConnection& conn, bool on) {
        return thrownMessage([&] {
            TOperationScope scope(conn, TOperation::OfBill(QStringLiteral("TBC001_2"), on ? 290 : 291, {QStringLiteral("TH1")}));
            TADOStoredProc p;
            p.SetConnection(&conn);
            p.SetProcedureName(QStringLiteral("ReferStockBill;1"));
            p.Parameters().Refresh();
            p.Parameters().ParamByName(QStringLiteral("@BlKindNo")).SetValue(QStringLiteral("TBC001_2"));
            p.Parameters().ParamByName(QStringLiteral("@BlNo")).SetValue(QStringLiteral("TH1"));
            p.Parameters().ParamByName(QStringLiteral("@Refer")).SetValue(on ? 1 : 0);
            p.ExecProc();
            scope.commit();
        });
    };
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = loggedIn(path, Returner);
        EXPECT_FALSE(refer(*conn, false).isEmpty()) << "no right to take a return back";
        procedures::ProcSql(*suite).execute(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (?, 2211, '291')"),
                                            {Returner});
        // The grant was written by plain SQL while conn was already logged in, and the next call
        // on that same login must see it.
        procedures::noteRightsChanged(*suite);
        // The call succeeds without changing anything, so only the rows read next can show that
        // the return was left alone.
        EXPECT_EQ(refer(*conn, false), QString());
        EXPECT_EQ(scalar(QStringLiteral("SELECT CAST(PutInMark AS VARCHAR(5)) || '/' || BlProcStateNo FROM TBC001 WHERE BlNo = 'TH1'")).toString(),
                  QStringLiteral("0/STA")) << "a return that moved its stock at its save is not taken back";
        // Taking back the 2 pieces sent out would have made this 7.
        EXPECT_EQ(scalar(QStringLiteral("SELECT SepDepotStNum FROM TBC017 WHERE PrdWithinNo = 'P1'")).toDouble(), 5.0);
        // The next path begins by expecting a refusal, so the right must be gone again.
        procedures::ProcSql(*suite).execute(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = ? AND HandleNo = '291'"), {Returner});
        procedures::noteRightsChanged(*suite);
    }
}

ORVIA_BOTH_BACKENDS(ReturnWriteBackRightsTest);

} // namespace
