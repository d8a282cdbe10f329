#pragma once
// An account set on each backend whose bill kind keeps its bills in a test
// main table "TestBills" (named in TAS003) and, as a rule, needs a check and
// an audit: two approval steps, "236" then "223".

#include "tests/support/ProcedureFixture.h"
#include "database/procedures/ProcedureSupport.h"

namespace orvia::testing {

class ApprovalBillsTest : public ProcedureTest {
protected:
    // False when the fixture is skipped or failed; the caller's SetUp returns then.
    bool setUpBills(const QString& kind, const QString& columns, bool checkAndAudit = true)
    {
        ProcedureTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return false;
        sql = std::make_unique<procedures::ProcSql>(*suite);
        suite->executeScript(QStringLiteral("CREATE TABLE TestBills (%1)").arg(columns));
        sql->execute(QStringLiteral("DELETE FROM TAS003 WHERE BlKindNo = ?"), {kind});
        sql->execute(QStringLiteral("INSERT INTO TAS003 (BlKindNo, TableName) VALUES (?, 'TestBills')"), {kind});
        if (checkAndAudit)
            sql->execute(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck, IfNeedAudit) VALUES (?, 1, 1)"), {kind});
        return true;
    }

    std::unique_ptr<procedures::ProcSql> sql;
};

} // namespace orvia::testing
