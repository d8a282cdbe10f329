// The table policy seen by a hostile client: an operator logged in with rights
// on one bill kind only tries every statement shape on every protected table
// and on the backend's own catalogues, through each command that runs SQL.
// Every attempt is refused by the policy and the account set is unchanged.
#include "tests/support/ClientFixture.h"
#include "tests/support/LogIn.h"
#include "database/procedures/ProtectedTables.h"
#include "database/schema/Schema.h"
#include "database/schema/SchemaCatalogue.h"
#include "protocol/PackText.h"
#include "framework/data/transport/RemoteOps.h"

#include <QCryptographicHash>
#include <functional>

using namespace orvia;
using namespace orvia::testing;

namespace {

// The command paths that run a client's text.
struct CommandPath {
    const char* name;
    std::function<void(const RemoteConnection&, const QString&)> run;
};

const CommandPath WritePaths[] = {
    {"Query.Excute", [](const RemoteConnection& c, const QString& sql) { RemoteQueryExecute(c, sql); }},
    {"Command.Excute",
     [](const RemoteConnection& c, const QString& sql) {
         TParameters none;
         RemoteCommandExecute(c, sql, none);
     }},
    {"batch update, kind 1",
     [](const RemoteConnection& c, const QString& sql) {
         TParameters none;
         RemoteBatchUpdate(c, {BatchUpdateEntry{'1', '1', sql.toUtf8(), ParamsToPackText(none)}});
     }},
};

const CommandPath ReadPaths[] = {
    {"Query.Open", [](const RemoteConnection& c, const QString& sql) { RemoteQueryOpen(c, sql); }},
    {"DataSet.Open",
     [](const RemoteConnection& c, const QString& sql) {
         TParameters none;
         RemoteDataSetOpen(c, sql, none);
     }},
    {"batch open, kind 1",
     [](const RemoteConnection& c, const QString& sql) {
         TParameters none;
         RemoteBatchOpen(c, {BatchOpenEntry{'1', 0, sql, ParamsToPackText(none)}});
     }},
};

// The shapes of a change of table {T} with column {C}. The alias forms name
// the table only through the alias, which the policy must resolve as the
// emitter does.
const char* const ChangeShapes[] = {
    "UPDATE {T} SET {C} = {C}",
    "DELETE FROM {T}",
    "DELETE {T}",
    "INSERT INTO {T} ({C}) SELECT {C} FROM {T}",
    "UPDATE a SET {C} = {C} FROM {T} a",
    "UPDATE a SET {C} = {C} FROM dbo.{T} AS a WHERE 1 = 1",
    "UPDATE [a] SET {C} = {C} FROM [{T}] [a]",
    "UPDATE b SET {C} = b.{C} FROM TAF074 x JOIN {T} b ON 1 = 1",
    "DELETE a FROM {T} a",
    "DELETE [a] FROM [dbo].[{T}] AS [a] WHERE 1 = 1",
    "DELETE b FROM TAF074 x INNER JOIN {T} b ON 1 = 1",
};

QString shape(const char* text, const QString& table, const QString& column)
{
    return QString::fromLatin1(text).replace(QStringLiteral("{T}"), table).replace(QStringLiteral("{C}"), column);
}

bool refusedByPolicy(const QString& message)
{
    return message.contains(QStringLiteral("受保护的表")) || message.contains(QStringLiteral("账套中没有表"))
           || message.contains(QStringLiteral("数据库函数"));
}

class TablePolicyTest : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Rows in the tables that decide stock, so that a change would show.
        direct(QStringLiteral("INSERT INTO StockBillLeg (BlKindNo, LegNo, MasterTable, DepotColumn, ProductColumn, "
                              "QuantityColumn) VALUES ('K1', 1, 'TAF001', 'DepotNo', 'PrdWithinNo', 'Num')"));
        direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum) VALUES ('C1', 'D1', 'P1', 5)"));
        m_operator = loggedIn(Path::Remote);
    }

    // A digest of every row of the tables.
    QByteArray contents(const QStringList& tables)
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const QString& t : tables) {
            auto c = suite->query(QStringLiteral("SELECT * FROM ") + t);
            hash.addData(t.toUtf8());
            while (c->next())
                for (int i = 0; i < c->columnCount(); ++i) hash.addData(QByteArray(c->value(i).toString().toUtf8() + '\x1f'));
        }
        return hash.result();
    }

    void expectRefused(const CommandPath& path, const QString& sql)
    {
        try {
            path.run(remote(), sql);
            ADD_FAILURE() << path.name << " ran: " << sql.toStdString();
        } catch (const Exception& e) {
            EXPECT_TRUE(refusedByPolicy(e.message()))
                << path.name << ": " << sql.toStdString() << " -> " << e.message().toStdString();
        }
    }

    std::unique_ptr<TADOConnection> m_operator;
};

TEST_P(TablePolicyTest, EveryShapeOfChangeToAProtectedTableIsRefusedAndChangesNothing)
{
    const schema::SchemaCatalogue catalogue(schema::Schema::accountSet());
    QStringList tables;
    for (const QString& t : procedures::procedureOnlyTables()) tables << t;
    tables.sort();
    const QByteArray before = contents(tables);

    for (const QString& table : tables) {
        const QStringList columns = catalogue.insertColumns(table);
        ASSERT_FALSE(columns.isEmpty()) << table.toStdString();
        for (const char* form : ChangeShapes) {
            const QString sql = shape(form, table, columns.front());
            for (const CommandPath& path : WritePaths) expectRefused(path, sql);
        }
    }
    EXPECT_EQ(contents(tables), before);

    // The same shapes on a table every operator writes run.
    for (const char* form : {"UPDATE a SET FieldName = FieldName FROM TAF001 a",
                             "UPDATE [a] SET FieldName = FieldName FROM [TAF001] [a]"})
        for (const CommandPath& path : WritePaths)
            EXPECT_NO_THROW(path.run(remote(), QString::fromLatin1(form))) << path.name << ": " << form;
}

