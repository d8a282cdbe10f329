/*
 * Builds the single ModuleDeclaration of facilities and metering: tables, bill kinds, objects,
 * operations, code-table queries, menu and demo rows. operations() and demoRows() run while the
 * static object in facilitiesDeclaration() is initialised, and their results stay in it.
 * demoRows() first lets facilityDemoRows() append the facility side to its vector, then adds the
 * metering side and the operators' rights. The demo rows refer to each other by literal numbers
 * typed in several places, so a number changed in one row must be changed wherever it is repeated.
 * The object numbers from the header tie operations, bill kinds, menu and rights together.
 */
#include "database/schema/declarations/FacilitiesDeclaration.h"

#include "platform/core/Currency.h"

#include <QString>

#include <tuple>
#include <vector>

namespace orvia::schema::declarations {

namespace {

// The system and the catalogue have the same text but are separate keys: the menu files its
// objects under the system and its entries under the catalogue.
constexpr const char* FacilitiesSystem = "41";
constexpr const char* FacilitiesCatalogue = "41";
// The seed's ordinary operator.
constexpr int DemoOperatorLoginId = 2;
// The demo's facility keeper, whose other rights the demo seed gives by area.
constexpr int FacilitiesOperatorLoginId = 15;

// Gives seven objects four operations each and the desk one, 29 in all. The rights handed out in
// demoRows() stay within these pairs of object and handle.
std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out;
    // Only the first pair is spelled out: the list's element type is deduced from it, and the bare
    // braces after it convert to that type. The second number goes up in steps of ten, the same
    // for each object.
    for (int object : {FacilityKindObject, FacilityRegistrationObject, FacilityUseObject, MeterTypeObject, MeteringUnitObject, MeterObject,
                       MeteringBillObject})
        for (const auto& [handle, sn] : {std::pair{"201", 10}, {"104", 20}, {"203", 30}, {"204", 40}}) out.push_back({object, handle, sn});
    // The desk gets 104 alone, so the demo right on it further down is 104 as well.
    out.push_back({FacilityDeskObject, "104", 20});
    return out;
}

// Amounts are worked out in double and become Currency here, once, at the end. A product such as
// 200 * 0.35 is therefore converted as a whole, not factor by factor.
Variant money(double value) { return Variant(Currency::fromDouble(value)); }

// Three kinds (meeting rooms with seats, equipment of one place each, and a
// stopped kind), class trees of two levels, twelve facilities registered by
// two bills (one stopped, one with a stopped seat), and use bills lending one
// to one, one to many and many to many, one of them with a returned row; the
// counts are those of the numbers and uses.
void facilityDemoRows(std::vector<DeclaredRow>& rows)
{
    // The last value of each tuple is IfStartUsedNo, set for the meeting rooms alone, whose places
    // also get names below. Kind 3 has StartState 0.
    for (const auto& [no, code, name, inUse, sn, numbered] :
         {std::tuple{"1", "HYS", "会议室", 1, 1, 1}, {"2", "BGSB", "办公设备", 1, 2, 0}, {"3", "JCL", "旧车辆", 0, 3, 0}})
        rows.push_back({"TDG001", {{"EstablishmentKindNo", no}, {"EstablishmentKindCode", code}, {"EstablishmentKindName", QString::fromUtf8(name)},
                                   {"StartState", inUse}, {"ListSn", sn}, {"IfStartUsedNo", numbered}}});
    // A path lists the numbers from the root down to the class itself, with a slash at both ends:
    // class 2 under class 1 has /1/2/. Ordering by NoPath thus puts a parent before its children.
    // A root has an empty parent here, which is stored as null. The class number serves as its
    // code too.
    for (const auto& [kind, no, name, parent, path, names, sn] :
         {std::tuple{"1", "1", "总部会议室", "", "/1/", "/总部会议室/", 1}, {"1", "2", "三楼会议室", "1", "/1/2/", "/总部会议室/三楼会议室/", 2},
          {"2", "3", "电脑", "", "/3/", "/电脑/", 1}, {"2", "4", "笔记本电脑", "3", "/3/4/", "/电脑/笔记本电脑/", 2},
          {"2", "5", "投影仪", "", "/5/", "/投影仪/", 3}})
        rows.push_back({"TDG002", {{"EstablishmentKindNo", kind}, {"EstablishmentClsNo", no}, {"EstablishmentClsCode", no},
                                   {"EstablishmentClsName", QString::fromUtf8(name)}, {"ParentClsNo", parent[0] ? Variant(parent) : Variant::null()},
                                   {"NoPath", path}, {"NamePath", QString::fromUtf8(names)}, {"StartState", 1}, {"ListSn", sn}}});
    // Appends the head of a registration bill. The kind TDG008 has to agree with the bill kind
    // declared below, and the facility rows repeat both the kind and the number.
    const auto bill = [&](const char* no, const char* day) {
        rows.push_back({"TDG008", {{"BlKindNo", "TDG008"}, {"BlNo", no}, {"RegManNo", "0003"}, {"RegDt", day}, {"BlProcStateNo", "REA"},
                                   {"BlActStateNo", "Active"}}});
    };
    // The numbers follow the declared prefix and the bill's day: SS, then 261201 for 2026-12-01,
    // then 0001.
    bill("SS2612010001", "2026-12-01");
    bill("SS2612020001", "2026-12-02");
    // Facility, kind, class, name, seats, in use; the seats lent and stopped follow below.
    struct Facility {
        // The rows below are filled by position, and the registering bill stands between the name
        // and the seats. An empty cls means that the facility belongs to no class.
        const char *no, *kind, *cls, *name, *bill;
        int seats, inUse;
    };
    // Facility 10 is the stopped one. Facilities 11 and 12 have no class, and 11 belongs to the
    // stopped kind 3. The seats add up to 3 + 2 + 4 + 9 * 1 = 18 use numbers.
    const Facility facilities[] = {{"1", "1", "2", "301会议室", "SS2612010001", 3, 1}, {"2", "1", "2", "302会议室", "SS2612010001", 2, 1},
                                   {"3", "1", "1", "大会议厅", "SS2612010001", 4, 1}, {"4", "2", "4", "笔记本A01", "SS2612010001", 1, 1},
                                   {"5", "2", "4", "笔记本A02", "SS2612010001", 1, 1}, {"6", "2", "4", "笔记本A03", "SS2612010001", 1, 1},
                                   {"7", "2", "3", "台式机B01", "SS2612020001", 1, 1}, {"8", "2", "3", "台式机B02", "SS2612020001", 1, 1},
                                   {"9", "2", "5", "投影仪P01", "SS2612020001", 1, 1}, {"10", "2", "5", "投影仪P02", "SS2612020001", 1, 0},
                                   {"11", "3", "", "旧货车", "SS2612020001", 1, 1}, {"12", "2", "", "碎纸机", "SS2612020001", 1, 1}};
    // Lent: 301's seats 1 and 2 (one to many), 笔记本A01 (one to one), 302's seat 1 and 台式机B01 (many to many);
    // 302's seat 2 was returned; 大会议厅's seat 4 is stopped.
    const std::vector<std::tuple<const char*, const char*, int>> uses = {
        {"SY2612050001", "1-1", 1}, {"SY2612050001", "1-2", 1}, {"SY2612060001", "4-1", 1}, {"SY2612070001", "2-1", 1},
        {"SY2612070001", "7-1", 1}, {"SY2612070001", "2-2", 0}};
    // A seat is lent when at least one of its uses has state 1. A returned use does not count: 2-2
    // occurs in the list with state 0, so the answer for it is false.
    const auto lent = [&](const QString& seat) {
        for (const auto& [b, s, state] : uses)
            if (QLatin1String(s) == seat && state == 1) return true;
        return false;
    };
    // Writes each facility's seats first and the facility after them, since its counts are
    // complete only when the seat loop has ended. Facility 1 comes out with TotalNum 3 and UsedNum
    // 2, facility 3 with TotalNum 4, UsedNum 0 and StopUseNum 1.
    for (const Facility& f : facilities) {
        int used = 0, stopped = 0;
        for (int seat = 1; seat <= f.seats; ++seat) {
            // The use number is the facility number, a dash and the seat counted from 1, as in
            // 10-1. The list of uses spells its seats in the same form, and lent() compares the
            // texts exactly.
            const QString no = QStringLiteral("%1-%2").arg(QLatin1String(f.no)).arg(seat);
            const bool stop = QLatin1String(f.no) == u"3" && seat == 4;
            // The count and the seat's own UsedStateNo both come from lent(), so the facility's
            // total cannot disagree with its seats.
            used += lent(no) ? 1 : 0;
            stopped += stop ? 1 : 0;
            // Only places of kind 1 are named, by their seat number; for the other kinds the name
            // is an empty string.
            rows.push_back({"TDG005", {{"EstablishmentNo", f.no}, {"UsedNoNo", no},
                                       {"UsedNoName", QLatin1String(f.kind) == u"1" ? Variant(QString::number(seat)) : Variant(QString())},
                                       {"StartState", stop ? 0 : 1}, {"ListSn", seat}, {"UsedStateNo", lent(no) ? 1 : 0}}});
        }
        // ListSn is the facility number as an integer, so that facility 10 sorts after 9 and not
        // after 1 as text would.
        rows.push_back({"TDG003", {{"BlKindNo", "TDG008"}, {"BlNo", f.bill}, {"EstablishmentKindNo", f.kind}, {"EstablishmentNo", f.no},
                                   {"EstablishmentName", QString::fromUtf8(f.name)}, {"StartState", f.inUse}, {"TotalNum", f.seats},
                                   {"UsedNum", used}, {"StopUseNum", stopped}, {"ListSn", QString::fromLatin1(f.no).toInt()}}});
        // A facility without a class gets no link row, which leaves ten links for the twelve
        // facilities. The class and the facility together tell one link from another.
        if (f.cls[0]) rows.push_back({"TDG004", {{"EstablishmentClsNo", f.cls}, {"EstablishmentNo", f.no}}, "EstablishmentClsNo,EstablishmentNo"});
    }
    // Numbers drawn after the demo's own.
    for (const char* key : {"inc|tdg001", "inc|tdg002", "inc|tdg003", "inc|tdg005"})
        rows.push_back({"NumberCounter", {{"CounterKey", key}, {"Value", 100}}});
    // Heads of the three use bills. The uses above repeat these numbers, so a bill added to one
    // list needs its counterpart in the other.
    for (const auto& [no, day] : {std::pair{"SY2612050001", "2026-12-05"}, {"SY2612060001", "2026-12-06"}, {"SY2612070001", "2026-12-07"}})
        rows.push_back({"TDG007", {{"BlNo", no}, {"BlKindNo", "TDG007"}, {"RegManNo", "0003"}, {"RegDt", day}}});
    // The borrowers stand in the order of the uses and are read by the same index. A use added
    // above needs a borrower at the same position here, as the index is not checked. Bill
    // SY2612070001 goes to both 0002 and 0003, which makes it the many-to-many case.
    const char* users[] = {"0002", "0002", "0003", "0002", "0003", "0003"};
    for (size_t i = 0; i < uses.size(); ++i) {
        const auto& [billNo, seat, state] = uses[i];
        // A use still open has state 1 and no end time; the returned one, seat 2-2, has state 0
        // and ends on 2026-12-20.
        rows.push_back({"TDG006", {{"BlNo", billNo}, {"BlKindNo", "TDG007"}, {"UsedManNo", users[i]}, {"UsedNoNo", seat}, {"UsedState", state},
                                   {"StartDtTime", "2026-12-05"}, {"EndDtTime", state ? Variant::null() : Variant("2026-12-20")}},
                        "BlNo,UsedNoNo"});
    }
}

// Two units, three types with their service items, six meters of three
// customers; an opening bill, two bills of readings, and the demo
// operator's rights on all of it.
std::vector<DeclaredRow> demoRows()
{
    // The facility rows come first in the vector; the rows after them do not refer to them, apart
    // from the rights on their objects.
    std::vector<DeclaredRow> rows;
    facilityDemoRows(rows);
    // The two service items that the meter types below name in ServiceChargeNo: water for type 1,
    // electricity for types 2 and 3.
    for (const auto& [no, name, code] : {std::tuple{"JLSF", "水费", "SF"}, {"JLDF", "电费", "DF"}})
        rows.push_back({"TAF070", {{"ServiceChargeNo", no}, {"ServiceChargeName", QString::fromUtf8(name)}, {"ServiceChargeCode", code},
                                   {"MainMeasUnitNo", "1"}, {"Taxrate", Variant(0.06)}, {"StopUseState", Variant(1)}}});
    for (const auto& [no, name, code] : {std::tuple{"1", "吨", "T"}, {"2", "千瓦时", "KWH"}})
        rows.push_back({"TCG002", {{"MeasUnitNo", no}, {"MeasUnitName", QString::fromUtf8(name)}, {"MeasUnitCode", code}, {"StopUseState", Variant(1)}}});
    // Each type names its unit and its service item. The prices are repeated for the single meters
    // in prices[] below, so a change here has to be made there too.
    for (const auto& [no, name, code, unit, price, item] :
         {std::tuple{"1", "水表", "SB", "1", 3.5, "JLSF"}, {"2", "电表", "DB", "2", 0.35, "JLDF"}, {"3", "工业电表", "GYDB", "2", 0.8, "JLDF"}})
        rows.push_back({"TCG001", {{"MeasEquipmentTypeNo", no}, {"MeasEquipmentTypeName", QString::fromUtf8(name)}, {"EquipmentTypeCode", code},
                                   {"MeasUnitNo", unit}, {"Price", money(price)}, {"ServiceChargeNo", item}, {"StopUseState", Variant(1)}}});
    struct Meter {
        const char *no, *name, *code, *customer, *type;
    };
    // The order matters: prices, opening, mid and end below are read with the index of this array.
    // Each of the three customers has two meters.
    const Meter meters[] = {{"1", "一号水表", "SB01", "0001", "1"}, {"2", "一号电表", "DB01", "0001", "2"}, {"3", "二号水表", "SB02", "0002", "1"},
                            {"4", "二号电表", "DB02", "0002", "2"}, {"5", "车间电表", "GY01", "0003", "3"}, {"6", "三号水表", "SB03", "0003", "1"}};
    for (const Meter& m : meters)
        rows.push_back({"TCG003", {{"MeasEquipmentNo", m.no}, {"MeasEquipmentName", QString::fromUtf8(m.name)}, {"MeasEquipmentCode", m.code},
                                   {"CustNo", m.customer}, {"MeasEquipmentTypeNo", m.type}, {"StopUseState", Variant(1)}}});
    // The counters start at 100, well above the units, types and meters numbered 1 to 6 here, so
    // that new numbers do not collide with them.
    for (const char* key : {"inc|tcg001", "inc|tcg002", "inc|tcg003"}) rows.push_back({"NumberCounter", {{"CounterKey", key}, {"Value", 100}}});
    // Appends the head of a metering bill, with the same day as operation date and recording date.
    // StartMark is 1 for the bill that carries the opening readings and 0 for the ordinary ones.
    const auto bill = [&](const char* no, const char* day, int startMark) {
        rows.push_back({"TCG004", {{"BlKindNo", "TCG004"}, {"BlNo", no}, {"ComNo", "01"}, {"OperationDt", day}, {"RecManNo", "0003"}, {"RecDt", day},
                                   {"BlProcStateNo", "STA"}, {"BlActStateNo", "Active"}, {"StartMark", startMark}}});
    };
    bill("JL2612010001", "2026-12-01", 1);
    bill("JL2612150001", "2026-12-15", 0);
    bill("JL2612310001", "2026-12-31", 0);
    // The price of each meter's type, in the order of meters[]. The fifth, 0.8, belongs to the
    // workshop meter of type 3.
    const double prices[] = {3.5, 0.35, 3.5, 0.35, 0.8, 3.5};
    const int opening[] = {100, 1000, 200, 2000, 5000, 300};
    const int mid[] = {120, 1200, 230, 2300, 6000, 310};
    // The last two readings are not billed, because the third bill has lines for the first four
    // meters only.
    const int end[] = {150, 1450, 250, 2600, 7500, 330};
    // Appends one line of a bill, deriving consumption and amount from the two readings. Meter 1
    // going from 100 to 120 consumes 20, which at 3.5 makes 70. The unit is 1 for type 1 and 2 for
    // the others, in agreement with the units of the types above. RowNo and RowMark are the same
    // number.
    const auto line = [&](const char* no, int row, const Meter& m, int from, int to, double price, bool customer) {
        const int consumed = to - from;
        rows.push_back({"TCG005", {{"BlKindNo", "TCG004"}, {"BlNo", no}, {"RowNo", row}, {"RowMark", row}, {"CustNo", customer ? Variant(m.customer) : Variant::null()},
                                   {"MeasEquipmentNo", m.no}, {"MeasUnitNo", QString::fromLatin1(m.type) == u"1" ? "1" : "2"}, {"InLayNum", from},
                                   {"BookLayNum", to}, {"ConsumeNum", consumed}, {"Price", money(price)}, {"IncomeSum", money(consumed * price)}},
                        "BlNo,RowMark"});
    };
    // Opening lines run from 0 to the first reading at price 0, so they show a consumption, 100
    // for meter 1, but an amount of 0, and they name no customer.
    for (int i = 0; i < 6; ++i) line("JL2612010001", i + 1, meters[i], 0, opening[i], 0, false);
    // Each bill starts from the readings at which the one before it ended: opening to mid here,
    // mid to end on the next. A break in this chain would lose consumption or bill it twice.
    for (int i = 0; i < 6; ++i) line("JL2612150001", i + 1, meters[i], opening[i], mid[i], prices[i], true);
    for (int i = 0; i < 4; ++i) line("JL2612310001", i + 1, meters[i], mid[i], end[i], prices[i], true);
    // Grants the demo operator one handle on one object. The login is fixed, so rights of another
    // login need rows of their own.
    const auto right = [&](int object, const char* handle) {
        rows.push_back({"TAQ001", {{"LoginID", Variant(DemoOperatorLoginId)}, {"ObjectNo", Variant(object)}, {"HandleNo", Variant(QString::fromLatin1(handle))}},
                        "LoginID,ObjectNo,HandleNo"});
    };
    // The common handles on the four metering objects; 204 is added for the metering bills alone,
    // so he deletes no types, units or meters.
    for (int object : {MeterTypeObject, MeteringUnitObject, MeterObject, MeteringBillObject})
        for (const char* handle : {"104", "201", "203"}) right(object, handle);
    right(MeteringBillObject, "204");
    // He keeps the kinds but deletes none; he lends and takes back.
    for (const char* handle : {"104", "201", "203"}) right(FacilityKindObject, handle);
    // The same three handles on the kinds for the facility keeper, written out because right()
    // grants to the demo operator only.
    for (const char* handle : {"104", "201", "203"})
        rows.push_back({"TAQ001", {{"LoginID", Variant(FacilitiesOperatorLoginId)}, {"ObjectNo", Variant(FacilityKindObject)},
                                   {"HandleNo", Variant(QString::fromLatin1(handle))}},
                        "LoginID,ObjectNo,HandleNo"});
    for (const char* handle : {"104", "201", "203", "204"}) right(FacilityUseObject, handle);
    for (const char* handle : {"104", "201", "203", "204"}) right(FacilityRegistrationObject, handle);
    right(FacilityDeskObject, "104");
    return rows;
}

} // namespace

