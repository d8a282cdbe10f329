// The data server and the client transport together, over real TCP on
// loopback, on SQLite and on PostgreSQL.
#include "tests/support/ServerFixture.h"
#include "services/localservice/ServiceRecord.h"
#include "database/procedures/ProcedureRegistry.h"
#include "protocol/PackSeal.h"
#include "protocol/PackText.h"
#include "platform/core/Gbk.h"
#include "platform/core/Guid.h"
#include "platform/db/RecordsetFile.h"
#include "services/dataserver/InProcessDataServer.h"

using namespace orvia;
using namespace orvia::testing;
using procedures::ProcedureCall;
using procedures::ProcedureDefinition;
using procedures::ProcedureParameter;
using procedures::ProcedureRegistry;

namespace {

// Procedures for the tests only; the account set's own come from database/procedures.
void registerTestProcedures()
{
    // A local static is initialised once per process, so the procedures are registered a single
    // time although SetUp calls this function before each test. Everything else sits inside the
    // lambda for that reason.
    static const bool once = [] {
        ProcedureDefinition add;
        // Registered with the ";1" suffix, but the tests also ask for "testadd" and "TestAdd", so
        // these three names must all lead to this one definition.
        add.name = QStringLiteral("TestAdd;1");
        // The order counts: a test takes the output by position, as Items(3), and expects four
        // parameters, the return value included.
        add.parameters = {{QStringLiteral("@RETURN_VALUE"), ftInteger, pdReturnValue, 0, {}},
                          {QStringLiteral("@A"), ftInteger, pdInput, 0, {}},
                          {QStringLiteral("@B"), ftInteger, pdInput, 0, {}},
                          {QStringLiteral("@Sum"), ftInteger, pdOutput, 0, {}}};
        // Gives the sum back by two routes, so a test can tell which of them arrived: as the
        // output @Sum and as the only row of the cursor, in column Total. The return value is a
        // fixed 1, not the sum. With 2 and 40, @Sum and Total are both 42.
        add.body = [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
            const int64_t sum = call.param(QStringLiteral("@A")).value.toInt64() + call.param(QStringLiteral("@B")).value.toInt64();
            call.param(QStringLiteral("@Sum")).value = Variant(sum);
            call.setReturnValue(Variant(1));
            const Variant args[] = {Variant(sum)};
            return call.connection().query(
                call.connection().backend() == db::Backend::PostgreSQL ? QStringLiteral("SELECT $1::integer AS Total")
                                                                        : QStringLiteral("SELECT ? AS Total"),
                args);
        };
        ProcedureRegistry::instance().registerProcedure(std::move(add));

        // Holds its row back for the connection's next exchange.
        ProcedureDefinition later;
        // Because the insert is deferred, a duplicate Code does not fail while this body runs. The
        // body ends normally and the error comes up later, when something else uses the connection
        // or the transaction commits.
        later.name = QStringLiteral("TestInsertLater");
        later.parameters = {{QStringLiteral("@ID"), ftInteger, pdInput, 0, {}}, {QStringLiteral("@Code"), ftString, pdInput, 20, {}}};
        // The cursor is null because the procedure has no rows to give; its only effect is the
        // deferred insert. Price is left out of the insert and stays null.
        later.body = [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
            const Variant args[] = {call.param(QStringLiteral("@ID")).value, call.param(QStringLiteral("@Code")).value};
            call.connection().executeDeferred(call.connection().backend() == db::Backend::PostgreSQL
                                                  ? QStringLiteral("INSERT INTO TItem (ID, Code, Qty) VALUES ($1, $2, 1)")
                                                  : QStringLiteral("INSERT INTO TItem (ID, Code, Qty) VALUES (?, ?, 1)"),
                                              args);
            return nullptr;
        };
        ProcedureRegistry::instance().registerProcedure(std::move(later));

        ProcedureDefinition fail;
        // Takes no parameters and always throws, so that a test can look at the error answer
        // alone.
        fail.name = QStringLiteral("TestLongError");
        fail.body = [](const ProcedureCall&) -> std::unique_ptr<db::Cursor> {
            throw EDatabaseError(QString(125, u'错') + QString(5, u'!')); // 250 bytes as GBK
        };
        ProcedureRegistry::instance().registerProcedure(std::move(fail));

        // Commits a row, then hands back texts that GBK cannot hold.
        ProcedureDefinition outside;
        outside.name = QStringLiteral("TestOutsideGbk");
        outside.parameters = {{QStringLiteral("@Text"), ftString, pdOutput, 40, {}}};
        // The insert makes this a call that wrote, which a second run would repeat and fail on the
        // key 90. The text is one character GBK holds, one beyond the basic plane that takes two
        // UTF-16 units, and one Thai letter. The client must see one question mark for each of the
        // last two: three characters from four units.
        outside.body = [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
            call.connection().execute(QStringLiteral("INSERT INTO TItem (ID, Code, Qty, Price) VALUES (90, 'X-90', 1, 1.5)"));
            call.param(QStringLiteral("@Text")).value = Variant(QString::fromUtf16(u"号\U0001F600\u0E01"));
            return nullptr;
        };
        ProcedureRegistry::instance().registerProcedure(std::move(outside));

        ProcedureDefinition outsideError;
        outsideError.name = QStringLiteral("TestOutsideGbkError");
        // The same kind of text on the error path: here the message of the exception, not an
        // output parameter, has to be turned into GBK for the answer.
        outsideError.body = [](const ProcedureCall&) -> std::unique_ptr<db::Cursor> {
            throw EDatabaseError(QString::fromUtf16(u"错\U0001F600"));
        };
        ProcedureRegistry::instance().registerProcedure(std::move(outsideError));

        // Adds one to an item's quantity, in the transaction the server gives it alone.
        ProcedureDefinition bump;
        bump.name = QStringLiteral("TestBumpConfined");
        bump.parameters = {{QStringLiteral("@ID"), ftInteger, pdInput, 0, {}}};
        // Deliberately not repeatable: each run adds one more, so Qty shows how many times the
        // procedure really ran.
        bump.body = [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
            const Variant args[] = {call.param(QStringLiteral("@ID")).value};
            call.connection().execute(call.connection().backend() == db::Backend::PostgreSQL
                                          ? QStringLiteral("UPDATE TItem SET Qty = Qty + 1 WHERE ID = $1")
                                          : QStringLiteral("UPDATE TItem SET Qty = Qty + 1 WHERE ID = ?"),
                                      args);
            return nullptr;
        };
        // Has to be set before the next line, which moves the definition into the registry.
        bump.confinedToItsTransaction = true;
        ProcedureRegistry::instance().registerProcedure(std::move(bump));
        return true;
    }();
    (void)once;
}

// Fixture whose tests each start with an open session and an empty TItem. Work under test goes
// through remote() and the client's Remote functions; db reaches the account set's database
// without the client transport, to prepare data and to check what was really stored. Tests that
// need a damaged connection put a relay between client and server, and tests that need a server
// without memory start a new one.
class DataServerTest : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // A skip or a fatal failure inside the base SetUp only leaves that function, not this one.
        // Without this check the lines below would use a server that may not have come up.
        if (IsSkipped() || HasFatalFailure()) return;
        registerTestProcedures();
        RemoteConnOpen(remote());
        // The first text is for SQLite and the second for PostgreSQL. The primary key and the
        // unique Code are what the tests break on purpose to make a write fail, and Qty and Price
        // accept null, so shorter inserts work too.
        db->executeScript(sql("CREATE TABLE TItem (ID INTEGER PRIMARY KEY, Code VARCHAR(20) NOT NULL UNIQUE, Qty INTEGER, Price FLOAT)",
                 "CREATE TABLE TItem (ID integer PRIMARY KEY, Code varchar(20) NOT NULL UNIQUE, Qty integer, Price double precision)"));
    }

    // The placeholders have no names, so the parameters must be created in the order of the
    // question marks. Price is always 1.5, a value some tests expect to find again in rows they
    // did not change.
    void insertItem(int id, const QString& code, int qty, const RemoteConnection& conn)
    {
        TParameters p;
        p.CreateParameter(QStringLiteral("ID"), ftInteger, pdInput, 0, Variant(id));
        p.CreateParameter(QStringLiteral("Code"), ftString, pdInput, 20, Variant(code));
        p.CreateParameter(QStringLiteral("Qty"), ftInteger, pdInput, 0, Variant(qty));
        RemoteCommandExecute(conn, QStringLiteral("INSERT INTO TItem (ID, Code, Qty, Price) VALUES (?, ?, ?, 1.5)"), p);
    }
    void insertItem(int id, const QString& code, int qty) { insertItem(id, code, qty, remote()); }

    // One failing batch and the beginning of the message it must give. Only the beginning is
    // compared, because the rest depends on the error itself.
    struct NamedFailure {
        std::vector<BatchUpdateEntry> entries;
        const char16_t* named; // how the answer begins
    };
    // Each batch fails, naming one entry as given, and leaves TItem with its one row.
    void expectNamedFailures(std::span<const NamedFailure> cases)
    {
        // The cases run one after another on the same table. That works only because each batch
        // must be undone completely: a row left by one case would change the outcome of the next.
        // Failures are reported with the case number and do not stop the loop.
        for (size_t n = 0; n < cases.size(); ++n) {
            try {
                RemoteBatchUpdate(remote(), cases[n].entries);
                ADD_FAILURE() << "case " << n << " passed";
            } catch (const EDataServerError& e) {
                EXPECT_TRUE(e.message().startsWith(QString::fromUtf16(cases[n].named))) << n << ": " << e.message().toStdString();
                // The phrase that names an entry must occur once. Twice would mean that an error
                // already naming its entry was wrapped again on its way out.
                EXPECT_EQ(e.message().count(QStringLiteral("批量更新第")), 1) << n << ": " << e.message().toStdString();
            }
            // Holds only if the calling test inserted exactly one row before and none of the
            // batches kept anything.
            EXPECT_EQ(count(QStringLiteral("TItem")), 1) << n;
        }
    }

    // Sorted by ID, so order()[0] is the row with the lowest ID. The tests pick the rows to change
    // by that position.
    std::shared_ptr<Recordset> openItems()
    {
        TParameters none;
        return loadRecordset(RemoteDataSetOpen(remote(), QStringLiteral("SELECT ID, Code, Qty, Price FROM TItem ORDER BY ID"), none));
    }
};

