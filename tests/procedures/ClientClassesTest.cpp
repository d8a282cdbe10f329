// The numbering, rights, pool, log and table-writer classes over the account
// set's procedures, on both paths and both backends.
#include "tests/support/ClientFixture.h"
#include "tests/support/LogIn.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/data/ado/TADOCommand.h"
#include "framework/data/bills/OperationLog.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/bills/TSwitchToPool.h"
#include "framework/data/datamodules/Permission.h"
#include "database/procedures/PasswordVerifier.h"
#include "database/procedures/ProcedureSupport.h"
#include "framework/data/datamodules/TDBWriter.h"
#include "platform/db/Field.h"

#include <QDate>
#include <QSet>

using namespace orvia;
using namespace orvia::testing;

namespace {

// The tests run the client classes over the local and the server path in turn and check the
// outcome by reading the database directly. Both passes of a test work on the same database:
// numbers drawn in the first pass stay drawn in the second, and rows a pass leaves behind are
// cleared at the start of the next where a count depends on them.
class ClientClassesTest : public ClientTest {
protected:
    // A connection whose account set the server refuses to open.
    std::unique_ptr<TADOConnection> brokenConnection(Path path)
    {
        auto conn = std::make_unique<TADOConnection>(QStringLiteral("DBConnBroken"));
        conn->SetConnectionString(QStringLiteral("Initial Catalog=no/such set"));
        conn->ForceLocal = path == Path::Local;
        // Handed over unopened, so the failure arises inside the call under test and not here.
        return conn;
    }
};

// The last constructor argument picks the kind of number: 0 a bill number, 1 an integer, 2 the
// same counter as text, 3 a GUID; 7 stands for a kind the class does not know. GetNewBillNo only
// shows what may come next, GetSaveBillNo draws it.
TEST_P(ClientClassesTest, BillNumbersSequencesAndGuids)
{
    const QString day = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    int drawn = 0; // bill numbers of TBC001 drawn so far, over both paths
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = loggedIn(path);
        TBillNumber bills(conn.get(), QStringLiteral("TBC001"), 0);
        Variant v;
        // Prefix, day and a serial padded to four digits: with nothing drawn on 5 March 2024 this
        // is JD2403050001. A pass draws four numbers, so the second pass starts at 0005.
        const QString next = QStringLiteral("JD%1%2").arg(day).arg(drawn + 1, 4, 10, QChar(u'0'));
        bills.GetNewBillNo(v);
        EXPECT_EQ(v.toString(), next);
        bills.GetNewBillNo(v);
        EXPECT_EQ(v.toString(), next) << "showing a number draws none";
        // Several numbers come back as one comma-separated text, the first being the one shown
        // before.
        bills.GetSaveBillNo(3, v);
        EXPECT_EQ(v.toString().split(u',').size(), 3);
        EXPECT_EQ(v.toString().section(u',', 0, 0), next);
        drawn += 3;

        // Inside a transaction the number is drawn at once, not queued.
        conn->BeginTrans();
        // Reading the record of sent calls also empties it; this call drops the earlier ones so
        // that the check below sees the draw alone.
        sent();
        bills.GetSaveBillNo(1, v);
        EXPECT_TRUE(sent().contains(QStringLiteral("Store.Excute")));
        EXPECT_EQ(v.toString(), QStringLiteral("JD%1%2").arg(day).arg(++drawn, 4, 10, QChar(u'0')));
        conn->CommitTrans();

        TBillNumber ints(conn.get(), QStringLiteral("TAQ005"), 1);
        ints.GetNewBillNo(v);
        EXPECT_EQ(v, Variant(0));
        ints.GetSaveBillNo(5, v); // the count is not passed on: one value
        // Five were asked for, yet the next draw gives first + 1, so a single value was used up.
        const int first = v.toInt();
        ints.GetSaveBillNo(1, v);
        EXPECT_EQ(v.toInt(), first + 1);
        EXPECT_FALSE(v.isText());

        TBillNumber texts(conn.get(), QStringLiteral("TAQ005"), 2);
        texts.GetNewBillNo(v);
        EXPECT_EQ(v, Variant(QString()));
        // The text kind draws from the same TAQ005 counter as the integer kind: after first and
        // first + 1 it gets first + 2, only as text.
        texts.GetSaveBillNo(1, v);
        EXPECT_EQ(v, Variant(QString::number(first + 2)));

        TBillNumber guids(conn.get(), QString(), 3);
        sent();
        Variant g1, g2;
        guids.GetSaveBillNo(1, g1);
        guids.GetSaveBillNo(1, g2);
        // 32 hexadecimal digits, four hyphens and two braces.
        EXPECT_EQ(g1.toString().size(), 38);
        EXPECT_TRUE(g1.toString().startsWith(u'{'));
        EXPECT_EQ(g1.toString(), g1.toString().toUpper());
        EXPECT_NE(g1, g2);
        // An unknown kind answers both calls with an empty text instead of failing.
        TBillNumber other(conn.get(), QStringLiteral("TBC001"), 7);
        other.GetNewBillNo(v);
        EXPECT_EQ(v, Variant(QString()));
        other.GetSaveBillNo(1, v);
        EXPECT_EQ(v, Variant(QString()));
        EXPECT_TRUE(sent().isEmpty()) << "kinds 3 and other kinds ask nothing";
    }
}

