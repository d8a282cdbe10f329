// The statements' bulk work against plain yardsticks, on each backend:
// - Copy: "RAC061;1" copying a template of 2,000 items whose formulas hold
//   5,000 CELL references into another, against a raw INSERT … SELECT of the
//   items plus a plain C++ map rewrite of the references (goal <= 3x);
// - CarryOver: "CarryOverStatements;1" over 36 months × 50 companies × 200
//   items, against a raw INSERT … SELECT of the figures grouped over the map
//   (goal <= 2x).
// - Statement: "RAC070_1;1" valuing a balance sheet of 200 items for 12
//   months of 3 companies over 500,000 voucher rows, against a raw SUM over
//   the voucher rows grouped by subject, company and month plus a plain C++
//   loop for the item arithmetic (goal <= 2x); "queries" counts the reads the
//   engine opened per statement;
// - SubjectBalance: "RCC003;1" over the same rows with its opening, running
//   and group balances, against the raw GROUP BY by subject and month plus a
//   plain loop for the running balance (goal <= 2x).
// "ratio" = work / yardstick, both timed in the same iteration.

#include "bench/support/AccountSetWorld.h"
#include "bench/support/BackendBenchMain.h"
#include "bench/support/Interleaved.h"
#include "database/procedures/ProcedureSupport.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"

#include <QApplication>
#include <QHash>
#include <QRegularExpression>
#include <map>
#include <tuple>
#include <vector>

using namespace orvia;

namespace {

// Runs four accounting procedures on each backend and sets each against hand-written SQL, helped
// in three cases by a plain C++ loop. main hands registerBackend to the runner, which registers
// the four benchmarks under a backend's name. Each benchmark builds its own world, logs in and
// fills its tables before the loop, then times the procedure and the yardstick in the same
// iteration. Only the procedure's time goes to SetIterationTime, while timing.report adds the
// comparison. Statement and SubjectBalance share the data of buildLedger, whose codes and year are
// repeated as literals in the yardstick SQL and must change together with it.
constexpr int CopyItems = 2000, Months = 36, Companies = 50, CarriedItems = 200;
QString itemNo(const char* prefix, int i) { return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i); }

// A template starting in the year; the earlier one ends with the year, the later stays open.
void addTemplate(bench::AccountSetWorld& world, const char* no, int startYear, bool open)
{
    // %1 fills both the number and the name, and %3 becomes either NULL or a quoted date. For MB1,
    // 2020 and false the template runs from 2020-01-01 to 2020-12-31.
    world.run(QStringLiteral("INSERT INTO TAC061 (TemplateNo, TemplateName, ReportObjectNo, StopUseState, StartDt, EndDt) "
                             "VALUES ('%1', '%1', 2015, 0, '%2-01-01 00:00:00', %3)")
                  .arg(QLatin1String(no))
                  .arg(startYear)
                  .arg(open ? QStringLiteral("NULL") : QStringLiteral("'%1-12-31 00:00:00'").arg(startYear)));
}

// The ledger of the statement benchmarks: 20 headings of 9 items, an item per subject.
constexpr int LedgerCompanies = 3, LedgerMonths = 12, Headings = 20, ItemsPerHeading = 9, LedgerSubjects = Headings * ItemsPerHeading;
// RowsPerVoucher has to be even: rows are made in debit and credit pairs, and an odd count would
// leave a voucher unbalanced.
constexpr int Vouchers = 50000, RowsPerVoucher = 10;

// Subject 7 becomes BS007. The yardstick of BM_Statement turns the code back into an index by
// dropping two characters, so the prefix must keep that length.
QString subjectNo(int i) { return QStringLiteral("BS%1").arg(i, 3, 10, QLatin1Char('0')); }
// Gives BC1 to BC3 for indexes 0 to 2. The yardstick queries spell these three out, so raising
// LedgerCompanies means extending their IN lists too.
QString ledgerCompany(int c) { return QStringLiteral("BC%1").arg(c + 1); }