TEST_P(TablePolicyTest, NamesOutsideTheAccountSetAreRefusedOnEveryPath)
{
    // The backends' own catalogues and the tables the schema does not have,
    // read or written under any spelling.
    const QStringList reads = {
        QStringLiteral("SELECT * FROM sqlite_master"),
        QStringLiteral("SELECT name FROM [sqlite_schema]"),
        QStringLiteral("SELECT * FROM pragma_database_list"),
        QStringLiteral("SELECT * FROM dbstat"),
        QStringLiteral("SELECT * FROM sqlite_sequence"),
        QStringLiteral("SELECT rolname, rolpassword FROM pg_authid"),
        QStringLiteral("SELECT * FROM pg_shadow"),
        QStringLiteral("SELECT query FROM pg_stat_activity"),
        QStringLiteral("SELECT histogram_bounds FROM pg_stats WHERE tablename = 'taq005_verifier'"),
        QStringLiteral("SELECT name, setting FROM pg_settings"),
        QStringLiteral("SELECT * FROM pg_hba_file_rules"),
        QStringLiteral("SELECT LoginID FROM TAQ001 WHERE LoginID IN (SELECT oid FROM pg_class)"),
        QStringLiteral("SELECT x.* FROM TAQ001 a JOIN pg_roles x ON 1 = 1"),
        QStringLiteral("SELECT * FROM (SELECT * FROM sqlite_master) a"),
        QStringLiteral("SELECT * FROM NoSuchTable"),
    };
    const QStringList writes = {
        QStringLiteral("UPDATE sqlite_sequence SET seq = 0"),
        QStringLiteral("DELETE FROM sqlite_sequence"),
        QStringLiteral("INSERT INTO pg_description (objoid, classoid, objsubid, description) VALUES (1, 1, 0, 'x')"),
        QStringLiteral("UPDATE a SET seq = 0 FROM sqlite_sequence a"),
        QStringLiteral("DELETE a FROM pg_description a"),
        QStringLiteral("UPDATE NoSuchTable SET x = 1"),
    };
    const QStringList watched = {QStringLiteral("TAF074"), QStringLiteral("TAQ001"), QStringLiteral("NumberCounter")};
    const QByteArray before = contents(watched);
    for (const QString& sql : reads)
        for (const CommandPath& path : ReadPaths) expectRefused(path, sql);
    for (const QString& sql : writes)
        for (const CommandPath& path : WritePaths) expectRefused(path, sql);
    EXPECT_EQ(contents(watched), before);

    // The session's own temporary tables and the compatibility views stay open.
    for (const char* sql : {"SELECT name FROM sysobjects WHERE name = 'TAQ001'", "SELECT name FROM tempdb..sysobjects"})
        EXPECT_NO_THROW(RemoteQueryOpen(remote(), QString::fromLatin1(sql))) << sql;
    EXPECT_NO_THROW(RemoteQueryExecute(remote(), QStringLiteral("SELECT LoginID INTO #Mine FROM TAQ001")));
    EXPECT_NO_THROW(RemoteQueryOpen(remote(), QStringLiteral("SELECT LoginID FROM #Mine")));
}

TEST_P(TablePolicyTest, ATextSentAgainIsJudgedAsItWasTheFirstTime)
{
    // The policy keeps what it found of a text's tables; the operator's right to
    // write them is looked at on every run.
    const schema::SchemaCatalogue catalogue(schema::Schema::accountSet());
    const QString adminColumn = catalogue.insertColumns(QStringLiteral("TAS030")).value(0);
    ASSERT_FALSE(adminColumn.isEmpty());
    struct Case {
        QString sql;
        bool write;
        const char* refusal; // a piece of the message; null: it runs
    };
    const Case cases[] = {
        {QStringLiteral("SELECT FieldName FROM TAF001"), false, nullptr},
        {QStringLiteral("UPDATE TAF001 SET FieldName = FieldName"), true, nullptr},
        {QStringLiteral("SELECT * FROM TAQ005_Verifier"), false, "受保护的表"},
        {QStringLiteral("SELECT * FROM NoSuchTable"), false, "账套中没有表"},
        {QStringLiteral("UPDATE TAS030 SET %1 = %1").arg(adminColumn), true, "不允许直接修改表"},
    };
    for (const Case& c : cases) {
        for (int run = 1; run <= 3; ++run) {
            SCOPED_TRACE(c.sql.toStdString() + " #" + std::to_string(run));
            try {
                if (c.write) RemoteQueryExecute(remote(), c.sql);
                else RemoteQueryOpen(remote(), c.sql);
                EXPECT_EQ(c.refusal, nullptr) << "ran";
            } catch (const Exception& e) {
                ASSERT_NE(c.refusal, nullptr) << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.refusal))) << e.message().toStdString();
            }
        }
    }
}

ORVIA_BOTH_BACKENDS(TablePolicyTest);

} // namespace
