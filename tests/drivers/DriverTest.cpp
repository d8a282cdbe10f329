#include "tests/drivers/BackendFixture.h"

#include "platform/db/drivers/DriverSupport.h"
#include "platform/db/drivers/PgConnection.h"
#include "platform/db/drivers/SqlNames.h"

#include <QFile>
#include <atomic>
#include <ctime>
#include <optional>
#include <thread>


using namespace orvia;
using namespace orvia::db;
using orvia::db::testing::BackendTest;

namespace {

// A bill table with every kind of column the schema makes, in each backend's DDL.
const char* billSqlite =
    "CREATE TABLE TBill (ID INTEGER PRIMARY KEY, BlNo VARCHAR(20) COLLATE NOCASE NOT NULL UNIQUE,"
    " Qty DECIMAL(18,4), Amount MONEY, Rate FLOAT, IfStop SMALLINT NOT NULL DEFAULT 0,"
    " BlDate DATETEXT, Memo TEXT COLLATE NOCASE, Pic BLOB, Big BIGINT)";
const char* billPg =
    "CREATE TABLE TBill (ID integer PRIMARY KEY, BlNo citext NOT NULL UNIQUE,"
    " Qty numeric(18,4), Amount numeric(19,4), Rate double precision, IfStop smallint NOT NULL DEFAULT 0,"
    " BlDate timestamp(3), Memo citext, Pic bytea, Big bigint)";

class FakeCatalogue : public ColumnCatalogue {
public:
    std::optional<CatalogueColumn> findColumn(const QString& table, const QString& column) const override
    {
        if (table.compare(QLatin1String("TBill"), Qt::CaseInsensitive) != 0) return std::nullopt;
        for (const char* c : {"ID", "BlNo", "Qty", "Amount", "Rate", "IfStop", "BlDate", "Memo", "Pic", "Big"})
            if (column.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
                return CatalogueColumn{QStringLiteral("TBill"), QLatin1String(c),
                                       QLatin1String(c) == QLatin1String("BlNo") ? ftString : ftUnknown,
                                       QLatin1String(c) == QLatin1String("BlNo") ? 20 : 0};
        return std::nullopt;
    }
    std::optional<QString> findName(const QString& name) const override
    {
        if (name.compare(QLatin1String("TBill"), Qt::CaseInsensitive) == 0) return QStringLiteral("TBill");
        if (auto c = findColumn(QStringLiteral("TBill"), name)) return c->column;
        return std::nullopt;
    }
};

class Driver : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        db->executeScript(sql(billSqlite, billPg));
    }
    void insertBill(Connection& c, int id, const char* no)
    {
        const Variant p[] = {id, QString::fromUtf8(no)};
        c.execute(sql("INSERT INTO TBill (ID, BlNo) VALUES (?, ?)", "INSERT INTO TBill (ID, BlNo) VALUES ($1, $2)"), p);
    }
    int64_t count(Connection& c)
    {
        auto cur = c.query(QStringLiteral("SELECT COUNT(*) FROM TBill"));
        EXPECT_TRUE(cur->next());
        return cur->getInt64(0);
    }
};

TEST_P(Driver, ValuesRoundTripWithTheirTypes)
{
    const QByteArray picture("\x00\x01\xff'\\x", 6);
    const DateTime when = DateTime::fromParts(2024, 2, 29, 13, 45, 7, 250);
    const Variant params[] = {1, QStringLiteral("单据-1'x"), Currency::fromScaled(123456789),
                              Currency::fromScaled(-50001), 0.125, true, when, QStringLiteral("备注"), picture,
                              int64_t(9000000000LL)};
    db->execute(sql("INSERT INTO TBill VALUES (?,?,?,?,?,?,?,?,?,?)",
                    "INSERT INTO TBill VALUES ($1,$2,$3,$4,$5,$6,$7,$8,$9,$10)"),
                params);
    const Variant nulls[] = {2, QStringLiteral("B2")};
    db->execute(sql("INSERT INTO TBill (ID, BlNo) VALUES (?,?)", "INSERT INTO TBill (ID, BlNo) VALUES ($1,$2)"), nulls);

    auto cur = db->query(QStringLiteral("SELECT ID, BlNo, Qty, Amount, Rate, IfStop, BlDate, Memo, Pic, Big FROM TBill ORDER BY ID"));
    struct Expect { TFieldType type; Variant value; };
    const Expect expected[] = {
        {ftInteger, 1},
        {ftString, QStringLiteral("单据-1'x")},
        {ftBCD, Currency::fromScaled(123456789)},
        {ftCurrency, Currency::fromScaled(-50001)},
        {ftFloat, 0.125},
        {ftSmallint, int16_t(1)},
        {ftDateTime, when},
        {isPg() ? ftString : ftMemo, QStringLiteral("备注")},
        {ftBlob, picture},
        {ftLargeint, int64_t(9000000000LL)},
    };
    ASSERT_EQ(cur->columnCount(), 10);
    ASSERT_TRUE(cur->next());
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(cur->column(i).name.toStdString());
        EXPECT_EQ(cur->column(i).type, expected[i].type);
        EXPECT_EQ(cur->value(i), expected[i].value) << cur->value(i).toString().toStdString();
    }
    EXPECT_EQ(cur->getDateTime(6).toQDateTime().time().msec(), 250);
    ASSERT_TRUE(cur->next());
    for (int i = 2; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cur->isNull(i), i != 5);
        EXPECT_EQ(cur->value(i).isNull(), i != 5);
    }
    EXPECT_FALSE(cur->next());
    EXPECT_FALSE(cur->next());
}