// Three companies, a chart of leaf subjects, a balance sheet whose items each take a subject's
// balance under 20 headings, and 500,000 posted voucher rows over the twelve months of 2025.
void buildLedger(bench::AccountSetWorld& world)
{
    world.fill(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState, TotalStartAccountDt) VALUES (?, ?, ?, 1, '2025-01-01 00:00:00')"),
               LedgerCompanies, [](int c) { return std::vector<Variant>{ledgerCompany(c), ledgerCompany(c), ledgerCompany(c)}; });
    world.fill(QStringLiteral("INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, SubjectTypeNo, SubjectLevel, NoPath, JDOrientation, StartState) "
                              "VALUES (?, ?, ?, '1', 1, ?, ?, 1)"),
               LedgerSubjects, [](int i) {
                   return std::vector<Variant>{subjectNo(i), subjectNo(i), QStringLiteral("科目%1").arg(i), QString(u'/' + subjectNo(i) + u'/'),
                                               Variant(i % 4 == 3 ? -1 : 1)};
               });
    addTemplate(world, "BT1", 2025, true);
    world.fill(QStringLiteral("INSERT INTO TAC028 (TemplateNo, ReportProjNo, ReportProjName, ParentReportProjNo, NoPath, ListSn, Level, DataOrientation, "
                              "ReportObjectNo) VALUES ('BT1', ?, ?, ?, ?, ?, ?, 1, 2015)"),
               Headings * (ItemsPerHeading + 1), [](int i) {
                   // Each block of ten rows is a heading followed by its nine items. For i = 13,
                   // heading is 1 and at is 3, so the item is BI11 (1 × 9 + 3 - 1) under BH1 with
                   // the path /BH1/BI11/. The yardstick relies on this numbering when it finds an
                   // item's heading as 11 / 9 = 1.
                   const int heading = i / (ItemsPerHeading + 1), at = i % (ItemsPerHeading + 1);
                   const QString head = itemNo("BH", heading);
                   if (at == 0) return std::vector<Variant>{head, QStringLiteral("标题%1").arg(heading), Variant::null(), QString(u'/' + head + u'/'), i + 1, 1};
                   const QString no = itemNo("BI", heading * ItemsPerHeading + at - 1);
                   return std::vector<Variant>{no, QStringLiteral("项目%1").arg(no), head, QString(u'/' + head + u'/' + no + u'/'), i + 1, 2};
               });
    // Only the BI items get a formula, and item i reads subject i; the heading rows have none.
    world.fill(QStringLiteral("INSERT INTO TAF222 (ReportProjNo, DataOriginNo, Expressions) VALUES (?, ?, ?)"), LedgerSubjects, [](int i) {
        return std::vector<Variant>{itemNo("BI", i), QString::number(i), QStringLiteral("DPN1[SubjectNo=%1]").arg(subjectNo(i))};
    });
    world.fill(QStringLiteral("INSERT INTO TCC001 (VoucherID, ComNo, VoucherDt, VoucherYM, VoucherTypeNo, VoucherSn, CheckManNo, EnterManNo) "
                              "VALUES (?, ?, ?, ?, 'BV', ?, '0001', '0001')"),
               Vouchers, [](int v) {
                   // Vouchers go round the companies first and then the months. Voucher 100
                   // belongs to BC2 (100 % 3 = 1), falls in month 10 (100 / 3 = 33, 33 % 12 = 9,
                   // plus 1) and on day 17. Days stop at 28, so the date exists in February as
                   // well.
                   const int month = v / LedgerCompanies % LedgerMonths + 1;
                   return std::vector<Variant>{1000000 + v, ledgerCompany(v % LedgerCompanies), Variant(DateTime::fromDate(2025, month, 1 + v % 28)),
                                               202500 + month, v + 1};
               });
    // Each voucher balances: its rows alternate debit and credit of the same sum.
    world.fill(QStringLiteral("INSERT INTO TCC002 (VoucherID, RowMark, RowNo, Brief, SubjectNo, JDOrientation, Sum) VALUES (?, ?, ?, '摘要', ?, ?, ?)"),
               Vouchers * RowsPerVoucher, [](int k) {
                   // Rows 2n and 2n + 1 share an amount because row / 2 is the same for both. In
                   // voucher 3, rows 4 and 5 each carry 6, one with orientation 1 and the other
                   // with -1. Steps of 13 over ten rows stay below 180, so a voucher does not use
                   // a subject twice.
                   const int v = k / RowsPerVoucher, row = k % RowsPerVoucher;
                   return std::vector<Variant>{1000000 + v, row + 1, row + 1, subjectNo((v * 7 + row * 13) % LedgerSubjects), Variant(row % 2 == 0 ? 1 : -1),
                                               Variant(Currency::fromInt((v + row / 2) % 500 + 1))};
               });
}

