// Writes held back for the connection's next exchange: they run in order before
// whatever follows, fail the transaction with their own error, and nothing of
// them outlives a rollback or the connection.
#include "tests/drivers/BackendFixture.h"

#include "platform/db/drivers/PgConnection.h"

using namespace orvia;
using namespace orvia::db;
using orvia::db::testing::BackendTest;

namespace {

class DeferredWrite : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        db->executeScript(sql("CREATE TABLE TRow (ID INTEGER PRIMARY KEY, Code VARCHAR(20) NOT NULL UNIQUE, Qty INTEGER)",
                              "CREATE TABLE TRow (ID integer PRIMARY KEY, Code varchar(20) NOT NULL UNIQUE, Qty integer)"));
        insertText = sql("INSERT INTO TRow (ID, Code, Qty) VALUES (?, ?, 0)", "INSERT INTO TRow (ID, Code, Qty) VALUES ($1, $2, 0)");
    }
    void defer(Connection& c, int id, const QString& code)
    {
        const Variant row[] = {Variant(id), Variant(code)};
        c.executeDeferred(insertText, row);
    }
    int64_t rows(Connection& c)
    {
        auto cur = c.query(QStringLiteral("SELECT COUNT(*) FROM TRow"));
        EXPECT_TRUE(cur->next());
        return cur->getInt64(0);
    }
    // Exchanges with the server that `work` waited for (none counted on SQLite).
    template <typename Work>
    uint64_t exchanges(Work&& work)
    {
        const uint64_t before = PgConnection::roundTrips();
        work();
        return isPg() ? PgConnection::roundTrips() - before : 0;
    }

    QString insertText;
};

// What follows a held-back write sees it; the writes of a transaction ride on
// its reads and its commit, in the order they were written.
TEST_P(DeferredWrite, RunsInOrderAheadOfWhatFollowsAndCostsNoExchangeOfItsOwn)
{
    auto other = connect();
    const QString bump = sql("UPDATE TRow SET Qty = Qty + 1 WHERE ID = ?", "UPDATE TRow SET Qty = Qty + 1 WHERE ID = $1");
    const QString qtyOf = sql("SELECT Qty FROM TRow WHERE ID = ?", "SELECT Qty FROM TRow WHERE ID = $1");
    const Variant one[] = {Variant(1)}, two[] = {Variant(2)};
    for (int round = 0; round < 3; ++round) { // the texts are kept prepared from the second round on
        SCOPED_TRACE(round);
        db->execute(QStringLiteral("DELETE FROM TRow"));
        const uint64_t spent = exchanges([&] {
            Transaction t(*db);
            defer(*db, 1, QStringLiteral("A"));
            db->executeDeferred(bump, one); // sees the row inserted before it
            auto qty = db->query(qtyOf, one);
            ASSERT_TRUE(qty->next());
            EXPECT_EQ(qty->getInt64(0), 1);
            defer(*db, 2, QStringLiteral("B"));
            db->executeDeferred(bump, two);
            db->executeDeferred(bump, two);
            t.commit();
        });
        if (round > 0) EXPECT_EQ(spent, isPg() ? 2u : 0u); // the read (with the BEGIN), the commit
        auto qty = other->query(qtyOf, two);
        ASSERT_TRUE(qty->next());
        EXPECT_EQ(qty->getInt64(0), 2);
    }

    // A batch, a statement prepared anew and a last statement with its commit each go behind them.
    db->execute(QStringLiteral("DELETE FROM TRow"));
    {
        Transaction t(*db);
        defer(*db, 3, QStringLiteral("C"));
        auto stmt = db->prepare(bump);
        const BatchItem items[] = {{stmt.get(), std::span<const Variant>(std::begin(one), 1)}};
        defer(*db, 1, QStringLiteral("A"));
        int64_t changed = -1;
        db->executeBatch(items, [&](size_t, int64_t n) { changed = n; });
        EXPECT_EQ(changed, 1);
        defer(*db, 2, QStringLiteral("B"));
        auto fresh = db->prepare(sql("UPDATE TRow SET Qty = Qty + 10 WHERE ID >= ?", "UPDATE TRow SET Qty = Qty + 10 WHERE ID >= $1"));
        EXPECT_EQ(fresh->execute(one), 3);
        defer(*db, 4, QStringLiteral("D"));
        const Variant last[] = {Variant(4)};
        EXPECT_EQ(t.commitAfter(bump, last), 1);
    }
    auto all = other->query(QStringLiteral("SELECT ID, Qty FROM TRow ORDER BY ID"));
    std::vector<std::pair<int64_t, int64_t>> seen;
    while (all->next()) seen.emplace_back(all->getInt64(0), all->getInt64(1));
    EXPECT_EQ(seen, (std::vector<std::pair<int64_t, int64_t>>{{1, 11}, {2, 10}, {3, 10}, {4, 1}}));

    // Outside a transaction a write is not held back: others see it at once.
    const uint64_t alone = exchanges([&] { defer(*db, 5, QStringLiteral("E")); });
    EXPECT_EQ(alone, isPg() ? 1u : 0u);
    EXPECT_EQ(rows(*other), 5);
}

