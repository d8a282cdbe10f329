// Production's job tickets and lists over a large account set, each as a
// ratio to the plain work it cannot beat:
// - 5,000 single-piece job tickets of a ten-step routing made by
//   "TEB003JobTickets;1" in one transaction (numbers drawn, the turned
//   quantity moved by one bounded update) against the same rows written by
//   prepared inserts in one transaction;
// - the scheduling list VEB003 over 50,000 bills against a raw aggregate
//   join of the bills with their order lines, tickets and product;
// - the job ticket list VEB004_03 over 50,000 tickets against a raw join of
//   the tickets with their scheduling bill and product;
// - the layer numbers of 5,000 bills of materials eight levels deep with
//   shared parts, every stored number wrong, put right by
//   "RefreshBomLayers;1" against the same reads, a plain memoised recursion
//   and the same updates; its statement count is reported.
//
// PostgreSQL runs too when ORVIA_PG_HOST (and ORVIA_PG_PORT, ORVIA_PG_USER)
// name a server, as scripts/pg-cluster exports them.

#include "../dataserver/BenchServer.h"
#include "../support/BackendBenchMain.h"
#include "../support/Interleaved.h"
#include "BenchRows.h"
#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ProcedureRegistry.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/production/ProductStructure.h"
#include "database/schema/SchemaInstaller.h"
#include "database/seed/AccountSetSeed.h"

#include <benchmark/benchmark.h>

#include <QHash>
#include <functional>

using namespace orvia;

