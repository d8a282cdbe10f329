/*
 * Builds the declaration of the customers module: its windows, operations, messages, choice
 * queries, menu places, fixed rows and demo data. The Objects table drives much of it, as
 * objects(), operations(), menuObjects() and menuEntries() all walk it, the last two through the
 * test in inMenu(). demoRows() lays out the demo from the trees of areas and classes, over the
 * units, to the rows that refer to them by number. Throughout, in rows and queries alike,
 * StopUseState is 1 for what is in use and 0 for what is stopped, despite its name.
 */
#include "database/schema/declarations/CustomersDeclaration.h"

#include <QString>
#include <string>

namespace orvia::schema::declarations {

namespace {

// The numbers with a name here are used in more than one place. The other windows' numbers stand
// as literals in Objects and, but for 1557, again in inMenu(), so changing one of those means
// changing both.
constexpr int UnitObject = 1506;
constexpr int UnitFormObject = 1545;
constexpr int CustomerFormObject = 1556;
constexpr int LinkObject = 1540;
constexpr int CreditObject = 1612;
constexpr int ServiceMarkObject = 1558;
constexpr int CreditValuesObject = 1559;
constexpr int PersonObject = 1542;
// The number of an employee and not of a unit, though unit 0002 has the same digits. It fills the
// employee columns of the demo rows, while the same operator's rights are stored under LoginID 2.
constexpr const char* DemoOperatorEmpNo = "0002";

// The objects of the module: the unit form's and each table's.
struct ObjectOfTable {
    // The key of the object, which is not always a table. TAF071_6, TAF071_M, TAF071_10 and
    // TAF071_4 are further windows beside TAF071, and TAD002_Base and TAF0411 stand beside TAD002
    // and TAF041. None of these six is in the module's list of tables.
    const char* table;
    const char* name;
    // Ties the object to its operations, its menu place and the rights given in TAQ001, so two
    // rows must not share a number. A window standing alone beside another has its own: 1562
    // beside 1543.
    int objectNo;
};
// The order counts: the menu numbers its windows by their place in this table, so a row put in the
// middle moves each menu window after it by one. A row needs nothing else to get its object and
// the four common operations, but it stays out of the menu until inMenu() knows its number.
constexpr ObjectOfTable Objects[] = {
    {"TAF071", "外部单位", UnitObject},
    {"TAF071_6", "外部单位编码设置", UnitFormObject},
    {"TBD030", "外部单位明细页", 8001},
    {"TAD003", "客户部门", 1541},
    {"TAD007", "客户人员", PersonObject},
    {"TAD010", "客户分类", 1544},
    {"TAD004", "行政区域编码设置", 1547},
    {"TAD011", "客户分类编码", 1548},
    {"TAF040", "供应商分类编码", 1549},
    {"TAF041", "供应商分类", 1550},
    {"TAD008", "客户人员角色编码设置", 1553},
    {"TAD009", "职务编码设置", 1551},
    {"TAD001", "外部人员分类编码表", 1552},
    {"TAD002", "外部人员分类", 1543},
    {"TDH001", "外部信息字段设置", 1554},
    {"TDH003", "人员信息类别设置", 1555},
    {"TAF071_M", "客户管理", CustomerFormObject},
    {"TAD006", "员工客户表", LinkObject},
    {"TAD035", "外部单位基本信息", 4011},
    {"TBD006", "业务事件", 4009},
    {"TDF006", "工作记录", 4010},
    {"TAD005", "区域级别编码设置", 1560},
    {"TAD026", "业务工作种类编码设置", 1561},
    {"TAD012", "往来人员分配表", 1546},
    {"TAF072", "目标客户种类", 1557},
    {"TAF217", "信誉设置", CreditObject},
    {"TAF071_10", "服务客户设置", ServiceMarkObject},
    {"TAF071_4", "客户信誉设置", CreditValuesObject},
    // The person and supplier link tables standing alone.
    {"TAD002_Base", "外部人员分类表", 1562},
    {"TAF0411", "供应商分类表", 1563},
};

// Turns each row of the table into an object of kind BaseData. The table has no column for the
// kind, so a report window would have to be pushed after the loop or the table be given such a
// column.
std::vector<DeclaredObject> objects()
{
    std::vector<DeclaredObject> out;
    for (const ObjectOfTable& o : Objects) out.push_back({DeclaredObject::BaseData, o.table, o.name, o.objectNo});
    return out;
}

// Gives each window the same four handles and then four windows one special handle each. The
// thirty rows of Objects make 120 operations, and with the special ones 124.
std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out;
    // The common handles take the places 10 to 40 in each window, and 204 comes before 203 in
    // spite of its higher number. The special handles below follow at 50.
    for (const ObjectOfTable& o : Objects)
        for (const auto& [handle, sn] : {std::pair{"201", 10}, {"104", 20}, {"204", 30}, {"203", 40}})
            out.push_back({o.objectNo, handle, sn, false});
    // 133 and the three handles after it are declared with their action names in this module's
    // handles list, unlike the four common ones. This is the only operation here with the last
    // value true.
    out.push_back({UnitFormObject, "133", 50, true});
    // One handle covers both directions: 223 names ActionDyAudit and ActCancelAudit together. 103
    // and 107 below pair an action with its undoing in the same way, so there is no separate
    // handle for taking back.
    out.push_back({CreditObject, "223", 50, false});
    out.push_back({ServiceMarkObject, "103", 50, false});
    out.push_back({PersonObject, "107", 50, false});
    return out;
}

// The objects whose forms the menu opens.
bool inMenu(const ObjectOfTable& o)
{
    // Of the windows in Objects only 1557, the kinds of target customer, is missing here. A new
    // window whose number is not added gets its object and operations but no menu place, and
    // nothing reports it.
    for (int shown : {UnitObject, UnitFormObject, PersonObject, 8001, 1541, 1543, 1544, 1550, 1547, 1548, 1549, 1551, 1552, 1553, 1554, 1555, 1560, 1561, 1546, 1562, 1563, 4009, 4010, 4011, CustomerFormObject, LinkObject,
                      CreditObject, ServiceMarkObject, CreditValuesObject})
        if (o.objectNo == shown) return true;
    return false;
}

// Counts only the windows that pass the test, so the places have no gaps: TAD012 gets 24 and
// TAF217 gets 25, although the row of TAF072 stands between them in Objects. All of them go to
// system "1".
std::vector<DeclaredMenuObject> menuObjects()
{
    std::vector<DeclaredMenuObject> out;
    int sn = 0;
    for (const ObjectOfTable& o : Objects)
        if (inMenu(o)) out.push_back({o.objectNo, "1", ++sn});
    return out;
}

// Lists the same windows as menuObjects(), under catalogue 21 and by the text of their number.
// Both functions walk Objects with the same test and the same kind of counter, so a window has the
// same place in both lists. Anything that changes the choice or the order in one has to change it
// in the other.
std::vector<DeclaredCatalogueEntry> menuEntries()
{
    // Static because the entries below get c_str() pointers into these strings. With a local
    // vector the pointers would dangle as soon as the function returned. The vector is filled at
    // the first call and not touched again.
    static const std::vector<std::string> numbers = [] {
        std::vector<std::string> out;
        for (const ObjectOfTable& o : Objects)
            if (inMenu(o)) out.push_back(std::to_string(o.objectNo));
        return out;
    }();
    std::vector<DeclaredCatalogueEntry> out;
    int sn = 0;
    // The pointers are taken only now that the vector is complete. While it was still growing they
    // could go stale, since a vector moves its strings when it grows and a short string commonly
    // keeps its characters inside the moved object.
    for (const std::string& n : numbers) out.push_back({"21", n.c_str(), ++sn});
    return out;
}

// A demo unit: number, code, name, type, area, in use.
struct DemoUnit {
    // The number by which other demo rows name the unit, there called CustNo, SplNo, CAUnitNo or
    // ExteriorUnitNo. Renumbering a unit means following it through all of them.
    const char* no;
    // Goes into two columns, CAUnitCode and ChsCode.
    const char* code;
    const char* name;
    // 1 is a customer, 2 a supplier and 3 both, as the TAS020 rows of the declaration name them.
    // Queries for customers therefore ask for 1 or 3, and those for suppliers for 2 or 3.
    int type;
    // An AdminAreaNo from the TAD004 rows, at whatever level: 010101 is a district, 0102 a
    // province and 03 a whole region.
    const char* area;
    // Stored as StopUseState, 1 for true and 0 for false. Unit 0010 is the only one that is
    // stopped.
    bool inUse;
};
// The order has an effect beyond the listing: demoRows() numbers the units by it and puts the
// first five under credit control. The credit lines in TAF217 are written for customers 0001 to
// 0005, so a unit put in front of them would part the marks from the lines.
constexpr DemoUnit Units[] = {
    {"0001", "HDSM", "华东商贸有限公司", 1, "010101", true},   {"0002", "XHBH", "新华百货", 1, "010101", true},
    {"0003", "DFJD", "东方家电城", 1, "010102", true},         {"0004", "NJDS", "南京大厦", 1, "010201", true},
    {"0005", "JSLS", "江苏连锁超市", 1, "010201", true},       {"0006", "HZYH", "杭州银河商场", 1, "0102", true},
    {"0007", "BJJY", "北京京原贸易", 1, "0201", true},         {"0008", "TJHD", "天津华达商行", 1, "0202", true},
    {"0009", "GZXT", "广州鑫泰百货", 1, "03", true},           {"0010", "SZHM", "深圳华茂商场", 1, "03", false},
    {"0011", "SHDQ", "上海电器制造厂", 2, "010101", true},     {"0012", "NBSJ", "宁波塑胶厂", 2, "0102", true},
    {"0013", "SZDZ", "苏州电子元件厂", 2, "010201", true},     {"0014", "WXJX", "无锡机械厂", 2, "010201", true},
    {"0015", "TJGT", "天津钢铁供应公司", 2, "0202", true},     {"0016", "BJBZ", "北京包装材料厂", 2, "0201", true},
    {"0017", "HDWZ", "华东物资公司", 3, "010101", true},       {"0018", "JSGM", "江苏工贸集团", 3, "010201", true},
    {"0019", "BJSM", "北京双美商贸", 3, "0201", true},         {"0020", "GZHY", "广州华远实业", 3, "03", true},
};

// Returns the demo rows so that a row comes after the ones made here that it refers to: first
// areas, classes and roles, then the units, then the units' classes, and last addresses,
// departments, persons, credit lines and the rest. New rows should keep to this, as a row stored
// ahead of its parent would name something that is not there yet.
std::vector<DeclaredRow> demoRows()
{
    // In the trees a parent stands before its children, and a path leads from the root to the row
    // itself. The parent can't be told from the digits of a number: 010201 lies directly below 01,
    // with the path /01/010201/ and level 2, and not below 0102. A number also has its meaning
    // within one table only: 0201 is an area in TAD004, a customer class in TAD011 and a person's
    // role in TAD008.
    std::vector<DeclaredRow> out = {
        // Areas in three levels; one stopped.
        {"TAD004", {{"AdminAreaNo", "01"}, {"AdminAreaName", "华东"}, {"AdminAreaCode", "HD"}, {"NoPath", "/01/"}, {"NamePath", "/华东/"}, {"StopUseState", 1}, {"ListSn", 1}, {"areaLevelNo", 1}}, "AdminAreaNo"},
        {"TAD004", {{"AdminAreaNo", "0101"}, {"AdminAreaName", "上海"}, {"AdminAreaCode", "SH"}, {"ParentAreaNo", "01"}, {"NoPath", "/01/0101/"}, {"NamePath", "/华东/上海/"}, {"SectionNo", "021"}, {"StopUseState", 1}, {"ListSn", 1}, {"areaLevelNo", 2}}, "AdminAreaNo"},
        {"TAD004", {{"AdminAreaNo", "010101"}, {"AdminAreaName", "浦东新区"}, {"AdminAreaCode", "PD"}, {"ParentAreaNo", "0101"}, {"NoPath", "/01/0101/010101/"}, {"NamePath", "/华东/上海/浦东新区/"}, {"StopUseState", 1}, {"ListSn", 1}, {"areaLevelNo", 3}}, "AdminAreaNo"},
        {"TAD004", {{"AdminAreaNo", "010102"}, {"AdminAreaName", "徐汇区"}, {"AdminAreaCode", "XH"}, {"ParentAreaNo", "0101"}, {"NoPath", "/01/0101/010102/"}, {"NamePath", "/华东/上海/徐汇区/"}, {"StopUseState", 1}, {"ListSn", 2}, {"areaLevelNo", 3}}, "AdminAreaNo"},
        {"TAD004", {{"AdminAreaNo", "0102"}, {"AdminAreaName", "浙江"}, {"AdminAreaCode", "ZJ"}, {"ParentAreaNo", "01"}, {"NoPath", "/01/0102/"}, {"NamePath", "/华东/浙江/"}, {"SectionNo", "0571"}, {"StopUseState", 1}, {"ListSn", 2}, {"areaLevelNo", 2}}, "AdminAreaNo"},
        {"TAD004", {{"AdminAreaNo", "010201"}, {"AdminAreaName", "江苏"}, {"AdminAreaCode", "JS"}, {"ParentAreaNo", "01"}, {"NoPath", "/01/010201/"}, {"NamePath", "/华东/江苏/"}, {"StopUseState", 1}, {"ListSn", 3}, {"areaLevelNo", 2}}, "AdminAreaNo"},
        {"TAD004", {{"AdminAreaNo", "010202"}, {"AdminAreaName", "安徽"}, {"AdminAreaCode", "AH"}, {"ParentAreaNo", "01"}, {"NoPath", "/01/010202/"}, {"NamePath", "/华东/安徽/"}, {"StopUseState", 0}, {"ListSn", 4}, {"areaLevelNo", 2}}, "AdminAreaNo"},
        {"TAD004", {{"AdminAreaNo", "02"}, {"AdminAreaName", "华北"}, {"AdminAreaCode", "HB"}, {"NoPath", "/02/"}, {"NamePath", "/华北/"}, {"StopUseState", 1}, {"ListSn", 2}, {"areaLevelNo", 1}}, "AdminAreaNo"},
        {"TAD004", {{"AdminAreaNo", "0201"}, {"AdminAreaName", "北京"}, {"AdminAreaCode", "BJ"}, {"ParentAreaNo", "02"}, {"NoPath", "/02/0201/"}, {"NamePath", "/华北/北京/"}, {"SectionNo", "010"}, {"StopUseState", 1}, {"ListSn", 1}, {"areaLevelNo", 2}}, "AdminAreaNo"},
        {"TAD004", {{"AdminAreaNo", "0202"}, {"AdminAreaName", "天津"}, {"AdminAreaCode", "TJ"}, {"ParentAreaNo", "02"}, {"NoPath", "/02/0202/"}, {"NamePath", "/华北/天津/"}, {"SectionNo", "022"}, {"StopUseState", 1}, {"ListSn", 2}, {"areaLevelNo", 2}}, "AdminAreaNo"},
        {"TAD004", {{"AdminAreaNo", "03"}, {"AdminAreaName", "华南"}, {"AdminAreaCode", "HN"}, {"NoPath", "/03/"}, {"NamePath", "/华南/"}, {"StopUseState", 1}, {"ListSn", 3}, {"areaLevelNo", 1}}, "AdminAreaNo"},
        // Customer classes in two dimensions (行业 of two levels, 规模), supplier classes in one.
        {"TAD011", {{"CustClsNo", "01"}, {"CustClsName", "行业"}, {"CustClsCode", "HY"}, {"ClsNoPath", "/01/"}, {"ClsNamePath", "/行业/"}, {"StopUseState", 1}, {"ListSn", 1}}, "CustClsNo"},
        {"TAD011", {{"CustClsNo", "0101"}, {"CustClsName", "零售"}, {"CustClsCode", "LS"}, {"ParentClsNo", "01"}, {"ClsNoPath", "/01/0101/"}, {"ClsNamePath", "/行业/零售/"}, {"StopUseState", 1}, {"ListSn", 1}}, "CustClsNo"},
        {"TAD011", {{"CustClsNo", "010101"}, {"CustClsName", "百货"}, {"CustClsCode", "BH"}, {"ParentClsNo", "0101"}, {"ClsNoPath", "/01/0101/010101/"}, {"ClsNamePath", "/行业/零售/百货/"}, {"StopUseState", 1}, {"ListSn", 1}}, "CustClsNo"},
        {"TAD011", {{"CustClsNo", "010102"}, {"CustClsName", "超市"}, {"CustClsCode", "CS"}, {"ParentClsNo", "0101"}, {"ClsNoPath", "/01/0101/010102/"}, {"ClsNamePath", "/行业/零售/超市/"}, {"StopUseState", 1}, {"ListSn", 2}}, "CustClsNo"},
        {"TAD011", {{"CustClsNo", "0102"}, {"CustClsName", "批发"}, {"CustClsCode", "PF"}, {"ParentClsNo", "01"}, {"ClsNoPath", "/01/0102/"}, {"ClsNamePath", "/行业/批发/"}, {"StopUseState", 1}, {"ListSn", 2}}, "CustClsNo"},
        {"TAD011", {{"CustClsNo", "02"}, {"CustClsName", "规模"}, {"CustClsCode", "GM"}, {"ClsNoPath", "/02/"}, {"ClsNamePath", "/规模/"}, {"StopUseState", 1}, {"ListSn", 2}}, "CustClsNo"},
        {"TAD011", {{"CustClsNo", "0201"}, {"CustClsName", "大客户"}, {"CustClsCode", "DKH"}, {"ParentClsNo", "02"}, {"ClsNoPath", "/02/0201/"}, {"ClsNamePath", "/规模/大客户/"}, {"StopUseState", 1}, {"ListSn", 1}}, "CustClsNo"},
        {"TAD011", {{"CustClsNo", "0202"}, {"CustClsName", "一般客户"}, {"CustClsCode", "YBKH"}, {"ParentClsNo", "02"}, {"ClsNoPath", "/02/0202/"}, {"ClsNamePath", "/规模/一般客户/"}, {"StopUseState", 1}, {"ListSn", 2}}, "CustClsNo"},
        {"TAF040", {{"SplClsNo", "01"}, {"SplClsName", "供应类别"}, {"SplClsCode", "GYLB"}, {"NoPath", "/01/"}, {"NamePath", "/供应类别/"}, {"Start1State", 1}, {"ListSn", 1}}, "SplClsNo"},
        {"TAF040", {{"SplClsNo", "0101"}, {"SplClsName", "原材料"}, {"SplClsCode", "YCL"}, {"ParentClsNo", "01"}, {"NoPath", "/01/0101/"}, {"NamePath", "/供应类别/原材料/"}, {"Start1State", 1}, {"ListSn", 1}}, "SplClsNo"},
        {"TAF040", {{"SplClsNo", "0102"}, {"SplClsName", "成品"}, {"SplClsCode", "CP"}, {"ParentClsNo", "01"}, {"NoPath", "/01/0102/"}, {"NamePath", "/供应类别/成品/"}, {"Start1State", 1}, {"ListSn", 2}}, "SplClsNo"},
        // Person roles of two levels.
        {"TAD008", {{"PartNo", "01"}, {"PartName", "管理层"}, {"NoPath", "/01/"}, {"NamePath", "/管理层/"}, {"ListSn", 1}}, "PartNo"},
        {"TAD008", {{"PartNo", "0101"}, {"PartName", "总经理"}, {"ParentPartNo", "01"}, {"ParentPartName", "管理层"}, {"NoPath", "/01/0101/"}, {"NamePath", "/管理层/总经理/"}, {"ListSn", 1}}, "PartNo"},
        {"TAD008", {{"PartNo", "02"}, {"PartName", "业务"}, {"NoPath", "/02/"}, {"NamePath", "/业务/"}, {"ListSn", 2}}, "PartNo"},
        {"TAD008", {{"PartNo", "0201"}, {"PartName", "采购员"}, {"ParentPartNo", "02"}, {"ParentPartName", "业务"}, {"NoPath", "/02/0201/"}, {"NamePath", "/业务/采购员/"}, {"ListSn", 1}}, "PartNo"},
        // The switches of the unit form's navigation and information fields.
        {"TAS115", {{"FunctionNo", "87"}, {"FunctionName", "外部单位按地域导航"}, {"StopUseState", 1}, {"UserIfStart", 1}, {"OutStartState", 1}}},
        {"TAS115", {{"FunctionNo", "88"}, {"FunctionName", "外部单位按分类导航"}, {"StopUseState", 1}, {"UserIfStart", 1}, {"OutStartState", 1}}},
        {"TAS115", {{"FunctionNo", "89"}, {"FunctionName", "外部单位信息维护"}, {"StopUseState", 1}, {"UserIfStart", 1}, {"OutStartState", 1}}},
    };
    // Numbers the units from 1 and also decides which of them are under credit control.
    int listSn = 0;
    // The demo operator manages two customers; the super user's employee the rest.
    const auto managerOf = [](const DemoUnit& u) {
        // Compares text, not pointers, through QLatin1String. The || binds tighter than the ?:, so
        // units 0002 and 0005 get the operator and the others employee 0001. The own-record rules
        // of the declaration build on this: the rights given to the operator in these rows have no
        // 203, and 0002 and 0005 are the units that he manages himself.
        return QLatin1String(u.no) == u"0002" || QLatin1String(u.no) == u"0005" ? DemoOperatorEmpNo : "0001";
    };
    // Values in braces are evaluated from left to right, so ++listSn is done by the time
    // IfCredStandingContl reads the counter: unit 0005 has 5 and gets 1, unit 0006 has 6 and gets
    // 0. With ListSn moved behind that column, the test would see the number of the unit before,
    // and a sixth unit would come under control.
    for (const DemoUnit& u : Units)
        out.push_back({"TAF071", {{"CAUnitNo", u.no}, {"CAUnitCode", u.code}, {"CAUnitNm", u.name}, {"ChsCode", u.code}, {"CAUnitTypeNo", u.type},
                                  {"ExteriorUnitAreaNo", u.area}, {"StopUseState", u.inUse ? 1 : 0}, {"AutoVerifyMark", 1},
                                  {"Start1Dt", "2026-01-01"}, {"ListSn", ++listSn}, {"ManageManNo", managerOf(u)},
                                  {"IfCredStandingContl", listSn <= 5 ? 1 : 0}},
                       "CAUnitNo"});
    // Classes: customers by 行业 and 规模 (unit 0003 has no 规模 class), suppliers by 供应类别.
    const std::pair<const char*, const char*> customerClasses[] = {
        {"0001", "010101"}, {"0001", "0201"}, {"0002", "010101"}, {"0002", "0202"}, {"0003", "010102"}, {"0004", "0102"}, {"0004", "0201"},
        {"0005", "010102"}, {"0005", "0201"}, {"0017", "0102"}, {"0017", "0202"}, {"0018", "0102"}, {"0018", "0201"}};
    // The running number of a class row, stored as text.
    int bl = 0;
    // The key is the pair of customer and class and not BlNo, so a customer can have several
    // classes but not the same one twice. Customer 0001 gets two rows, 010101 from the first
    // dimension and 0201 from the second.
    for (const auto& [unit, cls] : customerClasses)
        out.push_back({"TAD010", {{"BlNo", Variant(QString::number(++bl))}, {"CustNo", unit}, {"CustClsNo", cls}}, "CustNo,CustClsNo"});
    // The units here are of type 2, but for 0019, which is of type 3. Units 0006 to 0010 and 0020
    // are in neither list and so have no class at all.
    const std::pair<const char*, const char*> supplierClasses[] = {
        {"0011", "0102"}, {"0012", "0101"}, {"0013", "0101"}, {"0014", "0101"}, {"0015", "0101"}, {"0016", "0101"}, {"0019", "0102"}};
    // TAF041 is numbered apart from TAD010, so the count starts over. Without this the first
    // supplier row would get 14, after the thirteen customer rows.
    bl = 0;
    // The classes named here, 0101 and 0102, are those of TAF040. The same numbers are other
    // classes in TAD011, so a pair must not be moved from one list to the other as it stands.
    for (const auto& [unit, cls] : supplierClasses)
        out.push_back({"TAF041", {{"BlNo", Variant(QString::number(++bl))}, {"SplNo", unit}, {"SplClsNo", cls}}, "SplNo,SplClsNo"});
    // Unit 0001: three addresses (the second the contact one), two departments, persons with marks, roles and duties.
    const DeclaredRow rows[] = {
        {"TBD030", {{"ExteriorUnitNo", "0001"}, {"ExteriorUnitAddressNo", "1"}, {"ExteriorUnitAddress", "上海市浦东新区世纪大道100号"}, {"MailNo", "200120"}, {"IfReceiveGoodsAddress", 1}, {"IfReceiveInvAddress", 0}, {"ContactMark", 0}}},
        {"TBD030", {{"ExteriorUnitNo", "0001"}, {"ExteriorUnitAddressNo", "2"}, {"ExteriorUnitAddress", "上海市浦东新区张江路88号"}, {"MailNo", "201203"}, {"IfReceiveGoodsAddress", 0}, {"IfReceiveInvAddress", 1}, {"ContactMark", 1}}},
        {"TBD030", {{"ExteriorUnitNo", "0001"}, {"ExteriorUnitAddressNo", "3"}, {"ExteriorUnitAddress", "上海市徐汇区漕溪北路18号"}, {"MailNo", "200030"}, {"IfReceiveGoodsAddress", 0}, {"IfReceiveInvAddress", 0}, {"ContactMark", 0}}},
        {"TBD030", {{"ExteriorUnitNo", "0011"}, {"ExteriorUnitAddressNo", "4"}, {"ExteriorUnitAddress", "上海市闵行区沪闵路500号"}, {"MailNo", "201100"}, {"IfReceiveGoodsAddress", 1}, {"IfReceiveInvAddress", 1}, {"ContactMark", 1}}},
        {"TAD003", {{"CustDeptNo", "1"}, {"CustNo", "0001"}, {"CustDeptName", "采购部"}, {"ExteriorUnitAddressNo", "2"}, {"TELNo", "021-50001001"}, {"IfReceiveGoodsDept", 1}, {"IfReceiveInvDept", 1}, {"ContactMark", 1}}},
        {"TAD003", {{"CustDeptNo", "2"}, {"CustNo", "0001"}, {"CustDeptName", "财务部"}, {"ExteriorUnitAddressNo", "1"}, {"TELNo", "021-50001002"}, {"IfReceiveGoodsDept", 0}, {"IfReceiveInvDept", 0}, {"ContactMark", 0}}},
        {"TAD003", {{"CustDeptNo", "3"}, {"CustNo", "0011"}, {"CustDeptName", "销售部"}, {"ExteriorUnitAddressNo", "4"}, {"TELNo", "021-64001000"}, {"IfReceiveGoodsDept", 1}, {"IfReceiveInvDept", 1}, {"ContactMark", 1}}},
        {"TAD009", {{"DutyNo", "1"}, {"DutyName", "经理"}, {"StopUseState", 1}}},
        {"TAD009", {{"DutyNo", "2"}, {"DutyName", "采购主管"}, {"StopUseState", 1}}},
        {"TAD009", {{"DutyNo", "3"}, {"DutyName", "会计"}, {"StopUseState", 1}}},
        {"TAD007", {{"CustManNo", "1"}, {"Name", "王建国"}, {"CustNo", "0001"}, {"SexMark", 1}, {"CustDeptNo", "1"}, {"CustManDuty", "采购主管"}, {"CustManPartNo", "0201"}, {"OfficeTELNo", "021-50001011"}, {"MobileNo", "13900000001"}, {"IfReceiveGoodsMan", 1}, {"IfReceiveInvMan", 0}, {"ContactMark", 1}, {"StopUseState", 1}}},
        {"TAD007", {{"CustManNo", "2"}, {"Name", "刘秀英"}, {"CustNo", "0001"}, {"SexMark", 0}, {"CustDeptNo", "2"}, {"CustManDuty", "会计"}, {"OfficeTELNo", "021-50001012"}, {"IfReceiveGoodsMan", 0}, {"IfReceiveInvMan", 1}, {"ContactMark", 0}, {"StopUseState", 1}}},
        {"TAD007", {{"CustManNo", "3"}, {"Name", "陈志强"}, {"CustNo", "0011"}, {"SexMark", 1}, {"CustDeptNo", "3"}, {"CustManDuty", "经理"}, {"CustManPartNo", "0101"}, {"MobileNo", "13900000003"}, {"IfReceiveGoodsMan", 1}, {"IfReceiveInvMan", 1}, {"ContactMark", 1}, {"StopUseState", 1}}},
        // Five information fields with values for three units, three person categories.
        {"TDH001", {{"MessageFieldNo", "BANK"}, {"MessageFieldName", "开户银行"}, {"MessageFieldType", "C"}, {"FieldType", ""}, {"ListNo", 1}}},
        {"TDH001", {{"MessageFieldNo", "NOTE"}, {"MessageFieldName", "合作说明"}, {"MessageFieldType", "C"}, {"FieldType", "3"}, {"ListNo", 2}}},
        {"TDH001", {{"MessageFieldNo", "STAFF"}, {"MessageFieldName", "员工人数"}, {"MessageFieldType", "N"}, {"FieldType", ""}, {"ListNo", 3}}},
        {"TDH001", {{"MessageFieldNo", "SINCE"}, {"MessageFieldName", "合作日期"}, {"MessageFieldType", "D"}, {"FieldType", ""}, {"ListNo", 4}}},
        {"TDH001", {{"MessageFieldNo", "LEVEL"}, {"MessageFieldName", "信用等级"}, {"MessageFieldType", "R"}, {"FieldType", ""}, {"ListNo", 5}}},
        {"TDH002", {{"ExteriorUnitNo", "0001"}, {"MessageFieldNo", "BANK"}, {"MessageText", "工商银行浦东支行"}}, "ExteriorUnitNo,MessageFieldNo"},
        {"TDH002", {{"ExteriorUnitNo", "0001"}, {"MessageFieldNo", "LEVEL"}, {"MessageText", "A"}}, "ExteriorUnitNo,MessageFieldNo"},
        {"TDH002", {{"ExteriorUnitNo", "0002"}, {"MessageFieldNo", "STAFF"}, {"MessageText", "120"}}, "ExteriorUnitNo,MessageFieldNo"},
        {"TDH002", {{"ExteriorUnitNo", "0002"}, {"MessageFieldNo", "LEVEL"}, {"MessageText", "B"}}, "ExteriorUnitNo,MessageFieldNo"},
        {"TDH002", {{"ExteriorUnitNo", "0011"}, {"MessageFieldNo", "SINCE"}, {"MessageText", "2025-06-01"}}, "ExteriorUnitNo,MessageFieldNo"},
        {"TDH003", {{"MessageClsNo", "HOBBY"}, {"MessageClsName", "爱好"}, {"MessageClsType", "C"}, {"ListType", ""}, {"ListSn", 1}}},
        {"TDH003", {{"MessageClsNo", "BIRTH"}, {"MessageClsName", "纪念日"}, {"MessageClsType", "D"}, {"ListType", ""}, {"ListSn", 2}}},
        {"TDH003", {{"MessageClsNo", "WECHAT"}, {"MessageClsName", "微信"}, {"MessageClsType", "C"}, {"ListType", ""}, {"ListSn", 3}}},
        // Two target kinds: one the demo operator manages, one nobody does; three units aimed at them.
        {"TAF072", {{"DCustKindNo", "01"}, {"DCustKindCode", "ZD"}, {"DCustKindName", "重点发展客户"}, {"ManageManList", DemoOperatorEmpNo}}},
        {"TAF072", {{"DCustKindNo", "02"}, {"DCustKindCode", "QZ"}, {"DCustKindName", "潜在客户"}, {"ManageManList", ""}}},
        {"TAF073", {{"DCustKindNo", "01"}, {"CAUnitNo", "0002"}}, "CAUnitNo"},
        {"TAF073", {{"DCustKindNo", "01"}, {"CAUnitNo", "0004"}}, "CAUnitNo"},
        {"TAF073", {{"DCustKindNo", "02"}, {"CAUnitNo", "0006"}}, "CAUnitNo"},
        // Employees related to units: two by hand, one made from a sales delivery.
        {"TAD006", {{"BlNo", 1}, {"EmpNo", DemoOperatorEmpNo}, {"CustNo", "0003"}, {"Start1Dt", "2026-01-01"}, {"HandleManNo", "0001"}, {"AutoMark", 0}}},
        {"TAD006", {{"BlNo", 2}, {"EmpNo", "0001"}, {"CustNo", "0002"}, {"Start1Dt", "2026-01-01"}, {"HandleManNo", "0001"}, {"AutoMark", 0}}},
        {"TAD006", {{"BlNo", 3}, {"EmpNo", DemoOperatorEmpNo}, {"CustNo", "0007"}, {"Start1Dt", "2026-02-10"}, {"AutoMark", 1}}},
        // The demo operator looks after two persons of unit 0001 and files them in his own tree.
        {"TAD012", {{"ID", 901}, {"EmpNo", DemoOperatorEmpNo}, {"CAManNo", "1"}}, "ID"},
        {"TAD012", {{"ID", 902}, {"EmpNo", DemoOperatorEmpNo}, {"CAManNo", "2"}}, "ID"},
        {"TAD001", {{"ExteriorManClsNo", "P0002"}, {"ExteriorManClsName", "我的联系人"}, {"NoPath", "/P0002/"}, {"NamePath", "/我的联系人/"}, {"ClsEmpNo", DemoOperatorEmpNo}, {"RootOfEmpNo", DemoOperatorEmpNo}}, "ExteriorManClsNo"},
        {"TAD001", {{"ExteriorManClsNo", "P000201"}, {"ExteriorManClsName", "关键决策人"}, {"ParentClsNo", "P0002"}, {"NoPath", "/P0002/P000201/"}, {"NamePath", "/我的联系人/关键决策人/"}, {"ClsEmpNo", DemoOperatorEmpNo}}, "ExteriorManClsNo"},
        {"TAD001", {{"ExteriorManClsNo", "P000202"}, {"ExteriorManClsName", "日常联系人"}, {"ParentClsNo", "P0002"}, {"NoPath", "/P0002/P000202/"}, {"NamePath", "/我的联系人/日常联系人/"}, {"ClsEmpNo", DemoOperatorEmpNo}}, "ExteriorManClsNo"},
        {"TAD002", {{"ID", 901}, {"CustManNo", "1"}, {"ExteriorManClsNo", "P000201"}}, "ID"},
        // Notes of basic information on two customers.
        {"TAD035", {{"BlNo", 1}, {"CustNo", "0002"}, {"CycNo", 1}, {"BasedInfoDescr", "年度框架协议已续签，付款及时。"}, {"RegDt", "2026-01-05"}, {"RegManNo", "0001"}}},
        {"TAD035", {{"BlNo", 2}, {"CustNo", "0003"}, {"CycNo", 1}, {"BasedInfoDescr", "新开门店两家，计划扩大采购。"}, {"RegDt", "2026-02-20"}, {"RegManNo", DemoOperatorEmpNo}}},
        // The demo operator may list and add customers but change only his own, and keep his links.
        {"TAQ001", {{"LoginID", 2}, {"ObjectNo", CustomerFormObject}, {"HandleNo", "104"}}, "LoginID,ObjectNo,HandleNo"},
        {"TAQ001", {{"LoginID", 2}, {"ObjectNo", CustomerFormObject}, {"HandleNo", "201"}}, "LoginID,ObjectNo,HandleNo"},
        {"TAQ001", {{"LoginID", 2}, {"ObjectNo", UnitObject}, {"HandleNo", "201"}}, "LoginID,ObjectNo,HandleNo"},
        {"TAQ001", {{"LoginID", 2}, {"ObjectNo", LinkObject}, {"HandleNo", "104"}}, "LoginID,ObjectNo,HandleNo"},
        {"TAQ001", {{"LoginID", 2}, {"ObjectNo", LinkObject}, {"HandleNo", "201"}}, "LoginID,ObjectNo,HandleNo"},
        {"TAQ001", {{"LoginID", 2}, {"ObjectNo", LinkObject}, {"HandleNo", "204"}}, "LoginID,ObjectNo,HandleNo"},
        // Five credit customers: fixed and temporary lines, one audited, one stopped, one used by two bills.
        {"TAF217", {{"CredStandingNo", "1"}, {"CredStandingTypeMark", 1}, {"CustNo", "0001"}, {"CredStandingSum", 50000}, {"CredStandingPeriodLimit", 30}, {"VolidPeriod", "2027-12-31"}, {"StopUseState", 1}, {"AuditState", 1}, {"AuditMan", "0001"}, {"WorkoutManNo", "0001"}}, "CredStandingNo"},
        {"TAF217", {{"CredStandingNo", "2"}, {"CredStandingTypeMark", 0}, {"CustNo", "0001"}, {"CredStandingSum", 10000}, {"CredStandingPeriodLimit", 15}, {"VolidPeriod", "2026-03-31"}, {"StopUseState", 1}, {"AuditState", 0}, {"WorkoutManNo", "0001"}}, "CredStandingNo"},
        {"TAF217", {{"CredStandingNo", "3"}, {"CredStandingTypeMark", 1}, {"CustNo", "0002"}, {"CredStandingSum", 30000}, {"CredStandingPeriodLimit", 30}, {"VolidPeriod", "2027-12-31"}, {"StopUseState", 1}, {"AuditState", 0}, {"WorkoutManNo", "0001"}}, "CredStandingNo"},
        {"TAF217", {{"CredStandingNo", "4"}, {"CredStandingTypeMark", 1}, {"CustNo", "0003"}, {"CredStandingSum", 20000}, {"CredStandingPeriodLimit", 45}, {"VolidPeriod", "2027-12-31"}, {"StopUseState", 0}, {"AuditState", 0}, {"WorkoutManNo", "0001"}}, "CredStandingNo"},
        {"TAF217", {{"CredStandingNo", "5"}, {"CredStandingTypeMark", 0}, {"CustNo", "0004"}, {"CredStandingSum", 8000}, {"CredStandingPeriodLimit", 10}, {"VolidPeriod", "2026-06-30"}, {"StopUseState", 1}, {"AuditState", 0}, {"WorkoutManNo", "0001"}}, "CredStandingNo"},
        {"TAF217", {{"CredStandingNo", "6"}, {"CredStandingTypeMark", 1}, {"CustNo", "0005"}, {"CredStandingSum", 15000}, {"CredStandingPeriodLimit", 30}, {"VolidPeriod", "2027-12-31"}, {"StopUseState", 1}, {"AuditState", 0}, {"WorkoutManNo", "0001"}}, "CredStandingNo"},
        {"TAF218", {{"BlKindNo", "TBC003"}, {"BlNo", "XS0001"}, {"CredStandingNo", "3"}, {"Sum", 1200}, {"CredStandingExamineState", 1}}, "BlKindNo,BlNo"},
        {"TAF218", {{"BlKindNo", "TBC003"}, {"BlNo", "XS0002"}, {"CredStandingNo", "3"}, {"Sum", 800}, {"CredStandingExamineState", 0}}, "BlKindNo,BlNo"},
        // Two renames.
        {"TAS061", {{"NoType", "2"}, {"No", "0002"}, {"PrimaryName", "新华商场"}, {"HandlerNo", "0001"}, {"HandleTime", "2026-02-01"}}, "NoType,No,PrimaryName"},
        {"TAS061", {{"NoType", "2"}, {"No", "0003"}, {"PrimaryName", "东方电器"}, {"HandlerNo", "0001"}, {"HandleTime", "2026-02-15"}}, "NoType,No,PrimaryName"},
    };
    // The rows above hang together by values that have to be kept in step. Address numbers run on
    // over the units, 1 to 3 for unit 0001 and 4 for unit 0011, and a department names the address
    // it is at: department 3 of unit 0011 has address 4. A person names his department and his
    // role by number but his duty by its text, so 采购主管 must be spelled in TAD007 as it is in
    // TAD009. The rows are copied, since the array is const.
    for (const DeclaredRow& r : rows) out.push_back(r);
    return out;
}

} // namespace

