/*
 * Builds the one declaration that describes the general ledger to the schema: its tables, bill
 * kinds, objects, handles, operations, phrases, catalogue queries, menu, and its own and demo
 * rows. ledgerDeclaration() assembles it on the first call, taking the longer lists from
 * operations(), rows() and demoRows(), and afterwards hands out the same object. The object
 * numbers tie the parts together, since an object's title, operations and menu place meet only
 * through its number. The demo rows tell one story for company 01 in 2026, so their subjects,
 * balances, vouchers and closed months have to agree with each other.
 */
#include "database/schema/declarations/LedgerDeclaration.h"

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"

#include <QDate>

namespace orvia::schema::declarations {

namespace {

// Object numbers are repeated as text in the menu's entries (3461 here is "3461" there), so
// changing a constant means changing that text too, or the entry points at a number no object has.
constexpr int VoucherObject = 3461;
constexpr int VoucherProcessingObject = 3462;
constexpr int SubjectObject = 3463;
constexpr int SubjectTypeObject = 3464;
constexpr int PeriodObject = 3465;
constexpr int VoucherTypeObject = 3466;
constexpr int CashSubjectObject = 3467;
constexpr int OpeningObject = 3468;
constexpr int DetailLedgerObject = 3471;
constexpr int GeneralLedgerObject = 3472;
constexpr int ClosingObject = 3473;
constexpr int CommonVoucherObject = 3474;
constexpr int OffsetObject = 3475;
// Gets only operations "104" and "203": the window works on rows that already belong to vouchers
// and neither adds nor deletes any.
constexpr int CashFlowCollectionObject = 3476;
// The cash-flow statement's items, numbered as their report object (as the other statements' items are).
constexpr int CashFlowItemsObject = 2022;
// The month ends of the other areas, each closed and reopened under operations 231/232 of its own object.
constexpr int BusinessClosingObject = 3551;
// Each area closes under its own object, so the right to close one month end can be given without
// the others.
constexpr int FundClosingObject = 3552;
constexpr int ExpenseClosingObject = 3553;
constexpr int AssetClosingObject = 3554;
constexpr int PayrollClosingObject = 3555;
constexpr int ProductionClosingObject = 3556;
constexpr int PerformanceClosingObject = 3557;
// The currencies and their daily exchange rates.
constexpr int CurrencyObject = 3558;
constexpr int ExchangeRevaluationObject = 3559;
constexpr int AccrualObject = 3560;
constexpr int AccrualBalanceObject = 3561;
constexpr int WorkingCapitalObject = 3562;
// The system and the catalogue happen to share the value "34" but are separate keys: one is
// declared under the menu's systems and places the objects, the other under its catalogues and
// places the entries.
constexpr const char* LedgerSystem = "34";
constexpr const char* LedgerCatalogue = "34";
// Holds more than the month ends: the currencies, the exchange revaluation, the accruals, their
// balances and the working capital report are listed under it as well.
constexpr const char* MonthEndCatalogue = "3550";
// The handles are used twice, in operations() as the right and in the declaration with a caption
// and action names. Sharing the constant keeps the two in step.
constexpr const char* CheckHandle = "3480";
constexpr const char* PostHandle = "3481";
constexpr const char* UnpostHandle = "3482";
// Closing and reopening use one pair of handles for the ledger and for the seven areas; the object
// number beside the handle tells which closing is meant.
constexpr const char* CloseHandle = "231";
constexpr const char* ReopenHandle = "232";

// QDate does not roll over: a month 13 or a 30 February gives an invalid date instead of the next
// month, so callers have to work out month changes themselves, as the opening balances below do
// for December.
Variant day(int y, int m, int d) { return DateTime::fromQDate(QDate(y, m, d)); }
// Takes whole yuan only; an amount with a fraction cannot be passed without being cut to an
// integer first.
Variant money(int64_t yuan) { return Variant(Currency::fromInt(yuan)); }

// Collects the rights as object, handle and serial number. The numbers go in tens and are distinct
// within an object, which leaves room to put a new operation between two others. The same object
// may be filled by several of the loops, so check them all before choosing a number.
std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out;
    // Twelve objects share the same three operations, which makes 36 entries. Only the first
    // element of the inner list names its type: the list's element type is deduced from it, and
    // the bare braces after it are converted. Removing that name stops the loop from compiling.
    for (int object : {AccrualObject, CurrencyObject, ExchangeRevaluationObject, VoucherObject, CommonVoucherObject, OffsetObject, SubjectObject, SubjectTypeObject, PeriodObject, VoucherTypeObject, CashSubjectObject, OpeningObject})
        for (const DeclaredOperation& o : {DeclaredOperation{object, "201", 10}, {object, "203", 20}, {object, "204", 30}})
            out.push_back(o);
    // Checking, posting and unposting are declared for the processing object alone. The plain
    // voucher object gets entry, change, deletion and printing, so someone may write vouchers
    // without being able to post them.
    for (const DeclaredOperation& o : {DeclaredOperation{VoucherProcessingObject, "201", 10}, {VoucherProcessingObject, "203", 20},
                                       {VoucherProcessingObject, "204", 30}, {VoucherProcessingObject, CheckHandle, 40},
                                       {VoucherProcessingObject, PostHandle, 50}, {VoucherProcessingObject, UnpostHandle, 60}})
        out.push_back(o);
    // Vouchers are printed from both windows.
    for (int object : {VoucherObject, VoucherProcessingObject}) out.push_back({object, "207", 70, true});
    // These four only show figures, so they get no "203" or "204". The pair's type is again
    // deduced from the first element, with the handle as a plain character pointer.
    for (int object : {DetailLedgerObject, GeneralLedgerObject, AccrualBalanceObject, WorkingCapitalObject})
        for (const auto& [handle, sn] : {std::pair{"201", 10}, {"104", 20}}) out.push_back({object, handle, sn});
    out.push_back({ClosingObject, CloseHandle, 20});
    // The collection window reads the rows and writes their items under the modify operation.
    for (const auto& [handle, sn] : {std::pair{"104", 10}, {"203", 20}}) out.push_back({CashFlowCollectionObject, handle, sn});
    // The number 2022 behind this object also stands as a literal in the "TAC037" catalogue query
    // and in the menu's entries; all three have to change together, or the voucher rows would be
    // offered the items of another statement.
    for (const auto& [handle, sn] : {std::pair{"201", 10}, {"104", 20}, {"203", 30}, {"204", 40}}) out.push_back({CashFlowItemsObject, handle, sn});
    out.push_back({ClosingObject, ReopenHandle, 30});
    // The areas get "201" as serial 10 in front of closing and reopening, which keep the serials
    // 20 and 30 they have on the ledger's own closing.
    for (int object : {BusinessClosingObject, FundClosingObject, ExpenseClosingObject, AssetClosingObject, PayrollClosingObject, ProductionClosingObject,
                       PerformanceClosingObject})
        for (const auto& [handle, sn] : {std::pair{"201", 10}, {CloseHandle, 20}, {ReopenHandle, 30}}) out.push_back({object, handle, sn});
    return out;
}

// The rows the module declares apart from the demo: where its identity counters begin, the type
// for generated vouchers and the book currency. The demo builds on them, for instance its exchange
// rates name RMB as the book currency.
std::vector<DeclaredRow> rows()
{
    std::vector<DeclaredRow> out;
    // Above the demo vouchers' own identities.
    out.push_back({"NumberCounter", {{"CounterKey", "inc|tcc001"}, {"Value", 10000}}});
    // A counter's key is "inc|" and the table's name in lower case. Starting at 100 stays clear of
    // the numbers the demo writes itself, such as subject type 31 and the balances D1 to D9.
    for (const char* key : {"inc|taf134", "inc|taf135", "inc|taf133", "inc|tcc003"}) out.push_back({"NumberCounter", {{"CounterKey", key}, {"Value", 100}}});
    // The type of the vouchers other windows make (posting, exchange gains and losses).
    out.push_back({"TAF133", {{"VoucherTypeNo", "11000"}, {"VoucherTypeName", "自动出账凭证"}, {"VoucherTypeCode", "自"}, {"OutAccountMark", 1},
                              {"ListSn", 99}}});
    // The number "RMB" is what the demo's rates carry in BookMoneyNo, so renaming it here would
    // leave those rates without their book currency.
    out.push_back({"TAC062", {{"MoneyKindNo", "RMB"}, {"MoneyKindCode", "RMB"}, {"MoneyKindName", "人民币"}, {"MoneyKindOpr", "*"}}});
    return out;
}

// Builds the sample data in order of dependence: types, currencies and periods, then subjects,
// then balances and vouchers that name those subjects. Where a row has a third value, it lists the
// columns that together tell it from the other rows of its table; a new row must differ from the
// others in at least one of them.
std::vector<DeclaredRow> demoRows()
{
    std::vector<DeclaredRow> out;
    // Raised before use, so the four types get ListSn 1 to 4 and the generated vouchers' type,
    // with 99, stays behind them.
    int sn = 0;
    // The character serves as both number and code. The demo vouchers below refer to the first
    // type by "记", so that number cannot change alone.
    for (const auto& [no, name, code] : {std::tuple{"记", "记账凭证", "记"}, {"收", "收款凭证", "收"}, {"付", "付款凭证", "付"}, {"转", "转账凭证", "转"}})
        out.push_back({"TAF133", {{"VoucherTypeNo", no}, {"VoucherTypeName", name}, {"VoucherTypeCode", code}, {"OutAccountMark", 0}, {"ListSn", ++sn}}});
    // Subject SB3, the dollar account, names this currency in its ExteriorMoneyNo.
    out.push_back({"TAC062", {{"MoneyKindNo", "USD"}, {"MoneyKindCode", "USD"}, {"MoneyKindName", "美元"}, {"MoneyKindOpr", "*"}}});
    // The date belongs to the key because one pair of currencies has several rates: 6.8 dated 1
    // January and 7.1 dated 1 July differ in nothing else that identifies them.
    out.push_back({"TAC063", {{"MoneyKindNo", "USD"}, {"BookMoneyNo", "RMB"}, {"ExchangeRateDt", day(2026, 1, 1)}, {"ExchangeRate", 6.8}},
                   "MoneyKindNo,BookMoneyNo,ExchangeRateDt"});
    out.push_back({"TAC063", {{"MoneyKindNo", "USD"}, {"BookMoneyNo", "RMB"}, {"ExchangeRateDt", day(2026, 7, 1)}, {"ExchangeRate", 7.1}},
                   "MoneyKindNo,BookMoneyNo,ExchangeRateDt"});
    // The Hong Kong dollar with a rate at the start of each of the first three months.
    out.push_back({"TAC062", {{"MoneyKindNo", "HKD"}, {"MoneyKindCode", "HKD"}, {"MoneyKindName", "港币"}, {"MoneyKindOpr", "*"}}});
    for (const auto& [month, rate] : {std::pair{1, 0.87}, {2, 0.88}, {3, 0.89}})
        out.push_back({"TAC063", {{"MoneyKindNo", "HKD"}, {"BookMoneyNo", "RMB"}, {"ExchangeRateDt", day(2026, month, 1)}, {"ExchangeRate", rate}},
                       "MoneyKindNo,BookMoneyNo,ExchangeRateDt"});
    // Twelve periods that match the calendar months of 2026; period 2, for example, starts on
    // 2026-02-01. Only starts are given, both columns with the same day.
    for (int m = 1; m <= 12; ++m)
        out.push_back({"TAF138", {{"CourseSn", m}, {"Month", m}, {"StartDt", day(2026, m, 1)}, {"Start1Dt", day(2026, m, 1)}}, "CourseSn"});
    // The year's profit subject is of the owners' equity type below the equity class, the type the carry-forward offers.
    out.push_back({"TAF135", {{"ID", "31"}, {"SubjectTypeCode", "QY"}, {"SubjectTypeName", "本年利润类"}, {"ParentSubjectTypeNo", "3"},
                              {"NoPath", "/3/31/"}},
                   "ID"});
    // The chart beside the subjects the report demo brings (their numbers are their codes).
    const struct {
        // The parent is a subject number, not a code: SB2 has code 101201 but names SB12, while
        // 6602 is a subject whose number equals its code and which this array does not contain. A
        // side of 1 is debit and -1 credit. An empty parent means a top subject, an empty currency
        // none. SB12 stands ahead of its children SB2 and SB3; keep a parent before its children.
        const char* no; const char* code; const char* name; const char* type; const char* parent; int side; int cash; int party; int dept;
        const char* currency; int inUse;
    } subjects[] = {
        {"SB1", "1001", "库存现金", "1", "", 1, 1, 0, 0, "", 1},
        {"SB12", "1012", "其他货币资金", "1", "", 1, 0, 0, 0, "", 1},
        {"SB2", "101201", "工商银行专户", "1", "SB12", 1, 1, 0, 0, "", 1},
        {"SB3", "101202", "中国银行美元户", "1", "SB12", 1, 1, 0, 0, "USD", 1},
        {"SB4", "1122", "应收账款", "1", "", 1, 0, 1, 0, "", 1},
        {"SB5", "2202", "应付账款", "2", "", -1, 0, 1, 0, "", 1},
        {"SB6", "2221", "应交税费", "2", "", -1, 0, 0, 0, "", 1},
        {"SB7", "4001", "实收资本", "3", "", -1, 0, 0, 0, "", 1},
        {"SB8", "4103", "本年利润", "31", "", -1, 0, 0, 0, "", 1},
        {"SB9", "5001", "生产成本", "4", "", 1, 0, 0, 0, "", 1},
        {"SB10", "660203", "业务招待费", "5", "6602", 1, 0, 0, 1, "", 1},
        {"SB11", "660299", "其他（停用）", "5", "6602", 1, 0, 0, 0, "", 0},
    };
    for (const auto& s : subjects) {
        // The path holds only the direct parent, which is enough for two levels: SB1 gets "/SB1/",
        // and SB2 under SB12 gets "/SB12/SB2/" with level 2. A subject on a third level would need
        // its grandparent in the path and a level other than the fixed 2.
        const QString parentPath = *s.parent ? QStringLiteral("/%1/").arg(QString::fromLatin1(s.parent)) : QStringLiteral("/");
        // An absent parent, cash mark or currency is written as null and not as an empty text or
        // zero, whereas the party and department marks are written as 0. Queries on these columns
        // have to expect that difference.
        DeclaredRow row{"TAF134",
                        {{"SubjectNo", s.no}, {"SubjectCode", s.code}, {"SubjectName", s.name}, {"SubjectTypeNo", s.type},
                         {"ParentSubjectNo", *s.parent ? Variant(s.parent) : Variant::null()}, {"SubjectLevel", *s.parent ? 2 : 1},
                         {"NoPath", Variant(parentPath + QString::fromLatin1(s.no) + u'/')}, {"JDOrientation", s.side},
                         {"CashMark", s.cash ? Variant(1) : Variant::null()}, {"CACalcMark", s.party}, {"DeptCalcMark", s.dept},
                         {"ExteriorMoneyNo", *s.currency ? Variant(s.currency) : Variant::null()}, {"StartState", s.inUse}}};
        out.push_back(row);
    }
    // Company 01 opened with cash, a bank account and its capital, and closed
    // January (by the organisation's row of the month) and February, each
    // with its balances; March is open with the vouchers below.
    const struct {
        // Balances are given in the subject's own direction, so the capital is positive although
        // it is a credit subject. Debits of 20000 + 180000 equal the credit of 200000; a changed
        // amount needs its counterpart changed, or the trial balance no longer agrees.
        const char* subject; int64_t balance;
    } openings[] = {{"SB1", 20000}, {"SB2", 180000}, {"SB7", 200000}};
    // Runs on across the months and is not reset, giving D1 to D9 for three subjects in three
    // months.
    int balanceNo = 0;
    // The same balances are repeated for each month with no movement, so every month end carries
    // the one before it. The working date is the first of the following month: December 2025 gives
    // 2026-01-01 through the special case, February gives 2026-03-01. The fixed year 2026 holds
    // only because no later December is in the list.
    for (const auto& [year, month] : {std::pair{2025, 12}, {2026, 1}, {2026, 2}})
        for (const auto& o : openings)
            out.push_back({"TCC003", {{"No", QStringLiteral("D%1").arg(++balanceNo)}, {"ComNo", "01"}, {"Year", year}, {"Month", month},
                                      {"SubjectNo", o.subject}, {"EndBalance", money(o.balance)}, {"CPDebitpSum", money(0)}, {"CPLendpSum", money(0)},
                                      {"WorkoutManNo", "0001"}, {"WorkoutDt", day(2026, month == 12 ? 1 : month + 1, 1)}},
                           "ComNo,Year,Month,SubjectNo"});
    // Marks February as closed on 1 March, which makes March the next month in line and the one
    // the demo vouchers are dated in.
    out.push_back({"TCC004", {{"ComNo", "01"}, {"YearFen", 2026}, {"MonthFen", 2}, {"TotalCheckoutState", 1}, {"TotalCheckoutDt", day(2026, 3, 1)},
                              {"TotalCheckoutEmpNo", "0001"}},
                   "ComNo,YearFen,MonthFen"});
    // Three common vouchers: a cash withdrawal, a sale on credit to a customer, and a six-row expense split.
    const struct {
        // Each row is subject, side, yuan and brief. The first pattern balances at 5000, the third
        // at 100 + 200 + 300 + 400 + 500 = 1500 against cash. The second carries zeros, so it
        // supplies only subjects and sides and the amounts are still to be entered.
        const char* no; const char* name; std::vector<std::tuple<const char*, int, int64_t, const char*>> rows;
    } patterns[] = {
        {"1", "提取备用金", {{"SB1", 1, 5000, "提取备用金"}, {"SB2", -1, 5000, "提取备用金"}}},
        {"2", "赊销收入", {{"SB4", 1, 0, "销售商品"}, {"SB6", -1, 0, "销项税额"}}},
        {"3", "月度费用分摊", {{"SB10", 1, 100, "招待费"}, {"SB10", 1, 200, "招待费"}, {"SB10", 1, 300, "招待费"}, {"SB10", 1, 400, "招待费"},
                               {"SB10", 1, 500, "招待费"}, {"SB1", -1, 1500, "付现"}}},
    };
    for (const auto& p : patterns) {
        out.push_back({"TAC059", {{"InComUseVoucherNo", p.no}, {"InComUseVoucherName", p.name}, {"RecManNo", "0003"}, {"RecDt", day(2026, 2, 20)}},
                       "InComUseVoucherNo"});
        // Starts again for each pattern, since a row is identified by the pattern's number
        // together with its mark.
        int row = 0;
        for (const auto& [subject, side, sum, brief] : p.rows) {
            ++row;
            out.push_back({"TAC060", {{"InComUseVoucherNo", p.no}, {"RowNo", row}, {"RowMark", row}, {"SubjectNo", subject}, {"JDOrientation", side},
                                      {"Sum", money(sum)}, {"Brief", brief}},
                           "InComUseVoucherNo,RowMark"});
        }
    }
    // Lies above the pattern numbers 1 to 3 written by hand here.
    out.push_back({"NumberCounter", {{"CounterKey", "inc|tac059"}, {"Value", 100}}});
    // An offset pair between the head office and its eastern branch.
    out.push_back({"TAC069", {{"CounteractVoucherID", "1"}, {"ComNo", "01"}, {"RelevancyComNo", "02"}, {"CounteractDt", day(2026, 2, 1)},
                              {"RecDt", day(2026, 3, 2)}, {"RecManNo", "0001"}, {"HandcraftMark", 1}, {"ProfitVoucherMark", 0}},
                   "CounteractVoucherID"});
    // The two rows of the offset carry 30000 on opposite sides, so it balances. They name report
    // items instead of subjects, because an offset acts on the statements.
    out.push_back({"TAC068", {{"CounteractVoucherID", "1"}, {"RowMark", 1}, {"RowNo", 1}, {"ReportProjNo", "1001"}, {"JDOrientation", 1},
                              {"Sum", money(30000)}, {"Brief", "内部往来抵消"}},
                   "CounteractVoucherID,RowMark"});
    out.push_back({"TAC068", {{"CounteractVoucherID", "1"}, {"RowMark", 2}, {"RowNo", 2}, {"ReportProjNo", "1002"}, {"JDOrientation", -1},
                              {"Sum", money(30000)}, {"Brief", "内部往来抵消"}},
                   "CounteractVoucherID,RowMark"});
    out.push_back({"NumberCounter", {{"CounterKey", "inc|tac069"}, {"Value", 100}}});
    // Vouchers of company 01 in March: posted, checked and entered.
    const struct {
        // One voucher for each stage: 3201 is checked and posted, 3202 only checked, 3203 neither.
        // A posted voucher has to be checked as well. The identities must stay below 10000, where
        // the voucher counter starts. With the opening balance, cash stands at 20000 + 5000 =
        // 25000 after the posted voucher and at 24200 when the checked one is counted too.
        int id; int month; int dayOfMonth; int sn; const char* debit; const char* credit; int64_t sum; const char* brief; bool checked; bool posted;
    } vouchers[] = {{3201, 3, 5, 1, "SB1", "SB2", 5000, "提取备用金", true, true},
                    {3202, 3, 9, 2, "SB10", "SB1", 800, "招待客户", true, false},
                    {3203, 3, 20, 3, "SB4", "6001", 12000, "销售收入", false, false}};
    for (const auto& v : vouchers) {
        // The year and month are kept as one number: 202600 + 3 = 202603, which fits only vouchers
        // of 2026. The checker and the poster are null until that stage is reached. The maker 0003
        // differs from the checker 0001 on purpose of the rule that nobody checks a voucher of
        // their own.
        out.push_back({"TCC001",
                       {{"VoucherID", v.id}, {"ComNo", "01"}, {"VoucherDt", day(2026, v.month, v.dayOfMonth)}, {"VoucherYM", 202600 + v.month},
                        {"VoucherTypeNo", "记"}, {"VoucherSn", v.sn}, {"RecDt", day(2026, v.month, v.dayOfMonth)}, {"RecManNo", "0003"},
                        {"CheckManNo", v.checked ? Variant("0001") : Variant::null()}, {"EnterManNo", v.posted ? Variant("0001") : Variant::null()},
                        {"BlNum", 1}},
                       "VoucherID"});
        // SB4 is the only debit subject here kept by business partner, so its row needs the
        // partner's type and number. Wrapping the pointer in QByteArray compares the text; a bare
        // == would compare two addresses.
        const bool party = QByteArray(v.debit) == "SB4";
        // The department is filled for SB10 because the chart marks that subject for department
        // accounting. Another subject with such a mark needs the same treatment here.
        out.push_back({"TCC002", {{"VoucherID", v.id}, {"RowMark", 1}, {"RowNo", 1}, {"Brief", v.brief}, {"SubjectNo", v.debit},
                                  {"JDOrientation", 1}, {"Sum", money(v.sum)},
                                  {"SquareManTypeNo", party ? Variant("WLDW") : Variant::null()}, {"SquareManNo", party ? Variant("0001") : Variant::null()},
                                  {"OperationDeptNo", QByteArray(v.debit) == "SB10" ? Variant("030101") : Variant::null()}},
                       "VoucherID,RowMark"});
        // Repeats the amount on the credit side, so the voucher balances by construction. It
        // carries no partner or department; a voucher crediting a subject that requires one would
        // need these columns added.
        out.push_back({"TCC002", {{"VoucherID", v.id}, {"RowMark", 2}, {"RowNo", 2}, {"Brief", v.brief}, {"SubjectNo", v.credit},
                                  {"JDOrientation", -1}, {"Sum", money(v.sum)}},
                       "VoucherID,RowMark"});
    }
    // Two accruals of the head office's bonuses over three departments: January's approved (its month is closed for
    // business), February's still being entered.
    const struct {
        // The numbers are written out by hand to match the declared prefix "JTF" followed by the
        // record date and a four-digit count: JTF2601310001 belongs to 31 January 2026. The shares
        // add up to 1000 in both accruals, 300 + 300 + 200 + 200 and 500 + 250 + 250.
        const char* no;
        QDate month;
        const char* state;
        std::vector<std::tuple<const char*, const char*, int64_t>> shares; // department, employee, yuan
    } accruals[] = {
        {"JTF2601310001", QDate(2026, 1, 1), "REA", {{"030101", "0003", 300}, {"030101", "0004", 300}, {"030102", "0005", 200}, {"0302", "0007", 200}}},
        {"JTF2602280001", QDate(2026, 2, 1), "STA", {{"030101", "0003", 500}, {"030102", "0005", 250}, {"0302", "0007", 250}}},
    };
    for (const auto& a : accruals) {
        // Both dates come from the month's first day: January is recorded on the 31st by
        // daysInMonth() and takes effect on the 1st. The accrual month is 2026 * 100 + 1 = 202601.
        // Changing the month alone would leave the bill number with the old date.
        out.push_back({"TCC026",
                       {{"BlKindNo", "TCC026"}, {"BlNo", a.no}, {"ComNo", "01"}, {"ChargeSubjectNo", "JT01"}, {"RecManNo", "0003"},
                        {"RecDt", day(a.month.year(), a.month.month(), a.month.daysInMonth())}, {"OperationDt", day(a.month.year(), a.month.month(), 1)},
                        {"AccrualMonth", a.month.year() * 100 + a.month.month()}, {"BlActStateNo", "Active"}, {"BlProcStateNo", a.state}},
                       "BlNo"});
        int row = 0;
        for (const auto& [dept, emp, yuan] : a.shares) {
            ++row;
            // The detail row repeats the main bill's kind "TCC026", not the name of its own table.
            // It is identified by RowNo, where the voucher rows use RowMark.
            out.push_back({"TCC027",
                           {{"BlKindNo", "TCC026"}, {"BlNo", a.no}, {"RowNo", row}, {"RowMark", row}, {"DeptNo", dept}, {"EmpNo", emp}, {"ApportSum", money(yuan)}},
                           "BlNo,RowNo"});
        }
    }
    return out;
}

} // namespace

