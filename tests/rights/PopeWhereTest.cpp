// The operator's data-permission condition over a seeded account set, on both
// backends and both paths: what rows a condition lets through, its text, the
// restriction values matched as themselves, tree restrictions by whole path
// segments, names from configuration checked, failures raised, and the
// business rule's list read under it.
#include "tests/support/ClientFixture.h"
#include "tests/support/ClaimListRule.h"
#include "tests/support/ConditionRows.h"
#include "tests/support/LogIn.h"
#include "database/procedures/ProcedureSupport.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/rights/PopeWhere.h"
#include "framework/forms/TRule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <array>

using namespace orvia;
using namespace orvia::testing;

namespace {

// The expense claims' object and kind, whose bills are rows of TCA004 dated by pDt.
constexpr int Object = 3701;
const QString Kind = QStringLiteral("TCA004");

// Each test runs against the same seven bills and rights tables; what varies is the restriction
// that restrict stores for login 2 before a module is made.
class PopeWhereTest : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the inserts below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        // TCA004 is a table of the account set: the bills below are its rows.
        const char* rows[] = {
            "('B1', '01', '02', '2024-03-01 00:00:00.000', 'O''Brien')",
            "('B2', '02', '02', '2024-03-31 23:59:59.000', '50%_off')",
            "('B3', '03', '02', '2024-04-01 00:00:00.000', 'O''''Brien')",
            "('B4', '01', '5', '2024-02-29 23:00:00.000', '50x-off')",
            "('B5', '01', '7', '2024-03-15 12:00:00.000', 'plain')",
            "('B6', '01', '8', '2024-05-01 00:00:00.000', 'plain')",
            "('B7', '01', '15', '2024-05-01 00:00:00.000', 'plain')",
        };
        // The rows sit on the edges of the conditions: B2 is in the last second of March and B3 at
        // the midnight after it. B1's memo holds one quote and B3's holds two, so a value whose
        // quote is doubled once too often would find B3 instead of B1.
        for (const char* r : rows)
            suite->execute(QStringLiteral("INSERT INTO TCA004 (BlNo, ComNo, DeptNo, pDt, Memo) VALUES ") + QString::fromLatin1(r));
        // The field restrictions name columns the schema knows.
        suite->execute(QStringLiteral("UPDATE TCA004 SET ChangeDt = pDt"));
        // Department 15 is no child of 5, though its path /15/ contains the text 5/. Only a match
        // on the whole segment /5/ keeps it out while taking in /5/7/ and /5/8/.
        direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, StopUseState) VALUES "
                              "('5', '5', 'A', '/5/', 1), ('7', '7', 'B', '/5/7/', 1), ('8', '8', 'C', '/5/8/', 1), "
                              "('15', '15', 'D', '/15/', 1)"));
        // Handle 202 is the one the tests pass to the builders and the one the rule reports as its
        // query handle.
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, %1, '202')").arg(Object));
        // BAD holds a piece of SQL in place of an operator; the failure test picks it and expects
        // an exception.
        direct(QStringLiteral("INSERT INTO TAQ008 (LogicCollateNo, LogicOpr, ChsExp, FieldType) VALUES "
                              "('EQ', '=', 'equal', 'C'), ('LK', 'like', 'contains', 'C'), ('DLT', '<', 'before', 'D'), "
                              "('IN', 'IN', 'in', 'R'), ('BAD', '= 1 OR 1 =', 'x', 'C')"));
        // DEPT and DEPTFLAT restrict the same column, but only DEPT names a path column, so its
        // value is widened to the nodes below while DEPTFLAT's list is used as it stands. SQL and
        // TREE are malformed on purpose, one in its column and one in its table.
        direct(QStringLiteral("INSERT INTO TAQ007 (BlLeashFieldNo, BlFieldEnName, RelevancyTableName, RelevancyField, "
                              "RelevancyFieldNoPath, StopUseState) VALUES "
                              "('MEMO', 'Memo', NULL, NULL, NULL, 1), ('DT', 'ChangeDt', NULL, NULL, NULL, 1), "
                              "('DEPT', 'DeptNo', 'TAF066', 'DeptNo', 'NoPath', 1), "
                              "('DEPTFLAT', 'DeptNo', 'TAF066', 'DeptNo', NULL, 1), "
                              "('SQL', 'Memo) OR (1=1', NULL, NULL, NULL, 1), "
                              "('TREE', 'DeptNo', 'pg_user', 'DeptNo', 'NoPath', 1)"));
    }

    std::unique_ptr<TDM> module(Path path) { return loggedInModule(connectionString(), path); }

    // The operator's restriction of the object: lists and dates as TAQ010
    // stores them, field conditions as (field code, operator code, value).
    void restrict(const char* companies, const char* start, const char* end,
                  std::initializer_list<std::array<const char*, 3>> fields = {})
    {
        // Both tables are emptied first, so the cases of a loop do not add up.
        direct(QStringLiteral("DELETE FROM TAQ010"));
        direct(QStringLiteral("DELETE FROM TAQ011"));
        // Without companies no TAQ010 row is written and start and end are ignored. The '-1' in
        // the department and employee lists stands for no restriction: the expected texts have no
        // condition from them.
        if (companies)
            procedures::ProcSql(*suite).execute(
                QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList, DeptList, EmployeeList, StartDt, EndDt) "
                               "VALUES (2, ?, ?, '-1', '-1', ?, ?)"),
                {Object, QString::fromUtf8(companies), start ? Variant(QString::fromLatin1(start)) : Variant::null(),
                 end ? Variant(QString::fromLatin1(end)) : Variant::null()});
        // Field restrictions are stored even when there is no TAQ010 row, and they apply on their
        // own.
        for (const auto& f : fields)
            procedures::ProcSql(*suite).execute(
                QStringLiteral("INSERT INTO TAQ011 (LoginID, ObjectNo, BlLeashFieldNo, LogicCollateNo, CondAreaValue) "
                               "VALUES (2, ?, ?, ?, ?)"),
                {Object, QString::fromLatin1(f[0]), QString::fromLatin1(f[1]), QString::fromUtf8(f[2])});
    }

    // The bills the condition lets through, in order.
    QStringList visible(TDM& dm, const TSqlCondition& c)
    {
        return selectedKeys(dm.DBConn, QStringLiteral("SELECT BlNo FROM TCA004"), c, QStringLiteral("BlNo"));
    }
};

