/*
 * Declares the budgets module: expense budgets, their adjustments, the settings behind them, and a
 * demo set around the turn of 2026 to 2027. demoRows() composes its budgets from budget() for the
 * head and line() for the subjects, joined only by the budget number passed to both. Adjustments
 * point to a budget through ShiftToBN. expenseBudgetsDeclaration() puts this together once, with
 * the settings that are not sample data in .rows.
 */
#include "database/schema/declarations/ExpenseBudgetsDeclaration.h"

#include "platform/core/Currency.h"

namespace orvia::schema::declarations {

namespace {

// The menu entries at the end repeat these numbers as text, "3702" to "3707", so a changed
// constant has to be changed there too.
constexpr int BudgetObject = 3702;
constexpr int AdjustmentObject = 3703;
constexpr int KindObject = 3704;
constexpr int KindSubjectObject = 3705;
constexpr int AccountingSubjectObject = 3706;
constexpr int BillTypeObject = 3707;
constexpr const char* ExpensesSystem = "29";
constexpr const char* BudgetsCatalogue = "2901";

// Takes whole yuan only: 12.5 would be cut to 12 on the way in. Negative sums are allowed and used
// for a reducing adjustment.
Variant money(int64_t yuan) { return Variant(Currency::fromInt(yuan)); }

// Gives 34 rows: nine for budgets and five for each of the other five objects. The handles 3720 to
// 3723 belong to budgets alone.
std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out;
    int sn = 10;
    // sn is raised before it is stored, so the first handle gets 20, not 10, and the ninth 100.
    for (const char* handle : {"104", "201", "203", "204", "207", "3720", "3721", "3722", "3723"}) out.push_back({BudgetObject, handle, sn += 10, false});
    for (int object : {AdjustmentObject, KindObject, KindSubjectObject, AccountingSubjectObject, BillTypeObject}) {
        // Without this reset the numbers would run on from the previous object; with it each one
        // has 20 to 60.
        sn = 10;
        for (const char* handle : {"104", "201", "203", "204", "207"}) out.push_back({object, handle, sn += 10, false});
    }
    return out;
}

// Makes the head row of a budget. In the calls below type is 0 for a year, 1 for a quarter and 2
// for a month, matching the from and to dates. The total is not computed: the caller has to pass
// the sum of the lines, such as 3 * 12000 = 36000. A null period or parent is stored as a null
// value and not as empty text.
DeclaredRow budget(const char* no, const char* name, const char* kind, const char* type, const char* from, const char* to,
                   const char* period, int64_t total, const char* state, const char* act, bool executable, const char* parent = nullptr)
{
    return {"TCA002",
            {{"BlNo", no}, {"BlKindNo", "TCA002"}, {"BudgetName", name}, {"BudgetKindNo", kind}, {"ComNo", "01"}, {"DeptNo", "030101"},
             {"AreaCourseTypeNo", type}, {"BudgetStartDt", from}, {"BudgetCloseDt", to},
             {"TimeTypeBudgetDt", period ? Variant(period) : Variant::null()}, {"RecDt", "2026-12-01"}, {"RecManNo", "0003"},
             {"BudgetWorkoutManNo", "0003"}, {"BudgetTatalSum", money(total)}, {"BlProcStateNo", state}, {"BlActStateNo", act},
             {"IfAdmissPerform", Variant(executable)}, {"IfRepeatUsed", Variant(false)},
             {"ParentBudgetNo", parent ? Variant(parent) : Variant::null()}},
            "BlNo"};
}

// Makes one subject line of the budget with that number. Budget and subject identify the row, so a
// subject may stand only once in a budget. The allowance goes to AdjSum and is not part of the
// head's total: the January budget totals 3000 beside allowances of 200.
DeclaredRow line(const char* budget, int row, const char* subject, int64_t sum, int64_t allowance = 0)
{
    return {"TCA003",
            {{"BlNo", budget}, {"RowNo", row}, {"RowMark", row}, {"BudgetSubjectNo", subject}, {"BudgetSum", money(sum)}, {"AdjSum", money(allowance)}},
            "BlNo,BudgetSubjectNo"};
}

// Three kinds (one stopped) with their subjects and departments; a yearly
// planning budget in force with two month budgets of it (February closed), a
// quarterly budget, one awaiting approval and one closed.
std::vector<DeclaredRow> demoRows()
{
    std::vector<DeclaredRow> rows{
        {"TAC003", {{"BudgetKindNo", "01"}, {"BudgetName", "费用预算"}, {"StopUseState", 1}}},
        {"TAC003", {{"BudgetKindNo", "02"}, {"BudgetName", "差旅预算"}, {"StopUseState", 1}}},
        {"TAC003", {{"BudgetKindNo", "03"}, {"BudgetName", "停用预算"}, {"StopUseState", 0}}},
    };
    // Raised before use, so the four subjects of kind 01 get ListSn 1 to 4 in the order of the
    // list.
    int sn = 0;
    for (const char* subject : {"FY01", "FY0101", "FY0102", "FY0103"})
        rows.push_back({"TAC002", {{"BudgetKindNo", "01"}, {"BudgetSubjectNo", subject}, {"ListSn", ++sn}}, "BudgetKindNo,BudgetSubjectNo"});
    rows.push_back({"TAC002", {{"BudgetKindNo", "02"}, {"BudgetSubjectNo", "FY0102"}, {"ListSn", 1}}, "BudgetKindNo,BudgetSubjectNo"});
    for (const char* dept : {"030101", "0302"})
        rows.push_back({"TAC073", {{"BudgetKindNo", "01"}, {"DeptNo", dept}, {"WorkoutManNo", Variant::null()}}, "BudgetKindNo,DeptNo,WorkoutManNo"});
    // Department 030101 already has a row without a person. WorkoutManNo is among the identifying
    // columns so that this one, naming 0003, stands beside it.
    rows.push_back({"TAC073", {{"BudgetKindNo", "01"}, {"DeptNo", "030101"}, {"WorkoutManNo", "0003"}}, "BudgetKindNo,DeptNo,WorkoutManNo"});
    // The yearly plan, the one budget here that is not executable. It must keep this number,
    // because the January and February budgets name it as their parent.
    rows.push_back(budget("YS2701010001", "综合部2027年度预算", "01", "0", "2027-01-01", "2027-12-31", "2027-01-01", 36000, "REA", "Active", false));
    rows.push_back(line("YS2701010001", 1, "FY0101", 12000));
    rows.push_back(line("YS2701010001", 2, "FY0102", 12000));
    rows.push_back(line("YS2701010001", 3, "FY0103", 12000));
    // A month of the plan: each line is a twelfth of the year's, 12000 / 12 = 1000.
    rows.push_back(budget("YS2701010002", "综合部2027年1月预算", "01", "2", "2027-01-01", "2027-01-31", "2027-01-01", 3000, "REA", "Active", true,
                          "YS2701010001"));
    rows.push_back(line("YS2701010002", 1, "FY0101", 1000, 100));
    rows.push_back(line("YS2701010002", 2, "FY0102", 1000, 100));
    rows.push_back(line("YS2701010002", 3, "FY0103", 1000));
    // February of the year split off and closed.
    rows.push_back(budget("YS2701010005", "综合部2027年度预算2027年2月分解预算", "01", "2", "2027-02-01", "2027-02-28", "2027-02-01", 2000, "REA",
                          "Pause", true, "YS2701010001"));
    rows.push_back(line("YS2701010005", 1, "FY0101", 1000));
    rows.push_back(line("YS2701010005", 2, "FY0102", 1000));
    rows.push_back(budget("YS2701010003", "综合部2027年一季度差旅预算", "02", "1", "2027-01-01", "2027-03-31", "2027-01-01", 6000, "REA", "Active", true));
    rows.push_back(line("YS2701010003", 1, "FY0102", 6000));
    // Covers the same February and department as the split budget above, but has no parent and is
    // in state STA, the one awaiting approval.
    rows.push_back(budget("YS2701010004", "综合部2027年2月预算", "01", "2", "2027-02-01", "2027-02-28", "2027-02-01", 2000, "STA", "Active", true));
    rows.push_back(line("YS2701010004", 1, "FY0101", 2000));
    // Both adjustments point to the quarterly travel budget, and AdjSn counts them within it. The
    // number is the prefix, the date and a four-digit count: TZ, 270105 for 2027-01-05, then 0001.
    rows.push_back({"TCA010", {{"BlNo", "TZ2701050001"}, {"BlKindNo", "TCA010"}, {"RecDt", "2027-01-05"}, {"BudgetAdjManNo", "0003"},
                               {"ShiftToBN", "YS2701010003"}, {"AdjSn", 1}, {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"}, {"Memo", "差旅增加"}},
                    "BlNo"});
    // The sign of AdjSum gives the direction. Against the quarter's line of 6000, this 200 means
    // 6200; the second adjustment, still in state MAK, carries -50.
    rows.push_back({"TCA011", {{"BlNo", "TZ2701050001"}, {"RowNo", 1}, {"RowMark", 1}, {"ShiftToBN", "YS2701010003"},
                               {"PayOutChargeSubjectNo", "FY0102"}, {"AdjSum", money(200)}},
                    "BlNo,RowNo"});
    rows.push_back({"TCA010", {{"BlNo", "TZ2701060001"}, {"BlKindNo", "TCA010"}, {"RecDt", "2027-01-06"}, {"BudgetAdjManNo", "0003"},
                               {"ShiftToBN", "YS2701010003"}, {"AdjSn", 2}, {"BlProcStateNo", "MAK"}, {"BlActStateNo", "Active"}, {"Memo", "差旅减少"}},
                    "BlNo"});
    rows.push_back({"TCA011", {{"BlNo", "TZ2701060001"}, {"RowNo", 1}, {"RowMark", 1}, {"ShiftToBN", "YS2701010003"},
                               {"PayOutChargeSubjectNo", "FY0102"}, {"AdjSum", money(-50)}},
                    "BlNo,RowNo"});
    rows.push_back(budget("YS2612010002", "综合部2026年11月预算", "01", "2", "2026-11-01", "2026-11-30", "2026-11-01", 1500, "REA", "Pause", true));
    rows.push_back(line("YS2612010002", 1, "FY0101", 1500));
    return rows;
}

} // namespace

const ModuleDeclaration& expenseBudgetsDeclaration()
{
    // Budgets and adjustments bring their object numbers through .billKinds, and the other four
    // objects through .objects; the menu lists all six. The prefixes YS and TZ are the ones the
    // demo numbers begin with. Handle 3723 names two actions separated by a comma, so splitting a
    // budget and actDelMonth share one operation.
    static const ModuleDeclaration declaration{
        .module = "budgets",
        .tables = {"TCA002", "TCA003", "TCA010", "TCA011", "TAC002", "TAC003", "TAC073", "TAC005"},
        .billKinds = {{.kind = "TCA002", .name = "支出预算", .objectNo = BudgetObject, .numberPrefix = "YS", .mainTable = "TCA002"},
                      {.kind = "TCA010", .name = "支出预算调整", .objectNo = AdjustmentObject, .numberPrefix = "TZ", .mainTable = "TCA010"}},
        .objects = {{DeclaredObject::BaseData, "TAC003", "预算种类", KindObject},
                    {DeclaredObject::BaseData, "TAC002_1", "预算种类预算科目关联设置", KindSubjectObject},
                    {DeclaredObject::BaseData, "TAC005", "费用科目与会计科目的关联设置", AccountingSubjectObject},
                    {DeclaredObject::BaseData, "TAC007", "预算科目票据关联设置", BillTypeObject}},
        .handles = {{"3720", "审批", "actBudgetExamine"}, {"3721", "关闭", "ActDyPauseBill"}, {"3722", "取消关闭", "ActDyActiveBill"},
                    {"3723", "预算分解", "ActSplitBudget,actDelMonth"}},
        .operations = operations(),
        .phrases = {{7395, "预算明细的金额不能全部为零！"}, {7103, "该单据种类使用审核，请通过审核操作使预算生效。"}},
        .menu = {.objects = {{BudgetObject, ExpensesSystem, 2}, {AdjustmentObject, ExpensesSystem, 3}, {KindObject, ExpensesSystem, 4},
                             {KindSubjectObject, ExpensesSystem, 5}, {AccountingSubjectObject, ExpensesSystem, 6}, {BillTypeObject, ExpensesSystem, 7}},
                 .catalogues = {{BudgetsCatalogue, "预算管理", "29", 2}},
                 .entries = {{BudgetsCatalogue, "3702", 1}, {BudgetsCatalogue, "3703", 2}, {BudgetsCatalogue, "3704", 3},
                             {BudgetsCatalogue, "3705", 4}, {BudgetsCatalogue, "3706", 5}, {BudgetsCatalogue, "3707", 6}}},
        // The budget form's claims page (function 71) and payments page (72), in use unless the user turns them off.
        .rows = {{"TAS033", {{"BlKindNo", "TCA002"}, {"IFNeedCheck", 0}, {"IfNeedClose", 1}}},
                 {"TAS115", {{"FunctionNo", "71"}, {"FunctionName", "预算报销分页"}, {"StopUseState", Variant(true)}, {"UserIfStart", 1},
                             {"OutStartState", 1}, {"StartType", 0}}},
                 {"TAS115", {{"FunctionNo", "72"}, {"FunctionName", "预算付款分页"}, {"StopUseState", Variant(true)}, {"UserIfStart", 1},
                             {"OutStartState", 1}, {"StartType", 0}}}},
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
