#include "database/schema/declarations/FacilitiesDeclaration.h"

#include "platform/core/Currency.h"

#include <QString>

#include <tuple>

namespace orvia::schema::declarations {

namespace {

constexpr const char* FacilitiesSystem = "41";
constexpr const char* FacilitiesCatalogue = "41";
// The seed's ordinary operator.
constexpr int DemoOperatorLoginId = 2;

std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out;
    for (int object : {FacilityKindObject, FacilityRegistrationObject, FacilityUseObject, MeterTypeObject, MeteringUnitObject, MeterObject,
                       MeteringBillObject})
        for (const auto& [handle, sn] : {std::pair{"201", 10}, {"104", 20}, {"203", 30}, {"204", 40}}) out.push_back({object, handle, sn});
    return out;
}

Variant money(double value) { return Variant(Currency::fromDouble(value)); }

// Two units, three types with their service items, six meters of three
// customers; an opening bill, two bills of readings, and the demo
// operator's rights on all of it.
std::vector<DeclaredRow> demoRows()
{
    std::vector<DeclaredRow> rows;
    for (const auto& [no, name, code] : {std::tuple{"JLSF", "水费", "SF"}, {"JLDF", "电费", "DF"}})
        rows.push_back({"TAF070", {{"ServiceChargeNo", no}, {"ServiceChargeName", QString::fromUtf8(name)}, {"ServiceChargeCode", code},
                                   {"MainMeasUnitNo", "1"}, {"Taxrate", Variant(0.06)}, {"StopUseState", Variant(1)}}});
    for (const auto& [no, name, code] : {std::tuple{"1", "吨", "T"}, {"2", "千瓦时", "KWH"}})
        rows.push_back({"TCG002", {{"MeasUnitNo", no}, {"MeasUnitName", QString::fromUtf8(name)}, {"MeasUnitCode", code}, {"StopUseState", Variant(1)}}});
    for (const auto& [no, name, code, unit, price, item] :
         {std::tuple{"1", "水表", "SB", "1", 3.5, "JLSF"}, {"2", "电表", "DB", "2", 0.35, "JLDF"}, {"3", "工业电表", "GYDB", "2", 0.8, "JLDF"}})
        rows.push_back({"TCG001", {{"MeasEquipmentTypeNo", no}, {"MeasEquipmentTypeName", QString::fromUtf8(name)}, {"EquipmentTypeCode", code},
                                   {"MeasUnitNo", unit}, {"Price", money(price)}, {"ServiceChargeNo", item}, {"StopUseState", Variant(1)}}});
    struct Meter {
        const char *no, *name, *code, *customer, *type;
    };
    const Meter meters[] = {{"1", "一号水表", "SB01", "0001", "1"}, {"2", "一号电表", "DB01", "0001", "2"}, {"3", "二号水表", "SB02", "0002", "1"},
                            {"4", "二号电表", "DB02", "0002", "2"}, {"5", "车间电表", "GY01", "0003", "3"}, {"6", "三号水表", "SB03", "0003", "1"}};
    for (const Meter& m : meters)
        rows.push_back({"TCG003", {{"MeasEquipmentNo", m.no}, {"MeasEquipmentName", QString::fromUtf8(m.name)}, {"MeasEquipmentCode", m.code},
                                   {"CustNo", m.customer}, {"MeasEquipmentTypeNo", m.type}, {"StopUseState", Variant(1)}}});
    const auto bill = [&](const char* no, const char* day, int startMark) {
        rows.push_back({"TCG004", {{"BlKindNo", "TCG004"}, {"BlNo", no}, {"ComNo", "01"}, {"OperationDt", day}, {"RecManNo", "0003"}, {"RecDt", day},
                                   {"BlProcStateNo", "STA"}, {"BlActStateNo", "Active"}, {"StartMark", startMark}}});
    };
    bill("JL2612010001", "2026-12-01", 1);
    bill("JL2612150001", "2026-12-15", 0);
    bill("JL2612310001", "2026-12-31", 0);
    const double prices[] = {3.5, 0.35, 3.5, 0.35, 0.8, 3.5};
    const int opening[] = {100, 1000, 200, 2000, 5000, 300};
    const int mid[] = {120, 1200, 230, 2300, 6000, 310};
    const int end[] = {150, 1450, 250, 2600, 7500, 330};
    const auto line = [&](const char* no, int row, const Meter& m, int from, int to, double price, bool customer) {
        const int consumed = to - from;
        rows.push_back({"TCG005", {{"BlKindNo", "TCG004"}, {"BlNo", no}, {"RowNo", row}, {"RowMark", row}, {"CustNo", customer ? Variant(m.customer) : Variant::null()},
                                   {"MeasEquipmentNo", m.no}, {"MeasUnitNo", QString::fromLatin1(m.type) == u"1" ? "1" : "2"}, {"InLayNum", from},
                                   {"BookLayNum", to}, {"ConsumeNum", consumed}, {"Price", money(price)}, {"IncomeSum", money(consumed * price)}},
                        "BlNo,RowMark"});
    };
    for (int i = 0; i < 6; ++i) line("JL2612010001", i + 1, meters[i], 0, opening[i], 0, false);
    for (int i = 0; i < 6; ++i) line("JL2612150001", i + 1, meters[i], opening[i], mid[i], prices[i], true);
    for (int i = 0; i < 4; ++i) line("JL2612310001", i + 1, meters[i], mid[i], end[i], prices[i], true);
    const auto right = [&](int object, const char* handle) {
        rows.push_back({"TAQ001", {{"LoginID", Variant(DemoOperatorLoginId)}, {"ObjectNo", Variant(object)}, {"HandleNo", Variant(QString::fromLatin1(handle))}},
                        "LoginID,ObjectNo,HandleNo"});
    };
    for (int object : {MeterTypeObject, MeteringUnitObject, MeterObject, MeteringBillObject})
        for (const char* handle : {"104", "201", "203"}) right(object, handle);
    right(MeteringBillObject, "204");
    // He keeps the kinds but deletes none; he lends and takes back.
    for (const char* handle : {"104", "201", "203"}) right(FacilityKindObject, handle);
    for (const char* handle : {"104", "201", "203", "204"}) right(FacilityUseObject, handle);
    for (const char* handle : {"104", "201", "203", "204"}) right(FacilityRegistrationObject, handle);
    return rows;
}

} // namespace