TEST_P(DataServerTest, OpensWithParametersAndRunsCommands)
{
    insertItem(1, QStringLiteral("A-1"), 5);
    insertItem(2, QStringLiteral("B-2"), 7);
    TParameters p;
    p.CreateParameter(QStringLiteral("Qty"), ftInteger, pdInput, 0, Variant(6));
    // The bound value 6 lies between the two quantities, 5 and 7, so exactly the second row passes
    // the filter.
    const auto rs = loadRecordset(
        RemoteDataSetOpen(remote(), QStringLiteral("SELECT ID, Code FROM TItem WHERE Qty > ? ORDER BY ID"), p));
    ASSERT_EQ(rs->rowCount(), 1u);
    EXPECT_EQ(cell(*rs, 0, QStringLiteral("Code")).toString(), QStringLiteral("B-2"));

    RemoteQueryExecute(remote(), QStringLiteral("UPDATE TItem SET Qty = Qty + 1"));
    const auto all = loadRecordset(RemoteQueryOpen(remote(), queryText({QStringLiteral("SELECT SUM(Qty) AS Total"),
                                                                         QStringLiteral("FROM TItem")})));
    // The update without a filter raised both rows by one: 6 + 8 = 14. The query text was joined
    // from two lines, so this also shows that a statement may span lines.
    EXPECT_EQ(cell(*all, 0, QStringLiteral("Total")).toInt64(), 14);

    TParameters described;
    RemoteDataSetGetParams(remote(), QStringLiteral("SELECT * FROM TItem WHERE ID = ? AND Code <> '?'"), described);
    // Only the first question mark is a placeholder. The one between quotes is part of a string
    // and must not be counted.
    EXPECT_EQ(described.Count(), 1);

    // A SQL error reaches the caller with the backend's text.
    EXPECT_THROW(RemoteQueryOpen(remote(), QStringLiteral("SELECT * FROM NoSuchTable")), EDataServerError);
}

// Opens a session with four connection strings that must all be refused, each with its own
// message: no database given, a name that is a path, a name with a space, and a well-formed name
// that does not exist. Then it checks that a key already in use cannot change its string.
TEST_P(DataServerTest, ConnectionStringsNameOnlyExistingAccountSets)
{
    struct Case {
        const char* connectionString;
        const char16_t* message; // null: the backend's case below
    } cases[] = {
        {"Provider=SQLOLEDB.1;User ID=sa", u"连接字符串没有指定账套数据库。"},
        {"Initial Catalog=../etc/passwd", u"账套数据库名“../etc/passwd”无效。"},
        {"Database=a b", u"账套数据库名“a b”无效。"},
        {"Initial Catalog=NoSuchSuite", nullptr},
    };
    // One key for all: a session whose database did not open keeps no hold on its key.
    for (const Case& c : cases) {
        // The key number is the same in every round on purpose. If a refused open kept the key,
        // the second round would fail with a message about the session and not with the one
        // expected.
        const RemoteConnection conn{QStringLiteral("DBConn"), GetSessionKey(QStringLiteral("DBConn"), 99),
                                    QString::fromLatin1(c.connectionString)};
        try {
            RemoteConnOpen(conn);
            ADD_FAILURE() << c.connectionString << " opened";
        } catch (const EDataServerError& e) {
            if (c.message) {
                EXPECT_EQ(e.message(), QString::fromUtf16(c.message));
            } else if (!isPg()) {
                // The two backends word this case differently: with SQLite the message says the
                // database does not exist, while with PostgreSQL it leaves open whether the
                // database or the server is the trouble.
                EXPECT_EQ(e.message(), QStringLiteral("账套数据库“NoSuchSuite”不存在。"));
            } else {
                EXPECT_EQ(e.message(), QStringLiteral("无法连接账套“NoSuchSuite”的数据库（数据库不存在或数据库服务器不可用）。"
                                                      "详细原因已记入数据服务器日志。"));
            }
        }
    }
    // A session key stays with the connection string it was opened with.
    RemoteConnection other = remote();
    // The database is the same and only an extra attribute differs, so the comparison must be on
    // the text of the whole string, not on the database it names.
    other.connectionString += QStringLiteral(";Application Name=x");
    EXPECT_THROW(RemoteConnOpen(other), EDataServerError);
}

// The client's own process runs local connections' requests the same way:
// a first open that failed leaves the key free for a corrected connection string.
TEST_P(DataServerTest, InProcessFailedOpenKeepsNoHoldOnItsKey)
{
    // Takes the same configuration as the networked server, but requests are handed to run()
    // directly, without a socket or the client transport between.
    dataserver::InProcessDataServer local(serverConfig());
    const QByteArray key = toGbk(GetSessionKey(QStringLiteral("LocalConn"), 98));
    // Returns an empty string when the answer's command is RETURN, and otherwise the error text
    // from the answer's first part. The checks below therefore compare with an empty string for
    // success.
    auto openWith = [&](const QString& connectionString) {
        const QByteArray text = toGbk(connectionString);
        const std::vector<QByteArrayView> parts{key, text};
        // The parts are only views, so key and text must live until the pack has been built. The
        // answer is kept in a local for the same reason, until its text has been copied out.
        const TDataPack answer = local.run(QStringLiteral("LocalConn"), BuildDataPack(QStringLiteral("Conn.Open"), parts));
        std::vector<QByteArrayView> got;
        const QString command = answer.Unpack(&got);
        return command == u"RETURN" ? QString() : fromGbk(got.empty() ? QByteArray() : got[0].toByteArray());
    };
    EXPECT_EQ(openWith(QStringLiteral("Initial Catalog=../x")), QStringLiteral("账套数据库名“../x”无效。"));
    // Only checked for not being empty, since the wording for a database that does not exist
    // depends on the backend.
    EXPECT_FALSE(openWith(QStringLiteral("Initial Catalog=NoSuchSuite")).isEmpty());
    // The same key as in the two refused opens above, now with a string that works.
    EXPECT_EQ(openWith(connectionString()), QString());
    // Once open, the key stays with its connection string.
    EXPECT_EQ(openWith(connectionString() + QStringLiteral(";Application Name=x")),
              QStringLiteral("会话已用另一个连接字符串打开。"));
}