// Hands out the one declaration, which is built at the first call and lives to the end of the
// program, so a caller may keep the reference. The strings that menuEntries() points to are static
// as well. They are complete before the declaration is, and statics are destroyed in the reverse
// order, so they also outlast it.
const ModuleDeclaration& customersDeclaration()
{
    // Many VAF120 queries make the ID from the party's kind and number, with WLDW cut to WL: unit
    // 0002 becomes WL0002 and employee 0002 becomes YG0002, so the two don't clash in one list.
    // Others, such as VAF120_6, give the bare number with SquareManTypeNo beside it. Tests such as
    // "CAUnitTypeNo <> 2 or CAUnitTypeNo is null" name the null apart, because a null compared
    // with 2 is not true in SQL and the row would drop out. In phrases 2001 and 2002 the unit
    // comes first and the department second.
    static const ModuleDeclaration declaration{
        .module = "customers",
        .tables = {"TAF071", "TAF072", "TAF073", "TAD006", "TAD035", "TBD006", "TDF006", "TAD005", "TAD026", "TAD012", "TAF217", "TAF218", "TAF120", "TAD001", "TAD002", "TAD009", "TDH001", "TDH002", "TDH003", "TDH004", "TAF206", "TAS020", "TBD030", "TAD003", "TAD004", "TAD007", "TAD008", "TAD010", "TAD011", "TAF040",
                   "TAF041"},
        .objects = objects(),
        .handles = {{"133", "分类基础设置", "ActSetTypeNo,actTypeManage"}, {"223", "审核", "ActionDyAudit,ActCancelAudit"},
                    {"103", "设置", "ActEdit,ActUnEdit"}, {"107", "分配", "ActionDistr,ActionCancelDistr"}},
        .operations = operations(),
        .phrases = {
            {1117, "地域"},
            {2001, "该地址已被外部单位“%s”的部门“%s”使用，不能改为其它单位的地址！"},
            {2002, "该地址已被外部单位“%s”的部门“%s”使用，不能删除！"},
            {2055, "所选人员中没有有效的手机号码！"},
            {2056, "发送短信失败："},
            {2057, "所选人员中没有有效的电子邮箱！"},
            {2064, "信息字段名称已存在，请重新输入！"},
            {2076, "客户分类"},
            {2077, "供应商分类"},
            {2079, "设置客户分类"},
            {2080, "设置供应商分类"},
            {2094, "该地域下还有在用的外部单位，不能停用！"},
            {2115, "分类下的外部单位分类关系未能删除，不能删除该分类！"},
            {7057, "拖放分类时出错，操作已撤销。"},
            {7058, "请选择分配给的员工！"},
            {8056, "外部单位信誉信息"},
            {8062, "信誉金额的上限不能小于下限！"},
            {8063, "信誉期限的上限不能小于下限！"},
            {8064, "有效期的结束日期不能小于起始日期！"},
            {8065, "该信誉金已被单据使用，不能删除！"},
            {8066, "该信誉金已被使用，不能停用！"},
            {8067, "授信控制"},
            {8069, "授信控制设置成功！"},
            {8070, "授信控制设置失败！"},
            {8071, "该客户的信誉金已被单据使用，不能取消授信控制！"},
            {8073, "合计"},
            {8096, "正在保存，请稍候……"},
            {8155, "请输入有效期！"},
            {8157, "请输入信誉金额！"},
            {8158, "请输入信誉期限！"},
            {8159, "有记录未填写信誉类型、信誉金额、有效期或信誉期限！"},
            {8160, "待取消授信客户："},
            {8161, "已选客户："},
            {8202, "该信誉金已审核，不能修改！"},
            {8203, "该信誉金已审核，不能删除！"},
            {11041, "业务部门选择"},
            {11133, "短信发送失败！"},
        },
        .catalogueTexts = {
            {"TAF071_2_Cred", "select CAUnitNo as ID,CAUnitCode as Code,CAUnitNm as Name,CAUnitTypeNo,StopUseState,ExteriorUnitAreaNo,CreditSumLimit from TAF071 where (CAUnitTypeNo = 1 or CAUnitTypeNo = 3) and IfCredStandingContl = 1 order by Code,Name"},
            {"VAF120_GS", "select SquareManNo as ID,SquareManCode as Code,SquareManName as Name,SquareManTypeNo,SquareManNo,StopUseState from VAF120 where SquareManTypeNo = 'GS' order by Code,Name"},
            {"VAF120_YG", "SELECT DISTINCT TAF074.EmpNo AS ID,TAF074.EmpCode AS Code,TAF074.EmpNm AS Name,'YG' AS SquareManTypeNo,TAF074.EmpNo AS SquareManNo,TAF074.StopUseState,TAF074.GH,T1.DeptNo,ISNULL(T1.NoPath,'') AS NoPath FROM TAF074 LEFT OUTER JOIN (SELECT TAF183.EmpNo,TAF183.DeptNo,TAF066.NoPath FROM TAF183 LEFT OUTER JOIN TAF066 ON TAF183.DeptNo=TAF066.DeptNo WHERE TAF183.StopUseState = 1 AND TAF066.StopUseState = 1) T1 ON TAF074.EmpNo=T1.EmpNo LEFT OUTER JOIN TAQ005 ON TAF074.EmpNo = TAQ005.HandlerNo WHERE (TAQ005.LoginID <> 1 OR TAQ005.LoginID IS NULL) ORDER BY Code,Name"},
            {"VAF120_10", "select (case when SquareManTypeNo = 'WLDW' then 'WL' else SquareManTypeNo end) + SquareManNo as ID,SquareManCode as Code,SquareManName as Name,SquareManTypeNo,SquareManNo,StopUseState from VAF120 order by SquareManTypeNo,Code,Name"},
            {"VAF120_PRE", "select (case when SquareManTypeNo = 'WLDW' then 'WL' else SquareManTypeNo end) + SquareManNo as ID,SquareManCode as Code,SquareManName as Name,SquareManTypeNo,SquareManNo,CAUnitTypeNo,StopUseState from VAF120 order by SquareManTypeNo,Code,Name"},
            {"VAF120_4_PRE", "select (case when SquareManTypeNo = 'WLDW' then 'WL' else SquareManTypeNo end) + SquareManNo as ID,SquareManCode as Code,SquareManName as Name,SquareManTypeNo,SquareManNo,CAUnitTypeNo,StopUseState from VAF120 where SquareManTypeNo = 'WLDW' and (CAUnitTypeNo = 1 or CAUnitTypeNo = 3) order by Code,Name"},
            {"VAF120_5_PRE", "select (case when SquareManTypeNo = 'WLDW' then 'WL' else SquareManTypeNo end) + SquareManNo as ID,SquareManCode as Code,SquareManName as Name,SquareManTypeNo,SquareManNo,CAUnitTypeNo,StopUseState from VAF120 where SquareManTypeNo = 'WLDW' and (CAUnitTypeNo = 2 or CAUnitTypeNo = 3) order by Code,Name"},
            {"VAF120_2_Z", "select (case when SquareManTypeNo = 'WLDW' then 'WL' else SquareManTypeNo end) + SquareManNo as ID,SquareManCode as Code,SquareManName as Name,SquareManTypeNo,SquareManNo,CAUnitTypeNo,ExteriorUnitAreaNo,StopUseState from VAF120 where SquareManTypeNo in ('GS','YG','WLDW') order by SquareManTypeNo,Code,Name"},
            {"VAF120_PRE_1", "select (case when SquareManTypeNo = 'WLDW' then 'WL' else SquareManTypeNo end) + SquareManNo as ID,SquareManCode as Code,SquareManName as Name,SquareManTypeNo,SquareManNo,CAUnitTypeNo,ExteriorUnitAreaNo,StopUseState from VAF120 order by SquareManTypeNo,Code,Name"},
            {"VAF120_1_PRE", "select (case when SquareManTypeNo = 'WLDW' then 'WL' else SquareManTypeNo end) + SquareManNo as ID,SquareManCode as Code,SquareManName as Name,SquareManTypeNo,SquareManNo,CAUnitTypeNo,ExteriorUnitAreaNo,StopUseState from VAF120 where SquareManTypeNo = 'WLDW' and CAUnitTypeNo = 1 order by Code,Name"},
            {"VAF120_2_PRE", "select (case when SquareManTypeNo = 'WLDW' then 'WL' else SquareManTypeNo end) + SquareManNo as ID,SquareManCode as Code,SquareManName as Name,SquareManTypeNo,SquareManNo,CAUnitTypeNo,ExteriorUnitAreaNo,StopUseState from VAF120 where SquareManTypeNo = 'WLDW' and CAUnitTypeNo = 2 order by Code,Name"},
            {"VAF120_3_PRE", "select (case when SquareManTypeNo = 'WLDW' then 'WL' else SquareManTypeNo end) + SquareManNo as ID,SquareManCode as Code,SquareManName as Name,SquareManTypeNo,SquareManNo,CAUnitTypeNo,ExteriorUnitAreaNo,StopUseState from VAF120 where SquareManTypeNo = 'WLDW' and CAUnitTypeNo = 3 order by Code,Name"},
            {"VAF120_PRE_2", "select (case when SquareManTypeNo = 'WLDW' then 'WL' else SquareManTypeNo end) + SquareManNo as ID,SquareManCode as Code,SquareManName as Name,SquareManTypeNo,SquareManNo,CAUnitTypeNo,ExteriorUnitAreaNo,StopUseState from VAF120 where SquareManTypeNo = 'GS' or (SquareManTypeNo = 'WLDW' and (CAUnitTypeNo = 1 or CAUnitTypeNo = 3)) order by SquareManTypeNo,Code,Name"},
            {"VAF120_6_PRE", "select (case when SquareManTypeNo = 'WLDW' then 'WL' else SquareManTypeNo end) + SquareManNo as ID,SquareManCode as Code,SquareManName as Name,SquareManTypeNo,SquareManNo,CAUnitTypeNo,ExteriorUnitAreaNo,StopUseState from VAF120 where SquareManTypeNo = 'GS' or (SquareManTypeNo = 'WLDW' and (CAUnitTypeNo = 2 or CAUnitTypeNo = 3)) order by SquareManTypeNo,Code,Name"},
            {"VAF120_6", "select SquareManNo as ID,SquareManCode as Code,SquareManName as Name,SquareManTypeNo,CAUnitTypeNo,ExteriorUnitAreaNo,SquareManNo,StopUseState from VAF120 where SquareManTypeNo = 'GS' or (SquareManTypeNo = 'WLDW' and (CAUnitTypeNo = 2 or CAUnitTypeNo = 3)) order by SquareManTypeNo,Code,Name"},
            {"VAF120_7", "select SquareManNo as ID,SquareManCode as Code,SquareManName as Name,SquareManTypeNo,CAUnitTypeNo,ExteriorUnitAreaNo,SquareManNo,StopUseState from VAF120 where SquareManTypeNo <> 'YG' order by SquareManTypeNo,Code,Name"},
            {"VAF120_4_WF", "select SquareManNo as ID,SquareManCode as Code,SquareManName as Name,SquareManTypeNo,CAUnitTypeNo,ExteriorUnitAreaNo,SquareManNo,StopUseState from VAF120 order by SquareManTypeNo,Code,Name"},
            {"TAF071_4", "select CAUnitNo as ID,CAUnitCode as Code,CAUnitNm as Name,CAUnitTypeNo,StopUseState,ExteriorUnitAreaNo,CreditSumLimit,AccountDt from TAF071 where CAUnitTypeNo = 1 or CAUnitTypeNo = 3 order by Code,Name"},
            // Customers, each with whether it still has a unit of equipment in use that no open ("REA")
            // demand of its own holds: the fault-equipment choice offers those.
            {"TAF071_Server", "select CAUnitNo as ID,CAUnitCode as Code,CAUnitNm as Name,CAUnitTypeNo,StopUseState,ExteriorUnitAreaNo,"
                              "case when exists (select 1 from TBD009 inner join TBD008 on TBD008.EquipmentRegNo = TBD009.EquipmentRegNo AND TBD008.RowMark = TBD009.TBD008RowMark "
                              "inner join TBD007 on TBD007.EquipmentRegNo = TBD008.EquipmentRegNo "
                              "where TBD007.UserNo = TAF071.CAUnitNo and TBD009.StopUseState = 1 and not exists "
                              "(select 1 from TAD020 inner join TDF005 on TDF005.ProjNo = TAD020.ProjNo "
                              "where TAD020.EquipmentSysNo = TBD009.EquipmentSysNo and TDF005.BlProcStateNo = 'REA' "
                              "and TDF005.ExteriorUnitNo = TAF071.CAUnitNo)) then 1 else 0 end as EquipmentIsNotEmpty "
                              "from TAF071 where CAUnitTypeNo = 1 or CAUnitTypeNo = 3 order by Code,Name"},
            {"TAF071_TDF005", "select CAUnitNo as ID,CAUnitCode as Code,CAUnitNm as Name,CAUnitTypeNo,StopUseState,ExteriorUnitAreaNo from TAF071 where exists (select 1 from TDF005 where TDF005.ExteriorUnitNo = TAF071.CAUnitNo) order by Code,Name"},
            {"TAD004_3", "SELECT AdminAreaNo AS ID,AdminAreaNo AS Code,AdminAreaName AS Name,ParentAreaNo AS ParentNo,NoPath,ListSn,AdminAreaName AS DisPlayTreeList,StopUseState FROM TAD004 WHERE StopUseState = 1 ORDER BY NoPath"},
            {"TAD004_4", "SELECT '-1' AS ID,'  ' AS Code,'<全  部>' AS Name,'' AS ParentNo,'/-1/' AS NoPath,0 AS ListSn,'<全  部>' AS DisPlayTreeList,convert(bit,1) AS StopUseState UNION ALL SELECT AdminAreaNo AS ID,AdminAreaNo AS Code,AdminAreaName AS Name,ParentAreaNo AS ParentNo,NoPath,ListSn,AdminAreaName AS DisPlayTreeList,StopUseState FROM TAD004 ORDER BY NoPath"},
            {"TAS020", "select CAUnitTypeNo as ID,CAUnitTypeNo as Code,CAUnitTypeName as Name from TAS020 order by CAUnitTypeNo"},
            {"TAF071_5", "select CAUnitNo as ID,CAUnitCode as Code,CAUnitNm as Name,CAUnitTypeNo,StopUseState,ExteriorUnitAreaNo from TAF071 where StopUseState = 1 and COALESCE(StopPayMark, 0) = 0"},
            {"TBA013_quareManNo", "select CAUnitNo as ID,CAUnitCode as Code,CAUnitNm as Name,CAUnitTypeNo,StopUseState from TAF071 where CAUnitTypeNo = 2 or CAUnitTypeNo = 3 order by CAUnitCode,CAUnitNm"},
            {"VAF071_01", "select CAUnitNo as ID,CAUnitCode as Code,CAUnitNm as Name,CAUnitTypeNo,StopUseState,ExteriorUnitAreaNo from VAF071_01"},
            {"VAF120_1", "select SquareManNo as ID,SquareManCode as Code,SquareManName as Name,SquareManTypeNo,CAUnitTypeNo,ExteriorUnitAreaNo,StopUseState from VAF120 where CAUnitTypeNo = 1"},
            {"VAF120_2", "select SquareManNo as ID,SquareManCode as Code,SquareManName as Name,SquareManTypeNo,CAUnitTypeNo,ExteriorUnitAreaNo,StopUseState from VAF120 where CAUnitTypeNo = 2"},
            {"VAF120_3", "select SquareManNo as ID,SquareManCode as Code,SquareManName as Name,SquareManTypeNo,CAUnitTypeNo,ExteriorUnitAreaNo,StopUseState from VAF120 where CAUnitTypeNo = 3"},
            {"VAF120_4", "select SquareManNo as ID,SquareManCode as Code,SquareManName as Name,SquareManTypeNo,CAUnitTypeNo,ExteriorUnitAreaNo,StopUseState from VAF120 where CAUnitTypeNo <> 2 or CAUnitTypeNo is null"},
            {"VAF120_5", "select SquareManNo as ID,SquareManCode as Code,SquareManName as Name,SquareManTypeNo,CAUnitTypeNo,ExteriorUnitAreaNo,StopUseState from VAF120 where CAUnitTypeNo <> 1 or CAUnitTypeNo is null"},
            {"VAF120_WLDW", "select SquareManNo as ID,SquareManCode as Code,SquareManName as Name,SquareManTypeNo,CAUnitTypeNo,ExteriorUnitAreaNo,StopUseState from VAF120 where SquareManTypeNo = 'WLDW'"},
            {"TBD030", "select ExteriorUnitAddressNo as ID,MailNo as Code,ExteriorUnitAddress as Name,ExteriorUnitNo from TBD030 order by ExteriorUnitNo,ID"},
            {"TAF206", "select MessageTypeNo as ID,MessageTypeNo as Code,MessageTypeName as Name,StopUseState from TAF206 order by MessageTypeNo"},
            {"TAD009", "select DutyNo as ID,DutyNo as Code,DutyName as Name,StopUseState from TAD009 order by DutyName"},
            {"TAD005", "select AreaLevelNo as ID,AreaLevelCode as Code,AreaLevelName as Name,StopUseState from TAD005 order by AreaLevelNo"},
            {"TAD026", "select OperationSwitchNo as ID,OperationSwitchNo as Code,OperationSwitchName as Name,StopUseState from TAD026 order by OperationSwitchNo"},
            {"TAD001", "select ExteriorManClsNo as ID,ExteriorManClsCode as Code,ExteriorManClsName as Name,ParentClsNo as ParentNo,NoPath,ListSn,ClsEmpNo from TAD001 order by NoPath"},
            {"TAD008", "select PartNo as ID,PartNo as Code,PartName as Name,ParentPartNo as ParentNo,NoPath,ListSn from TAD008 order by NoPath"},
            {"TAF072", "select DCustKindNo as ID,DCustKindCode as Code,DCustKindName as Name,',' || COALESCE(ManageManList, '') || ',' as tpManageManList from TAF072 order by DCustKindCode"},
            {"TAF217_TypeMark", "select '0' as ID,'0' as Code,'临时信誉' as Name union all select '1','1','固定信誉'"},
            {"TAF071_Mark", "select CAUnitNo as ID,CAUnitCode as Code,CAUnitNm as Name,StopUseState from TAF071 where ServiceMark = 1"},
            {"TAD008_Tree", "select PartNo as ID,PartNo as Code,PartName as Name,ParentPartNo as ParentNo,NoPath,ListSn,PartName as DisPlayTreeList,CASE WHEN EXISTS(SELECT 1 FROM TAD008 C WHERE C.ParentPartNo = TAD008.PartNo) THEN 1 ELSE 0 END as Flag from TAD008 order by NoPath"},
        },
        .menu = {
            .objects = menuObjects(),
            .catalogues = {{"21", "往来单位", "", 3}},
            .entries = menuEntries(),
        },
        .rows = {
            {"TAS020", {{"CAUnitTypeNo", 1}, {"CAUnitTypeName", "客户"}}},
            {"TAS020", {{"CAUnitTypeNo", 2}, {"CAUnitTypeName", "供应商"}}},
            {"TAS020", {{"CAUnitTypeNo", 3}, {"CAUnitTypeName", "客户及供应商"}}},
            {"TAF206", {{"MessageTypeNo", "C"}, {"MessageTypeName", "文本"}}},
            {"TAF206", {{"MessageTypeNo", "N"}, {"MessageTypeName", "整数"}}},
            {"TAF206", {{"MessageTypeNo", "NF"}, {"MessageTypeName", "小数"}}},
            {"TAF206", {{"MessageTypeNo", "D"}, {"MessageTypeName", "日期"}}},
            {"TAF206", {{"MessageTypeNo", "DT"}, {"MessageTypeName", "时间"}}},
            {"TAF206", {{"MessageTypeNo", "R"}, {"MessageTypeName", "可选文本"}}},
        },
        .demoRows = demoRows(),
        // A manager changes his own units and persons, and their addresses and departments, without the modify right.
        .ownRecords = {{"TAF071", 203, "TAF071", "CAUnitNo"},
                       {"TAD007", 203, "TAD007", "CustManNo"},
                       {"TBD030", 203, "TBD030", "ExteriorUnitAddressNo", "ManageManNo", "ExteriorUnitNo"},
                       {"TAD003", 203, "TAD003", "CustDeptNo", "ManageManNo", "CustNo"}},
    };
    // Traced with the demo rows: TAF071_2_Cred gives the customers under credit control, 0001 to
    // 0005. TAD004_3 leaves out the stopped area 010202, while TAD004_4 keeps it and adds a row -1
    // for the whole. TAF072 puts commas around the managers, so a search for ",0002," finds a
    // whole number and not part of a longer one. In ownRecords the addresses and departments have
    // two more values, the manager's column and the column holding the unit: address 1 leads by
    // ExteriorUnitNo to unit 0001, whose manager is employee 0001.
    return declaration;
}

} // namespace orvia::schema::declarations