// Money read from a decimal column: exact to its fourth place, rounded half away
// from zero past it, and refused where it leaves the range of money.
TEST_P(Driver, MoneyFromDecimalsIsExactRoundedOrRefused)
{
    if (!isPg()) GTEST_SKIP() << "SQLite keeps money as its own values";
    struct Case {
        const char* text;
        std::optional<int64_t> scaled; // none: refused
    } cases[] = {
        {"922337203685477.5807", INT64_MAX},
        {"-922337203685477.5808", INT64_MIN},
        {"123456789012.3456", 1234567890123456},
        {"0.00005", 1},
        {"-12.34565", -123457},
        {"922337203685477.5808", std::nullopt},
        {"922337203685479", std::nullopt},
        {"-999999999999999.9999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto cur = db->query(QStringLiteral("SELECT '%1'::numeric AS Amount").arg(QString::fromLatin1(c.text)));
        ASSERT_TRUE(cur->next());
        if (c.scaled) EXPECT_EQ(cur->getCurrency(0), Currency::fromScaled(*c.scaled));
        else EXPECT_THROW(cur->getCurrency(0), EConvertError);
    }
}

TEST_P(Driver, ColumnsCarryBaseTableAndTheCaseOfTheText)
{
    db->setCatalogue(std::make_shared<FakeCatalogue>());
    insertBill(*db, 1, "A1");
    struct Case { const char* sql; QStringList names; QStringList bases; };
    const Case cases[] = {
        {"SELECT BlNo, Qty AS TotalQty, ID + 1 AS NextID FROM TBill",
         {"BlNo", "TotalQty", "NextID"}, {"TBill.BlNo", "TBill.Qty", "."}},
        {"SELECT * FROM TBill WHERE blno = 'A1'",
         {"ID", "BlNo", "Qty", "Amount", "Rate", "IfStop", "BlDate", "Memo", "Pic", "Big"},
         {"TBill.ID", "TBill.BlNo", "TBill.Qty", "TBill.Amount", "TBill.Rate", "TBill.IfStop", "TBill.BlDate",
          "TBill.Memo", "TBill.Pic", "TBill.Big"}},
        {"SELECT b.blno AS \"Quoted\", b.IfStop FROM TBill b", {"Quoted", "IfStop"}, {"TBill.BlNo", "TBill.IfStop"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        auto cur = db->query(QString::fromUtf8(c.sql));
        ASSERT_EQ(cur->columnCount(), c.names.size());
        for (int i = 0; i < cur->columnCount(); ++i) {
            EXPECT_EQ(cur->column(i).name, c.names[i]);
            // SQLite keeps the names as declared, so only compare without case.
            EXPECT_EQ((cur->column(i).baseTable + "." + cur->column(i).baseColumn).toLower(), c.bases[i].toLower());
        }
        EXPECT_EQ(cur->indexOf(c.names.last().toUpper()), c.names.size() - 1); // found without regard to case
    }
    // Names the translator hands over win over the folded ones.
    StatementOptions given;
    given.columnNames = {QStringLiteral("TheCount")};
    auto cur = db->query(QStringLiteral("SELECT COUNT(*) AS thecount FROM TBill"), {}, given);
    EXPECT_EQ(cur->column(0).name, isPg() ? QStringLiteral("TheCount") : QStringLiteral("thecount"));
    if (isPg()) {
        auto star = db->query(QStringLiteral("SELECT * FROM TBill"));
        EXPECT_EQ(star->column(1).size, 20); // from the catalogue: citext has no length of its own
    }
}

// SQLite compiles a statement again after a change of its table: its next run
// describes the columns as the table is now, the new column with its type.
TEST_P(Driver, AStatementRunAgainDescribesTheTableAsItIsNow)
{
    if (isPg()) GTEST_SKIP() << "a kept PostgreSQL statement of * refuses a changed table";
    insertBill(*db, 1, "A1");
    auto select = db->prepare(QStringLiteral("SELECT * FROM TBill"));
    auto before = select->query();
    ASSERT_EQ(before->columnCount(), 10);
    EXPECT_TRUE(before->column(0).key);
    before.reset();
    db->executeScript(QStringLiteral("ALTER TABLE TBill ADD COLUMN Extra VARCHAR(12)"));
    auto after = select->query();
    ASSERT_EQ(after->columnCount(), 11);
    EXPECT_EQ(after->column(10).name.toLower(), QStringLiteral("extra"));
    EXPECT_EQ(after->column(10).baseColumn.toLower(), QStringLiteral("extra"));
    EXPECT_EQ(after->column(10).type, ftString);
    EXPECT_EQ(after->column(10).size, 12);
    EXPECT_TRUE(after->column(0).key);
    ASSERT_TRUE(after->next());
    EXPECT_TRUE(after->isNull(10));
}

TEST_P(Driver, ComputedColumnsTakeTheTypesTheCallerKnows)
{
    // No rows: SQLite cannot tell the type of a computed column, PostgreSQL tells its own.
    const QString text = QStringLiteral("SELECT SUM(Amount) AS Total, COUNT(*) AS N, MAX(BlNo) AS LastNo, MAX(BlDate) AS LastDate"
                                        " FROM TBill WHERE ID < 0 GROUP BY IfStop");
    StatementOptions known;
    known.columnTypes = {ftCurrency, ftInteger, ftUnknown, ftDateTime};
    auto cur = db->query(text, {}, known);
    EXPECT_FALSE(cur->next());
    const TFieldType expected[] = {ftCurrency, ftInteger, ftString, ftDateTime};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cur->column(i).type, expected[i]) << i;
    // A base column keeps the schema's type whatever the caller says.
    known.columnTypes = {ftFloat};
    auto base = db->query(QStringLiteral("SELECT Amount FROM TBill"), {}, known);
    EXPECT_EQ(base->column(0).type, ftCurrency);
}

TEST_P(Driver, PreparedStatementRunsAgainWithNewParameters)
{
    // Numbered slots on SQLite, as translated statements come.
    auto insert = db->prepare(sql("INSERT INTO TBill (ID, BlNo, Amount) VALUES (?1, ?2, ?3)",
                                  "INSERT INTO TBill (ID, BlNo, Amount) VALUES ($1, $2, $3)"));
    EXPECT_EQ(insert->parameterCount(), 3);
    for (int i = 1; i <= 5; ++i) {
        const Variant p[] = {i, QStringLiteral("N%1").arg(i), Currency::fromScaled(i * 12345)};
        EXPECT_EQ(insert->execute(p), 1);
    }
    const Variant tooFew[] = {9};
    EXPECT_THROW(insert->execute(tooFew), EDbError);

    auto select = db->prepare(sql("SELECT BlNo FROM TBill WHERE ID >= ? ORDER BY ID", "SELECT BlNo FROM TBill WHERE ID >= $1 ORDER BY ID"));
    for (int from : {4, 2}) {
        const Variant p[] = {from};
        auto cur = select->query(p);
        QStringList seen;
        while (cur->next()) seen << cur->getString(0);
        EXPECT_EQ(seen.size(), 6 - from);
        EXPECT_EQ(seen.value(0), QStringLiteral("N%1").arg(from));
    }
    const Variant p[] = {1};
    EXPECT_EQ(db->execute(sql("UPDATE TBill SET IfStop = 1 WHERE ID > ?", "UPDATE TBill SET IfStop = 1 WHERE ID > $1"), p), 4);
    // A cursor outlives the statement that made it.
    std::unique_ptr<Cursor> kept;
    {
        auto s = db->prepare(QStringLiteral("SELECT SUM(Amount) FROM TBill WHERE IfStop = 1"));
        kept = s->query();
    }
    ASSERT_TRUE(kept->next());
    EXPECT_EQ(kept->getCurrency(0), Currency::fromScaled((2 + 3 + 4 + 5) * 12345));
}

// Preparing a text again gives a statement of its own, whether the earlier one
// is still reading rows or done, and one compiled against the tables as they are now.
TEST_P(Driver, TheSameTextPreparedAgainRunsOnItsOwn)
{
    for (int i = 1; i <= 3; ++i) insertBill(*db, i, QStringLiteral("N%1").arg(i).toUtf8().constData());
    const QString text = sql("SELECT * FROM TBill WHERE ID >= ? ORDER BY ID", "SELECT * FROM TBill WHERE ID >= $1 ORDER BY ID");
    const auto ids = [](Cursor& c) {
        QList<int64_t> out;
        while (c.next()) out << c.getInt64(0);
        return out;
    };
    const Variant one[] = {1}, two[] = {2};
    auto first = db->query(text, one);
    ASSERT_TRUE(first->next());
    auto second = db->query(text, two);
    EXPECT_EQ(ids(*second), (QList<int64_t>{2, 3}));
    EXPECT_EQ(ids(*first), (QList<int64_t>{2, 3})); // still where it was
    first.reset();
    second.reset();

    db->executeScript(QStringLiteral("ALTER TABLE TBill ADD COLUMN Extra INTEGER"));
    db->execute(QStringLiteral("UPDATE TBill SET Extra = ID * 10"));
    auto again = db->query(text, two);
    ASSERT_EQ(again->columnCount(), 11);
    ASSERT_TRUE(again->next());
    EXPECT_EQ(again->getInt64(10), 20);
    again.reset();

    // A text whose table is gone fails when prepared, as any unknown table does.
    db->executeScript(QStringLiteral("DROP TABLE TBill"));
    try {
        db->prepare(text);
        ADD_FAILURE() << "prepared a statement of a dropped table";
    } catch (const EDbError& e) {
        EXPECT_EQ(e.kind(), DbErrorKind::Syntax) << e.message().toStdString();
    }
}

// A batch runs its items in order, whatever statements they share, and counts
// each; a failing item raises its own error after the items before it were
// counted, and the connection takes statements as before.
TEST_P(Driver, BatchRunsInOrderCountsEachItemAndStopsAtAFailure)
{
    for (int i = 1; i <= 3; ++i) insertBill(*db, i, QStringLiteral("N%1").arg(i).toUtf8().constData());
    auto insert = db->prepare(sql("INSERT INTO TBill (ID, BlNo) VALUES (?, ?)", "INSERT INTO TBill (ID, BlNo) VALUES ($1, $2)"));
    auto stop = db->prepare(sql("UPDATE TBill SET IfStop = 1 WHERE ID >= ?", "UPDATE TBill SET IfStop = 1 WHERE ID >= $1"));
    auto remove = db->prepare(sql("DELETE FROM TBill WHERE BlNo = ?", "DELETE FROM TBill WHERE BlNo = $1"));
    const std::vector<Variant> a = {10, QStringLiteral("A")}, b = {11, QStringLiteral("B")}, from3 = {3},
                               gone = {QStringLiteral("nobody")}, n1 = {QStringLiteral("N1")}, again = {3, QStringLiteral("C")};
    std::vector<int64_t> counts;
    const auto counted = [&](size_t i, int64_t n) {
        EXPECT_EQ(i, counts.size());
        counts.push_back(n);
    };
    {
        Transaction t(*db);
        // The update sees the inserts before it; the delete by a code sees the earlier delete's row gone.
        const BatchItem items[] = {{insert.get(), a}, {insert.get(), b}, {stop.get(), from3}, {remove.get(), gone},
                                   {remove.get(), n1}, {remove.get(), n1}};
        db->executeBatch(items, counted);
        t.commit();
    }
    EXPECT_EQ(counts, (std::vector<int64_t>{1, 1, 3, 0, 1, 0}));
    auto rows = db->query(QStringLiteral("SELECT ID, IfStop FROM TBill ORDER BY ID"));
    QList<std::pair<int64_t, int64_t>> seen;
    while (rows->next()) seen << std::pair(rows->getInt64(0), rows->getInt64(1));
    EXPECT_EQ(seen, (QList<std::pair<int64_t, int64_t>>{{2, 0}, {3, 1}, {10, 1}, {11, 1}}));

    // The third item breaks the key: the two before it are counted, its own error is raised.
    counts.clear();
    const std::vector<Variant> c = {20, QStringLiteral("C20")}, d = {21, QStringLiteral("C21")};
    const BatchItem failing[] = {{insert.get(), c}, {insert.get(), d}, {insert.get(), again}, {stop.get(), from3}};
    db->beginTransaction();
    try {
        db->executeBatch(failing, counted);
        ADD_FAILURE() << "no error";
    } catch (const EDbError& e) {
        EXPECT_EQ(dbErrorKindName(e.kind()), dbErrorKindName(DbErrorKind::UniqueViolation)) << e.backendText().toStdString();
    }
    EXPECT_EQ(counts, (std::vector<int64_t>{1, 1}));
    EXPECT_TRUE(db->isRollbackOnly());
    db->rollback();
    EXPECT_EQ(count(*db), 4);

    // A throw from the counting is the caller's; the transaction it rolls back holds no trace of the batch.
    db->beginTransaction();
    const BatchItem two[] = {{insert.get(), c}, {insert.get(), d}};
    EXPECT_THROW(db->executeBatch(two, [](size_t i, int64_t) { if (i == 0) throw EDbError(DbErrorKind::Other, QStringLiteral("stop")); }),
                 EDbError);
    db->rollback();
    EXPECT_EQ(count(*db), 4);

    // Wrong parameter counts and statements of another connection are refused before anything runs.
    counts.clear();
    auto other = connect();
    auto foreign = other->prepare(sql("DELETE FROM TBill", "DELETE FROM TBill"));
    const std::vector<Variant> none;
    const BatchItem tooFew[] = {{insert.get(), c}, {insert.get(), from3}};
    EXPECT_THROW(db->executeBatch(tooFew, counted), EDbError);
    if (isPg()) {
        const BatchItem mixed[] = {{insert.get(), d}, {foreign.get(), none}};
        EXPECT_THROW(db->executeBatch(mixed, counted), EDbError);
    }
    EXPECT_EQ(count(*db), 4);
}

// Writes prepared again with the same text are the statement the server keeps:
// a bill's rows go in a few exchanges, the same however many rows it has, and
// the kept statements follow the table through a change of its columns.
TEST_P(Driver, RepeatedWritesCostAFewRoundTripsPerBatch)
{
    if (!isPg()) GTEST_SKIP() << "round trips are a server's";
    const QString text = QStringLiteral("INSERT INTO TBill (ID, BlNo, Amount) VALUES ($1, $2, $3)");
    const auto save = [&](int first, int rows) {
        std::vector<std::vector<Variant>> values;
        for (int i = 0; i < rows; ++i) values.push_back({first + i, QStringLiteral("S%1").arg(first + i), Currency::fromInt(i)});
        const uint64_t before = PgConnection::roundTrips();
        Transaction t(*db);
        auto insert = db->prepare(text);
        std::vector<BatchItem> items;
        for (const auto& v : values) items.push_back({insert.get(), v});
        db->executeBatch(items, [](size_t, int64_t n) { EXPECT_EQ(n, 1); });
        t.commit();
        return PgConnection::roundTrips() - before;
    };
    save(1, 1); // prepares the statement
    EXPECT_EQ(save(100, 50), 2u);   // begin with the batch, commit
    EXPECT_EQ(save(200, 1500), 3u); // a long batch goes in pieces
    EXPECT_EQ(count(*db), 1551);

    db->executeScript(QStringLiteral("ALTER TABLE TBill DROP COLUMN Memo"));
    EXPECT_EQ(save(5000, 2), 2u);
    auto rows = db->query(QStringLiteral("SELECT SUM(Amount) FROM TBill WHERE ID >= 5000"));
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->getCurrency(0), Currency::fromInt(1));

    // The BEGIN goes with the first statement, whatever it is, and still holds
    // what follows back from other connections until the commit; a transaction
    // that ran nothing costs nothing.
    auto other = connect();
    const uint64_t before = PgConnection::roundTrips();
    db->beginTransaction();
    db->commit();
    db->beginTransaction();
    db->rollback();
    EXPECT_EQ(PgConnection::roundTrips(), before);
    db->beginTransaction();
    EXPECT_EQ(db->execute(QStringLiteral("DELETE FROM TBill WHERE ID >= 5000")), 2);
    EXPECT_EQ(PgConnection::roundTrips(), before + 1);
    EXPECT_EQ(count(*other), 1553);
    db->rollback();
    EXPECT_EQ(count(*db), 1553);
    db->beginTransaction();
    EXPECT_EQ(count(*db), 1553); // a query first
    db->executeScript(QStringLiteral("DELETE FROM TBill WHERE ID >= 5000"));
    EXPECT_EQ(count(*other), 1553);
    db->commit();
    EXPECT_EQ(count(*other), 1551);
    // A first statement that fails leaves the transaction to roll back as any failure does.
    db->beginTransaction();
    EXPECT_THROW(db->execute(QStringLiteral("INSERT INTO TNoSuchTable VALUES (1)")), EDbError);
    EXPECT_TRUE(db->isRollbackOnly());
    db->rollback();
    EXPECT_EQ(count(*db), 1551);
}

TEST_P(Driver, ErrorsReachTheCallerClassifiedAlike)
{
    insertBill(*db, 1, "A1");
    db->executeScript(sql("CREATE TABLE TLine (BlID INTEGER NOT NULL REFERENCES TBill(ID), Note VARCHAR(10) NOT NULL)",
                          "CREATE TABLE TLine (BlID integer NOT NULL REFERENCES TBill(ID), Note citext NOT NULL)"));
    struct Case { const char* what; const char* sql; DbErrorKind kind; };
    const Case cases[] = {
        {"same key", "INSERT INTO TBill (ID, BlNo) VALUES (1, 'X')", DbErrorKind::UniqueViolation},
        {"same code in other case", "INSERT INTO TBill (ID, BlNo) VALUES (2, 'a1')", DbErrorKind::UniqueViolation},
        {"missing parent", "INSERT INTO TLine (BlID, Note) VALUES (99, 'n')", DbErrorKind::ForeignKey},
        {"null", "INSERT INTO TLine (BlID, Note) VALUES (1, NULL)", DbErrorKind::NotNull},
        {"syntax", "SELEC * FROM TBill", DbErrorKind::Syntax},
        {"unknown table", "SELECT * FROM TNoSuchTable", DbErrorKind::Syntax},
        {"unknown column", "SELECT NoSuchColumn FROM TBill", DbErrorKind::Syntax},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            db->execute(QString::fromUtf8(c.sql));
            ADD_FAILURE() << "no error";
        } catch (const EDbError& e) {
            EXPECT_EQ(dbErrorKindName(e.kind()), dbErrorKindName(c.kind)) << e.backendText().toStdString();
            EXPECT_FALSE(e.backendText().isEmpty());
            EXPECT_FALSE(e.backendCode().isEmpty());
        }
    }
    EXPECT_EQ(count(*db), 1); // nothing half-done
}