TEST_P(DataServerTest, StoredProceduresRunThroughTheRegistry)
{
    TParameters p;
    // Asks the server for the procedure's parameters and fills p with them, from a name in lower
    // case and without the suffix. The later calls use this same list.
    RemoteStoredProcSetName(remote(), QStringLiteral("testadd"), p);
    ASSERT_EQ(p.Count(), 4);
    EXPECT_EQ(p.Items(3).Direction, pdOutput);
    p.ParamByName(QStringLiteral("@A")).Value = Variant(2);
    p.ParamByName(QStringLiteral("@B")).Value = Variant(40);

    // The list goes both ways: @A and @B are read from it, and @Sum and @RETURN_VALUE are written
    // back into it. The last argument asks for the rows as well, which come back as the function's
    // result.
    const QByteArray rows = RemoteStoredProcExecute(remote(), QStringLiteral("TestAdd;1"), p, true);
    EXPECT_EQ(p.ParamByName(QStringLiteral("@Sum")).Value.toInt64(), 42);
    EXPECT_EQ(p.ParamByName(QStringLiteral("@RETURN_VALUE")).Value.toInt64(), 1);
    EXPECT_EQ(cell(*loadRecordset(rows), 0, QStringLiteral("Total")).toInt64(), 42);

    // "F" loads no rows; the outputs still arrive.
    p.ParamByName(QStringLiteral("@Sum")).Value = Variant::null();
    // @Sum was set to null just before, so finding 42 again proves that this call delivered it and
    // that it is not left over from the call above.
    EXPECT_TRUE(RemoteStoredProcExecute(remote(), QStringLiteral("TestAdd"), p, false).isEmpty());
    EXPECT_EQ(p.ParamByName(QStringLiteral("@Sum")).Value.toInt64(), 42);

    try {
        RemoteStoredProcExecute(remote(), QStringLiteral("NoSuchProc;1"), p, false);
        FAIL() << "an unknown procedure ran";
    } catch (const EDataServerError& e) {
        // The message quotes the name as the caller gave it, suffix included.
        EXPECT_EQ(e.message(), QStringLiteral("存储过程“NoSuchProc;1”不存在。"));
    }
}

TEST_P(DataServerTest, ErrorAnswersOfAnyLengthAreRaised)
{
    // 250 bytes of message: longer than the 200 bytes below which answers used to be checked.
    TParameters p;
    try {
        RemoteStoredProcExecute(remote(), QStringLiteral("TestLongError"), p, false);
        FAIL() << "a 250-byte error answer passed for a success";
    } catch (const EDataServerError& e) {
        // Compares the whole text, so a message cut short on the way would fail here as well as
        // one taken for a success.
        EXPECT_EQ(e.message(), QString(125, u'错') + QString(5, u'!'));
    }
}

TEST_P(DataServerTest, TextsOutsideGbkAreAnsweredAndACommittedRequestRunsOnce)
{
    // The answer of a committed call carries a text GBK cannot hold; its first
    // answer is lost on the way, so the resend must get the remembered one.
    FaultyRelay relay(SocketAddress{QStringLiteral("127.0.0.1"), serverPort()});
    // From here on the client talks to the relay, which passes the traffic on to the real server.
    ASSERT_TRUE(ConnectDataServer(relay.serverText()));
    relay.cutAnswers = 1;
    // Read after connecting and before the call, so the difference below counts only what the call
    // itself caused.
    const int64_t before = server().requestsRun();
    TParameters p;
    RemoteStoredProcExecute(remote(), QStringLiteral("TestOutsideGbk"), p, false);
    EXPECT_EQ(p.ParamByName(QStringLiteral("@Text")).Value.toString(), QStringLiteral("号??"));
    // The relay saw the request twice, but the server ran it once: the second time it gave the
    // remembered answer. The single row confirms it, as another run would have tried to insert ID
    // 90 again.
    EXPECT_EQ(relay.requestsSeen, 2);
    EXPECT_EQ(server().requestsRun() - before, 1);
    EXPECT_EQ(count(QStringLiteral("TItem")), 1);

    // An error text of the same kind is shown, not a closed connection.
    try {
        RemoteStoredProcExecute(remote(), QStringLiteral("TestOutsideGbkError"), p, false);
        FAIL() << "the error passed for a success";
    } catch (const EDataServerError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("错?"));
    }
}

// Sends ready-made packs under a GUID chosen here, because the ordinary client calls would take a
// new one each time and no request could be repeated. The server is replaced between the sendings,
// so whatever it still knows about a request must come from the database.
TEST_P(DataServerTest, ACommittedWriteSentAgainAfterARestartIsAnsweredFromTheAccountSet)
{
    // The same request with the same GUID, as a client sends it again when the
    // server went away before answering. ID is the key: a second run would fail.
    TParameters p;
    p.CreateParameter(QStringLiteral("ID"), ftInteger, pdInput, 0, Variant(7));
    // A command request has four parts in this order: session key, connection string, SQL text and
    // packed parameters. Text goes over in GBK.
    const QByteArray key = toGbk(remote().sessionKey), cs = toGbk(connectionString());
    const QByteArray sql = toGbk(QStringLiteral("INSERT INTO TItem (ID, Code, Qty, Price) VALUES (?, 'R-7', 1, 1.5)"));
    const QByteArray params = toGbk(ParamsToPackText(p));
    const TDataPack request = BuildDataPack(QStringLiteral("Command.Excute"), {key, cs, sql, params});
    const QString guid = newGuidText();
    SendDataPackAs(QStringLiteral("DBConn"), request, guid);

    dataserver::DataServerConfig config = serverConfig();
    // The new server must take over the old one's port, since the client goes on sending to the
    // address it already has.
    config.listen.port = serverPort();
    startServer(config); // a new server: nothing of the first one's memory
    // Read only now, after the restart, because server() refers to the new server and the counter
    // of the old one would mean nothing here.
    const int64_t before = server().requestsRun();
    EXPECT_NO_THROW(SendDataPackAs(QStringLiteral("DBConn"), request, guid));
    EXPECT_EQ(count(QStringLiteral("TItem")), 1);
    EXPECT_EQ(server().requestsRun() - before, 0); // answered, not run

    // A new GUID is a new request: it runs, and fails on the key.
    EXPECT_THROW(SendDataPackAs(QStringLiteral("DBConn"), request, newGuidText()), EDataServerError);
    // A failed request leaves no record: after the row is gone, its resend runs.
    const QString failedGuid = newGuidText();
    EXPECT_THROW(SendDataPackAs(QStringLiteral("DBConn"), request, failedGuid), EDataServerError);
    exec(QStringLiteral("DELETE FROM TItem"));
    // Restarting drops any error the server may still remember for this GUID. If the failure had
    // been recorded in the database, the next sending would be answered with it and no row would
    // appear.
    startServer(config);
    EXPECT_NO_THROW(SendDataPackAs(QStringLiteral("DBConn"), request, failedGuid));
    EXPECT_EQ(count(QStringLiteral("TItem")), 1);

    // Only requests that wrote are recorded: a read-only call leaves nothing.
    auto recorded = [&] {
        auto c = db->query(QStringLiteral("SELECT COUNT(*) FROM DoneRequest"));
        return c->next() ? c->getInt64(0) : -1;
    };
    const int64_t afterWrites = recorded();
    EXPECT_EQ(afterWrites, 3); // the first insert, the delete, and the failed one's second run
    TParameters sum;
    sum.CreateParameter(QStringLiteral("@A"), ftInteger, pdInput, 0, Variant(1));
    sum.CreateParameter(QStringLiteral("@B"), ftInteger, pdInput, 0, Variant(2));
    RemoteStoredProcExecute(remote(), QStringLiteral("TestAdd;1"), sum, true);
    // A statement that could write but matches no row must be treated like a read. Together with
    // the procedure call above, which only selects, it has to leave the count unchanged.
    exec(QStringLiteral("UPDATE TItem SET Qty = 0 WHERE 1 = 0"));
    EXPECT_EQ(recorded(), afterWrites);

    // The answers are other clients' results: no client SQL reads or writes them.
    TParameters none;
    // The table can be read through db, as above, but not through the client's query path.
    EXPECT_THROW(RemoteDataSetOpen(remote(), QStringLiteral("SELECT Answer FROM DoneRequest"), none), EDataServerError);
    EXPECT_THROW(exec(QStringLiteral("DELETE FROM DoneRequest")), EDataServerError);
}