TEST_P(PopeWhereTest, ConditionsLetThroughExactlyThePermittedBills)
{
    const struct {
        const char* name;
        const char* companies; // null: no restriction row
        const char* start;
        const char* end;
        std::initializer_list<std::array<const char*, 3>> fields;
        const char* text;
        const char* bills;
    } cases[] = {
        {"no restriction", nullptr, nullptr, nullptr, {}, "(1=1)", "B1,B2,B3,B4,B5,B6,B7"},
        {"companies and a date range with its whole last day", "01,02", "2024-03-01", "2024-03-31", {},
         "(ComNo IN ('01','02') AND pDt >= '2024-03-01' AND pDt < '2024-04-01')", "B1,B2,B5"},
        {"a list naming nothing lets nothing through", ",", nullptr, nullptr, {}, "(ComNo IN ('-1'))", ""},
        {"a value with a quote matches itself", nullptr, nullptr, nullptr, {{"MEMO", "EQ", "O'Brien"}},
         "(Memo = 'O''Brien')", "B1"},
        {"wildcards in a value match themselves", nullptr, nullptr, nullptr, {{"MEMO", "LK", "50%_off"}},
         "(Memo LIKE '%50\\%\\_off%' ESCAPE '\\')", "B2"},
        {"a date restriction", nullptr, nullptr, nullptr, {{"DT", "DLT", "2024-03-01"}}, "(ChangeDt < '2024-03-01')", "B4"},
        {"a tree node and the nodes below it, by whole segments", nullptr, nullptr, nullptr, {{"DEPT", "IN", "5"}},
         "(DeptNo IN ('5','7','8'))", "B4,B5,B6"},
        {"a flat code list", nullptr, nullptr, nullptr, {{"DEPTFLAT", "IN", "15,02"}}, "(DeptNo IN ('15','02'))",
         "B1,B2,B3,B7"},
        {"lists and field restrictions together", "01", nullptr, "2024-03-31", {{"DEPT", "IN", "5"}},
         "(ComNo IN ('01') AND pDt < '2024-04-01' AND DeptNo IN ('5','7','8'))", "B4,B5"},
    };
    // Every case is checked as literal text, as the string of BuildPopeWhere and by the bills it
    // selects, since a right-looking text would not show that the bound values match.
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            restrict(c.companies, c.start, c.end, c.fields);
            // The module is made after the restriction is stored, so it cannot have read the
            // previous case's rights.
            auto dm = module(path);
            // No field map is passed, so the kind's built-in map applies, which is why the date
            // conditions are on pDt.
            const TSqlCondition cond = BuildPopeCondition(Kind, 202, QString(), 0, dm.get());
            EXPECT_EQ(cond.LiteralText(), QString::fromUtf8(c.text));
            EXPECT_EQ(BuildPopeWhere(Kind, 202, QString(), 0, dm.get()), QString::fromUtf8(c.text));
            // With unescaped wildcards, 50%_off would also find B4: in 50x-off the % could take
            // the x and the _ the hyphen. For the last case, B1 falls out by its department 02 and
            // B6 by its date in May, leaving B4 and B5.
            EXPECT_EQ(visible(*dm, cond).join(u','), QString::fromLatin1(c.bills));
        }
    }
}