TEST_P(ClientClassesTest, LoginAndRightsOfTheOperatorAndTheSuperUser)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        // The first pass grants a right on 2202 further down; without this the second pass would
        // already count that object among the seeded ones.
        direct(QStringLiteral("DELETE FROM TAQ001 WHERE ObjectNo = 2202"));
        auto conn = connect(path);
        TPermission perm(conn.get());
        EXPECT_EQ(perm.Login(2, QStringLiteral("wrong")), LoginWrongPassword);
        // A refused first login leaves the login information empty.
        EXPECT_EQ(perm.LoginInfo.LoginID, 0);
        EXPECT_EQ(perm.Login(99, QStringLiteral("123456")), LoginNoSuchOperator);
        ASSERT_EQ(perm.Login(2, QStringLiteral("123456")), LoginAccepted);
        EXPECT_EQ(perm.LoginInfo.HandlerNo, "0002");
        EXPECT_EQ(perm.LoginInfo.HandlerNm, "采购员");
        EXPECT_GT(perm.LoginInfo.LoginTime.serial(), 40000.0);
        // A wrong password later leaves the earlier login, on the client and on the server.
        EXPECT_EQ(perm.Login(1, QStringLiteral("123456")), LoginWrongPassword);
        // Still operator 2, although the last attempt named operator 1.
        EXPECT_EQ(perm.LoginInfo.LoginID, 2);
        TADODataSet own;
        EXPECT_TRUE(perm.GetOperateList(2201, own));

        TADODataSet rows;
        ASSERT_TRUE(perm.GetObjectList(rows));
        // The seeded objects of the operator (the receipts among them), and one more once he is given it.
        const int seeded = rows.RecordCount();
        EXPECT_GE(seeded, 1);
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 2202, '104')"));
        ASSERT_TRUE(perm.GetObjectList(rows));
        EXPECT_EQ(rows.RecordCount(), seeded + 1) << "a change of rights shows at the next call";

        const auto rights = perm.RightsOn(seed::seeded::PurchaseReceiptObject);
        EXPECT_TRUE(rights->hasRight(104));
        EXPECT_TRUE(rights->hasRight(201));
        EXPECT_FALSE(rights->hasRight(203));
        // An empty text means no restriction. On this object and operation the operator is free as
        // to companies but held to department 02, and the list functions below return true only
        // where nothing restricts him.
        EXPECT_EQ(perm.GetComListText(2201, 201), "");
        EXPECT_EQ(perm.GetDeptListText(2201, 201), "02");
        TADODataSet depts;
        EXPECT_FALSE(perm.GetDeptList(2201, 201, depts)) << "restricted";
        EXPECT_TRUE(perm.GetComList(2201, 201, depts)) << "unrestricted";
        QString com, dept, emp, types;
        // One call gives the four lists together; company and department must agree with the
        // single calls above.
        perm.GetLeashLists(2201, 201, com, dept, emp, types);
        EXPECT_EQ(QStringList({com, dept, emp, types}), QStringList({"", "02", "", ""}));
        // The start is worked out from the current year, so the expected text is too. The missing
        // end comes back as an empty text.
        EXPECT_EQ(perm.GetStartTimeList(2201, 201), QDate(QDate::currentDate().year(), 1, 1).toString(Qt::ISODate));
        EXPECT_EQ(perm.GetEndTimeList(2201, 201), "");
        EXPECT_EQ(perm.GetMoneyList(2201, 201).toCurrency(), Currency::fromInt(50000));

        // This login goes over the same connection and replaces operator 2 on the server, which is
        // what lets the temporary instance further down ask about somebody else.
        TPermission super(conn.get());
        ASSERT_EQ(super.Login(1, QStringLiteral("admin")), LoginAccepted);
        ASSERT_TRUE(super.GetObjectList(rows));
        // Every object of the account set: the two bill kinds and the code tables the seed's modules declare.
        EXPECT_EQ(rows.RecordCount(),
                  scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT ObjectNo, ObjectName, BlKindNo, ObjectTypeNo FROM VAS030_01 "
                                         "WHERE ObjectNo IS NOT NULL) X")).toInt());
        EXPECT_TRUE(super.RightsOn(2201)->hasRight(203));
        // No limit is a Null, not a zero amount, which would read as a limit of nothing.
        EXPECT_TRUE(super.GetMoneyList(2201, 201).isNull());
        // A temporary instance answers for the operator its creator names (the super user may ask).
        TPermission other(conn.get());
        // Only the client's own login information is set here; no login call is made for this
        // instance.
        other.GetLoginInfo()->LoginID = 2;
        EXPECT_EQ(other.GetDeptListText(2201, 201), "02");

        // An empty password travels as empty text, not as the digest of it.
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpNm, StopUseState) VALUES ('0009', 'e', 1)"));
        direct(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo) VALUES (9, '0009')"));
        // The password is set on the server's side, since the case is about what the client sends
        // when it verifies an empty one.
        procedures::setOperatorPassword(*suite, 9, QString());
        TPermission empty(conn.get());
        EXPECT_EQ(empty.LoginVerify(9, QString()), LoginAccepted);
        // Operator 2 has a password, so an empty one is wrong for him and not taken as a missing
        // value.
        EXPECT_EQ(empty.LoginVerify(2, QString()), LoginWrongPassword);
        // Both rows go again, operator before employee, so that the second pass can insert the
        // same numbers.
        direct(QStringLiteral("DELETE FROM TAQ005 WHERE LoginID = 9"));
        direct(QStringLiteral("DELETE FROM TAF074 WHERE EmpNo = '0009'"));


        // A call that cannot be made is not taken for a disabled operator.
        auto broken = brokenConnection(path);
        TPermission cut(broken.get());
        EXPECT_EQ(cut.LoginVerify(2, QStringLiteral("123456")), LoginCallFailed);
    }
}

