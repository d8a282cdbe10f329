#include "database/schema/declarations/LendingDeclaration.h"

namespace orvia::schema::declarations {

namespace {

// The lend kinds' objects (their bill kinds are the sales deliveries', which sell lent goods).
constexpr int LendOutObject = 2880;
constexpr int LendReturnObject = 2881;
constexpr int InternalLendOutObject = 2882;
constexpr int InternalLendReturnObject = 2883;
// The linked lend-out between companies of the group and its mirror borrow-in share one object.
constexpr int LinkedLendOutObject = 2884;
// So do the linked return and its mirror return-out.
constexpr int LinkedLendReturnObject = 2885;
// The linked sale between companies of the group (its kind is declared with the sales returns).
constexpr int LinkedSaleObject = 2905;
constexpr const char* GoodsSystem = "1";
constexpr const char* StockCatalogue = "2440";

DeclaredRow leg(const char* kind, int direction, const char* cost, const char* condition, const char* value,
                const char* master = "TBC009", const char* lines = "TBC010")
{
    return DeclaredRow{"StockBillLeg",
                       {{"BlKindNo", kind}, {"LegNo", 1}, {"MasterTable", master}, {"LineTable", lines}, {"BillNoColumn", "BlNo"},
                        {"ComColumn", "M.ComNo"}, {"DepotColumn", "M.DepotNo"}, {"ProductColumn", "L.PrdWithinNo"},
                        {"QuantityColumn", "L.Num"}, {"CostColumn", *cost ? Variant(cost) : Variant::null()},
                        {"Direction", direction}, {"ConditionColumn", *condition ? Variant(condition) : Variant::null()},
                        {"ConditionValue", *value ? Variant(value) : Variant::null()}},
                       "BlKindNo,LegNo"};
}

// Lent goods leave the depot at its cost price; goods brought back come in at
// what they cost when lent. A return that a delivery or requisition wrote on
// paper (listed as the lend-return of a link in TBC018) brings nothing back:
// the goods were sold. A linked lend-out's goods leave the lending company's
// depot and come into the borrowing company's through its mirror borrow-in,
// at the cost they left at. A linked return brings them back the other way,
// unless it is the paper return of a linked sale: then neither it nor its
// mirror moves anything.
std::vector<DeclaredRow> rows()
{
    const char* const paperReturn = "!@TBC018(ReturnInBlKindNo,ReturnInBN)";
    std::vector<DeclaredRow> out{leg("TBC009", -1, "", "", ""),
                                 leg("TBC009_3", -1, "", "", ""),
                                 leg("TBC009_2", 1, "L.BlnCost", "M.BlNo", paperReturn),
                                 leg("TBC009_4", 1, "L.BlnCost", "M.BlNo", paperReturn),
                                 leg("TBC009_5", -1, "", "", ""),
                                 // A linked sale's goods leave the selling depot, unless they were lent first (the lend-out moved them).
                                 leg("TBC003_3", -1, "", "M.ShiftToBlKindNo", "!TBC009_5", "TBC003", "TBC004"),
                                 leg("TBC005_3", 1, "L.BorrowCost", "", "", "TBC005", "TBC006"),
                                 leg("TBC009_6", 1, "L.BlnCost", "M.BlNo", paperReturn),
                                 leg("TBC005_4", -1, "", "M.ShiftToBN", "!@TBC018(ReturnInBlKindNo,ReturnInBN,ShiftToBlKindNo,ShiftToBN)",
                                     "TBC005", "TBC006")};
    const struct {
        const char *type, *code, *name, *kind;
    } types[] = {{"TBC009_5_1", "GJC", "关联借出", "TBC009_5"}, {"TBC005_3_1", "GJR", "关联借入", "TBC005_3"},
                 {"TBC009_6_1", "GJH", "关联借出还入", "TBC009_6"}, {"TBC005_4_1", "GHC", "关联还出", "TBC005_4"}};
    for (const auto& t : types)
        out.push_back({"TAF080", {{"OperationTypeNo", t.type}, {"OperationTypeCode", t.code}, {"OperationTypeName", t.name},
                                  {"BlKindNo", t.kind}, {"StopUseState", 1}},
                       "OperationTypeNo"});
    return out;
}

std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out;
    for (int object : {LendOutObject, LendReturnObject, InternalLendOutObject, InternalLendReturnObject, LinkedLendOutObject,
                       LinkedLendReturnObject, LinkedSaleObject})
        for (const DeclaredOperation& o : std::initializer_list<DeclaredOperation>{{object, "201", 10}, {object, "104", 20}, {object, "204", 30},
                                                                                    {object, "203", 40}, {object, "207", 70, true},
                                                                                    {object, "290", 50}, {object, "291", 55}})
            out.push_back(o);
    return out;
}

} // namespace