TEST_P(Driver, ConcurrentWritersAreBusy)
{
    insertBill(*db, 1, "A1");
    auto other = connect(1);
    if (isPg()) {
        // A writer that finds the row changed since its snapshot fails at once. (A lock wait
        // would do too, but other tests watch the shared cluster for blocked sessions.)
        other->beginTransaction();
        other->executeScript(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
        EXPECT_EQ(count(*other), 1); // takes the snapshot
        db->execute(QStringLiteral("UPDATE TBill SET IfStop = 1 WHERE ID = 1"));
    } else {
        // SQLite refuses a second writer once the busy timeout has passed.
        db->beginTransaction();
        db->execute(QStringLiteral("UPDATE TBill SET IfStop = 1"));
    }
    try {
        if (!isPg()) other->beginTransaction();
        other->execute(QStringLiteral("UPDATE TBill SET IfStop = 0 WHERE ID = 1"));
        other->commit();
        ADD_FAILURE() << "no error";
    } catch (const EDbError& e) {
        EXPECT_EQ(dbErrorKindName(e.kind()), dbErrorKindName(DbErrorKind::DeadlockOrBusy)) << e.backendText().toStdString();
    }
    other->rollback();
    if (db->inTransaction()) db->commit();
    auto cur = other->query(QStringLiteral("SELECT IfStop FROM TBill WHERE ID = 1"));
    ASSERT_TRUE(cur->next());
    EXPECT_EQ(cur->getInt64(0), 1); // the first writer's change stands
}

// Many writers of one SQLite file in one process (the data server's sessions) each
// get their turn within the busy timeout: waiting is queued, not left to SQLite's
// polling, under which a writer can miss every gap between the others' commits.
TEST_P(Driver, WritersOfOneFileTakeTurnsWithinTheBusyTimeout)
{
    if (isPg()) GTEST_SKIP() << "PostgreSQL queues lock waits itself";
    constexpr int writers = 12;
    constexpr int rounds = 20;
    for (int w = 0; w < writers; ++w) insertBill(*db, w + 1, QByteArray("W").append(QByteArray::number(w)).constData());
    std::vector<std::unique_ptr<Connection>> conns;
    // The turns are what is tested, not the machine's speed: a loaded machine stretches every turn, so the
    // timeout leaves room for twelve of them many times over.
    for (int w = 0; w < writers; ++w) conns.push_back(connect(10));
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w) {
        threads.emplace_back([&, w] {
            Connection& c = *conns[w];
            for (int r = 0; r < rounds; ++r) {
                try {
                    Transaction t(c);
                    const Variant id[] = {Variant(w + 1)};
                    c.execute(QStringLiteral("UPDATE TBill SET Qty = COALESCE(Qty, 0) + 1 WHERE ID = ?"), id);
                    std::this_thread::sleep_for(std::chrono::milliseconds(5)); // work done while holding the file
                    t.commit();
                    c.execute(QStringLiteral("UPDATE TBill SET Big = COALESCE(Big, 0) + 1 WHERE ID = ?"), id); // autocommit
                } catch (const EDbError&) {
                    ++failures;
                }
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures, 0);
    auto cur = db->query(QStringLiteral("SELECT COUNT(*) FROM TBill WHERE Qty = ? AND Big = ?"),
                         std::vector<Variant>{Variant(rounds), Variant(rounds)});
    ASSERT_TRUE(cur->next());
    EXPECT_EQ(cur->getInt64(0), writers);
}

// A transaction may end on another thread than the one that began it (a client's
// transaction spans requests served by different workers); its end lets the next
// writer in, and opening a connection never waits for a writer.
TEST_P(Driver, ATransactionEndedOnAnotherThreadLetsTheNextWriterIn)
{
    if (isPg()) GTEST_SKIP() << "SQLite's write turns only";
    insertBill(*db, 1, "A1");
    std::thread([&] {
        db->beginTransaction();
        db->execute(QStringLiteral("UPDATE TBill SET IfStop = 1"));
    }).join();
    auto other = connect(1); // opens while the file is held
    db->commit();
    EXPECT_EQ(other->execute(QStringLiteral("UPDATE TBill SET IfStop = 2")), 1);
    auto cur = db->query(QStringLiteral("SELECT IfStop FROM TBill"));
    ASSERT_TRUE(cur->next());
    EXPECT_EQ(cur->getInt64(0), 2);
}

TEST(ErrorKinds, BackendCodesMapToOneClassification)
{
    struct PgCase { const char* state; DbErrorKind kind; };
    const PgCase pg[] = {
        {"23505", DbErrorKind::UniqueViolation}, {"23503", DbErrorKind::ForeignKey}, {"23502", DbErrorKind::NotNull},
        {"40P01", DbErrorKind::DeadlockOrBusy},  {"40001", DbErrorKind::DeadlockOrBusy}, {"55P03", DbErrorKind::DeadlockOrBusy},
        {"42601", DbErrorKind::Syntax},          {"42P01", DbErrorKind::Syntax},         {"42703", DbErrorKind::Syntax},
        {"08006", DbErrorKind::ConnectionLost},  {"57P01", DbErrorKind::ConnectionLost}, {"08P01", DbErrorKind::Other},
        {"22P02", DbErrorKind::Other},           {"23514", DbErrorKind::Other},          {"", DbErrorKind::Other},
    };
    for (const auto& c : pg) EXPECT_EQ(dbErrorKindName(classifySqlState(QLatin1String(c.state))), dbErrorKindName(c.kind)) << c.state;
    struct LiteCase { int code; bool prepare; DbErrorKind kind; };
    const LiteCase lite[] = {
        {2067, false, DbErrorKind::UniqueViolation}, {1555, false, DbErrorKind::UniqueViolation},
        {787, false, DbErrorKind::ForeignKey},       {1299, false, DbErrorKind::NotNull},
        {5, false, DbErrorKind::DeadlockOrBusy},     {517, false, DbErrorKind::DeadlockOrBusy}, {6, false, DbErrorKind::DeadlockOrBusy},
        {1, true, DbErrorKind::Syntax},              {1, false, DbErrorKind::Other},
        {10, false, DbErrorKind::ConnectionLost},    {26, false, DbErrorKind::ConnectionLost}, {1032, false, DbErrorKind::ConnectionLost},
        {275, false, DbErrorKind::Other},
    };
    for (const auto& c : lite) EXPECT_EQ(dbErrorKindName(classifySqliteCode(c.code, c.prepare)), dbErrorKindName(c.kind)) << c.code;
}

TEST_P(Driver, LostConnectionIsClassifiedAndEndsTheTransaction)
{
    insertBill(*db, 1, "A1");
    db->beginTransaction();
    if (isPg()) {
        auto killer = Connection::open(settings());
        auto pid = db->query(QStringLiteral("SELECT pg_backend_pid()"));
        ASSERT_TRUE(pid->next());
        const Variant p[] = {pid->getInt64(0)};
        killer->query(QStringLiteral("SELECT pg_terminate_backend($1::int)"), p);
    } else {
        // An embedded file has no server to lose; a connection closed under its user
        // (the session ended) is the same condition for the caller.
        db->close();
    }
    try {
        insertBill(*db, 2, "B2");
        ADD_FAILURE() << "no error";
    } catch (const EDbError& e) {
        EXPECT_EQ(dbErrorKindName(e.kind()), dbErrorKindName(DbErrorKind::ConnectionLost)) << e.backendText().toStdString();
    }
    EXPECT_EQ(db->transactionLevel(), 0);
    EXPECT_NO_THROW(db->rollback());
    if (isPg()) {
        EXPECT_THROW(db->query(QStringLiteral("SELECT 1")), EDbError);
    }
}

TEST_P(Driver, DatabasesThatCannotBeReachedAreConnectionLost)
{
    std::vector<ConnectionSettings> unreachable;
    ConnectionSettings s = settings();
    if (isPg()) {
        s.database = QStringLiteral("no_such_database");
        unreachable.push_back(s);
        s = settings();
        s.host = QStringLiteral("/nonexistent-socket-folder");
        unreachable.push_back(s);
    } else {
        s.file = settings().file + QStringLiteral(".absent");
        s.create = false;
        unreachable.push_back(s);
        s = settings();
        s.file = settings().file + QStringLiteral(".garbage");
        QFile f(s.file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
        unreachable.push_back(s);
    }
    for (const ConnectionSettings& u : unreachable) {
        SCOPED_TRACE(QString(u.file + u.host + u.database).toStdString());
        try {
            Connection::open(u);
            ADD_FAILURE() << "opened";
        } catch (const EDbError& e) {
            EXPECT_EQ(dbErrorKindName(e.kind()), dbErrorKindName(DbErrorKind::ConnectionLost)) << e.backendText().toStdString();
        }
    }
}

TEST_P(Driver, NestedTransactionsReachTheBackendOnlyAtTheOutermostLevel)
{
    enum Step { Begin, Commit, Rollback, Insert, FailingInsert };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int64_t rowsAfter;     // rows seen from another connection afterwards
        bool lastStepThrows;
    };
    const Case cases[] = {
        {"begin begin commit commit", {Begin, Insert, Begin, Insert, Commit, Commit}, 2, false},
        {"inner rollback marks the whole", {Begin, Insert, Begin, Insert, Rollback, Commit}, 0, true},
        {"outer rollback", {Begin, Insert, Begin, Insert, Commit, Rollback}, 0, false},
        {"failed statement marks the whole", {Begin, Insert, FailingInsert, Commit}, 0, true},
        {"commit at level zero", {Insert, Commit}, 1, true},
        {"rollback at level zero does nothing", {Insert, Rollback}, 1, false},
    };
    auto observer = connect();
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db->execute(QStringLiteral("DELETE FROM TBill"));
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const bool last = i + 1 == c.steps.size();
            auto run = [&] {
                switch (c.steps[i]) {
                case Begin: db->beginTransaction(); break;
                case Commit: db->commit(); break;
                case Rollback: db->rollback(); break;
                case Insert: ++id; insertBill(*db, id, QStringLiteral("N%1").arg(id).toUtf8().constData()); break;
                case FailingInsert: EXPECT_THROW(insertBill(*db, id, "dup"), EDbError); break;
                }
            };
            if (last && c.lastStepThrows) EXPECT_THROW(run(), EDbError);
            else run();
            if (c.steps[i] == Begin && i + 1 < c.steps.size() && c.steps[i + 1] == Insert && db->transactionLevel() == 1) {
                EXPECT_EQ(count(*observer), 0); // nothing leaks before the outermost commit
            }
        }
        EXPECT_EQ(db->transactionLevel(), 0);
        EXPECT_EQ(count(*observer), c.rowsAfter);
    }
    // The guard rolls back what it did not commit.
    db->execute(QStringLiteral("DELETE FROM TBill"));
    {
        Transaction t(*db);
        insertBill(*db, 100, "G1");
    }
    EXPECT_EQ(count(*observer), 0);
    {
        Transaction t(*db);
        insertBill(*db, 101, "G2");
        t.commit();
    }
    EXPECT_EQ(count(*observer), 1);
}

TEST_P(Driver, OnlyOneStatementAtATime)
{
    // Stacked statements never run through prepare; scripts are for DDL.
    EXPECT_THROW(db->execute(QStringLiteral("DELETE FROM TBill; DROP TABLE TBill")), EDbError);
    EXPECT_NO_THROW(db->query(QStringLiteral("SELECT COUNT(*) FROM TBill")));
}

// A text run again with its values is kept prepared by the server (parsed once),
// in the same exchanges as before; its failures are those of the text, and
// queries whose columns may change with their tables are never kept.
TEST_P(Driver, TextsRunAgainAreKeptPreparedWithoutExtraExchanges)
{
    if (!isPg()) GTEST_SKIP() << "prepared statements are a server's";
    const auto kept = [&](const QString& text) {
        const Variant arg[] = {Variant(text)};
        auto c = db->query(QStringLiteral("SELECT count(1) FROM pg_prepared_statements WHERE statement = $1"), arg);
        return c->next() ? c->getInt64(0) : -1;
    };
    const QString insert = QStringLiteral("INSERT INTO TBill (ID, BlNo) VALUES ($1, $2)");
    const QString select = QStringLiteral("SELECT BlNo FROM TBill WHERE ID = $1");
    const QString star = QStringLiteral("SELECT * FROM TBill WHERE ID = $1");
    // A query with a common table expression that writes, counting its rows: planned once, too.
    const QString with = QStringLiteral("WITH w AS (UPDATE TBill SET BlNo = BlNo WHERE ID = $1 RETURNING ID) "
                                        "SELECT count(*) FROM w");
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const uint64_t before = PgConnection::roundTrips();
        {
            // The first statement of a transaction carries its BEGIN, prepared or not.
            Transaction t(*db);
            const Variant row[] = {Variant(i), Variant(QStringLiteral("K%1").arg(i))};
            EXPECT_EQ(db->execute(insert, row), 1);
            t.commit();
        }
        const Variant id[] = {Variant(i)};
        auto c = db->query(select, id);
        ASSERT_TRUE(c->next());
        EXPECT_EQ(c->getString(0), QStringLiteral("K%1").arg(i));
        EXPECT_EQ(db->query(star, id)->columnCount(), 10);
        auto w = db->query(with, id);
        ASSERT_TRUE(w->next());
        EXPECT_EQ(w->getInt64(0), 1);
        // (The first query also learns the names of the table's columns.)
        if (i > 1) EXPECT_EQ(PgConnection::roundTrips() - before, 5u);
    }
    EXPECT_EQ(kept(with), 1);
    EXPECT_EQ(kept(insert), 1);
    EXPECT_EQ(kept(select), 1);
    EXPECT_EQ(kept(star), 0);

    // A repeated key fails as the backend says, the first time and once kept, and
    // what the transaction wrote before goes back with it.
    const QString again = QStringLiteral("INSERT INTO TBill (ID, BlNo) VALUES ($1, 'K1')");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Transaction t(*db);
        const Variant row[] = {Variant(10 + i), Variant(QStringLiteral("L%1").arg(i))};
        db->execute(insert, row);
        const Variant id[] = {Variant(20 + i)};
        try {
            db->execute(again, id);
            ADD_FAILURE() << "a repeated number was stored";
        } catch (const EDbError& e) {
            EXPECT_EQ(e.kind(), DbErrorKind::UniqueViolation) << e.what();
        }
    }
    EXPECT_EQ(kept(again), 1);
    EXPECT_EQ(count(*db), 3);
    // A text that does not parse is refused each time and never kept.
    const QString broken = QStringLiteral("UPDATE TBill SET NoSuchColumn = $1");
    for (int i = 0; i < 2; ++i) {
        const Variant v[] = {Variant(i)};
        EXPECT_THROW(db->execute(broken, v), EDbError);
    }
    EXPECT_EQ(kept(broken), 0);
}

