// Moving a subtree of 10,000 departments under another top row through the
// procedure "UpdateTreePath;1" (read the row and its new parent, one prefix
// update of the subtree and one update of the row, in one transaction), as a
// ratio to one bare UPDATE of the same rows' paths on the same connection.
// Each iteration moves the subtree there and back, for both sides.
//
// PostgreSQL runs too when ORVIA_PG_HOST (and ORVIA_PG_PORT, ORVIA_PG_USER)
// name a server, as scripts/pg-cluster exports them.

#include "../dataserver/BenchServer.h"
#include "../support/BackendBenchMain.h"
#include "../support/Interleaved.h"
#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ProcedureRegistry.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/schema/SchemaInstaller.h"

#include <benchmark/benchmark.h>

using namespace orvia;

namespace {

constexpr int Nodes = 10000;

// Top rows A and B; M below A with Nodes - 1 rows below it, a hundred per level-two row.
bench::BenchServer& serverFor(db::Backend b)
{
    return bench::sharedBenchServer(b, [](const db::ConnectionSettings& settings) {
        procedures::registerAccountSetProcedures();
        auto local = schema::openAccountSet(settings);
        procedures::ProcSql sql(*local);
        db::Transaction tx(*local);
        auto row = [&](const QString& no, const QString& up, const QString& path, const QString& names) {
            sql.execute(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptNm, UP, NoPath, NamePath) VALUES (?, ?, ?, ?, ?)"),
                        {Variant(no), Variant(no), up.isEmpty() ? Variant::null() : Variant(up), Variant(path), Variant(names)});
        };
        row(QStringLiteral("A"), {}, QStringLiteral("/A/"), QStringLiteral("/A/"));
        row(QStringLiteral("B"), {}, QStringLiteral("/B/"), QStringLiteral("/B/"));
        row(QStringLiteral("M"), QStringLiteral("A"), QStringLiteral("/A/M/"), QStringLiteral("/A/M/"));
        for (int i = 1; i < Nodes; ++i) {
            const QString group = QStringLiteral("G%1").arg(i / 100);
            if (i % 100 == 0) {
                row(group, QStringLiteral("M"), QStringLiteral("/A/M/%1/").arg(group), QStringLiteral("/A/M/%1/").arg(group));
                continue;
            }
            const QString no = QStringLiteral("N%1").arg(i);
            const QString parent = i < 100 ? QStringLiteral("M") : group;
            const QString base = i < 100 ? QStringLiteral("/A/M/") : QStringLiteral("/A/M/%1/").arg(group);
            row(no, parent, base + no + u'/', base + no + u'/');
        }
        tx.commit();
        return local;
    });
}

void moveThroughProcedure(db::Connection& connection, const QString& newParent)
{
    static const procedures::ProcedureDefinition* def = procedures::ProcedureRegistry::instance().find(QStringLiteral("UpdateTreePath;1"));
    procedures::ProcSql(connection).execute(QStringLiteral("UPDATE TAF066 SET UP = ? WHERE DeptNo = 'M'"), {Variant(newParent)});
    std::vector<procedures::ProcedureParameter> params = def->parameters;
    const std::pair<const char*, Variant> values[] = {
        {"@TableName", Variant(QStringLiteral("TAF066"))}, {"@CodeFieldName", Variant(QStringLiteral("DeptNo"))},
        {"@CodeFieldValue", Variant(QStringLiteral("M"))}, {"@NameFieldName", Variant(QStringLiteral("DeptNm"))},
        {"@ParentCodeFieldName", Variant(QStringLiteral("UP"))}, {"@CodePathFieldName", Variant(QStringLiteral("NoPath"))},
        {"@NamePathFieldName", Variant(QStringLiteral("NamePath"))}, {"@LevelFieldName", Variant::null()}};
    for (procedures::ProcedureParameter& p : params)
        for (const auto& [name, value] : values)
            if (p.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) p.value = value;
    def->body(procedures::ProcedureCall(connection, params));
}

void BM_MoveSubtree(benchmark::State& state, db::Backend b)
{
    bench::BenchServer& f = serverFor(b);
    db::Connection& c = *f.local;
    // The yardstick: the same rows' code paths rewritten by one bare prefix update.
    procedures::ProcSql sql(c);
    const QString bare = QStringLiteral("UPDATE TAF066 SET NoPath = ? || SUBSTRING(NoPath, 4, 4000) WHERE SUBSTRING(NoPath, 1, 5) = ?");
    bench::Interleaved t;
    for (auto _ : state) {
        t.yardstick([&] {
            sql.execute(bare, {Variant(QStringLiteral("/B/")), Variant(QStringLiteral("/A/M/"))});
            sql.execute(bare, {Variant(QStringLiteral("/A/")), Variant(QStringLiteral("/B/M/"))});
        });
        state.SetIterationTime(t.measure([&] {
            moveThroughProcedure(c, QStringLiteral("B"));
            moveThroughProcedure(c, QStringLiteral("A"));
        }));
    }
    t.report(state);
    state.SetItemsProcessed(state.iterations() * 2 * Nodes);
}

void registerBackend(db::Backend b, const char* name)
{
    benchmark::RegisterBenchmark((std::string(name) + "/UpdateTreePath/10000").c_str(), BM_MoveSubtree, b)
        ->Apply(bench::fiveRuns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}

} // namespace

int main(int argc, char** argv) { return bench::runOnBackends(argc, argv, registerBackend); }
