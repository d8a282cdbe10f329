// The general ledger ("TCC001_1;1" over a top subject), the detail ledger
// ("SubjectList" over the same two-level subtree for the year) and the month
// close ("AccountVoucher;1"), each beside its yardstick on the same
// connection: the raw GROUP BY (subject, month) of the subtree's posted rows,
// the raw ordered read of them, and one raw INSERT ... SELECT ... GROUP BY of
// the month's balances. The rows are posted voucher rows of one company over
// the twelve months of 2025, two per voucher; each run also reports postings
// per second.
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
#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"

#include <QDate>
#include <benchmark/benchmark.h>

using namespace orvia;

namespace {

// The queries below ask for subject S3, so there must be more than three tops.
constexpr int Tops = 20;
constexpr int LeavesPerTop = 10;

// Gives 200,000 when the variable is unset, not a number, zero or negative. The fill, the
// benchmark names and the rates call it separately, so its value must not change during a run.
int rowCount()
{
    const int n = qEnvironmentVariableIntValue("ORVIA_LEDGER_ROWS");
    return n > 0 ? n : 200000;
}

// The key of a second-level subject, such as S3_4. The account chart and the voucher lines both
// build it here, so the lines refer to subjects that exist.
QString leaf(int top, int i) { return QStringLiteral("S%1_%2").arg(top).arg(i); }

// Hands out the shared server of a backend, with the lambda as the recipe for its account set. The
// benchmarks work on its local connection, so what one of them leaves behind is there for the
// next.
bench::BenchServer& serverFor(db::Backend b)
{
    return bench::sharedBenchServer(b, [](const db::ConnectionSettings& settings) {
        // callProcedure looks procedures up in the registry and uses the result directly, so they
        // have to be registered before the first benchmark runs.
        procedures::registerAccountSetProcedures();
        auto local = schema::openAccountSet(settings);
        procedures::ProcSql sql(*local);
        // One transaction spans the whole fill, which spares a commit for each statement.
        db::Transaction tx(*local);
        sql.execute(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState, TotalStartAccountDt) VALUES "
                                   "('01', '01', 'Bench', 1, '2025-01-01 00:00:00.000')"));
        sql.execute(QStringLiteral("INSERT INTO TAF133 (VoucherTypeNo, VoucherTypeName, VoucherTypeCode, ListSn) VALUES ('J', 'J', 'J', 1)"));
        for (int t = 0; t < Tops; ++t) {
            const QString top = QStringLiteral("S%1").arg(t);
            sql.execute(QStringLiteral("INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, SubjectLevel, NoPath, JDOrientation, StartState) "
                                       "VALUES (?, ?, ?, 1, ?, 1, 1)"),
                        {Variant(top), Variant(QStringLiteral("%1").arg(1000 + t)), Variant(top), Variant(u'/' + top + u'/')});
            // Leaf 4 of S3 gets code 100304, parent S3 and path /S3/S3_4/; the path begins with
            // its parent's, and the two digits keep the codes at equal length.
            for (int i = 0; i < LeavesPerTop; ++i)
                sql.execute(QStringLiteral("INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, ParentSubjectNo, SubjectLevel, NoPath, "
                                           "JDOrientation, StartState) VALUES (?, ?, ?, ?, 2, ?, 1, 1)"),
                            {Variant(leaf(t, i)), Variant(QStringLiteral("%1%2").arg(1000 + t).arg(i, 2, 10, QLatin1Char('0'))), Variant(leaf(t, i)),
                             Variant(top), Variant(u'/' + top + u'/' + leaf(t, i) + u'/')});
        }
        // Two lines make a voucher, so an odd row count is rounded down: 5 rows become 2 vouchers
        // with 4 lines.
        const int vouchers = rowCount() / 2;
        // A statement takes up to 500 vouchers, or 1,000 lines; the second bound of the inner loop
        // ends the last batch early.
        for (int v = 1; v <= vouchers; v += 500) {
            QStringList heads, lines;
            for (int k = v; k < v + 500 && k <= vouchers; ++k) {
                // Voucher 100 falls in May (1 + 100 % 12) on the 17th (1 + 100 % 28), with
                // VoucherYM 202505. Days stop at 28, so the date is valid in February too.
                const int month = 1 + k % 12;
                const QDate d(2025, month, 1 + k % 28);
                heads << QStringLiteral("(%1, '01', '%2 00:00:00.000', %3, 'J', %4, '0001', '0001')")
                             .arg(k)
                             .arg(d.toString(Qt::ISODate))
                             .arg(202500 + month)
                             .arg(k);
                // Voucher 100 debits S0_0 and credits S7_3. Since 10 divides 20, the top fixes the
                // leaf: S3 is debited only through S3_3, when k % 20 is 3, and credited only
                // through S3_9, when k % 20 is 16. Each top thus gets one twentieth of the lines.
                const int t = k % Tops, i = k % LeavesPerTop, o = (k + 7) % Tops;
                const int yuan = 1 + k % 997;
                // Both lines carry the same sum with opposite JDOrientation, so each voucher
                // balances.
                lines << QStringLiteral("(%1, 1, 1, 'b', '%2', 1, %3)").arg(k).arg(leaf(t, i)).arg(yuan)
                      << QStringLiteral("(%1, 2, 2, 'b', '%2', -1, %3)").arg(k).arg(leaf(o, (i + 3) % LeavesPerTop)).arg(yuan);
            }
            sql.execute(QStringLiteral("INSERT INTO TCC001 (VoucherID, ComNo, VoucherDt, VoucherYM, VoucherTypeNo, VoucherSn, CheckManNo, EnterManNo) "
                                       "VALUES ") + heads.join(u','));
            sql.execute(QStringLiteral("INSERT INTO TCC002 (VoucherID, RowMark, RowNo, Brief, SubjectNo, JDOrientation, Sum) VALUES ") +
                        lines.join(u','));
        }
        // ANALYZE below comes after the commit and so sees the filled tables.
        tx.commit();
        // Statistics as a running server keeps them (its autovacuum), before the first read is planned.
        if (local->backend() == db::Backend::PostgreSQL) local->executeScript(QStringLiteral("ANALYZE"));
        return local;
    });
}