// The last statement of a transaction and its commit: one exchange on
// PostgreSQL; a failure of the statement leaves nothing of the transaction.
TEST_P(Driver, ALastStatementCommitsWithItsTransaction)
{
    auto other = connect();
    const QString insert = sql("INSERT INTO TBill (ID, BlNo) VALUES (?, ?)", "INSERT INTO TBill (ID, BlNo) VALUES ($1, $2)");
    {
        const uint64_t before = PgConnection::roundTrips();
        Transaction t(*db);
        const Variant row[] = {Variant(1), Variant(QStringLiteral("A1"))};
        EXPECT_EQ(t.commitAfter(insert, row), 1);
        if (isPg()) EXPECT_EQ(PgConnection::roundTrips() - before, 1u);
    }
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(count(*other), 1);
    {
        Transaction t(*db);
        const Variant first[] = {Variant(2), Variant(QStringLiteral("A2"))};
        db->execute(insert, first);
        const Variant repeated[] = {Variant(3), Variant(QStringLiteral("A1"))};
        try {
            t.commitAfter(insert, repeated);
            ADD_FAILURE() << "a repeated number was stored";
        } catch (const EDbError& e) {
            EXPECT_EQ(e.kind(), DbErrorKind::UniqueViolation) << e.what();
        }
    }
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(count(*other), 1);
    // Inside an outer transaction it only ends the inner level; the outer one decides.
    {
        Transaction outer(*db);
        {
            Transaction inner(*db);
            const Variant row[] = {Variant(4), Variant(QStringLiteral("A4"))};
            EXPECT_EQ(inner.commitAfter(insert, row), 1);
        }
        EXPECT_TRUE(db->inTransaction());
    }
    EXPECT_EQ(count(*db), 1);
}

