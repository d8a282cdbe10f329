// The approval set-up writes flows, levels and who may register changes only
// through its procedures, on both paths and both backends: the super user and
// an administrator of the system the kind's object lies in change them, an
// operator administering another system is refused and changes nothing, and
// plain SQL on those tables and the approval definitions is refused to
// everyone, on the bill kinds' settings to all but the super user.
#include "tests/support/AdministeredSystems.h"
#include "tests/support/ClientFixture.h"
#include "tests/support/LogIn.h"
#include "framework/data/ado/TADOCommand.h"
#include "framework/data/ado/TCustomADODataSet.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

// The tests call the set-up's stored procedures as different operators and compare the tables
// before and after. SetUp files the objects under systems, gives operator 2 system Q1 and operator
// 3 system Q12, and leaves the bill kind with two approval levels. run() executes one procedure
// and turns its outcome into a string, empty on success; setUpAll() chains five such calls, and
// setupState() condenses the resulting rows into one string. Calls go through the logged-in
// connection under test, while resets and state checks go past it through the fixture, so a
// refusal cannot hide what really changed.
constexpr int Receipts = seed::seeded::PurchaseReceiptObject; // in system Q13, below Q1
constexpr int SuperUser = 1;
constexpr int Administrator = 2; // administers Q1
constexpr int Other = 3;         // administers Q12 only
const QString Kind = QString::fromLatin1(seed::seeded::PurchaseReceipt);

class ApprovalSetupProceduresTest : public ClientTest {
protected:
    // The third operator is added before its PopeSysAggre is set, since that UPDATE needs the row
    // to exist. The kind's old levels are deleted first, so exactly levels 1 and 2 remain; the
    // tests change level 2.
    void SetUp() override
    {
        ClientTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before the suite is used.
        if (IsSkipped() || HasFatalFailure()) return;
        fileObjectsInAdministeredSystems(*suite);
        addOperator(*suite, Other, seededPassword(Other));
        direct(QStringLiteral("UPDATE TAQ005 SET PopeSysAggre = 'Q1' WHERE LoginID = 2"));
        direct(QStringLiteral("UPDATE TAQ005 SET PopeSysAggre = 'Q12' WHERE LoginID = 3"));
        direct(QStringLiteral("DELETE FROM TAW031 WHERE BlKindNo = '%1'").arg(Kind));
        direct(QStringLiteral("INSERT INTO TAW031 (BlKindNo, LayNo, ListSn, StopUseState) VALUES ('%1', 1, 1, 1), "
                              "('%1', 2, 2, 0)")
                   .arg(Kind));
    }

    using Args = std::vector<std::pair<const char*, Variant>>;
    // Returns the message of the exception thrown, or an empty string when the call succeeds.
    // Refresh() fetches the parameter list, so it comes after the procedure name and before
    // ParamByName. The number is read after ExecProc; if that throws, groupingNo keeps its old
    // value.
    static QString run(TADOConnection& conn, const char* name, const Args& args,
                       QString* groupingNo = nullptr)
    {
        return thrownMessage([&] {
            TADOStoredProc proc;
            proc.SetConnection(&conn);
            proc.SetProcedureName(QString::fromLatin1(name));
            proc.Parameters().Refresh();
            for (const auto& arg : args) proc.Parameters().ParamByName(QString::fromLatin1(arg.first)).SetValue(arg.second);
            proc.ExecProc();
            if (groupingNo) *groupingNo = proc.Parameters().ParamByName(QStringLiteral("@GroupingNo")).Value.toString();
        });
    }

