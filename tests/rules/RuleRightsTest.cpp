// A bill saved by an operator is checked on the server inside its batch: the
// operation right, the company restriction and the date range (both ends
// included); a refused save writes nothing.
#include "tests/rules/RuleFixture.h"
#include "database/procedures/OperatorRights.h"

#include "platform/core/Exceptions.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

class RuleRightsTest : public RuleTest {};

// Each case differs from the first, accepted one in a single respect, so a wrong result points to
// the company, the date or the operation right. The object and its restrictions are set up once,
// and only the operation right is rewritten per case.
TEST_P(RuleRightsTest, ASaveOutsideTheOperatorsRightsIsRefusedInsideTheBatch)
{
    // The two columns carry the company and date that the restrictions are compared with. The
    // statement is given once per backend because the type names differ.
    direct(sql("ALTER TABLE TestBill ADD COLUMN ComNo VARCHAR(20)", "ALTER TABLE TestBill ADD COLUMN ComNo varchar(20)"));
    direct(sql("ALTER TABLE TestBill ADD COLUMN OperationDt DATETIME", "ALTER TABLE TestBill ADD COLUMN OperationDt timestamp"));
    // Object number 2301 is the link between the kind and the rights rows inserted below, so it
    // must be the same in all of them.
    direct(QStringLiteral("UPDATE TAS030 SET ObjectNo = 2301 WHERE BlKindNo = 'TST001'"));
    // The lines' table belongs to the same object (as the main table of a companion kind).
    direct(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindCode, BlKindName, ObjectNo, StopUseState) "
                          "VALUES ('TST001R', 'TST001R', 'Test lines', 2301, 1)"));
    direct(QStringLiteral("INSERT INTO TAS003 (BlKindNo, TableName) VALUES ('TST001R', 'TestBillRow')"));
    direct(QStringLiteral("INSERT INTO TAS053 (ObjectNo, HandleNo, HandleName) VALUES (2301, '201', 'add')"));
    // EndDt is midnight at the start of 31 December, yet the case at 18:00 that day must be saved:
    // the end counts as a whole day, not as a moment. The next day, 2025-01-01, is already
    // outside.
    direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList, DeptList, EmployeeList, StartDt, EndDt) "
                          "VALUES (2, 2301, '01', '-1', '-1', '2024-01-01 00:00:00.000', '2024-12-31 00:00:00.000')"));
    const struct {
        const char* name;
        bool right;
        const char* company;
        DateTime date;
        bool saved;
    } cases[] = {
        {"inside", true, "01", DateTime::fromDate(2024, 6, 30), true},
        {"the last day, late", true, "01", DateTime::fromParts(2024, 12, 31, 18, 0, 0), true},
        {"the first day", true, "01", DateTime::fromDate(2024, 1, 1), true},
        {"another company", true, "02", DateTime::fromDate(2024, 6, 30), false},
        {"after the range", true, "01", DateTime::fromDate(2025, 1, 1), false},
        {"before the range", true, "01", DateTime::fromParts(2023, 12, 31, 23, 0, 0), false},
        {"without the operation right", false, "01", DateTime::fromDate(2024, 6, 30), false},
    };
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        // The connection is made without a login so that operator 2 can log in on it with their
        // own password.
        auto conn = connect(path);
        ASSERT_EQ(logIn(*conn, 2, seededPassword(2)), 0);
        // The data module's operator is kept in step with the one logged in on the connection.
        dm->LoginInfo.LoginID = 2;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            clearTables();
            // The old grant goes first. Otherwise the 201 row of an earlier case would remain and
            // the last case would still hold the right.
            direct(QStringLiteral("DELETE FROM TAQ001 WHERE ObjectNo = 2301"));
            direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 2301, '%1')")
                       .arg(c.right ? QStringLiteral("201") : QStringLiteral("104")));
            // As the rights procedures do: the data server reads the rights it keeps again.
            procedures::noteRightsChanged(*db);
            TestBillRule rule(*conn, false);
            // The added columns are named in the master's field list before the datasets are
            // opened, so that company and date belong to the bill being saved.
            rule.DataSetInfo(1)->FieldList = QStringLiteral("BlNo,BlProcStateNo,Memo,ComNo,OperationDt");
            openEmpty(rule);
            rule.master.Append();
            rule.master.FieldByName(QStringLiteral("BlProcStateNo")).SetValue(QStringLiteral("MAK"));
            rule.master.FieldByName(QStringLiteral("ComNo")).SetValue(QString::fromLatin1(c.company));
            rule.master.FieldByName(QStringLiteral("OperationDt")).SetValue(c.date);
            rule.master.Post();
            rule.lines.Append();
            rule.lines.FieldByName(QStringLiteral("RowNo")).SetValue(1);
            rule.lines.FieldByName(QStringLiteral("Qty")).SetValue(5);
            rule.lines.Post();
            if (c.saved) {
                EXPECT_NO_THROW(rule.SaveBill(SaveModes::Append));
            } else {
                // Only the base exception type is required, so the test does not depend on which
                // error reports the refusal.
                EXPECT_THROW(rule.SaveBill(SaveModes::Append), Exception);
                EXPECT_FALSE(conn->InTransaction());
            }
            // The counts are read through the fixture's own database handle, not the rule's
            // connection. Checking the lines too shows that a refusal leaves no part of the bill
            // behind.
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBill")).toInt(), c.saved ? 1 : 0);
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBillRow")).toInt(), c.saved ? 1 : 0);
        }
        // The data module outlives this loop pass, so operator 1 is put back before the next path
        // starts.
        dm->LoginInfo.LoginID = 1;
    }
}

} // namespace

ORVIA_BOTH_BACKENDS(RuleRightsTest);