// A transaction begun to be flushed with a later commit stores what it wrote like
// any other, and however it ends the connection flushes every commit again.
TEST_P(Driver, ACommitLeftForALaterFlushEndsLikeAnyAndTheNextCommitsAreFlushed)
{
    auto other = connect();
    // SQLite: 2 is FULL (every commit flushed), 1 NORMAL.
    const auto level = [&] {
        auto c = db->query(QStringLiteral("PRAGMA synchronous"));
        return c->next() ? c->getInt64(0) : -1;
    };
    enum class End { Commit, Rollback, FailedStatement, LastStatement };
    const struct {
        const char* what;
        End end;
        int64_t rowsAfter;
    } cases[] = {
        {"commit", End::Commit, 1},
        {"rollback", End::Rollback, 0},
        {"a failed statement rolls back at the commit", End::FailedStatement, 0},
        {"a last statement committed with it", End::LastStatement, 2},
    };
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db->execute(QStringLiteral("DELETE FROM TBill"));
        {
            Transaction t(*db, CommitFlush::WithLaterCommit);
            if (!isPg()) EXPECT_EQ(level(), 1);
            ++id;
            insertBill(*db, id, QStringLiteral("F%1").arg(id).toUtf8().constData());
            switch (c.end) {
            case End::Commit: t.commit(); break;
            case End::Rollback: break;
            case End::FailedStatement:
                EXPECT_THROW(insertBill(*db, id, "dup"), EDbError);
                EXPECT_THROW(t.commit(), EDbError);
                break;
            case End::LastStatement: {
                ++id;
                const Variant row[] = {Variant(id), Variant(QStringLiteral("F%1").arg(id))};
                t.commitAfter(sql("INSERT INTO TBill (ID, BlNo) VALUES (?, ?)", "INSERT INTO TBill (ID, BlNo) VALUES ($1, $2)"),
                              row);
                break;
            }
            }
        }
        EXPECT_FALSE(db->inTransaction());
        EXPECT_EQ(count(*other), c.rowsAfter);
        if (!isPg()) EXPECT_EQ(level(), 2);
    }
    // Only the outermost transaction says how it is flushed.
    {
        Transaction outer(*db);
        Transaction inner(*db, CommitFlush::WithLaterCommit);
        if (!isPg()) EXPECT_EQ(level(), 2);
        inner.commit();
        outer.commit();
    }
    // A transaction that cannot begin (another writer holds the file) leaves the level as it was.
    if (!isPg()) {
        auto impatient = connect(0);
        other->beginTransaction();
        insertBill(*other, 900, "W");
        EXPECT_THROW(Transaction(*impatient, CommitFlush::WithLaterCommit), EDbError);
        other->rollback();
        auto c = impatient->query(QStringLiteral("PRAGMA synchronous"));
        ASSERT_TRUE(c->next());
        EXPECT_EQ(c->getInt64(0), 2);
    }
}