QString ledgerCompanyList()
{
    QStringList out;
    for (int c = 0; c < LedgerCompanies; ++c) out << ledgerCompany(c);
    return out.join(u',');
}

// Every subject's debit-side movement per company and month, as one grouped read.
std::map<std::tuple<QString, QString, int>, double> ledgerMonthSums(bench::AccountSetWorld& world)
{
    // Credits carry orientation -1 and so count as negative. A subject without rows in a month has
    // no entry here, and callers must treat the gap as zero.
    std::map<std::tuple<QString, QString, int>, double> out;
    auto rows = world.direct->query(QStringLiteral("SELECT L.SubjectNo, V.ComNo, V.VoucherYM, SUM(L.Sum * L.JDOrientation) FROM TCC002 L "
                                                   "INNER JOIN TCC001 V ON V.VoucherID = L.VoucherID WHERE V.ComNo IN ('BC1', 'BC2', 'BC3') "
                                                   "AND V.VoucherYM >= 202501 AND V.VoucherYM <= 202512 AND V.EnterManNo IS NOT NULL "
                                                   "GROUP BY L.SubjectNo, V.ComNo, V.VoucherYM"),
                                    {});
    while (rows->next()) out[{rows->getString(0), rows->getString(1), int(rows->getInt64(2))}] = rows->getCurrency(3).toDouble();
    return out;
}

