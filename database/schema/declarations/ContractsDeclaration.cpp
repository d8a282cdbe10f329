/*
 * Declares the contracts module as one static ModuleDeclaration: its tables, three bill kinds,
 * code tables, settings, reports, operations, menu places and rows. The object numbers at the top
 * tie these parts together, since an object's title, its operations and its menu places are joined
 * by its number alone. Three builders feed the declaration: operations() expands handles over
 * groups of objects, baseRows() gives the rows listed under rows, and demoRows(), with
 * addExpenseRows() appending to its vector, gives those under demoRows. The demo rows refer to one
 * another by literal keys, so a changed number, sum or class has to be followed through both
 * functions.
 */
#include "database/schema/declarations/ContractsDeclaration.h"

#include "platform/core/Currency.h"

namespace orvia::schema::declarations {

namespace {

// The numbers run without a gap from 3408 to 3437, apart from the plan page's 3355. The menu
// entries near the end repeat them as text, such as "3408", so renumbering a constant here doesn't
// carry over to the catalogue entry and both must be changed together.
constexpr int PurchaseContractObject = 3408;
constexpr int ExpenseContractObject = 3409;
constexpr int SalesContractObject = 3410;
// The code tables from here on share one set of four operations, which they get through
// CodeTableObjects rather than one by one.
constexpr int ContractCategoryObject = 3411;
constexpr int ContractClassObject = 3412;
constexpr int ContractFormObject = 3413;
constexpr int ClassClauseObject = 3414;
constexpr int ClauseItemObject = 3415;
constexpr int StageConditionObject = 3416;
constexpr int InstalmentKindObject = 3417;
// The six settings objects are one per contract kind, and each gets the single operation 201, with
// none of the other handles the code tables have.
constexpr int PurchaseSettingsObject = 3418;
constexpr int SalesSettingsObject = 3419;
constexpr int ExpenseSettingsObject = 3420;
constexpr int GeneralSettingsObject = 3421;
constexpr int ReceiptSettingsObject = 3422;
constexpr int PaymentSettingsObject = 3423;
constexpr int PaymentPoolObject = 3424;
// This object is the list of plans, distinct from the plan page object below. It gets its own two
// operations and a sales menu place, whereas the page object gets neither and takes its actions
// from the TAQ015 rows in baseRows().
constexpr int PlanListObject = 3425;
// The plan rows of the contract pickers: its page "SFKJH" carries the plan actions an operator is given.
constexpr int PlanPageObject = 3355;
// It is declared under TAF315, the table the demo progress stages are written to, and is treated
// as a code table when operations are handed out.
constexpr int ProgressStageObject = 3426;
// The contract statistics reports.
constexpr int GeneralReportObject = 3427;
constexpr int ReceiptReportObject = 3428;
constexpr int PaymentReportObject = 3429;
constexpr int ExpenseReportObject = 3430;
constexpr int PurchaseReportObject = 3431;
constexpr int SalesReportObject = 3432;
// The payment plan reports exist for the general, purchase and expense kinds, and the receipt plan
// reports for the general and sales kinds, following the direction in which each kind's money
// moves.
constexpr int GeneralPaymentPlanReportObject = 3433;
constexpr int PurchasePaymentPlanReportObject = 3434;
constexpr int ExpensePaymentPlanReportObject = 3435;
constexpr int GeneralReceiptPlanReportObject = 3436;
constexpr int SalesReceiptPlanReportObject = 3437;
// This array only drives the operations of the reports. A new report also needs its line in the
// declared objects, a place under a system and a catalogue entry, none of which is derived from
// here.
constexpr int ReportObjects[] = {GeneralReportObject,           ReceiptReportObject,           PaymentReportObject,
                                 ExpenseReportObject,           PurchaseReportObject,          SalesReportObject,
                                 GeneralPaymentPlanReportObject, PurchasePaymentPlanReportObject, ExpensePaymentPlanReportObject,
                                 GeneralReceiptPlanReportObject, SalesReceiptPlanReportObject};
// Membership here gives an object the four code-table operations and nothing else; the order of
// the elements only decides the order in which operations() emits them.
constexpr int CodeTableObjects[] = {PaymentPoolObject, ProgressStageObject, ContractCategoryObject, ContractClassObject, ContractFormObject, ClassClauseObject,
                                    ClauseItemObject,       StageConditionObject, InstalmentKindObject};
// The objects are placed in a system with a position that is unique within it: purchasing uses 6
// to 13, sales uses 5 and 20 to 40. Expense contracts, with their settings and reports, sit under
// purchasing.
constexpr const char* PurchasingSystem = "2";
constexpr const char* SalesSystem = "3";
constexpr const char* PurchasingCatalogue = "22";
constexpr const char* SalesCatalogue = "23";
// This catalogue is the only one of the three that the module itself adds; the purchasing and
// sales catalogues merely receive entries. The three contract kinds are entered twice, once here
// and once under purchasing or sales.
constexpr const char* ContractsCatalogue = "24";

// Takes whole cents and multiplies by 100, because the scaled form of Currency counts
// ten-thousandths. For example 800000 cents becomes 80000000 scaled units, which is 8,000.00.
// Passing an amount in full units would give a hundredth of the intended sum.
Variant money(int64_t cents) { return Variant(Currency::fromScaled(cents * 100)); }

// Builds the list by crossing groups of objects with groups of handles, each pair carrying an
// order number in steps of ten. The groups yield 18 rows for the contracts, 36 for the code
// tables, 6 for the settings, 2 for the plan list and 44 for the reports, 106 in all. An object
// left out of every group, like the plan page, gets no operation.
std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out;
    // The three contract kinds get identical operations. Handle 203 comes before 204 here, while
    // the code tables below have them the other way round, so the two lists can't be merged
    // without changing an order.
    for (int object : {PurchaseContractObject, ExpenseContractObject, SalesContractObject})
        for (const DeclaredOperation& o : std::initializer_list<DeclaredOperation>{
                 {object, "201", 10}, {object, "104", 20}, {object, "203", 30}, {object, "204", 40}, {object, "207", 70, true},
                 {object, "2409", 80}})
            out.push_back(o);
    // Only the first element spells out std::pair, and it fixes the type of the whole list; the
    // later braces are converted to it. A new element must therefore be a string literal and an
    // int, as the first one is.
    for (const auto& [handle, sn] : {std::pair{"201", 10}, {"104", 20}, {"204", 30}, {"203", 40}})
        for (int object : CodeTableObjects) out.push_back({object, handle, sn});
    for (int object : {PurchaseSettingsObject, SalesSettingsObject, ExpenseSettingsObject, GeneralSettingsObject, ReceiptSettingsObject,
                       PaymentSettingsObject})
        out.push_back({object, "201", 10});
    // The plan list is read and approved, never written by client SQL.
    out.push_back({PlanListObject, "104", 10});
    // Handle 2850 is declared by this module with the two actions ActAudit and ActCancelAudit, so
    // a single operation covers both approving a plan and taking the approval back.
    out.push_back({PlanListObject, "2850", 20});
    // Reports take handles 28, 29, 30 and 301 and no 201 or 104, so code that tests for the
    // handles of the code tables finds none on a report.
    for (int object : ReportObjects)
        for (const auto& [handle, sn] : {std::pair{"28", 10}, {"29", 20}, {"30", 30}, {"301", 40}}) out.push_back({object, handle, sn});
    return out;
}

// The fixed roots of the contract categories, one per major kind, in every
// account set; new categories are numbered past the keys of the kinds.
std::vector<DeclaredRow> baseRows()
{
    std::vector<DeclaredRow> out;
    // Each root is its own path: kind 1 gets the NoPath "/1/", the NamePath "/采购合同/" and the
    // ListNo 1. The number is plain ASCII and can be read as Latin-1, but the name must go through
    // fromUtf8, or its Chinese characters would be garbled.
    for (const auto& [no, name] : {std::pair{"1", "采购合同"}, {"2", "销售合同"}, {"3", "支出合同"}})
        out.push_back({"TBF004",
                       {{"ContractMostTypeNo", no}, {"ContractMostTypeCode", no}, {"ContractMostTypeName", name},
                        {"NoPath", QStringLiteral("/%1/").arg(QLatin1String(no))}, {"NamePath", QStringLiteral("/%1/").arg(QString::fromUtf8(name))},
                        {"ListNo", QString::fromLatin1(no).toInt()}, {"StopUseState", 1}}});
    // The counter starts at 100 so that it stays clear of the fixed keys, both the roots 1 to 3
    // here and the demo's 4 to 6, 11, 21 to 23 and 31. A fixed category with a key above 100 could
    // meet a number handed out later.
    out.push_back({"NumberCounter", {{"CounterKey", "inc|tbf004"}, {"Value", 100}}});
    // These rows are base data and not demo data, so the plan page has its four actions without
    // the demo. Object and page are the same in all four, which is why the trailing column list
    // needs HandleNo to tell them apart.
    for (const auto& [handle, listNo] : {std::pair{"101", 1}, {"102", 2}, {"103", 3}, {"263", 4}})
        out.push_back({"TAQ015", {{"ObjectNo", PlanPageObject}, {"SepPagesNo", "SFKJH"}, {"HandleNo", handle}, {"ListNo", listNo}},
                       "ObjectNo,SepPagesNo,HandleNo"});
    return out;
}

// The demo's categories, and an expense class whose
// contracts pay by payout lines; an expense contract of that class, one not
// yet approved and one stopped.
void addExpenseRows(std::vector<DeclaredRow>& out)
{
    // The general, receipt and payment kinds are ordinary roots, so that their windows and reports have rows.
    for (const auto& [no, name] : {std::pair{"4", "通用合同"}, {"5", "收款合同"}, {"6", "付款合同"}})
        out.push_back({"TBF004",
                       {{"ContractMostTypeNo", no}, {"ContractMostTypeCode", no}, {"ContractMostTypeName", name},
                        {"NoPath", QStringLiteral("/%1/").arg(QLatin1String(no))}, {"NamePath", QStringLiteral("/%1/").arg(QString::fromUtf8(name))},
                        {"ListNo", QString::fromLatin1(no).toInt()}, {"StopUseState", 1}}});
    // Sales categories two levels deep (the instalment class on the retail leaf), one each for purchase and expense.
    const struct {
        // The paths are typed out, not computed, and must equal the parent's path plus the row's
        // own number or name. Category 22 has parent 21, whose path is "/2/21/", so its own is
        // "/2/21/22/". Moving a category means correcting parent, noPath and namePath together,
        // and those of its children.
        const char *no, *parent, *code, *name, *noPath, *namePath;
    } categories[] = {{"11", "1", "SP", "商品采购", "/1/11/", "/采购合同/商品采购/"},
                      {"21", "2", "SPXS", "商品销售", "/2/21/", "/销售合同/商品销售/"},
                      {"22", "21", "LS", "零售", "/2/21/22/", "/销售合同/商品销售/零售/"},
                      {"23", "21", "PF", "批发", "/2/21/23/", "/销售合同/商品销售/批发/"},
                      {"31", "3", "FW", "服务支出", "/3/31/", "/支出合同/服务支出/"}};
    // Unlike the roots, these rows set ParentClsNo.
    for (const auto& c : categories)
        out.push_back({"TBF004",
                       {{"ContractMostTypeNo", c.no}, {"ParentClsNo", c.parent}, {"ContractMostTypeCode", c.code}, {"ContractMostTypeName", c.name},
                        {"NoPath", c.noPath}, {"NamePath", c.namePath}, {"ListNo", 1}, {"StopUseState", 1}}});
    // ZC01 sets PayoutParticular, PayCond and PayPlan, and its one contract, the office lease,
    // accordingly has rows in TBC050, TBF002 and TBF001. ZC02 below sets none of the three, and
    // its two contracts have no such rows.
    out.push_back({"TBC044",
                   {{"ContractClsNo", "ZC01"}, {"ContractClsCode", "ZC01"}, {"ContractClsName", "租赁及服务支出合同"}, {"ContractMostTypeNo", "3"}, {"NoPath", "/3/ZC01/"},
                    {"PayoutParticular", 1}, {"MaterialParticular", 1}, {"PayCond", 1}, {"PayPlan", 1}, {"PayBill", 1}, {"StartTenancyMark", 1},
                    {"StartRateMark", 1}, {"JiaFang", "WLDW"}, {"StopUseState", 1}}});
    out.push_back({"TBC044",
                   {{"ContractClsNo", "ZC02"}, {"ContractClsCode", "ZC02"}, {"ContractClsName", "一般支出合同"}, {"ContractMostTypeNo", "3"}, {"NoPath", "/3/ZC02/"},
                    {"PayBill", 1}, {"JiaFang", "GS"}, {"StopUseState", 1}}});
    const struct {
        // The state and act columns vary independently: the cleaning contract is STA and Active,
        // not yet approved, while the stopped maintenance contract is REA and Pause, so it has
        // been approved but is no longer running.
        const char *no, *contract, *name, *cls, *state, *act;
        // The sum is in cents, so 3600000 is 36,000.00. The lease's figure is repeated by other
        // rows that must add up to it: three payout lines of 1200000, and in demoRows() three
        // stages of 30, 40 and 30 percent, 1080000 + 1440000 + 1080000. Change one and the others
        // have to follow.
        int64_t sum;
    } contracts[] = {{"ZCHT2612050001", "ZC-2026-001", "办公楼租赁", "ZC01", "REA", "Active", 3600000},
                     {"ZCHT2612200001", "ZC-2026-002", "年度保洁服务", "ZC02", "STA", "Active", 1200000},
                     {"ZCHT2606010001", "ZC-2026-003", "设备维保（已终止）", "ZC02", "REA", "Pause", 500000}};
    // All three share the kind TBC046_2, whose declared number prefix ZCHT begins their bill
    // numbers. Company, department, employee and outside unit are given by key, and no row built
    // here creates them.
    for (const auto& c : contracts)
        out.push_back({"TBC046",
                       {{"BlKindNo", "TBC046_2"}, {"BlNo", c.no}, {"ContractNo", c.contract}, {"ContractName", c.name}, {"ContractClsNo", c.cls},
                        {"ContractTypeNo", "01"}, {"ComNo", "01"}, {"ExteriorUnitNo", "0011"}, {"OperationDeptNo", "030101"},
                        {"OperationEmpNo", "0003"}, {"ContractSum", money(c.sum)}, {"OperationDt", "2026-12-05"}, {"EndorseDt", "2026-12-05"}, {"InureDt", "2027-01-15"},
                        {"EndDt", "2028-01-14"}, {"JiaFang", "WLDW"}, {"RecManNo", "0003"}, {"RecDt", "2026-12-05"}, {"StrideComContractMark", 0},
                        {"BlProcStateNo", c.state}, {"BlActStateNo", c.act}, {"Memo", "演示支出合同"}},
                       "BlKindNo,BlNo"});
    // The office lease's sum is its payout lines: a year's rent in three parts.
    for (const auto& [row, subject, day, sum, memo] : {std::tuple{1, "FY0101", "2027-01-15", 1200000, "首期租金"}, {2, "FY0101", "2027-05-15", 1200000, "二期租金"},
                                                  {3, "FY0101", "2027-09-15", 1200000, "三期租金"}})
        out.push_back({"TBC050",
                       {{"BlKindNo", "TBC046_2"}, {"BlNo", "ZCHT2612050001"}, {"RowNo", row}, {"RowMark", row}, {"PayoutSubjectNo", subject},
                        {"Sum", money(sum)}, {"OperationDt", day}, {"PayDt", day}, {"Memo", memo}},
                       "BlKindNo,BlNo,RowMark"});
}

// A class of sales contracts whose receipts are made below the contract, and
// one whose receipts follow a plan; contract HT2612150001 of customer 0001
// (8,000.00) has received 3,000.00 in cash, HT2612150002 (6,000.00) plans two
// receipts of 3,000.00.
std::vector<DeclaredRow> demoRows()
{
    std::vector<DeclaredRow> out;
    // The planned value sets GathPlan and GathCond alike, so XS02 has both and XS01 neither. The
    // class path is the category's path plus the class number, giving "/2/XS01/" and
    // "/2/21/22/XS02/". Category 22 itself comes from addExpenseRows(), so dropping that call
    // would leave XS02 and XS03 below categories that don't exist.
    for (const auto& [no, name, planned, category, path] :
         {std::tuple{"XS01", "销售商品合同", 0, "2", "/2/"}, std::tuple{"XS02", "分期收款销售合同", 1, "22", "/2/21/22/"}})
        out.push_back({"TBC044",
                       {{"ContractClsNo", no}, {"ContractClsCode", no}, {"ContractClsName", name}, {"ContractMostTypeNo", category},
                        {"NoPath", QStringLiteral("%1%2/").arg(QLatin1String(path), QLatin1String(no))},
                        {"SellBill", 1}, {"GathBill", 1}, {"GathPlan", planned}, {"GathCond", planned}, {"RelevancyContract", 1}, {"StopUseState", 1}}});
    // Contracts whose sum is that of their goods and service lines, delivered and received by plan, with the materials they use.
    out.push_back({"TBC044",
                   {{"ContractClsNo", "XS03"}, {"ContractClsCode", "XS03"}, {"ContractClsName", "商品明细销售合同"}, {"ContractMostTypeNo", "21"},
                    {"NoPath", "/2/21/XS03/"}, {"PrdParticular", 1}, {"MaterialParticular", 1}, {"ServiceIncomeParticular", 1}, {"SellBill", 1}, {"GathBill", 1}, {"GathPlan", 1}, {"JiaFang", "GS"},
                    {"StopUseState", 1}}});
    const struct {
        const char *no, *contract, *name, *cls;
        int64_t sum;
    } contracts[] = {{"HT2612150001", "XS-2026-001", "办公设备销售", "XS01", 800000}, {"HT2612150002", "XS-2026-002", "年度耗材分期销售", "XS02", 600000}};
    // Both contracts are approved and active, which lets the receipt and the plan rows below refer
    // to them. Their bill numbers, not their contract numbers, are what those rows use as BlNo.
    for (const auto& c : contracts)
        out.push_back({"TBC046",
                       {{"BlKindNo", "TBC046_3"}, {"BlNo", c.no}, {"ContractNo", c.contract}, {"ContractName", c.name}, {"ContractClsNo", c.cls},
                        {"ContractTypeNo", "01"}, {"OperationDt", "2026-12-15"}, {"ComNo", "01"}, {"ExteriorUnitNo", "0001"},
                        {"OperationDeptNo", "030101"}, {"OperationEmpNo", "0003"}, {"ContractSum", money(c.sum)}, {"EndorseDt", "2026-12-15"},
                        {"InureDt", "2026-12-15"}, {"EndDt", "2027-12-14"}, {"RecManNo", "0003"}, {"RecDt", "2026-12-15"},
                        {"StrideComContractMark", 0}, {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"}, {"Memo", "演示销售合同"}},
                       "BlKindNo,BlNo"});
    // The two instalments of 300000 cents make up the 600000 of HT2612150002. They carry an
    // auditor and an audit time because AuditState is 1, in contrast to the lease's plan rows,
    // which are left at 0 without either.
    for (int row = 1; row <= 2; ++row)
        out.push_back({"TBF001",
                       {{"BlKindNo", "TBC046_3"}, {"BlNo", "HT2612150002"}, {"RowNo", row}, {"RowMark", row},
                        {"GathPayFundType", row == 1 ? "首期款" : "尾款"}, {"GathPayFundDt", row == 1 ? "2027-01-15" : "2027-06-15"},
                        {"Sum", money(300000)}, {"AuditState", 1}, {"AuditManNo", "0003"}, {"AuditTime", "2026-12-16"}, {"PlanState", 1}},
                       "BlKindNo,BlNo,RowMark"});
    // The receipt reaches its contract by the origin kind TBC046_3 with the bill number, which
    // stands in both RelevancyBlNo and ContractBN, while ContractNo holds the contract's own
    // number XS-2026-001. Its 3,000.00 leaves 5,000.00 of the 8,000.00 open.
    out.push_back({"TCB001",
                   {{"GathBN", "XSK2612160001"}, {"BlKindNo", "TCB001_1"}, {"BankCashMark", 0}, {"GathPayTypeNo", "1"}, {"MoneyGathPayTypeNo", "01"},
                    {"ComNo", "01"}, {"OperationDeptNo", "030101"}, {"OperationEmpNo", "0003"}, {"RecManNo", "0003"}, {"RecDt", "2026-12-16"},
                    {"SquareDt", "2026-12-16"}, {"SquareManTypeNo", "WLDW"}, {"SquareManNo", "0001"}, {"SquareSum", money(300000)},
                    {"ExteriorMoneySum", money(300000)}, {"OriginBlKindNo", "TBC046_3"}, {"RelevancyBlNo", "HT2612150001"},
                    {"ContractBN", "HT2612150001"}, {"ContractNo", "XS-2026-001"}, {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"},
                    {"Memo", "销售合同XS-2026-001的首付款"}},
                   "GathBN"});
    // The call appends to the same vector, and the rows after it build on what it adds: the clause
    // of class ZC01 and the plan and stage rows of lease ZCHT2612050001. Keeping it ahead of them
    // keeps the contract before its details in the list.
    addExpenseRows(out);
    // The office equipment contract's progress: delivered, installed (under way), accepted (to come).
    for (const auto& [sn, name, scale, done, from, to] :
         {std::tuple{1, "设备交付", 30.0, 100.0, "2026-12-15", "2026-12-31"}, {2, "安装调试", 30.0, 50.0, "2027-01-01", "2027-01-20"},
          {3, "验收结算", 40.0, 0.0, "2027-01-21", "2027-02-28"}})
        out.push_back({"TAF315",
                       {{"DataType", 0}, {"ObjectKindNo", "TBC046_3"}, {"RegNo", "HT2612150001"}, {"BlKindNo", "TBC046_3"},
                        {"BlNo", "HT2612150001"}, {"RowMark", sn}, {"RateName", name}, {"Scale", scale}, {"CompleteRate", done},
                        {"StartDt", from}, {"EndDt", to}, {"ListSn", sn}},
                       "DataType,ObjectKindNo,RegNo,RateName"});
    // The key -1 is referred to by the first payment stage of the lease below, so that condition
    // can't be renumbered alone.
    for (const auto& [no, name, cond, sys] : {std::tuple{"1", "合同签订后", "QDH", 1}, {"2", "货到验收后", "YSH", 0}, {"-1", "预付款", "YFK", 1},
                                            {"-2", "质保期满后", "ZBQ", 0}, {"-4", "货款", "HK", 1}, {"-3", "进度款", "JDK", 1}})
        out.push_back({"TBF003", {{"CondNo", no}, {"CondName", name}, {"CondCode", cond}, {"SysMark", sys}}});
    // New conditions are counted from 100, past the fixed keys, which run from -4 to 2.
    out.push_back({"NumberCounter", {{"CounterKey", "inc|tbf003"}, {"Value", 100}}});
    // StopUseState 1 marks a clause as usable, whatever the column name suggests: the TBF007
    // catalogue text selects only rows where it equals 1. That text also sorts by class and then
    // ListSn, so sn starts again at 1 for each class.
    for (const auto& [no, cls, name, sn] : {std::tuple{"1", "XS01", "交货方式", 1}, {"2", "XS01", "验收标准", 2}, {"3", "ZC01", "租金支付", 1}})
        out.push_back({"TBF007", {{"ContractItemNo", no}, {"ContractClsNo", cls}, {"ContractItemName", name}, {"ListSn", sn}, {"StopUseState", 1}}});
    out.push_back({"NumberCounter", {{"CounterKey", "inc|tbf007"}, {"Value", 100}}});
    // The office lease pays by two plan rows not yet approved.
    for (const auto& [row, name, day, sum] : {std::tuple{1, "首期租金", "2027-01-20", 1000000}, {2, "二期租金", "2027-07-20", 2000000}})
        out.push_back({"TBF001",
                       {{"BlKindNo", "TBC046_2"}, {"BlNo", "ZCHT2612050001"}, {"RowNo", row}, {"RowMark", row}, {"GathPayFundType", name},
                        {"GathPayFundDt", day}, {"Sum", money(sum)}, {"AuditState", 0}, {"PlanState", 1}},
                       "BlKindNo,BlNo,RowMark"});
    // The office lease pays in three stages of its sum, the first audited.
    for (const auto& [row, cond, name, scale, sum, day, audited] :
         {std::tuple{1, "-1", "预付款", 30.0, 1080000, "2027-01-15", 1}, {2, "", "年中租金", 40.0, 1440000, "2027-06-15", 0},
          {3, "", "年末租金", 30.0, 1080000, "2027-12-15", 0}})
        out.push_back({"TBF002",
                       {{"BlKindNo", "TBC046_2"}, {"BlNo", "ZCHT2612050001"}, {"RowNo", row}, {"RowMark", row},
                        {"CondNo", *cond ? Variant(QString::fromLatin1(cond)) : Variant::null()}, {"CondName", name}, {"Scale", scale},
                        {"Sum", money(sum)}, {"MustGathPayDt", day}, {"AuditState", audited},
                        {"AuditManNo", audited ? Variant(QStringLiteral("0025")) : Variant::null()},
                        {"AuditTime", audited ? Variant(QStringLiteral("2027-01-10")) : Variant::null()}},
                       "BlKindNo,BlNo,RowMark"});
    // Two payment-plan pools of one company each; the head office is in none.
    for (const auto& [no, name, code, com] : {std::tuple{"1", "华东付款计划池", "HD", "02"}, {"2", "华南付款计划池", "HN", "03"}}) {
        // The pool's company is stored twice, in ComNoList here and as a row of TBF013_1 below.
        // Both take it from the same com value, which keeps them in step; a pool of several
        // companies would need a detail row for each.
        out.push_back({"TBF013", {{"PayPlanPoolNo", no}, {"PayPlanPoolName", name}, {"PayPlanPoolCode", code}, {"ComNoList", com}, {"ManageEmpNoList", "0003"}}});
        // The trailing column list is ComNo alone, without the pool number, so the two rows are
        // told apart by their companies 02 and 03.
        out.push_back({"TBF013_1", {{"PayPlanPoolNo", no}, {"ComNo", com}}, "ComNo"});
    }
    out.push_back({"NumberCounter", {{"CounterKey", "inc|tbf013"}, {"Value", 100}}});
    return out;
}

} // namespace

// The declaration is built on the first call and then shared, so operations(), baseRows() and
// demoRows() run once per process. C++ makes that first initialisation safe across threads, and
// the returned reference stays valid until static objects are destroyed at exit.
const ModuleDeclaration& contractsDeclaration()
{
    // Designated initialisers must follow the order in which ModuleDeclaration declares its
    // members, so a new part has to be put in its proper place and not at the end. The three bill
    // kinds all name TBC046 as their main table and are told apart there by BlKindNo. Rows also go
    // to tables that aren't in the tables list, such as TBF004, TBC044 and TBC046.
    static const ModuleDeclaration declaration{
        .module = "contracts",
        .tables = {"TBF001", "TBF002", "TBF012", "TBF003", "TBF007", "TBF013", "TAF315", "TBC050"},
        .billKinds = {{.kind = "TBC046_1", .name = "采购合同", .objectNo = PurchaseContractObject, .numberPrefix = "CGHT", .mainTable = "TBC046"},
                      {.kind = "TBC046_2", .name = "支出合同", .objectNo = ExpenseContractObject, .numberPrefix = "ZCHT", .mainTable = "TBC046"},
                      {.kind = "TBC046_3", .name = "销售合同", .objectNo = SalesContractObject, .numberPrefix = "HT", .mainTable = "TBC046"}},
        .objects = {{DeclaredObject::BaseData, "TBF004", "合同大类设置", ContractCategoryObject},
                    {DeclaredObject::BaseData, "TBC044", "合同类别", ContractClassObject},
                    {DeclaredObject::BaseData, "TBC045", "合同形式设置", ContractFormObject},
                    {DeclaredObject::BaseData, "TBF007", "合同条款编码表", ClassClauseObject},
                    {DeclaredObject::BaseData, "TAF083", "合同条款项目", ClauseItemObject},
                    {DeclaredObject::BaseData, "TBF003", "收付款条件编码设置", StageConditionObject},
                    {DeclaredObject::BaseData, "TAF093", "合同回款类型表", InstalmentKindObject},
                    {DeclaredObject::BaseData, "TBF013", "付款计划池管理", PaymentPoolObject},
                    {DeclaredObject::BaseData, "TBF001_1", "付款计划", PlanListObject},
                    {DeclaredObject::BaseData, "TBF001_SFKJH", "合同收付款计划", PlanPageObject},
                    {DeclaredObject::BaseData, "TAF315", "进度管理", ProgressStageObject},
                    {DeclaredObject::BaseData, "TBC046Ex_CG", "采购合同基础设置", PurchaseSettingsObject},
                    {DeclaredObject::BaseData, "TBC046Ex_XS", "销售合同基础设置", SalesSettingsObject},
                    {DeclaredObject::BaseData, "TBC046Ex_ZC", "支出合同基础设置", ExpenseSettingsObject},
                    {DeclaredObject::BaseData, "TBC046Ex", "通用合同基础设置", GeneralSettingsObject},
                    {DeclaredObject::BaseData, "TBC046Ex_SK", "收款合同基础设置", ReceiptSettingsObject},
                    {DeclaredObject::BaseData, "TBC046Ex_FK", "付款合同基础设置", PaymentSettingsObject},
                    {DeclaredObject::Report, "TBC046Report", "通用合同统计表", GeneralReportObject},
                    {DeclaredObject::Report, "TBC046Report_SK", "收款合同统计表", ReceiptReportObject},
                    {DeclaredObject::Report, "TBC046Report_FK", "付款合同统计表", PaymentReportObject},
                    {DeclaredObject::Report, "TBC046Report_ZC", "支出合同统计表", ExpenseReportObject},
                    {DeclaredObject::Report, "TBC046Report_CG", "采购合同统计表", PurchaseReportObject},
                    {DeclaredObject::Report, "TBC046Report_XS", "销售合同统计表", SalesReportObject},
                    {DeclaredObject::Report, "TBC046Report_2", "通用合同付款计划统计表", GeneralPaymentPlanReportObject},
                    {DeclaredObject::Report, "TBC046Report_CG2", "采购合同付款计划统计表", PurchasePaymentPlanReportObject},
                    {DeclaredObject::Report, "TBC046Report_ZC2", "支出合同付款计划统计表", ExpensePaymentPlanReportObject},
                    {DeclaredObject::Report, "TBF001Report", "通用合同收款计划统计表", GeneralReceiptPlanReportObject},
                    {DeclaredObject::Report, "TBF001Report_XS", "销售合同收款计划统计表", SalesReceiptPlanReportObject}},
        .handles = {{"2850", "审定", "ActAudit,ActCancelAudit"}, {"2409", "变更审定"}},
        .operations = operations(),
        .phrases = {{7630, "该合同类别已被合同使用，不能删除！"}},
        .catalogueTexts = {
            {"TBF013", "SELECT PayPlanPoolNo AS ID,PayPlanPoolCode AS Code,PayPlanPoolName AS Name FROM TBF013 ORDER BY PayPlanPoolName"},
            {"TBF003", "SELECT CondNo AS ID,CondCode AS Code,CondName AS Name FROM TBF003 ORDER BY CondNo"},
            {"TBF007", "SELECT ContractItemNo AS ID,ListSn AS Code,ContractItemName AS Name,ContractClsNo,StandardProj,StopUseState "
                       "FROM TBF007 WHERE StopUseState = 1 ORDER BY ContractClsNo,ListSn"},
        },
        .menu = {.objects = {{PurchaseContractObject, PurchasingSystem, 6}, {ExpenseContractObject, PurchasingSystem, 7},
                             {SalesContractObject, SalesSystem, 5},
                             {ContractCategoryObject, SalesSystem, 20}, {ContractClassObject, SalesSystem, 21},
                             {ContractFormObject, SalesSystem, 22}, {ClassClauseObject, SalesSystem, 23}, {ClauseItemObject, SalesSystem, 24},
                             {StageConditionObject, SalesSystem, 25}, {InstalmentKindObject, SalesSystem, 26},
                             {PurchaseSettingsObject, PurchasingSystem, 8}, {SalesSettingsObject, SalesSystem, 27},
                             {ExpenseSettingsObject, PurchasingSystem, 9}, {GeneralSettingsObject, SalesSystem, 28},
                             {ReceiptSettingsObject, SalesSystem, 29}, {PaymentSettingsObject, SalesSystem, 30},
                             {PaymentPoolObject, SalesSystem, 31}, {PlanListObject, SalesSystem, 32},
                             {ProgressStageObject, SalesSystem, 33}, {GeneralReportObject, SalesSystem, 34},
                             {ReceiptReportObject, SalesSystem, 35}, {PaymentReportObject, SalesSystem, 36},
                             {ExpenseReportObject, PurchasingSystem, 10}, {PurchaseReportObject, PurchasingSystem, 11},
                             {SalesReportObject, SalesSystem, 37}, {GeneralPaymentPlanReportObject, SalesSystem, 38},
                             {PurchasePaymentPlanReportObject, PurchasingSystem, 12}, {ExpensePaymentPlanReportObject, PurchasingSystem, 13},
                             {GeneralReceiptPlanReportObject, SalesSystem, 39}, {SalesReceiptPlanReportObject, SalesSystem, 40}},
                 .catalogues = {{ContractsCatalogue, "合同管理", "", 7}},
                 .entries = {{PurchasingCatalogue, "3408", 6}, {PurchasingCatalogue, "3409", 7}, {SalesCatalogue, "3410", 5},
                             {ContractsCatalogue, "3408", 1}, {ContractsCatalogue, "3409", 2}, {ContractsCatalogue, "3410", 3},
                             {ContractsCatalogue, "3411", 10}, {ContractsCatalogue, "3412", 11},
                             {ContractsCatalogue, "3413", 12}, {ContractsCatalogue, "3414", 13}, {ContractsCatalogue, "3415", 14},
                             {ContractsCatalogue, "3416", 15}, {ContractsCatalogue, "3417", 16},
                             {PurchasingCatalogue, "3418", 8}, {SalesCatalogue, "3419", 6}, {PurchasingCatalogue, "3420", 9},
                             {ContractsCatalogue, "3421", 17}, {ContractsCatalogue, "3422", 18}, {ContractsCatalogue, "3423", 19},
                             {ContractsCatalogue, "3424", 20}, {ContractsCatalogue, "3425", 21},
                             {ContractsCatalogue, "3426", 22}, {ContractsCatalogue, "3427", 30}, {ContractsCatalogue, "3428", 31},
                             {ContractsCatalogue, "3429", 32}, {ContractsCatalogue, "3430", 33}, {ContractsCatalogue, "3431", 34},
                             {ContractsCatalogue, "3432", 35}, {ContractsCatalogue, "3433", 36}, {ContractsCatalogue, "3434", 37},
                             {ContractsCatalogue, "3435", 38}, {ContractsCatalogue, "3436", 39}, {ContractsCatalogue, "3437", 40}}},
        .rows = baseRows(),
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