// Columns listed with a comma each get the full company list and are joined by AND, so a bill
// passes only if both its companies are permitted.
TEST_P(PopeWhereTest, AFieldMapOfTwoCompanyColumnsRequiresBoth)
{
    restrict("01,02", nullptr, nullptr);
    auto dm = module(Path::Remote);
    EXPECT_EQ(BuildPopeWhere(Kind, 202, QStringLiteral("ComFNm=ComNo,PayComNo;DeptFNm=;EmpFNm=;OperTypeFNm="), 0, dm.get()),
              "(ComNo IN ('01','02') AND PayComNo IN ('01','02'))");
    // A column list from the caller must be names.
    EXPECT_THROW(BuildPopeWhere(Kind, 202, QStringLiteral("ComFNm=ComNo) OR (1=1"), 0, dm.get()), EDatabaseError);
}

TEST_P(PopeWhereTest, FailuresAndBadConfigurationRaiseInsteadOfWidening)
{
    const struct {
        const char* name;
        std::array<const char*, 3> field;
    } bad[] = {
        {"a restricted field that is SQL", {"SQL", "EQ", "x"}},
        {"an operator that is SQL", {"MEMO", "BAD", "x"}},
        {"a tree table outside the account set", {"TREE", "IN", "5"}},
        {"a date that is none", {"DT", "DLT", "soon"}},
    };
    // Leaving out a restriction that cannot be built would show the operator more bills, so each
    // of these has to raise.
    for (const auto& b : bad) {
        SCOPED_TRACE(b.name);
        restrict(nullptr, nullptr, nullptr, {b.field});
        // The module is made outside the expectation, so an exception from logging in fails the
        // test instead of passing for the expected one.
        auto dm = module(Path::Remote);
        EXPECT_ANY_THROW(BuildPopeCondition(Kind, 202, QString(), 0, dm.get()));
    }
    // Rights that cannot be read (the account set is out of reach) never read as none.
    restrict(nullptr, nullptr, nullptr);
    // This module is set up by hand with a connection to a set that does not exist, and carries
    // the same login 2. An error taken for an empty result would give (1=1), which lets every bill
    // through.
    auto outsider = std::make_unique<TDM>();
    outsider->DBConn.SetConnectionString(QStringLiteral("Initial Catalog=no/such set"));
    outsider->LoginInfo.LoginID = 2;
    EXPECT_ANY_THROW(BuildPopeWhere(Kind, 202, QString(), 0, outsider.get()));
    EXPECT_ANY_THROW(outsider->Permission->GetComListText(Object, 202));
    EXPECT_ANY_THROW(outsider->Permission->GetEndTimeList(Object, 202));
}

class ListRule : public ClaimListRule {
public:
    explicit ListRule(TADOConnection& connection) : ClaimListRule(connection, Kind, QStringLiteral("BlNo")) {}
};

TEST_P(PopeWhereTest, TheRuleReadsItsListUnderTheOperatorsCondition)
{
    // B1, B2 and B5 meet the companies and dates, and the memo leaves only B1.
    restrict("01,02", "2024-03-01", "2024-03-31", {{"MEMO", "EQ", "O'Brien"}});
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto dm = module(path);
        ListRule rule(dm->DBConn);
        EXPECT_EQ(rule.GetQueryHandleNo(), 202);
        // The OR in the caller's condition is true for every row. Joined to the rights by AND
        // without brackets of its own, it would bring back all seven bills.
        rule.Query(QStringLiteral("Memo <> 'zzz' OR 1=1"), false, true);
        EXPECT_EQ(rule.bills(), QStringList{"B1"});
        // Bills saved later are read under the same condition.
        TADODataSet fresh;
        // The data set keeps to the module's connection, so it is declared after dm and goes
        // before it.
        fresh.SetConnection(&dm->DBConn);
        // B2 fails on its memo and B3 on its company, date and memo, so asking for them by key
        // returns nothing.
        rule.RefreshQuery(QStringLiteral("BlNo IN ('B2', 'B3')"), fresh, false);
        EXPECT_EQ(fresh.RecordCount(), 0);
        rule.Query(rule.GetCondition(), false, false);
        EXPECT_EQ(rule.bills(), QStringList{"B1"}) << "the kept condition binds its values again";
    }
}

} // namespace

// TEST_P bodies run only once their suite is instantiated, so without this line none of the tests
// above would run.
ORVIA_BOTH_BACKENDS(PopeWhereTest);