TEST_P(DataServerTest, AWriteSentAgainAfterARestartIsNotDoneTwiceWhateverASecondRunWouldDo)
{
    // Each request adds to item 7's quantity once. Sent again with the same GUID
    // to a new server (nothing of the first one's memory), it is answered from
    // the account set's record, whether a second run would write again, would
    // write nothing, or would fail.
    const QByteArray key = toGbk(remote().sessionKey), cs = toGbk(connectionString());
    // Packs integer parameters by name into the form a request carries, so that the cases below
    // can be written in one line each.
    const auto params = [](std::initializer_list<std::pair<const char*, int>> values) {
        TParameters p;
        for (const auto& [name, value] : values) p.CreateParameter(QString::fromLatin1(name), ftInteger, pdInput, 0, Variant(value));
        return toGbk(ParamsToPackText(p));
    };
    const QByteArray bump = toGbk(QStringLiteral("UPDATE TItem SET Qty = Qty + 1 WHERE ID = 7"));
    // One request to be sent twice, and the amount its first run adds to the quantity. The second
    // sending must add nothing.
    struct Case {
        const char* what;
        TDataPack request;
        int added;
    };
    // After key and connection string, a batch carries a count of parts by fours: kind, flag, text
    // and parameters. Kind 1 is a command and 2 a procedure. The second case filters on Qty = 1,
    // so after its first run, with Qty at 2, it would match nothing. The batch adds 2, one by its
    // command and one by its procedure, and its insert of ID 8 would break the key if run again.
    const Case cases[] = {
        {"a command that would add again", BuildDataPack(QStringLiteral("Command.Excute"), {key, cs, bump, QByteArray()}), 1},
        {"a command that would write nothing",
         BuildDataPack(QStringLiteral("Command.Excute"),
                       {key, cs, toGbk(QStringLiteral("UPDATE TItem SET Qty = Qty + 1 WHERE ID = 7 AND Qty = 1")), QByteArray()}),
         1},
        {"a batch of a command, an insert that would fail and a procedure",
         BuildDataPack(QStringLiteral("BatchDataSet.UpData"),
                       {key, cs, QByteArray("1"), QByteArray("0"), bump, QByteArray(), QByteArray("1"), QByteArray("0"),
                        toGbk(QStringLiteral("INSERT INTO TItem (ID, Code, Qty) VALUES (8, 'R-8', 1)")), QByteArray(),
                        QByteArray("2"), QByteArray("0"), QByteArray("TestBumpConfined"), params({{"@ID", 7}})}),
         2},
        {"a procedure alone", BuildDataPack(QStringLiteral("Store.Excute"), {key, cs, QByteArray("TestBumpConfined"), params({{"@ID", 7}}), QByteArray("F")}), 1},
    };
    dataserver::DataServerConfig config = serverConfig();
    config.listen.port = serverPort();
    // Reads the quantity directly from the database; -1 means item 7 is gone.
    const auto qty = [&] {
        auto c = db->query(QStringLiteral("SELECT Qty FROM TItem WHERE ID = 7"));
        return c->next() ? c->getInt64(0) : -1;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts every case back to one row with quantity 1. This also removes the row with ID 8
        // that the batch leaves behind.
        exec(QStringLiteral("DELETE FROM TItem"));
        insertItem(7, QStringLiteral("R-7"), 1);
        // Taken once per case and used for both sendings. It is the GUID, not the content, that
        // marks the second one as a repetition.
        const QString guid = newGuidText();
        ASSERT_NO_THROW(SendDataPackAs(QStringLiteral("DBConn"), c.request, guid));
        EXPECT_EQ(qty(), 1 + c.added);
        startServer(config);
        const int64_t before = server().requestsRun();
        EXPECT_NO_THROW(SendDataPackAs(QStringLiteral("DBConn"), c.request, guid));
        // Same expectation as before the restart. For the plain command that is 2 both times; a
        // second run would have made it 3.
        EXPECT_EQ(qty(), 1 + c.added);
        EXPECT_EQ(server().requestsRun() - before, 0); // answered from the record
    }
}

TEST_P(DataServerTest, DatabaseErrorsReachTheUserInChineseNamingTheAccountSet)
{
    insertItem(1, QStringLiteral("A-1"), 5);
    // For each statement, the Chinese sentence the user must see and a word from the database's
    // own message that must not come through.
    struct Case { const char* sql; const char16_t* shown; const char* backendWord; };
    const Case cases[] = {
        {"INSERT INTO TItem (ID, Code, Qty, Price) VALUES (1, 'A-2', 1, 1.5)", u"数据与已有的记录重复。", "unique"},
        {"INSERT INTO TItem (ID, Code, Qty, Price) VALUES (2, NULL, 1, 1.5)", u"必填的数据项没有值。", "null"},
    };
    for (const Case& c : cases) {
        try {
            exec(QString::fromUtf8(c.sql));
            ADD_FAILURE() << c.sql << " passed";
        } catch (const EDataServerError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("账套“%1”：%2详细原因已记入数据服务器日志。").arg(m_accountSet, QString::fromUtf16(c.shown)))
                << c.sql;
            // Compared without regard to case, since SQLite writes its constraint names in
            // capitals and PostgreSQL in small letters.
            EXPECT_FALSE(e.message().contains(QLatin1String(c.backendWord), Qt::CaseInsensitive)) << e.what();
        }
    }
    // Inside a batch the entry is named as before, with the same text.
    try {
        // A batch of a single command. The primary key 1 is taken, so the message has to combine
        // the batch's wording with that of the account set.
        RemoteBatchUpdate(remote(), {{'1', '0', QByteArray("INSERT INTO TItem (ID, Code, Qty, Price) VALUES (1, 'B', 1, 1)"), QString()}});
        ADD_FAILURE() << "a duplicate key in a batch passed";
    } catch (const EDataServerError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("批量更新第1项（共1项）失败，全部更新已撤销：账套“%1”：数据与已有的记录重复。"
                                              "详细原因已记入数据服务器日志。").arg(m_accountSet));
    }
}