TEST_P(ClientClassesTest, PoolHandOverIsLoggedAfterTheProcedureSucceeded)
{
    SetLoginInstanceId(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        // The checks below count or read whole tables without naming a bill, so each pass has to
        // begin with both empty.
        direct(QStringLiteral("DELETE FROM TCC010"));
        direct(QStringLiteral("DELETE FROM TAS060"));
        auto conn = loggedIn(path);
        TSwitchToPool pool(conn.get());
        // Kind and number are set once and serve each hand-over until they are changed.
        pool.BlKindNo = QStringLiteral("TCA004");
        pool.BlNo = QStringLiteral("XF0001");
        pool.EnterPool();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TCA004' AND BlNo = 'XF0001'")).toInt(), 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Operation FROM TAS060 WHERE BlNo = 'XF0001'")).toString(), "转入往来");
        // No condition is needed: the hand-over has written the one row in the table. The id ties
        // the entry to this run of the program.
        EXPECT_EQ(scalar(QStringLiteral("SELECT LoginInstanceId FROM TAS060")).toString(), LoginInstanceId());
        EXPECT_EQ(scalar(QStringLiteral("SELECT LoginID FROM TAS060")).toInt(), seed::seeded::OperatorLoginId)
            << "the server's login, not a value of the client";
        // The hand-over gives no note, so its one entry has none.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS060 WHERE Note IS NULL OR Note = ''")).toInt(), 1);
        pool.DeletePool();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TCC010")).toInt(), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS060 WHERE Operation = '删除往来'")).toInt(), 1);

        // A failing hand-over writes no log entry.
        pool.BlNo.clear();
        EXPECT_THROW(pool.UpdatePool(), Exception);
        // The two entries are those of entering and deleting; the refused update without a bill
        // number has added none.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS060")).toInt(), 2);
    }
}

