// The equipment ledger's code list "RCD003_05;1" over 100,000 pieces of 2,000
// equipment codes of one company, each piece issued, returned and issued
// again (300,000 movements) and one in a hundred disposed, as a ratio to a
// raw GROUP BY of the same counts and value.
//
// PostgreSQL runs too when ORVIA_PG_HOST (and ORVIA_PG_PORT, ORVIA_PG_USER)
// name a server, as scripts/pg-cluster exports them.

#include "../dataserver/BenchServer.h"
#include "../support/BackendBenchMain.h"
#include "../support/Interleaved.h"
#include "AssetsBenchSupport.h"
#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ProcedureRegistry.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/schema/SchemaInstaller.h"
#include "platform/core/Currency.h"

#include <benchmark/benchmark.h>

using namespace orvia;

namespace {

// Seeds a company's equipment pieces with their receipt, their movements and some disposals, then
// times the code list procedure against one raw grouped query. The seeding links a piece to its
// code through the receipt row's mark, and to its movements through the piece number. It runs in
// one transaction on the connection that the benchmark later uses. The benchmark's own query just
// reads, so it adds nothing to the data between iterations.
constexpr int Codes = 2000;
constexpr int PiecesPerCode = 50;
constexpr int Pieces = Codes * PiecesPerCode;
constexpr int PiecesPerBill = 100;
// 100,000 pieces at 100 to a bill make 1,000 bills a round. Pieces has to stay a multiple of
// PiecesPerBill, or the last pieces would name a bill that is not written.
constexpr int BillsPerRound = Pieces / PiecesPerBill;
const QDate Opening(2020, 1, 1);

Variant day(const QDate& d) { return Variant(DateTime::fromDate(d.year(), d.month(), d.day())); }
// The padding to four digits fits the 2,000 codes, E0000 to E1999, and keeps their text order the
// same as their number order.
QString code(int i) { return QStringLiteral("E%1").arg(i, 4, 10, QLatin1Char('0')); }
QString piece(int i) { return QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')); }

// Gives sharedBenchServer the seeding for one backend: the company and codes come first, then the
// receipt, the pieces and the movements. The open connection is returned once the transaction is
// committed.
bench::BenchServer& serverFor(db::Backend b)
{
    return bench::sharedBenchServer(b, [](const db::ConnectionSettings& settings) {
        // The registration has to precede the benchmark, since callProcedure finds "RCD003_05;1"
        // by name in the registry.
        procedures::registerAccountSetProcedures();
        auto local = schema::openAccountSet(settings);
        procedures::ProcSql sql(*local);
        db::Transaction tx(*local);
        sql.execute(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState, BankrollStartAccountDt) VALUES ('C1', 'C1', 'C1', 1, ?)"),
                    {day(Opening)});
        bench::insertRows(sql, QStringLiteral("INSERT INTO TAD040 (EquipmentNo, EquipmentCode, EquipmentName, BankrollMark, EquipmentMark) VALUES "),
                          5, Codes, [](int i, std::vector<Variant>& v) {
                              v.insert(v.end(), {Variant(code(i)), Variant(code(i)), Variant(QStringLiteral("设备%1").arg(i)), Variant(0), Variant(1)});
                          });
        sql.execute(QStringLiteral("INSERT INTO TCD003 (BlKindNo, BlNo, ComNo, OperationDt, BankrollMark, EquipmentMark) "
                                   "VALUES ('TCD003_1', 'R1', 'C1', ?, 0, 1)"),
                    {day(Opening)});
        bench::insertRows(sql, QStringLiteral("INSERT INTO TCF002 (BlNo, RowNo, RowMark, BankrollEquipmentNo, Num, Sum) VALUES "), 6, Codes,
                          [](int i, std::vector<Variant>& v) {
                              // Num and Sum are for the whole row: 50 pieces and 150,000, so the
                              // raw query's division gives 3,000 a piece. The row mark i + 1 is
                              // what the pieces refer to.
                              v.insert(v.end(), {Variant(QStringLiteral("R1")), Variant(i + 1), Variant(i + 1), Variant(code(i)),
                                                 Variant(double(PiecesPerCode)), Variant(Currency::fromInt(3000LL * PiecesPerCode))});
                          });
        bench::insertRows(sql, QStringLiteral("INSERT INTO TCD009 (SysNo, EquipmentBlNo, EquipmentRowMark, EquipmentSn, EquipmentUsedState, "
                                              "BankrollTransactNo) VALUES "),
                          6, Pieces, [](int i, std::vector<Variant>& v) {
                              // Piece 99 is the first disposed one. It falls on row mark 2, code
                              // E0001, and so does every later one on an odd code: those keep 49
                              // pieces, the even codes 50.
                              const bool disposed = i % 100 == 99;
                              // A disposed piece gets both a used state of 0 and a transaction
                              // number. The others have a null there, which is what the raw query
                              // filters on.
                              v.insert(v.end(), {Variant(piece(i)), Variant(QStringLiteral("R1")), Variant(i / PiecesPerCode + 1),
                                                 Variant(i % PiecesPerCode + 1), Variant(disposed ? 0 : 1),
                                                 disposed ? Variant(QStringLiteral("D1")) : Variant::null()});
                          });
        // Three rounds over every piece: issued, returned, issued again, each bill of a hundred pieces.
        const char* kinds[] = {"TCD007", "TCD007_2", "TCD007"};
        // The rounds are dated 11, 12 and 13 January 2020, so the day alone puts a piece's three
        // movements in order.
        for (int round = 0; round < 3; ++round) {
            bench::insertRows(sql, QStringLiteral("INSERT INTO TCD007 (BlKindNo, BlNo, ComNo, DeptNo, OperationEmpNo, OperationDt) VALUES "), 6,
                              BillsPerRound, [&](int i, std::vector<Variant>& v) {
                                  // The round is part of the bill number, which keeps the numbers
                                  // of the three rounds apart. The employee shifts by one each
                                  // round: bill 7 goes to E7, then E8, then E9.
                                  v.insert(v.end(), {Variant(QString::fromLatin1(kinds[round])), Variant(QStringLiteral("M%1-%2").arg(round).arg(i)),
                                                     Variant(QStringLiteral("C1")), Variant(QStringLiteral("D1")),
                                                     Variant(QStringLiteral("E%1").arg((i + round) % 50)), day(Opening.addDays(10 + round))});
                              });
            bench::insertRows(sql, QStringLiteral("INSERT INTO TCD008 (BlNo, RowNo, RowMark, EquipmentSysNo) VALUES "), 4, Pieces,
                              [&](int i, std::vector<Variant>& v) {
                                  // Piece 12345 lands on row 46 of bill M0-123 in the first round,
                                  // and at the same place of M1-123 and M2-123 later. The division
                                  // must match the bill numbers written just above.
                                  v.insert(v.end(), {Variant(QStringLiteral("M%1-%2").arg(round).arg(i / PiecesPerBill)), Variant(i % PiecesPerBill + 1),
                                                     Variant(i % PiecesPerBill + 1), Variant(piece(i))});
                              });
        }
        tx.commit();
        return local;
    });
}

// Times the procedure for company C1 and calls the raw query before it in the same iteration, on
// the same connection. Both read their rows to the end, so fetching is part of both times.
void BM_EquipmentCodes(benchmark::State& state, db::Backend b)
{
    bench::BenchServer& f = serverFor(b);
    db::Connection& c = *f.local;
    procedures::ProcSql sql(c);
    bench::Interleaved t;
    for (auto _ : state) {
        t.yardstick([&] {
            // For E0000 this yields 50 pieces worth 150,000, for E0001 49 worth 147,000. The CASE
            // keeps a row with a zero Num from dividing by zero. The movements are not read here,
            // so whatever time the procedure spends on them shows in the ratio.
            auto rows = sql.open(QStringLiteral(
                "SELECT L.BankrollEquipmentNo, COUNT(*), SUM(CASE WHEN L.Num <> 0 THEN L.Sum / L.Num ELSE 0 END), "
                "SUM(CASE WHEN U.EquipmentUsedState = 1 THEN 1 ELSE 0 END) FROM TCD009 U "
                "INNER JOIN TCD003 B ON B.BlNo = U.EquipmentBlNo AND B.BlKindNo = 'TCD003_1' "
                "INNER JOIN TCF002 L ON L.BlNo = U.EquipmentBlNo AND L.RowMark = U.EquipmentRowMark "
                "WHERE U.BankrollTransactNo IS NULL AND B.ComNo IN ('C1') GROUP BY L.BankrollEquipmentNo"));
            while (rows->next()) {
            }
        });
        state.SetIterationTime(t.measure([&] { bench::callProcedure(c, "RCD003_05;1", {{"@ComNos", Variant(QStringLiteral("C1"))}}); }));
    }
    t.report(state);
    // The count covers all 100,000 seeded pieces, including the 1,000 disposed ones that the raw
    // query leaves out.
    state.SetItemsProcessed(state.iterations() * Pieces);
}

void registerBackend(db::Backend b, const char* name)
{
    // The 100000 in the name stands for Pieces and is not derived from it. Manual time is needed
    // because the loop also holds the yardstick.
    benchmark::RegisterBenchmark((std::string(name) + "/RCD003_05/100000").c_str(), BM_EquipmentCodes, b)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}

} // namespace

int main(int argc, char** argv) { return bench::runOnBackends(argc, argv, registerBackend); }
