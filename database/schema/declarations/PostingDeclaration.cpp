#include "database/schema/declarations/PostingDeclaration.h"

namespace orvia::schema::declarations {

namespace {

constexpr int TemplateObject = 3581;
constexpr int SubjectLinkObject = 3582;
constexpr int VoucherTypeLinkObject = 3583;
constexpr int PurchasePostingObject = 3584;
constexpr int SalesPostingObject = 3585;
constexpr int RequisitionPostingObject = 3586;
constexpr int FundPostingObject = 3587;
constexpr const char* LedgerSystem = "34";
constexpr const char* PostingCatalogue = "3490";

std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out;
    for (int object : {TemplateObject, SubjectLinkObject, VoucherTypeLinkObject, PurchasePostingObject, SalesPostingObject, RequisitionPostingObject, FundPostingObject})
        for (const DeclaredOperation& o : {DeclaredOperation{object, "104", 5}, {object, "201", 10}, {object, "203", 20}, {object, "204", 30}})
            out.push_back(o);
    return out;
}

} // namespace

const ModuleDeclaration& postingDeclaration()
{
    static const ModuleDeclaration declaration{
        .module = "posting",
        .tables = {"TAC031", "TAC016", "TAC017"},
        .billKinds = {{.kind = "TAC031", .name = "凭证模板", .objectNo = TemplateObject, .needsNumber = false, .mainTable = "TAC031"},
                      {.kind = "TAC016", .name = "进销单据与会计科目的关联设置", .objectNo = SubjectLinkObject, .needsNumber = false,
                       .mainTable = "TAC016"},
                      {.kind = "TAC017", .name = "单据与凭证类型关联设置", .objectNo = VoucherTypeLinkObject, .needsNumber = false,
                       .mainTable = "TAC017"}},
        .objects = {{DeclaredObject::BaseData, "TCC007_1", "进货出账", PurchasePostingObject},
                    {DeclaredObject::BaseData, "TCC007_3", "销售出账", SalesPostingObject},
                    {DeclaredObject::BaseData, "TCC007_6", "领用出账", RequisitionPostingObject},
                    {DeclaredObject::BaseData, "TCC007_4", "资金出账", FundPostingObject}},
        .operations = operations(),
        .menu = {.objects = {{TemplateObject, LedgerSystem, 21}, {SubjectLinkObject, LedgerSystem, 22}, {VoucherTypeLinkObject, LedgerSystem, 23},
                             {PurchasePostingObject, LedgerSystem, 24}, {SalesPostingObject, LedgerSystem, 25}, {RequisitionPostingObject, LedgerSystem, 26},
                             {FundPostingObject, LedgerSystem, 27}},
                 .catalogues = {{PostingCatalogue, "凭证生成", "", 11}},
                 .entries = {{PostingCatalogue, "3585", 1}, {PostingCatalogue, "3584", 2}, {PostingCatalogue, "3586", 3},
                             {PostingCatalogue, "3587", 4}, {PostingCatalogue, "3581", 5}, {PostingCatalogue, "3582", 6},
                             {PostingCatalogue, "3583", 7}}},
        // Every kind posts per bill until the accountant chooses otherwise.
        .rows = {{"TAS007", {{"CfgNo", "TAC031"}, {"CfgText", "TBC001=0,TBC003=0,TBC003_4=0,ZJCZ=0,TBC028=0"}, {"Exp", "出账模式"}}, "CfgNo"}},
    };
    return declaration;
}

} // namespace orvia::schema::declarations
