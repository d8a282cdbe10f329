// A text written as a literal reaches the database unchanged on both backends, as
// the system's own SQL through the translator, whatever quotes it holds.

#include "tests/drivers/BackendFixture.h"

#include "database/schema/SchemaInstaller.h"
#include "database/schema/TranslatorCatalogue.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/db/sql/SqlTranslator.h"

using namespace orvia;
using namespace orvia::sql;
using orvia::db::testing::BackendTest;

namespace {

// Shared by both tests. The escapes are those of C++: the seventh entry is a backslash followed by
// a quote, the eighth a lone backslash, neither of which may act as an escape in a literal.
const char* const Texts[] = {"", "plain", "it's", "''", "'", "a'; DROP TABLE TLT001; --", "\\'", "\\", "中文'引号'", "N'x'"};

TEST(SqlLiteral, QuotesAreDoubledInsideOnePairOfQuotes)
{
    EXPECT_EQ(quotedLiteral(QString()), QStringLiteral("''"));
    EXPECT_EQ(quotedLiteral(QStringLiteral("it's")), QStringLiteral("'it''s'"));
    EXPECT_EQ(quotedLiteral(QStringLiteral("''")), QStringLiteral("''''''"));
    EXPECT_EQ(doubledQuotes(QStringLiteral("O'Neil's")), QStringLiteral("O''Neil''s"));
    for (const char* raw : Texts) {
        const QString text = QString::fromUtf8(raw);
        // For the text of two quotes, quotedLiteral gives six; literalText drops the outer pair
        // and halves the four left to two.
        EXPECT_EQ(literalText(quotedLiteral(text)), text) << raw;
    }
    // A text without an enclosing pair comes back as it is; a lone quote is no pair, though it
    // both begins and ends the text.
    EXPECT_EQ(literalText(QStringLiteral("plain")), QStringLiteral("plain"));
    EXPECT_EQ(literalText(QStringLiteral("'")), QStringLiteral("'"));
}

class SqlLiteralTest : public BackendTest {};

TEST_P(SqlLiteralTest, EveryTextComesBackAsWritten)
{
    const schema::Schema schema = schema::Schema::parse(QStringLiteral("table TLT001\n  ID identity\n  Memo memo\n"));
    schema::installSchema(*db, schema, 1);
    const SqlTranslator translator(std::make_shared<schema::TranslatorCatalogue>(schema));
    const SqlDialect dialect = isPg() ? SqlDialect::PostgreSQL : SqlDialect::SQLite;
    for (const char* raw : Texts) {
        const QString text = QString::fromUtf8(raw);
        SCOPED_TRACE(raw);
        const auto insert = translator.translate(QStringLiteral("INSERT INTO TLT001 (Memo) VALUES (%1)").arg(quotedLiteral(text)), dialect);
        // Checked before anything runs: a quote ending the literal early would turn the DROP TABLE
        // text into a second statement.
        ASSERT_TRUE(insert->isSingleStatement());
        db->execute(insert->single().sql);
        // The identity grows with each row, so MAX(ID) confines the count to the row just
        // inserted.
        const auto select = translator.translate(
            QStringLiteral("SELECT COUNT(*) FROM TLT001 WHERE Memo = %1 AND ID = (SELECT MAX(ID) FROM TLT001)").arg(quotedLiteral(text)),
            dialect);
        auto same = db->query(select->single().sql);
        ASSERT_TRUE(same->next());
        EXPECT_EQ(same->getInt64(0), 1);
        // Read back and compared as QString, which is exact, where the comparison inside the
        // database may ignore case.
        auto last = db->query(QStringLiteral("SELECT Memo FROM TLT001 ORDER BY ID DESC LIMIT 1"));
        ASSERT_TRUE(last->next());
        EXPECT_EQ(last->getString(0), text);
    }
    auto count = db->query(QStringLiteral("SELECT COUNT(*) FROM TLT001"));
    ASSERT_TRUE(count->next());
    EXPECT_EQ(count->getInt64(0), qint64(std::size(Texts)));
}

ORVIA_BOTH_BACKENDS(SqlLiteralTest);

} // namespace
