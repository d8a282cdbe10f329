/*
 * Assembles the production module's declaration: tables, bill kinds, objects, reports, operations,
 * messages, lookup queries, menu and rows. operations() expands handle lists over the objects,
 * rows() describes as data how material and finished goods bills move stock, and demoRows() builds
 * one connected example. That example runs from an order through a schedule to job tickets, and
 * from material issues to a return and a scrap bill, with quantities that have to agree across the
 * bills. productionDeclaration() gathers all of it once and hands out the same object on each
 * call.
 */
#include "database/schema/declarations/ProductionDeclaration.h"

#include <QString>
#include <tuple>

namespace orvia::schema::declarations {

namespace {

// Each object number down to 4230 appears in operations(), in billKinds or objects, and in
// menu.objects, and once more as text in the menu entries. A new object needs a place in all of
// them, and a renumbered one needs its text entry edited by hand.
constexpr int OrderObject = 4201;
constexpr int SchedulingObject = 4202;
constexpr int JobTicketObject = 4209;
constexpr int BomObject = 4211;
constexpr int OperationObject = 4212;
constexpr int RoutingObject = 4213;
constexpr int SerialRuleObject = 4214;
constexpr int IssueObject = 4203;
constexpr int ReturnObject = 4204;
constexpr int ScrapObject = 4205;
constexpr int ReceiptObject = 4206;
constexpr int ReceiptReturnObject = 4207;
constexpr int StocktakeObject = 4208;
constexpr int ApportionObject = 4215;
constexpr int FinishedProductObject = 4216;
constexpr int RoutingStepsObject = 4217;
constexpr int BomLinesObject = 4218;
constexpr int QuotaIssueReportObject = 4221;
constexpr int MaterialBalanceReportObject = 4222;
constexpr int ReceiptReportObject = 4223;
constexpr int QualityReportObject = 4224;
constexpr int IssueReportObject = 4225;
constexpr int OrderReportObject = 4226;
constexpr int CompletionReportObject = 4227;
constexpr int HoursReportObject = 4228;
constexpr int AuxiliaryMaterialReportObject = 4229;
constexpr int AuxiliaryIssueReportObject = 4230;
constexpr const char* ProductionSystem = "42";
// Has the same text as the system number but fills another role: the menu entries hang under this
// catalogue, while menu.objects belong to the system. Changing one does not change the other.
constexpr const char* ProductionCatalogue = "42";

// Works in two passes because working objects and reports take different handles: 17 objects with
// four handles and 10 reports with three make 98 operations. An object listed in both loops would
// get both sets.
std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out;
    // The first pair in the handle list is written as std::pair so that the element type can be
    // deduced; the remaining braces follow it. The second number rises in the order in which the
    // operations are listed.
    for (int object : {OrderObject, SchedulingObject, JobTicketObject, BomObject, OperationObject, RoutingObject, SerialRuleObject, IssueObject, ReturnObject, ScrapObject, ReceiptObject, ReceiptReturnObject, StocktakeObject, ApportionObject,
                       FinishedProductObject, RoutingStepsObject, BomLinesObject})
        for (const auto& [handle, sn] : {std::pair{"201", 10}, {"104", 20}, {"204", 30}, {"203", 40}}) out.push_back({object, handle, sn, false});
    // A report shows 制表, 导出 and 打印 (the report handles).
    for (int report : {OrderReportObject, CompletionReportObject, HoursReportObject, QuotaIssueReportObject, MaterialBalanceReportObject, ReceiptReportObject, QualityReportObject, IssueReportObject,
                       AuxiliaryMaterialReportObject, AuxiliaryIssueReportObject})
        for (const auto& [handle, sn] : {std::pair{"28", 10}, {"29", 20}, {"30", 30}}) out.push_back({report, handle, sn, false});
    return out;
}

// Six operations; finished products 1 and 3 (3 is made and goes into 1),
// product 2 bought; a bill of materials for each made product and a routing
// for product 1; an order of two lines, the first scheduled in part.
std::vector<DeclaredRow> demoRows()
{
    // Decodes literals as UTF-8, which the Chinese names need; reading them as Latin-1 would
    // garble them. An empty literal becomes an empty text here, not a null, so columns that may
    // have no value go through a null check of their own further down.
    const auto text = [](const char* s) { return Variant(QString::fromUtf8(s)); };
    // Rows are added with the referenced ones first: operations before routings, the order before
    // its schedule, the schedule before its tickets, an issue before its return. Keep that order
    // when adding rows, so that applying them one after another finds each source already there.
    std::vector<DeclaredRow> out;
    // The switches production reads; 50 is the system's own.
    const struct { const char* no; const char* name; int on; } switches[] = {
        {"98", "成品BOM明细", 1}, {"99", "成品工艺流程", 1}, {"101", "成品入库检验", 0}, {"105", "缺料请购", 1}};
    // The on flag is stored in StopUseState, so 1 there marks a switch that is on, whatever the
    // column name suggests. Switch 101 gets 0 there, while UserIfStart is 1 for all four.
    for (const auto& f : switches)
        out.push_back({"TAS115", {{"FunctionNo", text(f.no)}, {"FunctionName", text(f.name)}, {"StopUseState", Variant(f.on)}, {"UserIfStart", Variant(1)}}});
    // The demo's own rows are numbered below what the program gives new ones.
    for (const char* counter : {"inc|tea001", "inc|tea002", "inc|tea011", "inc|tea013"})
        out.push_back({"NumberCounter", {{"CounterKey", Variant(QString::fromLatin1(counter))}, {"Value", Variant(100)}}});
    // Product 1's serial numbers: prefix SN, four digits, twelve given out.
    out.push_back({"TEA013", {{"ID", Variant(1)}, {"ListPrefix", text("SN")}, {"PrdWithinNo", text("1")}, {"PrdSnDigit", Variant(4)},
                              {"StartSn", Variant(1)}, {"NowMostSn", text("12")}, {"ChangeManNo", text("0003")}, {"StopUseState", Variant(1)}},
                   "ID"});
    // The two-digit numbers are the keys by which routings, job tickets and material lines name an
    // operation. Renumbering one here means changing those step lists too, for example "05", where
    // the demo's materials are drawn.
    const struct { const char* no; const char* code; const char* name; } steps[] = {
        {"01", "XL", "下料"}, {"02", "JG", "机加工"}, {"03", "HJ", "焊接"}, {"04", "PT", "喷涂"}, {"05", "ZP", "装配"}, {"06", "JY", "检验"}};
    for (const auto& s : steps)
        out.push_back({"TEA001", {{"WorkingProNo", text(s.no)}, {"WorkingProCode", text(s.code)}, {"WorkingProName", text(s.name)},
                                  {"StopUseState", Variant(1)}},
                       "WorkingProNo"});
    // An operation type belongs to a bill kind through BlKindNo, and a bill names its type by
    // number: the order below carries TEB001_1 and the schedule TEB003_1.
    out.push_back({"TAF080", {{"OperationTypeNo", text("TEB001_1")}, {"OperationTypeCode", text("PTDD")}, {"OperationTypeName", text("普通生产订单")},
                              {"BlKindNo", text("TEB001")}, {"StopUseState", Variant(1)}},
                   "OperationTypeNo"});
    out.push_back({"TAF080", {{"OperationTypeNo", text("TEB003_1")}, {"OperationTypeCode", text("PTPC")}, {"OperationTypeName", text("普通排产")},
                              {"BlKindNo", text("TEB003")}, {"StopUseState", Variant(1)}},
                   "OperationTypeNo"});
    // The routing's head; its steps follow in TEA003 and are joined to it by TechnicsNo.
    out.push_back({"TEA002", {{"TechnicsNo", text("1")}, {"TechnicsName", text("冰箱总装工艺")}, {"TechnicsCode", text("BXZZ")},
                              {"PrdWithinNo", text("1")}},
                   "TechnicsNo"});
    // Counts the position within the routing, which differs from the operation's number because
    // operations are skipped: 01, 03, 05 and 06 become positions 1, 2, 3 and 4, so welding (03) is
    // the second step.
    int sn = 0;
    // The job tickets below list the same four operations for this product, so a step added or
    // removed here has to be changed there as well.
    for (const char* step : {"01", "03", "05", "06"}) {
        ++sn;
        out.push_back({"TEA003", {{"TechnicsNo", text("1")}, {"RowNo", Variant(sn)}, {"RowMark", Variant(sn)}, {"WorkingProNo", text(step)},
                                  {"WorkingProSn", Variant(sn)}, {"StandardWorkTime", Variant(1.5)}},
                       "TechnicsNo,RowMark"});
    }
    // Product 12, kept by serial number ("SC", three digits, none given out), is made from two of product 2 and
    // one of product 6 drawn at the assembly, through cutting, assembly and inspection.
    out.push_back({"TEA013", {{"ID", Variant(2)}, {"ListPrefix", text("SC")}, {"PrdWithinNo", text("12")}, {"PrdSnDigit", Variant(3)},
                              {"StartSn", Variant(1)}, {"NowMostSn", text("0")}, {"ChangeManNo", text("0003")}, {"StopUseState", Variant(1)}},
                   "ID"});
    // Head of the bill of materials for product 12. BOMNo joins the part lines to it.
    out.push_back({"TEA011", {{"BOMNo", text("BOM12")}, {"PrdWithinNo", text("12")}, {"BOMLayerNum", Variant(1)}, {"RecManNo", text("0003")}},
                   "BOMNo"});
    // The ration is the quantity of a part for one finished piece, so five pieces of product 12
    // would take ten of product 2 and five of product 6.
    const struct { int row; const char* product; double ration; } parts12[] = {{1, "2", 2}, {2, "6", 1}};
    // Lines are identified by bill of materials and part, not by row number, so a part can stand
    // only once in a bill; a larger need goes into its ration. They are drawn at operation 05,
    // which has to be a step of this product's routing.
    for (const auto& p : parts12)
        out.push_back({"TEA012", {{"BOMNo", text("BOM12")}, {"RowNo", Variant(p.row)}, {"RowMark", Variant(p.row)}, {"InclusivePrdNo", text(p.product)},
                                  {"RationNum", Variant(p.ration)}, {"DrawWorkingProNo", text("05")}},
                       "BOMNo,InclusivePrdNo"});
    // This routing has the number 12, the same as its product, but the link is made by PrdWithinNo
    // and not by the matching numbers.
    out.push_back({"TEA002", {{"TechnicsNo", text("12")}, {"TechnicsName", text("冷柜装配工艺")}, {"TechnicsCode", text("LGZP")},
                              {"PrdWithinNo", text("12")}},
                   "TechnicsNo"});
    // A counter separate from the first routing's, so positions start at 1 again: 01, 05 and 06
    // become 1, 2 and 3.
    int step12 = 0;
    for (const char* step : {"01", "05", "06"}) {
        ++step12;
        out.push_back({"TEA003", {{"TechnicsNo", text("12")}, {"RowNo", Variant(step12)}, {"RowMark", Variant(step12)}, {"WorkingProNo", text(step)},
                                  {"WorkingProSn", Variant(step12)}, {"StandardWorkTime", Variant(2)}},
                       "TechnicsNo,RowMark"});
    }
    // The products' bills of materials come with the products' own demo rows; the operations they draw at are ours.
    out.push_back({"TEB001", {{"BlKindNo", text("TEB001")}, {"BlNo", text("SCDD2612010001")}, {"ComNo", text("01")}, {"DeptNo", text("030101")},
                              {"OrderOperationTypeNo", text("TEB001_1")}, {"OrderDt", text("2026-12-01")}, {"CompleteTime", text("2026-12-20")},
                              {"RecDt", text("2026-12-01")}, {"RecManNo", text("0003")}, {"BlProcStateNo", text("REA")},
                              {"BlActStateNo", text("Active")}, {"ConsignExteriorMark", Variant(0)}, {"Memo", text("十二月冰箱生产")}},
                   "BlNo"});
    // The order line the rest of the example hangs on: ten of product 1 under RowMark 1. The
    // materials point at it with OrderRowMark and the schedule with ProduceOrderRowMark, so those
    // marks must change with this one.
    out.push_back({"TEB002", {{"BlKindNo", text("TEB001")}, {"BlNo", text("SCDD2612010001")}, {"RowNo", Variant(1)}, {"RowMark", Variant(1)},
                              {"PrdWithinNo", text("1")}, {"Num", Variant(10)}},
                   "BlNo,RowMark"});
    // Rations for one piece of product 1, both drawn at assembly (05), which is a step of its
    // routing.
    const struct { int mark; const char* product; double ration; const char* step; } materials[] = {{1, "2", 2, "05"}, {2, "3", 1, "05"}};
    // Num is the need of the whole order line: 2 x 10 = 20 of product 2 and 1 x 10 = 10 of product
    // 3. The 10 is the order line's quantity written out again, so changing that quantity means
    // changing this factor.
    for (const auto& m : materials)
        out.push_back({"TEB007", {{"BlKindNo", text("TEB001")}, {"BlNo", text("SCDD2612010001")}, {"OrderRowMark", Variant(1)},
                                  {"RowNo", Variant(m.mark)}, {"RowMark", Variant(m.mark)}, {"PrdWithinNo", text(m.product)},
                                  {"SingleRationNum", Variant(m.ration)}, {"Num", Variant(m.ration * 10)}, {"DrawWorkingProNo", text(m.step)},
                                  {"AssistMaterialMark", Variant(0)}},
                       "BlNo,RowMark"});
    // Schedules 4 of the 10 ordered, leaving 6 unscheduled. AddupTurnNum 3 is the sum of the two
    // job tickets below, 2 + 1, so one scheduled piece has no ticket yet. The ShiftTo columns name
    // the order this bill came from, and the product repeats the one on its line.
    out.push_back({"TEB003", {{"BlKindNo", text("TEB003")}, {"BlNo", text("PC2612020001")}, {"ArrangeProType", Variant(0)},
                              {"ShiftToBlKindNo", text("TEB001")}, {"ShiftToBlNo", text("SCDD2612010001")}, {"ProduceOrderRowMark", Variant(1)},
                              {"ArrangeProPrdNo", text("1")}, {"ComNo", text("01")}, {"ProduceDeptNo", text("030101")},
                              {"ArrangeProOperationTypeNo", text("TEB003_1")}, {"Num", Variant(4)}, {"AddupTurnNum", Variant(3)}, {"PlanStartWorkingDt", text("2026-12-03")},
                              {"PlanCompleteDt", text("2026-12-10")}, {"RecDt", text("2026-12-02")}, {"RecManNo", text("0003")},
                              {"BlProcStateNo", text("REA")}, {"BlActStateNo", text("Active")}},
                   "BlNo"});
    // Three of the scheduled four on job tickets: two completed, one half done this month.
    const struct { const char* no; double num; const char* complete; double rate; } tickets[] = {
        {"SGD2612030001", 2, "2026-12-09", 1}, {"SGD2612030002", 1, "", 0.5}};
    // Each ticket yields a head, its operations and one progress row, joined by the ticket's
    // number.
    for (const auto& t : tickets) {
        // The ticket points back at the schedule through the ShiftTo columns. An empty completion
        // date is stored as null, so the second ticket has no completion time and counts as still
        // open.
        out.push_back({"TEB004", {{"BlKindNo", text("TEB004")}, {"BlNo", text(t.no)}, {"RecDt", text("2026-12-03")}, {"RecManNo", text("0003")},
                                  {"Num", Variant(t.num)}, {"BlProcStateNo", text("REA")}, {"BlActStateNo", text("Active")},
                                  {"ShiftToBlKindNo", text("TEB003")}, {"ShiftToBlNo", text("PC2612020001")}, {"StartWorkingTime", text("2026-12-03")},
                                  {"CompleteTime", *t.complete ? text(t.complete) : Variant::null()}},
                       "BlNo"});
        // Starts again for each ticket, so both have operation rows 1 to 4; the ticket number in
        // the key keeps them apart.
        int row = 0;
        // Repeats the steps of routing 1, the routing of the scheduled product.
        for (const char* step : {"01", "03", "05", "06"}) {
            ++row;
            out.push_back({"TEB005", {{"BlNo", text(t.no)}, {"RowNo", Variant(row)}, {"RowMark", Variant(row)}, {"WorkingProNo", text(step)}},
                           "BlNo,RowMark"});
        }
        // Progress is kept by ticket and month, one row for each pair. A finished ticket is dated
        // with its completion day, 2026-12-09, and the open one falls back to 2026-12-10. With
        // rates 1 and 0.5, two pieces and one piece amount to 2 x 1 + 1 x 0.5 = 2.5 pieces of
        // work. YearMonth is the number 202612 and has to match the month of the date.
        out.push_back({"TEB006", {{"BlNo", text(t.no)}, {"Dt", text(*t.complete ? t.complete : "2026-12-10")}, {"CompleteRate", Variant(t.rate)},
                                  {"YearMonth", Variant(202612)}},
                       "BlNo,YearMonth"});
    }
    // Material issue, return and scrap: the assembly's materials issued for the scheduled refrigerators, a little
    // more of the steel drawn freely, one piece of it given back and one lost.
    for (const auto& t : {std::tuple{"TEC001_1", "PTLL", "生产领料", "TEC001"}, {"TEC001_2", "PTTL", "生产退料", "TEC001_1"},
                          {"TEC010_1", "PTBS", "生产报损", "TEC010"}})
        out.push_back({"TAF080", {{"OperationTypeNo", text(std::get<0>(t))}, {"OperationTypeCode", text(std::get<1>(t))},
                                  {"OperationTypeName", text(std::get<2>(t))}, {"BlKindNo", text(std::get<3>(t))}, {"StopUseState", Variant(1)}},
                       "OperationTypeNo"});
    // Three cases of one head table: an issue made from the schedule for operation 05, an issue
    // with no source or operation, and a return whose source is the first issue. The empty strings
    // stand for columns that have no value.
    const struct {
        const char* kind; const char* no; const char* date; const char* type; const char* sourceKind; const char* source; const char* step;
    } materialBills[] = {{"TEC001", "SCLL2612050001", "2026-12-05", "TEC001_1", "TEB003", "PC2612020001", "05"},
                         {"TEC001", "SCLL2612060001", "2026-12-06", "TEC001_1", "", "", ""},
                         {"TEC001_1", "SCTL2612070001", "2026-12-07", "TEC001_2", "TEC001", "SCLL2612050001", ""}};
    // Looks at the first character, so "" gives a null and other text is kept. The pointer itself
    // must not be null.
    const auto orNull = [&](const char* v) { return *v ? text(v) : Variant::null(); };
    // Issues and returns share the table TEC001, which is why the key holds the kind as well as
    // the number. The single date of each bill fills both OperationDt and BlDt.
    for (const auto& b : materialBills)
        out.push_back({"TEC001", {{"BlKindNo", text(b.kind)}, {"BlNo", text(b.no)}, {"ComNo", text("01")}, {"DeptNo", text("030101")},
                                  {"OperationTypeNo", text(b.type)}, {"OperationDt", text(b.date)}, {"OperationEmpNo", text("0003")},
                                  {"DepotNo", text("1")}, {"DrawWorkingProNo", orNull(b.step)}, {"BlDt", text(b.date)}, {"RecManNo", text("0003")},
                                  {"BlProcStateNo", text("REA")}, {"BlActStateNo", text("Active")}, {"ShiftToBlKindNo", orNull(b.sourceKind)},
                                  {"ShiftToBlNo", orNull(b.source)}, {"ArrangeProDrawMark", Variant(0)}},
                       "BlKindNo,BlNo"});
    // The first issue covers the 4 scheduled pieces: 4 x 2 = 8 of product 2 and 4 x 1 = 4 of
    // product 3. The returned 1 and scrapped 1 on its first line repeat the quantities on the
    // return bill and the scrap bill, leaving 8 - 1 - 1 = 6 in use. Change a quantity on either
    // bill and the total here has to follow.
    const struct {
        const char* kind; const char* no; int mark; const char* product; double num; double returned; double scrapped; int sourceMark;
    } materialLines[] = {{"TEC001", "SCLL2612050001", 1, "2", 8, 1, 1, 0},
                         {"TEC001", "SCLL2612050001", 2, "3", 4, 0, 0, 0},
                         {"TEC001", "SCLL2612060001", 1, "2", 2, 0, 0, 0},
                         {"TEC001_1", "SCTL2612070001", 1, "2", 1, 0, 0, 1}};
    // A source mark of 0 means the line has no source, and all three ShiftTo columns become null
    // together. Only the return line has a mark, 1, which leads to the first line of
    // SCLL2612050001. That bill number is fixed here, so a return from another issue would need
    // its own source in the table above.
    for (const auto& l : materialLines)
        out.push_back({"TEC002", {{"BlKindNo", text(l.kind)}, {"BlNo", text(l.no)}, {"RowNo", Variant(l.mark)}, {"RowMark", Variant(l.mark)},
                                  {"PrdWithinNo", text(l.product)}, {"Num", Variant(l.num)}, {"AddupWithdrawalNum", Variant(l.returned)},
                                  {"AddupRejectNum", Variant(l.scrapped)}, {"AddupOutInNum", Variant(0)},
                                  {"ShiftToBlKindNo", l.sourceMark ? text("TEC001") : Variant::null()},
                                  {"ShiftToBlNo", l.sourceMark ? text("SCLL2612050001") : Variant::null()},
                                  {"ShiftToBlRowMark", l.sourceMark ? Variant(l.sourceMark) : Variant::null()}},
                       "BlKindNo,BlNo,RowMark"});
    // The scrap bill takes its source from the same issue as the return, but it has tables of its
    // own, TEC010 and TEC011.
    out.push_back({"TEC010", {{"BlKindNo", text("TEC010")}, {"BlNo", text("SCBS2612080001")}, {"ComNo", text("01")}, {"DeptNo", text("030101")},
                              {"OperationEmpNo", text("0003")}, {"OperationTypeNo", text("TEC010_1")}, {"OperationDt", text("2026-12-08")},
                              {"RecManNo", text("0003")}, {"RecDt", text("2026-12-08")}, {"BlProcStateNo", text("REA")}, {"BlActStateNo", text("Active")},
                              {"ShiftToBlKindNo", text("TEC001")}, {"ShiftToBlNo", text("SCLL2612050001")}, {"Memo", text("焊接报废")}},
                   "BlNo"});
    out.push_back({"TEC011", {{"BlKindNo", text("TEC010")}, {"BlNo", text("SCBS2612080001")}, {"RowNo", Variant(1)}, {"RowMark", Variant(1)},
                              {"PrdWithinNo", text("2")}, {"Num", Variant(1)}, {"MaterialCost", Variant(0)}, {"ShiftToBlKindNo", text("TEC001")},
                              {"ShiftToBlNo", text("SCLL2612050001")}, {"ShiftToBlRowMark", Variant(1)}},
                   "BlNo,RowMark"});
    return out;
}

// An issue takes its materials out of its depot at the depot's cost; a return brings them back at the cost it carries.
std::vector<DeclaredRow> rows()
{
    // Describes a stock movement by column names instead of code. The prefix M. marks a column of
    // the head table and L. one of the line table: depot and company come from the TEC001 head,
    // product, quantity and cost from each TEC002 line. Direction is the sign of the movement, so
    // an issue line of 8 with -1 lowers stock by 8, and a return line of 1 with 1 raises it by 1.
    const auto leg = [](const char* kind, int direction) {
        return DeclaredRow{"StockBillLeg",
                           {{"BlKindNo", Variant(QString::fromLatin1(kind))}, {"LegNo", Variant(1)}, {"MasterTable", Variant(QStringLiteral("TEC001"))},
                            {"LineTable", Variant(QStringLiteral("TEC002"))}, {"BillNoColumn", Variant(QStringLiteral("BlNo"))},
                            {"ComColumn", Variant(QStringLiteral("M.ComNo"))}, {"DepotColumn", Variant(QStringLiteral("M.DepotNo"))},
                            {"ProductColumn", Variant(QStringLiteral("L.PrdWithinNo"))}, {"QuantityColumn", Variant(QStringLiteral("L.Num"))},
                            {"CostColumn", Variant(QStringLiteral("L.DrawCost"))}, {"Direction", Variant(direction)}},
                           "BlKindNo,LegNo"};
    };
    // Finished goods come in with their qualified quantity at the cost of what they consumed.
    // A return takes them out again.
    const auto goods = [](const char* kind, int direction) {
        // Has the same shape as the material leg, but reads TEC005 and TEC006 and takes the
        // qualified quantity instead of the received one. If 10 pieces are received and 9 qualify,
        // 9 enter stock.
        return DeclaredRow{"StockBillLeg",
                           {{"BlKindNo", Variant(QString::fromLatin1(kind))}, {"LegNo", Variant(1)}, {"MasterTable", Variant(QStringLiteral("TEC005"))},
                            {"LineTable", Variant(QStringLiteral("TEC006"))}, {"BillNoColumn", Variant(QStringLiteral("BlNo"))},
                            {"ComColumn", Variant(QStringLiteral("M.ComNo"))}, {"DepotColumn", Variant(QStringLiteral("M.DepotNo"))},
                            {"ProductColumn", Variant(QStringLiteral("L.PrdWithinNo"))},
                            {"QuantityColumn", Variant(QStringLiteral("L.ExaQualityEligibleNum"))},
                            {"CostColumn", Variant(QStringLiteral("L.InStCost"))}, {"Direction", Variant(direction)}},
                           "BlKindNo,LegNo"};
    };
    // Each kind has a single leg, numbered 1, so the kind alone keeps the keys distinct. Within
    // each pair the return has the opposite sign to its bill, while both read the same columns.
    // Scrap (TEC010) has no leg here; in the demo its material already left stock with the issue.
    return {leg("TEC001", -1), leg("TEC001_1", 1), goods("TEC005", 1), goods("TEC005_1", -1)};
}

} // namespace