TEST_P(DataServerTest, TemporaryTablesStayWithTheirSessionAndNoOtherSeesThem)
{
    // Sessions share the account set's pooled connections, but temporary
    // tables live on one connection: they must follow their session across
    // requests and never show in another's.
    const RemoteConnection other{QStringLiteral("DBConn"), GetSessionKey(QStringLiteral("DBConn"), 2), connectionString()};
    TParameters none;
    // A name starting with # is SQL Server's way of writing a temporary table. Neither SQLite nor
    // PostgreSQL accepts it as it stands, so the statement has to be translated before it reaches
    // the database.
    exec(QStringLiteral("create table #x (Code varchar(20) not null, Qty money)"));
    exec(QStringLiteral("insert into #x (Code, Qty) values ('A', 1)"));
    EXPECT_THROW(RemoteDataSetOpen(other, QStringLiteral("select Code from #x"), none), EDataServerError);
    EXPECT_EQ(loadRecordset(RemoteDataSetOpen(remote(), QStringLiteral("select Code from #x"), none))->rowCount(), 1u);
    // Dropped, the connection goes back to be shared; another's #x is its own.
    exec(QStringLiteral("drop table #x"));
    exec(QStringLiteral("create table #x (Code varchar(20) not null, Qty money)"), other);
    // No rows: the table is the one this session has just created, not the dropped one that held
    // 'A'.
    EXPECT_EQ(loadRecordset(RemoteDataSetOpen(other, QStringLiteral("select Code from #x"), none))->rowCount(), 0u);
    EXPECT_THROW(RemoteDataSetOpen(remote(), QStringLiteral("select Code from #x"), none), EDataServerError);
}

TEST_P(DataServerTest, SessionsOfAProcessAndProcessesOfAConnectionAreCapped)
{
    dataserver::DataServerConfig c = serverConfig();
    // A small limit, so that the test reaches it with a few sessions.
    c.limits.maxSessionsPerProcess = 3;
    startServer(c);
    // The new server was not given the old one's port, so the client must be pointed at its
    // address again.
    ASSERT_TRUE(ConnectDataServer(serverText()));
    // Numbers 101 to 103 use up the limit exactly; 104 below is the one too many.
    for (int n = 1; n <= 3; ++n)
        EXPECT_NO_THROW(RemoteConnOpen({QStringLiteral("DBConn"), GetSessionKey(QStringLiteral("DBConn"), 100 + n), connectionString()}));
    try {
        RemoteConnOpen({QStringLiteral("DBConn"), GetSessionKey(QStringLiteral("DBConn"), 104), connectionString()});
        ADD_FAILURE() << "a fourth session of the process was opened";
    } catch (const EDataServerError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("本客户端的会话数已满（3个），请关闭不用的连接。"));
    }
    // Keys of ever new processes on one connection: the process itself and three more, then no more.
    for (int p = 1; p <= 4; ++p) {
        // The key begins with the GUID of a process, so changing its last digit makes the server
        // see another process on the same connection. Digits 1 to 3 bring the total to four with
        // the client's own, and digit 4 would be the fifth.
        const QString key = QStringLiteral("{00000000-0000-0000-0000-00000000000%1}*DBConn*1").arg(p);
        if (p < 4) {
            EXPECT_NO_THROW(RemoteConnOpen({QStringLiteral("DBConn"), key, connectionString()})) << p;
        } else {
            EXPECT_THROW(RemoteConnOpen({QStringLiteral("DBConn"), key, connectionString()}), EDataServerError);
        }
    }
    // Once its connections close, the process's sessions are gone and it may open new ones.
    DisconnectDataClients();
    // The server notices a closed connection a little later, so the count is polled every 10 ms,
    // for 2 seconds at most, before it is checked.
    for (int i = 0; i < 200 && server().sessionCount() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(server().sessionCount(), 0);
    // This process had reached its limit of three above; the open succeeds only because closing
    // the connections released those sessions.
    EXPECT_NO_THROW(RemoteConnOpen({QStringLiteral("DBConn"), GetSessionKey(QStringLiteral("DBConn"), 105), connectionString()}));
}

TEST_P(DataServerTest, UpdatePatchWritesByKeyAndRefusesLostUpdates)
{
    insertItem(1, QStringLiteral("A-1"), 5);
    insertItem(2, QStringLiteral("B-2"), 7);
    insertItem(3, QStringLiteral("C-3"), 9);
    auto rs = openItems();
    ASSERT_EQ(rs->rowCount(), 3u);
    const int qty = rs->columnIndex(QStringLiteral("Qty"));
    // The server must have marked ID as key column when it answered the query, since the changes
    // below are to be written by that key.
    ASSERT_TRUE(rs->FieldDefs()[rs->columnIndex(QStringLiteral("ID"))].KeyColumn);

    std::vector<Variant> row0 = rs->rowValues(rs->order()[0]);
    row0[size_t(qty)] = Variant(50);
    // One flag per column of the row, true for the columns that were changed. The vector is used
    // again further down, where Qty is also the only column changed.
    std::vector<bool> touched(size_t(rs->columnCount()), false);
    touched[size_t(qty)] = true;
    rs->updateRow(rs->order()[0], row0, touched, nullptr);
    rs->deleteRow(rs->order()[1], nullptr);
    // Adds a row at the end, with values in the order of the SELECT: ID, Code, Qty and Price.
    rs->insertRow(rs->rowCount(), {Variant(4), Variant("D-4"), Variant(1), Variant::null()}, nullptr);

    // The patch carries an update, a delete and an insert at once. The answer is the recordset
    // after writing, which must have nothing left to write.
    const auto after = loadRecordset(RemoteUpdateBatch(remote(), saveRecordset(*rs)));
    EXPECT_FALSE(after->hasPendingChanges());
    auto c = db->query(QStringLiteral("SELECT ID, Qty FROM TItem ORDER BY ID"));
    std::vector<std::pair<int64_t, int64_t>> rows;
    while (c->next()) rows.emplace_back(c->getInt64(0), c->getInt64(1));
    // Row 1 was updated to 50, row 2 deleted, row 3 left alone and row 4 inserted.
    EXPECT_EQ(rows, (std::vector<std::pair<int64_t, int64_t>>{{1, 50}, {3, 9}, {4, 1}}));

    // Someone else changes row 3 after we read it: our change of it is refused
    // whole, and the other change stays.
    auto stale = openItems();
    // Goes past the client and must come after openItems(), so that the recordset still holds 9 as
    // the original quantity while the table says 99.
    db->execute(QStringLiteral("UPDATE TItem SET Qty = 99 WHERE ID = 3"));
    // Position 1 is now the row with ID 3, because ID 2 was deleted above.
    std::vector<Variant> mine = stale->rowValues(stale->order()[1]);
    mine[size_t(qty)] = Variant(10);
    stale->updateRow(stale->order()[1], mine, touched, nullptr);
    // A second change that would be fine by itself. It is there to show that the refusal covers
    // the whole patch: row 1 must keep 50 and not become 51.
    std::vector<Variant> first = stale->rowValues(stale->order()[0]);
    first[size_t(qty)] = Variant(51);
    stale->updateRow(stale->order()[0], first, touched, nullptr);
    EXPECT_THROW(RemoteUpdateBatch(remote(), saveRecordset(*stale)), EDataServerError);
    c = db->query(QStringLiteral("SELECT Qty FROM TItem WHERE ID IN (1, 3) ORDER BY ID"));
    ASSERT_TRUE(c->next());
    EXPECT_EQ(c->getInt64(0), 50);
    ASSERT_TRUE(c->next());
    EXPECT_EQ(c->getInt64(0), 99);
}

