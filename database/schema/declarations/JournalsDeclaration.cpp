#include "database/schema/declarations/JournalsDeclaration.h"

namespace orvia::schema::declarations {

namespace {

constexpr int BankJournalObject = 2991;
constexpr int CashJournalObject = 2992;
constexpr int DetailJournalObject = 2993;
constexpr int ReconciliationObject = 2994;
constexpr int SettlementMethodObject = 2996;
constexpr int FundStructureObject = 2997;
constexpr const char* FundSystem = "31";
// "确认" and "取消确认" of the journals' rows, whatever the bill behind them.
constexpr const char* ConfirmHandle = "2378";
constexpr const char* CancelConfirmHandle = "2379";
constexpr const char* FundCatalogue = "31";

std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out;
    // The journals make, change, confirm and print the bills behind their rows under the
    // journal's own rights; the server checks the bill kind's rights again on every write.
    // "归集" gives the rows a responsibility centre.
    for (int object : {BankJournalObject, CashJournalObject, DetailJournalObject})
        for (const DeclaredOperation& o : {DeclaredOperation{object, "104", 10}, {object, "2376", 20}, {object, "203", 30}, {object, "204", 40},
                                           {object, "210", 50}, {object, "211", 60}, {object, "207", 70, true}, {object, "2395", 80},
                                           {object, "297", 25}, {object, ConfirmHandle, 55}, {object, CancelConfirmHandle, 65},
                                           {object, "2380", 26}, {object, "2381", 27}, {object, "2382", 28}, {object, "2383", 29}})
            out.push_back(o);
    for (const DeclaredOperation& o : {DeclaredOperation{ReconciliationObject, "104", 10}, {ReconciliationObject, "201", 20}, {ReconciliationObject, "2377", 30}})
        out.push_back(o);
    out.push_back({FundStructureObject, "29", 10});
    for (const DeclaredOperation& o : {DeclaredOperation{SettlementMethodObject, "201", 10}, {SettlementMethodObject, "203", 20},
                                       {SettlementMethodObject, "204", 30}})
        out.push_back(o);
    return out;
}

} // namespace

const ModuleDeclaration& journalsDeclaration()
{
    static const ModuleDeclaration declaration{
        .module = "cash",
        .tables = {"TAF050", "TCB015", "TCB014"},
        .objects = {{DeclaredObject::Report, "ZJRJZ", "银行日记账", BankJournalObject},
                    {DeclaredObject::Report, "XJRJZ", "现金日记账", CashJournalObject},
                    {DeclaredObject::Report, "SFMXZ", "收付明细账", DetailJournalObject},
                    {DeclaredObject::Report, "TCB014", "银行对账", ReconciliationObject},
                    {DeclaredObject::BaseData, "TAF050", "结算方式设置", SettlementMethodObject},
                    {DeclaredObject::Report, "YYZJCX", "资产结构台账", FundStructureObject}},
        // The reconciliation list's button opens the month's reconciliation for those who may reconcile.
        .handles = {{"2377", "银行对账", "ActBalance"},
                    {ConfirmHandle, "确认", "ActAffirm,ActGathPayAffirm"},
                    {CancelConfirmHandle, "取消确认", "ActCancelAffirm,ActCancelGathPayaffirm"},
                    // The transfers a journal makes out of its account.
                    {"2380", "转户", "ActConvAccount"}, {"2381", "提现", "ActBringCash"}, {"2382", "交接", "ActConnect"}, {"2383", "缴款", "ActPayFund"}},
        .operations = operations(),
        .phrases = {{7470, "请选择账户！"},
                    {7471, "请输入对账年份和月份！"},
                    {7472, "没有需要对账的记录！"},
                    {7473, "该月已对账，是否重新对账？"},
                    {7474, "对账完成，请保存对账结果！"},
                    {7475, "对账结果尚未保存，是否保存？"},
                    {7646, "该结算方式已被付款单使用，不能修改编码！"},
                    // The current-account items of the fund structure ledger, its trend's title and its total line.
                    {7315, "应收账款"},
                    {7316, "应付账款"},
                    {7317, "预付账款"},
                    {7318, "预收账款"},
                    {7319, "其他应收款"},
                    {7320, "其他应付款"},
                    {7321, "营运资金趋势分析"},
                    {7322, "合计"}},
        // The settlement methods as bills choose them, bank ones marked.
        .catalogueTexts = {{"TAF050", "select SquareTypeNo as ID,SquareTypeNo as Code,SquareTypeName as Name,StopUseState,BankCashMark "
                                      "from TAF050 order by ListSn,Code"}},
        .menu = {.objects = {{BankJournalObject, FundSystem, 11}, {CashJournalObject, FundSystem, 12}, {DetailJournalObject, FundSystem, 14}, {ReconciliationObject, FundSystem, 13},
                             {SettlementMethodObject, FundSystem, 16}, {FundStructureObject, FundSystem, 17}},
                 .entries = {{FundCatalogue, "2991", 11}, {FundCatalogue, "2992", 12}, {FundCatalogue, "2993", 14}, {FundCatalogue, "2994", 13}, {FundCatalogue, "2996", 16}, {FundCatalogue, "2997", 17}}},
        // The suspension of current-account entries, which the fund structure may leave out.
        .rows = {{"TAS115", {{"FunctionNo", "94"}, {"FunctionName", "挂起往来"}, {"StopUseState", 1}, {"UserIfStart", 1}, {"OutStartState", 1}}}},
        .demoRows = {
            {"TAF050", {{"SquareTypeNo", "01"}, {"SquareTypeName", "支票"}, {"BankCashMark", 1}, {"StopUseState", 1}, {"ListSn", 1}}, "SquareTypeNo"},
            {"TAF050", {{"SquareTypeNo", "02"}, {"SquareTypeName", "转账"}, {"BankCashMark", 1}, {"StopUseState", 1}, {"ListSn", 2}}, "SquareTypeNo"},
            {"TAF050", {{"SquareTypeNo", "03"}, {"SquareTypeName", "现金"}, {"BankCashMark", 0}, {"StopUseState", 1}, {"ListSn", 3}}, "SquareTypeNo"},
        },
    };
    return declaration;
}

} // namespace orvia::schema::declarations
