// The expense claims over a large account set, on SQLite and, when
// ORVIA_PG_HOST names a server, on PostgreSQL, each as "ratio" to its
// yardstick in the same run:
//
// - the claim list of one month (1,000 claims among 100,000, whose current
//   accounts hold 1,000,000 entries) read through the form's query, against
//   the same SELECT on the view read raw (goal <= 1.5x);
// - 500 made claims submitted from the list, each through the server's claim
//   process in its own transaction, against the same state updates and pool
//   entries written raw, one statement each (goal <= 2x);
// - the travel-standard view of one employee (cities by receipt types) over
//   2,000 standards, 5,000 employees with a level and 3,000 cities with one,
//   rebuilt through the view, against the same layout's standards read raw
//   (goal <= 1.5x);
// - the personal payments window of an employee paid 10,000 times, one claim
//   a payment, against the same statements (the claims the payments pay and
//   the payments) read raw (goal <= 1.5x).

#include "bench/support/AccountSetWorld.h"
#include "bench/support/BackendBenchMain.h"
#include "bench/support/Interleaved.h"

#include "modules/expenses/ExpensesModule.h"
#include "modules/expenses/claims/TTCA004Form.h"
#include "modules/expenses/claims/TTCA004Rule.h"
#include "modules/expenses/payments/TViewPayBillForm.h"
#include "modules/expenses/travel/TTCA021ViewForm.h"

#include <QApplication>

using namespace orvia;
using namespace orvia::modules::expenses;