const ModuleDeclaration& facilitiesDeclaration()
{
    static const ModuleDeclaration declaration{
        .module = "facilities",
        .tables = {"TDG001", "TDG002", "TDG008", "TDG003", "TDG005", "TDG007", "TCG001", "TCG002", "TCG003", "TCG004", "TCG005"},
        .billKinds = {{.kind = "TDG007", .name = "设施使用登记单", .objectNo = FacilityUseObject, .numberPrefix = "SY", .mainTable = "TDG007"},
                      {.kind = "TDG008", .name = "设施登记单", .objectNo = FacilityRegistrationObject, .numberPrefix = "SS", .mainTable = "TDG008"},
                      {.kind = "TCG004", .name = "计量登记单", .objectNo = MeteringBillObject, .numberPrefix = "JL", .mainTable = "TCG004"}},
        .objects = {{DeclaredObject::BaseData, "TDG001", "设施种类设置", FacilityKindObject},
                    {DeclaredObject::BaseData, "TCG001", "计量设备类型", MeterTypeObject},
                    {DeclaredObject::BaseData, "TCG002", "计量单位", MeteringUnitObject},
                    {DeclaredObject::BaseData, "TCG003", "计量设备", MeterObject}},
        .operations = operations(),
        .catalogueTexts = {
            {"TDG001", "select EstablishmentKindNo as ID,EstablishmentKindCode as Code,EstablishmentKindName as Name,StartState,ListSn "
                       "from TDG001 order by ListSn"},
            // The kinds and their classes as one tree, by path.
            {"TDG002_Kind", "select No as ID,code as Code,name as Name,ParentNo,NoPath,NamePath,RootID,StartState from VDG001_all "
                            "order by NoPath,ListSn"},
            {"TDG003_1", "select EstablishmentNo as ID,EstablishmentCode as Code,EstablishmentName as Name,EstablishmentKindNo,StartState,"
                         "TotalNum,UsedNum from TDG003 order by ListSn,EstablishmentNo"},
            // Enabled use numbers, named by their facility and place.
            {"TDG005", "select UsedNoNo as ID,UsedNoNo as Code,Name,EstablishmentNo,UsedStateNo,UsedStateNm,StartState from VDG006_ALL "
                       "where StartState = 1 order by ListSn,UsedNoNo"},
            {"TCG002", "select MeasUnitNo as ID,MeasUnitCode as Code,MeasUnitName as Name,StopUseState from TCG002 order by MeasUnitNo"},
            {"TCG001", "select MeasEquipmentTypeNo as ID,EquipmentTypeCode as Code,MeasEquipmentTypeName as Name,MeasUnitNo,Price,ServiceChargeNo,"
                       "StopUseState from TCG001 order by MeasEquipmentTypeNo"},
            {"TCG003", "select MeasEquipmentNo as ID,MeasEquipmentCode as Code,MeasEquipmentName as Name,MeasEquipmentTypeNo,CustNo,StopUseState "
                       "from TCG003 order by MeasEquipmentNo"},
        },
        .menu = {.systems = {{FacilitiesSystem, "SS", "设施计量", "", 41, "B"}},
                 .objects = {{FacilityKindObject, FacilitiesSystem, 5}, {FacilityUseObject, FacilitiesSystem, 6}, {FacilityRegistrationObject, FacilitiesSystem, 7}, {MeteringUnitObject, FacilitiesSystem, 1}, {MeterTypeObject, FacilitiesSystem, 2}, {MeterObject, FacilitiesSystem, 3},
                             {MeteringBillObject, FacilitiesSystem, 4}},
                 .catalogues = {{FacilitiesCatalogue, "设施计量", "", 13}},
                 .entries = {{FacilitiesCatalogue, "20203", 5}, {FacilitiesCatalogue, "20205", 6}, {FacilitiesCatalogue, "20204", 7}, {FacilitiesCatalogue, "20212", 1}, {FacilitiesCatalogue, "20211", 2}, {FacilitiesCatalogue, "20213", 3},
                             {FacilitiesCatalogue, "20214", 4}}},
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
