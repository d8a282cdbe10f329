#include "database/schema/declarations/PaymentsDeclaration.h"

#include "platform/core/Currency.h"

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

// A bank payment of the demo passes one check (复核) before it is in
// effect; the approved goods receipt JD2612050001 of supplier 0011 owes its
// 1,200.00, which the demo cashier pays.
std::vector<DeclaredRow> demoRows()
{
    return {
        {"TAS033", {{"BlKindNo", "TCB002_2"}, {"IFNeedCheck", 1}}},
        {"TCC010",
         {{"BlKindNo", "TBC001"}, {"BlNo", "JD2612050001"}, {"CANo", "CA29830001"}, {"ComNo", "01"}, {"SquareManTypeNo", "WLDW"},
          {"SquareManNo", "0011"}, {"GathPayTypeNo", "2"}, {"OperationDt", "2026-12-05"}, {"Orientation", -1}, {"Sum", money(120000)},
          {"NoVerifySum", money(120000)}},
         "BlKindNo,BlNo"},
    };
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
