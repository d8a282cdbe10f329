// Routing a saved bill to its approvers over 50 flows of 200 paths of 8
// levels (the first flow whose flow condition holds is the last one; one of
// its paths holds), as a ratio to the bare SELECTs of the same flow's path,
// node and extra-condition rows on the same connection.
//
// PostgreSQL runs too when ORVIA_PG_HOST (and ORVIA_PG_PORT, ORVIA_PG_USER)
// name a server, as scripts/pg-cluster exports them.

#include "../dataserver/BenchServer.h"
#include "../support/BackendBenchMain.h"
#include "../support/Interleaved.h"
#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/approvalsetup/ExamineRouting.h"
#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "database/schema/SchemaInstaller.h"

#include <benchmark/benchmark.h>

using namespace orvia;

namespace {

// Together these make 10,000 paths, with 20,000 condition rows in TAQ014 and 80,000 level rows in
// TAQ012.
constexpr int Flows = 50;
constexpr int Paths = 200;
constexpr int Levels = 8;
constexpr int Object = 9901;
const QString Kind = QStringLiteral("BK1");
// The last flow is the one that fits the bill, so the yardstick must read the rows of this flow.
// It follows Flows by itself when that number changes.
const QString Flow = QString::number(Flows);

bench::BenchServer& serverFor(db::Backend b)
{
    return bench::sharedBenchServer(b, [](const db::ConnectionSettings& settings) {
        procedures::registerAccountSetProcedures();
        auto local = schema::openAccountSet(settings);
        schema::installDeclaredRows(*local, schema::moduleDeclarations(), false);
        procedures::ProcSql sql(*local);
        // All rows go in as one transaction, committed before the connection is handed back for
        // the benchmark to use.
        db::Transaction tx(*local);
        // The receipts' table stands as the kind's approval view: its memo is the region.
        sql.execute(QStringLiteral("INSERT INTO TBC001 (BlNo, BlKindNo, Memo, DeptNo) VALUES ('B1', ?, ?, ?)"),
                    {Kind, QStringLiteral("R%1").arg(Flows), QStringLiteral("D%1").arg(Paths)});
        sql.execute(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindName, ObjectNo, StopUseState) VALUES (?, '测试', ?, 1)"),
                    {Kind, Object});
        // Registers TBC001 under type 3 for this kind, the table that holds bill B1.
        sql.execute(QStringLiteral("INSERT INTO TAS089 (BlKindNo, ApplicationType, FieldRegMessage) VALUES (?, 3, 'TBC001')"), {Kind});
        int sn = 0;
        // Makes both columns known as condition fields, Memo with Sn 1 and DeptNo with Sn 2. The
        // flows and paths below set their conditions on these two.
        for (const char* field : {"Memo", "DeptNo"}) {
            sql.execute(QStringLiteral("INSERT INTO TAW013 (ViewName, FieldName, FieldChsName, FieldType) VALUES ('TBC001', ?, ?, 'C')"),
                        {field, field});
            sql.execute(QStringLiteral("INSERT INTO TAQ013 (ObjectNo, CondField, StartState, Sn) VALUES (?, ?, 1, ?)"),
                        {Object, field, ++sn});
        }
        // Levels get the numbers 2301 to 2308, and logins 101 to 108 stand for the handlers E1 to
        // E8. The paths below refer to both by number.
        for (int level = 1; level <= Levels; ++level) {
            sql.execute(QStringLiteral("INSERT INTO TAW031 (BlKindNo, LayNo, LayName, ListSn, StopUseState) VALUES (?, ?, ?, ?, 1)"),
                        {Kind, 2300 + level, QStringLiteral("第%1级").arg(level), level});
            sql.execute(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo) VALUES (?, ?, 3)"),
                        {100 + level, QStringLiteral("E%1").arg(level)});
        }
        // Counts on across the flows and is not reset, because it serves as CondGroupNo: path p of
        // flow f gets (f - 1) * 200 + p. Starting again at 1 would mix the conditions of different
        // flows in one group.
        int path = 0;
        for (int f = 1; f <= Flows; ++f) {
            // The bill's memo is R50, so the value made for f = 50 is the one that fits it.
            const QString flow = QString::number(f), region = QStringLiteral("51※R%1").arg(f);
            sql.execute(QStringLiteral("INSERT INTO TAW026 (ObjectNo, GroupingNo, GroupingName) VALUES (?, ?, ?)"),
                        {Object, flow, QStringLiteral("流程%1").arg(f)});
            // The flow's own condition is on Memo, while TAW029 names DeptNo, the field in which
            // the paths of one flow differ.
            sql.execute(QStringLiteral("INSERT INTO TAW027 (GroupingNo, CondField, CondValue) VALUES (?, 'Memo', ?)"), {flow, region});
            sql.execute(QStringLiteral("INSERT INTO TAW029 (GroupingNo, CondField) VALUES (?, 'DeptNo')"), {flow});
            for (int level = 1; level <= Levels; ++level)
                sql.execute(QStringLiteral("INSERT INTO TAW028 (GroupingNo, HandleNo) VALUES (?, ?)"), {flow, 2300 + level});
            for (int p = 1; p <= Paths; ++p) {
                ++path;
                // Two rows with one CondGroupNo form a path's condition: the flow's region and a
                // department from D1 to D200. The bill has D200, which occurs once in each flow;
                // with region R50 that leaves group 10000, the very last path.
                sql.execute(QStringLiteral("INSERT INTO TAQ014 (ObjectNo, CondGroupNo, CondField, CondFieldValue, GroupingNo) VALUES "
                                           "(?, ?, 'Memo', ?, ?), (?, ?, 'DeptNo', ?, ?)"),
                            {Object, path, region, flow, Object, path, QStringLiteral("51※D%1").arg(p), flow});
                // The remainder is 0 to 7, so the login stays within 101 to 108. For p = 200,
                // level 1 gives 102, level 7 gives 108 and level 8 gives 101: eight levels in a
                // row get eight different logins.
                for (int level = 1; level <= Levels; ++level)
                    sql.execute(QStringLiteral("INSERT INTO TAQ012 (LoginID, ObjectNo, HandleNo, CondGroupNo, ListSn) VALUES (?, ?, ?, ?, ?)"),
                                {100 + (p + level) % Levels + 1, Object, 2300 + level, path, level});
            }
        }
        tx.commit();
        return local;
    });
}