namespace {

using bench::insertMany;
using bench::readAll;

// Two sets of rows come from these sizes: bills with one ticket each for the list marks, and a
// layered parts structure for BM_BomLayers. The ticket mark adds Pieces tickets of Steps rows to a
// bill of its own and removes them again. The numbers in registerBackend's mark names are plain
// text and don't follow these constants.
constexpr int Bills = 50000;
constexpr int Pieces = 5000;
constexpr int Steps = 10;
constexpr int Structures = 5000;
constexpr int Levels = 8;
// 5000 / 8 = 625 parts a level. Structures must stay a multiple of Levels: with a remainder, i /
// PerLevel would reach Levels and add a further, partly filled level.
constexpr int PerLevel = Structures / Levels;

// The marks work on the connection kept in the returned server, so one that writes has to restore
// what it or a later mark counts on.
bench::BenchServer& serverFor(db::Backend b)
{
    return bench::sharedBenchServer(b, [](const db::ConnectionSettings& settings) {
        procedures::registerAccountSetProcedures();
        auto local = schema::openAccountSet(settings);
        seed::seedAccountSet(*local);
        procedures::ProcSql sql(*local);
        // One transaction around the whole filling spares a commit for each insert statement.
        db::Transaction tx(*local);
        sql.execute(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, StopUseState, SingleBatchMark) VALUES "
                                   "('P', 'P', '整机', 1, 1), ('Q', 'Q', '部件', 1, 0)"));
        sql.execute(QStringLiteral("INSERT INTO TEA002 (TechnicsNo, TechnicsName, TechnicsCode, PrdWithinNo) VALUES ('T', '整机工艺', 'ZJ', 'P')"));
        insertMany(sql, QStringLiteral("INSERT INTO TEA001 (WorkingProNo, WorkingProCode, WorkingProName, StopUseState) VALUES "), Steps,
                   [](int i) { return QStringLiteral("('W%1', 'W%1', '工序%1', 1)").arg(i); });
        // WorkingProSn runs against the row order: row 1 (W0) has 10 and row 10 (W9) has 1, so
        // sorting by one is the reverse of sorting by the other.
        insertMany(sql, QStringLiteral("INSERT INTO TEA003 (TechnicsNo, RowNo, RowMark, WorkingProNo, WorkingProSn, StandardWorkTime) VALUES "), Steps,
                   [](int i) { return QStringLiteral("('T', %1, %1, 'W%2', %3, 1)").arg(i + 1).arg(i).arg(Steps - i); });
        sql.execute(QStringLiteral("INSERT INTO TEB001 (BlKindNo, BlNo, ComNo, OrderDt, BlProcStateNo, BlActStateNo) VALUES "
                                   "('TEB001', 'O1', '01', '2026-12-01', 'REA', 'Active')"));
        // The line's 1,000,000 leaves room for the 50,000 bills of 10 pieces drawn from it,
        // 500,000 in all.
        sql.execute(QStringLiteral("INSERT INTO TEB002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num) VALUES ('TEB001', 'O1', 1, 1, 'Q', 1000000)"));
        // 50,000 bills of the order's line, each on a ticket; and the bill the timed run turns into tickets.
        insertMany(sql, QStringLiteral("INSERT INTO TEB003 (BlKindNo, BlNo, ArrangeProType, ShiftToBlKindNo, ShiftToBlNo, ProduceOrderRowMark, "
                                       "ArrangeProPrdNo, ComNo, Num, AddupTurnNum, BlProcStateNo, BlActStateNo) VALUES "),
                   Bills, [](int i) { return QStringLiteral("('TEB003', 'S%1', 0, 'TEB001', 'O1', 1, 'Q', '01', 10, 10, 'REA', 'Active')").arg(i); });
        // Ticket J7 carries the 10 pieces of bill S7, which agrees with the AddupTurnNum of 10
        // stored on that bill.
        insertMany(sql, QStringLiteral("INSERT INTO TEB004 (BlKindNo, BlNo, Num, BlProcStateNo, BlActStateNo, ShiftToBlKindNo, ShiftToBlNo) VALUES "),
                   Bills, [](int i) { return QStringLiteral("('TEB004', 'J%1', 10, 'REA', 'Active', 'TEB003', 'S%1')").arg(i); });
        // This bill stands apart from the order and has no tickets yet. Its quantity equals
        // Pieces, so tickets of one piece each use it up exactly.
        sql.execute(QStringLiteral("INSERT INTO TEB003 (BlKindNo, BlNo, ArrangeProType, ArrangeProPrdNo, ComNo, Num, BlProcStateNo, BlActStateNo) "
                                   "VALUES ('TEB003', 'PIECES', 1, 'P', '01', %1, 'REA', 'Active')")
                        .arg(Pieces));
        // Level k's parts hold three parts of level k - 1 (shared among many bills) and one bought material.
        insertMany(sql, QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, StopUseState, PartsMark) VALUES "), Structures,
                   [](int i) { return QStringLiteral("('L%1', 'L%1', '部件%1', 1, 1)").arg(i); });
        // PartsMark is left unset, which is how the yardstick tells this bought material from a
        // part with a bill of its own.
        sql.execute(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, StopUseState) VALUES ('BUY', 'BUY', '外购料', 1)"));
        insertMany(sql, QStringLiteral("INSERT INTO TEA011 (BOMNo, PrdWithinNo, BOMLayerNum) VALUES "), Structures,
                   [](int i) { return QStringLiteral("('B%1', 'L%1', 0)").arg(i); });
        // The lines are collected first because bills differ in length: one line at level 0 and
        // four above it, 625 + 4375 x 4 = 18,125, a count insertMany needs up front.
        QStringList lines;
        for (int i = 0; i < Structures; ++i) {
            const int level = i / PerLevel;
            lines << QStringLiteral("('B%1', 1, 1, 'BUY', 1)").arg(i);
            // Part 1300 is on level 2 and takes L975, L1186 and L772: 625 plus 350, 561 and 147.
            // The steps of 211 keep the three distinct, and as 7 shares no factor with 625, each
            // part below the top level is used by exactly three others. Links only point one level
            // down, so there are no cycles.
            for (int j = 0; level > 0 && j < 3; ++j)
                lines << QStringLiteral("('B%1', %2, %2, 'L%3', 1)").arg(i).arg(j + 2).arg((level - 1) * PerLevel + (i * 7 + j * 211) % PerLevel);
        }
        insertMany(sql, QStringLiteral("INSERT INTO TEA012 (BOMNo, RowNo, RowMark, InclusivePrdNo, RationNum) VALUES "), int(lines.size()),
                   [&lines](int n) { return lines[n]; });
        tx.commit();
        return local;
    });
}

// The tickets of the timed bill gone and its turned quantity back at 0.
void clearPieces(procedures::ProcSql& sql)
{
    // The steps go first, since they are found through their tickets; with the tickets already
    // deleted the subquery would be empty and the steps would stay behind.
    sql.execute(QStringLiteral("DELETE FROM TEB005 WHERE BlNo IN (SELECT BlNo FROM TEB004 WHERE ShiftToBlNo = 'PIECES')"));
    sql.execute(QStringLiteral("DELETE FROM TEB004 WHERE ShiftToBlNo = 'PIECES'"));
    // Without this the bill would still count its pieces as turned, and the next run would start
    // from a different state.
    sql.execute(QStringLiteral("UPDATE TEB003 SET AddupTurnNum = 0 WHERE BlNo = 'PIECES'"));
}