// Runs a registered procedure directly through its body, without a stored-procedure component.
// Values are matched to parameters by name, ignoring case; a name that matches none is passed over
// silently, and a parameter not given keeps the value of its definition.
std::unique_ptr<db::Cursor> callProcedure(db::Connection& connection, const char* name, std::initializer_list<std::pair<const char*, Variant>> values,
                                          int* result = nullptr)
{
    const procedures::ProcedureDefinition* def = procedures::ProcedureRegistry::instance().find(QString::fromLatin1(name));
    // A copy, so the values set for this call do not stay in the registry's definition.
    std::vector<procedures::ProcedureParameter> params = def->parameters;
    for (procedures::ProcedureParameter& p : params)
        for (const auto& [n, value] : values)
            if (p.name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) p.value = value;
    procedures::ProcedureCall call(connection, params);
    auto rows = def->body(call);
    // Read after the body has run, from the same vector the call was given. A value that yields no
    // integer becomes -99; without a return parameter the caller's variable is left as it was.
    if (result)
        for (const procedures::ProcedureParameter& p : params)
            if (p.direction == pdReturnValue) *result = p.value.toIntOr(-99);
    return rows;
}

// Reads a result to its end, so that producing the rows is part of the time. A null cursor counts
// as 0 rows. The cursor is owned here and is gone when the function returns.
int drain(std::unique_ptr<db::Cursor> rows)
{
    int n = 0;
    while (rows && rows->next()) ++n;
    return n;
}

// The common tail of both read yardsticks, put in place of %1 after their column lists. Two levels
// are covered by asking for S3 and its direct children; the test on EnterManNo lets the filled
// vouchers through, as they carry '0001'.
const QString SubtreeRows = QStringLiteral("FROM TCC002 L INNER JOIN TCC001 V ON V.VoucherID = L.VoucherID WHERE V.ComNo = '01' AND L.SubjectNo IN "
                                           "(SELECT SubjectNo FROM TAF134 WHERE ParentSubjectNo = 'S3' OR SubjectNo = 'S3') AND V.EnterManNo <> ''");

// Times the procedure against the grouped read on the same connection. Both results are drained,
// so neither side can gain by leaving rows unread.
void BM_GeneralLedger(benchmark::State& state, db::Backend b)
{
    db::Connection& c = *serverFor(b).local;
    procedures::ProcSql sql(c);
    bench::Interleaved t;
    for (auto _ : state) {
        t.yardstick([&] {
            drain(sql.open(QStringLiteral("SELECT L.SubjectNo, V.VoucherYM, L.JDOrientation, SUM(L.Sum) %1 GROUP BY L.SubjectNo, V.VoucherYM, L.JDOrientation")
                               .arg(SubtreeRows)));
        });
        state.SetIterationTime(t.measure([&] {
            drain(callProcedure(c, "TCC001_1;1", {{"@ComNo", Variant(QStringLiteral("01"))}, {"@Year", Variant(QStringLiteral("2025"))},
                                                  {"@SubjectNo", Variant(QStringLiteral("S3"))}}));
        }));
    }
    t.report(state);
    // S3 holds one twentieth of the lines, 10,000 of 200,000, and that share is what an iteration
    // counts as processed.
    state.counters["postings_per_second"] =
        benchmark::Counter(double(state.iterations()) * rowCount() / Tops, benchmark::Counter::kIsRate);
}

