#include "database/schema/declarations/CashDeclaration.h"

#include "platform/core/Currency.h"

namespace orvia::schema::declarations {

namespace {

constexpr int CashReceiptObject = 2980;
constexpr int BankReceiptObject = 2981;
constexpr const char* SalesSystem = "3";
constexpr const char* SalesCatalogue = "23";
// "调整收付类型": the adjustments of saved receipts ("调整项目", "调整部门员工"
// and "调整责任中心" are shown and written under it too).
constexpr const char* AdjustHandle = "3780";

Variant money(int64_t cents) { return Variant(Currency::fromScaled(cents * 100)); }

std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out;
    for (int object : {CashReceiptObject, BankReceiptObject})
        for (const DeclaredOperation& o : {DeclaredOperation{object, "201", 10}, {object, "104", 20}, {object, "203", 30}, {object, "204", 40},
                                           {object, "210", 50}, {object, "211", 60}, {object, "207", 70, true},
                                           {object, AdjustHandle, 80}})
            out.push_back(o);
    return out;
}

// The approved demo delivery XH2612220001 of customer 0001 (2,000.00) is
// settled by an unconfirmed cash receipt made from its receipts tab.
std::vector<DeclaredRow> demoRows()
{
    const char* const delivery = "XH2612220001";
    const char* const receipt = "XSK2612230001";
    return {
        {"TCB016", {{"TypeNo", "01"}, {"TypeCode", "XSSK"}, {"TypeName", "销售收款"}, {"StopUseState", 1}, {"NoPath", "/01/"}, {"NamePath", "/销售收款/"}, {"ListNo", 1}}},
        {"TCC010",
         {{"BlKindNo", "TBC003"}, {"BlNo", delivery}, {"CANo", "CA29800001"}, {"PayBN", receipt}, {"ComNo", "01"}, {"SquareManTypeNo", "WLDW"},
          {"SquareManNo", "0001"}, {"GathPayTypeNo", "1"}, {"OperationDt", "2026-12-22"}, {"Orientation", 1}, {"Sum", money(200000)},
          {"NoVerifySum", money(200000)}},
         "BlKindNo,BlNo"},
        {"TCB001",
         {{"GathBN", receipt}, {"BlKindNo", "TCB001_1"}, {"BankCashMark", 0}, {"GathPayTypeNo", "1"}, {"MoneyGathPayTypeNo", "01"}, {"ComNo", "01"},
          {"OperationDeptNo", "030101"}, {"OperationEmpNo", "0003"}, {"RecManNo", "0003"}, {"RecDt", "2026-12-23"}, {"SquareDt", "2026-12-23"},
          {"SquareManTypeNo", "WLDW"}, {"SquareManNo", "0001"}, {"SquareSum", money(200000)}, {"ExteriorMoneySum", money(200000)},
          {"OriginBlKindNo", "TBC003"}, {"RelevancyBlNo", delivery}, {"RelevancyMark", 1}, {"BlProcStateNo", "REA"},
          {"BlActStateNo", "Active"}, {"Memo", "销货单XH2612220001的货款"}},
         "GathBN"},
    };
}

} // namespace

const ModuleDeclaration& cashDeclaration()
{
    static const ModuleDeclaration declaration{
        .module = "cash",
        .tables = {"TCB016", "TCB019", "TCB022", "TCB023", "TCB026", "TCB028", "TCB032"},
        .billKinds = {{.kind = "TCB001_1", .name = "现金收款单", .objectNo = CashReceiptObject, .numberPrefix = "XSK", .mainTable = "TCB001"},
                      {.kind = "TCB001_2", .name = "银行收款单", .objectNo = BankReceiptObject, .numberPrefix = "YSK", .mainTable = "TCB001"}},
        .handles = {{"210", "收款确认", "actOK,ActOk"}, {"211", "取消收款", "ActCancelOk"}, {"2376", "收款", "ActGath"},
                    {AdjustHandle, "调整收付类型", "ActCheckMoneyPayTypeNo"}},
        .operations = operations(),
        .phrases = {{7025, "付款单位不能为空！"},
                    {7259, "到账日期为空，不能取消收款！"},
                    {7260, "该收款单已被调整单“%s”调整，不能取消收款！"},
                    {7262, "该收款单已被单据“%s”核销，不能取消收款！"},
                    {7263, "该收款单已生成凭证“%s”，不能取消收款！"},
                    {7264, "该期间已结账，不能取消收款！"},
                    {7069, "您没有该收款账户的使用权限！"},
                    {7252, "该收款单已确认并生成凭证，不能修改！"},
                    {7253, "该收款单已确认，不能修改！"},
                    {7256, "该收款单已生成凭证，不能删除！"},
                    {7293, "该收款单已确认，不能删除！"},
                    {7265, "该收款单由付款单生成，不能删除！"},
                    {7266, "该收款单由付款单生成，付款单位和金额不能修改！"},
                    {7017, "所选往来明细的往来类型不一致，不能同时收款！"},
                    {7554, "到账日期不能为空！"},
                    {7033, "到账日期所在期间已结账！"},
                    {7027, "收款金额不能为负数！"},
                    {7075, "请输入收款金额！"},
                    {7104, "分摊比例不能为负数！"},
                    {7635, "所选记录不属于同一公司，不能同时设置责任中心！"},
                    {7636, "请选择责任中心！"},
                    {7637, "所选收款单不属于同一公司，不能同时设置责任中心！"},
                    {7638, "所选付款单不属于同一公司，不能同时设置责任中心！"},
                    {2037, "共%d条记录"},
                    {7084, "结束日期不能早于开始日期！"}},
        .catalogueTexts = {
            // Every account that is not a total account, after "all" and "no account".
            {"FKALLAccountNo", "SELECT '-1' AS ID,'-1' AS Code,'<全  部>' AS Name,0 AS BankCashMark,'' AS ComNo UNION ALL "
                               "SELECT '-2','-2','<空账户>',0,'' UNION ALL SELECT AccountNo,AccountCode,AccountName,BankCashMark,ComNo FROM TAC009 "
                               "WHERE COALESCE(TotalAccountMark,0)<>1"},
            {"TCB023", "select StockGoodsTypeNo as ID,StockGoodsTypeCode as Code,StockGoodsTypeName as Name,StopUseState FROM TCB023 order by Code"},
            {"TCB026", "select DutyCenterNo as ID,DutyCenterCode as Code,DutyCenterName as Name,StopUseState FROM TCB026 order by Code"},
            // One row per company a centre serves.
            {"TCB026_2", "select C.DutyCenterNo as ID,C.DutyCenterCode as Code,C.DutyCenterName as Name,C.StopUseState,L.ComNo "
                         "FROM TCB026 C INNER JOIN TCB032 L ON L.DutyCenterNo = C.DutyCenterNo order by Code"},
        },
        .menu = {.objects = {{CashReceiptObject, SalesSystem, 40}, {BankReceiptObject, SalesSystem, 41}},
                 .entries = {{SalesCatalogue, "2980", 40}, {SalesCatalogue, "2981", 41}}},
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
