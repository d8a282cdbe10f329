/*
 * Assembles the posting module's declaration, the data that describes its tables, bill kinds,
 * objects, operations, menu and starting rows. Two helpers expand the repetitive parts:
 * operations() crosses the objects with a fixed set of handles, and demoRows() flattens a small
 * table of voucher templates into rows. postingDeclaration() joins their results with the literal
 * lists and keeps the whole for the life of the program. The object numbers tie the parts
 * together, so a change to one has to be followed through every list that uses it.
 */
#include "database/schema/declarations/PostingDeclaration.h"

#include <tuple>

namespace orvia::schema::declarations {

namespace {

// Each number from here to 3593 is used in operations(), in either billKinds or objects, and in
// menu.objects. The menu entries repeat it as text ("3581"), which the compiler cannot match
// against the constant, so renumbering means editing both.
constexpr int TemplateObject = 3581;
constexpr int SubjectLinkObject = 3582;
constexpr int VoucherTypeLinkObject = 3583;
constexpr int PurchasePostingObject = 3584;
constexpr int SalesPostingObject = 3585;
constexpr int RequisitionPostingObject = 3586;
constexpr int FundPostingObject = 3587;
constexpr int AccrualPostingObject = 3588;
// The out-account bills of sales, purchases and funds.
constexpr int SalesOutAccountObject = 3589;
constexpr int PurchaseOutAccountObject = 3590;
constexpr int FundOutAccountObject = 3591;
constexpr int ExpensePostingObject = 3592;
constexpr int AdjustmentPostingObject = 3593;
constexpr const char* LedgerSystem = "34";
constexpr const char* PostingCatalogue = "3490";

// Gives all thirteen objects the same four handles, 52 operations in all. A new object gets its
// operations only once it is added to this list.
std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out;
    // The first element of the inner list names its type so that the compiler can deduce the
    // list's element type; the plain braces after it are then converted to the same type.
    for (int object : {TemplateObject, SubjectLinkObject, VoucherTypeLinkObject, PurchasePostingObject, SalesPostingObject, RequisitionPostingObject, FundPostingObject, AccrualPostingObject,
                       SalesOutAccountObject, PurchaseOutAccountObject, FundOutAccountObject, ExpensePostingObject, AdjustmentPostingObject})
        for (const DeclaredOperation& o : {DeclaredOperation{object, "104", 5}, {object, "201", 10}, {object, "203", 20}, {object, "204", 30}})
            out.push_back(o);
    return out;
}

// Templates of the demo's sales, purchases, cash receipts, bank payments and expense claims
// on the demo chart, with the links of the sales and purchase kinds.
std::vector<DeclaredRow> demoRows()
{
    std::vector<DeclaredRow> out;
    // The demo templates take numbers 1 to 5, well under this counter value, so numbers counted
    // upward from it do not meet them.
    out.push_back({"NumberCounter", {{"CounterKey", "inc|tac031"}, {"Value", 100}}});
    // Side 1 and side -1 of a voucher must come to the same total. For a sale of 113 with 13 tax,
    // template 1 puts TxSum 113 on side 1, and UnTxSum 100 and Tax 13 on side -1.
    const struct {
        const char* no;
        const char* kind;
        // Just one line of each template is merged, the one on SB4 or SB5.
        std::vector<std::tuple<int, const char*, const char*, bool, const char*>> rows; // side, subject, amount, merged, summary
    } templates[] = {
        {"1", "TBC003", {{1, "SB4", "TxSum", true, "销售商品"}, {-1, "6001", "UnTxSum", false, "销售收入"}, {-1, "SB6", "Tax", false, "销项税额"}}},
        {"2", "TBC001", {{1, "6401", "UnTxSum", false, "采购商品"}, {1, "SB6", "Tax", false, "进项税额"}, {-1, "SB5", "TxSum", true, "应付货款"}}},
        {"3", "TCB001_1", {{1, "SB1", "SquareSum", false, "收款"}, {-1, "SB4", "SquareSum", true, "收回货款"}}},
        {"4", "TCB002_1", {{1, "SB5", "SquareSum", true, "付款"}, {-1, "SB2", "SquareSum", false, "支付货款"}}},
        {"5", "TCA004", {{1, "SB10", "UnTxSum", false, "报销费用"}, {-1, "SB5", "ExpenseSum", true, "应付报销款"}}},
    };
    for (const auto& t : templates) {
        out.push_back({"TAC031", {{"TemplateNo", t.no}, {"BlKindNo", t.kind}}, "TemplateNo"});
        int rowNo = 0;
        // The names bind by position. Subject and amount are both plain strings, so swapping them
        // would compile and put each in the other's column.
        for (const auto& [side, subject, amount, merged, brief] : t.rows) {
            ++rowNo;
            // SumOrigin receives the name of an amount field, such as "TxSum", not an amount.
            out.push_back({"TAC032",
                           {{"TemplateNo", t.no}, {"RowMark", rowNo}, {"RowNo", rowNo}, {"JDOrientation", side}, {"AcctSubjectNo", subject},
                            {"SumOrigin", amount}, {"UniteMark", merged}, {"Brief", brief}},
                           "TemplateNo,RowNo"});
        }
    }
    // These links repeat the subjects of templates 1 and 2 (6001 and 6401, each with SB6), so
    // change them together.
    out.push_back({"TAC016", {{"BlKindNo", "TBC003"}, {"OperationSubjectNo", "6001"}, {"TaxSubjectNo", "SB6"}}, "BlKindNo,OperationSubjectNo,TaxSubjectNo"});
    out.push_back({"TAC016", {{"BlKindNo", "TBC001"}, {"OperationSubjectNo", "6401"}, {"TaxSubjectNo", "SB6"}}, "BlKindNo,OperationSubjectNo,TaxSubjectNo"});
    out.push_back({"TAC017", {{"BlKindNo", "TBC003"}, {"VoucherTypeNo", "11000"}}, "BlKindNo,VoucherTypeNo"});
    return out;
}

} // namespace