TEST_P(ClientClassesTest, OperationLogEntriesAndTheEndOfTheProgram)
{
    SetLoginInstanceId(QStringLiteral("{AAAAAAAA-2222-3333-4444-555555555555}"));
    QStringList ends;
    // The handler replaces the real end of the program by collecting its message, so the test can
    // go on and look at it.
    SetProgramEndHandler([&](const QString& message) { ends << message; });
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        direct(QStringLiteral("DELETE FROM TAS060"));
        // A row left from the first pass would mark this login instance as ended, and the first
        // write of the second pass would already call the handler.
        direct(QStringLiteral("DELETE FROM TAS060_Ended"));
        auto conn = loggedIn(path);
        TOperationLogByDB log(conn.get());
        log.SetBlKindNo(QStringLiteral("TBC001"));
        log.SetBlNo(Variant::null());
        log.SetOperation(QStringLiteral("保存"));
        log.SetNote(QStringLiteral("n"));
        log.Write();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS060")).toInt(), 0) << "a Null bill number sends nothing";
        // Empty is not Null: an entry without a bill number, such as one about a kind as a whole,
        // is written.
        log.SetBlNo(QString());
        log.Write();
        // The other values stay set between writes, so only the operation is new and both entries
        // carry the same kind and note.
        log.SetOperation(QStringLiteral("删除"));
        log.Write();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS060 WHERE BlKindNo = 'TBC001' AND Note = 'n'")).toInt(), 2);
        EXPECT_TRUE(ends.isEmpty());

        // Marks this login instance as ended. The next write notices it and passes the phrase 6052
        // of the account set to the handler.
        direct(QStringLiteral("INSERT INTO TAS060_Ended (LoginInstanceId) VALUES ('{AAAAAAAA-2222-3333-4444-555555555555}')"));
        log.Write();
        ASSERT_EQ(ends.size(), 1);
        // Taken out and not just read, so that the list is empty again for the second pass.
        EXPECT_EQ(ends.takeFirst(), scalar(QStringLiteral("SELECT PhraseName FROM TAS001 WHERE PhraseNo = 6052")).toString());

        auto broken = brokenConnection(path);
        TOperationLogByDB failing(broken.get());
        failing.SetBlNo(QStringLiteral("B1"));
        try {
            failing.Write();
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            // The operator gets this fixed text, whatever the connection reported underneath.
            EXPECT_EQ(e.message(), "无法记录操作日志，请通知系统管理员。");
        }
    }
    // The handler refers to the local list above and must be gone before that list is.
    SetProgramEndHandler({});
}

