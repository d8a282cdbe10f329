// What exact money and the pinyin order of names cost on SQLite, each as a ratio to
// its yardstick run right before it in the same iteration ("ratio"):
// - summing 1,000,000 amounts of a money column (exactly, through the connection's
//   orvia_sum) against the same sum of the same values in a REAL column (aim: 1.5);
// - reading 100,000 names sorted by their pinyin reading (COLLATE PINYIN) against the
//   same rows sorted by code point (aim: 2).
// Both statements are the translator's, written as the system writes them.

#include "../support/Interleaved.h"

#include "database/schema/Schema.h"
#include "database/schema/SchemaInstaller.h"
#include "database/schema/TranslatorCatalogue.h"
#include "platform/db/drivers/Driver.h"
#include "platform/db/sql/SqlTranslator.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <random>

using namespace orvia;
using namespace orvia::db;

namespace {

constexpr int AmountRows = 1000000;
constexpr int NameRows = 100000;

const char* const BenchSchema = R"(
table TBenchAmount  amounts summed
  ID        identity
  Amount    money
  Amt       float

table TBenchName  names sorted
  ID        identity
  ComName   text(40)
)";

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<Connection> db;
    schema::Schema schema = schema::Schema::parse(QString::fromUtf8(BenchSchema));
    sql::SqlTranslator translator{std::make_shared<schema::TranslatorCatalogue>(schema)};

    Fixture()
    {
        ConnectionSettings s;
        s.file = dir.filePath(QStringLiteral("bench.db"));
        db = Connection::open(s);
        schema::installSchema(*db, schema, 1);
        std::mt19937 random(61);
        Transaction tx(*db);
        {
            // Amounts of up to two places, as bills hold them.
            auto insert = db->prepare(QStringLiteral("INSERT INTO TBenchAmount (Amount, Amt) VALUES (?1, ?2)"));
            std::uniform_int_distribution<int64_t> cents(-500000, 5000000);
            for (int i = 0; i < AmountRows; ++i) {
                const Currency c = Currency::fromScaled(cents(random) * 100);
                const Variant values[] = {Variant(c), Variant(c.toDouble())};
                insert->execute(values);
            }
        }
        {
            // Names of two to four Chinese characters, some with a Latin prefix.
            auto insert = db->prepare(QStringLiteral("INSERT INTO TBenchName (ComName) VALUES (?1)"));
            std::uniform_int_distribution<int> han(0x4E00, 0x9FA5), length(2, 4), latin(0, 9);
            for (int i = 0; i < NameRows; ++i) {
                QString name;
                if (latin(random) == 0) name += QChar(u'A' + latin(random));
                for (int k = length(random); k > 0; --k) name += QChar(char16_t(han(random)));
                const Variant values[] = {Variant(name)};
                insert->execute(values);
            }
        }
        tx.commit();
    }
    QString translated(const char* text)
    {
        return translator.translate(QString::fromUtf8(text), sql::SqlDialect::SQLite)->single().sql;
    }
    static Fixture& get()
    {
        static Fixture f;
        return f;
    }
};

int64_t readAll(Statement& st)
{
    int64_t n = 0;
    auto cursor = st.query();
    while (cursor->next()) n += cursor->getUtf8(0) ? cursor->getUtf8(0)->size() : 0;
    return n;
}

void BM_ExactMoneySum(benchmark::State& state)
{
    Fixture& f = Fixture::get();
    auto exact = f.db->prepare(f.translated("SELECT SUM(Amount) FROM TBenchAmount"));
    auto real = f.db->prepare(f.translated("SELECT SUM(Amt) FROM TBenchAmount"));
    orvia::bench::Interleaved t;
    for (auto _ : state) {
        t.yardstick([&] {
            auto c = real->query();
            c->next();
            benchmark::DoNotOptimize(c->getDouble(0));
        });
        state.SetIterationTime(t.measure([&] {
            auto c = exact->query();
            c->next();
            benchmark::DoNotOptimize(c->getCurrency(0));
        }));
    }
    t.report(state);
    state.SetItemsProcessed(state.iterations() * AmountRows);
}

void BM_PinyinOrderOfNames(benchmark::State& state)
{
    Fixture& f = Fixture::get();
    auto pinyin = f.db->prepare(f.translated("SELECT ComName FROM TBenchName ORDER BY ComName"));
    auto codePoint = f.db->prepare(QStringLiteral("SELECT ComName FROM TBenchName ORDER BY ComName COLLATE BINARY"));
    readAll(*pinyin); // the order of the characters is learnt once, at the first use
    orvia::bench::Interleaved t;
    for (auto _ : state) {
        t.yardstick([&] { benchmark::DoNotOptimize(readAll(*codePoint)); });
        state.SetIterationTime(t.measure([&] { benchmark::DoNotOptimize(readAll(*pinyin)); }));
    }
    t.report(state);
    state.SetItemsProcessed(state.iterations() * NameRows);
}

} // namespace

using orvia::bench::fiveRuns;
BENCHMARK(BM_ExactMoneySum)->Apply(fiveRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PinyinOrderOfNames)->Apply(fiveRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