// The static is built once, on the first call, and lives until the program ends, so callers may
// keep the reference; C++ makes that first construction safe between threads.
const ModuleDeclaration& ledgerDeclaration()
{
    // Each of the 27 objects appears once among the bill kinds or the objects, once in the menu's
    // objects and once in its entries, so a new one needs all three besides its operations. Two
    // bill kinds share the main table TCC001: entry and processing work on the same vouchers. Only
    // the accrual has a number prefix; the other kinds declare that they need no number. The
    // designated members must keep the order in which the struct declares them.
    static const ModuleDeclaration declaration{
        .module = "ledger",
        .tables = {"TAC062", "TAC063", "TAC064", "TAC065", "TAC066", "TCC026", "TCC027", "TAF138", "TAC037", "TCC023", "TCC022", "TCC036", "TCC003", "TCC014", "TCC037", "TCC025", "TAC059", "TAC060", "TAC069", "TAC068"},
        .billKinds = {{.kind = "TCC001", .name = "凭证", .objectNo = VoucherObject, .needsNumber = false, .mainTable = "TCC001"},
                      {.kind = "TCC001_3", .name = "凭证处理", .objectNo = VoucherProcessingObject, .needsNumber = false, .mainTable = "TCC001",
                       .inMenu = false},
                      {.kind = "TAC059", .name = "常用凭证", .objectNo = CommonVoucherObject, .needsNumber = false, .mainTable = "TAC059"},
                      {.kind = "TAC069", .name = "抵消处理", .objectNo = OffsetObject, .needsNumber = false, .mainTable = "TAC069"},
                      {.kind = "TCC026", .name = "费用计提", .objectNo = AccrualObject, .numberPrefix = "JTF", .mainTable = "TCC026"}},
        .objects = {{DeclaredObject::BaseData, "TAF134", "会计科目", SubjectObject},
                    {DeclaredObject::BaseData, "TAF135", "科目类型", SubjectTypeObject},
                    {DeclaredObject::BaseData, "TAF138", "会计期间", PeriodObject},
                    {DeclaredObject::BaseData, "TAF133", "凭证类型", VoucherTypeObject},
                    {DeclaredObject::BaseData, "TAF134_XJ", "现金科目", CashSubjectObject},
                    {DeclaredObject::BaseData, "TCC003", "期初余额", OpeningObject},
                    {DeclaredObject::Report, "KMMXZ", "科目明细账", DetailLedgerObject},
                    {DeclaredObject::Report, "ZZ", "总账", GeneralLedgerObject},
                    {DeclaredObject::BaseData, "TCC004_1", "总账结账处理", ClosingObject},
                    {DeclaredObject::BaseData, "TCC002_GJ", "现金项目归集", CashFlowCollectionObject},
                    {DeclaredObject::BaseData, "TAC028_3", "现金流量表项目设置", CashFlowItemsObject},
                    {DeclaredObject::BaseData, "TCC004", "业务结账处理", BusinessClosingObject},
                    {DeclaredObject::BaseData, "TCZJ", "资金结账处理", FundClosingObject},
                    {DeclaredObject::BaseData, "TCFY", "费用结账处理", ExpenseClosingObject},
                    {DeclaredObject::BaseData, "TCC004_3", "资产结账处理", AssetClosingObject},
                    {DeclaredObject::BaseData, "TCC004_4", "工资结账处理", PayrollClosingObject},
                    {DeclaredObject::BaseData, "TCC004_2", "生产结账处理", ProductionClosingObject},
                    {DeclaredObject::BaseData, "TCC004_5", "业绩核算结账处理", PerformanceClosingObject},
                    {DeclaredObject::BaseData, "TAC062", "货币设置", CurrencyObject},
                    {DeclaredObject::BaseData, "TAC064", "汇兑损益处理", ExchangeRevaluationObject},
                    {DeclaredObject::Report, "ReportTCC026_YE", "计提费用余额表", AccrualBalanceObject},
                    {DeclaredObject::Report, "ZCJGB", "营运资金结构表", WorkingCapitalObject}},
        .handles = {{CheckHandle, "凭证复核", "ActVoucherCheck,actReCheck,actCancelReCheck"},
                    {PostHandle, "记账", "ActAcount"},
                    {UnpostHandle, "取消记账", "ActUnAcount"},
                    {CloseHandle, "结账", "actRecKon"},
                    {ReopenHandle, "反结账", "actUnRecKon"}},
        .operations = operations(),
        .phrases = {{7167, "借"},
                    {7168, "贷"},
                    {7178, "期初余额"},
                    {7175, "年初余额"},
                    {7176, "累计借方"},
                    {7177, "累计贷方"},
                    {7537, "科目编码"},
                    {7725, "导入的期初余额将替换本期间现有的期初余额，是否继续？"},
                    {7343, "请输入要查询的年份！"},
                    {7344, "请选择要查询的会计科目！"},
                    {7346, "请输入查询的起止日期！"},
                    {7347, "请选择要查询的末级会计科目！"},
                    {7195, "%s总账系统还没有结账的月份，不能反结账！"},
                    {7197, "%s没有启用总账，不能结账！"},
                    {7783, "预结账的月份不能早于总账启用的月份！"},
                    {7784, "%s已结账，预结账的月份应在最后结账月份之后！"},
                    {7198, "%s%s年%s月不是下一个应结账的月份，请按月份顺序结账！"},
                    {7199, "%s%s年%s月已经结账，不能重复结账！"},
                    {7200, "%s%s年%s月早于总账启用月份或该公司没有启用总账，不能结账！"},
                    {7201, "%s%s年%s月还有现金类凭证的对方分录没有指定现金流量项目，不能结账！"},
                    {7202, "%s%s年%s月有凭证分录使用了非末级或已停用的科目，不能结账！"},
                    {7203, "期初余额试算不平衡，不能结账！"},
                    {7205, "%s年%s月结账失败！"},
                    {7206, "%s年%s月已经结账！"},
                    {7207, "%s年%s月的上一个月还没有结账！"},
                    {7208, "%s年%s月结账完成！"},
                    {7640, "%s%s年%s月以下凭证缺少往来单位或业务部门：%s%s"},
                    {7187, "本月还有未记账的损益类凭证，它们不会被结转。是否继续结转？"},
                    {7188, "本月的损益类科目没有需要结转的余额。"},
                    {7189, "本月已有损益结转凭证%s，是否再结转一次？"},
                    {7217, "损益结转凭证"},
                    {7218, "结转本期损益"},
                    {7731, "还没有常用凭证，请先在“常用凭证”中保存一张。"},
                    {7553, "凭证至少要有一行分录，不能再删除！"},
                    {7560, "凭证日期不能为空！"},
                    {7740, "凭证没有录入任何分录内容，不能保存！"},
                    {7190, "该凭证已复核，不能修改！"},
                    {7194, "该凭证已复核，不能删除！"},
                    {7192, "当前选择了%s张凭证，是否全部打印？"},
                    {7222, "凭证没有分录，不能保存！"},
                    {7227, "凭证分录至少要有一行摘要！"},
                    {7228, "凭证%s尚未复核，不能记账！"},
                    {7229, "凭证%s已记账，请先取消记账！"},
                    {7230, "凭证%s是您本人制单的，不能由您复核！"},
                    {7231, "凭证%s已复核，不能重复复核！"},
                    {7639, "凭证分录的金额不能全部为零！"},
                    {7732, "凭证日期早于该公司的总账启用日期，不能保存！"},
                    {7733, "科目“%s”要求往来核算，请选择往来单位类型！"},
                    {7734, "科目“%s”要求往来核算，请选择往来单位！"},
                    {7735, "科目“%s”要求部门核算，请选择业务部门！"},
                    {7736, "所选单据已生成凭证，不能重复生成！"},
                    {7738, "借贷方金额不相等，不能保存！"},
                    {7484, "结束月份不能早于起始月份！"}},
        .catalogueTexts = {
            // Every subject, as a tree; the voucher rows choose among the leaves in use.
            {"TAF134", "select SubjectNo as ID,SubjectCode as Code,SubjectName as Name,ParentSubjectNo as ParentNo,NoPath,StartState,"
                       "CACalcMark,DeptCalcMark,CalcProjMark,ExteriorMoneyNo,NonHandcraftVoucherMark,LastLevel,NamePath from VAF134 order by NoPath,Code"},
            {"TAF134_2", "select SubjectNo as ID,SubjectCode as Code,SubjectCode+' '+SubjectName as Name,NamePath,CACalcMark,DeptCalcMark,"
                         "CalcProjMark,ExteriorMoneyNo from VAF134 where LastLevel = 1 and StartState = 1 and COALESCE(NonHandcraftVoucherMark,0) = 0 "
                         "order by Code"},
            {"TAF135", "select ID,SubjectTypeCode as Code,SubjectTypeName as Name,ParentSubjectTypeNo as ParentNo,NoPath from TAF135 order by Code"},
            {"TAC062", "select MoneyKindNo as ID,MoneyKindCode as Code,MoneyKindName as Name,MoneyKindOpr from TAC062 order by Code"},
            // The currencies still in use, as the expense claims offer them.
            {"TAC062_BX", "select MoneyKindNo as ID,MoneyKindCode as Code,MoneyKindName as Name,MoneyKindOpr from TAC062 where StopUseState = 1 order by Code"},
            // The cash-flow items of the cash-flow statement that rows are booked to (no label items).
            {"TAC037", "select CAST(ReportProjNo AS VARCHAR(30)) as ID,CAST(ReportProjNo AS VARCHAR(30)) as Code,ReportProjName as Name from TAC028 "
                       "where ReportObjectNo = 2022 and COALESCE(TextMark,0) = 0 order by ListSn"},
        },
        .menu = {.systems = {{LedgerSystem, "ZZ", "总账管理", "", 34, "B"}},
                 .objects = {{VoucherObject, LedgerSystem, 1}, {VoucherProcessingObject, LedgerSystem, 2}, {SubjectObject, LedgerSystem, 3},
                             {SubjectTypeObject, LedgerSystem, 4}, {PeriodObject, LedgerSystem, 5}, {VoucherTypeObject, LedgerSystem, 6}, {OpeningObject, LedgerSystem, 7},
                             {CashSubjectObject, LedgerSystem, 8}, {DetailLedgerObject, LedgerSystem, 9}, {GeneralLedgerObject, LedgerSystem, 10},
                             {ClosingObject, LedgerSystem, 11}, {CommonVoucherObject, LedgerSystem, 12},
                             {OffsetObject, LedgerSystem, 13}, {CashFlowCollectionObject, LedgerSystem, 14},
                             {BusinessClosingObject, LedgerSystem, 15}, {FundClosingObject, LedgerSystem, 16}, {ExpenseClosingObject, LedgerSystem, 17},
                             {AssetClosingObject, LedgerSystem, 18}, {PayrollClosingObject, LedgerSystem, 19}, {ProductionClosingObject, LedgerSystem, 20},
                             {PerformanceClosingObject, LedgerSystem, 21}, {CurrencyObject, LedgerSystem, 22},
                             {ExchangeRevaluationObject, LedgerSystem, 23}, {CashFlowItemsObject, LedgerSystem, 24},
                             {AccrualObject, LedgerSystem, 25}, {AccrualBalanceObject, LedgerSystem, 26},
                             {WorkingCapitalObject, LedgerSystem, 27}},
                 .catalogues = {{LedgerCatalogue, "总账", "", 10}, {MonthEndCatalogue, "期末处理", "", 11}},
                 .entries = {{LedgerCatalogue, "3461", 1}, {LedgerCatalogue, "3462", 2}, {LedgerCatalogue, "3463", 3}, {LedgerCatalogue, "3464", 4},
                             {LedgerCatalogue, "3465", 5}, {LedgerCatalogue, "3466", 6}, {LedgerCatalogue, "3468", 7},
                             {LedgerCatalogue, "3467", 8}, {LedgerCatalogue, "3471", 9}, {LedgerCatalogue, "3472", 10},
                             {LedgerCatalogue, "3473", 11}, {LedgerCatalogue, "3474", 12},
                             {LedgerCatalogue, "3475", 13}, {LedgerCatalogue, "3476", 14}, {LedgerCatalogue, "2022", 15},
                             {MonthEndCatalogue, "3551", 1}, {MonthEndCatalogue, "3552", 2}, {MonthEndCatalogue, "3553", 3},
                             {MonthEndCatalogue, "3554", 4}, {MonthEndCatalogue, "3555", 5}, {MonthEndCatalogue, "3556", 6},
                             {MonthEndCatalogue, "3557", 7}, {MonthEndCatalogue, "3558", 8}, {MonthEndCatalogue, "3559", 9},
                             {MonthEndCatalogue, "3560", 10}, {MonthEndCatalogue, "3561", 11},
                             {MonthEndCatalogue, "3562", 12}}},
        .rows = rows(),
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