TEST_P(ClientClassesTest, ProceduresActForTheOperatorTheProcessLoggedInAs)
{
    using seed::seeded::OperatorLoginId;
    using seed::seeded::SuperUserLoginId;
    SetLoginInstanceId(QStringLiteral("{BBBBBBBB-2222-3333-4444-555555555555}"));
    // The operations of an operator on the purchase receipts, or the server's refusal.
    const auto operations = [](TADOConnection& c, const Variant& loginId) -> QString {
        // A refusal is returned as its message in place of the list, so the same helper serves the
        // allowed and the forbidden cases. A Null operator leaves it to the server to take the one
        // logged in.
        TADOStoredProc p;
        p.SetConnection(&c);
        p.SetProcedureName(QStringLiteral("GetOperateList;1"));
        try {
            // Refresh fetches the parameters of the procedure; the names below can be looked up
            // only after it.
            p.Parameters().Refresh();
            p.Parameters().ParamByName(QStringLiteral("@LoginID")).SetValue(loginId);
            p.Parameters().ParamByName(QStringLiteral("@ObjectNo")).SetValue(seed::seeded::PurchaseReceiptObject);
            p.Open();
        } catch (const Exception& e) {
            return e.message();
        }
        QStringList out;
        for (p.First(); !p.Eof(); p.Next()) out << p.Fields(0).AsString().trimmed();
        return out.join(u',');
    };
    // A log entry, answered with the operator the server wrote it for, or its refusal.
    const auto logEntry = [&](TADOConnection& c) -> QString {
        // With the table emptied first, the row read at the end can only be the one written by
        // this call.
        direct(QStringLiteral("DELETE FROM TAS060"));
        TADOStoredProc p;
        p.SetConnection(&c);
        p.SetProcedureName(QStringLiteral("RAS060;1"));
        try {
            p.Parameters().Refresh();
            p.Parameters().ParamByName(QStringLiteral("@LoginInstanceId")).SetValue(LoginInstanceId());
            p.Parameters().ParamByName(QStringLiteral("@BlNo")).SetValue(QStringLiteral("L1"));
            p.ExecProc();
        } catch (const Exception& e) {
            return e.message();
        }
        return QStringLiteral("for ") + scalar(QStringLiteral("SELECT LoginID FROM TAS060")).toString();
    };
    // The refusals are recognised by a part of their text: "not yet logged in" here, "cannot act
    // for operator" in the next one.
    const QString noLogin = QStringLiteral("尚未登录");
    const QString notForOthers = QStringLiteral("不能代替操作员");

    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        // The three connections of this process.
        auto main = connect(path);
        // These two are opened but never given a login before the first checks. They go away with
        // the end of the pass, and the next pass again expects nobody to be logged in.
        std::unique_ptr<TADOConnection> report, data;
        for (auto [conn, name] : {std::pair{&report, "VQReportGetDataCon"}, std::pair{&data, "VQDBConnGetData"}}) {
            *conn = std::make_unique<TADOConnection>(QString::fromLatin1(name));
            (*conn)->SetConnectionString(connectionString());
            (*conn)->ForceLocal = path == Path::Local;
            (*conn)->Open();
        }

        EXPECT_TRUE(operations(*main, OperatorLoginId).contains(noLogin)) << operations(*main, OperatorLoginId).toStdString();
        EXPECT_TRUE(logEntry(*data).contains(noLogin));
        // The refused entry above must not have been written either.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS060")).toInt(), 0);

        // The ordinary operator logs in on the main connection: the report and
        // data connections act for him too, and for him only.
        ASSERT_EQ(logIn(*main, OperatorLoginId, seededPassword(OperatorLoginId)), 0);
        // Kept as the yardstick: the other connections, and later the super user asking about this
        // operator, must get the very same list.
        const QString own = operations(*main, OperatorLoginId);
        EXPECT_TRUE(own.split(u',').contains(QStringLiteral("104"))) << own.toStdString();
        EXPECT_EQ(operations(*report, OperatorLoginId), own);
        EXPECT_EQ(operations(*data, Variant::null()), own) << "no operator named: the logged-in one";
        EXPECT_TRUE(operations(*main, SuperUserLoginId).contains(notForOthers));
        // The call names no operator; the 2 comes from the login made on the main connection.
        EXPECT_EQ(logEntry(*data), QStringLiteral("for 2"));

        // The super user's login on the report connection replaces it; he may ask about others.
        ASSERT_EQ(logIn(*report, SuperUserLoginId, seededPassword(SuperUserLoginId)), 0);
        // Asked on the main connection although the login was made on the report one: the
        // operator's list is unchanged, but now it is the super user who asks.
        EXPECT_EQ(operations(*main, OperatorLoginId), own);
        EXPECT_TRUE(operations(*main, SuperUserLoginId).split(u',').contains(QStringLiteral("203")));
        EXPECT_EQ(logEntry(*main), QStringLiteral("for 1"));

        // A failed login changes nothing; a new one replaces it, and the ordinary
        // operator again may not ask for the super user's.
        EXPECT_EQ(logIn(*data, OperatorLoginId, QStringLiteral("wrong")), 2);
        EXPECT_TRUE(operations(*main, SuperUserLoginId).split(u',').contains(QStringLiteral("203")));
        ASSERT_EQ(logIn(*data, OperatorLoginId, seededPassword(OperatorLoginId)), 0);
        // The login made on the data connection has taken the super user's place on the report
        // connection as well.
        EXPECT_TRUE(operations(*report, SuperUserLoginId).contains(notForOthers));
    }
}

