/*
 * Builds the declaration of the reports module: its tables, one report object with its operations
 * and menu place, the catalogue rows of the formula reports and a set of demonstration rows. Local
 * arrays hold what varies from row to row, and loops turn them into DeclaredRow entries that
 * reportsDeclaration() gathers into one object. The rows refer to each other through plain text
 * keys such as "DNP02", "YS001" or "COL3121", and nothing here checks them, so a renamed key has
 * to be changed in every array and formula that uses it.
 */
#include "database/schema/declarations/ReportsDeclaration.h"

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"

#include <QDate>

#include <tuple>

namespace orvia::schema::declarations {

namespace {

// The menu entry in reportsDeclaration() repeats this number as the text "1590", so the two must
// change together.
constexpr int ExteriorUnitReportObject = 1590;

// Days stored as days, so that every backend compares them as such.
Variant day(const char* text) { return DateTime::fromQDate(QDate::fromString(QString::fromLatin1(text), Qt::ISODate)); }
// The year × 100 + month a voucher of that day is numbered in.
int yearMonth(const char* text)
{
    // Expects an ISO date: "2026-01-15" gives 2026 * 100 + 1 = 202601. Text that does not parse
    // gives an invalid QDate, whose year and month are both 0, so the result is 0 and no error is
    // raised.
    const QDate d = QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
    return d.year() * 100 + d.month();
}

// The operations of a report form: each names the actions it shows (the
// actions whose design tag is 0 or more are hidden without one).
std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out;
    int sn = 0;
    // The handles must match those declared in reportsDeclaration(), where their captions and
    // actions stand. The number is raised before it is stored, so "28" gets 10 and "37" gets 100;
    // the gaps leave room to put an operation in between.
    for (const char* handle : {"28", "29", "30", "31", "32", "33", "34", "35", "36", "37"})
        out.push_back({ExteriorUnitReportObject, handle, sn += 10, false});
    return out;
}


// The get-data functions of the formula reports with their parameters, value
// types and code tables. "DNP16" only marks a cell entered by hand; the period
// type (DateType) every call may carry is no parameter of a function's own.
std::vector<DeclaredRow> functionRows()
{
    std::vector<DeclaredRow> out;
    const struct {
        const char* no; const char* name; const char* proc; const char* exp;
    } functions[] = {
        {"DNP16", "手工录入", "", "由手工录入或计算后保存的数据"},
        {"DNP01", "预算数", "GetBudgetFigure", "报表项目在期间内录入或保存的数据"},
        {"DNP02", "科目发生额", "GetLedgerAmount", "科目（含下级科目）在期间内凭证的发生额"},
    };
    // The expressions of report cells call a function by its number, as in "DNP02[...]", while
    // StorageProc names the procedure behind it. "DNP16" has an empty one because there is nothing
    // to fetch for a figure typed by hand.
    for (const auto& f : functions)
        out.push_back({"TAF224", {{"GetDataProcNo", f.no}, {"GetDataProcName", f.name}, {"StorageProc", f.proc}, {"GetDataType", 2},
                                  {"ExpressionsExp", f.exp}}});
    // The field common refers to a ParameNo of the commons array below, which gives the parameter
    // its type. A new parameter therefore needs an existing common entry or a new one there. The
    // order number starts again at 2 for each function.
    const struct {
        const char* function; const char* name; const char* caption; const char* common; int sn;
    } parameters[] = {
        {"DNP01", "BeginDate", "开始日期", "Date", 2},
        {"DNP01", "EndDate", "结束日期", "Date", 3},           {"DNP01", "ComNo", "公司", "ComNo", 4},
        {"DNP01", "DeptNo", "部门", "DeptNo", 5},              {"DNP01", "ReportProjNo", "报表项目", "Text", 6},
        {"DNP01", "ReportColumnNo", "报表列", "Text", 7},      {"DNP01", "RsField", "结果列", "Text", 8},
        {"DNP02", "BeginDate", "开始日期", "Date", 2},
        {"DNP02", "EndDate", "结束日期", "Date", 3},           {"DNP02", "ComNo", "公司", "ComNo", 4},
        {"DNP02", "DeptNo", "部门", "DeptNo", 5},              {"DNP02", "SubjectNo", "科目", "SubjectNo", 6},
        {"DNP02", "JDOrientation", "借贷方向", "Number", 7},   {"DNP02", "RsField", "结果列", "Text", 8},
    };
    // The stored reports' numbers: drawn from their own counter, which catches up with rows numbered before it.
    out.push_back({"NumberCounter", {{"CounterKey", "inc|taf215"}, {"Value", 0}}});
    // Names such as "BeginDate" and "ComNo" occur under both functions, so only function and
    // parameter name together tell the rows apart.
    for (const auto& p : parameters)
        out.push_back({"TAF318",
                       {{"GetDataProcNo", p.function}, {"ParameEnName", p.name}, {"ParameChsName", p.caption},
                        {"ObjectCommonParameName", p.common}, {"ListSn", p.sn}},
                       "GetDataProcNo,ParameEnName"});
    // Entries of type "R" take their value from a code table and name it; the others leave the
    // table empty. Each table named here has its row in the tables array below. For example, the
    // SubjectNo parameter of "DNP02" leads to the common entry "SubjectNo", from there to TAF134,
    // and so to the columns SubjectNo, SubjectName and SubjectCode.
    const struct {
        const char* no; const char* type; const char* table; const char* dispatch; int length;
    } commons[] = {
        {"Bool", "B", "", "", 0},         {"Text", "C", "", "", 100},           {"Date", "D", "", "", 0},
        {"Time", "DT", "", "", 0},        {"DateType", "N", "", "", 0},         {"Number", "NF", "", "", 0},
        {"ComNo", "R", "TAF022", "TAF022", 0}, {"DeptNo", "R", "TAF066", "TAF066", 0},
        {"SubjectNo", "R", "TAF134", "", 0},   {"Handler", "R", "TAF074", "TAF074_Handler", 0},
        {"ReportNo", "R", "TAF220", "TAF220", 0},
    };
    for (const auto& c : commons)
        out.push_back({"TAF319", {{"ParameNo", c.no}, {"ParameType", c.type}, {"NoTableName", c.table}, {"DispatchCode", c.dispatch},
                                  {"ParameLength", c.length}}});
    // Tells which columns of a code table hold number, name, code, parent, path and state. Only
    // TAF066 and TAF134 are trees and fill parent and path; an empty string marks a column the
    // entry does not name. TAF220 uses ReportNo as both number and code.
    const struct {
        const char* table; const char* no; const char* name; const char* code; const char* parent; const char* path; const char* state;
    } tables[] = {
        {"TAF022", "ComNo", "ComNm", "ComCode", "", "", "StopUseState"},
        {"TAF066", "DeptNo", "DeptNm", "DeptCode", "UP", "NoPath", "StopUseState"},
        {"TAF134", "SubjectNo", "SubjectName", "SubjectCode", "ParentSubjectNo", "NoPath", "StartState"},
        {"TAF074", "EmpNo", "EmpNm", "EmpCode", "", "", "StopUseState"},
        {"TAF220", "ReportNo", "ReportName", "ReportNo", "", "", ""},
    };
    for (const auto& t : tables)
        out.push_back({"TAF320", {{"NoTableName", t.table}, {"NoField", t.no}, {"NameField", t.name}, {"CodeField", t.code},
                                  {"ParentNoField", t.parent}, {"NoPathField", t.path}, {"StartStateField", t.state}}});
    // The statements (balance sheet, income statement) read the ledger.
    for (int kind : {1, 2})
        out.push_back({"TAC030", {{"ReportObjectNo", kind}, {"CalcExpressions", "GetLedgerAmount"}}, "ReportObjectNo,CalcExpressions"});
    return out;
}

// A budget report to try: three levels of expense items summed upwards, a
// two-row header, a manual column, the ledger's amounts beside it, their
// running total and the difference; figures of two months for the head
// company and the vouchers behind the actual amounts.
std::vector<DeclaredRow> demoRows()
{
    std::vector<DeclaredRow> out;
    // The list of functions covers those the cells below call, "DNP02" and "DNP16". The other rows
    // of this report attach to it through "YS001".
    out.push_back({"TAF220", {{"ReportNo", "YS001"}, {"ReportName", "费用预算执行表"}, {"ReportListKind", "1"},
                              {"ParalExpressionsList", "DNP01,DNP02,DNP16"}, {"ReportParameList", "ComNo"},
                              {"ExamineManList", ""}, {"RecManNo", "0001"}}});
    // A path lists the item's ancestors and then the item itself, so a subtree shares its prefix:
    // "/RN3110/RN3111/" begins the paths of RN3112 and RN3113. Parent, path and level state the
    // same position three times and must agree. The order number counts within one parent, which
    // is why RN3112 and RN3111 both have 1.
    const struct {
        const char* no; const char* name; const char* parent; const char* path; int level; int sn; const char* formula;
    } items[] = {
        {"RN3110", "费用合计", "", "/RN3110/", 1, 1, "SUM[RN3110]"},
        {"RN3111", "管理费用", "RN3110", "/RN3110/RN3111/", 2, 1, "SUM[RN3111]"},
        {"RN3112", "办公费", "RN3111", "/RN3110/RN3111/RN3112/", 3, 1, ""},
        {"RN3113", "差旅费", "RN3111", "/RN3110/RN3111/RN3113/", 3, 2, ""},
        {"RN3114", "销售费用", "RN3110", "/RN3110/RN3114/", 2, 2, ""},
        {"RN3115", "月人均费用", "", "/RN3115/", 1, 2, "RN3110/10"},
    };
    // ProjEnterQuan follows from the level: the top items get 0, RN3111 gets 1 and RN3112 gets 2.
    for (const auto& i : items)
        out.push_back({"TAF221", {{"ReportNo", "YS001"}, {"ReportProjNo", i.no}, {"ReportProjName", i.name}, {"ParentNo", i.parent},
                                  {"NoPath", i.path}, {"Level", i.level}, {"ListSn", i.sn}, {"ProjExpressions", i.formula},
                                  {"ProjEnterQuan", i.level - 1}}});
    // The bar splits a caption into its header rows, and the two columns beginning with "实际" share
    // the upper one. The formulas name other columns by number: the running total adds up COL3121,
    // and the difference takes COL3121 from COL3120.
    const struct {
        const char* no; const char* name; int sn; const char* formula;
    } columns[] = {
        {"COL3120", "预算|本月", 1, ""},
        {"COL3121", "实际|本月", 2, ""},
        {"COL3122", "实际|累计", 3, "ADDUP[COL3121]"},
        {"COL3123", "差额", 4, "COL3120-COL3121"},
    };
    for (const auto& c : columns)
        out.push_back({"TAF230", {{"ReportColumnNo", c.no}, {"ReportColumnNm", c.name}, {"AscrReportNo", "YS001"}, {"ListSn", c.sn},
                                  {"ColumnExpressions", c.formula}}});
    // Item and column together identify a cell. The three lowest budget cells are entered by hand,
    // and the actual cells beside them read one ledger subject each, which must exist among the
    // subjects below. RN3115 takes a tenth of the total's actual cell: with January's 15400 that
    // is 1540.
    const struct {
        const char* row; const char* column; const char* formula; int mark;
    } cells[] = {
        {"RN3112", "COL3120", "DNP16", 3},
        {"RN3113", "COL3120", "DNP16", 3},
        {"RN3114", "COL3120", "DNP16", 3},
        {"RN3112", "COL3121", "DNP02[DateType=0;SubjectNo=660201]", 0},
        {"RN3113", "COL3121", "DNP02[DateType=0;SubjectNo=660202]", 0},
        {"RN3114", "COL3121", "DNP02[DateType=0;SubjectNo=6601]", 0},
        {"RN3110", "COL3121", "", 1},
        {"RN3111", "COL3121", "", 1},
        {"RN3115", "COL3121", "CELL[RN3110|COL3121]/10", 0},
    };
    for (const auto& c : cells)
        out.push_back({"TAF222", {{"ReportProjNo", c.row}, {"ReportColumnNo", c.column}, {"Expressions", c.formula},
                                  {"ExpressionsMark", c.mark}},
                       "ReportProjNo,ReportColumnNo"});
    // The budget bills and the vouchers below carry the same company "01".
    out.push_back({"TAF233", {{"ReportNo", "YS001"}, {"ComNo", "01"}}, "ReportNo,ComNo"});
    const struct {
        const char* bill; const char* month; int64_t office; int64_t travel; int64_t sales;
    } figures[] = {{"YS-2026-01", "2026-01-01", 3000, 5000, 8000}, {"YS-2026-02", "2026-02-01", 3200, 4000, 9000}};
    // Each month becomes one TAF231 head and three TAF232 lines joined by the bill number. The
    // lines fill just the COL3120 cells marked "DNP16". January's budget comes to 3000 + 5000 +
    // 8000 = 16000 and February's to 16200.
    for (const auto& f : figures) {
        out.push_back({"TAF231", {{"BlKindNo", "TAF231"}, {"BlNo", f.bill}, {"ReportNo", "YS001"}, {"ComNo", "01"}, {"YearMonth", day(f.month)},
                                  {"BlProcStateNo", "STA"}, {"BlActStateNo", "Active"}, {"RecManNo", "0001"}, {"RecDt", day(f.month)}}});
        const std::pair<const char*, int64_t> lines[] = {{"RN3112", f.office}, {"RN3113", f.travel}, {"RN3114", f.sales}};
        for (const auto& [row, sum] : lines)
            out.push_back({"TAF232", {{"BlNo", f.bill}, {"ReportProjNo", row}, {"ReportColumnNo", "COL3120"},
                                      {"Sum", Variant(Currency::fromInt(sum))}},
                           "BlNo,ReportProjNo,ReportColumnNo"});
    }
    const struct {
        const char* no; const char* code; const char* name; const char* parent; const char* path; int level;
    } subjects[] = {
        {"6601", "6601", "销售费用", "", "/6601/", 1},
        {"6602", "6602", "管理费用", "", "/6602/", 1},
        {"660201", "660201", "办公费", "6602", "/6602/660201/", 2},
        {"660202", "660202", "差旅费", "6602", "/6602/660202/", 2},
        {"1002", "1002", "银行存款", "", "/1002/", 1},
        {"6001", "6001", "主营业务收入", "", "/6001/", 1},
        {"6401", "6401", "主营业务成本", "", "/6401/", 1},
    };
    // The first digit of the code picks the subject type: "1002" gets "1", "6601" gets "5". The
    // number is wrapped in a QByteArray because == on two plain char pointers would compare
    // addresses instead of text; only "6001" gets -1.
    for (const auto& s : subjects)
        out.push_back({"TAF134", {{"SubjectNo", s.no}, {"SubjectCode", s.code}, {"SubjectName", s.name}, {"ParentSubjectNo", s.parent},
                                  {"SubjectLevel", s.level}, {"NoPath", s.path}, {"StartState", 1},
                                  // Assets and profit and loss of the chart; income stands on the credit side.
                                  {"SubjectTypeNo", s.code[0] == '1' ? "1" : "5"}, {"JDOrientation", QByteArray(s.no) == "6001" ? -1 : 1}}});
    // The expenses to hold against the budget: January has 2800 + 5600 + 7000 = 15400, which
    // leaves a difference of 600, and February has 16400, which gives -200. The running total
    // after February is 31800.
    const struct {
        int id; const char* day; const char* subject; int64_t sum;
    } vouchers[] = {{3110, "2026-01-15", "660201", 2800}, {3111, "2026-01-20", "660202", 5600}, {3112, "2026-01-25", "6601", 7000},
                    {3113, "2026-02-12", "660201", 3100}, {3114, "2026-02-18", "660202", 3500}, {3115, "2026-02-26", "6601", 9800}};
    // A voucher is one TCC001 head and two TCC002 lines of the same sum, debit (1) on the expense
    // and credit (-1) on "1002", so it balances. Its serial number comes from the id: 3110 gives 1
    // and 3115 gives 6, so a new id must stay above 3109.
    for (const auto& v : vouchers) {
        out.push_back({"TCC001", {{"VoucherID", v.id}, {"ComNo", "01"}, {"VoucherDt", day(v.day)}, {"VoucherTypeNo", "记"},
                                  {"VoucherYM", yearMonth(v.day)}, {"VoucherSn", v.id - 3109}, {"RecManNo", "0001"}},
                       "VoucherID"});
        out.push_back({"TCC002", {{"VoucherID", v.id}, {"RowMark", 1}, {"RowNo", 1}, {"Brief", "费用报销"}, {"SubjectNo", v.subject},
                                  {"JDOrientation", 1}, {"Sum", Variant(Currency::fromInt(v.sum))}},
                       "VoucherID,RowMark"});
        out.push_back({"TCC002", {{"VoucherID", v.id}, {"RowMark", 2}, {"RowNo", 2}, {"Brief", "费用报销"}, {"SubjectNo", "1002"},
                                  {"JDOrientation", -1}, {"Sum", Variant(Currency::fromInt(v.sum))}},
                       "VoucherID,RowMark"});
    }
    // The sales of two months and their cost, booked to income (credit) and cost (debit), for the
    // dynamic report "利润简表": its items read the subjects' credit and debit amounts.
    for (const auto& [name, no, proc, exp] :
         {std::tuple{"借方发生额", "DPN11", "GetLedgerDebitAmount", "科目（含下级科目）在期间内凭证的借方发生额"},
          std::tuple{"贷方发生额", "DPN12", "GetLedgerCreditAmount", "科目（含下级科目）在期间内凭证的贷方发生额"}})
        out.push_back({"TAF224", {{"GetDataProcNo", no}, {"GetDataProcName", name}, {"StorageProc", proc}, {"GetDataType", 2},
                                  {"ExpressionsExp", exp}}});
    // The ids continue clear of the expense vouchers, since VoucherID is the key in both sets, and
    // the dates lie outside the two budgeted months. Sales less cost give 56000 - 41000 = 15000
    // for November and 72000 - 53000 = 19000 for December.
    const struct {
        int id; const char* day; const char* debit; const char* credit; int64_t sum; const char* brief;
    } sales[] = {{3120, "2026-11-28", "1002", "6001", 56000, "销售收入"}, {3121, "2026-11-28", "6401", "1405", 41000, "结转销售成本"},
                 {3122, "2026-12-20", "1002", "6001", 72000, "销售收入"}, {3123, "2026-12-20", "6401", "1405", 53000, "结转销售成本"}};
    // The cost vouchers credit this stock subject, which the subjects array above does not
    // contain.
    out.push_back({"TAF134", {{"SubjectNo", "1405"}, {"SubjectCode", "1405"}, {"SubjectName", "库存商品"}, {"ParentSubjectNo", ""},
                              {"SubjectLevel", 1}, {"NoPath", "/1405/"}, {"StartState", 1}, {"SubjectTypeNo", "1"}, {"JDOrientation", 1}}});
    for (const auto& v : sales) {
        out.push_back({"TCC001", {{"VoucherID", v.id}, {"ComNo", "01"}, {"VoucherDt", day(v.day)}, {"VoucherTypeNo", "记"},
                                  {"VoucherYM", yearMonth(v.day)}, {"VoucherSn", v.id - 3109}, {"RecManNo", "0001"}},
                       "VoucherID"});
        int mark = 0;
        // The debit side comes first and gets mark 1, the credit side gets mark 2. The mark is
        // part of the row's key, so it must differ between the two lines of a voucher.
        for (const auto& [subject, side] : {std::pair{v.debit, 1}, std::pair{v.credit, -1}}) {
            ++mark;
            out.push_back({"TCC002", {{"VoucherID", v.id}, {"RowMark", mark}, {"RowNo", mark}, {"Brief", v.brief}, {"SubjectNo", subject},
                                      {"JDOrientation", side}, {"Sum", Variant(Currency::fromInt(v.sum))}},
                           "VoucherID,RowMark"});
        }
    }
    return out;
}

} // namespace

