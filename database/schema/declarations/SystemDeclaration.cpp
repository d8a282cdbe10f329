/*
 * Builds the declaration of the "system" module: its tables, two bill kinds, their operations,
 * phrases, menu and starting rows, plus a second list of rows for a demo. Nearly all of it is
 * plain data, and the helpers above systemDeclaration() unfold compact lists into the longer ones
 * the declaration holds. On the first call operations(), withVoucherWorkbookMaps() and demoRows()
 * run once, and their results are kept in one static object that later calls share. The parts
 * refer to each other by number or by name, so a value changed in one list usually has to be
 * changed in others too.
 */
#include "database/schema/declarations/SystemDeclaration.h"
#include "database/schema/declarations/CustomReportKindRows.h"

namespace orvia::schema::declarations {

namespace {

// The operations every object of the system offers, with the action names
// of the input forms that run them, and their places on the operation bar
// (打印 on the right).
struct CommonOperation {
    // The operation's number, kept as text. The .handles list of systemDeclaration() gives each
    // number used here its caption and action names, so "201" is 新增 there and runs actAppendButton
    // or actAppend.
    const char* handleNo;
    // The operation's place in the order of the bar. The steps of ten leave room to put something
    // between two operations without renumbering the rest.
    int listSn;
    // Set for 打印 alone; the other four are false and stay with the main group.
    bool onRight;
};
// The numbers do not rise with the order: 新增 (201) has place 10, ahead of 查询 (104) at 20, then 删除
// (204) at 30 and 修改 (203) at 40. Places 50 and 60 are free before 打印 at 70, and operations() adds
// its own at 80 and 85. An entry added here goes to both objects at once.
const CommonOperation CommonOperations[] = {
    {"201", 10, false}, {"104", 20, false}, {"204", 30, false}, {"203", 40, false}, {"207", 70, true},
};

// Two bill kinds for the operators of a new account set to work with, until
// their own modules declare them.
constexpr int PurchaseReceiptObject = 2201;
// One letter apart from SalesInvoicesObject below, and not interchangeable with it. 2202 is the
// object of bill kind TST004 and of the common operations, while 3103 is what the demo's row of
// common objects points to.
constexpr int SalesInvoiceObject = 2202;
// The objects the demo files in their place: the sales module's invoices and purchasing's.
constexpr int SalesInvoicesObject = 3103;
// Used in the demo's flow rows, where the supplier's invoice follows the receipt: once in the
// flow's list "2201,2120" and once as the object related to 2201.
constexpr int PurchaseInvoiceObject = 2120;

// Gives each object passed in the full set of CommonOperations. An empty list gives an empty
// result, and an object named twice would get its operations twice, since nothing here looks for
// duplicates.
std::vector<DeclaredOperation> commonOperations(std::initializer_list<int> objects)
{
    std::vector<DeclaredOperation> out;
    // The objects run outside and the operations inside, so the rows of one object stay together.
    // For {2201, 2202} that makes 2 x 5 = 10 rows: five for 2201 from "201" to "207", then the
    // same five for 2202.
    for (int object : objects)
        for (const CommonOperation& o : CommonOperations) out.push_back({object, o.handleNo, o.listSn, o.onRight});
    return out;
}

// Starts from the common set for both bill kinds and adds what the receipt alone has. The numbers
// used must agree with the .handles list, which has entries for the five common operations and for
// 251 and 252.
std::vector<DeclaredOperation> operations()
{
    // Both objects also appear in .billKinds under the same constants, 2201 for TBC001 and 2202
    // for TST004. A bill kind added there gets no operations until its object is passed here as
    // well.
    std::vector<DeclaredOperation> out = commonOperations({PurchaseReceiptObject, SalesInvoiceObject});
    // The receipt's serial-number window: typing its numbers, and looking at them.
    out.insert(out.end(), {{PurchaseReceiptObject, "251", 80}, {PurchaseReceiptObject, "252", 85}});
    // Twelve rows in all: the ten common ones and the receipt's two. Places 80 and 85 put the
    // serial-number operations after the common ones, which end at 70.
    return out;
}

// How a workbook from another accounting system is read, sheet by sheet
// (TAS073): the column title, the column it fills, and its marks: P the
// row's key, O unique in the table, C an outside code turned into our number
// through TAS072 (with the table whose codes it holds). The key of a sheet is
// itself an outside code, so a second reading finds it mapped and adds
// nothing; a unique column maps an outside code onto a row already here (the
// kinds whose outside code stays our number match by that code).
struct SheetColumn {
    // The heading as it stands in the workbook. It goes into FieldName, whereas the database
    // column goes into FieldNo, so the two are easily swapped when reading TAS073.
    const char* title;
    // Mostly the same word as the title, but not in every case: the title SubjectTypeNo fills the
    // column ID of TAF135, and SquareManTypeNo fills SQUAREMANTYPENO of TAS021.
    const char* field;
    // The letters are looked for one by one, so their order does not matter and "PCO" sets all
    // three marks. The empty default sets none, which makes the column a plain value copied
    // without a key or a conversion.
    const char* marks = "";
    // Given in the maps below exactly where the marks contain C. Left null, it keeps
    // RelevancyObjectNo out of the row altogether instead of writing an empty value.
    const char* refers = nullptr;
};
// One sheet of the workbook and the table it fills. The sheet's name and table are repeated on
// each row made from its columns, because TAS073 has one row per column and none for the sheet
// itself.
struct SheetMap {
    // The sheet's own name, matched as text with the workbook. It is also the first half of the
    // key of the TAS073 rows.
    const char* sheet;
    // For a sheet whose key is marked PC this is also the table its key column refers to, since
    // the key is an outside code of that same table.
    const char* table;
    // A column of the workbook that is not listed here gets no TAS073 row.
    std::vector<SheetColumn> columns;
};

// Takes the module's own rows by value, adds one TAS073 row for each column of the eleven sheets
// and hands the longer list back. That is 47 rows behind the ones passed in, whose order and
// content stay as they were.
std::vector<DeclaredRow> withVoucherWorkbookMaps(std::vector<DeclaredRow> rows)
{
    // Sheets stand after the ones they refer to: companies, departments, employees and the type
    // tables first, then the units and subjects that use them, then vouchers and last their
    // entries. ParentSubjectNo is the exception, as it refers to TAF134, the table its own sheet
    // fills. The entries have no P column; they reach their voucher through VoucherID, converted
    // by way of TCC001. Keep this order when adding a sheet, because the rows made from it carry
    // no sequence number.
    const SheetMap maps[] = {
        {"公司", "TAF022", {{"ComNo", "ComNo", "PC", "TAF022"}, {"ComCode", "ComCode", "O"}, {"ComNm", "ComNm"}}},
        {"部门", "TAF066", {{"DeptNo", "DeptNo", "PC", "TAF066"}, {"DeptCode", "DeptCode", "O"}, {"DeptNm", "DeptNm"}}},
        {"员工", "TAF074", {{"EmpNo", "EmpNo", "PC", "TAF074"}, {"EmpCode", "EmpCode", "O"}, {"EmpNm", "EmpNm"}}},
        {"结算人类型", "TAS021", {{"SquareManTypeNo", "SQUAREMANTYPENO", "PCO", "TAS021"}, {"SquareManTypeName", "SQUAREMANTYPENAME"}}},
        {"往来单位类型", "TAS020", {{"CAUnitTypeNo", "CAUnitTypeNo", "PCO", "TAS020"}, {"CAUnitTypeName", "CAUnitTypeName"}}},
        {"凭证类型表", "TAF133", {{"VoucherTypeNo", "VoucherTypeNo", "PCO", "TAF133"}, {"VoucherTypeName", "VoucherTypeName"}}},
        {"外部单位", "TAF071",
         {{"CAUnitNo", "CAUnitNo", "PC", "TAF071"}, {"CAUnitCode", "CAUnitCode", "O"}, {"CAUnitNm", "CAUnitNm"},
          {"CAUnitTypeNo", "CAUnitTypeNo", "C", "TAS020"}}},
        {"科目类型表", "TAF135", {{"SubjectTypeNo", "ID", "PC", "TAF135"}, {"SubjectTypeName", "SubjectTypeName", "O"}}},
        {"科目编码", "TAF134",
         {{"SubjectNo", "SubjectNo", "PC", "TAF134"}, {"SubjectCode", "SubjectCode", "O"}, {"SubjectName", "SubjectName"},
          {"SubjectTypeNo", "SubjectTypeNo", "C", "TAF135"}, {"ParentSubjectNo", "ParentSubjectNo", "C", "TAF134"},
          {"JDOrientation", "JDOrientation"}, {"CACalcMark", "CACalcMark"}, {"DeptCalcMark", "DeptCalcMark"}}},
        {"凭证", "TCC001",
         {{"VoucherID", "VoucherID", "PC", "TCC001"}, {"ComNo", "ComNo", "C", "TAF022"}, {"VoucherDt", "VoucherDt"},
          {"VoucherTypeNo", "VoucherTypeNo", "C", "TAF133"}, {"RecDt", "RecDt"}, {"RecManNo", "RecManNo", "C", "TAF074"},
          {"BlNum", "BlNum"}}},
        {"凭证分录", "TCC002",
         {{"VoucherID", "VoucherID", "C", "TCC001"}, {"RowMark", "RowMark"}, {"RowNo", "RowNo"}, {"Brief", "Brief"},
          {"SubjectNo", "SubjectNo", "C", "TAF134"}, {"JDOrientation", "JDOrientation"}, {"JDSum", "JDSum"},
          {"SquareManTypeNo", "SquareManTypeNo", "C", "TAS021"}, {"SquareManNo", "SquareManNo", "C", "TAF071"},
          {"OperationDeptNo", "OperationDeptNo", "C", "TAF066"}, {"OperationEmpNo", "OperationEmpNo", "C", "TAF074"}}},
    };
    // Walks the sheets and, inside each, its columns, so the rows of one sheet stay together. The
    // local array may go away afterwards: its pointers lead to string literals, which live as long
    // as the program.
    for (const SheetMap& m : maps)
        for (const SheetColumn& c : m.columns) {
            // Plain letters, so Latin-1 is enough, and an empty string simply contains none of
            // them.
            const QString marks = QString::fromLatin1(c.marks);
            // Each letter becomes its own 0 or 1. CAUnitTypeNo of the sheet 外部单位 has the marks "C"
            // and gives PrimMark 0, OnlyMark 0, ConvMark 1; the same title in 往来单位类型 has "PCO" and
            // gives 1, 1, 1.
            std::vector<std::pair<const char*, Variant>> values{
                {"ObjectName", m.sheet}, {"ObjectNo", m.table}, {"FieldName", c.title}, {"FieldNo", c.field},
                {"PrimMark", marks.contains(u'P') ? 1 : 0}, {"OnlyMark", marks.contains(u'O') ? 1 : 0},
                {"ConvMark", marks.contains(u'C') ? 1 : 0}};
            // A column without an outside code, such as VoucherDt, ends with the seven values
            // above; one with a code gets this as the eighth.
            if (c.refers) values.push_back({"RelevancyObjectNo", c.refers});
            // The title alone would not tell the rows apart: VoucherID stands in both 凭证 and 凭证分录,
            // and SubjectTypeNo in both 科目类型表 and 科目编码. With the sheet's name added, each of the
            // 47 pairs occurs once.
            rows.push_back({"TAS073", std::move(values), "ObjectName,FieldName"});
        }
    return rows;
}

// Puts together the rows a demo gets on top of the module's own: menu shortcuts, switched-on
// functions, one custom report, and all that the approval desk, the bill flow and the approval
// levels need to show purchase receipts. They hang on two names, DEMO01 for the report and TBC001
// for the receipts, and on the object number 2201.
std::vector<DeclaredRow> demoRows()
{
    // The report DEMO01 is spread over three tables: its head in TAS105, the right to read it in
    // TAQ017 under BlNo, and its fields in TAS106 further down. The lists in its head
    // (SQLCondList, TotalCondList, StatFieldList, DisplayFieldList) name fields by their
    // ReportFieldNo, so a name added to one of them needs its entry in reportFields too.
    std::vector<DeclaredRow> rows = {
        // The common objects under the desktop's classes (the sales invoices' object of the sales module).
        {"TAS176", {{"ID", 1}, {"ObjectNo", QString::number(PurchaseReceiptObject)}, {"ListName", "采购入库"}}},
        {"TAS176", {{"ID", 2}, {"ObjectNo", QString::number(SalesInvoicesObject)}, {"ListName", "销售发票"}}},
        // The demo's picture menu joins related systems by lines.
        {"TAS114", {{"CfgNo", "GraphiMenuSysRela"}, {"CfgValue", "1"}}},
        // The demo tries the deliveries' lowest prices and credit lines, the products' categories and the
        // service classes of the sales reports.
        {"TAS115", {{"FunctionNo", "5"}, {"FunctionName", "销售限价控制"}, {"StopUseState", 1}, {"StartType", 1}, {"UserIfStart", 1}}},
        {"TAS115", {{"FunctionNo", "19"}, {"FunctionName", "信誉额度控制"}, {"StopUseState", 1}, {"UserIfStart", 1}}},
        {"TAS115", {{"FunctionNo", "50"}, {"FunctionName", "商品品类管理"}, {"StopUseState", 1}, {"UserIfStart", 1}}},
        {"TAS115", {{"FunctionNo", "91"}, {"FunctionName", "服务收入分类统计"}, {"StopUseState", 1}, {"UserIfStart", 1}}},
        // A custom report to try: the objects by system, counted.
        {"TAS105",
         {{"ReportKindNo", "DEMO01"}, {"ReportKindName", "对象清单"}, {"GetDataStorageProcName", "RAS105_Objects"},
          {"SQLCondList", "ObjectName,WithStopped"}, {"TotalCondList", "SysNo"}, {"StatFieldList", "Cnt"},
          {"DisplayFieldList", "ObjectNo,ObjectName,BlKindNo,StopUseName,Cnt"}, {"StopUseState", 1}, {"IfDisplayInMenu", 1},
          {"ListSn", 1}},
         "ReportKindNo"},
        // Every operator may read it.
        {"TAQ017", {{"ObjectTypeNo", 7}, {"ObjectKindNo", ""}, {"BlNo", "DEMO01"}, {"ExamineManList", "-1"}}, "ObjectTypeNo,BlNo"},
    };
    // The purchase receipts on the approval desk and in its read-only browse.
    const char* receipt = "TBC001";
    // Three rows that share the kind and differ in ApplicationType, which is why the key needs
    // both fields. Types 2 and 4 carry lists of fields, while type 3 carries the name of the view
    // VBC001. std::pair deduces const char* for each text, whatever its length, so the three pairs
    // have one type and can stand in one braced list.
    for (const auto& [type, text] : {std::pair{2, "BlNo,BlProcStateNo,BlActStateNo"}, std::pair{3, "VBC001"},
                                     std::pair{4, "BlNo,OperationDt,CAUnitNm,DeptNm,EmpNm,DepotName,TxSum,Memo"}})
        rows.push_back({"TAS089", {{"BlKindNo", receipt}, {"ApplicationType", type}, {"FieldRegMessage", text}},
                        "BlKindNo,ApplicationType"});
    // The kind is written out inside the query text and is not taken from receipt, so a change of
    // that constant has to be made here and in the detail query below as well. BlNo is named as
    // the column with the bill's number, and both views have it.
    rows.push_back({"TAS090",
                    {{"BlKindNo", receipt}, {"AskSentence", "SELECT * FROM VBC001 WHERE BlKindNo = 'TBC001'"},
                     {"BlNoFieldName", "BlNo"}, {"ChsNo", "VBC001"}},
                    "BlKindNo"});
    // Where one field of the receipt stands on the desk: an area, then a column and a row within
    // it. Used just for the list below, to keep it readable as a grid.
    struct Place {
        const char* field;
        const char* area;
        // Column first, then row, the reverse of the usual reading. {"DeptNm", "1", 1, 2} means
        // first column, second row.
        int col, row;
    };
    // Area 1 is filled as three columns by two rows and area 2 as three columns by one, nine
    // places without a gap or an overlap. A new field needs a free pair of column and row in its
    // area, as nothing here checks for two fields on the same place.
    const Place places[] = {{"BlNo", "1", 1, 1},        {"OperationDt", "1", 2, 1}, {"CAUnitNm", "1", 3, 1},
                            {"DeptNm", "1", 1, 2},      {"EmpNm", "1", 2, 2},       {"DepotName", "1", 3, 2},
                            {"BlProcStateName", "2", 1, 1}, {"TxSum", "2", 2, 1},   {"Memo", "2", 3, 1}};
    // The key is the kind and the field, not the place, so a field has one place per kind and
    // moving it means changing its numbers above. DepotName, for one, becomes AreaNo "1", ColNo 3,
    // RowNo 2.
    for (const Place& p : places)
        rows.push_back({"TAS091",
                        {{"BlKindNo", receipt}, {"FieldName", p.field}, {"AreaNo", p.area}, {"ColNo", p.col}, {"RowNo", p.row}},
                        "BlKindNo,FieldName"});
    // The receipt's lines, read from VBC002 as the head is read from VBC001. ListSn belongs to the
    // key here, unlike in the head's row, which leaves room for further detail tables of the same
    // kind under 2, 3 and so on.
    rows.push_back({"TAS092",
                    {{"BlKindNo", receipt}, {"AskSentence", "SELECT * FROM VBC002 WHERE BlKindNo = 'TBC001'"},
                     {"ListFieldList", "BlNo,RowNo,PrdCode,PrdNm,MainMeasUnitName,Num,Price,TxSum"}, {"BlNoFieldName", "BlNo"},
                     {"ChsNo", "VBC002"}, {"ParticularTableName", "入库明细"}, {"ListSn", 1}},
                    "BlKindNo,ListSn"});
    // Its fields: the name and the stopped objects as conditions, the system as the group.
    const struct {
        // The number is what the report's lists refer to, the name goes to ReportFieldName. They
        // are the same in six of the seven fields; the system has SysNo as its number, by which
        // TotalCondList groups, and SysName as its name.
        const char *no, *name, *caption, *type;
    } reportFields[] = {{"ObjectNo", "ObjectNo", "对象编号", "N"},       {"ObjectName", "ObjectName", "对象名称", "C"},
                        {"BlKindNo", "BlKindNo", "类型编码", "C"},       {"SysNo", "SysName", "系统", "C"},
                        {"StopUseName", "StopUseName", "状态", "C"},     {"WithStopped", "WithStopped", "含停用对象", "B"},
                        {"Cnt", "Cnt", "数量", "N"}};
    // Raised before each use, so the first field gets 1.
    int listSn = 0;
    // The order of the array is the order of the fields: ObjectNo gets 1, WithStopped 6 and Cnt 7.
    // A field put in the middle shifts the numbers of those behind it. The caption goes through
    // fromUtf8 because it holds Chinese text, where the other members are plain ASCII.
    for (const auto& f : reportFields)
        rows.push_back({"TAS106",
                        {{"ReportKindNo", "DEMO01"}, {"ReportFieldNo", f.no}, {"ReportFieldName", f.name},
                         {"ReportFieldChsName", QString::fromUtf8(f.caption)}, {"ReportFieldType", f.type}, {"ListSn", ++listSn}},
                        "ReportKindNo,ReportFieldNo"});
    // The receipts' bill flow, offered as "查看流程图" on their form: from the receipt on to the supplier's invoice.
    rows.push_back({"TAS096",
                    {{"FlowNo", QString::number(PurchaseReceiptObject)}, {"ObjectNo", PurchaseReceiptObject}, {"FlowName", "进货流程"},
                     {"ParalObjectNoList", QStringLiteral("%1,%2").arg(PurchaseReceiptObject).arg(PurchaseInvoiceObject)},
                     {"Exp", "商品进货入库后收到供应商的采购发票。"}},
                    "FlowNo"});
    // Names what belongs with the receipt, without the receipt itself: "2120" here, against
    // "2201,2120" in the flow row above. The two lists are written separately, so a step added to
    // the flow has to be added in both.
    rows.push_back({"TAS148",
                    {{"ObjectNo", PurchaseReceiptObject}, {"RelevancyObjectList", QString::number(PurchaseInvoiceObject)},
                     {"Exp", "进货单记下进仓的商品、数量与金额。"}},
                    "ObjectNo"});
    // The receipts' approval levels and their department as the path condition (the flow itself: ApprovalDemo).
    int level = 0;
    // The order of the names is the order of the levels, from the department over finance to the
    // general manager. Another name at the end simply becomes level 4.
    for (const char* name : {"部门审批", "财务审批", "总经理审批"}) {
        // Raised at the top of the loop, so that the number, the caption and the place below all
        // use the same value, starting with 1.
        ++level;
        // One counter feeds three fields. For 财务审批 level is 2, which gives LayNo 2302, LayName
        // "第2级" and ListSn 2. A name put in front of the others would therefore move the later
        // ones to other LayNo values, and LayNo is part of the key.
        rows.push_back({"TAW031",
                        {{"BlKindNo", receipt}, {"LayNo", 2300 + level}, {"LayName", QStringLiteral("第%1级").arg(level)},
                         {"UserCustomName", name}, {"ListSn", level}, {"StopUseState", 1}},
                        "BlKindNo,LayNo"});
    }
    // Tells how DeptNo of the receipts' view is looked up: in TAF066 by DeptNo, shown as DeptNm,
    // with UP and NoPath describing the tree of departments. The type "R" ties it to the TAQ008
    // rows of the same type in systemDeclaration(), so the comparisons on offer for it are 属于 and
    // 不属于.
    rows.push_back({"TAW013",
                    {{"ViewName", "VBC001"}, {"FieldName", "DeptNo"}, {"FieldChsName", "部门"}, {"FieldType", "R"},
                     {"RelevancyTableName", "TAF066"}, {"RelevancyField", "DeptNo"}, {"ListField", "DeptNm"},
                     {"ParentNoField", "UP"}, {"NoPathField", "NoPath"}},
                    "ViewName,FieldName"});
    // Switches DeptNo on as the first condition of the receipts. CondField has to be the same name
    // as FieldName in the row above, which holds its description. The object is given by its
    // number 2201 here, where the levels above use the kind TBC001.
    rows.push_back({"TAQ013", {{"ObjectNo", PurchaseReceiptObject}, {"CondField", "DeptNo"}, {"StartState", 1}, {"Sn", 1}},
                    "ObjectNo,CondField"});
    // Comes last, when the demo's own rows, DEMO01 among them, are already in the list.
    appendCustomReportKinds(rows);
    return rows;
}

} // namespace

// Hands out the module's declaration as one shared, read-only object. The three helpers run while
// it is being built, on the first call; nothing is read from a database here. The rows written out
// above and below go to tables that .tables names, so a row for another table needs that table
// added to the list as well.
const ModuleDeclaration& systemDeclaration()
{
    // A static local is built once, even if several threads make the first call together. The
    // members are named, and C++ wants them in the order ModuleDeclaration declares them, so a new
    // one cannot go just anywhere. Within .menu, each of the .entries joins a catalogue by its
    // number to a function by its name: {"9", "ActTAS022", 4} puts 发票类型 under 设置. Entries of a
    // catalogue may share a place, as ActSetSystem and actModifData do with 4.
    static const ModuleDeclaration declaration{
        .module = "system",
        .tables = {
        "TAS068", "TAS071", "TAS142", "TAS144", "TAS145", "TAS146", "TAF134", "TAF135", "TAF133", "TAS072", "TAS073", "TCC001", "TCC002", "TAS109", "TAS110", "TAS113", "TAS002", "TAS005", "TAS001", "TAS007",
        "TAS114", "TAS115", "TAS186", "TAS021", "TAF201", "TAF226", "TAF227", "TAS066", "TAS067", "TAS064", "TAS053",
        "TAS030", "TAS050", "TAS051", "TAS003", "TAS025", "TAS032", "TAS033", "TAS034", "TAS100", "TAS101", "TAS097",
        "TAS098", "TAS022", "TAS065", "TAS103", "TAS105", "TAS106", "TAS082", "TAQ005", "TAS081", "TAS121", "TAS176", "TAS079", "TAS102", "TAS093",
        "TAS069", "TAS135", "TAQ003", "TAQ001", "TAQ004", "TAQ011", "TAQ008", "TAQ007", "TAQ010", "TAQ015", "TAQ016",
        "TAQ017", "TAQ018", "TAQ019", "TAQ020", "TAS074", "TAS179", "TAS112", "TAS094", "TAS095", "TAS096", "TAS148", "TAS170", "TAS172", "TAS173", "TAS171",
        "TAS177", "TAS169", "TAS184", "TAS164", "NumberCounter", "DoneRequest", "TAS060", "TAS178", "TAS085", "TAS086", "TAS087", "TAS138", "TAS139", "TAS140",
        "TAS155", "TAS156", "TAS157", "TAS158", "TAS159", "TAS160", "TAS161",
        "TAS088", "TAS111", "TAS149", "TAS116", "TAS117", "TAS118", "TAS119", "TAS120", "TAS180", "TAS181", "TAS182",
        "TAW021", "TAW026", "TAW027", "TAW028", "TAW029", "TAW030", "TAW013", "TAQ012", "TAQ013", "TAQ014", "TAW022", "TAS089", "TAS090", "TAS091", "TAS092", "TAS061", "TAW023", "TAW025", "TAW031", "TAW032", "TAW033", "TAW034",
        "TAW035", "TAW011", "TAW003", "TAW004", "TAW005", "TAS083", "TAS084", "TAS183",
        },
        .billKinds = {
            {.kind = "TBC001", .name = "进货单", .objectNo = PurchaseReceiptObject, .numberPrefix = "JD", .mainTable = "TBC001"},
            {.kind = "TST004", .name = "销售发票", .objectNo = SalesInvoiceObject, .numberPrefix = "XF"},
        },
        .handles = {
            {"104", "查询", "actQuery"},
            {"201", "新增", "actAppendButton,actAppend"},
            {"203", "修改", "actEdit"},
            {"204", "删除", "actDelete"},
            {"207", "打印", "actPrinter,ActMenuPrint,actPreview"},
            // The serial-number window of a stock bill: typing its numbers, and looking at them.
            {"251", "序列号", "ActListNumScan"},
            {"252", "查看序列号", "ActViewListNo,HideListNo2,HideListNo"},
        },
        .operations = operations(),
        // The phrases the framework's forms and rules show by number; the
        // account set may edit them, and one missing would show its number.
        .phrases = {
        {6052, "您的登录已被系统管理员结束，程序将退出。"},
        {1017, "您没有该对象的操作权限！"},
        {2137, "该单据种类的审批流程正在调整，尚未生效，不能刷新审批！"},
        {1002, "确定要删除当前记录吗？"},
        {1004, "单据正在录入或修改，请先保存或取消后再退出！"},
        {1006, "“%s”中的单据正在录入或修改，请先保存或取消后再退出系统！"},
        {1007, "提示"},
        {1008, "确定要退出系统吗？"},
        {1010, "“%s”正在查询数据，请等查询结束后再退出系统！"},
        {1013, "最多只能同时打开10个对象，请先关闭一些对象！"},
        {1029, "操作员"},
        {1030, "登录时间"},
        {1031, "服务器"},
        {1032, "账套"},
        {1036, "未注册"},
        {1037, "系统设置"},
        {1080, "打开对象"},
        {2008, "系统信息"},
        {6049, "打开"},
        {1170, "该对象没有字段说明。"},
        // The code-table forms' own.
        {1005, "不能把记录放在它自己或它的下级之下。"},
        {1054, "确定要启用当前记录吗？"},
        {1086, "共%s条记录"},
        {1087, " 新增"},
        {1088, "当前记录不允许修改！"},
        {1089, " 查询条件"},
        {1095, "上级编码不存在，请重新选择！"},
        {1096, "当前记录还有下级记录，不能删除！"},
        {1097, "该表没有启用状态字段，不能显示停用记录！"},
        {1098, "同级排序"},
        {1102, "已勾选%s条记录，要逐条打印吗？"},
        {1150, "没有可用的报表格式：请先新增一个自定义报表，或请报表的设置人共享给您。"},
        {1152, "您没有“自定义查询”的权限！"},
        {7045, "查询条件有误："},
        {7008, "单据处理"},
        // The imports of sheets and CSV files.
        {1024, "无法读取数据文件，请检查文件是否存在或已被其他程序打开。"},
        {1025, "第%d行数据格式不正确，导入已停止。"},
        {6028, "无法读取导入目标的表或字段。"},
        {7211, "科目名称,科目简称,科目类型,上级科目简称,往来核算,部门核算,借贷方向"},
        {7289, "第%d行科目保存失败，是否跳过该科目继续导入？"},
        {7290, "科目导入完成！"},
        // The operator register: the super user's row stays as it is.
        {7046, "不能删除超级用户！"},
        {7047, "不能修改超级用户，请在“修改密码”中修改超级用户的密码！"},
        // The main window's answers to errors that no form caught.
        {1014, "与服务器的连接已断开，系统将退出。请检查网络后重新登录。"},
        {1015, "连接中断"},
        {1016, "输入的数字或日期格式不正确，请重新输入。"},
        // The bill workflow of the input forms.
        {5, "保存"},
        {6, "取消"},
        {1058, "单据没有状态字段，不能执行此操作！"},
        {1083, "错误"},
        {1059, "单据[%s]复核失败："},
        {1060, "以下单据复核失败："},
        {1061, "%d. 单据[%s]："},
        {1062, "单据[%s]取消复核失败："},
        {1063, "以下单据取消复核失败："},
        {1064, "单据[%s]审核失败："},
        {1065, "以下单据审核失败："},
        {1066, "单据[%s]取消审核失败："},
        {1067, "以下单据取消审核失败："},
        {1068, "单据[%s]关闭失败："},
        {1069, "以下单据关闭失败："},
        {1070, "单据[%s]取消关闭失败："},
        {1071, "以下单据取消关闭失败："},
        {1072, "共选择%d张单据，成功%d张，失败%d张。"},
        {1073, "该单据已有后续单据，不能取消："},
        {1074, "单据[%s]已关闭，不能操作！"},
        {1081, "保存单据"},
        {1082, "取消录入"},
        {1084, "归档失败！"},
        {1085, "确定要取消归档吗？"},
        {1108, "单据[%s]审批同意失败："},
        {1109, "以下单据审批同意失败："},
        {1110, "单据[%s]审批不同意失败："},
        {1111, "以下单据审批不同意失败："},
        {1112, "单据[%s]取消审批失败："},
        {1113, "以下单据取消审批失败："},
        {1118, "单据[%s]审核2失败："},
        {1119, "以下单据审核2失败："},
        {1120, "单据[%s]取消审核2失败："},
        {1121, "以下单据取消审核2失败："},
        {1122, "单据[%s]审核3失败："},
        {1123, "以下单据审核3失败："},
        {1124, "单据[%s]取消审核3失败："},
        {1125, "以下单据取消审核3失败："},
        {1137, "部分单据不能%s，是否继续处理其余单据？"},
        {1140, "没有可以%s的单据！"},
        {1142, "所选单据都不能%s！"},
        // The approval desk's.
        {2147, "没有可以查看附件的单据！"},
        {2167, "以下单据不能审批（不是您的审批步骤或单据不在审批中）：%s"},
        {2168, "以下单据不能取消审批：%s"},
        {7804, "结束日期不能早于开始日期！"},
        {6099, "请至少输入一项修改后的新值！"},
        // The approval set-up's.
        {2124, "请先选择或新增审批流程！"},
        {2125, "确定要删除当前审批路径吗？"},
        {2129, "请先选择审批人！"},
        {2119, "至少要启用一个审批条件！"},
        {2120, "第一个审批层次不能取消！"},
        {2122, "流程条件最多只能选择两个！"},
        {2123, "请至少选择一个路径条件字段！"},
        {2126, "请先选择条件符号！"},
        {2127, "已选择“%s”，不能选择审批人！"},
        {2131, "流程名称不能为空！"},
        {2132, "流程名称不能重复！"},
        {2121, "确定要删除审批流程“%s”吗？"},
        {2130, "合并显示时不能进行此操作，是否取消合并显示？"},
        {2133, "流程条件不能占用全部审批条件，请至少留下一个作为路径条件！"},
        {8097, "单据超过200张，不能全选，请缩小查询范围！"},
        {1162, "单据[%s]的状态为“%s”，不能关闭！"},
        {1077, "该收款单已有后续单据，不能取消收款：%s"},
        {1078, "该付款单已有后续单据，不能取消付款："},
        {1079, "单据[%s]没有待批准的打印许可！"},
        {1131, "请选择单据！"},
        {1132, "放入单据池失败！"},
        {1133, "确定要从单据池中删除所选单据吗？"},
        {1134, "已从单据池中删除。"},
        {1135, "从单据池中删除失败！"},
        {1136, "设置重要程度失败！"},
        {2024, "单据[%s]已增加打印许可。"},
        {7309, "单据[%s]增加打印许可失败！"},
        {2136, "是否为已有单据重建审批流程？"},
        // Saving, cancelling and the refusals of the bill forms.
        {1001, "操作失败："},
        {1009, "错误"},
        {1046, "单据[%s]已关闭，不能删除！"},
        {1048, "不能进行此操作："},
        {1049, "该单据%s不能删除："},
        {1051, "单据[%s]已关闭，不能修改！"},
        {1055, "确定要停用当前记录吗？"},
        {1056, "该单据已有关联单据，%s只能修改部分内容："},
        {1057, "该单据已有关联单据，%s不能修改："},
        {1163, "单据[%s]的状态为“%s”，正在审批中，不能删除！"},
        {1164, "单据[%s]的状态为“%s”，正在审批中，不能修改！"},
        // Printing.
        {1041, "每次只能打印一份，%s已改为打印一份。"},
        {1042, "该单据没有打印套板，您也没有打印设计权限，请与管理员联系。"},
        // The wait box of a query.
        {7044, "正在查询,请稍侯......"},
        {1003, "确定要取消当前操作吗？"},
        {1040, "该单据已有审核或审批记录，不能修改："},
        {1050, "该单据已有审核或审批记录，不能删除："},
        // The list-first bill forms, their details and pickers.
        {1093, "隐藏过滤条件"},
        {1094, "隐藏条件"},
        {1103, "还原主表显示"},
        {1104, "最大化主表"},
        {1158, "当前没有单据记录！"},
        {1159, "请先勾选单据记录！"},
        {1168, "请先选择部门！"},
        {1169, "该部门下还没有职员，是否新增？"},
        {11037, "没有可导出的表格！"},
        // Attachments.
        {11062, "文件“%s”为空或无法读取！"},
        {11063, "选择附件文件"},
        // Opening objects.
        {1126, "该对象所属的系统没有启用，不能打开！"},
        {1127, "您没有打开该对象的权限！"},
        // Custom queries and registered conditions.
        {1153, "您没有新增或修改自定义查询的权限！"},
        {1154, "您没有删除自定义查询的权限！"},
        {1155, "确定要删除当前自定义查询吗？"},
        {1161, "当前查询条件不允许修改！"},
        {7000, "保存成功！"},
        {11129, "确认"},
        // Logging in while a session of the operator is registered.
        {6051, "该操作员已在其他计算机上登录，是否结束那里的登录并继续？"},
        {1167, "该操作员在本机上还有未结束的登录，是否清除后继续？"},
        // Configuration windows.
        {7543, "保存失败"},
        {7621, "应用预置方案失败！"},
        {7633, "预置方案已应用，重新登录后生效。是否现在重新登录？"},
        {7642, "请先选择预置方案！"},
        {11139, "名称已修改。"},
        {11140, "重新登录后各窗口才会使用新的名称，是否现在重新登录？"},
        // Bill-kind settings: a kind without steps of its own (审核, 关闭 or 审批).
        {2153, "该单据种类没有自定义流程，不能进行%s设置！"},
        // The kinds' check, audit and approval settings.
        {2152, "以下单据种类没有自定义流程，将不做修改：%s，是否继续？"},
        {2154, "%s所选单据种类都没有自定义流程，不能进行%s设置！"},
        {2155, "以下单据种类不能使用审批流，将不做修改：%s，是否继续？"},
        {6084, "正在保存审批流设置，请稍候......"},
        {6090, "%s已启用关闭，无需再启用！"},
        {6091, "%s的审批流已停用，无需再停用！"},
        {6092, "%s的审批流已启用，无需再启用！"},
        {6093, "%s已停用关闭，无需再停用！"},
        {6095, "%s没有可以%s的单据种类！"},
        {6097, "没有可以设置审批流的单据种类！"},
        {7524, "保存审批流设置失败！"},
        // The help centre: an object or operation not in use, an operation without help.
        {8207, "“%s”在当前产品中没有启用，是否继续？"},
        {8209, "“%s”没有操作说明！"},
        },
        .menu = {
        .systems = {
            {"1", "XT", "系统管理", "", 1},
            {"2", "CG", "采购管理", "", 2, "B"},
            {"3", "XS", "销售管理", "", 3, "B"},
        },
        .functions = {
            {"ActUserPassword", "修改密码", false, "PASSWORD"},
            {"ActExamineLogin", "登录查看", false, "LOGININFO"},
            {"ActShowProtect", "锁定系统", false, "LOCK"},
            {"ActSetSystem", "个性化设置", false, "PERSONAL"},
            {"actModifData", "修改个人资料", false, "MODIFDATA"},
            {"ActCommMenu", "设置常用菜单", false, "COMMMENU"},
            {"ActSetMyReport", "定制我的报表", false, "REPORTSTORAGE"},
            {"ActReportView", "浏览报表", false, "VQREPORTMAIN"},
            {"Option", "系统设置", false, "OPTION"},
            {"ActAddHandlers", "操作者注册", true, "HANDLERS"},
            {"ActTAQ001", "权限设置", false, "POPE"},
            {"ActPopeManager", "设置权限管理员", true, "POPEMANAGER"},
            {"ActQueryPope", "查看权限", false, "QUERYPOPE"},
            {"ActApplyPope", "权限申请", false, "APPLYPOPE"},
            {"ActReLoadSystem", "重新登陆", false, "RELOGIN"},
            {"actShutdown", "退出", false, "EXIT"},
            {"actHelp", "帮助主题", false, "HELP"},
            {"ActImprint", "版本说明", false, "VERSION"},
            {"ActionSet", "服务端", true, "SERVER"},
            {"actConsole", "主控台", true, "CONSOLE"},
            {"ActShowBuildMnue", "实施向导", true, "BUILDGUIDE"},
            {"ActPictureMenu", "图形菜单", false, "PICTUREMENU"},
            {"ActMyBill", "单据", false, "MYBILLS"},
            {"ActMyBase", "基础", false, "MYBASE"},
            {"VQ_1_ActionReportFrame", "报表", false, "MYREPORTS"},
            {"ActSysFunCfg", "系统配置", true, "SYSFUNCFG"},
            {"ActFuntionCfg", "功能配置", true, "FUNCFG"},
            {"ActExamineLog", "查看日志", true, "EXAMINELOG"},
            {"ToolsDataDictionary", "数据字典", true, "DATADICTIONARY"},
            {"BaseDataInit", "同步基础数据", true, "BASEDATAINIT"},
            {"ActTAS022", "发票类型", true, "TAS022"},
            {"ActTAF314", "重要程度编码设置", true, "TAF314"},
            {"ActTAF080", "业务类型", true, "TAF080"},
            {"ActTAS065", "进销存系统配置", true, "TAS065"},
            {"ActTAS030_02", "单据号设置", true, "TAS030_02"},
            {"ActTAS030_BillAudit", "审核审批设置", true, "TAS030_BILLAUDIT"},
            {"ActTAS030_BillExamine", "审批流设置", true, "TAS030_BILLEXAMINE"},
            {"actShowBillForm", "单据审批", false, "FULLEXAMVIEW"},
            {"ActViewExamLog", "审批日志", false, "EXAMLOG"},
        },
        .catalogues = {
            {"1", "系统", "", 1},
            // "6" lists the custom report kinds the operator may read.
            {"6", "定制报表", "", 6},
            {"9", "设置", "", 7},
            {"10", "工具", "", 8},
            {"8", "帮助", "", 9},
        },
        .entries = {
            {"1", "ActUserPassword", 1},
            {"1", "ActExamineLogin", 2},
            {"1", "ActShowProtect", 3},
            {"1", "ActSetSystem", 4},
            {"1", "actModifData", 4},
            {"1", "ActCommMenu", 5},
            {"1", "ActSetMyReport", 5},
            {"1", "Option", 5},
            {"1", "ActAddHandlers", 6},
            {"1", "ActTAQ001", 6},
            {"1", "ActPopeManager", 6},
            {"1", "ActQueryPope", 6},
            {"1", "ActApplyPope", 6},
            {"1", "actShowBillForm", 6},
            {"1", "ActViewExamLog", 6},
            {"1", "ActReLoadSystem", 7},
            {"1", "actShutdown", 8},
            {"10", "ActionSet", 1},
            {"10", "actConsole", 2},
            {"10", "ActShowBuildMnue", 3},
            {"9", "ActSysFunCfg", 1},
            {"9", "ActFuntionCfg", 2},
            {"9", "ActExamineLog", 3},
            {"9", "ActTAS022", 4},
            {"9", "ActTAF314", 5},
            {"9", "ActTAF080", 6},
            {"9", "ActTAS065", 7},
            {"9", "ActTAS030_02", 8},
            {"9", "ActTAS030_BillAudit", 9},
            {"9", "ActTAS030_BillExamine", 10},
            {"10", "ToolsDataDictionary", 4},
            {"10", "BaseDataInit", 5},
            {"10", "ActReportView", 6},
            {"1", "ActPictureMenu", 9},
            {"1", "ActMyBill", 10},
            {"1", "ActMyBase", 11},
            {"1", "VQ_1_ActionReportFrame", 12},
            {"8", "actHelp", 1},
            {"8", "ActImprint", 2},
        },
        .buttons = {
            {"1", "110,150", "system-1.png"},
            {"2", "330,150", "system-2.png"},
            {"3", "550,150", "system-3.png"},
        },
        },
        .rows = withVoucherWorkbookMaps({
            // The employee classes come in from a sheet: a tree whose class
            // cells may be written as paths ("总部/销售").
            {"TAS144", {{"ObjectNo", 1907}, {"ImportTableName", "TAF026"}, {"DataTableName", "TAF026"}, {"InSn", 1}},
             "ObjectNo,DataTableName"},
            {"TAS145", {{"DataTableName", "TAF026"}, {"TableType", 2}, {"NoField", "EmpClsNo"}, {"NameField", "EmpClsName"},
                        {"CodeField", "EmpClsCode"}, {"ParentNoField", "ParentClsNo"}, {"NoPath", "NoPath"}, {"Path", "NamePath"},
                        {"StartField", "Start1State"}},
             "DataTableName"},
            {"TAS146", {{"ParalTableName", "TAF026"}, {"ParalField", "EmpClsName"}, {"EXCELColName", "分类名称"},
                        {"FieldExp", "分类的名称；下级分类写作“上级名称/下级名称”"}, {"CheckUpType", "1"}, {"ListSN", 1}},
             "ParalTableName,ParalField"},
            {"TAS146", {{"ParalTableName", "TAF026"}, {"ParalField", "EmpClsCode"}, {"EXCELColName", "分类编码"},
                        {"FieldExp", "分类的编码；下级分类写作“上级编码/下级编码”"}, {"CheckUpType", "1"}, {"ListSN", 2}},
             "ParalTableName,ParalField"},
            // The subject types of the chart of accounts.
            {"TAF135", {{"ID", "1"}, {"SubjectTypeCode", "1"}, {"SubjectTypeName", "资产类"}}},
            {"TAF135", {{"ID", "2"}, {"SubjectTypeCode", "2"}, {"SubjectTypeName", "负债类"}}},
            {"TAF135", {{"ID", "3"}, {"SubjectTypeCode", "3"}, {"SubjectTypeName", "所有者权益类"}}},
            {"TAF135", {{"ID", "4"}, {"SubjectTypeCode", "4"}, {"SubjectTypeName", "成本类"}}},
            {"TAF135", {{"ID", "5"}, {"SubjectTypeCode", "5"}, {"SubjectTypeName", "损益类"}}},
            // The names of the bills' process states, which every bill list shows beside its state.
            {"TAS032", {{"BlProcStateNo", "MAK"}, {"BlProcStateName", "待提交"}}},
            {"TAS032", {{"BlProcStateNo", "STA"}, {"BlProcStateName", "待审批"}}},
            {"TAS032", {{"BlProcStateNo", "INS"}, {"BlProcStateName", "待审核"}}},
            {"TAS032", {{"BlProcStateNo", "REA"}, {"BlProcStateName", "已生效"}}},
            {"TAS032", {{"BlProcStateNo", "MID"}, {"BlProcStateName", "执行中"}}},
            {"TAS032", {{"BlProcStateNo", "END"}, {"BlProcStateName", "已完成"}}},
            // The answers of the older approval engine.
            {"TAW005", {{"ExamineResultNo", "YES"}, {"ExamineResultExp", "同意"}}},
            {"TAW005", {{"ExamineResultNo", "NO"}, {"ExamineResultExp", "不同意"}}},
            // The comparisons an approval condition may make, per value type.
            {"TAQ008", {{"LogicCollateNo", "11"}, {"LogicOpr", "IN"}, {"ChsExp", "属于"}, {"FieldType", "R"}, {"ListSn", 1}}},
            {"TAQ008", {{"LogicCollateNo", "12"}, {"LogicOpr", "NOT IN"}, {"ChsExp", "不属于"}, {"FieldType", "R"}, {"ListSn", 2}}},
            {"TAQ008", {{"LogicCollateNo", "21"}, {"LogicOpr", "="}, {"ChsExp", "等于"}, {"FieldType", "N"}, {"ListSn", 1}}},
            {"TAQ008", {{"LogicCollateNo", "22"}, {"LogicOpr", "<>"}, {"ChsExp", "不等于"}, {"FieldType", "N"}, {"ListSn", 2}}},
            {"TAQ008", {{"LogicCollateNo", "23"}, {"LogicOpr", ">"}, {"ChsExp", "大于"}, {"FieldType", "N"}, {"ListSn", 3}}},
            {"TAQ008", {{"LogicCollateNo", "24"}, {"LogicOpr", ">="}, {"ChsExp", "大于等于"}, {"FieldType", "N"}, {"ListSn", 4}}},
            {"TAQ008", {{"LogicCollateNo", "25"}, {"LogicOpr", "<"}, {"ChsExp", "小于"}, {"FieldType", "N"}, {"ListSn", 5}}},
            {"TAQ008", {{"LogicCollateNo", "26"}, {"LogicOpr", "<="}, {"ChsExp", "小于等于"}, {"FieldType", "N"}, {"ListSn", 6}}},
            {"TAQ008", {{"LogicCollateNo", "31"}, {"LogicOpr", "="}, {"ChsExp", "等于"}, {"FieldType", "D"}, {"ListSn", 1}}},
            {"TAQ008", {{"LogicCollateNo", "32"}, {"LogicOpr", "<>"}, {"ChsExp", "不等于"}, {"FieldType", "D"}, {"ListSn", 2}}},
            {"TAQ008", {{"LogicCollateNo", "33"}, {"LogicOpr", ">"}, {"ChsExp", "晚于"}, {"FieldType", "D"}, {"ListSn", 3}}},
            {"TAQ008", {{"LogicCollateNo", "34"}, {"LogicOpr", ">="}, {"ChsExp", "不早于"}, {"FieldType", "D"}, {"ListSn", 4}}},
            {"TAQ008", {{"LogicCollateNo", "35"}, {"LogicOpr", "<"}, {"ChsExp", "早于"}, {"FieldType", "D"}, {"ListSn", 5}}},
            {"TAQ008", {{"LogicCollateNo", "36"}, {"LogicOpr", "<="}, {"ChsExp", "不晚于"}, {"FieldType", "D"}, {"ListSn", 6}}},
            {"TAQ008", {{"LogicCollateNo", "41"}, {"LogicOpr", "="}, {"ChsExp", "等于"}, {"FieldType", "B"}, {"ListSn", 1}}},
            {"TAQ008", {{"LogicCollateNo", "51"}, {"LogicOpr", "="}, {"ChsExp", "等于"}, {"FieldType", "C"}, {"ListSn", 1}}},
            {"TAQ008", {{"LogicCollateNo", "52"}, {"LogicOpr", "<>"}, {"ChsExp", "不等于"}, {"FieldType", "C"}, {"ListSn", 2}}},
            {"TAQ008", {{"LogicCollateNo", "53"}, {"LogicOpr", "LIKE"}, {"ChsExp", "包含"}, {"FieldType", "C"}, {"ListSn", 3}}},
        }),
        // The demo's two bill kinds stand in the menus of their systems, and
        // its operator works with both.
        .demoRows = demoRows(),
    };
    // The object lives until the program ends, so a caller may keep the reference and need not
    // copy these long lists.
    return declaration;
}

} // namespace orvia::schema::declarations