void BM_Statement(benchmark::State& state, db::Backend backend)
{
    // The world, the login and the ledger are set up outside both timed parts, so their cost
    // appears in neither figure.
    bench::AccountSetWorld world([] {}, backend);
    world.logIn(1);
    buildLedger(world);
    bench::Interleaved timing;
    int64_t queries = 0;
    int items = 0;
    for (auto _ : state) {
        // A refusal of the data server (a write held past its limit) is the result, not a crash.
        QString refused;
        const double t = timing.measure([&] {
            // The exception is caught inside the timed lambda so that measure returns normally.
            // Its text is carried out in refused and dealt with after the clock has stopped.
            try {
                // ReadsOpened is a running count, so the difference taken after Open gives the
                // reads of this one statement.
                const int64_t before = procedures::ProcSql::ReadsOpened();
                TADOStoredProc proc;
                proc.Prepare(world.dm->DBConn, QStringLiteral("RAC070_1;1"));
                proc.Parameters().ParamByName(QStringLiteral("@TemplateNo")).SetValue(QStringLiteral("BT1"));
                proc.Parameters().ParamByName(QStringLiteral("@ComNo")).SetValue(ledgerCompanyList());
                proc.Parameters().ParamByName(QStringLiteral("@BeginMonth")).SetValue(Variant(DateTime::fromDate(2025, 1, 1)));
                proc.Parameters().ParamByName(QStringLiteral("@EndMonth")).SetValue(Variant(DateTime::fromDate(2025, 12, 1)));
                proc.Parameters().ParamByName(QStringLiteral("@Kind")).SetValue(1);
                proc.Parameters().ParamByName(QStringLiteral("@FromData")).SetValue(0);
                proc.Open();
                items = proc.RecordCount();
                queries = procedures::ProcSql::ReadsOpened() - before;
            } catch (const std::exception& e) {
                refused = QString::fromUtf8(e.what());
            }
        });
        if (!refused.isEmpty()) {
            // SkipWithError does not leave the loop by itself, hence the return. No time is set
            // and no ratio is reported for a refused run.
            state.SkipWithError(refused.toStdString().c_str());
            return;
        }
        timing.yardstick([&] {
            // Balances at each month's end: the running sum of the months' movements; headings add their items.
            const auto sums = ledgerMonthSums(world);
            std::vector<std::vector<double>> balance(size_t(LedgerSubjects), std::vector<double>(LedgerMonths, 0.0));
            for (const auto& [key, sum] : sums) {
                // Undoes the codes of buildLedger: BS033 gives subject 33, and 202510 gives month
                // index 9. The += below folds the three companies into one cell per subject and
                // month.
                const int subject = std::get<0>(key).mid(2).toInt(), month = std::get<2>(key) % 100 - 1;
                if (subject >= 0 && subject < LedgerSubjects && month >= 0 && month < LedgerMonths) balance[size_t(subject)][size_t(month)] += sum;
            }
            std::vector<double> headings(size_t(Headings) * LedgerMonths, 0.0);
            for (int s = 0; s < LedgerSubjects; ++s) {
                double running = 0;
                for (int m = 0; m < LedgerMonths; ++m) {
                    running += balance[size_t(s)][size_t(m)];
                    // The order of the integer arithmetic matters: the division must come first to
                    // find the heading. Subject 33 in month index 9 goes to 33 / 9 × 12 + 9 = 45,
                    // which is heading 3, month 9.
                    headings[size_t(s / ItemsPerHeading * LedgerMonths + m)] += running;
                }
            }
            benchmark::DoNotOptimize(headings.data());
        });
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["items"] = items;
    state.counters["queries"] = double(queries);
}

void BM_SubjectBalance(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld world([] {}, backend);
    world.logIn(1);
    buildLedger(world);
    bench::Interleaved timing;
    int rows = 0;
    for (auto _ : state) {
        // A refusal of the data server (a write held past its limit) is the result, not a crash.
        QString refused;
        const double t = timing.measure([&] {
            try {
                TADOStoredProc proc;
                proc.Prepare(world.dm->DBConn, QStringLiteral("RCC003;1"));
                proc.Parameters().ParamByName(QStringLiteral("@BeginDate")).SetValue(Variant(DateTime::fromDate(2025, 1, 1)));
                proc.Parameters().ParamByName(QStringLiteral("@EndDate")).SetValue(Variant(DateTime::fromDate(2025, 12, 31)));
                proc.Parameters().ParamByName(QStringLiteral("@ComNo")).SetValue(ledgerCompanyList());
                proc.Parameters().ParamByName(QStringLiteral("@ByMonth")).SetValue(1);
                proc.Parameters().ParamByName(QStringLiteral("@Levels")).SetValue(1);
                proc.Open();
                rows = proc.RecordCount();
            } catch (const std::exception& e) {
                refused = QString::fromUtf8(e.what());
            }
        });
        if (!refused.isEmpty()) {
            state.SkipWithError(refused.toStdString().c_str());
            return;
        }
        timing.yardstick([&] {
            // The rows by subject and month, and each subject's balance run down its months.
            std::map<std::pair<QString, int>, double> months;
            // The companies are summed together here, unlike in ledgerMonthSums. The upper bound
            // is exclusive, so the whole of 31 December counts whatever the time of day.
            auto read = world.direct->query(QStringLiteral("SELECT L.SubjectNo, V.VoucherYM, SUM(L.Sum * L.JDOrientation) FROM TCC002 L "
                                                           "INNER JOIN TCC001 V ON V.VoucherID = L.VoucherID WHERE V.ComNo IN ('BC1', 'BC2', 'BC3') "
                                                           "AND V.VoucherDt >= '2025-01-01' AND V.VoucherDt < '2026-01-01' AND V.EnterManNo IS NOT NULL "
                                                           "GROUP BY L.SubjectNo, V.VoucherYM"),
                                            {});
            while (read->next()) months[{read->getString(0), int(read->getInt64(1))}] = read->getCurrency(2).toDouble();
            QString subject;
            double running = 0;
            for (auto& [key, sum] : months) {
                // A new subject starts again from zero. Each movement is then overwritten by the
                // balance so far: 5, -2 and 4 become 5, 3 and 7.
                if (key.first != subject) {
                    subject = key.first;
                    running = 0;
                }
                running += sum;
                sum = running;
            }
            benchmark::DoNotOptimize(running);
        });
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["rows"] = rows;
}


void BM_Copy(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld world([] {}, backend);
    world.logIn(1);
    addTemplate(world, "MB1", 2020, false);
    addTemplate(world, "MB2", 2021, true);
    // 200 heads of 9 items each; every formula refers to two or three other items.
    world.fill(QStringLiteral("INSERT INTO TAC028 (TemplateNo, ReportProjNo, ReportProjName, ParentReportProjNo, NoPath, ListSn, ReportObjectNo) "
                              "VALUES ('MB1', ?, ?, ?, ?, ?, 2015)"),
               CopyItems, [](int i) {
                   const bool head = i % 10 == 0;
                   // The parent is the multiple of ten at or below i. Item 23 hangs under RMB20
                   // with the path /RMB20/RMB23/ and list number 4. For a head this would be the
                   // item itself, so null is stored instead.
                   const QString no = itemNo("RMB", i), parent = itemNo("RMB", i - i % 10);
                   return std::vector<Variant>{no, QStringLiteral("项目%1").arg(i), head ? Variant::null() : Variant(parent),
                                               head ? QString(u'/' + no + u'/') : QString(u'/' + parent + u'/' + no + u'/'), i % 10 + 1};
               });
    world.fill(QStringLiteral("INSERT INTO TAF222 (ReportProjNo, DataOriginNo, Expressions) VALUES (?, ?, ?)"), CopyItems, [](int i) {
        QStringList refs;
        // Even items get three references and odd ones two, which makes 1000 × 3 + 1000 × 2 =
        // 5000. The offsets are 1, 8 and 15 and wrap at the end: item 1999 refers to RMB0 and
        // RMB7. An item therefore never refers to itself.
        for (int r = 0; r < (i % 2 == 0 ? 3 : 2); ++r) refs << QStringLiteral("CELL[%1|COL1]").arg(itemNo("RMB", (i + 7 * r + 1) % CopyItems));
        return std::vector<Variant>{itemNo("RMB", i), QString::number(i), refs.join(u'+')};
    });
    bench::Interleaved timing;
    int copied = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            bills::callProcedure(world.dm->DBConn, QStringLiteral("RAC061;1"),
                                 {{QStringLiteral("@TemplateNo"), Variant(QStringLiteral("MB2"))}, {QStringLiteral("@SourceTemplateNo"), Variant(QStringLiteral("MB1"))}});
        });
        timing.yardstick([&] {
            // MB3 is the yardstick's own target. Clearing it first lets the insert run again
            // without duplicates, and the X put before each number keeps the copies apart from the
            // source items.
            world.run(QStringLiteral("DELETE FROM TAC028 WHERE TemplateNo = 'MB3'"));
            world.run(QStringLiteral("INSERT INTO TAC028 (TemplateNo, ReportProjNo, ReportProjName, ParentReportProjNo, NoPath, ListSn, ReportObjectNo) "
                                     "SELECT 'MB3', 'X' || ReportProjNo, ReportProjName, ParentReportProjNo, NoPath, ListSn, ReportObjectNo FROM TAC028 "
                                     "WHERE TemplateNo = 'MB1'"));
            QHash<QString, QString> numbers;
            for (int i = 0; i < CopyItems; ++i) numbers.insert(itemNo("RMB", i), itemNo("RMX", i));
            // Group 1 takes the text after the opening bracket up to a bar or closing bracket, so
            // CELL[RMB8|COL1] yields RMB8. Being static, the pattern is built once and not for
            // each iteration.
            static const QRegularExpression cell(QStringLiteral("CELL\\[([^|\\]]+)"));
            auto rows = world.direct->query(QStringLiteral("SELECT Expressions FROM TAF222 WHERE ReportProjNo LIKE 'RMB%'"), {});
            copied = 0;
            while (rows->next()) {
                const QString text = rows->getString(0);
                QString out;
                qsizetype at = 0;
                for (auto m = cell.globalMatch(text); m.hasNext();) {
                    const auto match = m.next();
                    // Copies the text since the last match and then the new number. With
                    // CELL[RMB0|COL1]+CELL[RMB7|COL1], the first pass appends CELL[RMX0 and moves
                    // at to 9, and the second appends |COL1]+CELL[RMX7. The remaining |COL1] is
                    // added after the loop. An unknown number would come out empty, but the
                    // references are kept below CopyItems, so each one is in the map.
                    out += text.mid(at, match.capturedStart(1) - at) + numbers.value(match.captured(1));
                    at = match.capturedEnd(1);
                }
                benchmark::DoNotOptimize(out += text.mid(at));
                ++copied;
            }
        });
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["formulas"] = copied;
}