namespace {

// Entries is ten times Claims because the pool fill takes an entry's claim as its index divided by
// ten: entry 999,999 belongs to claim 99,999, the last one. Raising Entries alone would make
// entries for claims that do not exist.
constexpr int Claims = 100000, Entries = 1000000, MonthClaims = 1000, Submitted = 500;

// Turns a zero-based index into a one-based number padded to eight digits, so claimNo(0) is
// BX00000001 and claimNo(99999) is BX00100000. The fixed width keeps text order equal to number
// order.
QString claimNo(int i) { return QStringLiteral("BX%1").arg(i + 1, 8, 10, QLatin1Char('0')); }
// The last MonthClaims claims are of December, the others of earlier months.
QString dayOf(int i) { return i >= Claims - MonthClaims ? QStringLiteral("2026-12-15") : QStringLiteral("2026-%1-10").arg(i % 11 + 1, 2, 10, QLatin1Char('0')); }

// Adds the base records that the claims refer to, then the claims, all of one company, department,
// employee and expense subject. The base numbers are fixed, so call it once per account set. dayOf
// compares with the constant Claims, not with the count passed here: a run that adds 1,000 or
// 10,000 claims gets none in December.
void addClaims(bench::AccountSetWorld& w, int claims, const char* state)
{
    w.run(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('BC', 'BC', '基准公司', 1)"));
    w.run(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, NamePath, StopUseState) VALUES ('BD', 'BD', '基准部门', '/BD/', '/基准部门/', 1)"));
    w.run(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('BE', 'BE', '基准员工', 1)"));
    w.run(QStringLiteral("INSERT INTO TAC001 (ChargeSubjectNo, ChargeSubjectCode, ChargeSubjectName, Nopath, PayoutType, StopUseState) "
                         "VALUES ('BF', 'BF', '基准费用', '/BF/', 'FYZC', 1)"));
    w.fill(QStringLiteral("INSERT INTO TCA004 (ChargeExpenseNo, BlNo, ComNo, DeptNo, EmpNo, BudgetSubjectNo, SquareManTypeNo, SquareManNo, "
                          "RecDt, pDt, RenderAccountDt, ExpenseSum, BillSum, StockTax, UnTxSum, BlProcStateNo, BlActStateNo, ExpenseContlNo, "
                          "OverStandardExamineMark) VALUES (?, ?, 'BC', 'BD', 'BE', 'BF', 'YG', 'BE', ?, ?, ?, 100, 100, 0, 100, ?, 'Active', 0, 0)"),
           claims, [&](int i) {
               // One day fills RecDt, pDt and RenderAccountDt. The claim list selects its month by
               // the last of these.
               const Variant day(dayOf(i));
               return std::vector<Variant>{Variant(claimNo(i)), Variant(claimNo(i)), day, day, day, Variant(QString::fromLatin1(state))};
           });
}

// Times the form's Query, with its record count, beside a raw read of the view under the same
// condition. Filling the tables and building and showing the form come before the loop and stay
// out of the measured time.
void BM_ClaimList(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld w([] { registerExpensesModule(); }, backend);
    addClaims(w, Claims, "REA");
    // Ten entries a claim: its own, settled or not, and nine of other bills of its party.
    w.fill(QStringLiteral("INSERT INTO TCC010 (BlKindNo, BlNo, CANo, ComNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, Orientation, Sum, "
                          "NoVerifySum, PayBN) VALUES (?, ?, ?, 'BC', 'YG', 'BE', '3', -1, 100, ?, ?)"),
           Entries, [](int i) {
               // Ten consecutive entries share a claim, and the first of them is the claim's own.
               // Entry 30 is claim 3's own entry under BX00000004; entry 41 falls to claim 4 but
               // carries the bill number FK41.
               const int claim = i / 10;
               const bool own = i % 10 == 0;
               // Settlement follows the claim, so its ten entries agree. For claims 0, 3, 6 and so
               // on nothing is left to verify and PayBN is set; the others keep the full 100 open
               // and a null PayBN. Entry 30 thus gets 0 and FK30, entry 41 gets 100 and null.
               return std::vector<Variant>{Variant(own ? QStringLiteral("TCA004") : QStringLiteral("TCB002_1")),
                                           Variant(own ? claimNo(claim) : QStringLiteral("FK%1").arg(i)), Variant(QStringLiteral("CA%1").arg(i)),
                                           Variant(claim % 3 ? 100 : 0), claim % 3 ? Variant::null() : Variant(QStringLiteral("FK%1").arg(i))};
           });
    w.logIn(seed::seeded::SuperUserLoginId);
    auto form = std::make_unique<TTCA004Form>();
    form->setDataModule(w.dm.get());
    form->resize(1000, 700);
    form->Initialize();
    form->show();
    // Handles the events that showing the form has queued, so that this work does not fall into
    // the first timed query.
    QApplication::processEvents();
    // A half-open range, which takes in the whole of 31 December whatever time of day a value
    // holds. The form and the yardstick share this text, so both select the same claims.
    const QString month = QStringLiteral("RenderAccountDt >= '2026-12-01' AND RenderAccountDt < '2027-01-01'");
    bench::Interleaved timing;
    int listed = 0, raw = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            form->Query(month);
            listed = form->datasetResult.RecordCount();
        });
        // Run right after the form's query in the same iteration, so both sides of the ratio meet
        // much the same load on the machine.
        timing.yardstick([&] { raw = w.rawRead(QStringLiteral("SELECT * FROM VCA004 WHERE ") + month); });
        // The benchmark is registered with manual time, so the form's share alone is reported as
        // the iteration's time; the yardstick enters through the ratio.
        state.SetIterationTime(t);
    }
    // Both sides must deliver the full month, since a ratio over a partly read list would mean
    // nothing. The counts are those of the last iteration.
    if (listed != MonthClaims || raw != MonthClaims) state.SkipWithError("the month's claims are not all listed");
    timing.report(state);
    state.counters["rows_listed"] = double(listed);
    // The form was given a plain pointer to the data module held by w, so it has to go while w
    // still exists.
    form.reset();
}

