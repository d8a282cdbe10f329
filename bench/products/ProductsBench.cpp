// The product area over 100,000 products in 1,000 categories of 1,000
// last-level classes (ten groups of ten groups of ten), each as a ratio to
// the plain read it cannot beat:
// - the product list under one class group's condition (the list's path
//   prefix and the in-use filter) against a raw read of the whole VAF068;
// - the category workbench's list with its product, supplier and stock counts
//   against one grouped count of the products per category;
// - a class subtree of 10,000 nodes moved under another group and back through
//   "UpdateTreePath;1" with the server's check of the move, against one UPDATE
//   of the same rows' paths.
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
#include "modules/products/categories/CategoryListSql.h"

#include <benchmark/benchmark.h>

using namespace orvia;

namespace {

constexpr int Products = 100000;
constexpr int SubtreeNodes = 10000;

// Rows added in statements of a thousand, their values written by `values(i)`.
void insertMany(procedures::ProcSql& sql, const QString& head, int count, const std::function<QString(int)>& values)
{
    QStringList chunk;
    for (int i = 0; i < count; ++i) {
        chunk << values(i);
        if (chunk.size() == 1000 || i == count - 1) {
            sql.execute(head + chunk.join(u','));
            chunk.clear();
        }
    }
}

bench::BenchServer& serverFor(db::Backend b)
{
    return bench::sharedBenchServer(b, [](const db::ConnectionSettings& settings) {
        procedures::registerAccountSetProcedures();
        auto local = schema::openAccountSet(settings);
        procedures::ProcSql sql(*local);
        db::Transaction tx(*local);
        const QString classHead = QStringLiteral(
            "INSERT INTO TAF067 (ClsNo, ClsCd, ClsName, ParentClsNo, NoPath, NamePath, ListSn, LastClsMark, StopUseState) VALUES ");
        // Groups 1..10, 1x (10 each), leaves 1xy (10 each): 1,110 classes, 1,000 of them last-level.
        insertMany(sql, classHead, 1110, [](int i) {
            if (i < 10) return QStringLiteral("('%1', 'C%1', '类%1', NULL, '/%1/', '/类%1/', %1, 0, 1)").arg(i + 1);
            if (i < 110) {
                const int top = (i - 10) / 10 + 1, no = top * 100 + (i - 10) % 10;
                return QStringLiteral("('%2', 'C%2', '类%2', '%1', '/%1/%2/', '/类%1/类%2/', %3, 0, 1)").arg(top).arg(no).arg(i);
            }
            const int leaf = i - 110, top = leaf / 100 + 1, mid = top * 100 + (leaf / 10) % 10, no = mid * 100 + leaf % 10;
            return QStringLiteral("('%3', 'C%3', '类%3', '%2', '/%1/%2/%3/', '/类%1/类%2/类%3/', %4, 1, 1)").arg(top).arg(mid).arg(no).arg(i);
        });
        sql.execute(QStringLiteral("INSERT INTO TAF064 (PrdBrdNo, PrdBrdCode, PrdBrdNm, StopUseState) VALUES ('B1', 'B1', '牌一', 1)"));
        // One category per leaf class.
        insertMany(sql, QStringLiteral("INSERT INTO TAF075 (BrdClsNo, BrdClsCode, BrdClsName, BrdNo, ClsNo, PlanMark, StopUseState) VALUES "),
                   1000, [](int i) {
                       const int top = i / 100 + 1, no = (top * 100 + (i / 10) % 10) * 100 + i % 10;
                       return QStringLiteral("('K%1', 'K%1', '品类%1', 'B1', '%1', 0, 1)").arg(no);
                   });
        insertMany(sql, QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, BrdClsNo, PrdClsNo, Taxrate, StopUseState) VALUES "),
                   Products, [](int i) {
                       const int c = i % 1000, top = c / 100 + 1, no = (top * 100 + (c / 10) % 10) * 100 + c % 10;
                       return QStringLiteral("('P%1', 'P%1', '商品%1', 'K%2', '%2', 0.13, %3)").arg(i).arg(no).arg(i % 50 == 0 ? 0 : 1);
                   });
        // The moved subtree: M under group 1 with 9,999 rows below it, a hundred per row of its second level.
        insertMany(sql, classHead, SubtreeNodes, [](int i) {
            if (i == 0) return QStringLiteral("('M', 'M', 'M', '1', '/1/M/', '/类1/M/', 99, 0, 1)");
            const QString group = QStringLiteral("G%1").arg(i / 100);
            if (i % 100 == 0)
                return QStringLiteral("('%1', '%1', '%1', 'M', '/1/M/%1/', '/类1/M/%1/', %2, 0, 1)").arg(group).arg(i);
            const QString parent = i < 100 ? QStringLiteral("M") : group;
            const QString base = i < 100 ? QStringLiteral("/1/M/") : QStringLiteral("/1/M/%1/").arg(group);
            const QString names = i < 100 ? QStringLiteral("/类1/M/") : QStringLiteral("/类1/M/%1/").arg(group);
            return QStringLiteral("('N%1', 'N%1', 'N%1', '%2', '%3N%1/', '%4N%1/', %1, 1, 1)").arg(i).arg(parent, base, names);
        });
        tx.commit();
        return local;
    });
}

