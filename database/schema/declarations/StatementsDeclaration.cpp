/*
 * Describes the financial statements module as plain data: its windows, the operations each one
 * offers, menu places, messages, lookup queries and table rows. statementsDeclaration at the end
 * is the sole function visible outside and gathers what the helpers above it return. operations
 * and rows supply what the module itself needs, while demoRows builds sample templates through
 * addTemplate and then stored statements whose figures fit those templates. The parts are tied by
 * plain numbers and strings, such as object, template and item numbers, so a change to one usually
 * has to be repeated where another refers to it.
 */
#include "database/schema/declarations/StatementsDeclaration.h"

#include "platform/core/DateTime.h"

#include <QDate>

#include <map>
#include <tuple>

namespace orvia::schema::declarations {

namespace {

// The menu entries at the end of the file repeat these object numbers as string literals ("2013",
// "2015" and so on), which the compiler can't check against the constants. Change a number in both
// places.
constexpr int IncomeItemsObject = 2013;
constexpr int BalanceItemsObject = 2015;
constexpr int IncomeSourcesObject = 2016;
constexpr int BalanceSourcesObject = 2017;
// The companies an operator may make statements of are his data rights on this report object.
constexpr int StatementDataObject = 2018;
// This object reaches the declaration through the bill kind TCC030 and not through the list of
// objects, where the other seventeen stand. It still has its own menu place, 12.
constexpr int AdjustVoucherObject = 2019;
// The statement windows: from the ledger, consolidated from stored statements, and the working paper.
constexpr int BalanceReportObject = 2023, IncomeReportObject = 2024, CashFlowReportObject = 2025;
constexpr int UnitedBalanceObject = 2026, UnitedIncomeObject = 2027, UnitedCashFlowObject = 2028, WorkingPaperObject = 2029;
// The reports read from vouchers.
// The openings of the auxiliary accounting items.
constexpr int ItemOpeningObject = 2030;
// These four get the report handles in operations(), whereas ItemOpeningObject above is a data
// entry window and gets the editing operations.
constexpr int SubjectBalanceObject = 2031, ItemStatisticsObject = 2032, CurrentBalanceObject = 2033, PostingStatisticsObject = 2034;
// The menu's system and catalogue rows give this number a second time as the integer 37, so the
// two forms have to stay equal.
constexpr const char* StatementsSystem = "37";

// Gives every object of the module one of two fixed sets: four editing operations for windows
// where data is kept, three report handles for windows that show figures. An object added above
// has no operation until it is put in one of the two lists.
std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out;
    // Six objects times four operations make 24 rows. The last number of each row is its sort
    // place, in steps of ten, which leaves room to put another operation in between.
    for (int object : {IncomeItemsObject, BalanceItemsObject, IncomeSourcesObject, BalanceSourcesObject, AdjustVoucherObject, ItemOpeningObject})
        for (const DeclaredOperation& o : {DeclaredOperation{object, "201", 10}, {object, "104", 20}, {object, "203", 30}, {object, "204", 40}})
            out.push_back(o);
    // A statement shows 制表, 导出 and 打印 (the report handles).
    for (int object : {StatementDataObject, BalanceReportObject, IncomeReportObject, CashFlowReportObject, UnitedBalanceObject, UnitedIncomeObject,
                       UnitedCashFlowObject, WorkingPaperObject, SubjectBalanceObject, ItemStatisticsObject, CurrentBalanceObject,
                       PostingStatisticsObject})
        for (const auto& [handle, sn] : {std::pair{"28", 10}, {"29", 20}, {"30", 30}}) out.push_back({object, handle, sn});
    // Twelve report objects with three handles add 36 rows to the 24 above, 60 in all, and no
    // object stands in both lists.
    return out;
}

// A period is stored as the first day of its month, so March 2026 becomes 2026-03-01. The month
// has to be 1 to 12, since QDate gives an invalid date for others.
Variant firstOf(int year, int month) { return DateTime::fromQDate(QDate(year, month, 1)); }

// Rows the module needs with or without a demo: the two ledger functions with their parameters,
// two switches, and the procedure offered for each kind of statement. The string at the end of
// some rows names the columns that together tell the row from others of its table.
std::vector<DeclaredRow> rows()
{
    std::vector<DeclaredRow> out;
    // The statements' get-data functions: a subject (with those below it) by number or code.
    const struct {
        // The number is what a template's formula calls, as in DPN1[SubjectNo=1001]; proc is the
        // name of the procedure behind it. The texts are for display only in this file, but both
        // no and proc are referred to by other rows.
        const char* no; const char* name; const char* proc; const char* exp;
    } functions[] = {
        {"DPN1", "期末余额", "GetSubjectBalance", "科目（含下级科目）到期末的余额，按科目的余额方向"},
        {"DPN2", "本期发生额", "GetSubjectAmount", "科目（含下级科目）在期间内记账凭证中余额方向一方的发生额"},
    };
    // Each function yields one TAF224 row and four TAF318 rows, joined by GetDataProcNo. The
    // parameters are the same for both: a period's two dates, a company and a subject. The demo
    // formulas write out SubjectNo alone.
    for (const auto& f : functions) {
        out.push_back({"TAF224", {{"GetDataProcNo", f.no}, {"GetDataProcName", f.name}, {"StorageProc", f.proc}, {"GetDataType", 2},
                                  {"ExpressionsExp", f.exp}}});
        // Counted anew for each function, so the parameters of DPN1 and of DPN2 are both listed 1
        // to 4. Declared outside the loop over functions, the second one's would run from 5 to 8.
        int sn = 0;
        for (const auto& [name, caption, common] : {std::tuple{"BeginDate", "开始日期", "Date"}, {"EndDate", "结束日期", "Date"},
                                                     {"ComNo", "公司", "ComNo"}, {"SubjectNo", "科目", "SubjectNo"}})
            out.push_back({"TAF318",
                           {{"GetDataProcNo", f.no}, {"ParameEnName", name}, {"ParameChsName", caption}, {"ObjectCommonParameName", common},
                            {"ListSn", ++sn}},
                           "GetDataProcNo,ParameEnName"});
    }
    // The statement forms' switches: the template chooser (63) and the consolidated statements' working papers (64).
    out.push_back({"TAS115", {{"FunctionNo", "63"}, {"FunctionName", "报表模板选择"}, {"StopUseState", 1}, {"UserIfStart", 1}, {"OutStartState", 1}}});
    out.push_back({"TAS115", {{"FunctionNo", "64"}, {"FunctionName", "合并报表工作底稿"}, {"StopUseState", 1}, {"UserIfStart", 1}, {"OutStartState", 1}}});
    // The procedures a data source takes its subject's figure by: the balance sheet's balances, the income statement's amounts.
    out.push_back({"TAC030", {{"ReportObjectNo", BalanceItemsObject}, {"CalcExpressions", "GetSubjectBalance"}}, "ReportObjectNo,CalcExpressions"});
    // The procedure names in these two rows are the StorageProc values of DPN1 and DPN2 above, so
    // renaming a procedure means changing it in both places.
    out.push_back({"TAC030", {{"ReportObjectNo", IncomeItemsObject}, {"CalcExpressions", "GetSubjectAmount"}}, "ReportObjectNo,CalcExpressions"});
    return out;
}

// One template of each object, items in three levels: headings (label
// items), sums of their children, subjects' figures and totals over cells.
struct DemoItem {
    // Unique across all the templates and not just within one, because a formula's row is keyed by
    // the item number alone. That is why each template below has its own range: RM90xx, RM91xx,
    // RM92xx and RM93xx.
    const char* no;
    const char* name;
    // Empty for an item at the top. Otherwise the number of an item that stands earlier in the
    // same list, since addTemplate works out paths and levels in a single pass.
    const char* parent;
    // Either a ledger function, as DPN1[SubjectNo=1001], or a cell of another item, as
    // CELL[RM9002|COL1], joined by + and -. Headings and sums of children leave it as "", never as
    // a null pointer, because addTemplate reads its first character.
    const char* formula;
    int flags = 0; // Label, ColumnBreak, Auxiliary
};
// Single bits, so an item may carry several, as Label | ColumnBreak (3) does for the right half of
// the balance sheet. The enum is unscoped so that the combined value converts to the int in
// DemoItem.
enum { Label = 1, ColumnBreak = 2, Auxiliary = 4 };

// Appends one template to out: its head row, then for each item a TAC028 row and, where there is a
// formula, a TAF222 row. Paths, levels and sibling numbers are derived from the parent links, so
// the callers list items without them.
void addTemplate(std::vector<DeclaredRow>& out, const char* templateNo, const char* name, int object, std::initializer_list<DemoItem> items,
                 QDate start = QDate(2026, 1, 1), QDate end = {})
{
    // Without an end date the template stays open and EndDt is null. The demo's periods for one
    // object follow each other without overlap: M9001 ends on 31 March and M9004 starts on 1
    // April, M9002 ends with 2026 and M9003 starts with 2027.
    out.push_back({"TAC061", {{"TemplateNo", templateNo}, {"TemplateName", name}, {"ReportObjectNo", object}, {"StopUseState", 0},
                              {"StartDt", DateTime::fromQDate(start)}, {"EndDt", end.isValid() ? DateTime::fromQDate(end) : Variant::null()},
                              {"WorkoutMan", "0001"}, {"WorkoutDt", DateTime::fromQDate(start)}}});
    std::map<QString, std::pair<QString, QString>> paths; // number -> (path, name path)
    // Counts the items seen so far under each parent. Items at the top share the empty key, so in
    // M9001 the items RM9001, RM9002, RM9007 and RM9008 get the places 1 to 4.
    std::map<QString, int> siblings;
    std::map<QString, int> levels;
    int origin = 0;
    // In M9001, RM9004 lies under RM9003, which lies under RM9002: its path becomes
    // /RM9002/RM9003/RM9004/ and its level 3. Both come from the parent's entries in the maps, so
    // the parent must have been handled before.
    for (const DemoItem& i : items) {
        const QString parent = QString::fromLatin1(i.parent);
        const QString no = QString::fromLatin1(i.no);
        // A top item isn't found and starts from "/". A parent listed after its child wouldn't be
        // found either: the child would get a top item's path and level 1 while its row still
        // named the parent.
        const auto up = paths.find(parent);
        const QString path = (up == paths.end() ? QStringLiteral("/") : up->second.first) + no + u'/';
        // The names are Chinese and need fromUtf8, while item numbers are plain ASCII, for which
        // Latin-1 is enough. A name containing a slash would add a false step to the path.
        const QString namePath = (up == paths.end() ? QStringLiteral("/") : up->second.second) + QString::fromUtf8(i.name) + u'/';
        paths[no] = {path, namePath};
        levels[no] = parent.isEmpty() ? 1 : levels[parent] + 1;
        out.push_back({"TAC028",
                       {{"TemplateNo", templateNo}, {"ReportProjNo", i.no}, {"ReportProjName", i.name},
                        {"ParentReportProjNo", parent.isEmpty() ? Variant::null() : Variant(parent)}, {"NoPath", path}, {"NamePath", namePath},
                        {"Level", levels[no]}, {"ListSn", ++siblings[parent]}, {"ReportObjectNo", object}, {"TextMark", i.flags & Label ? 1 : 0},
                        {"DataOrientation", 1}, {"IfColumnbreakStart", i.flags & ColumnBreak ? 1 : 0}, {"NOPrintMark", 0},
                        {"UniteReportMark", 1}, {"AuxiliaryMark", i.flags & Auxiliary ? 1 : 0}, {"ProjAttribute", object == BalanceItemsObject ? 2 : 0},
                        {"UniteOrientation", 1}}});
        // Only items with a formula use up a number: in M9001 the first is RM9004, whose source
        // becomes DM90011, and RM9015 takes the ninth, DM90019. Template numbers of equal length
        // keep the joined numbers distinct between templates.
        if (*i.formula)
            out.push_back({"TAF222", {{"ReportProjNo", i.no}, {"DataOriginNo", QStringLiteral("D%1%2").arg(QLatin1String(templateNo)).arg(++origin)},
                                      {"Expressions", i.formula}},
                           "ReportProjNo"});
    }
}

// The sample data, in the order templates, links between old and new items, stored statements,
// auxiliary items with their openings, and counters. It refers to companies 01 to 03, operator
// 0034 and subject SB2 by number and doesn't add them itself.
std::vector<DeclaredRow> demoRows()
{
    std::vector<DeclaredRow> out;
    // Sums such as RM9002 have children and no formula, whereas the grand totals RM9007 and RM9015
    // stand at the top without children and read the cells of those sums. Renumbering an item
    // therefore also means changing the formulas, the old and new pairs and the stored figures
    // below.
    addTemplate(out, "M9001", "资产负债表（2026版）", BalanceItemsObject,
                {{"RM9001", "资产", "", "", Label},
                 {"RM9002", "流动资产合计", "", ""},
                 {"RM9003", "货币资金", "RM9002", ""},
                 {"RM9004", "库存现金", "RM9003", "DPN1[SubjectNo=1001]"},
                 {"RM9005", "其他货币资金", "RM9003", "DPN1[SubjectNo=1012]"},
                 {"RM9006", "应收账款", "RM9002", "DPN1[SubjectNo=1122]"},
                 {"RM9007", "资产总计", "", "CELL[RM9002|COL1]"},
                 {"RM9008", "负债和所有者权益", "", "", Label | ColumnBreak},
                 {"RM9009", "负债合计", "", ""},
                 {"RM9010", "应付账款", "RM9009", "DPN1[SubjectNo=2202]"},
                 {"RM9011", "应交税费", "RM9009", "DPN1[SubjectNo=2221]"},
                 {"RM9012", "所有者权益合计", "", ""},
                 {"RM9013", "实收资本", "RM9012", "DPN1[SubjectNo=4001]"},
                 {"RM9014", "未分配利润", "RM9012", "DPN1[SubjectNo=4103]"},
                 {"RM9015", "负债和所有者权益总计", "", "CELL[RM9009|COL1]+CELL[RM9012|COL1]"},
                 {"RM9016", "补充资料", "", "", Auxiliary | Label}},
                QDate(2026, 1, 1), QDate(2026, 3, 31));
    // From April the balance sheet is laid out anew; its items carry on the old ones' figures
    // (the payables and the taxes owed as one item), March carried over already.
    addTemplate(out, "M9004", "资产负债表（2026修订版）", BalanceItemsObject,
                {{"RM9301", "资产", "", "", Label},
                 {"RM9302", "货币资金", "", ""},
                 {"RM9303", "库存现金", "RM9302", "DPN1[SubjectNo=1001]"},
                 {"RM9304", "其他货币资金", "RM9302", "DPN1[SubjectNo=1012]"},
                 {"RM9305", "应收账款", "", "DPN1[SubjectNo=1122]"},
                 {"RM9306", "资产总计", "", "CELL[RM9302|COL1]+CELL[RM9305|COL1]"},
                 {"RM9307", "负债和所有者权益", "", "", Label | ColumnBreak},
                 {"RM9308", "负债合计", "", ""},
                 {"RM9309", "应付及应交款项", "RM9308", "DPN1[SubjectNo=2202]+DPN1[SubjectNo=2221]"},
                 {"RM9310", "所有者权益合计", "", ""},
                 {"RM9311", "实收资本", "RM9310", "DPN1[SubjectNo=4001]"},
                 {"RM9312", "负债和所有者权益总计", "", "CELL[RM9308|COL1]+CELL[RM9310|COL1]"}},
                QDate(2026, 4, 1));
    // New item first, old item second. RM9309 appears twice because it takes over both RM9010 and
    // RM9011. The new labels RM9301 and RM9307 have no forerunner, and the old RM9002 and RM9014
    // have no successor.
    const std::pair<const char*, const char*> map[] = {{"RM9302", "RM9003"}, {"RM9303", "RM9004"}, {"RM9304", "RM9005"}, {"RM9305", "RM9006"},
                                                       {"RM9306", "RM9007"}, {"RM9308", "RM9009"}, {"RM9309", "RM9010"}, {"RM9309", "RM9011"},
                                                       {"RM9310", "RM9012"}, {"RM9311", "RM9013"}, {"RM9312", "RM9015"}};
    // PrimaryProjNo belongs to the key because of RM9309: with the new item alone, its two rows
    // would count as the same one.
    for (const auto& [fresh, old] : map)
        out.push_back({"TCC029", {{"NewTemplateNo", "M9004"}, {"NewProjNo", fresh}, {"PrimaryTemplateNo", "M9001"}, {"PrimaryProjNo", old}},
                       "NewTemplateNo,NewProjNo,PrimaryProjNo"});
    // RM9103 adds up two levels: RM9106 and RM9107 make RM9105, which together with RM9104 makes
    // RM9103. The profit in RM9108 then takes one cell for all expenses, so a new expense item
    // under RM9103 needs no change to that formula.
    addTemplate(out, "M9002", "利润表（2026版）", IncomeItemsObject,
                {{"RM9101", "一、营业收入", "", "DPN2[SubjectNo=6001]"},
                 {"RM9102", "减：营业成本", "", "DPN2[SubjectNo=6401]"},
                 {"RM9103", "期间费用", "", ""},
                 {"RM9104", "销售费用", "RM9103", "DPN2[SubjectNo=6601]"},
                 {"RM9105", "管理费用", "RM9103", ""},
                 {"RM9106", "办公费", "RM9105", "DPN2[SubjectNo=660201]"},
                 {"RM9107", "差旅费", "RM9105", "DPN2[SubjectNo=660202]"},
                 {"RM9108", "二、营业利润", "", "CELL[RM9101|COL1]-CELL[RM9102|COL1]-CELL[RM9103|COL1]"},
                 {"RM9109", "补充资料", "", "", Label | Auxiliary}},
                QDate(2026, 1, 1), QDate(2026, 12, 31));
    // From the next year the income statement lists this month's and the year's figures side by side.
    addTemplate(out, "M9003", "利润表（分栏）", IncomeItemsObject,
                {{"RM9201", "营业收入", "", "DPN2[SubjectNo=6001]"},
                 {"RM9202", "营业成本", "", "DPN2[SubjectNo=6401]"},
                 {"RM9203", "营业利润", "", "CELL[RM9201|COL1]-CELL[RM9202|COL1]"}},
                QDate(2027, 1, 1));
    // ReportNo holds the template's number, which ties these two columns to M9003. The other three
    // templates get no such row.
    out.push_back({"TAF220", {{"ReportNo", "M9003"}, {"ReportName", "利润表（分栏）"}, {"FieldNameList", "[本月数][累计数]"}}, "ReportNo"});
    // Statements stored by the closings of the head and the east company, January to March.
    int head = 9000;
    // Two companies with three months each make six statements, numbered 9001 to 9006 by head.
    for (const char* company : {"01", "02"})
        for (int month = 1; month <= 3; ++month) {
            const int id = ++head;
            // Makes each statement's figures recognisable: company 01 in March gives 1300, company
            // 02 in January 2100. It reads the second character of the company number as a digit.
            const int scale = (company[1] - '0') * 1000 + month * 100;
            out.push_back({"TAC070", {{"FinanceDataID", id}, {"ReportTemplateNo", "M9001"}, {"ComNo", company},
                                      {"YearMonth", firstOf(2026, month)}, {"EstabReportManNo", "0034"}, {"EstabReportDt", firstOf(2026, month)}},
                           "FinanceDataID"});
            // Multiples of scale, chosen so that the sheet adds up: cash 1 and other funds 2 make
            // 3 for RM9003, RM9002 and RM9007, and on the other side liabilities 0 and equity 3
            // make 3 for RM9015. The label items have no figure.
            const std::pair<const char*, int> figures[] = {{"RM9002", 3}, {"RM9003", 3}, {"RM9004", 1}, {"RM9005", 2}, {"RM9006", 0},
                                                           {"RM9007", 3}, {"RM9009", 0}, {"RM9010", 0}, {"RM9011", 0}, {"RM9012", 3},
                                                           {"RM9013", 3}, {"RM9014", 0}, {"RM9015", 3}};
            for (const auto& [item, times] : figures)
                out.push_back({"TAC071", {{"FinanceDataID", id}, {"ReportProjNo", item}, {"Sum", times * scale}},
                               "FinanceDataID,ReportProjNo"});
        }
    // The head company's March as the carry-over put it under the revised balance sheet.
    out.push_back({"TAC070", {{"FinanceDataID", ++head}, {"ReportTemplateNo", "M9004"}, {"ComNo", "01"}, {"YearMonth", firstOf(2026, 3)},
                              {"EstabReportManNo", "0034"}, {"EstabReportDt", firstOf(2026, 4)}},
                   "FinanceDataID"});
    // Company 01's March figures above, with scale 1300, moved along the old and new pairs: RM9004
    // with 1300 becomes RM9303, RM9005 with 2600 becomes RM9304, and RM9309 is RM9010 plus RM9011,
    // here 0. The rows use head as the row before left it, 9007.
    for (const auto& [item, sum] : {std::pair{"RM9302", 3900}, {"RM9303", 1300}, {"RM9304", 2600}, {"RM9305", 0}, {"RM9306", 3900},
                                    {"RM9308", 0}, {"RM9309", 0}, {"RM9310", 3900}, {"RM9311", 3900}, {"RM9312", 3900}})
        out.push_back({"TAC071", {{"FinanceDataID", head}, {"ReportProjNo", item}, {"Sum", sum}}, "FinanceDataID,ReportProjNo"});
    // Auxiliary accounting items: two offices under one head.
    for (const auto& [no, code, name, parent] : {std::tuple{"FZ01", "01", "营业网点", ""}, {"FZ0101", "0101", "东区网点", "FZ01"}, {"FZ0102", "0102", "西区网点", "FZ01"}})
        out.push_back({"TCC024", {{"CalcProjNo", no}, {"CalcProjCode", code}, {"CalcProjName", name}, {"ParentProjNo", *parent ? Variant(parent) : Variant::null()},
                                  {"NoPath", *parent ? QStringLiteral("/%1/%2/").arg(QLatin1String(parent), QLatin1String(no)) : QStringLiteral("/%1/").arg(QLatin1String(no))},
                                  {"NamePath", *parent ? QStringLiteral("/营业网点/%1/").arg(QString::fromUtf8(name)) : QStringLiteral("/营业网点/")},
                                  {"StopUseState", 1}},
                       "CalcProjNo"});
    // The item openings: the offices' shares of the bank account, the head company's from its closed
    // January, the branches' from February.
    for (const auto& [company, month] : {std::pair{"01", 1}, {"02", 2}, {"03", 2}})
        for (const auto& [item, debit] : {std::pair{"FZ0101", 3000}, {"FZ0102", 2000}})
            out.push_back({"TCC025", {{"ComNo", company}, {"YearFen", 2026}, {"MonthFen", month}, {"SubjectID", "SB2"}, {"ProjNo", item},
                                      {"StartDebitAddup", debit}, {"StartLendAddup", 0}, {"StartBalance", debit}, {"WorkoutManNo", "0034"},
                                      {"OpeningKind", 1}},
                           "ComNo,YearFen,MonthFen,SubjectID,ProjNo,OpeningKind"});
    // The stored statements took 9001 to 9007, so a counter standing at 10000 is already past
    // them. More demo statements have to stay below that value.
    out.push_back({"NumberCounter", {{"CounterKey", "inc|tac070"}, {"Value", 10000}}});
    // Numbers drawn later stand above the demo's.
    out.push_back({"NumberCounter", {{"CounterKey", "inc|tac028"}, {"Value", 10000}}});
    out.push_back({"NumberCounter", {{"CounterKey", "inc|tac061"}, {"Value", 10000}}});
    out.push_back({"NumberCounter", {{"CounterKey", "inc|tac029"}, {"Value", 10000}}});
    return out;
}

} // namespace

