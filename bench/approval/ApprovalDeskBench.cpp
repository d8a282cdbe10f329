// The approval desk's first look for an operator with 10,000 bills of nine
// kinds waiting for him: the kinds, their waiting counts and the first
// kind's list as the desk reads them (registrations checked, every value
// bound), as a ratio to the same count and list statements sent raw with
// their values written in, on the same connection through the data server
// in this process.
//
// PostgreSQL runs too when ORVIA_PG_HOST (and ORVIA_PG_PORT, ORVIA_PG_USER)
// name a server, as scripts/pg-cluster exports them.

#include "../dataserver/BenchServer.h"
#include "../support/BackendBenchMain.h"
#include "../support/Interleaved.h"
#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/schema/SchemaInstaller.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/data/ado/DataRoute.h"
#include "framework/data/ado/TADOConnection.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/transport/DataServerClient.h"
#include "modules/system/approval/desk/DeskLists.h"
#include "protocol/TransportSettings.h"
#include "services/dataserver/InProcessDataServer.h"

#include <benchmark/benchmark.h>

using namespace orvia;

namespace {

// 10,000 bills do not divide evenly by nine: the first kind gets 1,112 and the other eight get
// 1,111 each. The check after the loop in BM_DeskFirstLook depends on this.
constexpr int Kinds = 9;
constexpr int Bills = 10000;
// The seed, the raw statements and the desk calls must all name the same approver, or one side
// would count bills that the other does not find.
const QString Approver = QStringLiteral("E9");

bench::BenchServer& serverFor(db::Backend b)
{
    // The lambda fills the account set and returns its open connection. Its statements use ? on
    // both backends, since they go through ProcSql.
    return bench::sharedBenchServer(b, [](const db::ConnectionSettings& settings) {
        procedures::registerAccountSetProcedures();
        auto local = schema::openAccountSet(settings);
        seed::SeedOptions options;
        seed::seedAccountSet(*local, options);
        procedures::ProcSql sql(*local);
        db::Transaction tx(*local);
        sql.execute(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES (?, 'sp', '审批人', 1)"), {Approver});
        // Login 90 is tied to the approver through HandlerNo, which holds the same E9 as the EmpNo
        // above.
        sql.execute(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo) VALUES (90, ?, 3)"), {Approver});
        sql.execute(QStringLiteral("INSERT INTO TAF201 (SysNo, SysName, ParentSysNo, NoPath, PrdNo, StopUseState, IfDisplayInMenu, "
                                   "ListSn) VALUES ('BS', '审批', '', '/BS/', 'P1', 1, 1, 99)"));
        for (int k = 1; k <= Kinds; ++k) {
            // Kinds run from BK1 to BK9 with object numbers 9901 to 9909. The number is written to
            // TAS030 and again to TAS067, which places the kind in system BS.
            const QString kind = QStringLiteral("BK%1").arg(k);
            sql.execute(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindName, ObjectNo, StopUseState, ExamineFlowIfStart, "
                                       "ExamineFlowIfInure) VALUES (?, ?, ?, 1, 1, 1)"),
                        {kind, QStringLiteral("单据%1").arg(k), 9900 + k});
            sql.execute(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (?, 'BS', ?)"), {9900 + k, k});
            // Three registration rows per kind. Type 3 names VBC001, the view that the raw
            // statements read directly, so both sides work on the same rows.
            for (const auto& [type, text] : {std::pair{2, "BlNo,BlProcStateNo,BlActStateNo"}, std::pair{3, "VBC001"},
                                             std::pair{4, "BlNo,OperationDt,DeptNm,EmpNm,TxSum,Memo"}})
                sql.execute(QStringLiteral("INSERT INTO TAS089 (BlKindNo, ApplicationType, FieldRegMessage) VALUES (?, ?, ?)"),
                            {kind, type, text});
        }
        for (int i = 0; i < Bills; ++i) {
            // Bills are dealt out in turn: i = 0 is B000000 of BK1, i = 8 goes to BK9 and i = 9 is
            // B000009 of BK1 again. The padding to six digits makes text order equal number order
            // for ORDER BY BlNo.
            const QString kind = QStringLiteral("BK%1").arg(i % Kinds + 1), bill = QStringLiteral("B%1").arg(i, 6, 10, QLatin1Char('0'));
            sql.execute(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, BlProcStateNo, Memo) VALUES (?, ?, 'STA', '待审')"),
                        {kind, bill});
            // The values 1, 1 and 0 for OriginTypeNo, DealWithExamineMark and AlreadyExamineMark
            // meet the conditions in waiting(), so each bill counts as waiting.
            sql.execute(QStringLiteral("INSERT INTO TAW021 (ListNo, OriginTypeNo, BlKindNo, BlNo, HandleNo, Sn, DealWithExamineMark, "
                                       "AlreadyExamineMark) VALUES (?, 1, ?, ?, '2301', 1, 1, 0)"),
                        {i + 1, kind, bill});
            // ListNo joins this row to the TAW021 row just written; the EXISTS in waiting() finds
            // the approver through it.
            sql.execute(QStringLiteral("INSERT INTO TAW022 (ListNo, ExamineManNo) VALUES (?, ?)"), {i + 1, Approver});
        }
        tx.commit();
        return local;
    });
}

// The count and list statements of one kind with the values written in.
QString waiting(const QString& kind)
{
    // Both places marked %1 take the kind. The inner test on BlKindNo keeps a bill number from
    // matching through a row of another kind.
    return QStringLiteral("BlKindNo = '%1' AND BlNo IN (SELECT DISTINCT BlNo FROM TAW021 WHERE BlKindNo = '%1' AND "
                          "DealWithExamineMark = 1 AND AlreadyExamineMark = 0 AND OriginTypeNo <> -1 AND Exists(SELECT "
                          "ExamineManNo FROM TAW022 WHERE ListNo = TAW021.ListNo AND ExamineManNo = '%2'))")
        .arg(kind, Approver);
}

void BM_DeskFirstLook(benchmark::State& state, db::Backend b)
{
    bench::BenchServer& f = serverFor(b);
    reloadTransportKeys();
    f.useTcp();
    // The engine is set before the connection opens with ForceLocal, and the yardstick and the
    // desk share that connection. What the path itself costs is therefore in both times.
    setLocalDataEngine(std::make_shared<dataserver::InProcessDataServer>(f.config));
    TADOConnection conn(QStringLiteral("DBConn"));
    conn.SetConnectionString(f.remote.connectionString);
    conn.ForceLocal = true;
    conn.Open();
    // Uses a new dataset for each text, with no parameters: the values already stand in the
    // statement.
    const auto raw = [&](const QString& text) {
        TADODataSet rows;
        rows.SetConnection(&conn);
        rows.SetCommandText(text);
        rows.Open();
        return rows.RecordCount();
    };
    bench::Interleaved t;
    int listed = 0;
    for (auto _ : state) {
        // Eleven statements: the kinds, nine counts and the list of BK1. They run in each
        // iteration right before the desk's turn, so a slow spell of the machine tends to hit both
        // sides.
        t.yardstick([&] {
            raw(QStringLiteral("SELECT BlKindNo, BlKindName FROM TAS030 WHERE ExamineFlowIfStart = 1 ORDER BY BlKindName"));
            for (int k = 1; k <= Kinds; ++k)
                raw(QStringLiteral("SELECT COUNT(*) FROM VBC001 WHERE ") + waiting(QStringLiteral("BK%1").arg(k)));
            raw(QStringLiteral("SELECT * FROM VBC001 WHERE ") + waiting(QStringLiteral("BK1")) + QStringLiteral(" ORDER BY BlNo"));
        });
        // Only the time returned by measure becomes the iteration time, which keeps the yardstick
        // out of the reported figure.
        state.SetIterationTime(t.measure([&] {
            namespace desk = modules::system::desk;
            const auto kinds = desk::DeskKinds(conn);
            const auto counts = desk::CountWaitingKinds(conn, kinds, Approver);
            // The first kind that comes back from the counts decides which list is read, so
            // front() needs at least one kind with a result; the seed provides nine.
            const desk::DeskRegistration reg = desk::ReadDeskRegistration(conn, counts.front().kind);
            const SqlStatement list = desk::ListStatement(reg, desk::WaitingCondition(conn, reg, counts.front().kind, Approver));
            listed = bills::openRows(conn, list.text, list.args)->RecordCount();
        }));
    }
    // Rounds up: (10000 + 9 - 1) / 9 = 1112, the share of BK1. Any other kind would list 1,111
    // bills and fail here, so this also proves that the desk and the yardstick read the same
    // kind's list.
    if (listed != (Bills + Kinds - 1) / Kinds) state.SkipWithError("the first kind's list is not its waiting bills");
    t.report(state);
    // The engine is global to the process and is built on this server's config, so it is taken out
    // again before another backend runs.
    setLocalDataEngine({});
}

void registerBackend(db::Backend b, const char* name)
{
    // The sizes in the name are plain text and have to be changed by hand along with Kinds and
    // Bills. UseManualTime is needed for SetIterationTime to count.
    benchmark::RegisterBenchmark((std::string(name) + "/DeskFirstLook/9x10000").c_str(), BM_DeskFirstLook, b)
        ->Apply(bench::fiveRuns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}

} // namespace

int main(int argc, char** argv) { return bench::runOnBackends(argc, argv, registerBackend); }
