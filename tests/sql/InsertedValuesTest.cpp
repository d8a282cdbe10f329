// A text of inserted values runs with its values bound: what is stored is what
// the text says, on both backends, and the rows of one transaction go to the
// backend together without losing the failure of one of them.

#include "tests/drivers/BackendFixture.h"

#include "database/schema/SchemaInstaller.h"
#include "database/schema/TranslatorCatalogue.h"
#include "platform/db/drivers/PgConnection.h"
#include "platform/db/drivers/SqlRunner.h"
#include "platform/db/sql/SqlTranslator.h"

using namespace orvia;
using namespace orvia::sql;
using orvia::db::testing::BackendTest;

namespace {

const char* const FixtureSchema = R"(
table TIV001  rows written from texts of values
  ID        identity
  Code      text(20) not null
  Name      text(40)
  Qty       int
  Big       bigint
  Amount    money
  Rate      float
  BillDt    datetime
  unique Code
)";

class InsertedValuesTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        schema = std::make_unique<schema::Schema>(schema::Schema::parse(QString::fromUtf8(FixtureSchema)));
        schema::installSchema(*db, *schema, 1);
        translator = std::make_shared<SqlTranslator>(std::make_shared<schema::TranslatorCatalogue>(*schema));
        runner = std::make_unique<db::SqlRunner>(*db, translator);
    }

    QStringList row(const QString& code)
    {
        const Variant arg[] = {Variant(code)};
        auto c = runner->open(QStringLiteral("SELECT Name, Qty, Big, Amount, Rate, BillDt FROM TIV001 WHERE Code = ?"), arg);
        if (!c->next()) return {};
        QStringList out;
        for (int i = 0; i < 6; ++i) {
            if (c->isNull(i)) out << QStringLiteral("NULL");
            else if (i == 1 || i == 2) out << QString::number(c->getInt64(i));
            else if (i == 3) out << c->getCurrency(i).toString();
            else if (i == 4) out << QString::number(c->getDouble(i));
            else if (i == 5) out << c->getDateTime(i).toString();
            else out << c->getString(i);
        }
        return out;
    }
    int64_t count()
    {
        auto c = runner->open(QStringLiteral("SELECT count(*) FROM TIV001"));
        return c->next() ? c->getInt64(0) : -1;
    }

    std::unique_ptr<schema::Schema> schema;
    std::shared_ptr<SqlTranslator> translator;
    std::unique_ptr<db::SqlRunner> runner;
};

TEST_P(InsertedValuesTest, StoredValuesAreWhatTheTextSays)
{
    struct Case {
        const char* values; // after "(Code, Name, Qty, Big, Amount, Rate, BillDt) VALUES ('<code>', "
        QStringList stored;
    };
    const std::vector<Case> cases = {
        {"N'O''Hara', 12, 3000000000, 10.125, 2.5, '2024-01-31 08:00')",
         {"O'Hara", "12", "3000000000", "10.125", "2.5", "2024-01-31 08:00:00"}},
        {"'', -3, - 4, -0.5, 1e2, NULL)", {"", "-3", "-4", "-0.5", "100", "NULL"}},
        // A number into a text column and a text into a number column, as the literal would.
        {"42, '7', '8', '1.25', '0.5', '2024-02-29')", {"42", "7", "8", "1.25", "0.5", "2024-02-29"}},
        {"'back\\slash', 1 + 1, NULL, 0, 0, NULL)", {"back\\slash", "2", "NULL", "0", "0", "NULL"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values);
        const auto text = [&](const QString& code) -> QString {
            return QStringLiteral("INSERT INTO TIV001 (Code, Name, Qty, Big, Amount, Rate, BillDt) VALUES ('%1', ").arg(code)
                   + QString::fromUtf8(c.values);
        };
        const QString bound = QStringLiteral("b%1").arg(n), literal = QStringLiteral("l%1").arg(n++);
        runner->execute(text(bound));
        // The same text translated with its literals in place.
        db->execute(translator->translate(text(literal), isPg() ? SqlDialect::PostgreSQL : SqlDialect::SQLite)->single().sql);
        EXPECT_EQ(row(bound), c.stored);
        EXPECT_EQ(row(bound), row(literal));
    }
}

TEST_P(InsertedValuesTest, RowsOfATransactionGoTogetherAndTheFirstFailureUndoesThem)
{
    const auto text = [](int first) -> QString {
        QString t;
        for (int i = first; i < first + 20; ++i)
            t += QStringLiteral("; INSERT INTO TIV001 (Code, Qty, Name) VALUES (N'r%1', %1, N'row')").arg(i);
        return t.mid(1);
    };
    {
        db::Transaction tx(*db);
        EXPECT_EQ(runner->execute(text(0)), 20);
        tx.commit();
    }
    // The same form again: translated once, prepared once, and on PostgreSQL the
    // twenty rows with the commit cost two exchanges with the server.
    const int cachedBefore = translator->cachedCount(isPg() ? SqlDialect::PostgreSQL : SqlDialect::SQLite);
    const uint64_t tripsBefore = db::PgConnection::roundTrips();
    {
        db::Transaction tx(*db);
        EXPECT_EQ(runner->execute(text(100)), 20);
        tx.commit();
    }
    if (isPg()) EXPECT_EQ(db::PgConnection::roundTrips() - tripsBefore, 2u);
    EXPECT_EQ(translator->cachedCount(isPg() ? SqlDialect::PostgreSQL : SqlDialect::SQLite), cachedBefore);
    EXPECT_EQ(count(), 40);
    EXPECT_EQ(row(QStringLiteral("r105")), (QStringList{"row", "105", "NULL", "NULL", "NULL", "NULL"}));

    // The tenth row repeats a code: nothing of the text stays, and the error is the backend's own.
    try {
        db::Transaction tx(*db);
        runner->execute(text(200) + QStringLiteral("; INSERT INTO TIV001 (Code) VALUES ('r5')") + text(300));
        tx.commit();
        ADD_FAILURE() << "a repeated code was stored";
    } catch (const db::EDbError& e) {
        EXPECT_EQ(e.kind(), db::DbErrorKind::UniqueViolation) << e.what();
    }
    EXPECT_EQ(count(), 40);
    EXPECT_TRUE(row(QStringLiteral("r200")).isEmpty());

    // Outside a transaction each statement stands alone, as before: those before the failure stay.
    EXPECT_THROW(runner->execute(QStringLiteral("INSERT INTO TIV001 (Code) VALUES ('s1'); INSERT INTO TIV001 (Code) VALUES ('r5')")),
                 db::EDbError);
    EXPECT_EQ(count(), 41);
}

ORVIA_BOTH_BACKENDS(InsertedValuesTest);

} // namespace
