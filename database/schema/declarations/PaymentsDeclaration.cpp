#include "database/schema/declarations/PaymentsDeclaration.h"

#include "platform/core/Currency.h"

#include <string_view>

namespace orvia::schema::declarations {

namespace {

constexpr int BankPaymentObject = 2983;
// "付款申请单".
constexpr int PaymentApplicationObject = 3800;
// "往来拆分单": the adjustment bill of the current accounts that splits an entry over other types.
constexpr int SplitBillObject = 3890;
constexpr const char* FundSystem = "31";
constexpr const char* FundCatalogue = "31";
constexpr const char* PayHandle = "297";

Variant money(int64_t cents) { return Variant(Currency::fromScaled(cents * 100)); }

// One bank payment of the East China branch: waiting, in effect, paid, split.
struct DemoPayment {
    const char* no;
    const char* state;
    int64_t cents;
    const char* memo;
    const char* account = nullptr;
    const char* splitFrom = nullptr;
    int permits = 0;
    int printed = 0;
};

DeclaredRow bankPayment(const DemoPayment& p)
{
    const bool paid = std::string_view(p.state) == "END" && p.account;
    std::vector<std::pair<const char*, Variant>> v{
        {"PayBN", p.no}, {"BlKindNo", "TCB002_2"}, {"CashBankMark", 1}, {"ComNo", "02"}, {"GathPayTypeNo", "4"}, {"OtherGathPayClsNo", "30101"},
        {"SquareManTypeNo", "WLDW"}, {"SquareManNo", "0011"}, {"DeptNo", "030101"}, {"EmpNo", "0003"}, {"RecManNo", "0003"},
        {"RecDt", "2026-12-16"}, {"SquareSum", money(p.cents)}, {"ExteriorMoneySum", money(p.cents)}, {"MoneyKindNo", "RMB"},
        {"Rate", Variant(Currency::fromInt(1))}, {"BlProcStateNo", p.state}, {"BlActStateNo", "Active"}, {"Memo", p.memo},
        {"AdmissPrintPages", p.permits}, {"PrintAddupNum", p.printed}};
    if (p.account) v.push_back({"AccountNo", p.account});
    if (paid) {
        v.push_back({"SquareDt", "2026-12-17"});
        v.push_back({"AffirmDt", "2026-12-17"});
        v.push_back({"AffirmManNo", "0019"});
        v.push_back({"BankSquareNo", "JS1217"});
    }
    if (p.splitFrom) {
        v.push_back({"UniteSplitMark", "F"});
        if (*p.splitFrom) v.push_back({"UniteSplitBlNo", p.splitFrom});
    }
    return {"TCB002", std::move(v), "PayBN"};
}

// A bank payment of the demo passes one check (复核) before it is in
// effect; the approved goods receipt JD2612050001 of supplier 0011 owes its
// 1,200.00, which the demo cashier pays. The East China branch's bank
// payments of deposits to supplier 0011 (not current-account money): one
// waiting for its check, one of 100.00 dollars in effect with a voucher
// print permit, whose dollar account holds nothing and may not go negative,
// one paid from the branch's account that may go negative with its voucher
// printed, and one of 900.00 split into three of which one is paid.
std::vector<DeclaredRow> demoRows()
{
    std::vector<DeclaredRow> out{
        {"TAS033", {{"BlKindNo", "TCB002_2"}, {"IFNeedCheck", 1}}},
        {"TCC010",
         {{"BlKindNo", "TBC001"}, {"BlNo", "JD2612050001"}, {"CANo", "CA29830001"}, {"ComNo", "01"}, {"SquareManTypeNo", "WLDW"},
          {"SquareManNo", "0011"}, {"GathPayTypeNo", "2"}, {"OperationDt", "2026-12-05"}, {"Orientation", -1}, {"Sum", money(120000)},
          {"NoVerifySum", money(120000)}},
         "BlKindNo,BlNo"},
        {"TAC009",
         {{"AccountNo", "GSZS02"}, {"AccountCode", "GSZS02"}, {"AccountName", "华东分公司建行结算户"}, {"ComNo", "02"}, {"BankCashMark", 1},
          {"StopUseState", 1}, {"MinusBalanceMark", 1}, {"MoneyKindNo", "RMB"}, {"AccountStartBalance", money(0)}, {"TotalAccountMark", 0},
          {"AccountSn", 5}, {"OpenAccountBank", "建设银行"}},
         "AccountNo"},
    };
    for (const DemoPayment& p : {DemoPayment{"YFK2612160001", "STA", 26000, "押金（待复核）"},
                                 DemoPayment{"YFK2612160003", "END", 35000, "押金", "GSZS02", nullptr, 0, 1},
                                 DemoPayment{"YFK2612160004", "END", 90000, "押金（拆分）", nullptr, ""},
                                 DemoPayment{"YFK2612160005", "END", 30000, "押金（拆分）", "GSZS02", "YFK2612160004"},
                                 DemoPayment{"YFK2612160006", "REA", 30000, "押金（拆分）", nullptr, "YFK2612160004"},
                                 DemoPayment{"YFK2612160007", "REA", 30000, "押金（拆分）", nullptr, "YFK2612160004"}})
        out.push_back(bankPayment(p));
    DeclaredRow dollars = bankPayment({"YFK2612160002", "REA", 68000, "美元押金", "GSMY02", nullptr, 1});
    for (auto& [column, value] : dollars.values) {
        if (std::string_view(column) == "ExteriorMoneySum") value = money(10000);
        if (std::string_view(column) == "MoneyKindNo") value = Variant("USD");
        if (std::string_view(column) == "Rate") value = Variant(*Currency::parse(QStringLiteral("6.8")));
    }
    out.push_back(std::move(dollars));
    return out;
}

} // namespace

const ModuleDeclaration& paymentsDeclaration()
{
    static const ModuleDeclaration declaration{
        .module = "payments",
        .billKinds = {{.kind = "TCB020", .name = "付款申请单", .objectNo = PaymentApplicationObject, .numberPrefix = "FKSQ", .mainTable = "TCB020"},
                      {.kind = "TCB005_1", .name = "往来拆分单", .objectNo = SplitBillObject, .numberPrefix = "WLCF", .mainTable = "TCB005"}},
        // "付款" of the payments tab and of the applications; the tab's other operations, which its page rights name.
        .handles = {{PayHandle, "付款", "ActPay"}, {"209", "取消付款"}, {"208", "付款确认"},
                    // The check step of a kind's check and audit levels, and its cancellation.
                    {"236", "复核", "actDyCheck"}, {"237", "取消复核", "actDyCancelCheck"}},
        // A bank payment is checked into effect where its kind asks for the check.
        .operations = {{BankPaymentObject, "236", 45}, {BankPaymentObject, "237", 46},
                       {PaymentApplicationObject, "201", 10}, {PaymentApplicationObject, "104", 20}, {PaymentApplicationObject, "203", 30},
                       {PaymentApplicationObject, "204", 40}, {PaymentApplicationObject, PayHandle, 50}, {PaymentApplicationObject, "207", 70, true},
                       {PaymentApplicationObject, "3780", 80},
                       // The split bill: its list, new, edit, delete, and its confirmation and cancellation.
                       {SplitBillObject, "201", 10}, {SplitBillObject, "104", 20}, {SplitBillObject, "204", 30}, {SplitBillObject, "203", 40},
                       {SplitBillObject, "2390", 50}, {SplitBillObject, "2391", 60}},
        .phrases = {{7072, "没有可打印的单据！"}, {7295, "该付款单没有票据打印许可，不能打印票据！"}, {7296, "请先增加票据打印许可。"},
                    {1023, "没有可用的票据打印模板！"},
                    // The payment applications' employee rows and plan confirmation.
                    {7585, "文件格式不正确，第一行应为：员工编码、工号、员工、部门、金额、备注。"}, {7593, "请先选择员工！"},
                    {7594, "明细金额合计必须大于0！"}, {7750, "请输入确定付款日期！"},
                    // A payment of chosen payables is edited only through that choice.
                    {7083, "该付款单由往来账款转入，您没有重新选择往来账款的权限，不能修改！"}},
        .menu = {.objects = {{PaymentApplicationObject, FundSystem, 6}, {SplitBillObject, FundSystem, 7}},
                 .entries = {{FundCatalogue, "3800", 6}, {FundCatalogue, "3890", 7}}},
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