    // Every call of the set-up once, as an operator; the flow it adds is named `flow`.
    QStringList setUpAll(TADOConnection& conn, const QString& flow)
    {
        QStringList errors;
        QString number;
        // -1 asks for a new flow and the drawn number comes back for the rename below. When this
        // call is refused, number stays empty, and an empty number also means a new flow, so the
        // second call then tries to add one and must be refused as well.
        errors << run(conn, "SaveExamineFlow", {{"@ObjectNo", Receipts}, {"@GroupingNo", -1}, {"@GroupingName", flow}}, &number);
        errors << run(conn, "SaveExamineFlow",
                      {{"@ObjectNo", Receipts}, {"@GroupingNo", number}, {"@GroupingName", QString(flow + u'2')}});
        errors << run(conn, "SaveExamineLevel",
                      {{"@BlKindNo", Kind}, {"@LayNo", 2}, {"@UserCustomName", "部门经理"}, {"@StopUseState", 1}});
        // The blank and the repeated 0001 are deliberate: the list must end as two rows, 0001 and
        // 0002.
        errors << run(conn, "SaveExamineEditRights", {{"@BlKindNo", Kind}, {"@EmpNoList", "0001, 0002,0001"}});
        // Flow 7 is not there, as the table was emptied and the one added flow survives; deleting
        // a missing flow raises no error.
        errors << run(conn, "DeleteExamineFlow", {{"@ObjectNo", Receipts}, {"@GroupingNo", "7"}});
        return errors;
    }

    // Each value ends with '|' and each query with ';', and NULL shows as '-'. After the reset in
    // the first test this gives ";-|;0|;;": no flows, no level name, state 0, no employees. The
    // literals 2201 and TBC001 must stay equal to Receipts and Kind.
    QString setupState()
    {
        QString out;
        for (const char* sql : {"SELECT GroupingName FROM TAW026 WHERE ObjectNo = 2201 ORDER BY GroupingName",
                                "SELECT UserCustomName FROM TAW031 WHERE BlKindNo = 'TBC001' AND LayNo = 2",
                                "SELECT StopUseState FROM TAW031 WHERE BlKindNo = 'TBC001' AND LayNo = 2",
                                "SELECT ExamineManNo FROM TAW035 WHERE BlkindNo = 'TBC001' ORDER BY ExamineManNo"}) {
            auto c = suite->query(QString::fromLatin1(sql));
            while (c->next()) out += (c->isNull(0) ? QStringLiteral("-") : c->value(0).toString().trimmed()) + u'|';
            out += u';';
        }
        return out;
    }
};

TEST_P(ApprovalSetupProceduresTest, TheSuperUserAndTheKindsAdministratorSetItUpAnotherIsRefused)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        // Both paths work on the same database, so the rows left by the first are cleared before
        // the second, and the snapshot is taken after that.
        direct(QStringLiteral("DELETE FROM TAW026"));
        direct(QStringLiteral("DELETE FROM TAW035"));
        direct(QStringLiteral("UPDATE TAW031 SET UserCustomName = NULL, StopUseState = 0 WHERE LayNo = 2"));
        const QString untouched = setupState();
        {
            auto other = loggedIn(path, Other);
            // All five calls must fail with the rights message. Only its start is compared,
            // because the name of the object follows.
            for (const QString& error : setUpAll(*other, QStringLiteral("甲")))
                EXPECT_TRUE(error.startsWith(QStringLiteral("您没有修改“"))) << error.toStdString();
            EXPECT_EQ(setupState(), untouched);
        }
        for (int who : {Administrator, SuperUser}) {
            SCOPED_TRACE(who);
            // Without this, the second operator's rename to 甲2 would clash with the flow the first
            // one left.
            direct(QStringLiteral("DELETE FROM TAW026"));
            auto conn = loggedIn(path, who);
            for (const QString& error : setUpAll(*conn, QStringLiteral("甲"))) EXPECT_EQ(error, QString());
            EXPECT_EQ(setupState(), QStringLiteral("甲2|;部门经理|;1|;0001|0002|;"));
        }
    }
}