const ModuleDeclaration& lendingDeclaration()
{
    static const ModuleDeclaration declaration{
        .module = "lending",
        // The mirror borrow-in is written only with its lend-out: no menu entry of its own.
        .billKinds = {{.kind = "TBC009_5", .name = "关联借出单", .objectNo = LinkedLendOutObject, .numberPrefix = "GJC", .mainTable = "TBC009"},
                      {.kind = "TBC005_3", .name = "关联借入单", .objectNo = LinkedLendOutObject, .numberPrefix = "GJR", .mainTable = "TBC005",
                       .inMenu = false},
                      {.kind = "TBC009_6", .name = "关联借出还入单", .objectNo = LinkedLendReturnObject, .numberPrefix = "GJH",
                       .mainTable = "TBC009"},
                      {.kind = "TBC005_4", .name = "关联还出单", .objectNo = LinkedLendReturnObject, .numberPrefix = "GHC",
                       .mainTable = "TBC005", .inMenu = false}},
        .operations = operations(),
        .phrases = {{5451, "外部借出"},
                    {5456, "销售订单"},
                    {5457, "销售订单明细"},
                    {5481, "外部借出还入"},
                    {5991, "内部借出"},
                    {8081, "所选借出单的客户不同，不能还入到同一张单据！"},
                    {8082, "所选借出单的借用员工不同，不能还入到同一张单据！"},
                    {8083, "所选关联借出单的借入公司不同，不能还入到同一张单据！"},
                    {8084, "此单据不能删除：%s它是由销货或领用间接还入的单据。%s%s"},
                    {8085, "此单据不能修改：%s它是由销货或领用间接还入的单据。%s%s"},
                    {8086, "还入单%s由以下单据间接生成：%s%s"},
                    {8087, "以下单据不能进行此操作：%s%s"},
                    {8088, "借入公司："},
                    {8089, "借出公司："},
                    {8090, "还出仓库："},
                    {8091, "进货公司："},
                    {8092, "销货公司："},
                    {8093, "进货仓库："},
                    {8094, "还出公司："},
                    {8095, "还入公司："},
                    {8098, "请选择进货公司！"},
                    {8099, "请选择进货仓库！"},
                    {8100, "请选择销货公司！"},
                    {8101, "请选择商品！"},
                    {8102, "请选择还出公司！"},
                    {8103, "请选择还出仓库！"},
                    {8104, "请选择还入公司！"},
                    {9024, "商品名称"},
                    {9031, "正在生成单据，请稍候……"},
                    {2030, "您没有新增此单据的权限！"}},
        .menu = {.objects = {{LendOutObject, GoodsSystem, 50}, {LendReturnObject, GoodsSystem, 51}, {InternalLendOutObject, GoodsSystem, 52},
                             {InternalLendReturnObject, GoodsSystem, 53}, {LinkedLendOutObject, GoodsSystem, 54},
                             {LinkedLendReturnObject, GoodsSystem, 55}, {LinkedSaleObject, GoodsSystem, 56}},
                 .entries = {{StockCatalogue, "2880", 10}, {StockCatalogue, "2881", 11}, {StockCatalogue, "2882", 12},
                             {StockCatalogue, "2883", 13}, {StockCatalogue, "2884", 14},
                             {StockCatalogue, "2885", 15}, {StockCatalogue, "2905", 16}}},
        .rows = rows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
