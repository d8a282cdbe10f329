/*
 * Builds the one ModuleDeclaration that describes expense claims, expense applications,
 * shared-cost bills and accrual bills, with the base data and reports around them. The first call
 * of expensesDeclaration() runs operations(), rows() and demoRows() and keeps their results in a
 * static object, which later calls return again. These builders only produce plain lists of
 * operations and table rows. Object numbers tie the parts together, so the same number has to
 * appear in the operations, the object list and the menu. Demo rows refer to one another by number
 * too, and addNamePaths() has to run after the last subject is listed.
 */
#include "database/schema/declarations/ExpensesDeclaration.h"

#include "platform/core/Currency.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <tuple>

namespace orvia::schema::declarations {

namespace {

// These numbers are repeated as string literals in the menu's .entries ("3701" for ClaimObject,
// for example). A number changed here has to be changed there by hand, as the compiler cannot tie
// the two together.
constexpr int ClaimObject = 3701;
constexpr int ApplicationObject = 3730;
constexpr int SharedCostObject = 3731;
constexpr int AccrualObject = 3732;
// The base data objects from here to ItineraryObject, with the city and expense levels below,
// share one loop in operations() and so the same five basic handles. Quotas and standards have
// lists of their own there.
constexpr int SummaryObject = 3760;
constexpr int ClassObject = 3761;
constexpr int BillTypeObject = 3762;
constexpr int SubjectObject = 3763;
constexpr int SharedSubjectObject = 3764;
constexpr int ClaimableSubjectObject = 3765;
constexpr int ItineraryObject = 3766;
constexpr int QuotaObject = 3733;
constexpr int CityLevelObject = 3734;
constexpr int ExpenseLevelObject = 3735;
constexpr int StandardObject = 3736;
// The expense statistics report.
constexpr int ExpenseReportObject = 3737;
// The budget statistics report.
constexpr int BudgetReportObject = 3738;
// The budget subject report.
constexpr int BudgetSubjectReportObject = 3739;
// The apportioned expenses of claims and of shared-cost bills, and the accrued expenses.
constexpr int ClaimSharesReportObject = 3750;
constexpr int SharedCostReportObject = 3751;
constexpr int AccrualReportObject = 3752;
// The expense applications report.
constexpr int ApplicationReportObject = 3753;
// The period quota report.
constexpr int QuotaReportObject = 3754;
// The system number groups .systems with .objects in the menu, the catalogue number groups
// .catalogues with .entries. Both are "29" here, but they are separate keys and each has to match
// its own pair of lists.
constexpr const char* ExpensesSystem = "29";
constexpr const char* ExpensesCatalogue = "29";

// Turns cents into the scaled integer that fromScaled takes, 100 scaled units to a cent. 30000
// cents become 3000000 scaled units, the amount 300.00. Amounts stay integers all the way, so no
// rounding enters the demo sums.
Variant money(int64_t cents) { return Variant(Currency::fromScaled(cents * 100)); }

// Lists which operations each object offers and in what order. The third value of an entry is its
// sequence number, raised in steps of ten, which leaves room to place an operation between two
// others without renumbering.
std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out;
    // sn is raised before it is stored, so a list that starts from 10 has 20 as its first number.
    // The sixteen handles of a claim get 20 to 170, and the payment handles after them carry on
    // with 180, 190 and 200 because sn is not reset in between.
    int sn = 10;
    for (const char* handle : {"104", "201", "203", "204", "207", "290", "291", "3711", "3712", "3713", "3714", "3715", "3716", "3717",
                               "3718", "3719"})
        out.push_back({ClaimObject, handle, sn += 10, false});
    // The payments page of a claim: pay, take a payment back, confirm it.
    for (const char* handle : {"297", "209", "208"}) out.push_back({ClaimObject, handle, sn += 10, false});
    // Each object's numbering starts afresh. Without this reset the applications would go on from
    // 210 instead of starting at 20.
    sn = 10;
    for (const char* handle : {"104", "201", "203", "204", "207"})
        out.push_back({ApplicationObject, handle, sn += 10, false});
    // Shared-cost bills and accrual bills get the same five handles as applications, yet stay
    // separate entries, as operations are declared by object and not by the table that the two
    // kinds share.
    sn = 10;
    for (const char* handle : {"104", "201", "203", "204", "207"})
        out.push_back({SharedCostObject, handle, sn += 10, false});
    sn = 10;
    for (const char* handle : {"104", "201", "203", "204", "207"})
        out.push_back({AccrualObject, handle, sn += 10, false});
    // Quotas are added, edited, deleted, stopped and changed (a stopped row and its successor).
    sn = 10;
    // The last two handles, 3740 and 3741, are the quota's own; their captions and action names
    // stand in .handles of the declaration. The six numbers run from 20 to 70.
    for (const char* handle : {"104", "201", "203", "204", "3740", "3741"}) out.push_back({QuotaObject, handle, sn += 10, false});
    // The travel standards are looked at and changed.
    out.push_back({StandardObject, "104", 10, false});
    out.push_back({StandardObject, "203", 20, false});
    // The report is run, printed, exported and limited to the operator's data (301).
    sn = 0;
    // sn is set to 0 once before both loops and runs on from report to report: the first report
    // gets 10 to 40, the second 50 to 80 and the eighth 290 to 320. The order within a report is
    // kept, but the numbers of a report depend on its place in this list, so inserting one shifts
    // those after it.
    for (const int report : {ExpenseReportObject, BudgetReportObject, BudgetSubjectReportObject, ClaimSharesReportObject, SharedCostReportObject,
                             AccrualReportObject, ApplicationReportObject, QuotaReportObject})
        for (const char* handle : {"28", "29", "30", "301"}) out.push_back({report, handle, sn += 10, false});
    // An expense level's employees are kept through its own operation.
    out.push_back({ExpenseLevelObject, "3742", 100, false});
    // The subjects' links to expense classes are their operation 53.
    out.push_back({SubjectObject, "53", 5, false});
    // Here sn is reset for each object, so all nine number their handles 20 to 60. The two extra
    // operations pushed above fit around that range: 53 of the subjects, with number 5, sorts
    // before it, and 3742 of the expense levels, with number 100, after it.
    for (int object : {SummaryObject, ClassObject, BillTypeObject, SubjectObject, SharedSubjectObject, ClaimableSubjectObject, ItineraryObject,
                       CityLevelObject, ExpenseLevelObject}) {
        sn = 10;
        for (const char* handle : {"104", "201", "203", "204", "207"}) out.push_back({object, handle, sn += 10, false});
    }
    return out;
}

// Makes a switch row of TAS115. The value of on goes straight into StopUseState, where a true
// value means in use, contrary to what the column name suggests; the demo rows and the catalogue
// queries read 1 the same way.
DeclaredRow function(const char* no, const char* name, bool on, int startType = 0)
{
    return {"TAS115", {{"FunctionNo", no}, {"FunctionName", name}, {"StopUseState", Variant(on)}, {"UserIfStart", 1},
                       {"OutStartState", 1}, {"StartType", startType}}};
}

// Makes a setting row of TAS007. The value is always given as text, also where it is a digit such
// as "1". The row names CfgNo as its identifying column, so a setting number may be declared once
// only.
DeclaredRow config(const char* no, const char* text, const char* exp)
{
    return {"TAS007", {{"CfgNo", no}, {"CfgText", text}, {"Exp", exp}}, "CfgNo"};
}

// The read-only window of a bill (a claim, or the cash or bank payment of claims): its query and the fields of
// its two areas, placed by column and row.
void browseLayout(std::vector<DeclaredRow>& rows, const char* kind, const char* view, const char* numberField,
                  std::initializer_list<std::tuple<const char*, const char*, int, int>> places)
{
    // The query text is put together from the view and the bill kind: for claims it reads SELECT *
    // FROM VCA004 WHERE BlKindNo = 'TCA004'. Both go in as they stand, without quoting, so pass
    // fixed names that contain no quote. The view name is stored a second time in ChsNo.
    rows.push_back({"TAS090",
                    {{"BlKindNo", kind}, {"AskSentence", QStringLiteral("SELECT * FROM %1 WHERE BlKindNo = '%2'").arg(QLatin1String(view), QLatin1String(kind))},
                     {"BlNoFieldName", numberField}, {"ChsNo", view}},
                    "BlKindNo"});
    // Column and row count from 1 within each area, so the same position may occur once in area
    // "1" and once in area "2". A field can be placed only once for a kind, because kind and field
    // name together identify the row.
    for (const auto& [field, area, col, row] : places)
        rows.push_back({"TAS091", {{"BlKindNo", kind}, {"FieldName", field}, {"AreaNo", area}, {"ColNo", col}, {"RowNo", row}}, "BlKindNo,FieldName"});
}

// Holds the settings and window layouts of the module, as opposed to the sample data of
// demoRows(). The order of the rows matters little within the function, except that each
// browseLayout() call puts the window row before its field rows.
std::vector<DeclaredRow> rows()
{
    std::vector<DeclaredRow> out = {
        {"TAS033", {{"BlKindNo", "TCA004"}, {"IFNeedCheck", 0}}},
        // "0": a claim that fails the check is not saved; "1": it is saved and waits for an approval action.
        config("TCA004_YS", "1", "报销预算控制方式"),
        config("TCA004_CL", "1", "报销差旅标准控制方式"),
        // Amounts of claims are kept in it; receipts in other currencies come to it at their rate.
        config("BWB", "RMB", "本位币"),
        // "我的单据": the claims the operator made, by the day he made them.
        {"TAS089", {{"BlKindNo", "TCA004"}, {"ApplicationType", 1}, {"FieldRegMessage", "TCA004,ChargeExpenseNo,RecManNo,RecDt,我制单的,制单日期,1"}},
         "BlKindNo,ApplicationType"},
    };
    // Each place reads field, area, column, row. {"pDt", "1", 2, 1} is the second column in the
    // first row of area "1", while {"ExpenseSum", "2", 1, 1} starts area "2" with a count of its
    // own.
    browseLayout(out, "TCA004", "VCA004", "ChargeExpenseNo",
                 {{"ChargeExpenseNo", "1", 1, 1}, {"pDt", "1", 2, 1}, {"ComNm", "1", 3, 1}, {"DeptNm", "1", 1, 2}, {"EmpNm", "1", 2, 2},
                  {"BudgetSubjectName", "1", 3, 2}, {"SquareManName", "1", 1, 3}, {"ExpenseSum", "2", 1, 1}, {"BlProcStateName", "2", 2, 1},
                  {"Memo", "2", 3, 1}});
    // The payments of claims, cash and bank alike.
    for (const char* kind : {"TCB002_1", "TCB002_2"})
        browseLayout(out, kind, "VCB002_5", "PayBN",
                     {{"PayBN", "1", 1, 1}, {"SquareDt", "1", 2, 1}, {"BlKindName", "1", 3, 1}, {"RecManName", "1", 1, 2}, {"RecDt", "1", 2, 2},
                      {"SquareSum", "2", 1, 1}, {"BlProcStateName", "2", 2, 1}, {"AffirmDt", "2", 3, 1}, {"Memo", "2", 1, 2}});
    return out;
}

// The subjects' name paths, as their forms keep them beside the number paths
// (the reports' subject levels are named from them).
void addNamePaths(std::vector<DeclaredRow>& rows)
{
    // The two tables spell their path column differently, Nopath in TAC001 and NoPath in TAC022,
    // and the lookup below compares names exactly. With the wrong spelling the path would read as
    // empty and the name path would come out as "//".
    const struct {
        const char *table, *no, *name, *path;
    } charts[] = {{"TAC001", "ChargeSubjectNo", "ChargeSubjectName", "Nopath"}, {"TAC022", "CommonApportSubjectNo", "CommonApportSubjectName", "NoPath"}};
    // Finds a column by going through the row's name and value pairs. A column that the row does
    // not have gives an empty string and no error, which is how the loop below recognises a
    // subject without a NamePath.
    const auto value = [](const DeclaredRow& row, const char* column) {
        for (const auto& [name, v] : row.values)
            if (QLatin1String(name) == QLatin1String(column)) return v.toStringOr(QString());
        return QString();
    };
    // Each chart is handled in two passes, first collecting all names and then building the paths.
    // A parent is therefore found even if it is listed after its child.
    for (const auto& chart : charts) {
        // The map is new for each chart, so an equal number in the other chart cannot lend its
        // name to a path.
        QHash<QString, QString> names;
        for (const DeclaredRow& row : rows)
            if (QLatin1String(row.table) == QLatin1String(chart.table)) names.insert(value(row, chart.no), value(row, chart.name));
        // Rows of other tables are passed over, and so are subjects that already bring a NamePath.
        // A path written by hand thus wins over the derived one, and a second run would change
        // nothing.
        for (DeclaredRow& row : rows) {
            if (QLatin1String(row.table) != QLatin1String(chart.table) || !value(row, "NamePath").isEmpty()) continue;
            QStringList path;
            // "/FY01/FY0101/FY010101/" is split into three numbers, the empty parts at both ends
            // being dropped, and becomes "/管理费用/办公费/办公用品/". A number that is not among the rows
            // adds an empty name, which shows up as a double slash in the result.
            for (const QString& no : value(row, chart.path).split(u'/', Qt::SkipEmptyParts)) path << names.value(no);
            // The new column is added to the row's own values. The rows list itself does not grow
            // here, so the loop's reference to the row stays valid.
            row.values.emplace_back("NamePath", Variant(u'/' + path.join(u'/') + u'/'));
        }
    }
}

// A subject tree under the expense root, four bill types and a budget of
// department 030101 with two lines, one claim made and one in force.
std::vector<DeclaredRow> demoRows()
{
    // Makes an expense subject (PayoutType "FYZC") in use. The path has to list the numbers from
    // the root down to the subject itself, with a slash at each end, since addNamePaths() reads
    // the names off it. budget and travel are 0 or 1. Subjects that need further columns, such as
    // the quota marks of FY0104, are written out in full instead.
    auto subject = [](const char* no, const char* code, const char* name, const char* parent, const char* path, int budget, int travel) {
        return DeclaredRow{"TAC001",
                           {{"ChargeSubjectNo", no}, {"ChargeSubjectCode", code}, {"ChargeSubjectName", name}, {"ParentNo", parent},
                            {"Nopath", path}, {"PayoutType", "FYZC"}, {"BudgetContlMark", budget}, {"TravelMark", travel},
                            {"StopUseState", 1}}};
    };
    // The number serves as the code as well. The type "05" is written out separately because it
    // also carries the DefaultMark.
    auto billType = [](const char* no, const char* name) {
        return DeclaredRow{"TAC004", {{"BillTypeNo", no}, {"BillTypeCode", no}, {"BillTypeName", name}, {"StopUseState", 1}}};
    };
    // Allows a bill type for a subject, without any control over its amount. The three links of
    // the travel subject FY0102 are written out in full because they add a ContlMark and, for the
    // daily allowance, an expression.
    auto link = [](const char* subject, const char* type) {
        return DeclaredRow{"TAC007", {{"ChargeSubjectNo", subject}, {"BillTypeNo", type}, {"PayoutType", "FYZC"}}, "ChargeSubjectNo,BillTypeNo"};
    };
    // Of the switches only budget control (40) and apportionment (84) are on. The amounts are
    // chosen to fit together: the budget gives 5000.00 to FY01 and 1000.00 to FY0101 below it, and
    // the office claims further down are booked on FY010101, under both lines. FY0104 is the only
    // subject with a SectionRationMark of 1, so it alone appears in the TCA029 catalogue. The
    // allowance expression (TOTALDAY+1)*100 gives 300 when TOTALDAY is 2.
    std::vector<DeclaredRow> rows{
        function("1", "外币核算", false),
        function("40", "报销预算控制", true),
        function("41", "报销差旅标准控制", false),
        function("61", "资产性支出", false),
        function("77", "员工可报销科目", false),
        function("84", "费用分摊", true),
        function("123", "计提冲销支出", false),
        function("78", "支出申请按票据检查", false),
        subject("FY01", "01", "管理费用", "", "/FY01/", 1, 0),
        subject("FY0101", "0101", "办公费", "FY01", "/FY01/FY0101/", 1, 0),
        subject("FY010101", "010101", "办公用品", "FY0101", "/FY01/FY0101/FY010101/", 1, 0),
        subject("FY0102", "0102", "差旅费", "FY01", "/FY01/FY0102/", 0, 1),
        subject("FY0103", "0103", "业务招待费", "FY01", "/FY01/FY0103/", 0, 0),
        // Communication costs are held to each employee's monthly quota.
        {"TAC001",
         {{"ChargeSubjectNo", "FY0104"}, {"ChargeSubjectCode", "0104"}, {"ChargeSubjectName", "通讯费"}, {"ParentNo", "FY01"}, {"Nopath", "/FY01/FY0104/"},
          {"PayoutType", "FYZC"}, {"BudgetContlMark", 0}, {"TravelMark", 0}, {"SectionRationMark", 1}, {"SectionRationType", 0},
          {"SectionRationContlType", 0}, {"StopUseState", 1}}},
        {"TCA029", {{"RationNo", "DE0001"}, {"SubjectNo", "FY0104"}, {"EmpNo", "0003"}, {"StandardSum", money(30000)}, {"StartDt", "2026-01-01"}, {"StopUseMark", 1}},
         "RationNo"},
        {"TCA029", {{"RationNo", "DE0002"}, {"SubjectNo", "FY0104"}, {"EmpNo", "0022"}, {"StandardSum", money(20000)}, {"StartDt", "2026-01-01"}, {"StopUseMark", 1}},
         "RationNo"},
        // A third employee's quota was changed: the first row stopped, its successor in use.
        {"TCA029", {{"RationNo", "DE0003"}, {"SubjectNo", "FY0104"}, {"EmpNo", "0005"}, {"StandardSum", money(15000)}, {"StartDt", "2026-01-01"}, {"StopUseMark", 0}},
         "RationNo"},
        {"TCA029", {{"RationNo", "DE0004"}, {"SubjectNo", "FY0104"}, {"EmpNo", "0005"}, {"StandardSum", money(25000)}, {"StartDt", "2026-07-01"}, {"StopUseMark", 1}},
         "RationNo"},
        link("FY0104", "02"),
        billType("01", "增值税发票"),
        billType("02", "普通发票"),
        billType("03", "车船票"),
        billType("04", "住宿票"),
        {"TAC004", {{"BillTypeNo", "05"}, {"BillTypeCode", "05"}, {"BillTypeName", "收据"}, {"StopUseState", 1}, {"DefaultMark", 1}}},
        link("FY010101", "01"),
        link("FY010101", "02"),
        // The travel subject's fares and lodging are held to the standards, receipts of
        // daily allowances computed from the trip's days.
        {"TAC007", {{"ChargeSubjectNo", "FY0102"}, {"BillTypeNo", "03"}, {"PayoutType", "FYZC"}, {"ContlMark", 2}, {"ListSn", 1}}, "ChargeSubjectNo,BillTypeNo"},
        {"TAC007", {{"ChargeSubjectNo", "FY0102"}, {"BillTypeNo", "04"}, {"PayoutType", "FYZC"}, {"ContlMark", 2}, {"ListSn", 2}}, "ChargeSubjectNo,BillTypeNo"},
        {"TAC007",
         {{"ChargeSubjectNo", "FY0102"}, {"BillTypeNo", "05"}, {"PayoutType", "FYZC"}, {"ContlMark", 3}, {"CalcExpressions", "(TOTALDAY+1)*100"}, {"ListSn", 3}},
         "ChargeSubjectNo,BillTypeNo"},
        link("FY0103", "02"),
        {"TCA002",
         {{"BlNo", "YS2612010001"}, {"BlKindNo", "TCA002"}, {"BudgetName", "综合部十二月预算"}, {"ComNo", "01"}, {"DeptNo", "030101"},
          {"BudgetStartDt", "2026-12-01"}, {"BudgetCloseDt", "2026-12-31"}, {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"}},
         "BlNo"},
        {"TCA003", {{"BlNo", "YS2612010001"}, {"RowNo", 1}, {"RowMark", 1}, {"BudgetSubjectNo", "FY01"}, {"BudgetSum", money(500000)}, {"AdjSum", money(0)}},
         "BlNo,RowNo"},
        {"TCA003", {{"BlNo", "YS2612010001"}, {"RowNo", 2}, {"RowMark", 2}, {"BudgetSubjectNo", "FY0101"}, {"BudgetSum", money(100000)}, {"AdjSum", money(0)}},
         "BlNo,RowNo"},
    };
    // Claims of employee 0003 in each state: made, held over the budget's office line, in force and unpaid, in force and paid.
    const struct {
        // Starts with the number prefix that the declaration gives the bill kind, here BX,
        // followed by the date as yymmdd and four digits: BX2612100001 is the first of 2026-12-10.
        // It fills both ChargeExpenseNo and BlNo.
        const char* no;
        // Has to be linked to bill type "02" above, as the receipt line of each claim uses that
        // type. FY010101 and FY0103 both are.
        const char* subject;
        // Used for the claim, its receipt and its share alike, so that the three agree. The tax is
        // zero, which makes the untaxed sum equal to the full one.
        int64_t cents;
        // MAK is made and not yet in force, UBD held for being over the budget, REA in force. The
        // second claim is for 1200.00 and so exceeds the 1000.00 of line FY0101 by itself, while
        // the first one with 320.00 stays within it.
        const char* state;
        // The budget bill that the claim is charged to, or nullptr for a claim outside any budget.
        const char* budget;
        // There are three cases here: nullptr for a claim not in force, which gets no TCC010 row
        // at all; "" for one in force and unpaid, whose row has a null PayBN; and a payment number
        // for a paid one. Test the pointer before its first character, as the code below does.
        const char* paidBy; // the payment that settled it, "" for none
        const char* memo;
    } claims[] = {
        {"BX2612100001", "FY010101", 32000, "MAK", "YS2612010001", nullptr, "购买打印纸"},
        {"BX2612100002", "FY010101", 120000, "UBD", "YS2612010001", nullptr, "购买办公桌椅"},
        {"BX2612100003", "FY0103", 58000, "REA", nullptr, "", "客户来访招待"},
        {"BX2612100004", "FY0103", 26000, "REA", nullptr, "FK2612180001", "供应商来访招待"},
    };
    // Each claim yields a head row, one receipt row and one share row, and a payable in TCC010
    // only when it is in force. The payable's number is "CA" followed by the claim's number, so it
    // stays unique as long as the claim's number does.
    for (const auto& c : claims) {
        // BudgetBlNo and ShiftToBlKindNo go together: the second tells the kind of bill the first
        // refers to, TCA002 for a budget. Both are null for a claim without a budget, so set or
        // clear them as a pair.
        rows.push_back({"TCA004",
                        {{"ChargeExpenseNo", c.no}, {"BlNo", c.no}, {"ComNo", "01"}, {"DeptNo", "030101"}, {"EmpNo", "0003"},
                         {"BudgetBlNo", c.budget ? Variant(c.budget) : Variant::null()}, {"ShiftToBlKindNo", c.budget ? Variant("TCA002") : Variant::null()},
                         {"BudgetSubjectNo", c.subject}, {"RecDt", "2026-12-10"}, {"pDt", "2026-12-10"}, {"RenderAccountDt", "2026-12-10"},
                         {"SquareManTypeNo", "YG"}, {"SquareManNo", "0003"}, {"ExpenseSum", money(c.cents)}, {"BillSum", money(c.cents)},
                         {"StockTax", money(0)}, {"UnTxSum", money(c.cents)}, {"BlProcStateNo", c.state}, {"BlActStateNo", "Active"},
                         {"RecManNo", "0003"}, {"PayoutType", 0}, {"ExpenseContlNo", 0}, {"OverStandardExamineMark", 0}, {"Memo", c.memo}},
                        "ChargeExpenseNo"});
        // Claim and bill type identify a receipt row, so a second receipt line for the same claim
        // would need another bill type.
        rows.push_back({"TCA005", {{"ChargeExpenseNo", c.no}, {"RowNo", 1}, {"RowMark", 1}, {"BillTypeNo", "02"}, {"Pages", 1}, {"Sum1", money(c.cents)}},
                        "ChargeExpenseNo,BillTypeNo"});
        // The whole claim falls to employee 0003: a scale of 100 and a share equal to the claim's
        // amount. If the amount were split over more rows, their sum would have to stay within the
        // untaxed sum, as phrase 7105 says.
        rows.push_back({"TCA006",
                        {{"ChargeExpenseNo", c.no}, {"RowNo", 1}, {"RowMark", 1}, {"DeptNo", "030101"}, {"EmpNo", "0003"}, {"ApportScale", 100},
                         {"ApportSum", money(c.cents)}},
                        "ChargeExpenseNo,RowNo"});
        // In force, the company owes the employee the claim.
        if (c.paidBy)
            rows.push_back({"TCC010",
                            {{"BlKindNo", "TCA004"}, {"BlNo", c.no}, {"CANo", Variant(QStringLiteral("CA") + QLatin1String(c.no))},
                             {"PayBN", *c.paidBy ? Variant(c.paidBy) : Variant::null()}, {"ComNo", "01"}, {"SquareManTypeNo", "YG"},
                             {"SquareManNo", "0003"}, {"GathPayTypeNo", "3"}, {"OperationDt", "2026-12-10"}, {"Orientation", -1},
                             {"Sum", money(c.cents)}, {"NoVerifySum", money(c.cents)}, {"DeptNo", "030101"}, {"OperationEmpNo", "0003"}},
                            "BlKindNo,BlNo"});
    }
    // Applications of employee 0003: an entertainment amount in force, and one by receipts only made.
    const struct {
        // Application numbers start with the prefix SQ from the declaration's bill kinds.
        const char* no;
        const char* subject;
        int64_t cents;
        // Uses the same codes as the claims: REA for the one in force, MAK for the one only made.
        const char* state;
        const char* receipt; // the bill type of its one receipt line, nullptr for a plain amount
        const char* memo;
    } applications[] = {
        {"SQ2612050001", "FY0103", 100000, "REA", nullptr, "年底客户答谢"},
        {"SQ2612060001", "FY010101", 30000, "MAK", "02", "采购办公用品"},
    };
    // The head row always carries the full amount, whether or not a receipt line follows, so a
    // plain application is complete with this row alone.
    for (const auto& a : applications) {
        rows.push_back({"TCA027",
                        {{"BlKindNo", "TCA027"}, {"BlNo", a.no}, {"DeptNo", "030101"}, {"EmpNo", "0003"}, {"ApplySum", money(a.cents)},
                         {"PayoutSubjectNo", a.subject}, {"PayoutType", Variant(false)}, {"RecManNo", "0003"}, {"RecDt", "2026-12-05"},
                         {"ApplyDt", "2026-12-05"}, {"BlProcStateNo", a.state}, {"BlActStateNo", "Active"}, {"Memo", a.memo}},
                        "BlNo"});
        // The single receipt line repeats the full amount of 300.00, which keeps the head and its
        // lines equal. Its type "02" is among those linked to subject FY010101.
        if (a.receipt)
            rows.push_back({"TCA028", {{"BlKindNo", "TCA027"}, {"BlNo", a.no}, {"RowNo", 1}, {"RowMark", 1}, {"BillTypeNo", a.receipt}, {"Sum", money(a.cents)}},
                            "BlNo,BillTypeNo"});
    }
    // Shared-cost subjects, an accrual subject, December's office rent over three departments and an accrued bonus.
    for (const auto& [no, code, name, parent, path] :
         {std::tuple{"GT01", "01", "房租水电", "", "/GT01/"}, {"GT0101", "0101", "办公室房租", "GT01", "/GT01/GT0101/"},
          {"GT0102", "0102", "水电费", "GT01", "/GT01/GT0102/"}})
        rows.push_back({"TAC022",
                        {{"CommonApportSubjectNo", no}, {"CommonApportSubjectCode", code}, {"CommonApportSubjectName", name},
                         {"ParentNo", *parent ? Variant(parent) : Variant::null()}, {"NoPath", path}, {"StopUseState", 1}},
                        "CommonApportSubjectNo"});
    // The accrual subject differs from those made by subject() in its PayoutType, "JTZC", by which
    // the TAC001_10 catalogue picks it out. It forms a tree of its own, so addNamePaths() gives it
    // the path "/计提奖金/".
    rows.push_back({"TAC001",
                    {{"ChargeSubjectNo", "JT01"}, {"ChargeSubjectCode", "09"}, {"ChargeSubjectName", "计提奖金"}, {"Nopath", "/JT01/"},
                     {"PayoutType", "JTZC"}, {"BudgetContlMark", 0}, {"TravelMark", 0}, {"StopUseState", 1}}});
    const struct {
        const char* no;
        // Both kinds are kept in tables TCA007 and TCA008, and only BlKindNo tells a shared-cost
        // bill (TCA007) from an accrual (TCA007_1). The prefixes FT and JF of their numbers match
        // the declaration's bill kinds.
        const char* kind;
        // The chart that this number belongs to depends on the kind: GT0101 is a shared-cost
        // subject of TAC022, JT01 an accrual subject of TAC001.
        const char* subject;
        const char* memo;
        std::vector<std::tuple<const char*, const char*, const char*, int64_t>> shares; // company, department, employee, cents
    } spreads[] = {
        {"FT2612310001", "TCA007", "GT0101", "十二月办公室房租",
         {{"01", "030101", "0003", 200000}, {"01", "030101", "0004", 200000}, {"01", "030102", "0005", 150000},
          {"02", "030102", "0006", 150000}, {"02", "0302", "0007", 300000}}},
        {"JF2612310001", "TCA007_1", "JT01", "十二月计提奖金", {{"01", "030101", "0003", 500000}, {"01", "030102", "0005", 300000}}},
    };
    // The head row has no amount; the total is the sum of the shares. The rent comes to 2000 +
    // 2000 + 1500 + 1500 + 3000 = 10000.00, spread over two companies, and the bonus to 5000 +
    // 3000 = 8000.00.
    for (const auto& b : spreads) {
        rows.push_back({"TCA007",
                        {{"BlKindNo", b.kind}, {"BlNo", b.no}, {"RecManNo", "0003"}, {"RecDt", "2026-12-31"}, {"OperationDt", "2026-12-01"},
                         {"Memo", b.memo}, {"BlProcStateNo", "STA"}, {"BlActStateNo", "Active"}},
                        "BlNo"});
        // Rows are counted anew for each bill, 1 to 5 for the rent and 1 to 2 for the bonus. Bill
        // number and row number together identify a share.
        int row = 0;
        for (const auto& [com, dept, emp, cents] : b.shares) {
            ++row;
            // The subject is stored in ChargeSubjectNo for both kinds, so a reader has to look at
            // BlKindNo to know in which chart to find it.
            rows.push_back({"TCA008",
                            {{"BlNo", b.no}, {"BlKindNo", b.kind}, {"RowNo", row}, {"RowMark", row}, {"ChargeSubjectNo", b.subject}, {"ComNo", com},
                             {"DeptNo", dept}, {"EmpNo", emp}, {"ApportSum", money(cents)}},
                            "BlNo,RowNo"});
        }
    }
    // Two trips of employee 0003: to Tianjin and back, and one way to Zhejiang; their numbers are not the counters' plain numbers.
    const struct {
        const char* no;
        const char* name;
        // A leg without a destination is the time spent in its start city: LC0002 begins at 09:30,
        // when LC0001 arrives, and ends when LC0003 departs two days later. A null arrival, as in
        // LC0005, leaves the stay open at its end.
        std::vector<std::tuple<const char*, const char*, const char*, const char*, const char*>> paths; // number, from, to, departs, arrives
    } trips[] = {
        {"XC0001", "天津往返", {{"LC0001", "0201", "0202", "2026-12-01 08:00:00", "2026-12-01 09:30:00"},
                               {"LC0002", "0202", nullptr, "2026-12-01 09:30:00", "2026-12-03 17:00:00"},
                               {"LC0003", "0202", "0201", "2026-12-03 17:00:00", "2026-12-03 18:30:00"}}},
        {"XC0002", "浙江单程", {{"LC0004", "0201", "0102", "2026-12-05 08:00:00", "2026-12-05 12:00:00"}, {"LC0005", "0102", nullptr, "2026-12-05 12:00:00", nullptr}}},
    };
    // The trip row is listed before its legs, which refer to it through AscrpTravelNo.
    for (const auto& t : trips) {
        rows.push_back({"TCA024", {{"TravelNo", t.no}, {"TravelName", t.name}, {"TravelManNo", "0003"}, {"EmpNo", "0003"}}, "TravelNo"});
        // Numbers the legs from 1 within their trip, in the order they are written above. Keep
        // them in order of time there, as nothing sorts them here.
        int sn = 0;
        for (const auto& [path, from, to, departs, arrives] : t.paths)
            rows.push_back({"TCA025",
                            {{"TravelPathNo", path}, {"AscrpTravelNo", t.no}, {"ListSn", ++sn}, {"StartCity", from}, {"EndCity", to ? Variant(to) : Variant::null()},
                             {"StartTime", departs}, {"EndTime", arrives ? Variant(arrives) : Variant::null()}},
                            "TravelPathNo"});
    }
    // Three employees may claim office supplies, entertainment and communication.
    for (const char* emp : {"0003", "0004", "0022"})
        for (const char* subject : {"FY010101", "FY0103", "FY0104"})
            rows.push_back({"TAC026", {{"EmpNo", emp}, {"ChargeSubjectNo", subject}}, "EmpNo,ChargeSubjectNo"});
    // Claims are paid as other payables of their own type.
    rows.push_back({"TAC008",
                    {{"GathPayTypeNo", "BXK"}, {"GathPayTypeCode", "BXK"}, {"GathPayTypeName", "报销款"}, {"NoPath", "/BXK/"}, {"NamePath", "/报销款/"},
                     {"ListSn", 3}},
                    "GathPayTypeNo"});
    // Stock summaries; their numbers are not the counter's plain numbers, which new summaries draw.
    const char* summaries[][3] = {{"ZY01", "CLF", "出差交通及住宿费用"}, {"ZY02", "BGYP", "购买办公用品"}, {"ZY03", "ZDF", "客户来访业务招待"},
                                  {"ZY04", "TXF", "员工通讯费补贴"}, {"ZY05", "PXF", "员工培训费用"}};
    // The columns are number, code and text. The TAC024 catalogue sorts by code, so BGYP (ZY02) is
    // listed ahead of CLF (ZY01).
    for (const auto& s : summaries) rows.push_back({"TAC024", {{"BriefNo", s[0]}, {"BriefCode", s[1]}, {"BriefText", s[2]}}, "BriefNo"});
    // Two class trees, by nature and by the department that spends, with the subjects linked to a leaf of each.
    const char* classes[][5] = {{"LX01", "XZ", "按费用性质", "", "/LX01/|/按费用性质/"},
                                {"LX0101", "RC", "日常费用", "LX01", "/LX01/LX0101/|/按费用性质/日常费用/"},
                                {"LX0102", "ZX", "专项费用", "LX01", "/LX01/LX0102/|/按费用性质/专项费用/"},
                                {"LX02", "BM", "按使用部门", "", "/LX02/|/按使用部门/"},
                                {"LX0201", "GL", "管理部门", "LX02", "/LX02/LX0201/|/按使用部门/管理部门/"}};
    // The fourth column is the parent's number, "" for the root of a tree. It is stored as null
    // then, so the roots LX01 and LX02 refer to no parent.
    for (const auto& c : classes) {
        // The fifth column packs the number path and the name path, parted by a "|". Both parts
        // are read by index without a check, so each string needs exactly that one separator. The
        // text holds Chinese names and therefore has to be read as UTF-8. The name path is given
        // here because addNamePaths() deals with TAC001 and TAC022 only.
        const QStringList paths = QString::fromUtf8(c[4]).split(u'|');
        rows.push_back({"TAC021",
                        {{"ChargeClsNo", c[0]}, {"ChargeClsCode", c[1]}, {"ChargeClsName", c[2]}, {"ParentClsNo", *c[3] ? Variant(c[3]) : Variant::null()},
                         {"NoPath", paths[0]}, {"NamePath", paths[1]}, {"StopUseState", 1}},
                        "ChargeClsNo"});
    }
    // Only the leaves LX0101, LX0102 and LX0201 are linked, the same classes that the TAC021_LAST
    // query returns. Each of the three subjects has one leaf in either tree, so within one tree it
    // belongs to a single class.
    const char* classLinks[][2] = {{"FY010101", "LX0101"}, {"FY0103", "LX0101"}, {"FY0102", "LX0102"},
                                   {"FY010101", "LX0201"}, {"FY0102", "LX0201"}, {"FY0103", "LX0201"}};
    for (const auto& l : classLinks) rows.push_back({"TAC020", {{"ChargeSubjectNo", l[0]}, {"ChargeClsNo", l[1]}}, "ChargeSubjectNo,ChargeClsNo"});
    // Travel levels: two city levels with a district each, three expense levels with an employee each,
    // standards of lodging and fares, a bill type barred to the lowest level and one employee held to none.
    for (const auto& [no, name] : {std::pair{"CS01", "一类城市"}, {"CS02", "二类城市"}})
        rows.push_back({"TCA017", {{"CityLeveledNo", no}, {"CityLeveledName", name}, {"StartState", 1}}, "CityLeveledNo"});
    // The area number alone identifies the row, so a district has one city level at most.
    for (const auto& [area, level] : {std::pair{"010101", "CS01"}, {"010102", "CS02"}})
        rows.push_back({"TCA018", {{"AdminAreaNo", area}, {"CityLeveledNo", level}}, "AdminAreaNo"});
    for (const auto& [no, name] : {std::pair{"JB01", "高层"}, {"JB02", "中层"}, {"JB03", "普通员工"}})
        rows.push_back({"TCA019", {{"ExpenseLeveledNo", no}, {"ExpenseLeveledName", name}, {"StartState", 1}}, "ExpenseLeveledNo"});
    // The employee number alone identifies the row, so an employee has one expense level at most.
    // A change of level replaces the row rather than adding another.
    for (const auto& [emp, level] : {std::pair{"0005", "JB01"}, {"0003", "JB02"}, {"0022", "JB03"}})
        rows.push_back({"TCA020", {{"EmpNo", emp}, {"ExpenseLeveledNo", level}}, "EmpNo"});
    const struct {
        // type is a bill type number, "04" for lodging and "03" for fares, the two that FY0102
        // marks with ContlMark 2.
        const char *level, *type, *city;
        int64_t cents;
    } standards[] = {{"JB01", "04", "CS01", 60000}, {"JB02", "04", "CS01", 45000}, {"JB03", "04", "CS01", 30000}, {"JB03", "04", "CS02", 22000},
                     {"JB02", "03", "CS01", 20000}, {"JB03", "03", "CS01", 15000}};
    // The bill type goes into the column BillNo, which does not hold a bill's number. Level, type
    // and city level together pick one amount: lodging for JB03 is 300.00 in a CS01 city and
    // 220.00 in CS02. Not every combination has a row; JB02 has no lodging standard for CS02, the
    // situation that phrase 7574 describes.
    for (const auto& st : standards)
        rows.push_back({"TCA021", {{"ExpenseLeveledNo", st.level}, {"BillNo", st.type}, {"CityLeveledNo", st.city}, {"StandardSum", money(st.cents)}},
                        "ExpenseLeveledNo,BillNo,CityLeveledNo"});
    // BillNo is again a bill type number: the level JB03 is barred from "01", the VAT invoice.
    rows.push_back({"TCA022", {{"ExpenseLeveledNo", "JB03"}, {"BillNo", "01"}}, "ExpenseLeveledNo,BillNo"});
    // Employee 0005 also has the level JB01 above. The level and this exemption are separate rows,
    // so removing one leaves the other in place.
    rows.push_back({"TCA023", {{"EmpNo", "0005"}}, "EmpNo"});
    // Has to stay behind the last TAC001 or TAC022 row. A subject added after this call would be
    // left without a NamePath, and its name would be missing from the paths of its children.
    addNamePaths(rows);
    return rows;
}

} // namespace

// The caller gets a reference to a function-local static, which C++ initializes once, on the first
// call, even if several threads arrive together. It lives until the program ends, so the reference
// can be kept and nothing has to be freed.
const ModuleDeclaration& expensesDeclaration()
{
    // Designated initializers must follow the order in which ModuleDeclaration declares its
    // members, or the code does not compile. A new object needs its number in .objects, in
    // .menu.objects and, as text, in .menu.entries, besides its operations. Its menu position is
    // given in both menu lists and agrees throughout: the subjects have 59 in each, which puts
    // them ahead of the summaries at 60. A %s in a phrase stands for a name filled in later, so
    // its count and order must match what the caller supplies.
    static const ModuleDeclaration declaration{
        .module = "expenses",
        .tables = {"TCA004", "TAC004", "TAC007", "TCA005", "TCA006", "TCA009", "TCA027", "TCA028", "TCA029", "TCA017", "TCA018", "TCA019",
                   "TCA020", "TCA021", "TCA022", "TCA023", "TCA024", "TCA025", "TCA026", "TAC022", "TAC026", "TCA007", "TCA008", "TAC024", "TAC021",
                   "TAC020"},
        .billKinds = {{.kind = "TCA004", .name = "支出报销", .objectNo = ClaimObject, .numberPrefix = "BX", .mainTable = "TCA004"},
                      {.kind = "TCA027", .name = "支出申请单", .objectNo = ApplicationObject, .numberPrefix = "SQ", .mainTable = "TCA027"},
                      {.kind = "TCA007", .name = "公共费用分摊", .objectNo = SharedCostObject, .numberPrefix = "FT", .mainTable = "TCA007"},
                      {.kind = "TCA007_1", .name = "费用计提单", .objectNo = AccrualObject, .numberPrefix = "JF", .mainTable = "TCA007"}},
        .objects = {{DeclaredObject::BaseData, "TAC024", "常用摘要设置", SummaryObject}, {DeclaredObject::BaseData, "TAC021", "费用分类设置", ClassObject},
                    {DeclaredObject::BaseData, "TAC004", "票据种类设置", BillTypeObject},
                    {DeclaredObject::BaseData, "TAC001", "支出科目设置", SubjectObject},
                    {DeclaredObject::BaseData, "TAC022", "公共分摊科目设置", SharedSubjectObject},
                    {DeclaredObject::BaseData, "TAC026", "可报科目设置", ClaimableSubjectObject},
                    {DeclaredObject::BaseData, "TCA024", "差旅行程设置", ItineraryObject},
                    {DeclaredObject::BaseData, "TCA029", "区间定额设置", QuotaObject},
                    {DeclaredObject::BaseData, "TCA017", "城市级别设置", CityLevelObject},
                    {DeclaredObject::BaseData, "TCA019", "员工级别设置", ExpenseLevelObject},
                    {DeclaredObject::BaseData, "TCA021", "设置报销标准", StandardObject},
                    {DeclaredObject::Report, "TCA004Report", "支出统计报表", ExpenseReportObject},
                    {DeclaredObject::Report, "TCA002_01Report", "预算统计表", BudgetReportObject},
                    {DeclaredObject::Report, "TCA002Report", "预算科目统计表", BudgetSubjectReportObject},
                    {DeclaredObject::Report, "TCA004_BXFYReport", "部门分摊费用统计表", ClaimSharesReportObject},
                    {DeclaredObject::Report, "TCA004_FTFYReport", "公共费用分摊统计表", SharedCostReportObject},
                    {DeclaredObject::Report, "TCA004_JTFYReport", "计提费用统计表", AccrualReportObject},
                    {DeclaredObject::Report, "TCA027Report", "支出申请统计表", ApplicationReportObject},
                    {DeclaredObject::Report, "TCA029Report", "区间定额统计表", QuotaReportObject}},
        .handles = {{"53", "关联费用分类", "actRelation"},
                    {"3711", "超标审批", "ActOverStand_2"},
                    {"3712", "取消超标审批", "ActCancelOverStand_2"},
                    {"3713", "冲减预算", "ActBudgetCut"},
                    {"3714", "取消冲减预算", "ActCancelBudgetCut"},
                    {"3715", "超预算审批", "ActOverBudget_2"},
                    {"3716", "取消超预算审批", "ActCancelOverBudget_2"},
                    {"3717", "预算外报销", "actOutExpense_2"},
                    {"3718", "取消预算外报销", "actCancelOutExpense_2"},
                    {"3719", "配置", "ActSetRefer"},
                    {"3740", "停用定额", "actSetStop"},
                    {"3741", "变更定额", "ActChange"},
                    {"3742", "关联员工", "actRelation"}},
        .operations = operations(),
        .phrases = {{7631, "报账日期不能早于发生日期！"},
                    {7653, "该单据已审批，不能"},
                    {7572, "员工“%s”没有设置费用级别！"},
                    {7573, "城市“%s”没有设置城市级别！"},
                    {7574, "票据类型“%s”在城市级别“%s”、费用级别“%s”下没有报销标准！"},
                    {7580, "您没有可报销的支出科目，请先设置可报科目！"},
                    {7632, "报销金额不能为零！"},
                    {7500, "请选择需要付款的报销单！"},
                    {7634, "当前报销单没有付款单！"},
                    {7036, "费用分摊不能为空！"},
                    {7037, "结算公司不能是报销单所属公司！"},
                    {7038, "费用分摊的员工不能为空！"},
                    {7105, "分摊金额合计不能大于未税金额！"},
                    {7111, "该员工已有分摊明细，同一员工只能分摊一次！"},
                    {7112, "请录入调整的备注！"},
                    {7113, "分摊金额合计大于应分摊的金额！"},
                    {7114, "分摊金额合计小于应分摊的金额！"},
                    {7115, "分摊明细不能为空！"},
                    {7087, "该公共分摊科目已被单据使用，不能在此科目下增加子科目！"},
                    {7088, "该公共分摊科目已被单据使用，不能删除！"},
                    {7089, "支出科目名称不能为空！"},
                    {7092, "该上级支出科目已被报销单使用，不能增加下级科目！"},
                    {7094, "，报销单"},
                    {7095, "，预算单"},
                    {7096, "，预算种类"},
                    {7097, "该支出科目已被%s使用，不能删除！"},
                    {8198, "默认票据类型不能修改！"},
                    {8201, "请选择关联的票据类型！"},
                    {8199, "默认票据类型不能删除！"},
                    {8200, "默认票据类型不能停用！"},
                    {7595, "确定要停用当前定额吗？"},
                    {7596, "确定要停用所选的定额吗？"},
                    {7597, "确定要删除所选的定额吗？"},
                    {7598, "请选择员工！"},
                    {7599, "没有可保存的定额！"},
                    {7726, "定额金额必须大于零！"},
                    {7728, "定额金额不能为空！"},
                    {7766, "删除定额科目将同时删除该科目下的全部定额，是否继续？"},
                    {7575, "城市级别"},
                    {7576, "员工级别"}},
        .catalogueTexts = {
            {"TAC004", "select BillTypeNo as ID,BillTypeCode as Code,BillTypeName as Name,StopUseState FROM TAC004 order by Code"},
            {"TAC022", "select CommonApportSubjectNo as ID,CommonApportSubjectCode as Code,CommonApportSubjectName as Name,StopUseState "
                       "FROM TAC022 order by NoPath"},
            // The accrual subjects.
            {"TAC001_10", "select ChargeSubjectNo as ID,ChargeSubjectCode as Code,ChargeSubjectName as Name,StopUseState FROM TAC001 "
                          "WHERE PayoutType = 'JTZC' order by Nopath"},
            {"TAC021", "SELECT ChargeClsNo AS ID, ChargeClsCode AS Code, ChargeClsName AS Name, ParentClsNo, NoPath, StopUseState FROM TAC021 ORDER BY NoPath"},
            {"TAC021_LAST", "SELECT ChargeClsNo AS ID, ChargeClsCode AS Code, ChargeClsName AS Name, ParentClsNo, NoPath, StopUseState FROM TAC021 T "
                            "WHERE NOT EXISTS (SELECT 1 FROM TAC021 C WHERE C.ParentClsNo = T.ChargeClsNo) ORDER BY NoPath"},
            {"TAC024", "SELECT BriefNo AS ID, BriefCode AS Code, BriefText AS Name FROM TAC024 ORDER BY BriefCode"},
            // Travel levels of cities and of employees, and the subjects under quota control with their control period.
            {"TCA017", "SELECT CityLeveledNo AS ID, CityLeveledNo AS Code, CityLeveledName AS Name FROM TCA017 ORDER BY CityLeveledNo"},
            {"TCA019", "SELECT ExpenseLeveledNo AS ID, ExpenseLeveledNo AS Code, ExpenseLeveledName AS Name FROM TCA019 ORDER BY ExpenseLeveledNo"},
            // The lookups of the travel-standard view: the travel receipt types in use, the cities with a level and
            // the employees in use with one.
            {"TAC004_1", "SELECT BillTypeNo AS ID, BillTypeCode AS Code, BillTypeName AS Name, StopUseState FROM TAC004 WHERE StopUseState = 1 AND "
                         "BillTypeNo IN (SELECT L.BillTypeNo FROM TAC007 L INNER JOIN TAC001 S ON S.ChargeSubjectNo = L.ChargeSubjectNo "
                         "WHERE S.TravelMark = 1) ORDER BY Code"},
            {"TCA018", "SELECT C.AdminAreaNo AS ID, C.AdminAreaNo AS Code, A.AdminAreaName AS Name, C.CityLeveledNo FROM TCA018 C "
                       "LEFT OUTER JOIN TAD004 A ON A.AdminAreaNo = C.AdminAreaNo ORDER BY C.AdminAreaNo"},
            {"TCA020", "SELECT E.EmpNo AS ID, P.EmpCode AS Code, P.EmpNm AS Name, E.ExpenseLeveledNo FROM TCA020 E "
                       "INNER JOIN TAF074 P ON P.EmpNo = E.EmpNo WHERE P.StopUseState = 1 ORDER BY P.EmpCode"},
            {"TCA029", "SELECT ChargeSubjectNo AS ID, ChargeSubjectCode AS Code, ChargeSubjectName AS Name, SectionRationContlType, StopUseState "
                       "FROM TAC001 WHERE SectionRationMark = 1 ORDER BY ChargeSubjectCode"},
        },
        .menu = {.systems = {{ExpensesSystem, "FY", "费用管理", "", 29, "B"}},
                 .objects = {{ClaimObject, ExpensesSystem, 1}, {ApplicationObject, ExpensesSystem, 2}, {SharedCostObject, ExpensesSystem, 3},
                             {AccrualObject, ExpensesSystem, 4}, {SummaryObject, ExpensesSystem, 60}, {ClassObject, ExpensesSystem, 61},
                             {BillTypeObject, ExpensesSystem, 62}, {SubjectObject, ExpensesSystem, 59},
                             {SharedSubjectObject, ExpensesSystem, 63}, {ClaimableSubjectObject, ExpensesSystem, 64},
                             {ItineraryObject, ExpensesSystem, 5}, {QuotaObject, ExpensesSystem, 6},
                             {CityLevelObject, ExpensesSystem, 65}, {ExpenseLevelObject, ExpensesSystem, 66},
                             {StandardObject, ExpensesSystem, 67}, {ExpenseReportObject, ExpensesSystem, 70},
                             {BudgetReportObject, ExpensesSystem, 71}, {BudgetSubjectReportObject, ExpensesSystem, 72},
                             {ClaimSharesReportObject, ExpensesSystem, 73}, {SharedCostReportObject, ExpensesSystem, 74},
                             {AccrualReportObject, ExpensesSystem, 75}, {ApplicationReportObject, ExpensesSystem, 76},
                             {QuotaReportObject, ExpensesSystem, 77}},
                 .catalogues = {{ExpensesCatalogue, "费用管理", "", 29}},
                 .entries = {{ExpensesCatalogue, "3701", 1}, {ExpensesCatalogue, "3730", 2}, {ExpensesCatalogue, "3731", 3}, {ExpensesCatalogue, "3732", 4},
                             {ExpensesCatalogue, "3760", 60}, {ExpensesCatalogue, "3761", 61}, {ExpensesCatalogue, "3762", 62},
                             {ExpensesCatalogue, "3763", 59}, {ExpensesCatalogue, "3764", 63},
                             {ExpensesCatalogue, "3765", 64}, {ExpensesCatalogue, "3766", 5}, {ExpensesCatalogue, "3733", 6},
                             {ExpensesCatalogue, "3734", 65}, {ExpensesCatalogue, "3735", 66},
                             {ExpensesCatalogue, "3736", 67}, {ExpensesCatalogue, "3737", 70},
                             {ExpensesCatalogue, "3738", 71}, {ExpensesCatalogue, "3739", 72},
                             {ExpensesCatalogue, "3750", 73}, {ExpensesCatalogue, "3751", 74}, {ExpensesCatalogue, "3752", 75},
                             {ExpensesCatalogue, "3753", 76}, {ExpensesCatalogue, "3754", 77}}},
        .rows = rows(),
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