TEST_P(ClientClassesTest, OperatorsAndOlderApprovalAnswersAreWrittenOnlyForTheLoggedInOperator)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = loggedIn(path);
        // Somebody else's answer in the older engine is refused before it is looked at.
        TADOStoredProc p;
        p.SetConnection(conn.get());
        p.SetProcedureName(QStringLiteral("Paw_Examine;1"));
        p.Parameters().Refresh();
        p.Parameters().ParamByName(QStringLiteral("@BillNo")).SetValue(QStringLiteral("B1"));
        p.Parameters().ParamByName(QStringLiteral("@BlTypeNo")).SetValue(QStringLiteral("TAB001"));
        // The logged-in operator is employee 0002, so 0001 makes this the answer of another
        // person.
        p.Parameters().ParamByName(QStringLiteral("@ExamineManNo")).SetValue(QStringLiteral("0001"));
        p.Parameters().ParamByName(QStringLiteral("@ExamineResultNo")).SetValue(QStringLiteral("YES"));
        EXPECT_THROW(p.ExecProc(), Exception);
        // Nor may the client make himself another employee, a super handler or an approver by SQL.
        for (const char* text : {"UPDATE TAQ005 SET HandlerTypeNo = 1 WHERE LoginID = 2",
                                 "INSERT INTO TAW003 (BlTypeNo, BlNo, ExamineManNo, ExamineLayNo) VALUES ('TAB001', 'B1', '0002', 1)",
                                 "DELETE FROM TAW004"}) {
            // A fresh command for each text, so that a refused one leaves nothing behind for the
            // next.
            TADOCommand cmd;
            cmd.SetConnection(conn.get());
            cmd.SetCommandText(QString::fromLatin1(text));
            EXPECT_THROW(cmd.Execute(), Exception) << text;
        }
        // The type is still the seeded 3, so the refused update has not gone through in part.
        EXPECT_EQ(scalar(QStringLiteral("SELECT HandlerTypeNo FROM TAQ005 WHERE LoginID = 2")).toInt(), 3);
    }
}