// Returns the same object on every call. It is built at the first call, demo rows included, and
// the language makes that initialisation safe between threads.
const ModuleDeclaration& facilitiesDeclaration()
{
    // The three bill objects appear under billKinds and the other five under objects; the menu
    // then lists all eight. Its entries repeat the object numbers as text, with the same order
    // numbers as the menu objects, so both lists have to be changed together. In the queries, the
    // list of free facilities drops one whose places are all lent, such as facility 4 with 1 of 1,
    // and keeps facility 1 with 2 of 3.
    static const ModuleDeclaration declaration{
        .module = "facilities",
        .tables = {"TDG001", "TDG002", "TDG008", "TDG003", "TDG004", "TDG005", "TDG007", "TDG006", "TCG001", "TCG002", "TCG003", "TCG004", "TCG005"},
        .billKinds = {{.kind = "TDG007", .name = "设施使用登记单", .objectNo = FacilityUseObject, .numberPrefix = "SY", .mainTable = "TDG007"},
                      {.kind = "TDG008", .name = "设施登记单", .objectNo = FacilityRegistrationObject, .numberPrefix = "SS", .mainTable = "TDG008"},
                      {.kind = "TCG004", .name = "计量登记单", .objectNo = MeteringBillObject, .numberPrefix = "JL", .mainTable = "TCG004"}},
        .objects = {{DeclaredObject::BaseData, "TDG001", "设施种类设置", FacilityKindObject},
                    {DeclaredObject::BaseData, "TDG003", "设施管理台面", FacilityDeskObject},
                    {DeclaredObject::BaseData, "TCG001", "计量设备类型", MeterTypeObject},
                    {DeclaredObject::BaseData, "TCG002", "计量单位", MeteringUnitObject},
                    {DeclaredObject::BaseData, "TCG003", "计量设备", MeterObject}},
        .operations = operations(),
        .catalogueTexts = {
            {"TDG001", "select EstablishmentKindNo as ID,EstablishmentKindCode as Code,EstablishmentKindName as Name,StartState,ListSn "
                       "from TDG001 order by ListSn"},
            // The classes in use, in their tree's order; those that are leaves under a class.
            {"TDG002", "select EstablishmentClsNo as ID,EstablishmentClsCode as Code,EstablishmentClsName as Name,ParentClsNo,NoPath,NamePath,"
                       "ListSn,EstablishmentKindNo from TDG002 where StartState = 1 order by NoPath,ListSn"},
            {"TDG002_1", "select C.EstablishmentClsNo as ID,C.EstablishmentClsCode as Code,C.EstablishmentClsName as Name,C.ParentClsNo,C.NoPath,"
                         "C.NamePath,C.ListSn,C.EstablishmentKindNo from TDG002 C where C.StartState = 1 and COALESCE(C.ParentClsNo, '') <> '' and "
                         "not exists (select 1 from TDG002 S where S.ParentClsNo = C.EstablishmentClsNo) order by C.NoPath,C.ListSn"},
            // Facilities in use with a place free.
            {"TDG003", "select EstablishmentNo as ID,EstablishmentCode as Code,EstablishmentName as Name,EstablishmentKindNo,TotalNum,UsedNum "
                       "from TDG003 where StartState = 1 and TotalNum > UsedNum order by ListSn,EstablishmentNo"},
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
                 .objects = {{FacilityDeskObject, FacilitiesSystem, 8}, {FacilityKindObject, FacilitiesSystem, 5}, {FacilityUseObject, FacilitiesSystem, 6}, {FacilityRegistrationObject, FacilitiesSystem, 7}, {MeteringUnitObject, FacilitiesSystem, 1}, {MeterTypeObject, FacilitiesSystem, 2}, {MeterObject, FacilitiesSystem, 3},
                             {MeteringBillObject, FacilitiesSystem, 4}},
                 .catalogues = {{FacilitiesCatalogue, "设施计量", "", 13}},
                 .entries = {{FacilitiesCatalogue, "20202", 8}, {FacilitiesCatalogue, "20203", 5}, {FacilitiesCatalogue, "20205", 6}, {FacilitiesCatalogue, "20204", 7}, {FacilitiesCatalogue, "20212", 1}, {FacilitiesCatalogue, "20211", 2}, {FacilitiesCatalogue, "20213", 3},
                             {FacilitiesCatalogue, "20214", 4}}},
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
