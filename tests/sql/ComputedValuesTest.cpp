// Computed amounts, dates and orders give the same rows on both backends, read as
// a recordset reads them (column kinds included): the statements and the rows
// they must give are in tests/data/sql/same-rows.sql.

#include "tests/drivers/BackendFixture.h"
#include "tests/sql/Corpus.h"

#include "database/schema/SchemaCatalogue.h"
#include "database/schema/SchemaInstaller.h"
#include "database/schema/TranslatorCatalogue.h"
#include "platform/db/drivers/RecordsetLoader.h"
#include "platform/db/drivers/SqlRunner.h"

using namespace orvia;
using namespace orvia::sql;
using orvia::db::testing::BackendTest;

namespace {

struct Expected {
    QString source;
    QString text;
    // One letter per column, as kindLetter gives them.
    QString kinds;
    std::vector<QString> rows;
};

struct SameRowsFile {
    QStringList setup;
    std::vector<Expected> entries;
};

// Reads the file line by line. "#setup" starts the preparing statements, "#:" starts an entry, and
// "#= " adds what the entry must give; other lines starting with "#" are skipped.
SameRowsFile readSameRows()
{
    SameRowsFile out;
    bool inSetup = false;
    Expected* current = nullptr;
    for (const QString& line : orvia::sql::testing::readTestFile(QStringLiteral("same-rows.sql")).split(u'\n')) {
        if (line.startsWith(QLatin1String("#setup"))) {
            inSetup = true;
        } else if (line.startsWith(QLatin1String("#:"))) {
            inSetup = false;
            out.entries.push_back({line.mid(2).trimmed(), {}, {}, {}});
            // push_back may move the entries in memory, so the pointer is taken anew after each
            // one.
            current = &out.entries.back();
        } else if (line.startsWith(QLatin1String("#= ")) && current) {
            // The first "#= " line of an entry holds the column kinds and the later ones its rows:
            // "#= im" and then "#= 1 | 2.5" give the kinds "im" and one row. Rows are not trimmed,
            // so spaces at their end count.
            if (current->kinds.isEmpty())
                current->kinds = line.mid(3).trimmed();
            else
                current->rows.push_back(line.mid(3));
        } else if (!line.startsWith(u'#') && !line.trimmed().isEmpty()) {
            // In the setup each line is a statement of its own, while the lines of an entry are
            // joined into one statement.
            if (inSetup)
                out.setup << line;
            else if (current)
                current->text += line + u'\n';
        }
    }
    return out;
}

// Related field types share a letter, so a backend that reports ftInteger agrees with one that
// reports ftLargeint, but an integer in place of a float still shows.
QChar kindLetter(TFieldType t)
{
    switch (t) {
    case ftSmallint: case ftInteger: case ftWord: case ftLargeint: case ftAutoInc: case ftBoolean: return u'i';
    case ftCurrency: return u'm';
    case ftBCD: case ftFMTBcd: return u'n';
    case ftFloat: return u'f';
    case ftDate: case ftTime: case ftDateTime: case ftTimeStamp: return u'd';
    case ftBytes: case ftVarBytes: case ftBlob: case ftGraphic: return u'b';
    default: return u't';
    }
}

QString shown(const Variant& v, QChar kind)
{
    // Null is handled before the conversions, so it cannot pass for a zero or an empty text.
    if (v.isNull())
        return QStringLiteral("NULL");
    switch (kind.unicode()) {
    case u'i': return QString::number(v.toInt64());
    case u'm': case u'n': return v.toCurrency().toString();
    // Fifteen significant digits hide the last binary digits of a sum: 0.1 + 0.2 gives 0.3.
    case u'f': return QString::number(v.toDouble(), 'g', 15);
    case u'd': return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case u'b': return QString::fromLatin1(v.toBytes().toHex());
    default: return v.toString();
    }
}

class ComputedValuesTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before db is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        schema = std::make_unique<schema::Schema>(schema::Schema::parse(orvia::sql::testing::readTestFile(QStringLiteral("same-rows-tables.txt"))));
        schema::installSchema(*db, *schema, 1);
        db->setCatalogue(std::make_shared<schema::SchemaCatalogue>(*schema));
        translator = std::make_shared<SqlTranslator>(std::make_shared<schema::TranslatorCatalogue>(*schema));
    }

    std::unique_ptr<schema::Schema> schema;
    std::shared_ptr<SqlTranslator> translator;
};

TEST_P(ComputedValuesTest, GiveTheServersRowsAndKinds)
{
    const SameRowsFile file = readSameRows();
    // Without this check a file that yields no entries would let the test pass with nothing
    // compared.
    ASSERT_FALSE(file.entries.empty());
    db::SqlRunner runner(*db, translator);
    // An exception here ends the test, since the entries depend on this data; one in an entry is
    // caught below and the rest still run.
    for (const QString& statement : file.setup)
        runner.execute(statement);
    for (const Expected& e : file.entries) {
        SCOPED_TRACE(e.source.toStdString());
        QString kinds;
        std::vector<QString> rows;
        try {
            auto cursor = runner.open(e.text.trimmed());
            const auto rs = db::loadRecordset(*cursor);
            // The kinds are collected before the rows, because shown needs the letter of each
            // column.
            for (int c = 0; c < rs->columnCount(); ++c)
                kinds += kindLetter(rs->FieldDefs()[c].DataType);
            for (uint32_t r = 0; r < uint32_t(rs->rowCount()); ++r) {
                QStringList values;
                for (int c = 0; c < rs->columnCount(); ++c)
                    values << shown(rs->column(c).get(r), kinds[c]);
                rows.push_back(values.join(QStringLiteral(" | ")));
            }
        } catch (const std::exception& x) {
            ADD_FAILURE() << e.text.toStdString() << "\n    " << x.what();
            continue;
        }
        EXPECT_EQ(kinds, e.kinds) << e.text.toStdString();
        EXPECT_EQ(rows, e.rows) << e.text.toStdString();
    }
}

// A TEST_P runs only once it is instantiated with parameters.
ORVIA_BOTH_BACKENDS(ComputedValuesTest);

} // namespace