const ModuleDeclaration& postingDeclaration()
{
    // Built on the first call and shared by later ones. The designated initializers must keep the
    // member order of ModuleDeclaration. TCC012 and TCC012_2 share one main table, so only the
    // kind tells their bills apart.
    static const ModuleDeclaration declaration{
        .module = "posting",
        .tables = {"TAC031", "TAC032", "TAC016", "TAC017"},
        .billKinds = {{.kind = "TAC031", .name = "凭证模板", .objectNo = TemplateObject, .needsNumber = false, .mainTable = "TAC031"},
                      {.kind = "TAC016", .name = "进销单据与会计科目的关联设置", .objectNo = SubjectLinkObject, .needsNumber = false,
                       .mainTable = "TAC016"},
                      {.kind = "TAC017", .name = "单据与凭证类型关联设置", .objectNo = VoucherTypeLinkObject, .needsNumber = false,
                       .mainTable = "TAC017"},
                      {.kind = "TCC012", .name = "销售出帐", .objectNo = SalesOutAccountObject, .needsNumber = false, .mainTable = "TCC012"},
                      {.kind = "TCC012_2", .name = "资金出帐", .objectNo = FundOutAccountObject, .needsNumber = false, .mainTable = "TCC012"}},
        .objects = {{DeclaredObject::BaseData, "TCC007_1", "进货出账", PurchasePostingObject},
                    {DeclaredObject::BaseData, "TCC007_3", "销售出账", SalesPostingObject},
                    {DeclaredObject::BaseData, "TCC007_6", "领用出账", RequisitionPostingObject},
                    {DeclaredObject::BaseData, "TCC007_4", "资金出账", FundPostingObject},
                    {DeclaredObject::BaseData, "TCC007_7", "计提出账", AccrualPostingObject},
                    {DeclaredObject::BaseData, "TCC012_1", "采购出帐", PurchaseOutAccountObject},
                    {DeclaredObject::BaseData, "TCC007_2", "支出出账", ExpensePostingObject},
                    {DeclaredObject::BaseData, "TCC007_5", "调账出账", AdjustmentPostingObject}},
        .operations = operations(),
        .menu = {.objects = {{TemplateObject, LedgerSystem, 21}, {SubjectLinkObject, LedgerSystem, 22}, {VoucherTypeLinkObject, LedgerSystem, 23},
                             {PurchasePostingObject, LedgerSystem, 24}, {SalesPostingObject, LedgerSystem, 25}, {RequisitionPostingObject, LedgerSystem, 26},
                             {FundPostingObject, LedgerSystem, 27}, {AccrualPostingObject, LedgerSystem, 28},
                             {FundOutAccountObject, LedgerSystem, 29}, {SalesOutAccountObject, LedgerSystem, 30}, {PurchaseOutAccountObject, LedgerSystem, 31},
                             {ExpensePostingObject, LedgerSystem, 32}, {AdjustmentPostingObject, LedgerSystem, 33}},
                 .catalogues = {{PostingCatalogue, "凭证生成", "", 11}},
                 .entries = {{PostingCatalogue, "3585", 1}, {PostingCatalogue, "3584", 2}, {PostingCatalogue, "3586", 3},
                             {PostingCatalogue, "3587", 4}, {PostingCatalogue, "3581", 6}, {PostingCatalogue, "3582", 7},
                             {PostingCatalogue, "3588", 5}, {PostingCatalogue, "3583", 8},
                             {PostingCatalogue, "3591", 9}, {PostingCatalogue, "3589", 10}, {PostingCatalogue, "3590", 11},
                             {PostingCatalogue, "3592", 12}, {PostingCatalogue, "3593", 13}}},
        // Every kind posts per bill until the accountant chooses otherwise.
        .rows = {{"TAS007", {{"CfgNo", "TAC031"}, {"CfgText", "TBC001=0,TBC003=0,TBC003_4=0,ZJCZ=0,TBC028=0"}, {"Exp", "出账模式"}}, "CfgNo"}},
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
