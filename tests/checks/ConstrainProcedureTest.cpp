// "CheckConstrain;1" over the seeded account set's restrictions, as the data
// server calls it.

#include "tests/support/ProcedureFixture.h"

#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

// Runs CheckConstrain;1 against one restriction row and compares both its verdict and its refusal
// text. The row is inserted for login 2 on object 2202; each case supplies record values, and the
// loop adds the login, object and handle before the call. A last call asks for an exception
// instead of an answer.
class ConstrainProcedure : public ProcedureTest {};

TEST_P(ConstrainProcedure, AnswersWhetherTheOperatorMayWorkOnTheRecord)
{
    procedures::ProcSql sql(*suite);
    sql.execute(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList, DeptList, EmployeeList, OperationType, "
                               "StartDt, EndDt, MoneyLimit) VALUES (2, 2202, '01,03', '-1', '-1', '7,8', '2024-01-01', "
                               "'2024-06-30', 500)"));
    struct Case {
        int login;
        QHash<QString, Variant> values;
        bool allowed;
        const char16_t* text;
    };
    // The first case sits on two limits at once: 500 equals MoneyLimit and 2024-06-30 equals
    // EndDt, so both bounds are inclusive. 500.01 and 2023-12-31 lie just outside. Each refused
    // case breaks a single rule, so its text can only come from that rule.
    const Case cases[] = {
        {2, {{"@ComNo", "01"}, {"@Money", 500}, {"@BillDatetime", DateTime::fromDate(2024, 6, 30)}}, true, u""},
        {2, {{"@ComNo", "02"}}, false, u"你没有权限操作公司“02”的数据。"},
        {2, {{"@OperationType", "9"}}, false, u"你没有权限操作业务类型“9”的数据。"},
        {2, {{"@Money", 500.01}}, false, u"金额超过了你可以操作的上限（500）。"},
        {2, {{"@BillDatetime", DateTime::fromDate(2023, 12, 31)}}, false,
         u"单据日期不在你可以操作的日期范围（2024-01-01 至 2024-06-30）内。"},
        {2, {{"@DeptNo", "99"}, {"@EmpNo", "E9"}}, true, u""}, // "-1": no restriction
        {1, {{"@ComNo", "02"}}, true, u""},                   // the super user
    };
    for (const Case& c : cases) {
        QHash<QString, Variant> in = c.values;
        in.insert("@LoginID", c.login);
        in.insert("@ObjectNo", 2202);
        in.insert("@HandleNo", 104);
        const CallResult r = call("CheckConstrain;1", in);
        EXPECT_EQ(r["@Result"].toInt() != 0, c.allowed) << QString::fromUtf16(c.text).toStdString();
        // An allowed record must come back with an empty text.
        EXPECT_EQ(r["@ResultStr"].toStringOr(QString()), QString::fromUtf16(c.text));
    }
    // Queued in a save's batch, a refusal fails the batch.
    EXPECT_THROW(call("CheckConstrain;1", {{"@LoginID", 2}, {"@ObjectNo", 2202}, {"@HandleNo", 104}, {"@ComNo", "02"},
                                            {"@RaiseOnRefusal", 1}}),
                 Exception);
}

ORVIA_BOTH_BACKENDS(ConstrainProcedure);

} // namespace
