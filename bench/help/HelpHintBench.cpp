// The hover hints of help mode over the data server (SQLite, or PostgreSQL
// where scripts/pg-cluster exports it): a dictionary of 20,000 texts and
// 50,000 help rows, 10,000 hovers of which half name a described item (served
// from the hint cache after its first read) and half a name without help
// (asked of the database every time), against the same lookups as bare
// queries in the same run. Counter "hints_per_bare": aim below 1.2.
// The help items of a window of 500 described items against a bare read of
// its VAF301 rows ("items_per_bare", aim below 2), and an import of 10,000
// dictionary entries in one transaction against the same rows as bare
// inserts in one transaction ("import_per_bare", aim below 2).

#include "bench/support/AccountSetWorld.h"
#include "bench/support/Interleaved.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/datamodules/THelpHintCache.h"
#include "modules/help/HelpItems.h"
#include "modules/help/editing/HelpPhrases.h"

using namespace orvia;

namespace {

constexpr int Phrases = 20000;
constexpr int Rows = 50000;
constexpr int Hovers = 10000;

void BM_HelpHints(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld world([] {}, backend);
    world.fill(QStringLiteral("INSERT INTO TAF302 (PhraseNo, PhraseName, PhraseText) VALUES (?, ?, ?)"), Phrases, [](int i) {
        return std::vector<Variant>{Variant(QStringLiteral("P%1").arg(i)), Variant(QStringLiteral("名%1").arg(i)),
                                    Variant(QStringLiteral("第%1条帮助的说明文字").arg(i))};
    });
    world.fill(QStringLiteral("INSERT INTO TAF301 (FormsNo, Cls, HelpName, HelpPhraseNo, ListSn) VALUES (?, '字段(名词)说明', ?, ?, ?)"), Rows,
               [](int i) {
                   // A window's name once: past the dictionary's size the rows go to windows of their own.
                   const QString form = i < Phrases ? QStringLiteral("TForm%1").arg(i % 500) : QStringLiteral("TForm%1_%2").arg(i % 500).arg(i / Phrases);
                   return std::vector<Variant>{Variant(form), Variant(QStringLiteral("名%1").arg(i % Phrases)),
                                               Variant(QStringLiteral("P%1").arg(i % Phrases)), Variant(i)};
               });
    world.logIn(seed::seeded::SuperUserLoginId);
    // A window's names: 40 described, 40 without help.
    QList<std::pair<QString, QString>> hovers;
    for (int i = 0; i < Hovers; ++i) {
        const int n = i % 80;
        hovers.append({QStringLiteral("TForm7"), n < 40 ? QStringLiteral("名%1").arg(7 + 500 * n) : QStringLiteral("无帮助%1").arg(n)});
    }
    TADOConnection& conn = world.dm->DBConn;
    bench::Interleaved timing;
    for (auto _ : state) {
        THelpHintCache cache(conn);
        state.SetIterationTime(timing.measure([&] {
            for (const auto& [form, name] : hovers) benchmark::DoNotOptimize(cache.HintText(form, name));
        }));
        timing.yardstick([&] {
            for (const auto& [form, name] : hovers) {
                auto rows = bills::openRows(conn, QStringLiteral("SELECT HelpName, PhraseText FROM VAF301 WHERE FormsNo = :Key AND HelpName = :Name"),
                                            {{QStringLiteral("Key"), Variant(form)}, {QStringLiteral("Name"), Variant(name)}});
                benchmark::DoNotOptimize(rows->RecordCount());
            }
        });
    }
    timing.report(state, "hints_per_bare");
}

void BM_HelpListItems(benchmark::State& state, db::Backend backend)
{
    constexpr int Items = 500;
    bench::AccountSetWorld world([] {}, backend);
    world.fill(QStringLiteral("INSERT INTO TAF302 (PhraseNo, PhraseName, PhraseText) VALUES (?, ?, ?)"), Items, [](int i) {
        return std::vector<Variant>{Variant(QStringLiteral("P%1").arg(i)), Variant(QStringLiteral("名%1").arg(i)),
                                    Variant(QStringLiteral("第%1条帮助的说明文字").arg(i))};
    });
    world.fill(QStringLiteral("INSERT INTO TAF301 (FormsNo, Cls, HelpName, HelpPhraseNo, ListSn) VALUES ('TBig', ?, ?, ?, ?)"), Items, [](int i) {
        const char* cls = i % 3 == 0 ? "操作" : i % 3 == 1 ? "字段(名词)说明" : "其它";
        return std::vector<Variant>{Variant(QString::fromUtf8(cls)), Variant(QStringLiteral("名%1").arg(i)), Variant(QStringLiteral("P%1").arg(i)),
                                    Variant(i)};
    });
    world.fill(QStringLiteral("INSERT INTO TAF335 (ObjectNo, FormsStandardNo, FormsProgramNo, Type) VALUES (?, 'TBig', 'TBig', 0)"), 1,
               [](int) { return std::vector<Variant>{Variant(2101)}; });
    world.logIn(seed::seeded::SuperUserLoginId);
    TADOConnection& conn = world.dm->DBConn;
    bench::Interleaved timing;
    for (auto _ : state) {
        state.SetIterationTime(timing.measure([&] {
            const help::THelpItems items = help::LoadFormHelpItems(conn, 2101, QStringLiteral("TBig"), false, QString());
            benchmark::DoNotOptimize(items.size());
        }));
        timing.yardstick([&] {
            auto rows = bills::openRows(conn, QStringLiteral("SELECT * FROM VAF301 WHERE FormsNo = :Key"), {{QStringLiteral("Key"), Variant(QStringLiteral("TBig"))}});
            benchmark::DoNotOptimize(rows->RecordCount());
        });
    }
    timing.report(state, "items_per_bare");
}

void BM_PhraseImport(benchmark::State& state, db::Backend backend)
{
    constexpr int Entries = 10000;
    bench::AccountSetWorld world([] {}, backend);
    world.logIn(seed::seeded::SuperUserLoginId);
    TADOConnection& conn = world.dm->DBConn;
    QList<help::TPhraseSheetRow> rows;
    for (int i = 0; i < Entries; ++i) rows.append({QStringLiteral("采购"), QStringLiteral("名%1").arg(i), QStringLiteral("第%1条说明").arg(i)});
    bench::Interleaved timing;
    int run = 0;
    for (auto _ : state) {
        state.SetIterationTime(timing.measure([&] { help::ImportHelpPhrases(conn, rows, help::TPhraseImportMode::Replace); }));
        const QString prefix = QStringLiteral("B%1_").arg(run++);
        timing.yardstick([&] {
            TADOTransaction tx(conn);
            for (int i = 0; i < Entries; ++i)
                bills::execute(conn, QStringLiteral("INSERT INTO TAF302 (PhraseNo, PhraseName, PhraseText, SysName) VALUES (:No, :Name, :Text, :Sys)"),
                               {{QStringLiteral("No"), Variant(prefix + QString::number(i))}, {QStringLiteral("Name"), Variant(rows[i].name)},
                                {QStringLiteral("Text"), Variant(rows[i].text)}, {QStringLiteral("Sys"), Variant(rows[i].sysName)}});
            tx.commit();
        });
    }
    timing.report(state, "import_per_bare");
}

void registerBackend(db::Backend backend, const char* name)
{
    using Bench = void (*)(benchmark::State&, db::Backend);
    const std::pair<const char*, Bench> benches[] = {{"/HelpListItems", &BM_HelpListItems}, {"/PhraseImport", &BM_PhraseImport}};
    for (const auto& [suffix, fn] : benches)
        benchmark::RegisterBenchmark((std::string(name) + suffix).c_str(), fn, backend)
            ->Apply(orvia::bench::fiveRuns)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    benchmark::RegisterBenchmark((std::string(name) + "/HelpHints").c_str(), BM_HelpHints, backend)
        ->Apply(orvia::bench::fiveRuns)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return bench::runOnBackends(argc, argv, registerBackend);
}