// Rows of one patch that write different columns each get their own statement,
// however their kinds alternate.
TEST_P(DataServerTest, UpdatePatchWritesEachRowsOwnColumns)
{
    insertItem(1, QStringLiteral("A-1"), 5);
    insertItem(2, QStringLiteral("B-2"), 7);
    auto rs = openItems();
    const size_t code = size_t(rs->columnIndex(QStringLiteral("Code"))), qty = size_t(rs->columnIndex(QStringLiteral("Qty")));
    // Changes a single column of the row at the given position and marks only that column as
    // touched, so each update of the patch writes a different set of columns.
    const auto change = [&](size_t pos, size_t col, const Variant& v) {
        std::vector<Variant> row = rs->rowValues(rs->order()[pos]);
        row[col] = v;
        std::vector<bool> touched(row.size(), false);
        touched[col] = true;
        rs->updateRow(rs->order()[pos], row, touched, nullptr);
    };
    // From here inserts and updates take turns, and the nulls stand in different columns, so a
    // statement prepared for one row must not be used with the wrong columns for the next.
    rs->insertRow(rs->rowCount(), {Variant(3), Variant("C-3"), Variant::null(), Variant(2.5)}, nullptr);
    change(0, qty, Variant(50));
    rs->insertRow(rs->rowCount(), {Variant(4), Variant("D-4"), Variant(8), Variant::null()}, nullptr);
    change(1, code, Variant("B-22"));
    rs->insertRow(rs->rowCount(), {Variant(5), Variant("E-5"), Variant(9), Variant(3.5)}, nullptr);

    RemoteUpdateBatch(remote(), saveRecordset(*rs));
    auto c = db->query(QStringLiteral("SELECT ID, Code, Qty, Price FROM TItem ORDER BY ID"));
    QStringList rows;
    while (c->next())
        rows << QStringLiteral("%1 %2 %3 %4").arg(c->getInt64(0)).arg(c->getString(1),
                                                                      c->isNull(2) ? QStringLiteral("-") : c->getString(2),
                                                                      c->isNull(3) ? QStringLiteral("-") : c->getString(3));
    // A dash stands for null. Rows 1 and 2 keep the price 1.5 from insertItem, and row 2 keeps its
    // quantity 7, which shows that untouched columns were not overwritten.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1 A-1 50 1.5"), QStringLiteral("2 B-22 7 1.5"), QStringLiteral("3 C-3 - 2.5"),
                                 QStringLiteral("4 D-4 8 -"), QStringLiteral("5 E-5 9 3.5")}));
}

// The table has no key and both rows have the Code 'x', so only the original values taken together
// tell which row was meant. Matching on Code alone would change both.
TEST_P(DataServerTest, UpdatePatchWithoutKeyMatchesAllOriginalValues)
{
    db->executeScript(QStringLiteral("CREATE TABLE TNote (Code VARCHAR(10), Memo VARCHAR(40))"));
    exec(QStringLiteral("INSERT INTO TNote (Code, Memo) VALUES ('x', 'one')"));
    exec(QStringLiteral("INSERT INTO TNote (Code, Memo) VALUES ('x', 'two')"));
    TParameters none;
    auto rs = loadRecordset(RemoteDataSetOpen(remote(), QStringLiteral("SELECT Code, Memo FROM TNote ORDER BY Memo"), none));
    // Sorted by Memo, position 1 is 'two'.
    std::vector<Variant> v = rs->rowValues(rs->order()[1]);
    v[1] = Variant("deux");
    rs->updateRow(rs->order()[1], v, {false, true}, nullptr);
    RemoteUpdateBatch(remote(), saveRecordset(*rs));
    auto c = db->query(QStringLiteral("SELECT Memo FROM TNote ORDER BY Memo"));
    QStringList memos;
    while (c->next()) memos << c->getString(0);
    // 'one' is still there and 'two' has become 'deux', so exactly one row was changed.
    EXPECT_EQ(memos, (QStringList{QStringLiteral("deux"), QStringLiteral("one")}));
}

TEST_P(DataServerTest, BatchUpdateRunsInOneTransaction)
{
    insertItem(1, QStringLiteral("A-1"), 5);
    auto rs = openItems();
    const int qty = rs->columnIndex(QStringLiteral("Qty"));
    std::vector<Variant> v = rs->rowValues(rs->order()[0]);
    v[size_t(qty)] = Variant(6);
    std::vector<bool> touched(size_t(rs->columnCount()), false);
    touched[size_t(qty)] = true;
    rs->updateRow(rs->order()[0], v, touched, nullptr);

    auto command = [](const QString& text, const QString& params = {}) {
        return BatchUpdateEntry{'1', '0', toGbk(text), params};
    };
    TParameters p;
    p.CreateParameter(QStringLiteral("@A"), ftInteger, pdInput, 0, Variant(1));
    p.CreateParameter(QStringLiteral("@B"), ftInteger, pdInput, 0, Variant(2));
    // One entry of each kind: 0 is a saved recordset with changes, 1 a command and 2 a procedure
    // with packed parameters. The second character is '1' on the two entries whose answers are
    // read at the end.
    const std::vector<BatchUpdateEntry> good = {
        {'0', '1', saveRecordset(*rs), {}},
        command(QStringLiteral("INSERT INTO TItem (ID, Code, Qty) VALUES (2, 'B-2', 1)")),
        {'2', '1', toGbk(QStringLiteral("TestAdd;1")), ParamsToPackText(p)},
    };
    // The third entry breaks the unique code: nothing of the batch stays.
    const std::vector<BatchUpdateEntry> bad = {
        good[0],
        command(QStringLiteral("INSERT INTO TItem (ID, Code, Qty) VALUES (2, 'B-2', 1)")),
        command(QStringLiteral("INSERT INTO TItem (ID, Code, Qty) VALUES (3, 'A-1', 1)")),
    };
    try {
        RemoteBatchUpdate(remote(), bad);
        FAIL() << "a failing batch was reported as done";
    } catch (const EDataServerError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("批量更新第3项（共3项）失败"))) << e.message().toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("TItem")), 1);
    {
        // The first entry had already changed the quantity to 6 when the third failed, so finding
        // 5 proves that it was undone. The block ends the cursor before the next batch writes to
        // the table.
        auto c = db->query(QStringLiteral("SELECT Qty FROM TItem"));
        ASSERT_TRUE(c->next());
        EXPECT_EQ(c->getInt64(0), 5);
    }

    // The same patch is sent again and goes through, because the failed batch left the row as it
    // was read. The answers stand in the order of the entries, one for each.
    const std::vector<BatchAnswer> answers = RemoteBatchUpdate(remote(), good);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_FALSE(loadRecordset(answers[0].recordset)->hasPendingChanges());
    TParameters out;
    ParamsFromPackText(answers[2].paramsText, out);
    // The procedure's outputs come back as packed text and are unpacked into a fresh list: 1 + 2 =
    // 3.
    EXPECT_EQ(out.ParamByName(QStringLiteral("@Sum")).Value.toInt64(), 3);
    EXPECT_EQ(count(QStringLiteral("TItem")), 2);
}

// Commands in a row reach the database together: the entry named is still the
// first that fails in queue order, also when a later one would be refused or
// could not be read, and what ran before it is undone.
TEST_P(DataServerTest, BatchCommandsInARowNameTheFirstThatFails)
{
    insertItem(1, QStringLiteral("A-1"), 5);
    auto command = [](const char* text, const QString& params = {}) {
        return BatchUpdateEntry{'1', '0', toGbk(QString::fromUtf8(text)), params};
    };
    // The building blocks of the cases below: one command that works, one that breaks the unique
    // Code, one on a table client SQL may not touch, one whose parameter list has an unclosed
    // quote, and one that returns rows.
    const auto ok = command("INSERT INTO TItem (ID, Code, Qty) VALUES (2, 'B-2', 1)");
    const auto duplicate = command("INSERT INTO TItem (ID, Code, Qty) VALUES (3, 'A-1', 1)");
    const auto refused = command("DELETE FROM DoneRequest");
    const auto unreadable = command("INSERT INTO TItem (ID, Code, Qty) VALUES (?, 'C', 1)", QStringLiteral("\"bad"));
    const auto reads = command("SELECT Code FROM TItem");
    // The pairs of faults show the order: with duplicate before refused or unreadable, entry 2 is
    // named although the fault of entry 3 could be seen without running anything. With unreadable
    // before duplicate, the unreadable one is named, and the message goes on to speak of its
    // parameter list.
    const NamedFailure cases[] = {
        {{ok, duplicate, ok}, u"批量更新第2项（共3项）失败"},
        {{duplicate, ok}, u"批量更新第1项（共2项）失败"},
        {{ok, duplicate, refused}, u"批量更新第2项（共3项）失败"},
        {{ok, reads, refused}, u"批量更新第3项（共3项）失败"},
        {{ok, duplicate, unreadable}, u"批量更新第2项（共3项）失败"},
        {{ok, unreadable, duplicate}, u"批量更新第2项（共3项）失败，全部更新已撤销：参数列表"},
        {{ok, reads, duplicate}, u"批量更新第3项（共3项）失败"},
    };
    expectNamedFailures(cases);
    // Written together, the rows stand in queue order.
    RemoteBatchUpdate(remote(), {ok, reads, command("UPDATE TItem SET Qty = Qty + 10 WHERE ID = 2"),
                                 command("INSERT INTO TItem (ID, Code, Qty) VALUES (3, 'B-3', 1); "
                                         "UPDATE TItem SET Qty = Qty * 2 WHERE ID = 3")});
    auto c = db->query(QStringLiteral("SELECT ID, Qty FROM TItem ORDER BY ID"));
    std::vector<std::pair<int64_t, int64_t>> rows;
    while (c->next()) rows.emplace_back(c->getInt64(0), c->getInt64(1));
    // Row 2 is inserted with 1 and then raised by 10, giving 11. Row 3 comes from one command
    // holding two statements, and its 1 is doubled to 2. Either update run before its insert would
    // have found no row.
    EXPECT_EQ(rows, (std::vector<std::pair<int64_t, int64_t>>{{1, 5}, {2, 11}, {3, 2}}));
}