const ModuleDeclaration& reportsDeclaration()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference
    // and the row functions run only once. Designated initialisers must follow the order in which
    // ModuleDeclaration declares its members.
    static const ModuleDeclaration declaration{
        .module = "reports",
        .tables = {"TAF223", "TAF224", "TAF230", "TAF231", "TAF232", "TAF233", "TAF318", "TAF319", "TAF320", "TAF350",
                   "TAC030", "TAC070", "TAC071"},
        .objects = {{DeclaredObject::Report, "TAF071_R", "外部单位统计表", ExteriorUnitReportObject}},
        .handles = {{"28", "制表", "actQuery"},
                    {"29", "导出", "actExportExcel,actExportXML"},
                    {"30", "打印", "actPrint,actPreview,actPrintDesign,ActMunePrint"},
                    {"31", "载入报表", "ActionSave,ActionOpen"},
                    {"32", "维护报表架", "ActEditReportCarcase"},
                    {"33", "报表数据", "VQ_2_actSaveReportToFile,VQ_2_actSaveReportToTable,VQ_2_actViewReportData,VQ_2_actReportData"},
                    {"34", "配置", "ActConfigure"},
                    {"35", "隐藏为零列", "VQ_2_ActShowZerocol"},
                    {"36", "工作底稿", "ActWordScript"},
                    {"37", "关联报表", "VQ_2_ActRelatingReport"}},
        .operations = operations(),
        .menu = {
            .objects = {{ExteriorUnitReportObject, "1", 90}},
            .entries = {{"21", "1590", 90}},
        },
        .rows = functionRows(),
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