TEST_P(ClientClassesTest, TableWriterInBothModes)
{
    // Made once for the four runs of two paths and two modes; each run empties it and puts rows 5,
    // 6 and 7 back.
    suite->executeScript(QStringLiteral("CREATE TABLE TWriterTest (ID INTEGER PRIMARY KEY, Code VARCHAR(20), Name VARCHAR(40), Qty INTEGER)"));
    for (Path path : BothPaths)
        for (int mode : {0, 1}) {
            SCOPED_TRACE(std::string(pathName(path)) + " mode " + std::to_string(mode));
            direct(QStringLiteral("DELETE FROM TWriterTest"));
            for (int id : {5, 6, 7})
                direct(QStringLiteral("INSERT INTO TWriterTest (ID, Code, Name, Qty) VALUES (%1, 'c%1', 'n%1', %1)").arg(id));
            // A table no object owns is written by the super user only.
            auto conn = loggedIn(path, seed::seeded::SuperUserLoginId);
            TADODataSet ds;
            ds.SetConnection(conn.get());
            ds.SetCommandText(QStringLiteral("SELECT ID, Code, Name, Qty FROM TWriterTest ORDER BY ID"));
            // In batch mode the edits stay in the data set as pending changes until the writer
            // sends them; otherwise there would be nothing left for it to find.
            ds.SetLockType(ltBatchOptimistic);
            ds.Open();
            TDBWriter writer(QStringLiteral("TWriterTest"), QStringLiteral("ID"), QStringLiteral("ID,Code,Name,Qty"));

            // Nothing changed: nothing is sent.
            sent();
            // Having nothing to save counts as success, not as a failure.
            EXPECT_TRUE(writer.SaveChanges(ds, mode));
            EXPECT_FALSE(sent().contains(QStringLiteral("Command.Excute")));

            ds.Append();
            ds.FieldByName(QStringLiteral("ID")).SetValue(8);
            // The empty code is expected back as NULL. The name below holds a quote, colons, a
            // semicolon and the look of a parameter, and must arrive as plain data in both modes.
            ds.FieldByName(QStringLiteral("Code")).SetValue(QString());
            ds.FieldByName(QStringLiteral("Name")).SetValue(QStringLiteral("O'Brien: 1;2 :Qty"));
            ds.FieldByName(QStringLiteral("Qty")).SetValue(-3);
            ds.Post();
            ds.Locate(QStringLiteral("ID"), 6);
            ds.Edit();
            // A value that would end the text and run a second statement if it were pasted into
            // the SQL; rows 6, 7 and 8 being there at the end shows that it was stored as text.
            ds.FieldByName(QStringLiteral("Name")).SetValue(QStringLiteral("x'; DELETE FROM TWriterTest; --"));
            ds.Post();
            // Row 5 deleted; key 7 listed too but still among the rows.
            ds.Locate(QStringLiteral("ID"), 5);
            // The filter serves here as the list of deleted keys, each followed by a comma and put
            // in front. "5," and then "7," give "7,5,". A listed key that still has its row, such
            // as 7, must not be deleted.
            ds.SetFilter(QStringLiteral("5,") + ds.Filter());
            ds.Delete();
            ds.SetFilter(QStringLiteral("7,") + ds.Filter());
            // Puts the cursor on a known row, so the check after the save can tell whether the
            // writer moved it.
            ds.Locate(QStringLiteral("ID"), 6);
            const QString filter = ds.Filter();
            EXPECT_EQ(filter, "7,5,");

            // An unknown mode is refused with false and must leave the pending changes alone,
            // since the save after it still has to find them.
            EXPECT_FALSE(writer.SaveChanges(ds, 2));
            EXPECT_TRUE(writer.SaveChanges(ds, mode));
            // The save gives back the key list and the current row as it found them; clearing the
            // list is left to the caller.
            EXPECT_EQ(ds.Filter(), filter);
            EXPECT_EQ(ds.FieldByName(QStringLiteral("ID")).Value().toInt(), 6);

            auto rows = procedures::ProcSql(*suite).open(QStringLiteral("SELECT ID, Code, Name, Qty FROM TWriterTest ORDER BY ID"));
            // Row 5 is gone, 6 has only its name changed, 7 is untouched and 8 is new. Null is
            // spelled out so that it cannot pass for an empty code.
            QStringList got;
            while (rows->next())
                got << QStringLiteral("%1|%2|%3|%4")
                           .arg(rows->getString(0), rows->isNull(1) ? QStringLiteral("NULL") : rows->getString(1),
                                rows->getString(2), rows->getString(3));
            EXPECT_EQ(got, QStringList({"6|c6|x'; DELETE FROM TWriterTest; --|6", "7|c7|n7|7", "8|NULL|O'Brien: 1;2 :Qty|-3"}))
                << got.join(u'\n').toStdString();
        }
}

} // namespace

// TEST_P only defines the tests; without this instantiation none of them would run.
ORVIA_BOTH_BACKENDS(ClientClassesTest);
