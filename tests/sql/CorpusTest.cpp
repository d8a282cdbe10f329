// Every statement of the corpus translates for both backends and prepares there
// against the schema; the few the translator must refuse are refused by name.

#include "tests/drivers/BackendFixture.h"
#include "tests/sql/Corpus.h"

#include "database/schema/SchemaInstaller.h"
#include "database/schema/TranslatorCatalogue.h"
#include "platform/db/sql/SqlTranslator.h"


using namespace orvia;
using namespace orvia::sql;
using orvia::db::testing::BackendTest;

namespace {

// Puts the corpus through the translator for the backend under test and tries the resulting SQL on
// a database holding the corpus schema. This function flattens a batch depth first, so statements
// inside both branches of a condition are prepared too, whichever branch would run. One test
// prepares what was translated, the other runs the plain selects and compares column names. Both
// gather failures in a list and report them together at the end.
void collect(const std::vector<Step>& steps, std::vector<const TranslatedStatement*>& out)
{
    for (const Step& s : steps) {
        out.push_back(&s.statement);
        collect(s.thenSteps, out);
        collect(s.elseSteps, out);
    }
}

class CorpusTest : public BackendTest {
protected:
    void SetUp() override
    {
        // A skip or fatal failure in the base returns from the base call alone, so it is checked
        // again here before the database is used.
        BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // One schema both creates the tables and feeds the translator's catalogue, so the two
        // agree on names and types.
        schema = std::make_unique<schema::Schema>(orvia::sql::testing::corpusSchema());
        schema::installSchema(*db, *schema, 1);
        translator = std::make_unique<SqlTranslator>(std::make_shared<schema::TranslatorCatalogue>(*schema));
    }

    SqlDialect dialect() const { return isPg() ? SqlDialect::PostgreSQL : SqlDialect::SQLite; }

    std::unique_ptr<schema::Schema> schema;
    std::unique_ptr<SqlTranslator> translator;
};

TEST_P(CorpusTest, EveryStatementTranslatesAndPrepares)
{
    const auto corpus = orvia::sql::testing::readCorpus();
    // An unreadable corpus file yields no entries; without this check the failure list would be
    // empty for want of anything to test.
    ASSERT_FALSE(corpus.empty());
    QStringList failures;
    int prepared = 0;
    for (const auto& entry : corpus) {
        if (!entry.refusal.isEmpty()) {
            try {
                // An ESqlTranslateError counts as the refusal; an exception of another type leaves
                // the loop and fails the test. The recorded reason is not compared with the error.
                translator->translate(entry.text, dialect());
                failures << QStringLiteral("accepted a text it must refuse (%1): %2").arg(entry.refusal, entry.text);
            } catch (const ESqlTranslateError&) {
            }
            continue;
        }
        std::shared_ptr<const TranslatedBatch> batch;
        try {
            batch = translator->translate(entry.text, dialect());
        } catch (const std::exception& e) {
            failures << QStringLiteral("[%1] %2\n    %3").arg(entry.source, QString::fromUtf8(e.what()), entry.text);
            continue;
        }
        std::vector<const TranslatedStatement*> statements;
        collect(batch->steps, statements);
        for (const TranslatedStatement* s : statements) {
            try {
                db->prepare(s->sql);
                ++prepared;
            } catch (const std::exception& e) {
                failures << QStringLiteral("[%1] %2\n    %3\n    %4")
                                .arg(entry.source, QString::fromUtf8(e.what()), entry.text, s->sql);
            }
        }
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " failures:\n" << failures.join(u'\n').toStdString();
    EXPECT_GT(prepared, 0);
}

// Every select of the corpus runs on the empty tables, and its result columns are the
// ones the translator announces.
TEST_P(CorpusTest, SelectsRunAndNameTheirColumnsAsWritten)
{
    QStringList failures;
    int checked = 0;
    for (const auto& entry : orvia::sql::testing::readCorpus()) {
        if (!entry.refusal.isEmpty())
            continue;
        const auto batch = translator->translate(entry.text, dialect());
        if (!batch->isSingleStatement() || batch->single().kind != StatementKind::Select)
            continue;
        const TranslatedStatement& s = batch->single();
        // With three parameters announced, three nulls are bound.
        const std::vector<Variant> params(size_t(s.parameterCount), Variant(nullptr));
        db::StatementOptions options;
        options.columnNames = s.columnNames;
        try {
            auto cursor = db->query(s.sql, params, options);
            // Reading to the end also brings out errors raised while rows are fetched.
            while (cursor->next()) {
            }
            // A star stands for an unknown number of columns, so there is no list to compare.
            if (s.columnNames.join(u'|').contains(u'*'))
                continue;
            QStringList got;
            for (int i = 0; i < cursor->columnCount(); ++i)
                got << cursor->column(i).name;
            QStringList want = s.columnNames;
            // The loop stops at the shorter list, so a differing column count still shows in the
            // comparison. Announced "Code", "" against "code", "count" becomes "Code", "count" and
            // passes.
            for (int i = 0; i < want.size() && i < got.size(); ++i)
                if (want[i].isEmpty()) // an unnamed computed column: the backend names it
                    want[i] = got[i];
            // Compared without case: SQLite's driver gives a bare column the schema's spelling.
            if (got.join(u',').compare(want.join(u','), Qt::CaseInsensitive) != 0)
                failures << QStringLiteral("[%1] columns %2, announced %3").arg(entry.source, got.join(u','), want.join(u','));
            ++checked;
        } catch (const std::exception& e) {
            failures << QStringLiteral("[%1] %2\n    %3").arg(entry.source, QString::fromUtf8(e.what()), s.sql);
        }
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " failures:\n" << failures.join(u'\n').toStdString();
    // A floor on the comparisons made, so that the skips above cannot quietly empty the test.
    EXPECT_GT(checked, 150);
}

ORVIA_BOTH_BACKENDS(CorpusTest);

} // namespace