void BM_RouteBill(benchmark::State& state, db::Backend b)
{
    bench::BenchServer& f = serverFor(b);
    // Routing and yardstick both run directly on the connection that serverFor filled, with no
    // client or server exchange in either time.
    db::Connection& c = *f.local;
    procedures::ProcSql sql(c);
    // Steps through to the last row, so the yardstick pays for fetching and not just for starting
    // the query. It owns the cursor, which is released before the next statement is opened.
    const auto readAll = [](std::unique_ptr<db::Cursor> rows) {
        int n = 0;
        while (rows->next()) ++n;
        return n;
    };
    bench::Interleaved t;
    size_t routed = 0;
    for (auto _ : state) {
        t.yardstick([&] {
            // Limits a table without a GroupingNo condition of its own to the paths of one flow.
            // It adds two placeholders after the outer ObjectNo, hence the arguments Object,
            // Object, Flow below.
            const QString ofFlow = QStringLiteral("CondGroupNo IN (SELECT CondGroupNo FROM TAQ014 WHERE ObjectNo = ? AND GroupingNo = ?)");
            readAll(sql.open(QStringLiteral("SELECT CondGroupNo, CondField, CondFieldValue FROM TAQ014 WHERE ObjectNo = ? AND "
                                            "GroupingNo = ?"),
                             {Object, Flow}));
            // Yields 1,600 rows, 200 paths of 8 levels; the statement before it yields 400, two
            // conditions per path.
            readAll(sql.open(QStringLiteral("SELECT CondGroupNo, HandleNo, LoginID FROM TAQ012 WHERE ObjectNo = ? AND ") + ofFlow,
                             {Object, Object, Flow}));
            // The seed above writes nothing to TAW030 itself, but the extra conditions belong to
            // the yardstick all the same.
            readAll(sql.open(QStringLiteral("SELECT CondGroupNo, HandleNo, LoginID, CondField, CondFieldValue FROM TAW030 WHERE "
                                            "ObjectNo = ? AND ") + ofFlow,
                             {Object, Object, Flow}));
        });
        // Keeps the number of routed rows for the check below, which also gives the result a use.
        state.SetIterationTime(t.measure([&] { routed = procedures::routeBill(c, Kind, QStringLiteral("B1"))->rows.size(); }));
    }
    // Expects 8 rows, one for each level of the single path that fits. It looks at the count from
    // the last iteration and does not compare the approvers themselves.
    if (routed != Levels) state.SkipWithError("the bill was not routed to one approver per level");
    t.report(state);
}

void registerBackend(db::Backend b, const char* name)
{
    // The sizes in the name are plain text and must be kept in step with Flows, Paths and Levels
    // by hand. Each run does five iterations, whatever time they take.
    benchmark::RegisterBenchmark((std::string(name) + "/RouteBill/50x200x8").c_str(), BM_RouteBill, b)
        ->Apply(bench::fiveRuns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}

} // namespace

int main(int argc, char** argv) { return bench::runOnBackends(argc, argv, registerBackend); }
