// The demo account set's approval: with its declared rows in place the demo
// routine gives the purchase receipts a flow, and the receipt under way waits
// for the super user and the demo operator at the first level.

#include "tests/rules/RuleFixture.h"

#include "database/procedures/approval/ApprovalDemo.h"
#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

class ApprovalDemoTest : public RuleTest {};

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

} // namespace

ORVIA_BOTH_BACKENDS(ApprovalDemoTest);
