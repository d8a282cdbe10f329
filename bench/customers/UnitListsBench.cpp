// The lists of the customer forms over large account sets (SQLite, the
// in-process data server), each as "ratio" to a raw read of the same rows in
// the same process (every value of every row through the driver):
//
// - the customer master's list of 100,000 customers for the ordinary
//   operator, who sees the customers he manages or is linked to (half each,
//   so all of them pass the rights condition), with a column for each of the
//   two class dimensions and a class of the class tree checked, against a
//   raw read of VAF071_01;
// - the unit form's list of 100,000 customers with the columns of their
//   two class dimensions (200,000 links) and a click on its customer view,
//   against a raw read of VAF071_01;
// - the person form's list of 100,000 persons for every employee, against a
//   raw read of VAD007;
// - the basic-information list of 10,000 notes on 2,000 units with each
//   unit's class summary, against a raw read of VAD035 and two grouped reads
//   of the units' customer and supplier class paths.
//
// Each account set is filled once and the list read five times.

#include "bench/customers/CustomerWorld.h"
#include "bench/support/Interleaved.h"
#include "bench/support/WidgetBenchMain.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/Permission.h"
#include "modules/customers/common/TCAUnitTrees.h"
#include "modules/customers/information/TTAD035Form.h"
#include "modules/customers/persons/TTAD007_Form.h"
#include "modules/customers/units/TTAF071ExForm.h"
#include "modules/customers/units/TTAF071Form.h"
#include "platform/db/Field.h"

#include <QApplication>
#include <QCheckBox>

using namespace orvia;
using namespace orvia::modules::customers;

namespace {

const QString Operator = QLatin1String(seed::seeded::OperatorEmpNo);

// The forms as the menu opens them: on their object, with that object's rights.
struct Master : TTAF071Form {
    using TvqBaseCustomizeTableForm::SetPope;
};
struct Persons : TTAD007_Form {
    using TvqBaseCustomizeTableForm::SetPope;
};

template <class Form>
std::unique_ptr<Form> open(TDM& dm, int object)
{
    return bench::openForm<Form>(dm, object, QSize(900, 600), [](Form& form) { form.SetPope(); });
}

// Units 1 … count: customers, or every third a supplier and every fifth both when `mixed`.
void addUnits(bench::CustomerWorld& world, int count, bool mixed)
{
    world.fill(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState, AutoVerifyMark, "
                              "Start1Dt, ManageManNo) VALUES (?, ?, ?, ?, 1, 1, '2026-01-01', ?)"),
               count, [&](int i) {
                   const int n = i + 1;
                   const int type = !mixed ? 1 : n % 5 == 0 ? 3 : n % 3 == 0 ? 2 : 1;
                   return std::vector<Variant>{Variant(QString::number(n)), Variant(QStringLiteral("K%1").arg(n)),
                                               Variant(QStringLiteral("客户%1有限公司").arg(n)), Variant(type),
                                               n % 2 == 0 ? Variant(Operator) : Variant::null()};
               });
}