// Every value of every row read, as a list fills its recordset.
int64_t readAll(procedures::ProcSql& sql, const QString& text, std::initializer_list<Variant> args = {})
{
    auto rows = sql.open(text, args);
    int64_t cells = 0;
    while (rows->next())
        for (int c = 0; c < rows->columnCount(); ++c) cells += rows->isNull(c) ? 0 : rows->getString(c).size();
    return cells;
}

void BM_ProductList(benchmark::State& state, db::Backend b)
{
    procedures::ProcSql sql(*serverFor(b).local);
    bench::Interleaved t;
    for (auto _ : state) {
        t.yardstick([&] { benchmark::DoNotOptimize(readAll(sql, QStringLiteral("SELECT * FROM VAF068"))); });
        state.SetIterationTime(t.measure([&] {
            benchmark::DoNotOptimize(readAll(sql, QStringLiteral("SELECT VAF068.* FROM VAF068 WHERE VAF068.StopUseState = 1 AND "
                                                                 "(NoPath LIKE ? ESCAPE '\\')"),
                                             {Variant(QStringLiteral("%/1/%"))}));
        }));
    }
    t.report(state);
    state.SetItemsProcessed(state.iterations() * Products);
}

void BM_CategoryCounts(benchmark::State& state, db::Backend b)
{
    procedures::ProcSql sql(*serverFor(b).local);
    const QString workbench = modules::products::CategoryListSql(QString());
    bench::Interleaved t;
    for (auto _ : state) {
        t.yardstick([&] {
            benchmark::DoNotOptimize(readAll(sql, QStringLiteral("SELECT BrdClsNo, COUNT(*) FROM TAF068 GROUP BY BrdClsNo")));
        });
        state.SetIterationTime(t.measure([&] { benchmark::DoNotOptimize(readAll(sql, workbench)); }));
    }
    t.report(state);
    state.SetItemsProcessed(state.iterations() * Products);
}

void moveClass(db::Connection& connection, const QString& newParent)
{
    static const procedures::ProcedureDefinition* path = procedures::ProcedureRegistry::instance().find(QStringLiteral("UpdateTreePath;1"));
    static const procedures::ProcedureDefinition* check = procedures::ProcedureRegistry::instance().find(QStringLiteral("CheckGoodsRecord;1"));
    db::Transaction tx(connection);
    procedures::ProcSql(connection).execute(QStringLiteral("UPDATE TAF067 SET ParentClsNo = ? WHERE ClsNo = 'M'"), {Variant(newParent)});
    const auto call = [&connection](const procedures::ProcedureDefinition* def, std::initializer_list<std::pair<const char*, Variant>> values) {
        std::vector<procedures::ProcedureParameter> params = def->parameters;
        for (procedures::ProcedureParameter& p : params)
            for (const auto& [name, value] : values)
                if (p.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) p.value = value;
        def->body(procedures::ProcedureCall(connection, params));
    };
    call(path, {{"@TableName", Variant(QStringLiteral("TAF067"))}, {"@CodeFieldName", Variant(QStringLiteral("ClsNo"))},
                {"@CodeFieldValue", Variant(QStringLiteral("M"))}, {"@NameFieldName", Variant(QStringLiteral("ClsName"))},
                {"@ParentCodeFieldName", Variant(QStringLiteral("ParentClsNo"))}, {"@CodePathFieldName", Variant(QStringLiteral("NoPath"))},
                {"@NamePathFieldName", Variant(QStringLiteral("NamePath"))}, {"@LevelFieldName", Variant::null()}});
    call(check, {{"@Kind", Variant(QStringLiteral("TAF067"))}, {"@Key", Variant(QStringLiteral("M"))}, {"@Mode", Variant(QStringLiteral("SAVE"))}});
    tx.commit();
}

void BM_MoveClassSubtree(benchmark::State& state, db::Backend b)
{
    db::Connection& c = *serverFor(b).local;
    procedures::ProcSql sql(c);
    // The yardstick: the same rows' code paths rewritten by one bare prefix update.
    const QString bare = QStringLiteral("UPDATE TAF067 SET NoPath = ? || SUBSTRING(NoPath, 4, 4000) WHERE SUBSTRING(NoPath, 1, 5) = ?");
    bench::Interleaved t;
    for (auto _ : state) {
        t.yardstick([&] {
            sql.execute(bare, {Variant(QStringLiteral("/2/")), Variant(QStringLiteral("/1/M/"))});
            sql.execute(bare, {Variant(QStringLiteral("/1/")), Variant(QStringLiteral("/2/M/"))});
        });
        state.SetIterationTime(t.measure([&] {
            moveClass(c, QStringLiteral("2"));
            moveClass(c, QStringLiteral("1"));
        }));
    }
    t.report(state);
    state.SetItemsProcessed(state.iterations() * 2 * SubtreeNodes);
}

void registerBackend(db::Backend b, const char* name)
{
    const std::pair<const char*, void (*)(benchmark::State&, db::Backend)> marks[] = {
        {"/ProductList/100000", BM_ProductList}, {"/CategoryCounts/100000", BM_CategoryCounts}, {"/MoveClassSubtree/10000", BM_MoveClassSubtree}};
    for (const auto& [suffix, work] : marks)
        benchmark::RegisterBenchmark((std::string(name) + suffix).c_str(), work, b)
            ->Apply(bench::fiveRuns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}

} // namespace

int main(int argc, char** argv) { return bench::runOnBackends(argc, argv, registerBackend); }