// A held-back write that fails fails the call that sent it, with its own error,
// whatever that call was, and the transaction keeps nothing; under a naming
// scope the error is told as the scope says.
TEST_P(DeferredWrite, AFailureIsItsOwnAndLeavesNothing)
{
    defer(*db, 1, QStringLiteral("A")); // outside a transaction: stored at once
    const QString reads = QStringLiteral("SELECT COUNT(*) FROM TRow");
    enum Next { Query, Execute, Batch, Prepare, Script, Commit, CommitAfter };
    struct Case {
        const char* what;
        Next next;
        bool named;
    };
    const Case cases[] = {
        {"a query", Query, false},          {"a statement", Execute, false},  {"a batch", Batch, false},
        {"a new statement", Prepare, false}, {"a script", Script, false},      {"the commit", Commit, false},
        {"the last statement", CommitAfter, false}, {"the commit, named", Commit, true},
        {"a query, named", Query, true},
    };
    auto other = connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<Transaction> t(std::in_place, *db);
        const Variant fresh[] = {Variant(7), Variant(QStringLiteral("G"))};
        db->execute(insertText, fresh);
        try {
            {
                std::optional<DeferredWriteNaming> naming;
                if (c.named)
                    naming.emplace(*db, [](const EDbError& e) {
                        throw EDbError(e.kind(), QStringLiteral("第2项：") + e.message(), {}, e.table());
                    });
                defer(*db, 2, QStringLiteral("A")); // the code is taken
            }
            defer(*db, 3, QStringLiteral("C"));
            switch (c.next) {
            case Query: db->query(reads); break;
            case Execute: db->execute(sql("DELETE FROM TRow WHERE ID = 99", "DELETE FROM TRow WHERE ID = 99")); break;
            case Batch: {
                auto stmt = db->prepare(sql("DELETE FROM TRow WHERE ID = ?", "DELETE FROM TRow WHERE ID = $1"));
                const Variant id[] = {Variant(99)};
                const BatchItem items[] = {{stmt.get(), id}};
                db->executeBatch(items, [](size_t, int64_t) {});
                break;
            }
            case Prepare: db->prepare(QStringLiteral("SELECT Code FROM TRow WHERE Qty > 41")); break;
            case Script: db->executeScript(QStringLiteral("CREATE TABLE TOther (ID integer)")); break;
            case Commit: t->commit(); break;
            case CommitAfter: t->commitAfter(sql("DELETE FROM TRow WHERE ID = 99", "DELETE FROM TRow WHERE ID = 99")); break;
            }
            ADD_FAILURE() << "a failing write was reported as done";
        } catch (const EDbError& e) {
            EXPECT_EQ(dbErrorKindName(e.kind()), dbErrorKindName(DbErrorKind::UniqueViolation)) << e.message().toStdString();
            // SQLite runs the write at once: its error comes straight from it, unnamed.
            EXPECT_EQ(e.message().startsWith(QStringLiteral("第2项：")), c.named && isPg()) << e.message().toStdString();
        }
        EXPECT_TRUE(!db->inTransaction() || db->isRollbackOnly());
        t.reset();
        EXPECT_FALSE(db->inTransaction());
        EXPECT_EQ(rows(*other), 1);
        // The connection goes on, and the next transaction carries nothing of this one.
        {
            Transaction next(*db);
            EXPECT_EQ(rows(*db), 1);
            next.commit();
        }
        EXPECT_EQ(rows(*other), 1);
        db->executeScript(QStringLiteral("DROP TABLE IF EXISTS TOther"));
    }
}

// A rollback, at the outermost level or marked by an inner one, and a closed
// connection drop what was held back; so does a connection lost under it.
TEST_P(DeferredWrite, NothingOutlivesARollbackOrTheConnection)
{
    auto other = connect();
    const uint64_t spent = exchanges([&] {
        db->beginTransaction();
        defer(*db, 1, QStringLiteral("A"));
        db->rollback();
    });
    EXPECT_EQ(spent, 0u); // nothing had reached the server
    {
        Transaction outer(*db);
        EXPECT_EQ(rows(*db), 0);
        {
            Transaction inner(*db);
            defer(*db, 2, QStringLiteral("B"));
        }
        EXPECT_THROW(outer.commit(), EDbError);
    }
    {
        Transaction t(*db);
        defer(*db, 3, QStringLiteral("C"));
        t.commit();
    }
    EXPECT_EQ(rows(*other), 1);

    auto closing = connect();
    closing->beginTransaction();
    defer(*closing, 4, QStringLiteral("D"));
    closing->close();
    EXPECT_EQ(rows(*other), 1);

    if (isPg()) {
        auto lost = connect();
        auto pid = lost->query(QStringLiteral("SELECT pg_backend_pid()"));
        ASSERT_TRUE(pid->next());
        const Variant p[] = {pid->getInt64(0)};
        lost->beginTransaction();
        defer(*lost, 5, QStringLiteral("E"));
        other->query(QStringLiteral("SELECT pg_terminate_backend($1::int, 5000)"), p);
        try {
            lost->commit();
            ADD_FAILURE() << "a commit on a lost connection was reported as done";
        } catch (const EDbError& e) {
            EXPECT_EQ(dbErrorKindName(e.kind()), dbErrorKindName(DbErrorKind::ConnectionLost)) << e.message().toStdString();
        }
        EXPECT_FALSE(lost->inTransaction());
    }
    EXPECT_EQ(rows(*other), 1);
}

ORVIA_BOTH_BACKENDS(DeferredWrite);

} // namespace