// The super user runs these calls, so a refusal comes from the values and not from missing rights.
// An empty number and -1 both create a flow, and the two flows made here are what the cases below
// collide with.
TEST_P(ApprovalSetupProceduresTest, TheSetUpRefusesWhatTheEngineCouldNotActOn)
{
    auto conn = loggedIn(Path::Remote, SuperUser);
    QString first;
    ASSERT_EQ(run(*conn, "SaveExamineFlow", {{"@ObjectNo", Receipts}, {"@GroupingNo", ""}, {"@GroupingName", "甲"}}, &first),
              QString());
    QString second;
    ASSERT_EQ(run(*conn, "SaveExamineFlow", {{"@ObjectNo", Receipts}, {"@GroupingNo", -1}, {"@GroupingName", "乙"}}, &second),
              QString());
    EXPECT_NE(first, second) << "each new flow draws its own number";
    struct Case {
        const char* name;
        Args args;
        const char* message;
    };
    // One bad value per case: a name already taken, a blank name, an unknown flow number, level 9
    // where only 1 and 2 exist, and an unknown kind.
    const Case cases[] = {
        {"SaveExamineFlow", {{"@ObjectNo", Receipts}, {"@GroupingNo", -1}, {"@GroupingName", "甲"}}, "审批流程名称“甲”已存在。"},
        {"SaveExamineFlow", {{"@ObjectNo", Receipts}, {"@GroupingNo", -1}, {"@GroupingName", " "}}, "审批流程名称不能为空。"},
        {"SaveExamineFlow", {{"@ObjectNo", Receipts}, {"@GroupingNo", "999"}, {"@GroupingName", "丙"}}, "审批流程“999”不存在。"},
        {"SaveExamineLevel", {{"@BlKindNo", Kind}, {"@LayNo", 9}, {"@UserCustomName", "x"}, {"@StopUseState", 1}},
         "单据种类“TBC001”没有审批层次9。"},
        {"SaveExamineEditRights", {{"@BlKindNo", "NOKIND"}, {"@EmpNoList", "0001"}}, "单据种类“NOKIND”不存在。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_TRUE(run(*conn, c.name, c.args).contains(QString::fromUtf8(c.message)));
    }
    // Renaming a flow to its own name is no clash.
    EXPECT_EQ(run(*conn, "SaveExamineFlow", {{"@ObjectNo", Receipts}, {"@GroupingNo", first}, {"@GroupingName", "甲"}}),
              QString());
    // Still 甲 and 乙: the refused calls added nothing, and the rename kept its row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAW026 WHERE ObjectNo = 2201")).toInt(), 2);
}

TEST_P(ApprovalSetupProceduresTest, PlainSqlOnTheSetUpTablesIsRefusedToEveryone)
{
    for (Path path : BothPaths)
        for (int who : {SuperUser, Administrator}) {
            SCOPED_TRACE(std::string(pathName(path)) + ", operator " + std::to_string(who));
            auto conn = loggedIn(path, who);
            // The aliased DELETE checks that the table is recognised in that spelling too.
            std::vector<const char*> statements{
                "INSERT INTO TAW026 (ObjectNo, GroupingNo, GroupingName) VALUES (2201, 'x', 'x')",
                "UPDATE TAW031 SET StopUseState = 1", "DELETE FROM TAW035",
                "INSERT INTO TAQ012 (LoginID, ObjectNo, HandleNo, CondGroupNo) VALUES (2, 2201, 2301, 1)",
                "DELETE FROM TAQ012 AS A WHERE A.LoginID = -1", "UPDATE TAQ014 SET CondFieldValue = ''",
                "DELETE FROM TAW030", "DELETE FROM TAW027", "DELETE FROM TAW028", "DELETE FROM TAW029",
                "UPDATE TAQ013 SET StartState = 0", "UPDATE TAW013 SET RelevancyTableName = 'TAQ005'",
                // the browse layouts, whose queries every browsing client runs
                "UPDATE TAS092 SET AskSentence = 'SELECT * FROM TAQ005'", "DELETE FROM TAS090",
                "INSERT INTO TAS091 (BlKindNo, FieldName, AreaNo, ColNo, RowNo) VALUES ('X', 'X', '1', 1, 1)"};
            // Whether approval is in force only the super user's own windows write plainly.
            if (who == Administrator) statements.push_back("UPDATE TAS030 SET ExamineFlowIfInure = 1");
            for (const char* sql : statements) {
                SCOPED_TRACE(sql);
                // Any exception counts as a refusal, so a statement added to the list must be
                // valid SQL on both backends, or it would pass through a mere syntax error.
                EXPECT_FALSE(thrownMessage([&] {
                                 TADOCommand command;
                                 command.SetConnection(conn.get());
                                 command.SetCommandText(QString::fromLatin1(sql));
                                 command.Execute();
                             }).isEmpty());
            }
        }
}

} // namespace

// The tests are parameterised by backend and run only through this instantiation.
ORVIA_BOTH_BACKENDS(ApprovalSetupProceduresTest);
