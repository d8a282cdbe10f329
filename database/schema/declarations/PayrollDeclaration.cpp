/*
 * Builds the payroll module's declaration: its tables, bill kinds, objects, operations, phrases,
 * catalogue queries, menu, fixed rows and demo rows. payrollDeclaration() assembles it once,
 * calling operations(), rows() and demoRows() while the static object is initialised; demoRows()
 * in turn has performanceDemo() append to the vector it is filling. The helpers share no state
 * beyond that vector and the object constants. Rows refer to each other by plain numbers written
 * in several places, such as income kinds, assessment types, employees and bill numbers, so a
 * changed number has to be followed through all the lists that use it.
 */
#include "database/schema/declarations/PayrollDeclaration.h"

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"

#include <tuple>

namespace orvia::schema::declarations {

namespace {

// The system number groups the objects in the menu's systems and objects lists. The catalogue
// below has the same value but is used in the separate catalogues and entries lists, so the two
// constants are kept apart.
constexpr const char* PayrollSystem = "39";
constexpr const char* PayrollCatalogue = "39";
// This catalogue is declared with PayrollCatalogue as its parent, so its entries sit one level
// below the payroll ones.
constexpr const char* PerformanceCatalogue = "3920";

// Takes whole currency units, so money(300) is three hundred; the helper of the same name in the
// payments declaration takes cents. An amount with a fraction cannot be passed here.
Variant money(int64_t units) { return Variant(Currency::fromInt(units)); }
// A day as the program writes it (a date and time), so that a range compares alike on every backend.
Variant assessedOn(const char* iso) { return Variant(DateTime::fromQDate(QDate::fromString(QString::fromLatin1(iso), Qt::ISODate))); }

// Lists which operation handles each object offers, with a serial number that rises in tens within
// one object. An object missing from these loops declares no operation at all, so a new object has
// to be added here as well as to the objects and menu lists.
std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out;
    // The switches and the personal income view get the single handle 104 and none of the other
    // three that the ordinary objects receive below.
    for (int object : {PayrollSwitchObject, PersonalIncomeObject}) out.push_back({object, "104", 10});
    // Eleven objects get the same four handles, which makes 44 entries. Only the first element of
    // the inner list names its type: that fixes the type of the list, and the bare braces after it
    // convert to it.
    for (int object : {PaymentKindObject, IncomeKindObject, IncomeTemplateObject, GrantBillKindObject, TaxTableObject, IncomeBillObject, PaymentBillObject, MeasureUnitObject, AssessTypeObject, IncomeStandardObject,
                       AssessmentBillObject})
        for (const DeclaredOperation& o : {DeclaredOperation{object, "201", 10}, {object, "104", 20}, {object, "203", 30}, {object, "204", 40}})
            out.push_back(o);
    out.push_back({IncomeGrantObject, "2318", 10});
    // The pair spelled out first sets the element type to a text and an int, and the bare braces
    // follow it. Income payment has no 201, 203 or 204, so 2760 comes directly after 104.
    for (const auto& [handle, sn] : {std::pair{"104", 10}, {"2760", 20}}) out.push_back({IncomePaymentObject, handle, sn});
    // The payment bill already received serial numbers 10 to 40 in the common loop, so its extra
    // handle continues at 50.
    out.push_back({PaymentBillObject, "2760", 50});
    // The performance income window looks its registrations up and makes income bills of them.
    for (const auto& [handle, sn] : {std::pair{"104", 10}, {"201", 20}}) out.push_back({PerformanceIncomeObject, handle, sn});
    // A report shows 制表, 导出 and 打印 (the report handles).
    for (int report : {AssessmentReportObject, IncomeReportObject, WageCostReportObject, PayrollSheetObject})
        for (const auto& [handle, sn] : {std::pair{"28", 10}, {"29", 20}, {"30", 30}}) out.push_back({report, handle, sn});
    return out;
}

// Rows the module declares apart from its demo: the two payment kinds marked as system ones, the
// switches, the number counters and the five ways of pricing an assessed value. Demo rows rely on
// these, for instance on payment kind 1 and on expression numbers 1 to 5.
std::vector<DeclaredRow> rows()
{
    // Each counter value lies at or above the numbers written by hand in this code: tac050 holds
    // 10 against payment kinds 1 to 3, and tce015 holds 100000 against 10201, the largest
    // assessment type. A number added by hand should stay within its counter. The TCE021 numbers
    // are also the first character of every non-empty formula text in the demo, so renumbering
    // them would break that link.
    return {
        {"TAC050", {{"PaymentKindNo", "1"}, {"PaymentKindCode", "YSGZ"}, {"PaymentKindName", "应税工资"}, {"StopUseState", 1}, {"Sn", 1}, {"SysMark", 1}}},
        {"TAC050", {{"PaymentKindNo", "2"}, {"PaymentKindCode", "GRSDS"}, {"PaymentKindName", "个人所得税"}, {"StopUseState", 1}, {"Sn", 2}, {"SysMark", 1}}},
        {"TAS007", {{"CfgNo", "IFSTARTGRANT"}, {"CfgText", "启用"}, {"Exp", "是否启用收入发放"}}, "CfgNo"},
        {"TAS007", {{"CfgNo", "IFSTARTPAY"}, {"CfgText", "启用"}, {"Exp", "是否启用收入支付"}}, "CfgNo"},
        {"TAS007", {{"CfgNo", "WAGE_PAYTYPE"}, {"CfgText", "DirectPay"}, {"Exp", "工资支付方式"}}, "CfgNo"},
        {"NumberCounter", {{"CounterKey", "inc|tac050"}, {"Value", 10}}},
        {"NumberCounter", {{"CounterKey", "inc|tac051"}, {"Value", 100}}},
        {"NumberCounter", {{"CounterKey", "inc|tce006"}, {"Value", 0}}},
        {"NumberCounter", {{"CounterKey", "inc|tac052"}, {"Value", 10}}},
        {"NumberCounter", {{"CounterKey", "inc|tac054"}, {"Value", 10}}},
        {"TAS115", {{"FunctionNo", "85"}, {"FunctionName", "收入费用分摊"}, {"StopUseState", 1}, {"UserIfStart", 1}, {"OutStartState", 1}}, "FunctionNo"},
        {"NumberCounter", {{"CounterKey", "inc|tce014"}, {"Value", 10}}},
        {"NumberCounter", {{"CounterKey", "inc|tce015"}, {"Value", 100000}}},
        {"NumberCounter", {{"CounterKey", "inc|tce019"}, {"Value", 10}}},
        {"TCE021", {{"ExpressionsNo", "1"}, {"ExpressionsName", "单一计价"}, {"ExpressionsExp", "考核值乘以一个单价或比例"}}},
        {"TCE021", {{"ExpressionsNo", "2"}, {"ExpressionsName", "分段计价"}, {"ExpressionsExp", "考核值落在哪个区间，整个考核值按该区间的单价或比例计算"}}},
        {"TCE021", {{"ExpressionsNo", "3"}, {"ExpressionsName", "分段定额"}, {"ExpressionsExp", "考核值落在哪个区间，取该区间的金额"}}},
        {"TCE021", {{"ExpressionsNo", "4"}, {"ExpressionsName", "累进计价"}, {"ExpressionsExp", "考核值分段，各段按本段的单价或比例计算后相加"}}},
        {"TCE021", {{"ExpressionsNo", "5"}, {"ExpressionsName", "累计定额"}, {"ExpressionsExp", "考核值超过区间下限的各区间金额相加"}}},
    };
}

// Performance pay of two months: four units, a tree of types (one per price
// type, a deduction among them), two classes of the hourly type priced
// progressively and cumulatively, unit prices of five employees for the sales
// commission, and registrations of eight employees, the first already priced
// into an income bill.
void performanceDemo(std::vector<DeclaredRow>& out)
{
    // Incremented before use, so the names become units 1 to 4 in the order written. The types
    // below refer to those numbers, for example 2 for hours, so a new name belongs at the end of
    // the list.
    int unit = 0;
    for (const char* name : {"件", "小时", "元", "次"})
        out.push_back({"TCE014", {{"MeasUnitNo", QString::number(++unit)}, {"MeasUnitName", name}, {"StopUseState", 1}}});
    // Plain aggregate, filled by position: a new field has to be added at the same place in each
    // row below. The texts are string literals that outlive the loop.
    struct Type { const char* no; const char* name; const char* parent; double weight; const char* unit; const char* kind; const char* price;
                  const char* formula; int minus; const char* noPath; const char* namePath; int sn; };
    // Parents stand before their children, and each noPath repeats the parent's path plus the own
    // number, so sorting by NoPath keeps the tree order: /1/, /1/101/, /1/102/, /1/102/10201/.
    // Proportions of siblings add up to 100, as 60, 30 and 10 do at the top. An empty parent is
    // stored as null, and ExpressionsNo is the formula's first character, which works while
    // expression numbers have one digit. Types 102 and 201 have no formula of their own; theirs
    // come from the class and employee rows below.
    for (const Type& t : {Type{"1", "生产绩效", "", 60, "1", "4", "1", "", 0, "/1/", "/生产绩效/", 1},
                          {"101", "计件", "1", 60, "1", "4", "1", "1,1,2.5", 0, "/1/101/", "/生产绩效/计件/", 1},
                          {"102", "工时", "1", 40, "2", "4", "2", "", 0, "/1/102/", "/生产绩效/工时/", 2},
                          {"10201", "加班工时", "102", 100, "2", "4", "1", "2,1,[1,0 - 40,15],[2,大于40,20]", 0, "/1/102/10201/",
                           "/生产绩效/工时/加班工时/", 1},
                          {"2", "销售绩效", "", 30, "3", "4", "3", "", 0, "/2/", "/销售绩效/", 2},
                          {"201", "销售提成", "2", 100, "3", "4", "3", "", 0, "/2/201/", "/销售绩效/销售提成/", 1},
                          {"3", "质量扣款", "", 10, "4", "6", "1", "3,[1,0 - 2,50],[2,大于2,200]", 1, "/3/", "/质量扣款/", 3}})
        out.push_back({"TCE015", {{"AssessTypeNo", t.no}, {"AssessTypeName", t.name}, {"ParentNo", *t.parent ? Variant(t.parent) : Variant::null()},
                                  {"Proportion", t.weight}, {"MeasUnitNo", t.unit}, {"IncomeKindNo", t.kind}, {"StopUseState", 1},
                                  {"PriceTypeNo", t.price}, {"ExpressionsNo", QString::fromUtf8(t.formula).left(1)}, {"ExpressionsText", t.formula},
                                  {"IncomeOrientation", t.minus}, {"NoPath", t.noPath}, {"NamePath", t.namePath}, {"ListSn", t.sn}}});
    // Expression 4 prices each part of the value at its own rate. The 160 hours registered below
    // for employee 0003 would come to 100 * 10 + 60 * 20 = 2200, and the 90 hours of 0004 to 900.
    out.push_back({"TCE019", {{"AssessTypeNo", "102"}, {"ClsNo", "1"}, {"ClsName", "熟练工"}, {"ExpressionsNo", "4"},
                              {"ExpressionsText", "4,1,[1,0 - 100,10],[2,大于100,20]"}}});
    // Expression 5 adds the fixed amounts of all the ranges whose lower limit is exceeded. The 60
    // hours of employee 0005 reach both ranges and give 100 + 200 = 300, while the 45 hours of
    // 0006 give 100.
    out.push_back({"TCE019", {{"AssessTypeNo", "102"}, {"ClsNo", "2"}, {"ClsName", "学徒"}, {"ExpressionsNo", "5"},
                              {"ExpressionsText", "5,[1,0 - 50,100],[2,大于50,200]"}}});
    // This class carries no formula, because the sales commission is priced per employee: the
    // TCE018 rows of type 201 name class 3 and bring their own expression.
    out.push_back({"TCE019", {{"AssessTypeNo", "201"}, {"ClsNo", "3"}, {"ClsName", "待分类"}}});
    // Assigns employees to the two hourly classes. The key is type and employee without the class,
    // so an employee belongs to one class per type; these rows hold no formula, since the class
    // has it.
    for (const auto& [employee, cls] : {std::pair{"0003", "1"}, {"0004", "1"}, {"0008", "1"}, {"0005", "2"}, {"0006", "2"}})
        out.push_back({"TCE018", {{"AssessTypeNo", "102"}, {"ClsNo", cls}, {"EmpNo", employee}}, "AssessTypeNo,EmpNo"});
    // The rate is kept as text and joined to the expression's prefix, giving for instance 1,1,0.05
    // with no rounding through a double. At that rate the 20000 registered for employee 0008 would
    // earn 1000.
    for (const auto& [employee, price] : {std::pair{"0003", "0.05"}, {"0004", "0.04"}, {"0005", "0.04"}, {"0006", "0.03"}, {"0008", "0.05"}})
        out.push_back({"TCE018", {{"AssessTypeNo", "201"}, {"ClsNo", "3"}, {"EmpNo", employee}, {"ExpressionsNo", "1"},
                                  {"ExpressionsText", Variant(QStringLiteral("1,1,") + QLatin1String(price))}},
                       "AssessTypeNo,EmpNo"});
    // Head of a registration. byType becomes RegType 1 or 0, and an empty income means that no
    // income bill has been made of it yet.
    struct Bill { const char* no; const char* date; bool byType; const char* income; };
    // The three bills with byType set hold one type for several employees; the other holds three
    // types for the single employee 0008. Rows added to a bill should keep to its pattern. Only
    // the November bill names an income bill, and its number must be the one given to the TCE001
    // row below.
    for (const Bill& b : {Bill{"JXKH2611200001", "2026-11-20", true, "SRDJ2611300001"}, {"JXKH2612180001", "2026-12-18", false, ""},
                          {"JXKH2612200001", "2026-12-20", true, ""}, {"JXKH2612220001", "2026-12-22", true, ""}})
        out.push_back({"TCE012", {{"BlKindNo", "TCE012"}, {"BlNo", b.no}, {"OperationDt", assessedOn(b.date)}, {"OperationDeptNo", "0301"},
                                  {"OperationEmpNo", "0003"}, {"RegType", b.byType ? 1 : 0}, {"RecManNo", "0003"}, {"RecDt", assessedOn(b.date)},
                                  {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"}, {"RelevancyEmpIncomeBN", *b.income ? Variant(b.income) : Variant::null()}}});
    // One registered value. pay is the amount in whole units, with -1 standing for a value not
    // priced yet; 0 would count as priced.
    struct Value { const char* bill; int row; const char* employee; const char* type; double num; int64_t pay; };
    // The priced sums are the number times the 2.5 in the formula of type 101: 120 gives 300, 96
    // gives 240, 130 gives 325. They are written out, not computed, so a change of that formula or
    // of a number means changing them here and in the income rows below. The deduction type takes
    // the amount of the range reached, so its values 1 and 3 would give 50 and 200.
    for (const Value& v : {Value{"JXKH2611200001", 1, "0003", "101", 120, 300}, {"JXKH2611200001", 2, "0004", "101", 96, 240},
                           {"JXKH2611200001", 3, "0005", "101", 130, 325}, {"JXKH2611200001", 4, "0006", "101", 88, 220},
                           {"JXKH2611200001", 5, "0007", "101", 100, 250},
                           {"JXKH2612180001", 1, "0008", "101", 110, -1}, {"JXKH2612180001", 2, "0008", "102", 150, -1},
                           {"JXKH2612180001", 3, "0008", "201", 20000, -1},
                           {"JXKH2612200001", 1, "0003", "102", 160, -1}, {"JXKH2612200001", 2, "0004", "102", 90, -1},
                           {"JXKH2612200001", 3, "0005", "102", 60, -1}, {"JXKH2612200001", 4, "0006", "102", 45, -1},
                           {"JXKH2612220001", 1, "0009", "3", 1, -1}, {"JXKH2612220001", 2, "0010", "3", 3, -1}}) {
        // Decides three columns together: the sum and both links to the income bill are either all
        // set or all null, so a row never has an amount without the income it went into.
        const bool priced = v.pay >= 0;
        // Built from the row number alone, so the ids are unique only because a single bill is
        // priced. Pricing rows of a second bill would repeat JX-DEMO-1 and also link them to the
        // fixed income bill number below.
        const QString incomeId = QStringLiteral("JX-DEMO-%1").arg(v.row);
        out.push_back({"TCE013", {{"BlKindNo", "TCE012"}, {"BlNo", v.bill}, {"RowNo", v.row}, {"EmpNo", v.employee}, {"AssessTypeNo", v.type},
                                  {"Num", v.num}, {"Sum", priced ? money(v.pay) : Variant::null()},
                                  {"RelevancyEmpIncomeBN", priced ? Variant("SRDJ2611300001") : Variant::null()},
                                  {"RelevancyIncomeBN", priced ? Variant(incomeId) : Variant::null()}},
                       "BlNo,RowNo"});
    }
    // The first registration's income: 2.5 a piece.
    out.push_back({"TCE001", {{"BlKindNo", "TCE001"}, {"BlNo", "SRDJ2611300001"}, {"IncomeKindNo", "4"}, {"OperationDeptNo", "0301"},
                              {"OperationDt", assessedOn("2026-11-20")}, {"OperationEmpNo", "0003"}, {"RecDt", assessedOn("2026-11-20")}, {"RecManNo", "0003"},
                              {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"}, {"IncomeName", "计件绩效（JXKH2611200001）"}, {"MinusMark", 0}}});
    // Mirrors the five priced values above row by row: the same row number, employee and amount,
    // and the IncomeID that the registration's RelevancyIncomeBN holds. If one side changes alone,
    // the links point at the wrong income. The last two employees are paid by company 02, so one
    // income bill spans two companies.
    for (const auto& [row, employee, company, pay] : {std::tuple{1, "0003", "01", 300}, {2, "0004", "01", 240}, {3, "0005", "01", 325}, {4, "0006", "02", 220},
                                                      {5, "0007", "02", 250}})
        out.push_back({"TCE002", {{"BlKindNo", "TCE001"}, {"BlNo", "SRDJ2611300001"}, {"RowNo", row}, {"IncomeManNo", employee}, {"IncomeDeptNo", "0301"},
                                  {"IncomeSum", money(pay)}, {"GrantComNo", company}, {"IncomeID", QStringLiteral("JX-DEMO-%1").arg(row)},
                                  {"GrantState", 0}, {"DecreaseMark", 0}},
                       "IncomeID"});
}

// A tax table of four levels above an allowance of 500, eight income kinds and two templates:
// the base wage is entered, two allowances are computed from it and the month's
// working days, one kind deducts, one is a cost to apportion.
std::vector<DeclaredRow> demoRows()
{
    // Payment kind 3 is a demo row without the system mark, unlike kinds 1 and 2 from rows().
    // Income kinds 5 and 8 below are paid through it, so it cannot be dropped on its own.
    std::vector<DeclaredRow> out = {
        {"TAC050", {{"PaymentKindNo", "3"}, {"PaymentKindCode", "FLF"}, {"PaymentKindName", "福利费"}, {"StopUseState", 1}, {"Sn", 3}, {"SysMark", 0}}},
    };
    // Wages paid from the fund are other payables of their own type.
    out.push_back({"TAC008",
                   {{"GathPayTypeNo", "GZK"}, {"GathPayTypeCode", "GZK"}, {"GathPayTypeName", "工资款"}, {"NoPath", "/GZK/"}, {"NamePath", "/工资款/"},
                    {"ListSn", 9}},
                   "GathPayTypeNo"});
    // Limits and deductions are whole currency units; the rate stays text and is stored as
    // written.
    struct Level { int level; int64_t limit; const char* rate; int64_t deduction; };
    // The deductions make neighbouring levels meet when the tax is counted on the part above 500.
    // At 2000 that part is 1500: 1500 * 0.10 = 150, and 1500 * 0.15 - 75 = 150. At 5000 it is
    // 4500: 4500 * 0.15 - 75 = 600, and 4500 * 0.20 - 300 = 600. Changing a limit or rate
    // therefore means working out the deductions of the later levels again.
    for (const Level& l : {Level{0, 500, "0.05", 0}, {1, 2000, "0.10", 0}, {2, 5000, "0.15", 75}, {3, 20000, "0.20", 300}})
        out.push_back({"TAC057", {{"TaxrateLeveled", l.level}, {"IncomeUpperLimit", money(l.limit)}, {"Taxrate", l.rate}, {"SCalcDSum", money(l.deduction)},
                                  {"TaxrateKind", 0}},
                       "TaxrateKind,TaxrateLeveled"});
    // pay is the payment kind an income adds to and minus the one it reduces; each row below fills
    // exactly one of them. cost takes the values of the TAC051_EmpCostMark catalogue: 0 for no
    // cost, 1 for more cost, 2 for less.
    struct Kind { const char* no; const char* code; const char* name; const char* pay; const char* minus; int taxable; int cost; const char* formula; const char* primal; };
    // formula may refer to another kind's result, while primal has that kind's own formula put in
    // its place. Kind 7 uses GZ2S, which primal replaces by (GZ1S*0.1), so a change to kind 2 has
    // to be repeated in the primal of kind 7. With a base wage of 3000 and 20 working days, kind 2
    // gives 300, kind 3 gives 200, kind 5 gives 300 and kind 7 gives 300 / 20 * 2 = 30.
    for (const Kind& k : {Kind{"1", "JBGZ", "基本工资", "1", "", 1, 1, "", ""},
                          {"2", "GWJT", "岗位津贴", "1", "", 1, 1, "GZ1S*0.1", "GZ1S*0.1"},
                          {"3", "CQJT", "全勤奖", "1", "", 1, 1, "SWITCH(KQWorkDaysS>=20,200,1,0)", "SWITCH(KQWorkDaysS>=20,200,1,0)"},
                          {"4", "JXJJ", "绩效奖金", "1", "", 1, 1, "", ""},
                          {"5", "CFJT", "餐费补贴", "3", "", 0, 1, "KQWorkDaysS*15", "KQWorkDaysS*15"},
                          {"6", "KQKK", "考勤扣款", "", "1", 1, 2, "", ""},
                          {"7", "JBF", "加班费", "1", "", 1, 1, "GZ2S/KQWorkDaysS*2", "(GZ1S*0.1)/KQWorkDaysS*2"},
                          {"8", "PXF", "培训费分摊", "3", "", 0, 1, "", ""}}) {
        // Sn is read from the kind's number, so these numbers have to stay numeric; atoi turns
        // other text into 0. An unused payment kind is stored as an empty text here, not as null.
        out.push_back({"TAC051", {{"IncomeKindNo", k.no}, {"IncomeKindCode", k.code}, {"IncomeKindName", k.name}, {"PaymentKindNo", k.pay},
                                  {"MinusPaymentKindNo", k.minus}, {"IfRatepaying", k.taxable}, {"EmpCostMark", k.cost}, {"StopUseState", 1},
                                  {"Sn", std::atoi(k.no)}, {"CalcExpressions", k.formula}, {"PrimalExpressions", k.primal}, {"SysMark", 0}}});
    }
    // Two templates of the monthly wages, with their employees and companies.
    struct Template { const char* no; const char* name; const char* kind; };
    // The templates take income kinds 1 and 4, the two taxable kinds paid through payment kind 1
    // that have no formula, so their amounts come from the employee rows that follow.
    for (const Template& t : {Template{"1", "销售部月薪", "1"}, {"2", "生产部绩效", "4"}})
        out.push_back({"TAC052", {{"IncomeBillKindNo", t.no}, {"IncomeBillKindName", t.name}, {"IncomeKindNo", t.kind}, {"OperationEmpNo", "0003"},
                                  {"OperationDeptNo", "0301"}, {"RecManNo", "0003"}, {"RecDt", "2026-11-01"}, {"StopUseState", 1}},
                       "IncomeBillKindNo"});
    // Rows are numbered from 1 within each template, and RowMark repeats RowNo. The key is
    // template and employee, so an employee can stand only once in a template. Employee 0006 is
    // paid by company 02, the others by 01.
    for (const auto& [no, row, employee, amount, company] : {std::tuple{"1", 1, "0003", 3000, "01"}, {"1", 2, "0004", 2800, "01"},
                                                             {"2", 1, "0005", 2000, "01"}, {"2", 2, "0006", 2200, "02"}})
        out.push_back({"TAC053", {{"IncomeBillKindNo", no}, {"RowNo", row}, {"RowMark", row}, {"EmpNo", employee}, {"IncomeSum", money(amount)},
                                  {"GrantComNo", company}},
                       "IncomeBillKindNo,EmpNo"});
    // Appended last, after the income kinds: the assessment types it adds name kinds 4 and 6 from
    // the list above.
    performanceDemo(out);
    return out;
}

} // namespace

// The first call builds the whole declaration, including the demo rows; later calls return the
// same object. It is const, so callers share it without changing it.
const ModuleDeclaration& payrollDeclaration()
{
    // Twenty objects run through these lists: each is named once in either billKinds or objects,
    // gets its handles in operations() and has its place in the menu's objects, and the catalogues
    // have twenty entries. An object added to one list needs the others too. The designated fields
    // have to follow the order in which ModuleDeclaration declares them. Among the catalogue
    // queries, TCE015_1 returns only types without children, TCE015_E only those in use, and
    // TCE017 reads the same table as TCE021.
    static const ModuleDeclaration declaration{
        .module = "payroll",
        .tables = {"TAC050", "TAC051", "TAC052", "TAC053", "TAC054", "TAC055", "TAC057", "TCE001", "TCE002", "TCE009", "TCE006", "TCE007", "TCE008", "TCE014", "TCE021", "TCE015", "TCE016", "TCE019", "TCE018", "TCE012", "TCE013"},
        .billKinds = {{.kind = "TCE001", .name = "收入登记单", .objectNo = IncomeBillObject, .numberPrefix = "SRDJ", .mainTable = "TCE001"},
                      {.kind = "TCE012", .name = "绩效考核登记单", .objectNo = AssessmentBillObject, .numberPrefix = "JXKH", .mainTable = "TCE012"}},
        .objects = {{DeclaredObject::BaseData, "TAC050", "支付种类设置", PaymentKindObject},
                    {DeclaredObject::BaseData, "TAC051", "收入种类设置", IncomeKindObject},
                    {DeclaredObject::BaseData, "TAC052", "收入模板设置", IncomeTemplateObject},
                    {DeclaredObject::BaseData, "TAC054", "收入发放单种类设置", GrantBillKindObject},
                    {DeclaredObject::BaseData, "TAC057", "所得税率表设置", TaxTableObject},
                    {DeclaredObject::BaseData, "TAS007_Wage", "工资功能配置", PayrollSwitchObject},
                    {DeclaredObject::BaseData, "TCE001_2", "收入发放", IncomeGrantObject},
                    {DeclaredObject::BaseData, "TCE006", "收入支付管理", IncomePaymentObject},
                    {DeclaredObject::BaseData, "TCE006_1", "收入支付单", PaymentBillObject},
                    {DeclaredObject::BaseData, "TCE003_2", "查看个人收入", PersonalIncomeObject},
                    {DeclaredObject::Report, "TCE001Report", "员工收入统计表", IncomeReportObject},
                    {DeclaredObject::Report, "TCE001_1Report", "工资费用统计表", WageCostReportObject},
                    {DeclaredObject::Report, "TCE004Report", "工薪报表", PayrollSheetObject},
                    {DeclaredObject::BaseData, "TCE014", "绩效计量单位编码设置", MeasureUnitObject},
                    {DeclaredObject::BaseData, "tce015", "绩效考核类型设置", AssessTypeObject},
                    {DeclaredObject::BaseData, "TCE016", "绩效收入标准设置", IncomeStandardObject},
                    {DeclaredObject::Report, "TCE012Report", "计量登记统计表", AssessmentReportObject},
                    {DeclaredObject::BaseData, "TCE013_IncomeReg", "绩效收入登记", PerformanceIncomeObject}},
        .operations = operations(),
        .phrases = {{7012, "请选择要操作的单据！"},
                    {6058, "单据“%s”尚未审核通过，不能发放！"},
                    {6059, "所选单据中有尚未审核通过的单据，不能发放！"},
                    {6060, "所选单据的收入已全部发放！"},
                    {6062, "所选单据中有已发放的单据，不能发放！"},
                    {6063, "确定要发放所选单据的收入吗？"},
                    {6065, "所选单据中有发放日期在%s或之前的收入，该月已结账，不能取消发放！"},
                    {6066, "单据“%s”的收入尚未发放！"},
                    {6067, "所选单据的收入尚未发放！"},
                    {6069, "所选单据中有未发放的单据，不能取消发放！"},
                    {6070, "单据“%s”的收入已支付，不能取消发放！"},
                    {6071, "所选单据的收入已支付，不能取消发放！"},
                    {6072, "所选单据的收入已部分支付，不能取消发放！"},
                    {6073, "确定要取消所选单据的发放吗？"},
                    {6074, "请勾选要支付的收入记录！"},
                    {7622, "没有未支付完的已发放收入！"},
                    {7623, "确定要删除当前收入支付单吗？"},
                    {7624, "已确认的收入支付单不能删除！"},
                    {7625, "非手工支付的收入支付单不能删除，请删除生成它的付款单！"}},
        .catalogueTexts = {
            {"TAC050", "SELECT PaymentKindNo AS ID, PaymentKindCode AS Code, PaymentKindName AS Name, StopUseState, Sn FROM TAC050 ORDER BY Sn"},
            {"TAC051", "SELECT IncomeKindNo AS ID, IncomeKindCode AS Code, IncomeKindName AS Name, PaymentKindNo, MinusPaymentKindNo, IfRatepaying, "
                       "IfMonthGrant, EmpCostMark, StopUseState FROM TAC051 ORDER BY Sn"},
            {"TAC051_1", "SELECT IncomeKindNo AS ID, IncomeKindCode AS Code, IncomeKindName AS Name, PaymentKindNo, MinusPaymentKindNo, IfRatepaying, "
                         "IfMonthGrant, EmpCostMark, StopUseState FROM TAC051 WHERE StopUseState = 1 ORDER BY Sn"},
            {"TCE001_ChargeApportType", "SELECT 1 AS ID,'1' AS Code,'按收入人' AS Name UNION SELECT 2 AS ID,'2' AS Code,'按业务员' AS Name"},
            {"TAC052", "SELECT IncomeBillKindNo AS ID,IncomeBillKindNo AS Code,IncomeBillKindName AS Name,IncomeKindNo,OperationEmpNo,StopUseState,"
                       "OperationDeptNo FROM TAC052"},
            {"TAC051_EmpCostMark", "SELECT '0' AS ID,'FCB' AS Code,'非成本' AS Name UNION SELECT '1' AS ID,'ZJCB' AS Code,'增加成本' AS Name "
                                   "UNION SELECT '2' AS ID,'JSCB' AS Code,'减少成本' AS Name"},
            {"TCE014", "SELECT MeasUnitNo AS ID, '' AS Code, MeasUnitName AS Name, StopUseState FROM TCE014 WHERE StopUseState = 1 ORDER BY ID"},
            {"TCE015", "SELECT AssessTypeNo AS ID, AssessTypeNo AS Code, AssessTypeName AS Name, MeasUnitNo, StopUseState, ParentNo, Proportion, NoPath "
                       "FROM TCE015 ORDER BY NoPath"},
            {"TCE015_1", "SELECT AssessTypeNo AS ID, AssessTypeNo AS Code, AssessTypeName AS Name, MeasUnitNo, StopUseState, ParentNo, Proportion, NoPath "
                         "FROM TCE015 T WHERE NOT EXISTS (SELECT 1 FROM TCE015 C WHERE C.ParentNo = T.AssessTypeNo) ORDER BY NoPath"},
            {"TCE015_E", "SELECT AssessTypeNo AS ID, AssessTypeNo AS Code, AssessTypeName AS Name, MeasUnitNo, StopUseState, ParentNo, Proportion, NoPath "
                         "FROM TCE015 WHERE StopUseState = 1 ORDER BY NoPath"},
            {"TCE015_P", "SELECT '1' AS ID, '1' AS Code, '所有人一样' AS Name UNION SELECT '2' AS ID, '2' AS Code, '部分人一样' AS Name "
                         "UNION SELECT '3' AS ID, '3' AS Code, '一人一样' AS Name"},
            {"TCE015_O", "SELECT 0 AS ID, '0' AS Code, '增加收入' AS Name UNION SELECT 1 AS ID, '1' AS Code, '减少收入' AS Name"},
            {"TCE021", "SELECT ExpressionsNo AS ID, ExpressionsNo AS Code, ExpressionsName AS Name FROM TCE021 ORDER BY ExpressionsNo"},
            {"TCE017", "SELECT ExpressionsNo AS ID, ExpressionsNo AS Code, ExpressionsName AS Name FROM TCE021 ORDER BY ExpressionsNo"},
            {"TCE019", "SELECT ClsNo AS ID, ClsNo AS Code, ClsName AS Name, AssessTypeNo FROM TCE019 ORDER BY ID"},
        },
        .menu = {.systems = {{PayrollSystem, "GZ", "工资管理", "", 39, "B"}},
                 .objects = {{PaymentKindObject, PayrollSystem, 1}, {IncomeKindObject, PayrollSystem, 2},
                             {IncomeTemplateObject, PayrollSystem, 3}, {GrantBillKindObject, PayrollSystem, 4},
                             {TaxTableObject, PayrollSystem, 5}, {PayrollSwitchObject, PayrollSystem, 6},
                             {IncomeBillObject, PayrollSystem, 10}, {IncomeGrantObject, PayrollSystem, 11},
                             {IncomePaymentObject, PayrollSystem, 12}, {PersonalIncomeObject, PayrollSystem, 13},
                             {PaymentBillObject, PayrollSystem, 14},
                             {IncomeReportObject, PayrollSystem, 15},
                             {WageCostReportObject, PayrollSystem, 16}, {PayrollSheetObject, PayrollSystem, 17},
                             {MeasureUnitObject, PayrollSystem, 20}, {AssessTypeObject, PayrollSystem, 21}, {IncomeStandardObject, PayrollSystem, 22},
                             {AssessmentBillObject, PayrollSystem, 23},
                             {PerformanceIncomeObject, PayrollSystem, 24}, {AssessmentReportObject, PayrollSystem, 25}},
                 .catalogues = {{PayrollCatalogue, "工资管理", "", 39}, {PerformanceCatalogue, "绩效管理", PayrollCatalogue, 20}},
                 .entries = {{PayrollCatalogue, "3901", 1}, {PayrollCatalogue, "3902", 2}, {PayrollCatalogue, "3903", 3}, {PayrollCatalogue, "3904", 4},
                             {PayrollCatalogue, "3905", 5}, {PayrollCatalogue, "3906", 6},
                             {PayrollCatalogue, "3910", 10}, {PayrollCatalogue, "3911", 11},
                             {PayrollCatalogue, "3912", 12}, {PayrollCatalogue, "3913", 13}, {PayrollCatalogue, "3914", 14}, {PayrollCatalogue, "3915", 15}, {PayrollCatalogue, "3916", 16},
                             {PayrollCatalogue, "3917", 17},
                             {PerformanceCatalogue, "3920", 1}, {PerformanceCatalogue, "3921", 2}, {PerformanceCatalogue, "3922", 3},
                             {PerformanceCatalogue, "2512", 4},
                             {PerformanceCatalogue, "3924", 5}, {PerformanceCatalogue, "3923", 6}}},
        .rows = rows(),
        .demoRows = demoRows(),
    };
    // The reference stays valid after the call because the object is static; a plain local would
    // be gone by then.
    return declaration;
}

} // namespace orvia::schema::declarations
