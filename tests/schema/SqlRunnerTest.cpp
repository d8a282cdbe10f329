/*
 * Runs SQL Server style text through a SqlRunner, whose translator knows the account-set schema,
 * and checks affected-row counts, column names, parameter routing and errors. The fixture opens an
 * account set through the settings of its base class and builds the runner on that connection. The
 * tests then write with execute and read back with open or count. They expect the tables they use
 * to start out empty.
 */
#include "tests/drivers/BackendFixture.h"

#include "database/schema/SchemaInstaller.h"
#include "database/schema/TranslatorCatalogue.h"
#include "platform/db/drivers/SqlRunner.h"

using namespace orvia;
using namespace orvia::db;
using namespace orvia::schema;
using orvia::db::testing::BackendTest;

namespace {

class Runner : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // A skip or fatal failure only leaves the function that raised it, so the base SetUp
        // returns here normally and the state has to be asked for before settings() is used.
        if (IsSkipped() || HasFatalFailure()) return;
        db.reset();
        suite = openAccountSet(settings());
        runner = std::make_unique<SqlRunner>(
            *suite, std::make_shared<sql::SqlTranslator>(std::make_shared<TranslatorCatalogue>(Schema::accountSet())));
    }
    // Reads the first column of the first row, which suits COUNT(*) because it yields a row even
    // for an empty table. EXPECT does not stop the function, so a query without rows still reaches
    // getInt64.
    int64_t count(const QString& text)
    {
        auto cur = runner->open(text);
        EXPECT_TRUE(cur->next());
        return cur->getInt64(0);
    }
    // Members are destroyed in reverse order, so runner goes before the connection it was built
    // on. Keep suite declared first.
    std::unique_ptr<Connection> suite;
    std::unique_ptr<SqlRunner> runner;
};

TEST_P(Runner, ConditionalBatchInsertsThenUpdates)
{
    // The importance mark statement as the pool routine writes it: insert when absent, else update.
    const QString mark = QStringLiteral(
        "IF NOT EXISTS(SELECT * FROM TAF313 WHERE DataType = 1 AND ObjectKindNo = 'TDF005_1' AND RegNo = 'R1' "
        "AND RelevancyManNo = 'E1' AND PutInManNo = 'E1') INSERT TAF313 VALUES (1,'TDF005_1','R1','E1','E1',%1) "
        "ELSE UPDATE TAF313 SET ImportDegreeNo = %1 WHERE DataType = 1 AND ObjectKindNo = 'TDF005_1' AND RegNo = 'R1' "
        "AND RelevancyManNo = 'E1' AND PutInManNo = 'E1';");
    // arg fills both %1 places, so either branch carries the value. The first run finds no row and
    // inserts '2'; the second finds the key and updates it to '3'. Each reports one affected row.
    EXPECT_EQ(runner->execute(mark.arg(QStringLiteral("'2'"))), 1);
    EXPECT_EQ(runner->execute(mark.arg(QStringLiteral("'3'"))), 1);
    auto cur = runner->open(QStringLiteral("SELECT RegNo, ImportDegreeNo FROM TAF313"));
    ASSERT_TRUE(cur->next());
    EXPECT_EQ(cur->column(1).name, "ImportDegreeNo");
    EXPECT_EQ(cur->getString(1), "3");
    EXPECT_FALSE(cur->next());
}

TEST_P(Runner, ParametersGoToTheirOwnStatements)
{
    // Two statements follow each other without a separator. The first takes values 1 and 2 (B1),
    // the second values 3 and 4 (B2), and execute returns the sum of their row counts, 2.
    const Variant four[] = {QStringLiteral("TCB001_1"), QStringLiteral("B1"), QStringLiteral("TCB001_1"), QStringLiteral("B2")};
    EXPECT_EQ(runner->execute(QStringLiteral("INSERT INTO TAF342 (BlKindNo, BlNo) VALUES (?, ?) "
                                             "INSERT INTO TAF342 (BlKindNo, BlNo) VALUES (?, ?)"),
                              four),
              2);
    // The stored kind is upper case, so this lower-case parameter finds its rows only if the
    // comparison ignores case.
    const Variant kind[] = {QStringLiteral("tcb001_1")};
    auto cur = runner->open(QStringLiteral("SELECT TOP 1 BlNo FROM TAF342 WHERE BlKindNo = ? ORDER BY BlNo DESC"), kind);
    ASSERT_TRUE(cur->next());
    EXPECT_EQ(cur->column(0).name, "BlNo");
    EXPECT_EQ(cur->getString(0), "B2");
    EXPECT_FALSE(cur->next());
    EXPECT_EQ(runner->execute(QStringLiteral("DELETE TAF342 WHERE BlKindNo='TCB001_1' AND BlNo='B1'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF342")), 1);

    const Variant tooFew[] = {QStringLiteral("X")};
    EXPECT_THROW(runner->execute(QStringLiteral("INSERT INTO TAF342 (BlKindNo, BlNo) VALUES (?, ?)"), tooFew), EDbError);
    // open needs a statement that yields rows. Its exception does not mean that the data is
    // unchanged.
    EXPECT_THROW(runner->open(QStringLiteral("DELETE FROM TAF342")), EDbError);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF342")), 0); // the refused open still ran its delete
}

TEST_P(Runner, ExistenceChecksAgainstSysobjects)
{
    // As the older approval engine asks whether its table is there.
    auto cur = runner->open(QStringLiteral(
        "IF EXISTS(SELECT id FROM sysobjects WHERE Name= 'TAW011' AND Xtype='U') SELECT IfStartExamineFlow FROM TAW011 "
        "WHERE BlKindNo='TCB001_1' ELSE SELECT * FROM (SELECT NULL AS IfStartExamineFlow) AS TEMP1 WHERE 1=2"));
    // The column name is readable before next() and without any row, so a caller can bind to the
    // field whichever branch ran.
    EXPECT_EQ(cur->column(0).name, "IfStartExamineFlow");
    EXPECT_FALSE(cur->next());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM sysobjects WHERE name = 'TCC010' AND xtype = 'U'")), 1);
}

ORVIA_BOTH_BACKENDS(Runner);

} // namespace