// Submits one half of the claims through the rule and moves the other half by raw statements. The
// halves hold 500 claims each and do not overlap, so neither side finds claims that the other has
// already advanced.
void BM_SubmitClaims(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld w([] { registerExpensesModule(); }, backend);
    addClaims(w, Submitted * 2, "MAK");
    w.logIn(seed::seeded::SuperUserLoginId);
    auto form = std::make_unique<TTCA004Form>();
    form->setDataModule(w.dm.get());
    form->resize(1000, 700);
    form->Initialize();
    QStringList first, second;
    for (int i = 0; i < Submitted; ++i) {
        first << claimNo(i);
        // With Submitted at 500, first runs from BX00000001 to BX00000500 and second from
        // BX00000501 to BX00001000.
        second << claimNo(Submitted + i);
    }
    bench::Interleaved timing;
    QString message;
    bool done = true;
    for (auto _ : state) {
        // Puts both halves back to their starting state before the clock starts. Without it the
        // guarded raw updates of a second iteration would match no row, and the pool would still
        // hold the entries of the first.
        w.run(QStringLiteral("UPDATE TCA004 SET BlProcStateNo = 'MAK'"));
        w.run(QStringLiteral("DELETE FROM TCC010"));
        // The call stands left of &&, so it runs even after an earlier iteration has failed, while
        // done, once false, stays false.
        const double t = timing.measure([&] { done = form->ClaimRule()->RunClaims(ClaimOperations::Submit, first, message) && done; });
        timing.yardstick([&] {
            for (const QString& no : second) {
                // Each update names the state left by the one before it, MAK to UBD to STA to REA,
                // so their order matters: a step run too early changes nothing. With the insert
                // that makes four statements a claim, 2,000 an iteration.
                w.direct->execute(QStringLiteral("UPDATE TCA004 SET BlProcStateNo = 'UBD' WHERE ChargeExpenseNo = '%1' AND BlProcStateNo = 'MAK'").arg(no));
                w.direct->execute(QStringLiteral("UPDATE TCA004 SET BlProcStateNo = 'STA' WHERE ChargeExpenseNo = '%1' AND BlProcStateNo = 'UBD'").arg(no));
                w.direct->execute(QStringLiteral("UPDATE TCA004 SET BlProcStateNo = 'REA' WHERE ChargeExpenseNo = '%1' AND BlProcStateNo = 'STA'").arg(no));
                // arg replaces both places of %1: claim BX00000501 gets the entry number
                // RBX00000501.
                w.direct->execute(QStringLiteral("INSERT INTO TCC010 (BlKindNo, BlNo, CANo, ComNo, SquareManTypeNo, SquareManNo, Orientation, Sum, "
                                                 "NoVerifySum) VALUES ('TCA004', '%1', 'R%1', 'BC', 'YG', 'BE', -1, 100, 100)")
                                      .arg(no));
            }
        });
        state.SetIterationTime(t);
    }
    if (!done) state.SkipWithError(message.toStdString().c_str());
    timing.report(state);
    state.counters["claims"] = Submitted;
    form.reset();
}

