/*
 * Builds the single ModuleDeclaration of the fund accounts: the settings objects for accounts,
 * types and keepers, four kinds of transfer bill, their operations, message texts, menu and demo
 * rows. fundAccountsDeclaration() calls operations() and demoRows() once, while its static object
 * is initialised, and keeps what they return. The demo rows lean on each other: the keepers name
 * accounts, and cash payments and a withdrawal name one another and have to agree in amount. Some
 * accounts they name, such as GSYH01 and GSXJ01, are not created by these rows, so the demo needs
 * them from elsewhere.
 */
#include "database/schema/declarations/FundAccountsDeclaration.h"

#include "platform/core/Currency.h"

#include <string>

namespace orvia::schema::declarations {

namespace {

// Filed with the receipts and payments.
constexpr const char* FundSystem = "31";
// The menu files objects and entries under 31 but declares neither the system nor the catalogue
// itself.
constexpr const char* FundCatalogue = "31";

// Seven settings objects get four operations each and four transfer objects nine each, 64 in all.
std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out;
    // The first element is written out with its type so that the list's element type can be
    // deduced; the others convert from bare braces. The first four operations of the transfers
    // below repeat these, with the same order numbers.
    for (int object : {CompanyAccountObject, AccountTypeObject, AccountKeeperObject, AccountKeeperByAccountObject, UnitAccountObject,
                       EmployeeAccountObject, FundTypeObject})
        for (const DeclaredOperation& o : {DeclaredOperation{object, "201", 10}, {object, "104", 20}, {object, "203", 30}, {object, "204", 40}})
            out.push_back(o);
    // The transfers: their sides' confirmations and cancels, as the payments and receipts name them,
    // and their printing, as the receipts and payments print.
    for (int object : {WithdrawalObject, BankTransferObject, CashHandOverObject, CashDepositObject})
        for (const DeclaredOperation& o : {DeclaredOperation{object, "201", 10}, {object, "104", 20}, {object, "203", 30}, {object, "204", 40},
                                           {object, "212", 50}, {object, "213", 60}, {object, "210", 70}, {object, "211", 80},
                                           {object, "207", 90, true}})
            out.push_back(o);
    return out;
}

// Three account types; the demo operator (employee 0003) keeps the cash and
// the bank account of company 01 and no other, the cash one without control.
std::vector<DeclaredRow> demoRows()
{
    std::vector<DeclaredRow> out;
    // Keepers decide who may use an account.
    // The demo keeps a dollar account: foreign currencies are in use.
    out.push_back({"TAS115", {{"FunctionNo", "60"}, {"FunctionName", "外币核算"}, {"StopUseState", 1}, {"UserIfStart", 1}, {"OutStartState", 1}}, "FunctionNo"});
    // The switch for the account keepers. It belongs with the TAC010 rows below, which name the
    // keepers of single accounts.
    out.push_back({"TAS115", {{"FunctionNo", "36"}, {"FunctionName", "账户管理员"}, {"StopUseState", 1}, {"UserIfStart", 1}, {"OutStartState", 1}}, "FunctionNo"});
    // New accounts and types are numbered above the demo's own.
    for (const char* key : {"inc|tac009", "inc|tac011", "inc|tac012", "inc|tac013", "inc|tcb016"}) out.push_back({"NumberCounter", {{"CounterKey", key}, {"Value", 100}}});
    // Type 3, cash, is the one the second cash box below refers to in AccountTypeNo.
    for (const auto& [no, code, name] : {std::tuple{"1", "JBH", "基本存款账户"}, {"2", "YBH", "一般存款账户"}, {"3", "XJ", "现金"}})
        out.push_back({"TAC011", {{"AccountTypeNo", no}, {"AccountTypeCode", code}, {"AccountTypeName", name}}, "AccountTypeNo"});
    // A keeper row is told apart by account and employee together, so one account can have several
    // keepers. The bank account is kept with ContlMark 1, the cash account after it with 0. The
    // cash box GSBY01 added below gets no keeper row.
    out.push_back({"TAC010", {{"AccountNo", "GSYH01"}, {"EmpNo", "0003"}, {"ContlMark", 1}}, "AccountNo,EmpNo"});
    out.push_back({"TAC010", {{"AccountNo", "GSXJ01"}, {"EmpNo", "0003"}, {"ContlMark", 0}}, "AccountNo,EmpNo"});
    // The head office's second cash box, so that cash can be handed over within it.
    out.push_back({"TAC009", {{"AccountNo", "GSBY01"}, {"AccountCode", "GSBY01"}, {"AccountName", "总公司备用金"}, {"ComNo", "01"}, {"BankCashMark", 0},
                              {"StopUseState", 1}, {"MinusBalanceMark", 0}, {"MoneyKindNo", "RMB"}, {"AccountStartBalance", Variant(Currency())},
                              {"TotalAccountMark", 0}, {"AccountSn", 5}, {"AccountTypeNo", "3"}},
                   "AccountNo"});
    // Two accounts of outside units and two of employees.
    for (const auto& [no, unit, sn, bank, accounts] : {std::tuple{"WLDW1", "0001", 1, "工商银行北京分行", "6222020000000001"},
                                                       {"WLDW2", "0001", 2, "建设银行北京分行", "6217000000000002"}})
        out.push_back({"TAC012", {{"AccountNo", no}, {"CAUnitNo", unit}, {"AccountSn", sn}, {"OpenAccountBankName", bank}, {"Accounts", accounts},
                                  {"OpenAccountBankKindNo", std::string(bank).rfind("工商", 0) == 0 ? 1 : 0}, {"StopUseState", 1}},
                       "AccountNo"});
    // AccountSn counts within one owner: these accounts belong to two employees and both have 1,
    // while the two accounts of unit 0001 above have 1 and 2. The bank kind is a plain 1, as both
    // are held at 工商银行; for the units it is 1 only if the bank's name begins with 工商, so WLDW1
    // gets 1 and WLDW2 gets 0.
    for (const auto& [no, emp, type, accounts] : {std::tuple{"YG1", "0003", 1, "6222020000001003"}, {"YG2", "0004", 1, "6222020000001004"}})
        out.push_back({"TAC013", {{"AccountNo", no}, {"EmpNo", emp}, {"AccountSn", 1}, {"OpenAccountUnitName", "工商银行"}, {"Accounts", accounts},
                                  {"OpenAccountBankKindNo", 1}, {"AccountType", type}, {"StopUseState", 1}},
                       "AccountNo"});
    // Cash paid out of the head office's box waiting to be withdrawn: two free, two that a withdrawal holds.
    struct CashPayment {
        const char* no;
        // Whole cents keep the amounts exact. Currency is scaled by 10000, so the rows multiply by
        // 100: 35050 cents become 3505000, which is 350.50.
        int64_t cents;
        // The number of the withdrawal holding the payment; an empty text marks a free payment and
        // is stored as null in TXBlNo.
        const char* withdrawal;
    };
    // The payments leave the cash account GSXJ01, the same one the withdrawal below fills from the
    // bank. The free ones amount to 200 and 350.50, the held ones to 80 and 20.
    for (const CashPayment& p : {CashPayment{"XFK2612210001", 20000, ""}, {"XFK2612210002", 35050, ""}, {"XFK2612210003", 8000, "TX2612210001"},
                                 {"XFK2612210004", 2000, "TX2612210001"}})
        out.push_back({"TCB002",
                       {{"PayBN", p.no}, {"BlKindNo", "TCB002_1"}, {"CashBankMark", 0}, {"ComNo", "01"}, {"AccountNo", "GSXJ01"}, {"GathPayTypeNo", "4"},
                        {"SquareManTypeNo", "YG"}, {"SquareManNo", "0003"}, {"RecManNo", "0003"}, {"RecDt", "2026-12-21"},
                        {"SquareSum", Variant(Currency::fromScaled(p.cents * 100))}, {"ExteriorMoneySum", Variant(Currency::fromScaled(p.cents * 100))},
                        {"MoneyKindNo", "RMB"}, {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"}, {"Memo", "零星现金支出"},
                        {"TXBlNo", *p.withdrawal ? Variant(p.withdrawal) : Variant::null()}},
                       "PayBN"});
    // The withdrawal that holds the last two payments. Its SquareSum of 100 is their 80 + 20, and
    // ShiftToBN lists their numbers with these amounts as text, while each payment points back
    // through TXBlNo. Whoever changes an amount or a number must change the payment, this text and
    // the sum together.
    out.push_back({"TCB007",
                   {{"ConvAccountBlNo", "TX2612210001"}, {"ConvAccountTypeNo", 1}, {"BlKindNo", "TCB007_1"}, {"ComNo", "01"}, {"RecDt", "2026-12-21"},
                    {"RecManNo", "0003"}, {"PayAccountNo", "GSYH01"}, {"GathAccountNo", "GSXJ01"}, {"SquareSum", Variant(Currency::fromInt(100))},
                    {"ShiftToBN", "XFK2612210003(80); XFK2612210004(20); "}, {"ShiftToMark", 1}, {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"},
                    {"Memo", "补足备用金"}},
                   "ConvAccountBlNo"});
    // A withdrawal of the East China branch waiting for its payment side: its cash box is named by it alone.
    out.push_back({"TCB007",
                   {{"ConvAccountBlNo", "TX2612200001"}, {"ConvAccountTypeNo", 1}, {"BlKindNo", "TCB007_1"}, {"ComNo", "02"}, {"RecDt", "2026-12-20"},
                    {"RecManNo", "0003"}, {"PayAccountNo", "GSYH02"}, {"GathAccountNo", "GSXJ02"}, {"SquareSum", Variant(Currency::fromInt(2000))},
                    {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"}, {"Memo", "备用金提现"}},
                   "ConvAccountBlNo"});
    return out;
}

} // namespace

// Returns the same object on every call; the first call builds it, demo rows included.
const ModuleDeclaration& fundAccountsDeclaration()
{
    // The four transfer kinds share the main table TCB007, so a bill is told apart by its
    // BlKindNo, and each kind draws numbers under a prefix of its own. Account keepers appear as
    // two objects, TAC010 and TAC010_1, each with its own operations and menu place. Phrase 7626
    // has a %s to be filled with the balance, which a changed wording must keep. In the menu the
    // settings take 20 to 26 and the transfers 30 to 33, and objects and entries use the same
    // order numbers.
    static const ModuleDeclaration declaration{
        .module = "fund-accounts",
        .billKinds = {{.kind = "TCB007_1", .name = "提现单", .objectNo = WithdrawalObject, .numberPrefix = "TX", .mainTable = "TCB007"},
                      {.kind = "TCB007_2", .name = "银行转户单", .objectNo = BankTransferObject, .numberPrefix = "YHZH", .mainTable = "TCB007"},
                      {.kind = "TCB007_3", .name = "现金交接单", .objectNo = CashHandOverObject, .numberPrefix = "XJJJ", .mainTable = "TCB007"},
                      {.kind = "TCB007_4", .name = "现金缴款单", .objectNo = CashDepositObject, .numberPrefix = "XJQK", .mainTable = "TCB007"}},
        .objects = {{DeclaredObject::BaseData, "TAC009", "公司账户设置", CompanyAccountObject},
                    {DeclaredObject::BaseData, "TAC011", "账户类型设置", AccountTypeObject},
                    {DeclaredObject::BaseData, "TAC010", "账户管理员设置", AccountKeeperObject},
                    {DeclaredObject::BaseData, "TAC010_1", "账户管理员(按账户)", AccountKeeperByAccountObject},
                    {DeclaredObject::BaseData, "TAC012", "外部单位账户设置", UnitAccountObject},
                    {DeclaredObject::BaseData, "TAC013", "员工账户设置", EmployeeAccountObject},
                    {DeclaredObject::BaseData, "TCB016", "资金收付类型设置", FundTypeObject}},
        .operations = operations(),
        .phrases = {{7242, "该账户已设置账户管理员，不能删除！"},
                    {7626, "该账户余额为%s，不为零，不能停用！"},
                    {7243, "该外部单位已被删除,不能修改。"},
                    {7244, "该外部单位已被停用,不能修改。"},
                    {7245, "该账户已被付款单使用，不能删除！"},
                    {7742, "该收付类型已被收付款单使用，不能增加下级类型！"}},
        .menu = {.objects = {{CompanyAccountObject, FundSystem, 20}, {AccountTypeObject, FundSystem, 21}, {AccountKeeperObject, FundSystem, 22},
                             {AccountKeeperByAccountObject, FundSystem, 23},
                             {UnitAccountObject, FundSystem, 24}, {EmployeeAccountObject, FundSystem, 25}, {FundTypeObject, FundSystem, 26},
                             {WithdrawalObject, FundSystem, 30}, {BankTransferObject, FundSystem, 31}, {CashHandOverObject, FundSystem, 32},
                             {CashDepositObject, FundSystem, 33}},
                 .entries = {{FundCatalogue, "3860", 20}, {FundCatalogue, "3861", 21}, {FundCatalogue, "3862", 22}, {FundCatalogue, "3863", 23},
                             {FundCatalogue, "3864", 24}, {FundCatalogue, "3865", 25}, {FundCatalogue, "3866", 26}, {FundCatalogue, "3870", 30}, {FundCatalogue, "3871", 31},
                             {FundCatalogue, "3872", 32}, {FundCatalogue, "3873", 33}}},
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
