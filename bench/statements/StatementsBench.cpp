// The statements' bulk work against plain yardsticks, on each backend:
// - Copy: "RAC061;1" copying a template of 2,000 items whose formulas hold
//   5,000 CELL references into another, against a raw INSERT … SELECT of the
//   items plus a plain C++ map rewrite of the references (goal <= 3x);
// - CarryOver: "CarryOverStatements;1" over 36 months × 50 companies × 200
//   items, against a raw INSERT … SELECT of the figures grouped over the map
//   (goal <= 2x).
// "ratio" = work / yardstick, both timed in the same iteration.

#include "bench/support/AccountSetWorld.h"
#include "bench/support/BackendBenchMain.h"
#include "bench/support/Interleaved.h"
#include "framework/data/bills/BillSql.h"

#include <QApplication>
#include <QHash>
#include <QRegularExpression>

using namespace orvia;

namespace {

constexpr int CopyItems = 2000, Months = 36, Companies = 50, CarriedItems = 200;

QString itemNo(const char* prefix, int i) { return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i); }

// A template starting in the year; the earlier one ends with the year, the later stays open.
void addTemplate(bench::AccountSetWorld& world, const char* no, int startYear, bool open)
{
    world.run(QStringLiteral("INSERT INTO TAC061 (TemplateNo, TemplateName, ReportObjectNo, StopUseState, StartDt, EndDt) "
                             "VALUES ('%1', '%1', 2015, 0, '%2-01-01 00:00:00', %3)")
                  .arg(QLatin1String(no))
                  .arg(startYear)
                  .arg(open ? QStringLiteral("NULL") : QStringLiteral("'%1-12-31 00:00:00'").arg(startYear)));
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
                   const QString no = itemNo("RMB", i), parent = itemNo("RMB", i - i % 10);
                   return std::vector<Variant>{no, QStringLiteral("项目%1").arg(i), head ? Variant::null() : Variant(parent),
                                               head ? QString(u'/' + no + u'/') : QString(u'/' + parent + u'/' + no + u'/'), i % 10 + 1};
               });
    world.fill(QStringLiteral("INSERT INTO TAF222 (ReportProjNo, DataOriginNo, Expressions) VALUES (?, ?, ?)"), CopyItems, [](int i) {
        QStringList refs;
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
            world.run(QStringLiteral("DELETE FROM TAC028 WHERE TemplateNo = 'MB3'"));
            world.run(QStringLiteral("INSERT INTO TAC028 (TemplateNo, ReportProjNo, ReportProjName, ParentReportProjNo, NoPath, ListSn, ReportObjectNo) "
                                     "SELECT 'MB3', 'X' || ReportProjNo, ReportProjName, ParentReportProjNo, NoPath, ListSn, ReportObjectNo FROM TAC028 "
                                     "WHERE TemplateNo = 'MB1'"));
            QHash<QString, QString> numbers;
            for (int i = 0; i < CopyItems; ++i) numbers.insert(itemNo("RMB", i), itemNo("RMX", i));
            static const QRegularExpression cell(QStringLiteral("CELL\\[([^|\\]]+)"));
            auto rows = world.direct->query(QStringLiteral("SELECT Expressions FROM TAF222 WHERE ReportProjNo LIKE 'RMB%'"), {});
            copied = 0;
            while (rows->next()) {
                const QString text = rows->getString(0);
                QString out;
                qsizetype at = 0;
                for (auto m = cell.globalMatch(text); m.hasNext();) {
                    const auto match = m.next();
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
                       const QString no = itemNo(t, i);
                       return std::vector<Variant>{no, QStringLiteral("项目%1").arg(i), QString(u'/' + no + u'/'), i + 1};
                   });
    // Each new item carries on two old ones.
    world.fill(QStringLiteral("INSERT INTO TCC029 (NewTemplateNo, NewProjNo, PrimaryTemplateNo, PrimaryProjNo) VALUES ('MC2', ?, 'MC1', ?)"), CarriedItems * 2,
               [](int k) { return std::vector<Variant>{itemNo("MC2", k / 2), itemNo("MC1", (k / 2 + k % 2 * 100) % CarriedItems)}; });
    world.fill(QStringLiteral("INSERT INTO TAC070 (FinanceDataID, ReportTemplateNo, ComNo, YearMonth) VALUES (?, 'MC1', ?, ?)"), Months * Companies, [](int h) {
        return std::vector<Variant>{h + 1, QStringLiteral("C%1").arg(h / Months), Variant(DateTime::fromDate(2023 + h % Months / 12, h % 12 + 1, 1))};
    });
    world.fill(QStringLiteral("INSERT INTO TAC071 (FinanceDataID, ReportProjNo, Sum) VALUES (?, ?, ?)"), Months * Companies * CarriedItems, [](int k) {
        return std::vector<Variant>{k / CarriedItems + 1, itemNo("MC1", k % CarriedItems), Variant(Currency::fromInt(k % 97 + 1))};
    });
    world.run(QStringLiteral("INSERT INTO NumberCounter (CounterKey, Value) VALUES ('inc|tac070', 100000)"));
    bench::Interleaved timing;
    int read = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            bills::callProcedure(world.dm->DBConn, QStringLiteral("CarryOverStatements;1"), {{QStringLiteral("@NewTemplateNo"), Variant(QStringLiteral("MC2"))}});
        });
        timing.yardstick([&] {
            world.run(QStringLiteral("DELETE FROM TAC071 WHERE FinanceDataID < 0"));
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
    benchmark::RegisterBenchmark(name.c_str(), run, args...)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Apply(bench::threeRuns);
}

void registerBackend(db::Backend backend, const char* name)
{
    const std::string at(name);
    add(at + "/Copy", BM_Copy, backend);
    add(at + "/CarryOver", BM_CarryOver, backend);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runOnBackends(argc, argv, registerBackend);
}