// Two customer dimensions (行业 with ten classes, 规模 with four) and one supplier dimension (three classes); every
// customer lies in a class of each customer dimension, every supplier in a supplier class.
void addClasses(bench::CustomerWorld& world)
{
    world.run(QStringLiteral("INSERT INTO TAD011 (CustClsNo, CustClsName, ParentClsNo, ClsNoPath, ClsNamePath, ListSn, StopUseState) "
                             "VALUES ('01', '行业', NULL, '/01/', '/行业/', 1, 1), ('02', '规模', NULL, '/02/', '/规模/', 2, 1)"));
    world.fill(QStringLiteral("INSERT INTO TAD011 (CustClsNo, CustClsName, ParentClsNo, ClsNoPath, ClsNamePath, ListSn, StopUseState) "
                              "VALUES (?, ?, ?, ?, ?, ?, 1)"),
               14, [](int i) {
                   const bool trade = i < 10;
                   const QString parent = trade ? QStringLiteral("01") : QStringLiteral("02");
                   const QString no = parent + QString::number(trade ? i : i - 10).rightJustified(2, u'0');
                   const QString name = (trade ? QStringLiteral("行业") : QStringLiteral("规模")) + QString::number(i);
                   return std::vector<Variant>{Variant(no), Variant(name), Variant(parent),
                                               Variant(QStringLiteral("/%1/%2/").arg(parent, no)),
                                               Variant(QStringLiteral("/%1/%2/").arg(trade ? QStringLiteral("行业") : QStringLiteral("规模"), name)),
                                               Variant(i)};
               });
    world.run(QStringLiteral("INSERT INTO TAF040 (SplClsNo, SplClsName, ParentClsNo, NoPath, NamePath, ListSn) VALUES "
                             "('S1', '供应类', NULL, '/S1/', '/供应类/', 1), ('S101', '原料', 'S1', '/S1/S101/', '/供应类/原料/', 1), "
                             "('S102', '辅料', 'S1', '/S1/S102/', '/供应类/辅料/', 2), ('S103', '包装', 'S1', '/S1/S103/', '/供应类/包装/', 3)"));
    auto types = world.direct->query(QStringLiteral("SELECT CAUnitNo, CAUnitTypeNo FROM TAF071"));
    std::vector<std::pair<QString, int>> all;
    while (types->next()) all.emplace_back(types->getString(0), int(types->getInt64(1)));
    std::vector<std::pair<QString, QString>> customer, supplier;
    for (const auto& u : all) {
        const int n = u.first.toInt();
        if (u.second != 2) {
            customer.emplace_back(u.first, QStringLiteral("01%1").arg(n % 10, 2, 10, QLatin1Char('0')));
            customer.emplace_back(u.first, QStringLiteral("02%1").arg(n % 4, 2, 10, QLatin1Char('0')));
        }
        if (u.second != 1) supplier.emplace_back(u.first, QStringLiteral("S10%1").arg(n % 3 + 1));
    }
    world.fill(QStringLiteral("INSERT INTO TAD010 (BlNo, CustNo, CustClsNo) VALUES (?, ?, ?)"), int(customer.size()), [&](int i) {
        return std::vector<Variant>{Variant(i + 1), Variant(customer[size_t(i)].first), Variant(customer[size_t(i)].second)};
    });
    world.fill(QStringLiteral("INSERT INTO TAF041 (BlNo, SplNo, SplClsNo) VALUES (?, ?, ?)"), int(supplier.size()), [&](int i) {
        return std::vector<Variant>{Variant(i + 1), Variant(supplier[size_t(i)].first), Variant(supplier[size_t(i)].second)};
    });
}

int nodeNamed(const TNavigateTreeView& tree, const QString& name)
{
    const TTreeNodes& nodes = tree.treeModel()->nodes();
    for (int n = 0; n < nodes.Count(); ++n)
        if (tree.Record(n) && tree.Record(n)->Name == name) return n;
    return -1;
}

using bench::timeBeside;

void BM_CustomerMasterList(benchmark::State& state)
{
    constexpr int Units = 100000;
    bench::CustomerWorld world;
    addUnits(world, Units, false);
    // The odd customers are nobody's but linked to the operator.
    world.fill(QStringLiteral("INSERT INTO TAD006 (BlNo, EmpNo, CustNo, AutoMark) VALUES (?, ?, ?, 0)"), Units / 2, [](int i) {
        return std::vector<Variant>{Variant(i + 1), Variant(Operator), Variant(QString::number(2 * i + 1))};
    });
    addClasses(world);
    // The ordinary operator's rights on the master and the units: he may not see the others' customers.
    world.run(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2 AND ObjectNo IN (1506, 1556, 8001)"));
    world.run(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 1556, '104'), (2, 1556, '201'), (2, 1506, '201')"));
    world.logIn(seed::seeded::OperatorLoginId);
    auto form = open<Master>(*world.dm, 1556);
    TMutilNaviTreeView* tree = form->CAUnitTrees1->CustAreaTree;
    const int checked = nodeNamed(*tree, QStringLiteral("行业3"));
    if (checked < 0) {
        state.SkipWithError("the class tree has no class 行业3");
        return;
    }

    timeBeside(
        state,
        [&] {
            form->Requery();
            tree->SetNodeChecked(checked, true);
            tree->OnClickBoxNode(checked);
            return form->datasetResult.RecordCount();
        },
        [&] { return world.rawRead(QStringLiteral("SELECT * FROM VAF071_01")); },
        [&] {
            tree->ClearChecks();
            tree->OnClickBoxNode(-1);
        });
}

void BM_UnitFormList(benchmark::State& state)
{
    constexpr int Units = 100000;
    bench::CustomerWorld world;
    addUnits(world, Units, false);
    addClasses(world);
    // The unit form's views are in use.
    world.run(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '88'"));
    world.run(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, UserIfStart, OutStartState) "
                             "VALUES ('88', '外部单位按分类导航', 1, 1, 1)"));
    world.logIn(seed::seeded::SuperUserLoginId);
    auto form = std::make_unique<TTAF071ExForm>();
    form->setDataModule(world.dm.get());
    form->resize(900, 600);
    form->Initialize();
    form->show();
    QApplication::processEvents();

    timeBeside(
        state,
        [&] {
            form->Query(QStringLiteral("1=1"));
            form->CheckBoxCustCls->click();
            return form->datasetResult.RecordCount();
        },
        [&] { return world.rawRead(QStringLiteral("SELECT * FROM VAF071_01")); }, [&] { form->CheckBoxAllCls->click(); });
}