ORVIA_BOTH_BACKENDS(Driver);

TEST(SqlNames, FindsSpellingsOutsideLiteralsAndComments)
{
    SqlNames n(QStringLiteral("SELECT BlNo, 'Quoted Word' AS x, [Qty] -- Comment\n FROM TBill /* Hidden */ WHERE ISNULL(NoPath,'')='' "));
    EXPECT_EQ(n.spelling("blno"), "BlNo");
    EXPECT_EQ(n.spelling("qty"), "Qty");
    EXPECT_EQ(n.spelling("nopath"), "NoPath");
    EXPECT_EQ(n.spelling("quoted"), "");
    EXPECT_EQ(n.spelling("comment"), "");
    EXPECT_EQ(n.spelling("hidden"), "");
    EXPECT_EQ(n.casedSpelling("x"), "");
}

TEST(DateText, ParsesStoredAndServerForms)
{
    struct Case { const char* text; int y, mo, d, h, mi, s, ms; };
    const Case cases[] = {
        {"2024-02-29 13:45:07.250", 2024, 2, 29, 13, 45, 7, 250},
        {"2024-02-29 13:45:07.25", 2024, 2, 29, 13, 45, 7, 250},
        {"2024-02-29 13:45:07", 2024, 2, 29, 13, 45, 7, 0},
        {"1899-12-30", 1899, 12, 30, 0, 0, 0, 0},
        {"2024-01-02T03:04:05", 2024, 1, 2, 3, 4, 5, 0},
    };
    // Twice over: texts read a moment ago come back the same, and each stays its own.
    for (int round = 0; round < 2; ++round)
        for (const auto& c : cases) {
            DateTime out;
            ASSERT_TRUE(parseIsoDateTime(QString::fromLatin1(c.text), out)) << c.text;
            EXPECT_EQ(out, DateTime::fromParts(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms)) << c.text;
        }
    DateTime out;
    ASSERT_TRUE(parseIsoDateTime(QStringLiteral("2023-02-28"), out));
    EXPECT_FALSE(parseIsoDateTime(QStringLiteral("2023-02-29"), out));
    EXPECT_FALSE(parseIsoDateTime(QStringLiteral("2023-02-29"), out));
    EXPECT_FALSE(parseIsoDateTime(QStringLiteral("abc"), out));
    EXPECT_EQ(isoDateTimeText(DateTime::fromParts(2024, 1, 2, 3, 4, 5, 6)), QStringLiteral("2024-01-02 03:04:05.006"));
}

