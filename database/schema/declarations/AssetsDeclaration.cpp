/*
 * Declares the fixed assets module as data: its tables, bill kinds, other objects, operations,
 * message texts, lookup queries, menu and starting rows. The object numbers below tie these parts
 * together, since bill kinds, objects, operations and menu refer to one another by them. Three
 * helpers build the longer lists, and assetsDeclaration() calls them once while it fills its
 * single static record. A new object therefore needs a number, a place under bill kinds or
 * objects, its operations and its menu rows.
 */
#include "database/schema/declarations/AssetsDeclaration.h"

namespace orvia::schema::declarations {

namespace {

// The menu entries repeat these numbers as text, such as "3801" for this one, so a number changed
// here must be changed there as well. No two objects may share a number, or their operations and
// menu rows would merge.
constexpr int RegistrationObject = 3801;
constexpr int DepreciationObject = 3802;
constexpr int DisposalObject = 3803;
constexpr int ValueChangeObject = 3804;
constexpr int DepreciationChangeObject = 3805;
constexpr int ParameterChangeObject = 3806;
constexpr int AssetCodeObject = 3807;
constexpr int AssetTypeObject = 3808;
// Bears the same title as AssetCodeObject, '资产编码设置', but stands for TAC041 where that one stands
// for TAD040, so tell them apart by number.
constexpr int OpeningCodeObject = 3809;
constexpr int EquipmentRegistrationObject = 3810;
constexpr int EquipmentIssueObject = 3811;
constexpr int EquipmentReturnObject = 3812;
constexpr int EquipmentDisposalObject = 3813;
constexpr int LedgerObject = 3814;
constexpr int CostReportObject = 3815;
constexpr int ChangeTypeObject = 3816;
constexpr int OpeningEntryObject = 3817;
constexpr int StatisticsReportObject = 3818;
// Has operations and a menu object row but no menu entry, which is why the entries go from "3818"
// to "3820".
constexpr int NumberSchemeObject = 3819;
constexpr int EquipmentCodeObject = 3820;
constexpr int EquipmentLedgerObject = 3821;
constexpr int EquipmentUseReportObject = 3822;
constexpr int EmployeeEquipmentReportObject = 3823;
// Kept as text because the menu rows take the system's key as a string; the number 38 beside it in
// those rows is written out separately.
constexpr const char* AssetSystem = "38";

// Lists which operations each object offers, as object number, handle and order number. The groups
// follow the sort of object: bills, the depreciation run, code lists, the number scheme, ledgers
// and reports. Each of the 23 objects falls into one group, giving 92 rows. An object left out of
// every group would have no operation declared.
std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out;
    // These are the same ten objects that the declaration lists as bill kinds, so a new bill kind
    // must be added here too.
    for (int object : {RegistrationObject, DisposalObject, ValueChangeObject, DepreciationChangeObject, ParameterChangeObject,
                       EquipmentRegistrationObject, EquipmentIssueObject, EquipmentReturnObject, EquipmentDisposalObject,
                       OpeningEntryObject}) {
        // Only the first pair names its type; the braced ones after it take that type from it, so
        // the first must stay spelled out.
        for (const auto& [handle, sn] : {std::pair{"201", 10}, {"104", 20}, {"204", 30}, {"203", 40}})
            out.push_back({object, handle, sn});
        // The one operation that sets the fourth field; the other rows leave it at its default.
        // With the four above, a bill gets five operations, 50 rows for the ten bills.
        out.push_back({object, "207", 70, true});
    }
    // The depreciation run offers this single operation, so it stays out of the loops.
    out.push_back({DepreciationObject, "201", 10});
    // Here the handles form the outer loop, so the rows come grouped by handle and not by object;
    // the order number in each row is unaffected by that.
    for (const auto& [handle, sn] : {std::pair{"201", 10}, {"104", 20}, {"204", 30}, {"203", 40}})
        for (int object : {AssetCodeObject, AssetTypeObject, OpeningCodeObject, ChangeTypeObject, EquipmentCodeObject}) out.push_back({object, handle, sn});
    // A scheme is added ("变更") or the one in use changed; none is deleted.
    for (const auto& [handle, sn] : {std::pair{"201", 10}, {"104", 20}, {"203", 40}}) out.push_back({NumberSchemeObject, handle, sn});
    // The ledger reads; its operations are the bills' own.
    for (int ledger : {LedgerObject, EquipmentLedgerObject}) out.push_back({ledger, "104", 20});
    // Reports use a set of handles of their own and share none with the bills or code lists.
    for (int report : {CostReportObject, StatisticsReportObject, EquipmentUseReportObject, EmployeeEquipmentReportObject})
        for (const auto& [handle, sn] : {std::pair{"28", 10}, {"29", 20}, {"30", 30}, {"301", 40}}) out.push_back({report, handle, sn});
    return out;
}

// Gives the depreciation methods that fill TAS043, as opposed to the sample codes of demoRows().
std::vector<DeclaredRow> rows()
{
    std::vector<DeclaredRow> out;
    // The numbers are text and are referred to elsewhere: demoRows() puts them into
    // DepreciMeansID, and "4" there marks what is never depreciated. Renumbering a method means
    // changing those rows as well.
    const std::pair<const char*, const char*> methods[] = {
        {"1", "平均年限法"}, {"2", "双倍余额递减法"}, {"3", "年数总和法"}, {"4", "不提折旧"}};
    for (const auto& [no, name] : methods) out.push_back({"TAS043", {{"DepreciMeansNo", no}, {"DepreciMeans", name}}});
    return out;
}

// Asset codes a user can register at once: their default methods, lives and rates, and the
// prefixes their units are numbered by (one an equipment-class code).
std::vector<DeclaredRow> demoRows()
{
    // One line per asset code. The code, such as "DN", is written both as EquipmentCode and as the
    // number prefix, so two lines with the same code would number their units alike.
    const struct {
        const char *no, *code, *name, *method;
        // Goes into UsedYear; it is 0 for the land use right, whose method "4" takes no
        // depreciation and so needs no life.
        int years;
        // A fraction, not a percentage: 0.05 stands for 5 percent in RemainderRate.
        double rate;
        // True sets EquipmentMark beside BankrollMark, so the desktop computer ZC01 is both an
        // asset and a piece of equipment; the other seven codes are assets only.
        bool equipment;
    } codes[] = {{"ZC01", "DN", "台式电脑", "1", 5, 0.05, true},   {"ZC02", "BJB", "笔记本电脑", "1", 3, 0.05, false},
                 {"ZC03", "DYJ", "打印机", "3", 5, 0.05, false},   {"ZC04", "QC", "小轿车", "2", 10, 0.05, false},
                 {"ZC05", "JC", "数控机床", "1", 10, 0.05, false}, {"ZC06", "BGZ", "办公桌椅", "1", 5, 0, false},
                 {"ZC07", "KT", "中央空调", "3", 8, 0.03, false},  {"ZC08", "TD", "土地使用权", "4", 0, 0, false}};
    std::vector<DeclaredRow> out;
    for (const auto& c : codes)
        out.push_back({"TAD040",
                       {{"EquipmentNo", c.no}, {"EquipmentCode", c.code}, {"EquipmentName", c.name}, {"BankrollMark", 1},
                        {"EquipmentMark", c.equipment ? 1 : 0}, {"StopUseState", 1}, {"DepreciMeansID", c.method}, {"UsedYear", c.years},
                        {"RemainderRate", c.rate}, {"NowSn", 0}, {"SnDigit", 4}, {"BankrollEquipmentNoPrefix", c.code}}});
    // Equipment kept piece by piece only, never depreciated.
    const struct {
        // No years or rate here: the rows below leave out UsedYear and RemainderRate and set
        // method "4". BankrollMark 0 with EquipmentMark 1 keeps these codes apart from the assets
        // above.
        const char *no, *code, *name;
    } equipment[] = {{"SB01", "TYY", "投影仪"}, {"SB02", "SXJ", "摄像机"}, {"SB03", "SMY", "扫描仪"}};
    // The number of digits is 3 here, against 4 for the asset codes.
    for (const auto& e : equipment)
        out.push_back({"TAD040",
                       {{"EquipmentNo", e.no}, {"EquipmentCode", e.code}, {"EquipmentName", e.name}, {"BankrollMark", 0}, {"EquipmentMark", 1},
                        {"StopUseState", 1}, {"DepreciMeansID", "4"}, {"NowSn", 0}, {"SnDigit", 3}, {"BankrollEquipmentNoPrefix", e.code}}});
    return out;
}

} // namespace

