// Until its process has logged in, a client may list the operators and log
// in, and nothing else; afterwards the same requests run. On both paths and
// both backends.
#include "tests/support/ClientFixture.h"
#include "tests/support/LogIn.h"
#include "database/procedures/ActingOperator.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/data/ado/TADOCommand.h"
#include "framework/data/transport/RemoteOps.h"
#include "protocol/OperatorListTexts.h"

#include <functional>
#include <span>

using namespace orvia;
using namespace orvia::testing;

namespace {

// Sends requests over a connection that has not logged in, expects the not-logged-in error for
// each, then logs in on that same connection and sends most of them again. The helpers read the
// operator list in its whole and narrowed forms, the two queries that must work before a login.
// The order matters: the list read first is the baseline compared after each refusal, and a failed
// login is tried before the successful one, because after that the gate can no longer be seen
// closed.
class LoginGateTest : public ClientTest {
protected:
    // The operator list on the connection: its login numbers.
    static QStringList operatorList(TADOConnection& conn)
    {
        TADODataSet ds;
        ds.SetConnection(&conn);
        ds.SetCommandText(operatorListSql());
        ds.Open();
        QStringList ids;
        for (ds.First(); !ds.Eof(); ds.Next()) ids << ds.FieldByName(QStringLiteral("LoginID")).AsString();
        return ids;
    }

    // The same list narrowed to one user code, given as a parameter.
    static int narrowedCount(TADOConnection& conn, const QString& empCode)
    {
        // The value is bound by name to the fixed command text, so the request stays the same
        // statement whatever code is asked for.
        TADODataSet ds;
        ds.SetConnection(&conn);
        ds.SetCommandText(operatorByCodeSql());
        ds.Parameters().ParamByName(QStringLiteral("EmpCode")).SetValue(empCode);
        ds.Open();
        return ds.RecordCount();
    }

    // Opens the query and drops its rows; callers care only whether it throws.
    static void openDataSet(TADOConnection& conn, const QString& sql)
    {
        TADODataSet ds;
        ds.SetConnection(&conn);
        ds.SetCommandText(sql);
        ds.Open();
    }
};

// A request with its label, stored as a function so that the same one can be run before and after
// the login.
struct Request {
    const char* what;
    std::function<void(TADOConnection&)> run;
};

TEST_P(LoginGateTest, BeforeTheLoginOnlyTheOperatorListAndTheLoginRun)
{
    using seed::seeded::OperatorLoginId;
    // These run twice, so they must not disturb the data: the two writes put back the value a
    // column already has.
    const Request others[] = {
        {"a read of a bill table", [](TADOConnection& c) { openDataSet(c, QStringLiteral("SELECT BlNo FROM TCC010")); }},
        {"a query of another table",
         [](TADOConnection& c) {
             TADOQuery q;
             q.SetConnection(&c);
             q.SetSQL(QStringLiteral("SELECT COUNT(*) AS N FROM TAF066"));
             q.Open();
         }},
        {"another read of the operator tables",
         [](TADOConnection& c) { openDataSet(c, QStringLiteral("SELECT COUNT(*) AS N FROM TAQ005 a CROSS JOIN TAQ005 b")); }},
        {"a subquery into another table",
         [](TADOConnection& c) {
             // The outer query reads the operator table alone; the other table appears only in the
             // subquery, so looking at the first FROM would not be enough to refuse it.
             openDataSet(c, QStringLiteral("SELECT LoginID FROM TAQ005 WHERE HandlerNo NOT IN (SELECT DeptNo FROM TAF066)"));
         }},
        {"a write into the operator list",
         [](TADOConnection& c) {
             TADOCommand cmd;
             cmd.SetConnection(&c);
             cmd.SetCommandText(QStringLiteral("UPDATE TAF074 SET EmpNm = EmpNm WHERE EmpNo = '0002'"));
             cmd.Execute();
         }},
        {"a posted change of an operator's row",
         [](TADOConnection& c) {
             TADODataSet ds;
             ds.SetConnection(&c);
             ds.SetCommandText(QStringLiteral("SELECT EmpNo, EmpNm FROM TAF074 WHERE EmpNo = '0002'"));
             ds.Open();
             ds.Edit();
             ds.FieldByName(QStringLiteral("EmpNm")).SetValue(ds.FieldByName(QStringLiteral("EmpNm")).AsString());
             ds.Post();
         }},
        {"another procedure",
         [](TADOConnection& c) {
             TADOStoredProc p;
             p.SetConnection(&c);
             p.SetProcedureName(QStringLiteral("GetOperateList;1"));
             p.Parameters().Refresh();
             p.Parameters().ParamByName(QStringLiteral("@LoginID")).SetValue(OperatorLoginId);
             p.Parameters().ParamByName(QStringLiteral("@ObjectNo")).SetValue(seed::seeded::PurchaseReceiptObject);
             p.Open();
         }},
    };

    // A function of the database may read any table, whatever the text's
    // own tables are (on PostgreSQL query_to_xml runs the query it is given).
    const Request refusedBeforeLoginOnly[] = {
        {"a database function over the operator list",
         [](TADOConnection& c) {
             // Kept in a list of its own because the loop after the login does not repeat it.
             openDataSet(c, QStringLiteral("SELECT dbo.query_to_xml('SELECT DeptNo FROM TAF066', 'true', 'false', '') "
                                           "AS X FROM TAQ005 WHERE LoginID = 1"));
         }},
    };

    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = connect(path);
        EXPECT_EQ(GetDataServerName(), QStringLiteral("(LOCAL)")) << "the server's name is a login step";
        const QStringList operators = operatorList(*conn);
        EXPECT_TRUE(operators.contains(QStringLiteral("1"))) << operators.join(u',').toStdString();
        EXPECT_TRUE(operators.contains(QString::number(OperatorLoginId)));
        EXPECT_EQ(narrowedCount(*conn, QStringLiteral("caigou")), 1);

        // The arrays have different lengths and so different types; spans give both one type to
        // loop over.
        for (const auto& list : {std::span<const Request>(others), std::span<const Request>(refusedBeforeLoginOnly)})
            for (const Request& r : list) {
                SCOPED_TRACE(r.what);
                try {
                    r.run(*conn);
                    // Records the failure without leaving the loop, so the remaining requests are
                    // still tried.
                    ADD_FAILURE() << "ran before the login";
                } catch (const Exception& e) {
                    // The exact text is compared, so a request that fails for another reason, such
                    // as a missing table, does not pass as refused.
                    EXPECT_EQ(e.message(), procedures::notLoggedInMessage());
                }
                // Reading the whole list again shows that the refusal neither closed the
                // connection nor altered the list.
                EXPECT_EQ(operatorList(*conn), operators) << "the connection stays usable";
            }

        // A wrong password is reported by the return value 2, not by an exception; 0 means logged
        // in.
        EXPECT_EQ(logIn(*conn, OperatorLoginId, QStringLiteral("wrong")), 2);
        EXPECT_THROW(others[0].run(*conn), Exception) << "a failed login opens nothing";
        ASSERT_EQ(logIn(*conn, OperatorLoginId, seededPassword(OperatorLoginId)), 0);
        // Logged in, the gate lets them through (what his rights allow of them is the table policy's).
        for (const Request& r : others) {
            SCOPED_TRACE(r.what);
            // Only the gate's own message is ruled out. A request may succeed, giving an empty
            // message, or fail with a different error, and both pass.
            EXPECT_NE(thrownMessage([&] { r.run(*conn); }), procedures::notLoggedInMessage());
        }
    }
}

} // namespace

ORVIA_BOTH_BACKENDS(LoginGateTest);