// The declaration is built on the first call, when the three helpers run, and later calls return
// the same object. The reference stays valid until the program ends, and being const it cannot be
// used to alter the declaration.
const ModuleDeclaration& productionDeclaration()
{
    // The initializers must follow the member order of ModuleDeclaration. Returns share a main
    // table with the bills they reverse (TEC001_1 with TEC001, TEC005_1 with TEC005), so queries
    // on those tables must filter by kind, as the TEC001_BlNo lookup does to leave returns out.
    // The TEB003_SL2 lookup offers only schedules in state REA without a completion time. The
    // demo's bill numbers begin with the prefixes given here, such as SCDD for orders. In the
    // menu, an object has the same position number in objects and in entries, so move it in both.
    static const ModuleDeclaration declaration{
        .module = "production",
        .tables = {"TEA001", "TEA002", "TEA003", "TEA011", "TEA012", "TEB001", "TEB002", "TEB003", "TEB007", "TEA013", "TEB010", "TEB004", "TEB005", "TEB006", "TEC001", "TEC002", "TEC010", "TEC011", "TEC005", "TEC006", "TEC007", "TEC008", "TEC009", "TEC013"},
        .billKinds = {{.kind = "TEB001", .name = "生产订单", .objectNo = OrderObject, .numberPrefix = "SCDD", .mainTable = "TEB001"},
                      {.kind = "TEB003", .name = "排产单", .objectNo = SchedulingObject, .numberPrefix = "PC", .mainTable = "TEB003"},
                      {.kind = "TEB004", .name = "随工单", .objectNo = JobTicketObject, .numberPrefix = "SGD", .mainTable = "TEB004"},
                      {.kind = "TEC001", .name = "生产领料单", .objectNo = IssueObject, .numberPrefix = "SCLL", .mainTable = "TEC001"},
                      {.kind = "TEC001_1", .name = "生产退料单", .objectNo = ReturnObject, .numberPrefix = "SCTL", .mainTable = "TEC001"},
                      {.kind = "TEC010", .name = "生产报损单", .objectNo = ScrapObject, .numberPrefix = "SCBS", .mainTable = "TEC010"},
                      {.kind = "TEC005", .name = "成品入库单", .objectNo = ReceiptObject, .numberPrefix = "CPRK", .mainTable = "TEC005"},
                      {.kind = "TEC005_1", .name = "产成品退库单", .objectNo = ReceiptReturnObject, .numberPrefix = "CPTK", .mainTable = "TEC005"},
                      {.kind = "TEC008", .name = "生产辅助材料盘存", .objectNo = StocktakeObject, .numberPrefix = "FLPC", .mainTable = "TEC008"}},
        .objects = {{DeclaredObject::BaseData, "TEA011", "BOM设置", BomObject}, {DeclaredObject::BaseData, "TEA001", "标准工序设置", OperationObject},
                     {DeclaredObject::BaseData, "TEA002", "工艺流程设置", RoutingObject},
                     {DeclaredObject::BaseData, "TEA013", "设置序列号", SerialRuleObject},
                     {DeclaredObject::BaseData, "TEA011_1", "产成品分摊设置", ApportionObject},
                     {DeclaredObject::BaseData, "TAF068_1", "产成品设置", FinishedProductObject},
                     {DeclaredObject::BaseData, "TEA003", "工艺流程明细表", RoutingStepsObject},
                     {DeclaredObject::BaseData, "TEA012", "BOM明细表", BomLinesObject},
                     {DeclaredObject::Report, "TEB001Report", "生产订单执行情况统计表", OrderReportObject},
                     {DeclaredObject::Report, "TEb006Report", "生产完工量统计表", CompletionReportObject},
                     {DeclaredObject::Report, "TEB005_01Report", "生产工时统计表", HoursReportObject},
                     {DeclaredObject::Report, "TEC001Report", "生产定额领料情况统计表", QuotaIssueReportObject},
                     {DeclaredObject::Report, "TEC001_01Report", "直接材料结存表", MaterialBalanceReportObject},
                     {DeclaredObject::Report, "TEC005_01Report", "成品入库统计表", ReceiptReportObject},
                     {DeclaredObject::Report, "TEC005Report", "成品质检报表", QualityReportObject},
                     {DeclaredObject::Report, "TEC001_03Report", "生产领料统计表", IssueReportObject},
                     {DeclaredObject::Report, "TEC008Report", "辅助材料统计表", AuxiliaryMaterialReportObject},
                     {DeclaredObject::Report, "TEC001_02Report", "辅助材料领料统计表", AuxiliaryIssueReportObject}},
        .operations = operations(),
        .phrases = {{9008, "单据：%s 还有未检验的产成品，不能执行检验完成操作！"},
                    {9009, "材料“%s”的领料数量不足，不能进行成品入库！"},
                    {9011, "请输入入库日期！"},
                    {9019, "合格数量不能大于入库数量！"},
                    {2113, "日期不正确，请重新选择日期！"}},
        .catalogueTexts = {{"TEA001", "select WorkingProNo as ID,WorkingProCode as Code,WorkingProName as Name,StopUseState from TEA001  Order by Code,Name"},
                           {"TEB003_SL2", "select TEB003.BlNo AS ID,BlNo AS Code,TEB003.BlNo AS Name,ComNo,ArrangeProPrdNo from TEB003 "
                                          "WHERE BlProcStateNo='REA' AND CompleteTime IS NULL Order by Code"},
                           {"TEB004_Prd", "select distinct PrdWithinNo AS ID,PrdCode AS Code,PrdNm AS Name from VEB004_03 Order by Code"},
                           {"TEB004_ShiftToBlNo", "select distinct ShiftToBlNo AS ID,ShiftToBlNo AS Code,ShiftToBlNo AS Name from TEB004 Order by Code"},
                           {"TEC001_BlNo", "select BlNo AS ID,BlNo AS Code,BlNo AS Name,ComNo from TEC001 WHERE BlKindNo = 'TEC001' Order by Code"}},
        .menu = {.systems = {{ProductionSystem, "SC", "生产管理", "", 42, "B"}},
                 .objects = {{OperationObject, ProductionSystem, 1}, {RoutingObject, ProductionSystem, 2}, {BomObject, ProductionSystem, 3},
                             {OrderObject, ProductionSystem, 4}, {SchedulingObject, ProductionSystem, 5}, {SerialRuleObject, ProductionSystem, 6},
                             {JobTicketObject, ProductionSystem, 14},
                             {IssueObject, ProductionSystem, 7}, {ReturnObject, ProductionSystem, 8},
                             {ScrapObject, ProductionSystem, 9},
                             {ReceiptObject, ProductionSystem, 10},
                             {ReceiptReturnObject, ProductionSystem, 11},
                             {StocktakeObject, ProductionSystem, 12},
                             {ApportionObject, ProductionSystem, 13},
                             {FinishedProductObject, ProductionSystem, 15},
                             {RoutingStepsObject, ProductionSystem, 16},
                             {BomLinesObject, ProductionSystem, 17},
                             {OrderReportObject, ProductionSystem, 26},
                             {CompletionReportObject, ProductionSystem, 27},
                             {HoursReportObject, ProductionSystem, 28},
                             {QuotaIssueReportObject, ProductionSystem, 21},
                             {MaterialBalanceReportObject, ProductionSystem, 22},
                             {ReceiptReportObject, ProductionSystem, 23},
                             {QualityReportObject, ProductionSystem, 24},
                             {IssueReportObject, ProductionSystem, 25},
                             {AuxiliaryMaterialReportObject, ProductionSystem, 29},
                             {AuxiliaryIssueReportObject, ProductionSystem, 30}},
                 .catalogues = {{ProductionCatalogue, "生产管理", "", 9}},
                 .entries = {{ProductionCatalogue, "4212", 1}, {ProductionCatalogue, "4213", 2}, {ProductionCatalogue, "4211", 3},
                             {ProductionCatalogue, "4201", 4}, {ProductionCatalogue, "4202", 5}, {ProductionCatalogue, "4214", 6},
                             {ProductionCatalogue, "4209", 14},
                             {ProductionCatalogue, "4203", 7}, {ProductionCatalogue, "4204", 8},
                             {ProductionCatalogue, "4205", 9},
                             {ProductionCatalogue, "4206", 10},
                             {ProductionCatalogue, "4207", 11},
                             {ProductionCatalogue, "4208", 12},
                             {ProductionCatalogue, "4215", 13},
                             {ProductionCatalogue, "4216", 15},
                             {ProductionCatalogue, "4217", 16},
                             {ProductionCatalogue, "4218", 17},
                             {ProductionCatalogue, "4226", 26},
                             {ProductionCatalogue, "4227", 27},
                             {ProductionCatalogue, "4228", 28},
                             {ProductionCatalogue, "4221", 21},
                             {ProductionCatalogue, "4222", 22},
                             {ProductionCatalogue, "4223", 23},
                             {ProductionCatalogue, "4224", 24},
                             {ProductionCatalogue, "4225", 25},
                             {ProductionCatalogue, "4229", 29},
                             {ProductionCatalogue, "4230", 30}}},
        .rows = rows(),
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
