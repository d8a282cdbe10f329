// The demo account set's approval: with its declared rows in place the demo
// routine gives the purchase receipts a flow, and the receipt under way waits
// for the super user and the demo operator at the first level.

#include "tests/rules/RuleFixture.h"

#include "database/procedures/approval/ApprovalDemo.h"
#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/data/bills/ApprovalClient.h"
#include "framework/forms/input/TVQBlExpState.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

class ApprovalDemoTest : public RuleTest {
protected:
    QString text(const QString& sqlText) { return scalar(sqlText).toStringOr(QString()).trimmed(); }
};

TEST_P(ApprovalDemoTest, TheReceiptUnderWayWaitsAtTheFirstLevelForBothOperators)
{
    schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    const QString waiting = rows(QStringLiteral("SELECT BlNo FROM TBC001 WHERE BlKindNo = 'TBC001' AND BlProcStateNo = 'STA'")).join(u',');
    ASSERT_FALSE(waiting.isEmpty());
    approval::SeedApprovalDemo(*db, seed::seeded::OperatorLoginId);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ExamineFlowIfStart + ExamineFlowIfInure FROM TAS030 WHERE BlKindNo = 'TBC001'")).toInt(), 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT W.BlNo, W.HandleNo FROM TAW021 W ORDER BY W.BlNo, W.Sn")),
              (QStringList{waiting + QStringLiteral(" | 2301"), waiting + QStringLiteral(" | 2302")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Q.LoginID FROM TAW022 A INNER JOIN TAW021 W ON W.ListNo = A.ListNo INNER JOIN TAQ005 Q "
                                  "ON Q.HandlerNo = A.ExamineManNo WHERE W.HandleNo = '2301' ORDER BY Q.LoginID")),
              (QStringList{QStringLiteral("1"), QString::number(seed::seeded::OperatorLoginId)}));
    // Run again, it leaves the flow as it is.
    approval::SeedApprovalDemo(*db, seed::seeded::OperatorLoginId);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAW026")).toInt(), 1);
}

// The demo's levels have names of the flow's own (部门审批, 财务审批), kept with
// the levels, not with the operation handles: the waiting bill shows its
// level in the bill list's state column, the state view's steps and, once
// its first level has answered, the approval log.
TEST_P(ApprovalDemoTest, AWaitingReceiptShowsItsLevelsNamesInItsStateItsStepsAndTheLog)
{
    schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    const QString waiting = text(QStringLiteral("SELECT MIN(BlNo) FROM TBC001 WHERE BlKindNo = 'TBC001' AND BlProcStateNo = 'STA'"));
    approval::SeedApprovalDemo(*db, seed::seeded::OperatorLoginId);
    auto conn = open(Path::Remote);
    TVQBlExpState state(conn.get());
    state.RefreshBills(waiting);
    EXPECT_EQ(state.GetState(waiting), QStringLiteral("部门审批"));
    EXPECT_EQ(rows(QStringLiteral("SELECT HandleNo, HandleName FROM VAW021_01 WHERE BlNo = '%1' ORDER BY Sn").arg(waiting)),
              (QStringList{QStringLiteral("2301 | 部门审批"), QStringLiteral("2302 | 财务审批")}));

    const approval::ListActionReport answer =
        approval::ExamineBillsAndRefresh(*conn, QStringLiteral("P1"), QStringLiteral("TBC001"), true, QStringLiteral("同意"),
                               QStringLiteral("BlProcStateNo"), QStringLiteral("BlNo"), QString::fromLatin1(seed::seeded::SuperUserEmpNo),
                               QStringLiteral("2301"), waiting);
    EXPECT_EQ(answer.actions.done, QStringList{waiting}) << answer.actions.failures.join(u';').toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT HandleName FROM VAW025 WHERE BlNo = '%1'").arg(waiting)), QStringList{QStringLiteral("部门审批")});
    state.RefreshBills(waiting);
    EXPECT_EQ(state.GetState(waiting), QStringLiteral("财务审批"));
}

} // namespace

ORVIA_BOTH_BACKENDS(ApprovalDemoTest);