// Times the rebuilding of one employee's table beside a raw join of the same standards. The sizes
// are chosen so that the result can be counted: the employee has one expense level with 100
// standards, one per city level, and 30 cities share each city level, which gives 3,000 filled
// cells, one a city.
void BM_TravelStandardView(benchmark::State& state, db::Backend backend)
{
    // ExpenseLevels times CityLevels gives the 2,000 standards. Cities divides evenly by
    // CityLevels, and Employees by ExpenseLevels, so the modulo fills below spread them equally.
    constexpr int Types = 20, CityLevels = 100, ExpenseLevels = 20, Employees = 5000, Cities = 3000;
    bench::AccountSetWorld w([] { registerExpensesModule(); }, backend);
    w.run(QStringLiteral("INSERT INTO TAC001 (ChargeSubjectNo, ChargeSubjectCode, ChargeSubjectName, Nopath, PayoutType, TravelMark, StopUseState) "
                         "VALUES ('BT', 'BT', '基准差旅', '/BT/', 'FYZC', 1, 1)"));
    // Two digits are enough for the 20 types, BT00 to BT19. The three fills that name a receipt
    // type use this function, so their keys agree.
    const auto type = [](int i) { return QStringLiteral("BT%1").arg(i, 2, 10, QLatin1Char('0')); };
    w.fill(QStringLiteral("INSERT INTO TAC004 (BillTypeNo, BillTypeCode, BillTypeName, StopUseState) VALUES (?, ?, ?, 1)"), Types,
           [&](int i) { return std::vector<Variant>{Variant(type(i)), Variant(type(i)), Variant(QStringLiteral("票据%1").arg(i))}; });
    w.fill(QStringLiteral("INSERT INTO TAC007 (ChargeSubjectNo, BillTypeNo, PayoutType, ContlMark) VALUES ('BT', ?, 'FYZC', 2)"), Types,
           [&](int i) { return std::vector<Variant>{Variant(type(i))}; });
    w.fill(QStringLiteral("INSERT INTO TAD004 (AdminAreaNo, AdminAreaName, NoPath, StopUseState) VALUES (?, ?, ?, 1)"), Cities, [](int i) {
        const QString no = QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0'));
        return std::vector<Variant>{Variant(no), Variant(QStringLiteral("城市%1").arg(i)), Variant(u'/' + no + u'/')};
    });
    // The remainder assigns the level: city C0205 gets CL5, as do C0005 and C0105.
    w.fill(QStringLiteral("INSERT INTO TCA018 (AdminAreaNo, CityLeveledNo) VALUES (?, ?)"), Cities, [](int i) {
        return std::vector<Variant>{Variant(QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0'))), Variant(QStringLiteral("CL%1").arg(i % CityLevels))};
    });
    w.fill(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES (?, ?, ?, 1)"), Employees, [](int i) {
        const QString no = QStringLiteral("E%1").arg(i, 4, 10, QLatin1Char('0'));
        return std::vector<Variant>{Variant(no), Variant(no), Variant(QStringLiteral("员工%1").arg(i))};
    });
    w.fill(QStringLiteral("INSERT INTO TCA020 (EmpNo, ExpenseLeveledNo) VALUES (?, ?)"), Employees, [](int i) {
        return std::vector<Variant>{Variant(QStringLiteral("E%1").arg(i, 4, 10, QLatin1Char('0'))), Variant(QStringLiteral("EL%1").arg(i % ExpenseLevels))};
    });
    // Each expense level holds one standard per city level, its receipt type turning with the city level.
    w.fill(QStringLiteral("INSERT INTO TCA021 (ExpenseLeveledNo, BillNo, CityLeveledNo, StandardSum) VALUES (?, ?, ?, ?)"), ExpenseLevels * CityLevels,
           [&](int i) {
               // Splits the index into a pair that occurs once. Index 705 is level EL7 and city
               // level CL5, with receipt type (7 + 5) % 20, which is BT12, and the sum 805.
               const int level = i / CityLevels, city = i % CityLevels;
               return std::vector<Variant>{Variant(QStringLiteral("EL%1").arg(level)), Variant(type((level + city) % Types)),
                                           Variant(QStringLiteral("CL%1").arg(city)), Variant(100 + i)};
           });
    w.logIn(seed::seeded::SuperUserLoginId);
    // Index 7 in the fill above, so its expense level is EL7.
    const QString employee = QStringLiteral("E0007");
    TTCA021ViewForm view(w.dm->DBConn, employee);
    // Done once ahead of the loop, with a callback that returns at once, so the timed part is the
    // rebuilding of the table alone.
    view.ShowForEmployee(employee, [](TTCA021ViewForm&) { return 0; });
    const std::vector<Variant> key{Variant(employee)};
    // Goes from the employee to the expense level, from there to its standards, and from their
    // city levels to the cities: 100 standards times 30 cities, 3,000 rows.
    const QString layout = QStringLiteral("SELECT C.AdminAreaNo, S.BillNo, S.StandardSum FROM TCA021 S "
                                          "INNER JOIN TCA020 E ON E.ExpenseLeveledNo = S.ExpenseLeveledNo "
                                          "INNER JOIN TCA018 C ON C.CityLeveledNo = S.CityLeveledNo WHERE E.EmpNo = ?");
    // PostgreSQL takes numbered parameters in place of question marks, so the text is converted
    // once, outside the timing.
    const QString rawSql = backend == db::Backend::PostgreSQL ? bench::AccountSetWorld::numberedMarks(layout) : layout;
    bench::Interleaved timing;
    int rows = 0, cells = 0, raw = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            view.BuildStandardTable();
            rows = view.StandardTable.RecordCount();
        });
        timing.yardstick([&] {
            raw = w.rawRead(rawSql, key);
        });
        state.SetIterationTime(t);
    }
    cells = 0;
    // Counts the filled cells after the timing, from the third column on, since the first two hold
    // no standards. A city has a value under one receipt type and null under the rest.
    for (view.StandardTable.First(); !view.StandardTable.Eof(); view.StandardTable.Next())
        for (int i = 2; i < view.StandardTable.FieldCount(); ++i) cells += view.StandardTable.Fields(i).IsNull() ? 0 : 1;
    // The table is turned sideways against the raw read: one row a city, and one filled cell for
    // each raw row. Comparing cells with raw therefore shows a standard lost or doubled in the
    // layout.
    if (view.Layout() != 2 || rows != Cities || cells != raw) state.SkipWithError("the employee's standards are not all laid out");
    timing.report(state);
    state.counters["cells"] = double(cells);
}