// Times the year's listing of S3 against an ordered read of the same lines, each drained row by
// row.
void BM_DetailLedger(benchmark::State& state, db::Backend b)
{
    db::Connection& c = *serverFor(b).local;
    procedures::ProcSql sql(c);
    bench::Interleaved t;
    int listed = 0;
    for (auto _ : state) {
        t.yardstick([&] {
            drain(sql.open(QStringLiteral("SELECT V.VoucherID, V.VoucherDt, V.VoucherSn, L.Brief, L.JDOrientation, L.Sum %1 "
                                          "ORDER BY V.VoucherDt, V.VoucherTypeNo, V.VoucherSn, V.VoucherID, L.RowNo")
                               .arg(SubtreeRows)));
        });
        state.SetIterationTime(t.measure([&] {
            listed = drain(callProcedure(c, "SubjectList",
                                         {{"@ComNo", Variant(QStringLiteral("01"))}, {"@SubjectNo", Variant(QStringLiteral("S3"))},
                                          {"@fdate", Variant(DateTime::fromDate(2025, 1, 1))}, {"@tdate", Variant(DateTime::fromDate(2025, 12, 31))},
                                          {"@Brief", Variant(QString())}}));
        }));
    }
    t.report(state);
    state.counters["rows_listed"] = listed;
    // Counts the rows the procedure really returned, not a share worked out from the fill; listed
    // keeps the last iteration's number.
    state.counters["postings_per_second"] = benchmark::Counter(double(state.iterations()) * listed, benchmark::Counter::kIsRate);
}

// Times closing January against one grouped insert of its balances, and takes the close back after
// each iteration, so that the next one closes the month anew.
void BM_MonthClose(benchmark::State& state, db::Backend b)
{
    db::Connection& c = *serverFor(b).local;
    procedures::ProcSql sql(c);
    // A temporary table belongs to the connection, which is shared between runs. It is therefore
    // made once before the loop and dropped after it, or the next run's CREATE would meet it.
    sql.execute(QStringLiteral("CREATE TABLE #BenchBalances (SubjectNo VARCHAR(20), Balance DECIMAL(19,4), Debit DECIMAL(19,4), Credit DECIMAL(19,4))"));
    bench::Interleaved t;
    for (auto _ : state) {
        t.yardstick([&] {
            db::Transaction tx(c);
            sql.execute(QStringLiteral("INSERT INTO #BenchBalances (SubjectNo, Balance, Debit, Credit) SELECT L.SubjectNo, SUM(L.Sum * L.JDOrientation), "
                                       "SUM(CASE WHEN L.JDOrientation = 1 THEN L.Sum ELSE 0 END), SUM(CASE WHEN L.JDOrientation = -1 THEN L.Sum ELSE 0 END) "
                                       "FROM TCC002 L INNER JOIN TCC001 V ON V.VoucherID = L.VoucherID WHERE V.ComNo = '01' AND V.VoucherYM = 202501 "
                                       "AND V.EnterManNo <> '' GROUP BY L.SubjectNo"));
            // Empties the table inside the same transaction, so each iteration inserts into an
            // empty one; the deletion counts in the yardstick's time.
            sql.execute(QStringLiteral("DELETE FROM #BenchBalances"));
            tx.commit();
        });
        // Starts at a value other than 0, so a call that hands back no result also counts as a
        // failed close.
        int closed = -1;
        state.SetIterationTime(t.measure([&] {
            callProcedure(c, "AccountVoucher;1",
                          {{"@year", Variant(2025)}, {"@month", Variant(1)}, {"@comNo", Variant(QStringLiteral("01"))}, {"@JZMark", Variant(true)},
                           {"@YJZMark", Variant(false)}, {"@TotalCheckoutEmpNo", Variant(QStringLiteral("0001"))}},
                          &closed);
        }));
        if (closed != 0) state.SkipWithError("the month did not close");
        // The same call with @JZMark false, outside the measured part, so undoing the close adds
        // nothing to its time.
        callProcedure(c, "AccountVoucher;1",
                      {{"@year", Variant(2025)}, {"@month", Variant(1)}, {"@comNo", Variant(QStringLiteral("01"))}, {"@JZMark", Variant(false)},
                       {"@YJZMark", Variant(false)}, {"@TotalCheckoutEmpNo", Variant(QStringLiteral("0001"))}});
    }
    sql.execute(QStringLiteral("DROP TABLE #BenchBalances"));
    t.report(state);
    // Months take turns with k, so January has about a twelfth of the lines: vouchers 12, 24 and
    // so on, 8,333 of 100,000, with two lines each.
    state.counters["postings_per_second"] = benchmark::Counter(double(state.iterations()) * rowCount() / 12, benchmark::Counter::kIsRate);
}

void registerBackend(db::Backend b, const char* name)
{
    // The row count is part of each name, so results taken with different ORVIA_LEDGER_ROWS are
    // not mistaken for one another.
    const std::string rows = std::to_string(rowCount());
    benchmark::RegisterBenchmark((std::string(name) + "/GeneralLedger/" + rows).c_str(), BM_GeneralLedger, b)
        ->Apply(bench::fiveRuns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RegisterBenchmark((std::string(name) + "/DetailLedger/" + rows).c_str(), BM_DetailLedger, b)
        ->Apply(bench::fiveRuns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RegisterBenchmark((std::string(name) + "/MonthClose/" + rows).c_str(), BM_MonthClose, b)
        ->Apply(bench::fiveRuns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}

} // namespace

// ORVIA_LEDGER_ROWS must be set before the start, since registerBackend already reads it to form
// the names.
int main(int argc, char** argv) { return bench::runOnBackends(argc, argv, registerBackend); }