// A write a procedure entry holds back fails when a later entry, or the
// commit, sends it: the answer still names the entry that wrote it.
TEST_P(DataServerTest, BatchEntriesNameTheWritesTheirProceduresHoldBack)
{
    insertItem(1, QStringLiteral("A-1"), 5);
    auto command = [](const char* text) { return BatchUpdateEntry{'1', '0', toGbk(QString::fromUtf8(text)), {}}; };
    // Builds a procedure entry whose insert is held back, so the entry itself succeeds and a
    // duplicate code shows only afterwards.
    auto later = [](int id, const char* code) {
        TParameters p;
        p.CreateParameter(QStringLiteral("@ID"), ftInteger, pdInput, 0, Variant(id));
        p.CreateParameter(QStringLiteral("@Code"), ftString, pdInput, 20, Variant(QString::fromUtf8(code)));
        return BatchUpdateEntry{'2', '1', toGbk(QStringLiteral("TestInsertLater")), ParamsToPackText(p)};
    };
    const auto ok = command("INSERT INTO TItem (ID, Code, Qty) VALUES (2, 'B-2', 1)");
    const auto duplicate = command("INSERT INTO TItem (ID, Code, Qty) VALUES (3, 'A-1', 1)");
    const auto reads = command("SELECT Code FROM TItem");
    const auto refused = command("DELETE FROM DoneRequest");
    const auto unreadable = BatchUpdateEntry{'1', '0', toGbk(QStringLiteral("DELETE FROM TItem WHERE ID = ?")),
                                             QStringLiteral("\"bad")};
    // The ID 5 is free, so the second entry can fail only on its Code, which row 1 already has.
    const auto laterOk = later(4, "D-4"), laterDuplicate = later(5, "A-1");
    // Alone in its batch, the duplicate is sent by the commit and must still be named as entry 1.
    // With a good held-back row before an ordinary duplicate, the fault belongs to entry 2, so the
    // server cannot simply blame the procedure that wrote last.
    const NamedFailure cases[] = {
        {{laterDuplicate}, u"批量更新第1项（共1项）失败，全部更新已撤销：账套"},
        {{ok, laterDuplicate, ok}, u"批量更新第2项（共3项）失败"},
        {{laterDuplicate, reads}, u"批量更新第1项（共2项）失败"},
        {{laterOk, laterDuplicate}, u"批量更新第2项（共2项）失败"},
        {{laterOk, duplicate}, u"批量更新第2项（共2项）失败"},
        {{laterOk, ok, laterDuplicate, laterOk}, u"批量更新第3项（共4项）失败"},
        // Refused or unreadable before anything of it runs: the write held back before it fails first.
        {{laterDuplicate, refused}, u"批量更新第1项（共2项）失败"},
        {{laterOk, laterDuplicate, unreadable}, u"批量更新第2项（共3项）失败"},
        {{laterOk, refused}, u"批量更新第2项（共2项）失败"},
    };
    expectNamedFailures(cases);
    RemoteBatchUpdate(remote(), {laterOk, reads, ok});
    // The row from the start, the one held back and the one from the ordinary command: 1 + 1 + 1 =
    // 3. A held-back write with no later fault must reach the table.
    EXPECT_EQ(count(QStringLiteral("TItem")), 3);
}

TEST_P(DataServerTest, BatchOpenAnswersEveryDataset)
{
    insertItem(1, QStringLiteral("A-1"), 5);
    TParameters qp;
    qp.CreateParameter(QStringLiteral("ID"), ftInteger, pdInput, 0, Variant(1));
    TParameters pp;
    pp.CreateParameter(QStringLiteral("@A"), ftInteger, pdInput, 0, Variant(3));
    pp.CreateParameter(QStringLiteral("@B"), ftInteger, pdInput, 0, Variant(4));
    // In a batch of opens, kind 1 is a query and a procedure has kind 3, not 2 as in a batch of
    // updates. The query ends with a line break on purpose, which must not disturb it.
    const auto answers = RemoteBatchOpen(remote(), {{'1', 0, QStringLiteral("SELECT Code FROM TItem WHERE ID = ?\r\n"), ParamsToPackText(qp)},
                                                    {'3', 0, QStringLiteral("TestAdd;1"), ParamsToPackText(pp)}});
    // The answers are taken by position, so they must come in the order of the questions. The
    // procedure gives its sum 3 + 4 = 7 both as a row and as an output.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(cell(*loadRecordset(answers[0].recordset), 0, QStringLiteral("Code")).toString(), QStringLiteral("A-1"));
    EXPECT_EQ(cell(*loadRecordset(answers[1].recordset), 0, QStringLiteral("Total")).toInt64(), 7);
    TParameters out;
    ParamsFromPackText(answers[1].paramsText, out);
    EXPECT_EQ(out.ParamByName(QStringLiteral("@Sum")).Value.toInt64(), 7);
}

TEST_P(DataServerTest, RefusalCodeSevenShowsTheExactMessage)
{
    FaultyRelay relay(SocketAddress{QStringLiteral("127.0.0.1"), serverPort()});
    // Set before connecting: the relay damages requests, and ConnectDataServer must succeed all
    // the same. The first request to suffer is the one that opens the session.
    relay.spoilRequests = true;
    ASSERT_TRUE(ConnectDataServer(relay.serverText()));
    try {
        RemoteConnOpen(remote());
        FAIL() << "a request with a spoilt digest ran";
    } catch (const EDataServerError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("数据未通过服务端合法性检测,具体原因如下：7\r\n  摘要信息检查出错。"));
    }
    EXPECT_EQ(relay.requestsSeen, 1); // refusals other than 5 are not repeated
}

TEST_P(DataServerTest, StampRefusalRemeasuresTheClockAndResendsOnce)
{
    // A client whose measured offset is an hour wrong.
    setDataServerClockOffset(60);
    // The first attempt carries a stamp an hour off and is refused. The client then measures the
    // offset anew and sends again, without the caller noticing; a single row shows that the insert
    // ran once.
    insertItem(1, QStringLiteral("A-1"), 5);
    EXPECT_EQ(count(QStringLiteral("TItem")), 1);
    // The offset is in minutes. One minute of difference is allowed, since the two clocks may be
    // read on either side of a full minute.
    EXPECT_LE(std::abs(dataServerClockOffset()), 1);
}

TEST_P(DataServerTest, CutAnswerIsResentAndRunsOnce)
{
    FaultyRelay relay(SocketAddress{QStringLiteral("127.0.0.1"), serverPort()});
    ASSERT_TRUE(ConnectDataServer(relay.serverText()));
    // Set after connecting, so that the one answer lost is that of the insert.
    relay.cutAnswers = 1;
    const int64_t before = server().requestsRun();
    insertItem(1, QStringLiteral("A-1"), 5);
    // Sent twice and run once. Without the server remembering its answer, the second sending would
    // have failed on the primary key.
    EXPECT_EQ(relay.requestsSeen, 2);
    EXPECT_EQ(server().requestsRun() - before, 1);
    EXPECT_EQ(count(QStringLiteral("TItem")), 1);
}