// Stored times are wall-clock times: the hour a local zone skips or repeats
// for daylight saving is written as it is, whatever zone the program runs in.
TEST(DateText, WallClockTimesAreWrittenWhateverTheLocalZone)
{
    const QByteArray before = qgetenv("TZ");
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "America/New_York");
    ::tzset();
    struct Case { int y, mo, d, h, mi; const char* text; };
    const Case cases[] = {
        {2024, 3, 10, 2, 30, "2024-03-10 02:30:00.000"},  // skipped there
        {2024, 11, 3, 1, 30, "2024-11-03 01:30:00.000"},  // repeated there
        {2024, 3, 10, 23, 59, "2024-03-10 23:59:00.000"},
    };
    for (const Case& c : cases) {
        const DateTime t = DateTime::fromParts(c.y, c.mo, c.d, c.h, c.mi, 0, 0);
        EXPECT_EQ(isoDateTimeText(t), QString::fromLatin1(c.text));
        EXPECT_EQ(t.toString(), QString::fromLatin1(c.text).left(19));
        EXPECT_EQ(t.toString(QStringLiteral("hh:mm")), QString::fromLatin1(c.text).mid(11, 5));
        EXPECT_TRUE(t.hasTime());
        DateTime read;
        EXPECT_TRUE(DateTime::tryParse(QString::fromLatin1(c.text).left(16), read));
        EXPECT_EQ(read, t);
        EXPECT_TRUE(parseIsoDateTime(QString::fromLatin1(c.text).left(19).replace(u'-', u'/'), read));
        EXPECT_EQ(read, t);
    }
    if (hadTz) qputenv("TZ", before);
    else qunsetenv("TZ");
    ::tzset();
}

} // namespace