void BM_PersonList(benchmark::State& state)
{
    constexpr int PersonCount = 100000, Units = 20000;
    bench::CustomerWorld world;
    addUnits(world, Units, true);
    world.fill(QStringLiteral("INSERT INTO TAD007 (CustManNo, Name, CustNo, MobileNo, ElectMailBox, RegManNo, ManageManNo, "
                              "StopUseState) VALUES (?, ?, ?, ?, ?, ?, ?, 1)"),
               PersonCount, [](int i) {
                   const int n = i + 1;
                   return std::vector<Variant>{Variant(QStringLiteral("P%1").arg(n)), Variant(QStringLiteral("联系人%1").arg(n)),
                                               Variant(QString::number(n % Units + 1)), Variant(QStringLiteral("139%1").arg(n, 8, 10, QLatin1Char('0'))),
                                               Variant(QStringLiteral("p%1@example.cn").arg(n)), Variant(Operator),
                                               n % 2 == 0 ? Variant(Operator) : Variant::null()};
               });
    world.logIn(seed::seeded::SuperUserLoginId);
    auto form = open<Persons>(*world.dm, 1542);
    // Every employee's persons.
    form->EmpNo->SetValue(QString());

    timeBeside(
        state,
        [&] {
            form->RunQuery();
            return form->datasetResult.RecordCount();
        },
        [&] { return world.rawRead(QStringLiteral("SELECT * FROM VAD007")); });
}

void BM_BasicInformationList(benchmark::State& state)
{
    constexpr int Notes = 10000, Units = 2000;
    bench::CustomerWorld world;
    addUnits(world, Units, true);
    addClasses(world);
    world.fill(QStringLiteral("INSERT INTO TAD035 (BlNo, CustNo, CycNo, BasedInfoDescr, RegDt, RegManNo) VALUES (?, ?, 1, ?, ?, ?)"),
               Notes, [](int i) {
                   const int n = i + 1;
                   return std::vector<Variant>{Variant(n), Variant(QString::number(n % Units + 1)),
                                               Variant(QStringLiteral("第%1次拜访：年度框架协议已续签，付款及时。").arg(n)),
                                               Variant(QStringLiteral("2026-%1-%2 10:00:00").arg(n % 12 + 1, 2, 10, QLatin1Char('0'))
                                                           .arg(n % 28 + 1, 2, 10, QLatin1Char('0'))),
                                               Variant(Operator)};
               });
    world.logIn(seed::seeded::SuperUserLoginId);
    auto form = std::make_unique<TTAD035Form>();
    form->setDataModule(world.dm.get());
    form->resize(900, 600);
    form->Initialize();
    form->show();
    QApplication::processEvents();

    timeBeside(
        state,
        [&] {
            form->Query(QStringLiteral("1=1"));
            return form->datasetResult.RecordCount();
        },
        [&] {
            const int notes = world.rawRead(QStringLiteral("SELECT *, BasedInfoDescr AS ClsNm FROM VAD035 ORDER BY CustNo"));
            world.rawRead(QStringLiteral("SELECT L.CustNo, C.ClsNamePath FROM TAD010 L INNER JOIN TAD011 C ON C.CustClsNo = L.CustClsNo "
                                         "ORDER BY L.CustNo, C.ClsNamePath"));
            world.rawRead(QStringLiteral("SELECT L.SplNo, C.NamePath FROM TAF041 L LEFT OUTER JOIN TAF040 C ON C.SplClsNo = L.SplClsNo "
                                         "ORDER BY L.SplNo, C.NamePath"));
            return notes;
        });
}

} // namespace

BENCHMARK(BM_CustomerMasterList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_UnitFormList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PersonList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BasicInformationList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

ORVIA_WIDGET_BENCH_MAIN()