TEST_P(DataServerTest, AnswersCutFiveTimesGiveTheNetworkError)
{
    FaultyRelay relay(SocketAddress{QStringLiteral("127.0.0.1"), serverPort()});
    ASSERT_TRUE(ConnectDataServer(relay.serverText()));
    // Far more than the client's number of attempts, so no answer ever gets through.
    relay.cutAnswers = 1000;
    // Taken after the first connection was made, so only reconnections are counted: five sendings
    // have four gaps between them.
    const int connectsBefore = relay.connectionsSeen;
    try {
        insertItem(1, QStringLiteral("A-1"), 5);
        FAIL() << "no error after the connection dropped five times";
    } catch (const ENetError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("网络不通或无法连接服务器。"));
    }
    EXPECT_EQ(relay.requestsSeen, 5);
    EXPECT_EQ(relay.connectionsSeen - connectsBefore, 4); // a reconnect before each resend
    EXPECT_EQ(count(QStringLiteral("TItem")), 1);          // and the insert ran once
}

TEST_P(DataServerTest, ServerNameAndRelayToTheServiceProgramOnly)
{
    EXPECT_EQ(GetDataServerName(), QStringLiteral("(LOCAL)"));

    // A stand-in service program that answers each block reversed.
    ListeningSocket service;
    // Port 0 lets the system pick a free port, which service.port() then gives.
    service.listen(SocketAddress{QStringLiteral("127.0.0.1"), 0});
    // Serves exactly two connections, the probe and the relayed record below, and then ends. A
    // refused request must therefore never reach it. It reads until the sender closes its side,
    // and then writes the bytes back in reverse order.
    std::thread echo([&] {
        for (int i = 0; i < 2; ++i) {
            BlockingSocket s = service.accept(5000);
            // If no connection comes within 5 seconds the thread ends, so that join() below cannot
            // wait forever.
            if (!s.isOpen()) return;
            QByteArray got;
            char buf[256];
            // An exception leaving the thread function would end the whole test program, so it
            // stops here; the check on the answer then reports the failure.
            try {
                for (qsizetype n; (n = s.readSome(buf, sizeof buf, 2000)) > 0;) got.append(buf, n);
                std::reverse(got.begin(), got.end());
                s.writeAll(got, 2000);
            } catch (const Exception&) {
            }
        }
    });
    dataserver::DataServerConfig config = serverConfig();
    // The configuration names the only address the server may relay to, so it has to be set before
    // the server starts.
    config.serviceProgram = SocketAddress{QStringLiteral("127.0.0.1"), service.port()};
    startServer(config);
    ASSERT_TRUE(ConnectDataServer(serverText()));

    // With no block to send, this only asks whether the service can be reached, and the answer is
    // 1 for yes. It uses up the first of the two connections, with nothing read and nothing
    // written.
    EXPECT_EQ(TransmitDataPack(QStringLiteral("127.0.0.1"), service.port(), std::nullopt, 0, false), QByteArray("1"));
    service::ServiceRecord question;
    question.command = QStringLiteral("GETSERVERNAME");
    QByteArray reversed = question.encode();
    std::reverse(reversed.begin(), reversed.end());
    // The name (LOCAL) leads to the same service as the loopback address. The last argument is
    // true here, and the service's own answer comes back.
    EXPECT_EQ(TransmitDataPack(QStringLiteral("(LOCAL)"), service.port(), question.encode(), 0, true), reversed);
    // Anywhere else is refused, and so is a kind with no target.
    EXPECT_THROW(TransmitDataPack(QStringLiteral("10.1.2.3"), 22, QByteArray("x"), 0, false), EDataServerError);
    // Address and port are the permitted ones, so only the kind, 2 in place of 0, can be the
    // reason for the refusal.
    EXPECT_THROW(TransmitDataPack(QStringLiteral("127.0.0.1"), service.port(), QByteArray("x"), 2, false), EDataServerError);
    // Joined before closing, because the thread uses the socket.
    echo.join();
    service.close();
    // The same question as the first one, now with nobody listening on the port, so the answer is
    // 0 and not an error.
    EXPECT_EQ(TransmitDataPack(QStringLiteral("127.0.0.1"), config.serviceProgram.port, std::nullopt, 0, false),
              QByteArray("0"));
}

ORVIA_BOTH_BACKENDS(DataServerTest);

} // namespace

// Goes through the ways client SQL could reach a protected table: direct reads, subqueries,
// database functions, writes, and the changes saved from a dataset. The last line is the
// counter-check that an ordinary table is still open, so a server refusing everything would not
// pass.
TEST_P(DataServerTest, ProtectedTablesAreTouchedOnlyThroughProcedures)
{
    // Password verifiers are never read by client SQL, not even through a subquery.
    for (const char* text : {"SELECT * FROM TAQ005_Verifier",
                             "SELECT LoginID FROM TAQ005 WHERE LoginID IN (SELECT LoginID FROM dbo.TAQ005_Verifier)"})
        EXPECT_THROW(RemoteQueryOpen(remote(), QString::fromLatin1(text)), EDataServerError) << text;
    // Nor through a function of the database, which could run any query of its own.
    EXPECT_THROW(RemoteQueryOpen(remote(), QStringLiteral("SELECT dbo.query_to_xml('SELECT * FROM TAQ005_Verifier', "
                                                          "'true', 'false', '') FROM TAQ001")),
                 EDataServerError);
    // The function itself is harmless and TItem is an ordinary table, so it is the call of a
    // function by its dbo name that is refused.
    EXPECT_THROW(RemoteQueryExecute(remote(), QStringLiteral("UPDATE TItem SET Qty = dbo.length('x')")), EDataServerError);

    // Rights, logs and counters may be read, but written only by the procedures.
    EXPECT_NO_THROW(RemoteQueryOpen(remote(), QStringLiteral("SELECT LoginID, ObjectNo, HandleNo FROM TAQ001")));
    // Covers insert, update and delete, including the form DELETE without FROM that SQL Server
    // allows, so the table must be recognised in that spelling too.
    for (const char* text : {"INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 2201, '101')",
                             "DELETE TAS060", "UPDATE NumberCounter SET Value = 0",
                             "DELETE FROM TAQ005_Verifier WHERE LoginID = 1",
                             "UPDATE TAW021 SET AlreadyExamineMark = 1",
                             "INSERT INTO TAW022 (ListNo, ExamineManNo) VALUES (1, '0002')"})
        EXPECT_THROW(RemoteQueryExecute(remote(), QString::fromLatin1(text)), EDataServerError) << text;

    // Pending changes of a dataset over a protected table are refused as well.
    TParameters none;
    auto rights = loadRecordset(
        RemoteDataSetOpen(remote(), QStringLiteral("SELECT ID, LoginID, ObjectNo, HandleNo FROM TAQ001"), none));
    const auto before = rights->rowCount();
    // The change is only made in memory here. ID is left null for the new row, and the refusal is
    // expected when the patch is sent.
    rights->insertRow(rights->rowCount(), {Variant::null(), Variant(2), Variant(2201), Variant("101")}, nullptr);
    EXPECT_THROW(RemoteUpdateBatch(remote(), saveRecordset(*rights)), EDataServerError);
    auto c = db->query(QStringLiteral("SELECT COUNT(*) FROM TAQ001"));
    ASSERT_TRUE(c->next());
    // The table must hold as many rows as the dataset read before the insert, so nothing of the
    // refused patch was written.
    EXPECT_EQ(size_t(c->getInt64(0)), before);

    // Ordinary tables stay open to client SQL.
    EXPECT_NO_THROW(RemoteQueryExecute(remote(), QStringLiteral("UPDATE TItem SET Qty = 1")));
}
