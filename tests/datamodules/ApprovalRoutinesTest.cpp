// The marks of bills whose save stopped before their approval steps: each is
// caught up on its own, with the approval fields its kind registers checked
// against the kind's table, over both backends.

#include "tests/datamodules/RoutineTest.h"
#include "tests/support/LogIn.h"

#include "database/procedures/approval/ApprovalEngineProcedures.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ApprovalRoutines.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

class ApprovalRoutinesTest : public RoutineTest {
protected:
    void SetUp() override
    {
        RoutineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        approval::registerApprovalEngineProcedures();
        // The engine acts for the operator the connection logged in.
        addOperator(*db, 1, QStringLiteral("pw"));
        dm = module(1, QStringLiteral("1"));
        ASSERT_EQ(logIn(dm->DBConn, 1, QStringLiteral("pw")), 0);
        direct(QStringLiteral("CREATE TABLE TestBills (BlKindNo varchar(30), BlNo varchar(30), BlProcStateNo varchar(10), "
                              "BlActState varchar(10) DEFAULT 'Active')"));
    }

    QString marks() const
    {
        QStringList out;
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT BlKindNo, BlNo FROM TAF342 ORDER BY BlKindNo, BlNo"));
        for (rows->First(); !rows->Eof(); rows->Next()) out << rows->Fields(0).AsString() + u'/' + rows->Fields(1).AsString();
        return out.join(u',');
    }

    std::unique_ptr<TDM> dm;
};

TEST_P(ApprovalRoutinesTest, EachMarkIsCaughtUpOnItsOwnWithTheKindsCheckedFields)
{
    // A: a kind needing a check, whose bill waits in approval; N registers no fields;
    // B names a field its table lacks; Q a name that is no plain field.
    direct(QStringLiteral("INSERT INTO TAS003 (BlKindNo, TableName) VALUES ('A', 'TestBills'), ('B', 'TestBills'), "
                          "('Q', 'TestBills'), ('N', 'TestBills')"));
    direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck, IfNeedAudit, IfNeedAudit2, IfNeedAudit3, IfNeedClose) "
                          "VALUES ('A', 1, 0, 0, 0, 0)"));
    direct(QStringLiteral("INSERT INTO TAS089 (BlKindNo, ApplicationType, FieldRegMessage) VALUES "
                          "('A', 2, 'BlNo,BlProcStateNo'), ('B', 2, 'BlNo,NoSuchState'), "
                          "('Q', 2, 'BlNo,BlProcStateNo FROM TAS001 --'), ('N', 3, 'BlNo,BlProcStateNo')"));
    direct(QStringLiteral("INSERT INTO TestBills (BlKindNo, BlNo, BlProcStateNo) VALUES ('A', 'A1', 'STA'), "
                          "('B', 'B1', 'STA'), ('Q', 'Q1', 'STA'), ('N', 'N1', 'STA')"));
    direct(QStringLiteral("INSERT INTO TAF342 (BlKindNo, BlNo) VALUES ('A', 'A1'), ('B', 'B1'), ('N', 'N1'), ('Q', 'Q1')"));

    const PendingMarksReport report = ProcessPendingBillMarks();
    EXPECT_EQ(report.done, 2);
    ASSERT_EQ(report.failed.size(), 2) << report.failed.join(u'\n').toStdString();
    EXPECT_TRUE(report.failed[0].startsWith(QStringLiteral("B/B1: "))) << report.failed[0].toStdString();
    EXPECT_TRUE(report.failed[1].startsWith(QStringLiteral("Q/Q1: "))) << report.failed[1].toStdString();
    // The failing marks stay for the next run; the others are gone.
    EXPECT_EQ(marks(), QStringLiteral("B/B1,Q/Q1"));
    // A's bill got its check step; N's and the refused kinds' bills none.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAW021 WHERE BlKindNo = 'A' AND BlNo = 'A1'")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAW021 WHERE BlKindNo <> 'A'")).toInt(), 0);

    // Mended registrations are caught up at the next run.
    direct(QStringLiteral("UPDATE TAS089 SET FieldRegMessage = 'BlNo,BlProcStateNo' WHERE BlKindNo IN ('B', 'Q')"));
    EXPECT_EQ(ProcessPendingBillMarks().done, 2);
    EXPECT_EQ(marks(), QString());
}

ORVIA_BOTH_BACKENDS(ApprovalRoutinesTest);

} // namespace
