// Who approves a saved bill, from golden folders (tests/approval/routing/<case>/):
// each case's fixture.sql holds the purchase receipts' approval definitions
// and the bill R1 (a row of their approval view); building the bill's steps
// must leave exactly the steps and approvers of expected.rows, and the state
// of expected.trace.
#include "tests/rules/GoldenCase.h"
#include "tests/support/ApprovalDefinitions.h"
#include "tests/support/ProcedureFixture.h"
#include "tests/support/QueryRows.h"

#include "database/procedures/approval/BillExamineFlow.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

class RoutingGoldenTest : public ProcedureTest {};

TEST_P(RoutingGoldenTest, EachCaseRoutesItsBillToTheExpectedApprovers)
{
    const QString root = QStringLiteral(ORVIA_ROUTING_CASES);
    const QStringList names = GoldenCase::caseNames(root);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const GoldenCase golden = GoldenCase::load(root + u'/' + name);
        procedures::ProcSql sql(*suite);
        for (const char* t : {"TAW021", "TAW022", "TAW026", "TAW027", "TAW028", "TAW029", "TAW030", "TAQ012", "TAQ014",
                              "TBC001", "TAQ001"})
            sql.execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        sql.execute(QStringLiteral("DELETE FROM TAF066 WHERE DeptNo NOT IN ('01', '02')"));
        defineApprovalConditions(*suite);
        sql.execute(QStringLiteral("UPDATE TAS030 SET ExamineFlowIfStart = 1, ExamineFlowIfInure = 1 WHERE BlKindNo = 'TBC001'"));
        for (const QString& statement : golden.fixture) sql.execute(statement);
        QString state;
        approval::CreateBillExamineFlow(QStringLiteral("1"), QStringLiteral("TBC001"), QStringLiteral("R1"), state, *suite);
        if (golden.hasTrace) EXPECT_EQ(QStringList{QStringLiteral("state ") + state}, golden.expectedTrace);
        const QString diff = compareRows(golden, [&](const QString& query) { return queryRows(*suite, query); });
        EXPECT_TRUE(diff.isEmpty()) << diff.toStdString();
    }
}

} // namespace

ORVIA_BOTH_BACKENDS(RoutingGoldenTest);