// Hands out the one description of the module. Every call returns the same object, which lives
// until the program ends, so callers may keep the reference.
const ModuleDeclaration& statementsDeclaration()
{
    // Built on the first call, when operations(), rows() and demoRows() run once; C++ makes this
    // initialisation happen once even with several threads. The named members have to follow the
    // order in which their structs declare them. In the menu, objects and entries give each window
    // the same place from 1 to 18, so moving a window means changing both lists.
    static const ModuleDeclaration declaration{
        .module = "statements",
        .tables = {"TAC028", "TAC061", "TAC029", "TCC029", "TCC030", "TCC031", "TCC024"},
        .billKinds = {{.kind = "TCC030", .name = "调整凭证", .objectNo = AdjustVoucherObject, .needsNumber = false, .mainTable = "TCC030"}},
        .objects = {{DeclaredObject::BaseData, "TAC028", "利润表项目设置", IncomeItemsObject},
                    {DeclaredObject::BaseData, "TAC028_2", "资产负债表项目设置", BalanceItemsObject},
                    {DeclaredObject::BaseData, "TAC029", "利润表数据来源关联", IncomeSourcesObject},
                    {DeclaredObject::BaseData, "TAC029_2", "资产负债表数据来源关联", BalanceSourcesObject},
                    {DeclaredObject::Report, "TAC070_1", "报表导入导出", StatementDataObject},
                    {DeclaredObject::Report, "TAC028_2REPORT", "资产负债表", BalanceReportObject},
                    {DeclaredObject::Report, "TAC028REPORT", "利润表", IncomeReportObject},
                    {DeclaredObject::Report, "TAC028_3REPORT", "现金流量表", CashFlowReportObject},
                    {DeclaredObject::Report, "TAC070_1REPORT", "合并资产负债表", UnitedBalanceObject},
                    {DeclaredObject::Report, "TAC070_2REPORT", "合并利润表", UnitedIncomeObject},
                    {DeclaredObject::Report, "TAC070_3REPORT", "合并现金流量表", UnitedCashFlowObject},
                    {DeclaredObject::Report, "TAC028_5REPORT", "工作底稿", WorkingPaperObject},
                    {DeclaredObject::BaseData, "TCC025", "辅助核算项目期初录入", ItemOpeningObject},
                    {DeclaredObject::Report, "TREPORTTCC001", "科目余额表", SubjectBalanceObject},
                    {DeclaredObject::Report, "TCC025_Report", "核算项目统计表", ItemStatisticsObject},
                    {DeclaredObject::Report, "TCC001REPORT", "往来余额表", CurrentBalanceObject},
                    {DeclaredObject::Report, "TCC007Report", "自动出账统计查询", PostingStatisticsObject}},
        .operations = operations(),
        .phrases = {{7129, "分栏项目必须打印，不能设为不打印项目！"},
                    {7131, "该报表项目已设置公式，请先删除公式！"},
                    {7132, "项目“%s”下还有项目，不能设为标签项！"},
                    {7133, "项目“%s”已设置公式，不能设为标签项！"},
                    {7134, "上级项目“%s”是标签项，不能有下级项目！"},
                    {7307, "期初"}},
        .catalogueTexts = {
            // The get-data procedures a data source of each statement may use.
            {"TAC030", "select ID,CalcExpressions as Code,CalcExpressions as Name,ReportObjectNo from TAC030 order by ReportObjectNo,ID"},
            // The items' data sources, and the old items each new item of a template carries on.
            {"TAC029", "select DataOriginNo as ID,DataOriginNo as Code,DataOrigin as Name,ReportProjNo,ExpressionsNo from TAC029 order by DataOriginNo"},
            // The auxiliary accounting items, those in use and all of them.
            {"TCC024_1", "select CalcProjNo as ID,CalcProjCode as Code,CalcProjName as Name,ParentProjNo as ParentNo,NoPath,NamePath,StopUseState "
                         "from TCC024 where StopUseState = 1 order by NoPath"},
            {"TCC024_All_1", "select CalcProjNo as ID,CalcProjCode as Code,CalcProjName as Name,ParentProjNo as ParentNo,NoPath,NamePath,StopUseState "
                             "from TCC024 order by NoPath"},
            {"TCC029", "select NewProjNo as ID,NewProjNo as Code,PrimaryProjNo as Name,NewTemplateNo,PrimaryTemplateNo from TCC029 "
                       "order by NewTemplateNo,NewProjNo,PrimaryProjNo"},
        },
        .menu = {.systems = {{StatementsSystem, "CWBB", "财务报表", "", 37, "B"}},
                 .objects = {{IncomeItemsObject, StatementsSystem, 1}, {BalanceItemsObject, StatementsSystem, 2},
                             {IncomeSourcesObject, StatementsSystem, 3}, {BalanceSourcesObject, StatementsSystem, 4},
                             {BalanceReportObject, StatementsSystem, 5}, {IncomeReportObject, StatementsSystem, 6},
                             {CashFlowReportObject, StatementsSystem, 7}, {UnitedBalanceObject, StatementsSystem, 8},
                             {UnitedIncomeObject, StatementsSystem, 9}, {UnitedCashFlowObject, StatementsSystem, 10},
                             {WorkingPaperObject, StatementsSystem, 11}, {AdjustVoucherObject, StatementsSystem, 12},
                             {StatementDataObject, StatementsSystem, 13}, {SubjectBalanceObject, StatementsSystem, 14}, {CurrentBalanceObject, StatementsSystem, 15},
                             {PostingStatisticsObject, StatementsSystem, 16}, {ItemOpeningObject, StatementsSystem, 17},
                             {ItemStatisticsObject, StatementsSystem, 18}},
                 .catalogues = {{StatementsSystem, "财务报表", "", 37}},
                 .entries = {{StatementsSystem, "2013", 1}, {StatementsSystem, "2015", 2}, {StatementsSystem, "2016", 3},
                             {StatementsSystem, "2017", 4}, {StatementsSystem, "2023", 5}, {StatementsSystem, "2024", 6},
                             {StatementsSystem, "2025", 7}, {StatementsSystem, "2026", 8}, {StatementsSystem, "2027", 9},
                             {StatementsSystem, "2028", 10}, {StatementsSystem, "2029", 11}, {StatementsSystem, "2019", 12},
                             {StatementsSystem, "2018", 13}, {StatementsSystem, "2031", 14}, {StatementsSystem, "2033", 15},
                             {StatementsSystem, "2034", 16}, {StatementsSystem, "2030", 17},
                             {StatementsSystem, "2032", 18}}},
        .rows = rows(),
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
