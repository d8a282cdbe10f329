/*
 * Builds the module declaration for paying through the bank: its batch bill kinds, handles,
 * phrases, menu places and demo rows. One function assembles the declaration on its first call and
 * takes the operation list and the demo rows from two helpers. The demo rows lean on one another
 * through literal numbers: batch lines name payments and batches, and merged payments name the
 * payment that replaced them, so a number changed in one row must be changed in the others.
 * Accounts and bank transactions come from the constant arrays in the header.
 */
#include "database/schema/declarations/BankDeclaration.h"

#include "platform/core/Currency.h"

#include <string_view>

namespace orvia::schema::declarations {

namespace {

// Yields 28 operations: four for each of the two set-up objects, two for the ledger and six for
// each of the three batch objects. The sequence numbers restart at 10 for each object.
std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out;
    // The first element is spelled std::pair so that the compiler can deduce the list's type; the
    // braced elements after it then convert to it. Without it the loop does not compile.
    for (const auto& [handle, sn] : {std::pair{"201", 10}, {"104", 20}, {"203", 30}, {"204", 40}})
        for (int object : {BankRecordsObject, AreaCodesObject})
            out.push_back({object, handle, sn});
    // The ledger gets no 201, 203 or 204, just 104 and its own handle 3856, which the declaration
    // below names.
    out.push_back({BankLedgerObject, "104", 10});
    out.push_back({BankLedgerObject, "3856", 20});
    // The texts "3850" to "3852" are the handles that the header also holds as BatchSubmitHandle,
    // BatchStateQueryHandle and BatchFileHandle. Nothing ties the two spellings together, so
    // change both. The batch objects happen to carry the same three numbers, but an object and a
    // handle are separate things here.
    for (int object : {SupplierBatchObject, ExpenseBatchObject, WageBatchObject})
        for (const DeclaredOperation& o : {DeclaredOperation{object, "201", 10}, {object, "104", 20}, {object, "204", 30},
                                           {object, "3852", 40}, {object, "3850", 50}, {object, "3851", 60}})
            out.push_back(o);
    return out;
}

// Takes an amount in yuan as plain ASCII decimal text, such as "860.50". The parse result is
// dereferenced unchecked, so the text must be one that Currency::parse accepts.
Variant money(const char* text) { return Variant(*Currency::parse(QString::fromLatin1(text))); }

// The bank's area codes of the demo accounts' provinces; the head office's two
// accounts at the bank of the batch files; two payments to customer 0001's
// account at that bank waiting to be paid in a batch.
std::vector<DeclaredRow> demoRows()
{
    std::vector<DeclaredRow> out;
    // The codes of both demo accounts must be here: 6222020200012345678 carries 0200 as its
    // seventh to tenth digits, and 1001234509000012345 starts with 1001.
    for (const auto& [no, province, city] : {std::tuple{"0200", "北京市", "北京市"}, {"1001", "上海市", "上海市"}, {"0302", "天津市", "天津市"},
                                              {"1202", "浙江省", "杭州市"}})
        out.push_back({"TAC035", {{"AreaNo", no}, {"ProvinceName", province}, {"CityName", city}}, "AreaNo"});
    // The province is written as the city too, which works because Beijing and Shanghai are both
    // at once. An account in a province such as 浙江省 would need a city of its own in
    // DemoBankAccount.
    for (const DemoBankAccount& a : DemoBankAccounts)
        out.push_back({"TAC009", {{"AccountNo", a.accountNo}, {"AccountCode", a.accountNo}, {"AccountName", a.name}, {"ComNo", "01"}, {"BankCashMark", 1},
                                  {"StopUseState", 1}, {"MinusBalanceMark", 0}, {"MoneyKindNo", "RMB"}, {"AccountStartBalance", money("0")},
                                  {"TotalAccountMark", 0}, {"AccountTypeNo", "2"}, {"OpenAccountBank", a.bank}, {"Accounts", a.accounts},
                                  {"OpenAccountBankKindNo", 1}, {"ProvinceName", a.province}, {"CityName", a.province}},
                       "AccountNo"});
    // The bank link of the demo: the stand-in beside it.
    out.push_back({"TAS007", {{"CfgNo", "TCB013_HOST"}, {"CfgText", DemoBankComHost}, {"Exp", "银企互联中设置中间层服务器的地址。"}}, "CfgNo"});
    // The settings table keeps its values as text, so the port goes in as "18590".
    out.push_back({"TAS007", {{"CfgNo", "TCB013_PORT"}, {"CfgText", QString::number(DemoBankComPort)}, {"Exp", "银企互联中设置中间层端服务器的端口。"}}, "CfgNo"});
    // Two payments waiting for a batch; a batch whose file is ready to be written (one payee under a name longer
    // than the file's 60 bytes); a batch the bank answered, one payment done ("7"), one refused ("9").
    struct Payment {
        // The number is built as YFK, the day as yyMMdd and a four-digit serial. The batch lines
        // further down repeat these numbers.
        const char* no;
        const char* day;
        const char* amount;
        const char* memo;
        // Null for a payment without a payee name of its own. It stands last so that the other
        // rows can leave it out.
        const char* tempName = nullptr;
    };
    for (const Payment& p : {Payment{"YFK2612220001", "2026-12-22", "1200.00", "十二月货款"}, {"YFK2612220002", "2026-12-22", "860.50", "退还押金"},
                             {"YFK2612200001", "2026-12-20", "500.00", "服务费"},
                             {"YFK2612200002", "2026-12-20", "1000.00", "设备款", "北京市海淀区中关村科技园区演示客户一设备租赁服务有限责任公司第一分公司"},
                             {"YFK2612190001", "2026-12-19", "300.00", "运费"}, {"YFK2612190002", "2026-12-19", "450.00", "维修费"}}) {
        // Built as a named vector because one more column may follow. The settled and the foreign
        // sum are equal since these payments are in RMB.
        std::vector<std::pair<const char*, Variant>> v{
            {"PayBN", p.no}, {"BlKindNo", "TCB002_2"}, {"CashBankMark", 1}, {"ComNo", "01"}, {"AccountNo", "GSGH01"}, {"GathPayTypeNo", "1"},
            {"SquareManTypeNo", "WLDW"}, {"SquareManNo", "0001"}, {"SquareManAccountNo", "WLDW1"}, {"RecManNo", "0003"}, {"RecDt", p.day},
            {"SquareSum", money(p.amount)}, {"ExteriorMoneySum", money(p.amount)}, {"MoneyKindNo", "RMB"}, {"BlProcStateNo", "REA"},
            {"BlActStateNo", "Active"}, {"Memo", p.memo}};
        // Without a name the column is left out of the row altogether. The one name given has 35
        // characters, which is 70 bytes at two bytes a character and so past the file's 60.
        if (p.tempName) v.push_back({"SquareManTempName", p.tempName});
        out.push_back({"TCB002", std::move(v), "PayBN"});
    }
    // An expense batch of November: two payments to employee 0003 merged into one bank payment of 720.50
    // to customer 0001, the batch's own merge (its file pays the employee's two payments).
    for (const auto& [no, amount, memo] : {std::tuple{"YFK2611250001", "500.00", "十一月差旅费"}, {"YFK2611250002", "220.50", "十一月通讯费"}})
        out.push_back({"TCB002", {{"PayBN", no}, {"BlKindNo", "TCB002_2"}, {"CashBankMark", 1}, {"ComNo", "01"}, {"AccountNo", "GSGH01"},
                                  {"GathPayTypeNo", "1"}, {"SquareManTypeNo", "YG"}, {"SquareManNo", "0003"}, {"SquareManAccountNo", "YG1"},
                                  {"RecManNo", "0003"}, {"RecDt", "2026-11-25"}, {"SquareSum", money(amount)}, {"ExteriorMoneySum", money(amount)},
                                  {"MoneyKindNo", "RMB"}, {"BlProcStateNo", "END"}, {"BlActStateNo", "Active"}, {"Memo", memo},
                                  {"UniteSplitMark", "T"}, {"UniteSplitBlNo", "YFK2611250003"}},
                       "PayBN"});
    // The sum must stay the total of the two payments above, 500.00 + 220.50 = 720.50. Those two
    // are at END and point here through UniteSplitBlNo; this one is at REA and carries
    // NetBankUniteMark instead.
    out.push_back({"TCB002", {{"PayBN", "YFK2611250003"}, {"BlKindNo", "TCB002_2"}, {"CashBankMark", 1}, {"ComNo", "01"}, {"AccountNo", "GSGH01"},
                              {"GathPayTypeNo", "1"}, {"SquareManTypeNo", "WLDW"}, {"SquareManNo", "0001"}, {"RecManNo", "0019"},
                              {"RecDt", "2026-11-25"}, {"SquareSum", money("720.50")}, {"ExteriorMoneySum", money("720.50")}, {"MoneyKindNo", "RMB"},
                              {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"}, {"UniteSplitMark", "T"}, {"NetBankUniteMark", 1}},
                   "PayBN"});
    out.push_back({"TCB011", {{"BlKindNo", "TCB011_2"}, {"PayBatch", "PLBX2611250001"}, {"AccountNo", "GSGH01"}, {"PayTime", "2026-11-25"},
                              {"HandleEmpNo", "0019"}},
                   "BlKindNo,PayBatch"});
    // The batch has one line, for the merged payment. The employees' two payments are found from
    // it through their UniteSplitBlNo. BlKindNo is the batch's kind, PayBlKindNo the payment's.
    out.push_back({"TCB012", {{"BlKindNo", "TCB011_2"}, {"PayBatch", "PLBX2611250001"}, {"PayBN", "YFK2611250003"}, {"PayBlKindNo", "TCB002_2"}},
                   "PayBlKindNo,PayBN"});
    for (const auto& [batch, day] : {std::pair{"PLFK2612200001", "2026-12-20"}, {"PLFK2612190001", "2026-12-19"}})
        out.push_back({"TCB011", {{"BlKindNo", "TCB011"}, {"PayBatch", batch}, {"AccountNo", "GSGH01"}, {"PayTime", day}, {"HandleEmpNo", "0019"},
                                  {"PBatchFileTime", day}},
                       "BlKindNo,PayBatch"});
    // The first character of the state decides both columns: an empty state leaves PaymentState
    // and ExtendableMessage null, while "7" and "9" are stored together with the message.
    for (const auto& [batch, no, state] : {std::tuple{"PLFK2612200001", "YFK2612200001", ""}, {"PLFK2612200001", "YFK2612200002", ""},
                                           {"PLFK2612190001", "YFK2612190001", "7"}, {"PLFK2612190001", "YFK2612190002", "9"}})
        out.push_back({"TCB012", {{"BlKindNo", "TCB011"}, {"PayBatch", batch}, {"PayBN", no}, {"PayBlKindNo", "TCB002_2"},
                                  {"PaymentState", *state ? Variant(state) : Variant::null()},
                                  {"ExtendableMessage", *state ? Variant("0019 2026-12-19 10:00:00") : Variant::null()}},
                       "PayBlKindNo,PayBN"});
    // The Shanghai account's transactions as an import from the bank stored them (the bank's "1" is "贷").
    long long balance = 0;
    // The comparison goes through string_view to compare the characters, not the pointers. If no
    // account matched, the balances would run from 0.
    for (const DemoBankAccount& a : DemoBankAccounts)
        if (std::string_view(a.accountNo) == DemoBankTransactionAccount) balance = a.openingFen;
    // The array must stay in booking order because the balance runs from row to row: 2,500.00
    // becomes 1,300.00, then 949.50, then 749.50.
    for (const DemoBankTransaction& t : DemoBankTransactions) {
        const bool paidOut = std::string_view(t.drcrf) == "1";
        // Done before the row is built, so Balance is what remained after the transaction.
        balance += paidOut ? -t.fen : t.fen;
        // Scale / 100 is the number of scaled units in one fen. The sum is stored positive in both
        // directions; the direction is told by GathPayKindNo alone.
        out.push_back({"TCB013", {{"GathPayKindNo", paidOut ? "贷" : "借"}, {"ComNo", "01"}, {"AccountNo", DemoBankTransactionAccount},
                                  {"SquareManTempAccounts", t.otherAccounts}, {"SquareManTempName", t.otherName}, {"BankSquareNo", t.voucher},
                                  {"BankSquareDt", t.time}, {"BankSquareSum", Variant(Currency::fromScaled(t.fen * (Currency::Scale / 100)))},
                                  {"Balance", Variant(Currency::fromScaled(balance * (Currency::Scale / 100)))}, {"Used", t.summary},
                                  {"Brief", t.summary}},
                       "AccountNo,BankSquareNo"});
    }
    return out;
}

} // namespace

// The declaration is a function-local static: it is built once, on the first call, and the
// returned reference stays valid until the program ends.
const ModuleDeclaration& bankDeclaration()
{
    // The designated initializers must follow the order of ModuleDeclaration's members. The three
    // batch kinds share TCB011 and differ by BlKindNo. The kinds with needsNumber false have no
    // prefix. TCB013 is a main table here but is listed among the tables of the cash declaration.
    // Menu positions appear twice, by object constant and by number as text, and must agree.
    static const ModuleDeclaration declaration{
        .module = "bank",
        .tables = {"TCB011", "TCB012", "TAC035", "TCB033"},
        .billKinds = {{.kind = "TCB011", .name = "供应商批量付款", .objectNo = SupplierBatchObject, .numberPrefix = "PLFK", .mainTable = "TCB011"},
                      {.kind = "TCB011_2", .name = "报销批量付款", .objectNo = ExpenseBatchObject, .numberPrefix = "PLBX", .mainTable = "TCB011"},
                      {.kind = "TCB011_2Wage", .name = "工资批量付款", .objectNo = WageBatchObject, .numberPrefix = "PLGZ", .mainTable = "TCB011"},
                      {.kind = "TCB013", .name = "银行收付管理", .objectNo = BankRecordsObject, .needsNumber = false, .mainTable = "TCB013"},
                      {.kind = "TAC035", .name = "工行地区编码设置", .objectNo = AreaCodesObject, .needsNumber = false, .mainTable = "TAC035"},
                      {.kind = "WYTZ", .name = "网银台账", .objectNo = BankLedgerObject, .needsNumber = false, .mainTable = "TCB033"}},
        .objects = {},
        .handles = {{"3856", "查询余额", "ActRefreshBalance"},
                    {"3850", "支付指令提交", "ActPaySubmit"}, {"3851", "支付指令查询", "ActPayQuery"}, {"3852", "生成支付文件", "ActCreatePayFile"}},
        .operations = operations(),
        .phrases = {{7351, "请选择公司！"}, {7607, "请选择账户！"}, {7647, "有收款账户未设置银行种类，"}, {7648, "不能生成支付文件。"}, {7649, "付款账户不是工商银行账户，"}},
        .catalogueTexts = {},
        // Under "资金管理", after the journals.
        .menu = {.objects = {{SupplierBatchObject, "31", 41}, {ExpenseBatchObject, "31", 42}, {WageBatchObject, "31", 43}, {AreaCodesObject, "31", 44},
                             {BankRecordsObject, "31", 45}, {BankLedgerObject, "31", 46}},
                 .entries = {{"31", "3850", 41}, {"31", "3851", 42}, {"31", "3852", 43}, {"31", "3854", 44}, {"31", "3853", 45}, {"31", "3855", 46}}},
        .rows = {},
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