// Both sides write the same number of ticket and step rows for the bill PIECES, each in its own
// transaction with the commit inside the timing. Clearing happens before each side and outside the
// timing, so neither pays for it or meets the other's rows.
void BM_JobTickets(benchmark::State& state, db::Backend b)
{
    db::Connection& c = *serverFor(b).local;
    procedures::ProcSql sql(c);
    // Looked up after serverFor, whose setup registers the procedures.
    const procedures::ProcedureDefinition* make = procedures::ProcedureRegistry::instance().find(QStringLiteral("TEB003JobTickets;1"));
    bench::Interleaved t;
    for (auto _ : state) {
        clearPieces(sql);
        t.yardstick([&] {
            db::Transaction tx(c);
            for (int i = 0; i < Pieces; ++i) {
                const QString no = QStringLiteral("Y%1").arg(i);
                // The yardstick knows its numbers beforehand and leaves the bill's turned quantity
                // alone: 5000 x 11 = 55,000 bare inserts.
                sql.execute(QStringLiteral("INSERT INTO TEB004 (BlKindNo, BlNo, Num, BlProcStateNo, BlActStateNo, ShiftToBlKindNo, ShiftToBlNo) "
                                           "VALUES ('TEB004', ?, 1, 'REA', 'Active', 'TEB003', 'PIECES')"),
                            {Variant(no)});
                for (int s = 1; s <= Steps; ++s)
                    sql.execute(QStringLiteral("INSERT INTO TEB005 (BlNo, RowNo, RowMark, WorkingProNo) VALUES (?, ?, ?, ?)"),
                                {Variant(no), Variant(s), Variant(s), Variant(QStringLiteral("W%1").arg(s - 1))});
            }
            tx.commit();
        });
        clearPieces(sql);
        state.SetIterationTime(t.measure([&] {
            db::Transaction tx(c);
            // A copy, so the values set here don't change the registered definition. Parameters
            // other than the two below keep what the definition gives them.
            std::vector<procedures::ProcedureParameter> params = make->parameters;
            for (procedures::ProcedureParameter& p : params) {
                if (p.name.compare(QLatin1String("@BlNo"), Qt::CaseInsensitive) == 0) p.value = Variant(QStringLiteral("PIECES"));
                if (p.name.compare(QLatin1String("@Num"), Qt::CaseInsensitive) == 0) p.value = Variant(QStringLiteral("1"));
            }
            // The body is called directly on this connection, so its writes belong to the
            // transaction opened above.
            make->body(procedures::ProcedureCall(c, params));
            tx.commit();
        }));
    }
    // The last run's tickets would otherwise remain in TEB004 and lengthen what the list marks
    // read.
    clearPieces(sql);
    t.report(state);
    state.SetItemsProcessed(state.iterations() * Pieces * (Steps + 1));
}

// Tickets are summed per bill before the join, so a bill with several tickets would still give one
// row. The outer joins keep PIECES, which has neither order line nor ticket. Both sides read
// through readAll on the same connection.
void BM_SchedulingList(benchmark::State& state, db::Backend b)
{
    procedures::ProcSql sql(*serverFor(b).local);
    bench::Interleaved t;
    for (auto _ : state) {
        t.yardstick([&] {
            benchmark::DoNotOptimize(readAll(sql, QStringLiteral("SELECT S.*, L.Num AS AllNum, J.Num AS TurnedNum, P.PrdNm FROM TEB003 S LEFT OUTER JOIN TEB002 L ON "
                                                                 "L.BlNo = S.ShiftToBlNo AND L.RowMark = S.ProduceOrderRowMark LEFT OUTER JOIN "
                                                                 "(SELECT ShiftToBlNo, SUM(Num) AS Num FROM TEB004 GROUP BY ShiftToBlNo) J ON "
                                                                 "J.ShiftToBlNo = S.BlNo LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = S.ArrangeProPrdNo")));
        });
        state.SetIterationTime(t.measure([&] { benchmark::DoNotOptimize(readAll(sql, QStringLiteral("SELECT * FROM VEB003"))); }));
    }
    t.report(state);
    state.SetItemsProcessed(state.iterations() * Bills);
}

