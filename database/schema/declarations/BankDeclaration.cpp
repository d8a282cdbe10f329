#include "database/schema/declarations/BankDeclaration.h"

namespace orvia::schema::declarations {

namespace {

std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out;
    for (const auto& [handle, sn] : {std::pair{"201", 10}, {"104", 20}, {"203", 30}, {"204", 40}})
        for (int object : {BankRecordsObject, AreaCodesObject})
            out.push_back({object, handle, sn});
    out.push_back({BankLedgerObject, "104", 10});
    out.push_back({BankLedgerObject, "3856", 20});
    for (int object : {SupplierBatchObject, ExpenseBatchObject, WageBatchObject})
        for (const DeclaredOperation& o : {DeclaredOperation{object, "201", 10}, {object, "104", 20}, {object, "204", 30},
                                           {object, "3852", 40}, {object, "3850", 50}, {object, "3851", 60}})
            out.push_back(o);
    return out;
}

} // namespace

const ModuleDeclaration& bankDeclaration()
{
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
        .phrases = {},
        .catalogueTexts = {},
        // Under "资金管理", after the journals.
        .menu = {.objects = {{SupplierBatchObject, "31", 41}, {ExpenseBatchObject, "31", 42}, {WageBatchObject, "31", 43}, {AreaCodesObject, "31", 44}},
                 .entries = {{"31", "3850", 41}, {"31", "3851", 42}, {"31", "3852", 43}, {"31", "3854", 44}}},
        .rows = {},
        // The bank's area codes of the demo accounts' provinces.
        .demoRows = {{"TAC035", {{"AreaNo", "0200"}, {"ProvinceName", "北京市"}, {"CityName", "北京市"}}, "AreaNo"},
                     {"TAC035", {{"AreaNo", "1001"}, {"ProvinceName", "上海市"}, {"CityName", "上海市"}}, "AreaNo"},
                     {"TAC035", {{"AreaNo", "0302"}, {"ProvinceName", "天津市"}, {"CityName", "天津市"}}, "AreaNo"},
                     {"TAC035", {{"AreaNo", "1202"}, {"ProvinceName", "浙江省"}, {"CityName", "杭州市"}}, "AreaNo"}},
    };
    return declaration;
}

} // namespace orvia::schema::declarations