// Returns the module's one declaration. It is built on the first call, with the three helpers run
// at that moment, and later calls return the same object. The language makes this first build
// happen once even when several threads call together. Bill kinds carry their own object number,
// so .objects lists just the other thirteen; listing a bill in both would declare it twice.
const ModuleDeclaration& assetsDeclaration()
{
    // Two kinds may share a main table, as "TCD003" and "TCD003_1" do, so kind and prefix, not the
    // table, tell their bills apart. The disposal table TCD014 is shared in this way too. That is
    // why the lookup TCD009_1 also tests BlKindNo='TCD003': without it, units from equipment
    // registrations would appear among the assets. In the lookups StopUseState 1 means in use, so
    // a unit without a disposal bill gives 1 and a disposed one 0. Designated fields must stay in
    // the order in which the struct declares them.
    static const ModuleDeclaration declaration{
        .module = "assets",
        .tables = {"TAS043", "TCD003", "TCD004", "TCD009", "TCD010", "TCD011", "TCD012", "TCD013", "TCD014", "TCD015", "TCD016",
                   "TCD017", "TCF002", "TCD007", "TCD008", "TCD001", "TCD002", "TCD021"},
        .billKinds = {{.kind = "TCD003", .name = "资产登记单", .objectNo = RegistrationObject, .numberPrefix = "ZCDJ",
                       .mainTable = "TCD003"},
                      {.kind = "TCD014", .name = "资产处置单", .objectNo = DisposalObject, .numberPrefix = "ZCCZ", .mainTable = "TCD014"},
                      {.kind = "TCD010", .name = "原值调整单", .objectNo = ValueChangeObject, .numberPrefix = "YZTZ", .mainTable = "TCD010"},
                      {.kind = "TCD012", .name = "累计折旧调整单", .objectNo = DepreciationChangeObject, .numberPrefix = "ZJTZ",
                       .mainTable = "TCD012"},
                      {.kind = "TCD016", .name = "折旧参数调整单", .objectNo = ParameterChangeObject, .numberPrefix = "ZJCS",
                       .mainTable = "TCD016"},
                      // Distinct prefixes: the registration master and the movement master are shared by two kinds each.
                      {.kind = "TCD003_1", .name = "设备登记单", .objectNo = EquipmentRegistrationObject, .numberPrefix = "SBZC",
                       .mainTable = "TCD003"},
                      {.kind = "TCD007", .name = "设备领用单", .objectNo = EquipmentIssueObject, .numberPrefix = "SBLY", .mainTable = "TCD007"},
                      {.kind = "TCD007_2", .name = "设备还入单", .objectNo = EquipmentReturnObject, .numberPrefix = "SBHR",
                       .mainTable = "TCD007"},
                      {.kind = "TCD014_1", .name = "设备处置", .objectNo = EquipmentDisposalObject, .numberPrefix = "SBCL",
                       .mainTable = "TCD014"},
                      {.kind = "TCD001", .name = "资产期初录入", .objectNo = OpeningEntryObject, .numberPrefix = "ZCQC", .mainTable = "TCD001"}},
        .objects = {{DeclaredObject::BaseData, "TCD006_2", "折旧计算", DepreciationObject},
                    {DeclaredObject::BaseData, "TAD040", "资产编码设置", AssetCodeObject},
                    {DeclaredObject::BaseData, "TAC042", "资产类型编码设置", AssetTypeObject},
                    {DeclaredObject::BaseData, "TAC041", "资产编码设置", OpeningCodeObject},
                    {DeclaredObject::BaseData, "TAC043", "设置资产编号", NumberSchemeObject},
                    {DeclaredObject::BaseData, "TCD003_3", "资产台帐管理", LedgerObject},
                    {DeclaredObject::Report, "TCD006_DeptReport", "折旧费用统计表", CostReportObject},
                    {DeclaredObject::Report, "TCD003Report", "资产统计表", StatisticsReportObject},
                    {DeclaredObject::BaseData, "TAC067", "资产变动类型设置", ChangeTypeObject},
                    {DeclaredObject::BaseData, "TAD040_1", "设备编码设置", EquipmentCodeObject},
                    {DeclaredObject::BaseData, "TCF001_1", "设备台帐管理", EquipmentLedgerObject},
                    {DeclaredObject::Report, "TCF001Report", "设备领用还入统计表", EquipmentUseReportObject},
                    {DeclaredObject::Report, "TCF001_2Report", "员工设备领用统计表", EmployeeEquipmentReportObject}},
        .operations = operations(),
        .phrases = {{7376, "该公司没有设置资产开账日期，不能登记资产！"}, {7464, "残值率必须在0%到100%之间！"},
                    {7365, "该资产编码已有登记的资产或设备，不能删除或停用！"},
                    {7504, "资产“%s”已有变动记录"},
                    {7505, "“%s”已有领用记录"},
                    {7658, "类型“%1”下已有资产编码，不能再增加下级类型！"},
                    {7661, "类型名称“%1”已经存在！"},
                    {7663, "类型助记码“%1”已经存在！"},
                    {8229, "类型“%1”下存在资产编码，不能停用！"},
                    {7507, "设备“%1”不在该员工名下，不能还入！"},
                    {7508, "设备“%1”已在本单之后再次领用，不能从本单删除！"},
                    {7506, "设备“%1”在本单之后已有领用或还入，不能修改或删除本单！"},
                    {7510, "设备“%1”已被领用，不能重复领用！"},
                    {7511, "设备“%1”已在本单之后还入，不能从本单删除！"},
                    {7512, "设备“%1”已在本单日期之后还入，不能加入本单！"},
                    {7568, "所选设备不属于同一公司！"},
                    {7569, "所选设备不属于同一员工！"},
                    {8211, "资产%1已经处置，不能再处置！"},
                    {8212, "资产%1已经处置，不能再调整！"},
                    {8213, "资产%1已被领用，请先还入再处置！"},
                    {8214, "所选资产不属于同一公司，不能在一张处置单上处置！"},
                    {8215, "所选资产不属于同一公司，不能在一张调整单上调整！"},
                    {8217, "该资产没有处置明细！"}},
        .catalogueTexts = {
            // The asset types, and the leaf types codes are put under.
            {"TAC042", "SELECT BankrollTypeNo AS ID,BankrollTypeCode AS Code,BankrollTypeName AS Name,ParentTypeNo,NoPath,StopUseState "
                       "FROM TAC042 ORDER BY NoPath"},
            {"TAC042_1", "SELECT BankrollTypeNo AS ID,BankrollTypeCode AS Code,BankrollTypeName AS Name,ParentTypeNo AS ParentID,NoPath,Sn,"
                         "StopUseState FROM TAC042 WHERE StopUseState = 1 ORDER BY Sn,NoPath"},
            {"TAC042_2", "SELECT T.BankrollTypeNo AS ID,T.BankrollTypeCode AS Code,T.BankrollTypeName AS Name,T.NoPath,T.StopUseState FROM TAC042 T "
                         "WHERE NOT EXISTS (SELECT 1 FROM TAC042 C WHERE C.ParentTypeNo = T.BankrollTypeNo) ORDER BY T.NoPath"},
            {"TAC041", "SELECT BankrollNo AS ID,BankrollCode AS Code,BankrollName AS Name,BankrollTypeNo,StopUseState FROM TAC041 "
                       "WHERE StopUseState = 1 ORDER BY BankrollNo"},
            // The change types, each of its bill kind, and the kinds they may belong to.
            {"TAC067", "SELECT ChangeTypeNo AS ID,ChangeTypeCode AS Code,ChangeTypeName AS Name,SquareMark,BlKindNo FROM TAC067 ORDER BY ChangeTypeCode"},
            {"TAC067_01", "SELECT ID,ID AS Code,Name FROM VAC067_01 ORDER BY Sn"},
            {"TAS043", "SELECT DepreciMeansNo AS ID,DepreciMeansNo AS Code,DepreciMeans AS Name FROM TAS043 ORDER BY DepreciMeansNo"},
            // The asset units with their row's figures; a disposed unit is stopped.
            {"TCD009_1", "SELECT U.SysNo AS ID,U.SysNo AS Code,A.EquipmentName AS Name,A.EquipmentName AS BankrollName,R.PrimalValue,R.Num,"
                         "R.StartAddupDepreci,B.ComNo,CASE WHEN U.BankrollTransactNo IS NULL THEN 1 ELSE 0 END AS StopUseState "
                         "FROM TCD009 U INNER JOIN TCD004 R ON R.BlNo=U.BankrollBlNo AND R.RowMark=U.BankrollRowMark "
                         "INNER JOIN TCD003 B ON B.BlNo=R.BlNo AND B.BlKindNo='TCD003' LEFT OUTER JOIN TAD040 A ON A.EquipmentNo=R.BankrollNo "
                         "ORDER BY U.SysNo"},
            // The equipment pieces with their holder and latest issue or return; a disposed piece is stopped.
            {"TCD009_2", "SELECT SysNo AS ID,EquipmentNo AS Code,EquipmentName AS Name,EquipmentNo,EquipmentName,EquipmentCfgMessage,ComNo,"
                         "ComNm AS EquipmentComNm,ComNm,HolderComNo,HolderDeptNo,HolderEmpNo,HolderEmpNm,UseBlNo,UseDt,UsedStateStr,"
                         "CASE WHEN EquipmentTransactNo IS NULL THEN 1 ELSE 0 END AS StopUseState FROM VCD008_03 ORDER BY SysNo"},
            // The equipment pieces a disposal may take, with the amount each one stands for.
            {"TCD009_CZ", "SELECT SysNo AS ID,EquipmentCode AS Code,EquipmentName AS Name,EquipmentName,ComNo,InDt,Type,Memo,Sum AS sum,"
                          "CASE WHEN EquipmentTransactNo IS NULL THEN 1 ELSE 0 END AS StopUseState FROM VCD009_11 ORDER BY SysNo"},
        },
        .menu = {.systems = {{AssetSystem, "GDZC", "固定资产", "", 38, "B"}},
                 .objects = {{RegistrationObject, AssetSystem, 1}, {DepreciationObject, AssetSystem, 2}, {DisposalObject, AssetSystem, 3},
                             {ValueChangeObject, AssetSystem, 4}, {DepreciationChangeObject, AssetSystem, 5},
                             {ParameterChangeObject, AssetSystem, 6}, {AssetCodeObject, AssetSystem, 7}, {AssetTypeObject, AssetSystem, 8}, {OpeningCodeObject, AssetSystem, 9},
                             {EquipmentRegistrationObject, AssetSystem, 10}, {EquipmentIssueObject, AssetSystem, 11},
                             {EquipmentReturnObject, AssetSystem, 12}, {EquipmentDisposalObject, AssetSystem, 13},
                             {LedgerObject, AssetSystem, 14}, {CostReportObject, AssetSystem, 15}, {ChangeTypeObject, AssetSystem, 16},
                             {OpeningEntryObject, AssetSystem, 17}, {StatisticsReportObject, AssetSystem, 18},
                             // Filed for its rights; opened from the code list, not the menu.
                             {NumberSchemeObject, AssetSystem, 19}, {EquipmentCodeObject, AssetSystem, 20},
                             {EquipmentLedgerObject, AssetSystem, 21}, {EquipmentUseReportObject, AssetSystem, 22},
                             {EmployeeEquipmentReportObject, AssetSystem, 23}},
                 .catalogues = {{AssetSystem, "固定资产", "", 38}},
                 .entries = {{AssetSystem, "3801", 1}, {AssetSystem, "3802", 2}, {AssetSystem, "3803", 3}, {AssetSystem, "3804", 4},
                             {AssetSystem, "3805", 5}, {AssetSystem, "3806", 6}, {AssetSystem, "3807", 7}, {AssetSystem, "3808", 8}, {AssetSystem, "3809", 9},
                             {AssetSystem, "3810", 10}, {AssetSystem, "3811", 11}, {AssetSystem, "3812", 12}, {AssetSystem, "3813", 13},
                             {AssetSystem, "3814", 14}, {AssetSystem, "3815", 15}, {AssetSystem, "3816", 16},
                             {AssetSystem, "3817", 17}, {AssetSystem, "3818", 18}, {AssetSystem, "3820", 20}, {AssetSystem, "3821", 21}, {AssetSystem, "3822", 22},
                             {AssetSystem, "3823", 23}}},
        .rows = rows(),
        .demoRows = demoRows(),
    };
    // The reference stays valid until the program ends, and being const it lets callers read the
    // declaration but not alter it.
    return declaration;
}

} // namespace orvia::schema::declarations