// A ticket has one scheduling bill and that bill one product, so the raw join needs no grouping
// and gives one row per ticket.
void BM_TicketList(benchmark::State& state, db::Backend b)
{
    procedures::ProcSql sql(*serverFor(b).local);
    bench::Interleaved t;
    for (auto _ : state) {
        t.yardstick([&] {
            benchmark::DoNotOptimize(readAll(sql, QStringLiteral("SELECT J.*, S.ArrangeProPrdNo, S.ComNo, S.ProduceDeptNo, P.PrdCode, P.PrdNm FROM TEB004 J LEFT OUTER JOIN "
                                                                 "TEB003 S ON S.BlNo = J.ShiftToBlNo LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = "
                                                                 "S.ArrangeProPrdNo")));
        });
        state.SetIterationTime(t.measure([&] { benchmark::DoNotOptimize(readAll(sql, QStringLiteral("SELECT * FROM VEB004_03"))); }));
    }
    t.report(state);
    state.SetItemsProcessed(state.iterations() * Bills);
}

void BM_BomLayers(benchmark::State& state, db::Backend b)
{
    db::Connection& c = *serverFor(b).local;
    procedures::ProcSql sql(c);
    bench::Interleaved t;
    int rewritten = 0;
    // 0 is wrong for every bill, since even a level 0 part holds BUY and so has layer 1. It runs
    // before each side because the yardstick corrects the numbers too and would leave the
    // procedure nothing to write.
    const auto spoil = [&] { sql.execute(QStringLiteral("UPDATE TEA011 SET BOMLayerNum = 0")); };
    for (auto _ : state) {
        spoil();
        t.yardstick([&] {
            db::Transaction tx(c);
            auto rows = sql.open(QStringLiteral("SELECT B.PrdWithinNo, E.InclusivePrdNo, P.PartsMark FROM TEA012 E INNER JOIN TEA011 B ON "
                                                "B.BOMNo = E.BOMNo LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = E.InclusivePrdNo"));
            QHash<QString, QStringList> links;
            QSet<QString> parts;
            while (rows->next()) {
                // Codes are trimmed wherever they serve as keys, so padding in a column can't keep
                // a component from matching its own bill.
                links[rows->getString(0).trimmed()] << rows->getString(1).trimmed();
                if (!rows->isNull(2) && rows->getInt64(2) == 1) parts.insert(rows->getString(1).trimmed());
            }
            QHash<QString, int> memo;
            // A product without components is 0, one with only bought materials 1, otherwise one
            // more than its deepest part: level 0 gives 1, level 7 gives 8. The memo matters
            // because parts are shared; without it a top part would walk 3^7 = 2187 paths to the
            // bottom. Nothing stops a cycle here, so it relies on the seeded links pointing
            // downwards.
            std::function<int(const QString&)> depth = [&](const QString& p) {
                if (auto it = memo.find(p); it != memo.end()) return *it;
                int d = links.value(p).isEmpty() ? 0 : 1;
                for (const QString& child : links.value(p))
                    if (parts.contains(child)) d = std::max(d, depth(child) + 1);
                memo.insert(p, d);
                return d;
            };
            auto heads = sql.open(QStringLiteral("SELECT BOMNo, PrdWithinNo FROM TEA011"));
            // The heads are read to the end before the updates begin, so TEA011 isn't changed
            // while a query is still stepping through it.
            std::vector<std::pair<QString, QString>> all;
            while (heads->next()) all.emplace_back(heads->getString(0), heads->getString(1).trimmed());
            for (const auto& [bom, product] : all)
                sql.execute(QStringLiteral("UPDATE TEA011 SET BOMLayerNum = ? WHERE BOMNo = ?"), {Variant(depth(product)), Variant(bom)});
            tx.commit();
        });
        spoil();
        state.SetIterationTime(t.measure([&] {
            db::Transaction tx(c);
            // Returns how many bills were rewritten; the last run's figure feeds the statement
            // counter below.
            rewritten = procedures::refreshBomLayers(sql);
            tx.commit();
        }));
    }
    t.report(state);
    // Two reads and one update per bill whose stored number was wrong.
    state.counters["statements"] = double(rewritten + 2);
    state.SetItemsProcessed(state.iterations() * Structures);
}

void registerBackend(db::Backend b, const char* name)
{
    const std::pair<const char*, void (*)(benchmark::State&, db::Backend)> marks[] = {
        {"/JobTickets/5000", BM_JobTickets}, {"/SchedulingList/50000", BM_SchedulingList}, {"/TicketList/50000", BM_TicketList},
        {"/BomLayers/5000", BM_BomLayers}};
    // Manual time limits the reported figure to what SetIterationTime was given, leaving out the
    // yardstick, the clearing and the spoiling.
    for (const auto& [suffix, work] : marks)
        benchmark::RegisterBenchmark((std::string(name) + suffix).c_str(), work, b)
            ->Apply(bench::fiveRuns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}

} // namespace

int main(int argc, char** argv) { return bench::runOnBackends(argc, argv, registerBackend); }
