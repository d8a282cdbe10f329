// A material issue of 300 lines drawn for one operation of a scheduling bill,
// saved through the form and the in-process data server (the scheduling bill
// locked, every material bounded by what is still issuable, the negative-stock
// list built, each line put out of the depot in the save's batch), as "ratio"
// to the raw inserts of the same bill and lines sent by hand through the same
// data server in one transaction, plus an update of the depot's stock row per
// line on the server's connection. The lines are typed before the clock
// starts; each round's bill is deleted again after it.
//
// PostgreSQL runs too when ORVIA_PG_HOST (and ORVIA_PG_PORT, ORVIA_PG_USER)
// name a server, as scripts/pg-cluster exports them.

#include "bench/support/AccountSetWorld.h"
#include "bench/support/Interleaved.h"
#include "bench/support/WidgetBenchMain.h"
#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "modules/production/ProductionModule.h"
#include "modules/production/materials/TTEC001Form.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QApplication>

using namespace orvia;

namespace {

constexpr int Lines = 300;

QString material(int i) { return QStringLiteral("B%1").arg(i + 1); }

void BM_IssueSave(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld world([] { modules::production::registerProductionModule(); }, backend);
    world.run(QStringLiteral(
        "INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('BC', 'BC', '基准公司', 1); "
        "INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, NamePath, StopUseState) VALUES ('BD', 'BD', '基准车间', '/BD/', '/基准车间/', 1); "
        "INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('BE', 'BE', '基准员工', 1); "
        "INSERT INTO TAF184 (MeasUnitNo, MeasUnitName, MeasUnitCode, NoPath, NamePath, StopUseState) VALUES ('BU', '个', 'BU', '/BU/', '/个/', 1); "
        "INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) VALUES ('BK', 'BK', '基准材料库', 'BC', 0, 1); "
        "INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) VALUES ('BT', 'BT', '基准领料', 'TEC001', 1); "
        "INSERT INTO TEA001 (WorkingProNo, WorkingProCode, WorkingProName, StopUseState) VALUES ('BW', 'BW', '基准工序', 1); "
        "INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo, StopUseState, FinishedProductMark) VALUES ('BP', 'BP', '基准产品', 'BU', 1, 1); "
        "INSERT INTO TEA011 (BOMNo, PrdWithinNo) VALUES ('BB', 'BP'); "
        "INSERT INTO TEB003 (BlKindNo, BlNo, ArrangeProType, ArrangeProPrdNo, ComNo, ProduceDeptNo, Num, RecDt, BlProcStateNo, BlActStateNo) VALUES "
        "('TEB003', 'BS', 1, 'BP', 'BC', 'BD', 1000000, '2026-12-01', 'REA', 'Active')"));
    world.fill(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo, StopUseState) VALUES (?, ?, ?, 'BU', 1)"), Lines, [](int i) {
        return std::vector<Variant>{Variant(material(i)), Variant(material(i)), Variant(QStringLiteral("基准材料%1").arg(i + 1))};
    });
    world.fill(QStringLiteral("INSERT INTO TEA012 (BOMNo, RowNo, RowMark, InclusivePrdNo, RationNum, DrawWorkingProNo) VALUES ('BB', ?, ?, ?, 1, 'BW')"),
               Lines, [](int i) { return std::vector<Variant>{Variant(i + 1), Variant(i + 1), Variant(material(i))}; });
    world.fill(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice) VALUES ('BC', 'BK', ?, 1000000, 10000000, 10)"),
               Lines, [](int i) { return std::vector<Variant>{Variant(material(i))}; });
    world.logIn(seed::seeded::SuperUserLoginId);
    auto form = std::make_unique<modules::production::TTEC001Form>();
    form->setDataModule(world.dm.get());
    form->resize(1000, 700);
    form->Initialize();
    form->show();
    QApplication::processEvents();
    bench::Interleaved timing;
    int booked = 0, saved = 0;
    for (auto _ : state) {
        form->Action(QStringLiteral("actAppend"))->Execute();
        if (form->datasetMaster.State() == dsBrowse) form->datasetMaster.Edit();
        for (const auto& [field, value] : {std::pair{"ComNo", "BC"}, {"DeptNo", "BD"}, {"OperationEmpNo", "BE"}, {"DepotNo", "BK"},
                                           {"OperationTypeNo", "BT"}, {"ShiftToBlKindNo", "TEB003"}, {"ShiftToBlNo", "BS"}, {"DrawWorkingProNo", "BW"}})
            form->datasetMaster.FieldByName(QString::fromLatin1(field)).SetValue(QString::fromLatin1(value));
        for (int i = 0; i < Lines; ++i) {
            form->datasetDetail.Append();
            form->datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(material(i));
            form->datasetDetail.FieldByName(QStringLiteral("Num")).SetValue(Variant(2));
            form->datasetDetail.Post();
        }
        const double t = timing.measure([&] { form->Action(QStringLiteral("actPost"))->Execute(); });
        saved = world.rawRead(QStringLiteral("SELECT * FROM TEC002 WHERE BlKindNo = 'TEC001'"));
        booked = world.rawRead(QStringLiteral("SELECT * FROM StockLedger WHERE BlKindNo = 'TEC001'"));
        form->Query(QStringLiteral("1=1"));
        form->datasetResult.First();
        form->Action(QStringLiteral("actDelete"))->Execute();
        // The same rows sent by hand through the same data server, in one transaction.
        timing.yardstick([&] {
            TADOConnection& conn = world.dm->DBConn;
            TADOTransaction tx(conn);
            bills::execute(conn, QStringLiteral("INSERT INTO TEC001 (BlKindNo, BlNo, ComNo, DeptNo, OperationEmpNo, DepotNo, OperationTypeNo, OperationDt, "
                                                "ShiftToBlKindNo, ShiftToBlNo, DrawWorkingProNo, BlProcStateNo, BlActStateNo) VALUES ('TEC001', 'RAW1', "
                                                "'BC', 'BD', 'BE', 'BK', 'BT', '2026-12-01', 'TEB003', 'BS', 'BW', 'STA', 'Active')"),
                           {});
            for (int i = 0; i < Lines; ++i)
                bills::execute(conn, QStringLiteral("INSERT INTO TEC002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, DrawCost) "
                                                    "VALUES ('TEC001', 'RAW1', :Row, :Row2, :Prd, 'BU', 2, 20)"),
                               {{QStringLiteral("Row"), i + 1}, {QStringLiteral("Row2"), i + 1}, {QStringLiteral("Prd"), material(i)}});
            tx.commit();
            // The stock rows are the server's own (clients may not write them): updated on its connection.
            world.fill(QStringLiteral("UPDATE TBC017 SET SepDepotStNum = SepDepotStNum - 2, SepDepotStCost = SepDepotStCost - 20 "
                                      "WHERE ComNo = 'BC' AND DepotNo = 'BK' AND PrdWithinNo = ?"),
                       Lines, [](int i) { return std::vector<Variant>{Variant(material(i))}; });
        });
        world.run(QStringLiteral("DELETE FROM TEC002 WHERE BlNo = 'RAW1'; DELETE FROM TEC001 WHERE BlNo = 'RAW1'"));
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["saved_lines"] = double(saved);
    state.counters["ledger_rows"] = double(booked);
}

void registerBackend(db::Backend backend, const char* name)
{
    benchmark::RegisterBenchmark((std::string(name) + "/IssueSave/300").c_str(), BM_IssueSave, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
}

} // namespace

ORVIA_WIDGET_BACKEND_BENCH_MAIN(registerBackend)