void BM_CarryOver(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld world([] {}, backend);
    world.logIn(1);
    addTemplate(world, "MC1", 2020, false);
    addTemplate(world, "MC2", 2026, true);
    for (const char* t : {"MC1", "MC2"})
        world.fill(QStringLiteral("INSERT INTO TAC028 (TemplateNo, ReportProjNo, ReportProjName, NoPath, ListSn, ReportObjectNo) VALUES ('%1', ?, ?, ?, ?, 2015)")
                       .arg(QLatin1String(t)),
                   CarriedItems, [t](int i) {
                       // The index is joined straight to the template number, so item 5 is MC15 in
                       // the old template and MC25 in the new one.
                       const QString no = itemNo(t, i);
                       return std::vector<Variant>{no, QStringLiteral("项目%1").arg(i), QString(u'/' + no + u'/'), i + 1};
                   });
    // Each new item carries on two old ones.
    world.fill(QStringLiteral("INSERT INTO TCC029 (NewTemplateNo, NewProjNo, PrimaryTemplateNo, PrimaryProjNo) VALUES ('MC2', ?, 'MC1', ?)"), CarriedItems * 2,
               [](int k) { return std::vector<Variant>{itemNo("MC2", k / 2), itemNo("MC1", (k / 2 + k % 2 * 100) % CarriedItems)}; });
    world.fill(QStringLiteral("INSERT INTO TAC070 (FinanceDataID, ReportTemplateNo, ComNo, YearMonth) VALUES (?, 'MC1', ?, ?)"), Months * Companies, [](int h) {
        // Companies take 36 consecutive headers each. Header index 50 is company C1 with month
        // offset 14, which gives 2024-03-01. Taking h % 12 directly works only while Months is a
        // multiple of 12.
        return std::vector<Variant>{h + 1, QStringLiteral("C%1").arg(h / Months), Variant(DateTime::fromDate(2023 + h % Months / 12, h % 12 + 1, 1))};
    });
    world.fill(QStringLiteral("INSERT INTO TAC071 (FinanceDataID, ReportProjNo, Sum) VALUES (?, ?, ?)"), Months * Companies * CarriedItems, [](int k) {
        // k / CarriedItems + 1 repeats the header IDs given above, 1 to 1800, with 200 figures
        // under each.
        return std::vector<Variant>{k / CarriedItems + 1, itemNo("MC1", k % CarriedItems), Variant(Currency::fromInt(k % 97 + 1))};
    });
    // The headers above were given their IDs by hand. Starting the counter far beyond 1800 keeps
    // numbers drawn from it clear of those rows.
    world.run(QStringLiteral("INSERT INTO NumberCounter (CounterKey, Value) VALUES ('inc|tac070', 100000)"));
    bench::Interleaved timing;
    int read = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            bills::callProcedure(world.dm->DBConn, QStringLiteral("CarryOverStatements;1"), {{QStringLiteral("@NewTemplateNo"), Variant(QStringLiteral("MC2"))}});
        });
        timing.yardstick([&] {
            world.run(QStringLiteral("DELETE FROM TAC071 WHERE FinanceDataID < 0"));
            // Negated IDs keep the yardstick's rows apart from the real figures, so the delete
            // above can remove just those. The join to MC1 headers also keeps them out of the
            // source, since no header here has a negative ID.
            world.run(QStringLiteral("INSERT INTO TAC071 (FinanceDataID, ReportProjNo, Sum) SELECT -F.FinanceDataID, M.NewProjNo, SUM(F.Sum) FROM TAC071 F "
                                     "INNER JOIN TAC070 H ON H.FinanceDataID = F.FinanceDataID AND H.ReportTemplateNo = 'MC1' "
                                     "INNER JOIN TCC029 M ON M.PrimaryProjNo = F.ReportProjNo AND M.NewTemplateNo = 'MC2' GROUP BY F.FinanceDataID, M.NewProjNo"));
            read = world.rawRead(QStringLiteral("SELECT FinanceDataID FROM TAC071 WHERE FinanceDataID < 0"));
        });
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["yardstick_rows"] = read;
}

template <class... Args>
void add(const std::string& name, void (*run)(benchmark::State&, Args...), Args... args)
{
    // Each call of a benchmark function fills a world of its own, so a single iteration runs the
    // procedure once on that data and not again over rows it has already written.
    benchmark::RegisterBenchmark(name.c_str(), run, args...)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Apply(bench::threeRuns);
}

void registerBackend(db::Backend backend, const char* name)
{
    // The backend's name leads each benchmark name, so a name filter can pick out one backend or
    // one kind of work.
    const std::string at(name);
    add(at + "/Copy", BM_Copy, backend);
    add(at + "/CarryOver", BM_CarryOver, backend);
    add(at + "/Statement", BM_Statement, backend);
    add(at + "/SubjectBalance", BM_SubjectBalance, backend);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when QApplication is constructed, so this must be set first.
    // The offscreen plugin lets the program run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runOnBackends(argc, argv, registerBackend);
}