// Claim, payment and pool entry are tied by index: claim i is paid by payment i through the
// entry's PayBN. The 10,000 payments of employee BE therefore pay one claim apiece.
void BM_PersonalPayments(benchmark::State& state, db::Backend backend)
{
    constexpr int Payments = 10000;
    bench::AccountSetWorld w([] { registerExpensesModule(); }, backend);
    addClaims(w, Payments, "REA");
    const auto payment = [](int i) { return QStringLiteral("FK%1").arg(i + 1, 8, 10, QLatin1Char('0')); };
    // Payments alternate between the states MAK and END. The final check expects all 10,000, so
    // the window has to list both.
    w.fill(QStringLiteral("INSERT INTO TCB002 (PayBN, BlKindNo, ComNo, SquareManTypeNo, SquareManNo, RecDt, SquareDt, SquareSum, BlProcStateNo) "
                          "VALUES (?, 'TCB002_1', 'BC', 'YG', 'BE', '2026-12-16', '2026-12-16', 100, ?)"),
           Payments, [&](int i) { return std::vector<Variant>{Variant(payment(i)), Variant(QString::fromLatin1(i % 2 ? "END" : "MAK"))}; });
    // PayBN is given and MoneyVerifyNo left out, so the claims are found by the first yardstick
    // statement, while the second, which joins on MoneyVerifyNo, has none to return.
    w.fill(QStringLiteral("INSERT INTO TCC010 (BlKindNo, BlNo, CANo, ComNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, Orientation, Sum, "
                          "NoVerifySum, PayBN) VALUES ('TCA004', ?, ?, 'BC', 'YG', 'BE', '3', -1, 100, 100, ?)"),
           Payments, [&](int i) { return std::vector<Variant>{Variant(claimNo(i)), Variant(QStringLiteral("CA%1").arg(i)), Variant(payment(i))}; });
    w.logIn(seed::seeded::SuperUserLoginId);
    // Runs one statement for employee BE and returns its row count. It binds a single value, so
    // the SQL passed in must hold exactly one question mark.
    const auto raw = [&](const char* sql) {
        const QString text = QString::fromLatin1(sql);
        const std::vector<Variant> employee{Variant(QStringLiteral("BE"))};
        return w.rawRead(backend == db::Backend::PostgreSQL ? bench::AccountSetWorld::numberedMarks(text) : text, employee);
    };
    bench::Interleaved timing;
    int listed = 0, read = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            // Built anew inside the measured part, so the time includes making and destroying the
            // window as well as loading it.
            TViewPayBillForm window(w.dm->DBConn);
            window.LoadPersonalPayments({QStringLiteral("BE")});
            listed = window.DataSetResult.RecordCount();
        });
        timing.yardstick([&] {
            // The one count kept for the check, as it yields a row per paid claim. The two reads
            // after it are there for their cost.
            read = raw("SELECT C.PayBN, C.BlNo, C.Sum FROM TCC010 C WHERE C.BlKindNo = 'TCA004' AND C.SquareManTypeNo = 'YG' AND C.SquareManNo = ? "
                       "AND C.PayBN IS NOT NULL AND C.MoneyVerifyNo IS NULL ORDER BY C.PayBN, C.BlNo");
            raw("SELECT P.BlNo, C.BlNo, C.Sum FROM TCC010 C INNER JOIN TCC010 P ON P.MoneyVerifyNo = C.MoneyVerifyNo WHERE C.BlKindNo = 'TCA004' "
                "AND C.SquareManTypeNo = 'YG' AND C.SquareManNo = ? AND C.MoneyVerifyNo IS NOT NULL AND P.BlKindNo IN ('TCB002_1', 'TCB002_2')");
            raw("SELECT V.*, P.ComNo, P.SquareManNo FROM VCB002_5 V INNER JOIN TCB002 P ON P.PayBN = V.PayBN "
                "WHERE P.SquareManTypeNo = 'YG' AND P.SquareManNo = ? ORDER BY V.PayBN DESC");
        });
        state.SetIterationTime(t);
    }
    if (listed != Payments || read != Payments) state.SkipWithError("the employee's payments are not all listed");
    timing.report(state);
    state.counters["payments"] = double(listed);
}

// Registers the four cases under the backend's name. The iteration count is fixed because the
// library would otherwise call a function again with growing counts to settle on one, and each
// call fills a new account set. Manual time requires that the loops call SetIterationTime.
void registerBackend(db::Backend backend, const char* name)
{
    benchmark::RegisterBenchmark((std::string(name) + "/ClaimList").c_str(), BM_ClaimList, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark((std::string(name) + "/SubmitClaims").c_str(), BM_SubmitClaims, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark((std::string(name) + "/TravelStandardView").c_str(), BM_TravelStandardView, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark((std::string(name) + "/PersonalPayments").c_str(), BM_PersonalPayments, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
}

} // namespace

int main(int argc, char** argv)
{
    // Must precede the QApplication, which picks its platform plugin when constructed; with
    // offscreen the forms can be shown on a machine without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runOnBackends(argc, argv, registerBackend);
}
