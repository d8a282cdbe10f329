/*
 * Assembles the constant declaration of the organisation module: companies, departments, employees
 * and the coding tables around them. Most of it is literal data, but the parts that repeat for
 * each ordinary object are generated from one array of object numbers: operations() gives them
 * their standard operations, menuObjects() their place in the system and menuEntries() their
 * catalogue entry. The personal archive and the address book stay outside that array, which keeps
 * them off the menu while they still get operations of their own. The helpers run when
 * organisationDeclaration() is first called, and later calls return the same object.
 */
#include "database/schema/declarations/OrganisationDeclaration.h"

#include <string>

namespace orvia::schema::declarations {

namespace {

// The objects of the module: each a base-data kind named by its module code.
constexpr int Objects[] = {1901, 1902, 1903, 1904, 1905, 1906, 1907, 1908, 1909, 1911, 1912, 1913, 1914, 1915, 1916, 1917, 1918, 1920, 1921, 1922, 1923, 1924, 1925, 1926, 1927, 1928, 1929, 1930, 1931, 1940, 1941, 1942, 1943, 1944, 1945, 1946, 1947, 1948, 1932, 1949, 1950, 1951, 1952, 1955, 1956, 1957, 1958, 1959};

// The personal archive (the record pages of the personal management window): no form of its own.
constexpr int EmpRecordObject = 1953;
// The staff address book, opened from the employee forms: no menu entry of its own.
constexpr int AddressBookObject = 1954;

// Pairs each object with the handles it offers and with a number that orders them. A number added
// to Objects gets the four standard handles here without further edits, but its code and name
// still have to be added by hand to .objects in the declaration below. An object that needs a
// different set has to stay out of the array and be pushed on its own, as the archive and the
// address book are, because the loop makes no exceptions.
std::vector<DeclaredOperation> operations()
{
    // The outer loop runs over the objects, so the rows of one object stay together: 1901 yields
    // 201 at 10, 104 at 20, 204 at 30 and 203 at 40, and then 1902 starts at 10 again. Only the
    // first element of the inner list spells out std::pair. It fixes the element type for the
    // whole list, and the other braces are converted to it, so it cannot be shortened like the
    // rest.
    std::vector<DeclaredOperation> out;
    for (int object : Objects)
        for (const auto& [handle, sn] : {std::pair{"201", 10}, {"104", 20}, {"204", 30}, {"203", 40}})
            out.push_back({object, handle, sn, false});
    // The personal archive's record pages: "设置" edits and saves, "删除" deletes.
    out.push_back({EmpRecordObject, "289", 10, false});
    // 204 is the same handle the loop gives to the ordinary objects, but here it takes order
    // number 20 to follow 289 directly. 289 itself is declared under .handles in the declaration
    // below, so renumbering it means changing both places.
    out.push_back({EmpRecordObject, "204", 20, false});
    // The address book gets no 204. The three handles it has keep the order numbers they have in
    // the loop above, which is why 30 is skipped.
    for (const auto& [handle, sn] : {std::pair{"201", 10}, {"104", 20}, {"203", 40}}) out.push_back({AddressBookObject, handle, sn, false});
    // The result holds four rows for each of the 48 listed objects, two for the archive and three
    // for the address book, 197 in all. The demo rights in TAQ001 name pairs of object and handle
    // that occur in this list, such as 1920 with 203 or the archive with 204. Taking an operation
    // out here would leave such a right pointing at an operation the object no longer has.
    return out;
}

// Gives each number in Objects a place under system "1", the same system text the opening-stock
// declaration uses for its own objects. The place comes from the position in the array and not
// from the object number, so reordering the array reorders the menu, and inserting a number in the
// middle shifts all that follow it by one.
std::vector<DeclaredMenuObject> menuObjects()
{
    std::vector<DeclaredMenuObject> out;
    // Counting starts at 0 and is raised before use, so the first object gets 1. The counter
    // belongs to this call; menuEntries() keeps its own.
    int sn = 0;
    // The array is not sorted, and that shows here: 1931 is at place 29, 1940 follows at 30, and
    // 1932 comes only after 1948, at place 39. The gaps in the numbering cost no place either, so
    // 1911 follows 1909 directly, at 10 after 9. Sorting the array would move 1932 to place 30 and
    // push 1940 to 1948 back by one.
    for (int object : Objects) out.push_back({object, "1", ++sn});
    return out;
}

// Does for the catalogue what menuObjects() does for the system, walking the same array in the
// same order, so an object has the same order number in both. The difference is that an entry
// names its object by text, and that text is passed as a bare pointer. The function therefore
// needs strings that outlive the call, and it splits the work in two: first build the texts once,
// then build the entries that point into them.
std::vector<DeclaredCatalogueEntry> menuEntries()
{
    // The entries name their objects by number, as text that lives as long as the program.
    static const std::vector<std::string> numbers = [] {
        // This body runs only on the first call of menuEntries(). The language guarantees a single
        // initialisation of a function-local static even when several threads arrive together, so
        // no two callers can fill the list at the same time.
        std::vector<std::string> out;
        // std::to_string writes plain decimal digits, so 1901 becomes "1901", the same form the
        // opening-stock declaration writes by hand for its entries. Deriving the text from the
        // array means the two cannot drift apart.
        for (int object : Objects) out.push_back(std::to_string(object));
        // From here on the vector must not change, because the pointers taken below depend on it.
        // A short string such as "1901" may keep its characters inside the string object itself,
        // so adding an element later could move the objects and leave earlier pointers dangling.
        // That is why the list is completed before the first c_str() call.
        return out;
    }();
    // The entries are built anew on each call, but the texts stay with the static list. Were that
    // list an ordinary local, an entry that keeps its pointer would be left with a dangling one at
    // the return. The static also finishes its construction before the declaration that is calling
    // this function does, so at program end it is destroyed after the declaration, and the
    // pointers hold even then.
    std::vector<DeclaredCatalogueEntry> out;
    int sn = 0;
    // The loop variable has to remain a reference: a copy would be destroyed at the end of each
    // pass, and c_str() would point into it. "19" is the catalogue that the .menu part of the
    // declaration defines, so the two texts have to stay equal. The first entry is "19", "1901", 1
    // and the last is "19", "1959", 48.
    for (const std::string& n : numbers) out.push_back({"19", n.c_str(), ++sn});
    return out;
}

} // namespace

// Returns the shared declaration. When editing its data, note that StopUseState 1 marks a row in
// use and 0 one that has ended, whatever the name suggests: the lists filter on = 1, and the post
// employee 0003 left on 2026-01-01 carries 0. Some tables, such as TAF024 and TAX016, keep the
// mark in Start1State, and their catalogue texts rename it to StopUseState. The texts likewise
// rename each table's own columns to ID, Code and Name, so a new one should deliver those names.
// Phrases containing %s need to keep it, as it marks where a value goes.
const ModuleDeclaration& organisationDeclaration()
{
    // Several catalogue queries depend on how SQL treats null. TAF066_1 lists departments that are
    // no one's parent; without "UP is not null", one top-level department would make NOT IN reject
    // every row. Of the demo departments it leaves 030101, 030102, 0302 and 04. TAX041_1 reaches
    // the same end by turning null into ''. Employee lists that leave out login 1 also accept a
    // null LoginID, because an employee without a login has null after the outer join and "<> 1"
    // alone would drop him. Their inner join on current posts lists an employee once per current
    // department.
    static const ModuleDeclaration declaration{
        .module = "organisation",
        .tables = {"TAF022", "TAF023", "TAF024", "TAF025", "TAF026", "TAF027", "TAF028", "TAF066", "TAF074", "TAF182", "TAF183",
                   "TAF340", "TAF341", "TBC040", "TAS040", "TAX007", "TAX009", "TAX011", "TAX012", "TAX013", "TAX014", "TAX015",
                   "TAX016", "TAX019", "TAX032", "TAX033", "TAX041", "TDB054", "TAX001", "TAX002", "TAX003", "TAX004", "TAX005",
                   "TAX008", "TAX018", "TDB003", "TDB005", "TDB001", "TAX040", "TAX042", "TDF003"},
        .objects = {
            {DeclaredObject::BaseData, "TAF022", "公司设置", 1901},
            {DeclaredObject::BaseData, "TAF066", "部门设置", 1902},
            {DeclaredObject::BaseData, "TAF074", "员工设置", 1903},
            {DeclaredObject::BaseData, "TAF182", "公司变动记录", 1904},
            {DeclaredObject::BaseData, "TAF183", "部门岗位变动记录", 1905},
            {DeclaredObject::BaseData, "TAF024", "公司分类编码", 1906},
            {DeclaredObject::BaseData, "TAF026", "员工分类编码", 1907},
            {DeclaredObject::BaseData, "TAF028", "部门分类编码", 1908},
            {DeclaredObject::BaseData, "TAX041", "职责类别编码", 1909},
            {DeclaredObject::BaseData, "TAF022_1", "业务开账设置", 1911},
            {DeclaredObject::BaseData, "TAF022_2", "资金开帐设置", 1912},
            {DeclaredObject::BaseData, "TAF022_3", "往来开账设置", 1913},
            {DeclaredObject::BaseData, "TAF022_4", "总账开账设置", 1914},
            {DeclaredObject::BaseData, "TAF022_5", "支出开账设置", 1915},
            {DeclaredObject::BaseData, "TAF022_6", "生产开账设置", 1916},
            {DeclaredObject::BaseData, "TAF022_7", "资产开账设置", 1917},
            {DeclaredObject::BaseData, "TAF022_8", "公司税率设置", 1918},
            {DeclaredObject::BaseData, "TAX007", "岗位编码设置", 1920},
            {DeclaredObject::BaseData, "TAX009", "职务类型编码设置", 1921},
            {DeclaredObject::BaseData, "TAX011", "民族编码设置", 1922},
            {DeclaredObject::BaseData, "TAX012", "政治面貌编码设置", 1923},
            {DeclaredObject::BaseData, "TAX013", "宗教编码设置", 1924},
            {DeclaredObject::BaseData, "TAX014", "学历编码设置", 1925},
            {DeclaredObject::BaseData, "TAX015", "级别编码设置", 1926},
            {DeclaredObject::BaseData, "TAX016", "教育类型编码设置", 1927},
            {DeclaredObject::BaseData, "TAX019", "通讯类别编码设置", 1928},
            {DeclaredObject::BaseData, "TAX032", "社会关系编码设置", 1929},
            {DeclaredObject::BaseData, "TAX033", "奖惩类别编码设置", 1930},
            {DeclaredObject::BaseData, "TAF074_RL", "人事员工设置", 1931},
            {DeclaredObject::BaseData, "TAF074_1", "员工往来核销设置", 1932},
            {DeclaredObject::BaseData, "TAX001", "员工级别", 1940},
            {DeclaredObject::BaseData, "TAX002", "工作履历", 1941},
            {DeclaredObject::BaseData, "TAX003", "教育履历", 1942},
            {DeclaredObject::BaseData, "TAX004", "员工职称", 1943},
            {DeclaredObject::BaseData, "TAX005", "员工职务", 1944},
            {DeclaredObject::BaseData, "TAX018", "家庭住址", 1945},
            {DeclaredObject::BaseData, "TDB003", "社会关系", 1946},
            {DeclaredObject::BaseData, "TDB005", "奖惩情况", 1947},
            {DeclaredObject::BaseData, "TAX008", "职称种类编码设置", 1948},
            {DeclaredObject::BaseData, "TDB001", "员工基本信息", 1949},
            {DeclaredObject::BaseData, "TAX040", "职责编码表", 1950},
            {DeclaredObject::BaseData, "TAX042", "职责承担人登记", 1951},
            {DeclaredObject::BaseData, "TDD001", "职责管理单", 1952},
            {DeclaredObject::BaseData, "EmpRecord", "员工档案", EmpRecordObject},
            {DeclaredObject::BaseData, "TAX017", "员工通讯录", AddressBookObject},
            {DeclaredObject::BaseData, "TAX017_1", "员工通讯录列表", 1955},
            {DeclaredObject::BaseData, "TAF022_All", "集中开账设置", 1956},
            {DeclaredObject::BaseData, "TAF023", "公司分类关联", 1957},
            {DeclaredObject::BaseData, "TAF027", "部门分类关联", 1958},
            {DeclaredObject::BaseData, "TAF025", "设置员工分类", 1959},
        },
        .handles = {{"289", "档案设置"}},
        .operations = operations(),
        .phrases = {
            {2003, "该部门下还有在用的员工，不能停用！"},
            {2004, "停用部门后，该部门将不能再被选用，确定要停用吗？"},
            {2109, "新增下级"},
            {2111, "所选的上级部门下还有在用的员工，不能作为上级部门！"},
            {2112, "目标部门下还有在用的员工，不能把部门移到它的下面！"},
            {2005, "该工号已被其他员工使用，请重新输入！"},
            {2006, "员工的公司和部门都必须选择！\r\n请选择%s。"},
            {2106, "停用员工后，其公司和部门记录将同时停用，确定要停用吗？"},
            {2107, "删除员工将同时删除他的变动记录、个人资料和登录账号，是否继续？"},
            {2108, "确定要删除当前员工吗？"},
            {2010, "调入公司与调出公司相同，不能变动！"},
            {2011, "调动生效日期不能早于原进入日期！"},
            {2012, "该员工已停用，不能变动公司！"},
            {2019, "调入部门和新岗位与原来的相同，不能变动！"},
            {2020, "调动生效日期不能早于原进入日期！"},
            {2021, "该员工已停用，不能变动部门！"},
            {2116, "确定要取消公司“%s”的开账吗？"},
            {7570, "公司“%s”还没有开账，不能取消！"},
            {2066, "不能执行该操作："},
            {2067, "所选分类下没有员工，不能更改分类！"},
            {2068, "请先选择员工分类！"},
            {2069, "请选择要设置该分类的员工！"},
            {2070, "请选择要取消该分类的员工！"},
            {2071, "请选择一个员工分类，未分类节点不能取消分类！"},
            {2072, "所选分类下没有员工，不能取消分类！"},
        },
        .catalogueTexts = {
            {"TAF066_1", "select DeptNo as ID,DeptCode as Code,DeptNm as Name,UP as ParentNo,NoPath,ListSn,StopUseState from TAF066 where DeptNo not in (select UP from TAF066 where UP is not null) order by Code,Name"},
            {"TAF066_All_1", "select DeptNo as ID,DeptCode as Code,DeptNm as Name,UP as ParentNo,NoPath,ListSn,StopUseState from TAF066 order by NoPath"},
            {"TAF022_NAll", "select ComNo as ID,ComCode as Code,ComNm as Name,StopUseState from TAF022 where StopUseState = 1 order by Code,Name"},
            {"TAF024", "select ComClsNo as ID,ComClsCode as Code,ComClsName as Name,ParentClsNo as ParentNo,NoPath,Start1State as StopUseState from TAF024 where Start1State = 1 order by NoPath"},
            {"TAF026", "select EmpClsNo as ID,EmpClsCode as Code,EmpClsName as Name,ParentClsNo as ParentNo,NoPath,Start1State as StopUseState from TAF026 where Start1State = 1 order by NoPath"},
            {"TAF028", "select DeptClsNo as ID,DeptClsCode as Code,DeptClsName as Name,ParentClsNo as ParentNo,NoPath,Start1State as StopUseState from TAF028 where Start1State = 1 order by NoPath"},
            {"TAX007", "select PostNo as ID,PostCode as Code,PostName as Name,StopUseState from TAX007 order by ListSn,Code"},
            {"TAX009", "select DutyTypeNo as ID,DutyCode as Code,DutyName as Name,StopUseState from TAX009 order by Code,Name"},
            {"TAX011", "select NationNo as ID,NationCode as Code,NationName as Name,StopUseState from TAX011 order by Code,Name"},
            {"TAX012", "select PolityVisageNo as ID,PolityVisageCode as Code,PolityVisageName as Name,StopUseState from TAX012 order by Code,Name"},
            {"TAX013", "select ReligionNo as ID,ReligionCode as Code,ReligionName as Name,StopUseState from TAX013 order by Code,Name"},
            {"TAX014", "select KnowledgeNo as ID,KnowledgeCode as Code,KnowledgeName as Name,StopUseState from TAX014 order by Code,Name"},
            {"TAX015", "select LeveledNo as ID,LeveledCode as Code,LeveledName as Name,StopUseState from TAX015 order by Code,Name"},
            {"TAX016", "select EducateTypeNo as ID,EducateTypeCode as Code,EducateTypeName as Name,Start1State as StopUseState from TAX016 order by Code,Name"},
            {"TAX019", "select MessageClsNo as ID,MessageClsCode as Code,MessageClsName as Name,StopUseState from TAX019 order by Code,Name"},
            {"TAX032", "select ConnectsNo as ID,ConnectsCode as Code,ConnectsName as Name,StopUseState from TAX032 order by Code,Name"},
            {"TAX033", "select AwardPunishClsNo as ID,AwardPunishClsCode as Code,AwardPunishClsName as Name,StopUseState from TAX033 order by Code,Name"},
            {"TAX041", "Select DutyClsNo as ID, DutyClsName as name, DutyClsCode as Code from TAX041 where StopUseState = 1"},
            {"TAX008", "select PostKindNo as ID,PostCode as Code,PostName as Name,StopUseState from TAX008 order by ListSn,Code"},
            {"TAX041QUERY", "Select DutyClsNo AS ID, DutyClsName AS name, DutyClsCode AS Code FROM TAX041 ORDER BY NoPath"},
            {"TAX041_Tree", "select DutyClsNo AS ID,DutyClsCode as code,DutyClsName AS NAME,ParentDutyClsNo as ParentNo,NoPath from TAX041 where StopUseState=1 order by NoPath"},
            {"TAX041_1", "Select DutyClsNo AS ID, DutyClsName AS name, DutyClsCode AS Code FROM TAX041 WHERE DutyClsNo NOT IN (SELECT Distinct COALESCE(ParentDutyClsNo,'') FROM TAX041)"},
            {"TAX040", "Select DutyNo as ID, DutyName as Name, DutyCode as Code from TAX040 where StopUseState = 1"},
            {"TAX040_DutyMan", "Select TAX040.DutyNo as ID, TAX040.DutyName as Name, TAX040.DutyCode as Code, TAX042.EmpNo, TAX040.StopUseState From TAX040 LEFT OUTER JOIN TAX042 ON TAX042.DutyNo = TAX040.DutyNo"},
            {"TDF003", "select TaskNo as ID, TaskNo as Code, TaskExp as Name from TDF003 order by TaskNo"},
            {"TAS040", "select CostCalcMeansNo as ID,CostCalcMeansNo as Code,CostCalcMeansName as Name,StopUseState from TAS040 where StopUseState = 1 order by Code"},
            {"TAF022_2", "select ComNo as ID,ComCode as Code,ComNm as Name,MoneyStartAccountDt,StopUseState from TAF022 where MoneyStartAccountDt is not null order by ComCode,ComNm"},
            {"TAF022_3", "select ComNo as ID,ComCode as Code,ComNm as Name,CAStartAccountDt,StopUseState from TAF022 where CAStartAccountDt is not null order by ComCode,ComNm"},
            {"TAF022_5", "select ComNo as ID,ComCode as Code,ComNm as Name,PayoutStartAccountDt,StopUseState from TAF022 where PayoutStartAccountDt is not null order by ComCode,ComNm"},
            {"TAF022_6", "select ComNo as ID,ComCode as Code,ComNm as Name,ProduceStartAccountDt,StopUseState from TAF022 where ProduceStartAccountDt is not null order by ComCode,ComNm"},
            {"TAF027", "select TAF027.ID,TAF066.DeptCode as Code,TAF066.DeptNm as Name,TAF027.DeptNo,TAF027.DeptClsNo,TAF028.DeptClsName,TAF027.ListSn from TAF027 left outer join TAF066 on TAF066.DeptNo = TAF027.DeptNo left outer join TAF028 on TAF028.DeptClsNo = TAF027.DeptClsNo order by TAF027.ListSn,Code"},
            {"TAF074_2", "SELECT DISTINCT TAF074.EmpNo AS ID,TAF074.EmpCode AS Code,TAF074.EmpNm AS Name,TAF074.StopUseState,TAF074.GH,T1.DeptNo,ISNULL(T1.NoPath,'') AS NoPath FROM TAF074 LEFT OUTER JOIN (SELECT TAF183.EmpNo,TAF183.DeptNo,TAF066.NoPath FROM TAF183 LEFT OUTER JOIN TAF066 ON TAF183.DeptNo=TAF066.DeptNo WHERE TAF183.StopUseState = 1 AND TAF066.StopUseState = 1) T1 ON TAF074.EmpNo=T1.EmpNo LEFT OUTER JOIN TAQ005 ON TAF074.EmpNo = TAQ005.HandlerNo WHERE TAF074.StopUseState = 1 AND (TAQ005.LoginID <> 1 OR TAQ005.LoginID IS NULL) ORDER BY Code,Name"},
            {"TAF074_KQ", "SELECT DISTINCT TAF074.EmpNo AS ID,TAF074.EmpCode AS Code,TAF074.EmpNm AS Name,TAF074.StopUseState,TAF074.GH,T1.DeptNo,ISNULL(T1.NoPath,'') AS NoPath FROM TAF074 LEFT OUTER JOIN (SELECT TAF183.EmpNo,TAF183.DeptNo,TAF066.NoPath FROM TAF183 LEFT OUTER JOIN TAF066 ON TAF183.DeptNo=TAF066.DeptNo WHERE TAF183.StopUseState = 1 AND TAF066.StopUseState = 1) T1 ON TAF074.EmpNo=T1.EmpNo LEFT OUTER JOIN TAQ005 ON TAF074.EmpNo = TAQ005.HandlerNo WHERE TAF074.StopUseState = 1 AND (TAQ005.LoginID <> 1 OR TAQ005.LoginID IS NULL) ORDER BY Code,Name"},
            {"TAF074_DutyMan", "SELECT DISTINCT TAF074.EmpNo AS ID,TAF074.EmpCode AS Code,TAF074.EmpNm AS Name,TAF074.StopUseState,TAF074.GH,T1.DeptNo,ISNULL(T1.NoPath,'') AS NoPath FROM TAF074 LEFT OUTER JOIN (SELECT TAF183.EmpNo,TAF183.DeptNo,TAF066.NoPath FROM TAF183 LEFT OUTER JOIN TAF066 ON TAF183.DeptNo=TAF066.DeptNo WHERE TAF183.StopUseState = 1 AND TAF066.StopUseState = 1) T1 ON TAF074.EmpNo=T1.EmpNo LEFT OUTER JOIN TAQ005 ON TAF074.EmpNo = TAQ005.HandlerNo WHERE TAF074.StopUseState = 1 ORDER BY Code,Name"},
            {"TAF074_Detail", "SELECT DISTINCT TAF074.EmpNo AS ID,TAF074.EmpCode AS Code,TAF074.EmpNm AS Name,TAF074.StopUseState,TAF074.GH,T1.DeptNo,ISNULL(T1.NoPath,'') AS NoPath FROM TAF074 LEFT OUTER JOIN (SELECT TAF183.EmpNo,TAF183.DeptNo,TAF066.NoPath FROM TAF183 LEFT OUTER JOIN TAF066 ON TAF183.DeptNo=TAF066.DeptNo WHERE TAF183.StopUseState = 1 AND TAF066.StopUseState = 1) T1 ON TAF074.EmpNo=T1.EmpNo LEFT OUTER JOIN TAQ005 ON TAF074.EmpNo = TAQ005.HandlerNo WHERE TAF074.StopUseState = 1 ORDER BY Code,Name"},
            {"TAF074_Info", "SELECT DISTINCT TAF074.EmpNo AS ID,TAF074.EmpCode AS Code,TAF074.EmpNm AS Name,TAF074.StopUseState,TAF074.GH,T1.DeptNo,ISNULL(T1.NoPath,'') AS NoPath FROM TAF074 LEFT OUTER JOIN (SELECT TAF183.EmpNo,TAF183.DeptNo,TAF066.NoPath FROM TAF183 LEFT OUTER JOIN TAF066 ON TAF183.DeptNo=TAF066.DeptNo WHERE TAF183.StopUseState = 1 AND TAF066.StopUseState = 1) T1 ON TAF074.EmpNo=T1.EmpNo LEFT OUTER JOIN TAQ005 ON TAF074.EmpNo = TAQ005.HandlerNo WHERE TAF074.StopUseState = 1 ORDER BY Code,Name"},
            {"TAF074_dim", "SELECT DISTINCT TAF074.EmpNo AS ID,TAF074.EmpCode AS Code,TAF074.EmpNm AS Name,TAF074.StopUseState,TAF074.GH,T1.DeptNo,ISNULL(T1.NoPath,'') AS NoPath FROM TAF074 LEFT OUTER JOIN (SELECT TAF183.EmpNo,TAF183.DeptNo,TAF066.NoPath FROM TAF183 LEFT OUTER JOIN TAF066 ON TAF183.DeptNo=TAF066.DeptNo WHERE TAF183.StopUseState = 1 AND TAF066.StopUseState = 1) T1 ON TAF074.EmpNo=T1.EmpNo LEFT OUTER JOIN TAQ005 ON TAF074.EmpNo = TAQ005.HandlerNo ORDER BY Code,Name"},
            {"TAF074INSERT", "select TAF074.EmpNo as ID,TAF074.EmpCode as Code,TAF074.EmpNm as Name,TAF074.StopUseState from TAF074 where TAF074.StopUseState = 1 and not exists (select 1 from TAQ005 where TAQ005.HandlerNo = TAF074.EmpNo) order by Code,Name"},
            {"TAF074QUERY", "SELECT '-1' AS ID,'  ' AS Code,'<全  部>' AS Name,convert(bit,1) AS StopUseState,'' AS GH,'' AS DeptNo,'' AS NoPath UNION ALL SELECT DISTINCT TAF074.EmpNo AS ID,TAF074.EmpCode AS Code,TAF074.EmpNm AS Name,TAF074.StopUseState,TAF074.GH,T1.DeptNo,ISNULL(T1.NoPath,'') AS NoPath FROM TAF074 LEFT OUTER JOIN (SELECT TAF183.EmpNo,TAF183.DeptNo,TAF066.NoPath FROM TAF183 LEFT OUTER JOIN TAF066 ON TAF183.DeptNo=TAF066.DeptNo WHERE TAF183.StopUseState = 1 AND TAF066.StopUseState = 1) T1 ON TAF074.EmpNo=T1.EmpNo LEFT OUTER JOIN TAQ005 ON TAF074.EmpNo = TAQ005.HandlerNo ORDER BY Code,Name"},
            {"TAF074_1_QUERY", "SELECT '-1' AS ID,'  ' AS Code,'<全  部>' AS Name,convert(bit,1) AS StopUseState,'' AS GH,'' AS DeptNo,'' AS NoPath UNION ALL SELECT DISTINCT TAF074.EmpNo AS ID,TAF074.EmpCode AS Code,TAF074.EmpNm AS Name,TAF074.StopUseState,TAF074.GH,T1.DeptNo,ISNULL(T1.NoPath,'') AS NoPath FROM TAF074 LEFT OUTER JOIN (SELECT TAF183.EmpNo,TAF183.DeptNo,TAF066.NoPath FROM TAF183 LEFT OUTER JOIN TAF066 ON TAF183.DeptNo=TAF066.DeptNo WHERE TAF183.StopUseState = 1 AND TAF066.StopUseState = 1) T1 ON TAF074.EmpNo=T1.EmpNo LEFT OUTER JOIN TAQ005 ON TAF074.EmpNo = TAQ005.HandlerNo WHERE TAF074.StopUseState = 1 ORDER BY Code,Name"},
            {"TAF074_2_QUERY", "SELECT '-1' AS ID,'  ' AS Code,'<全  部>' AS Name,convert(bit,1) AS StopUseState,'' AS GH,'' AS DeptNo,'' AS NoPath UNION ALL SELECT DISTINCT TAF074.EmpNo AS ID,TAF074.EmpCode AS Code,TAF074.EmpNm AS Name,TAF074.StopUseState,TAF074.GH,T1.DeptNo,ISNULL(T1.NoPath,'') AS NoPath FROM TAF074 LEFT OUTER JOIN (SELECT TAF183.EmpNo,TAF183.DeptNo,TAF066.NoPath FROM TAF183 LEFT OUTER JOIN TAF066 ON TAF183.DeptNo=TAF066.DeptNo WHERE TAF183.StopUseState = 1 AND TAF066.StopUseState = 1) T1 ON TAF074.EmpNo=T1.EmpNo LEFT OUTER JOIN TAQ005 ON TAF074.EmpNo = TAQ005.HandlerNo WHERE (TAQ005.LoginID <> 1 OR TAQ005.LoginID IS NULL) ORDER BY Code,Name"},
            {"TAF074_QQX", "select '-1' as ID,'  ' as Code,'<全  部>' as Name,'' as HandlerNo union all select convert(varchar(20),TAQ005.LoginID) as ID,ISNULL(TAF074.EmpCode,TAQ005.HandlerNo) as Code,ISNULL(TAF074.EmpNm,TAQ005.HandlerNo) as Name,TAQ005.HandlerNo from TAQ005 left outer join TAF074 on TAF074.EmpNo = TAQ005.HandlerNo where TAQ005.LoginID <> 1 order by Code,Name"},
        },
        .menu = {
            .objects = menuObjects(),
            .catalogues = {{"19", "基础资料", "", 2}},
            .entries = menuEntries(),
        },
        .rows = {
            {"TAS040", {{"CostCalcMeansNo", "YJQ"}, {"CostCalcMeansName", "月加权平均"}, {"StopUseState", 1}}},
            {"TAS040", {{"CostCalcMeansNo", "YDJQ"}, {"CostCalcMeansName", "移动加权平均"}, {"StopUseState", 1}}},
        },
        .demoRows = {
            {"TAX015", {{"LeveledNo", "1"}, {"LeveledName", "中级"}, {"LeveledCode", "ZJ"}, {"StopUseState", 1}}},
            {"TAX016", {{"EducateTypeNo", "1"}, {"EducateTypeName", "全日制"}, {"EducateTypeCode", "QRZ"}, {"Start1State", 1}}},
            {"TAX032", {{"ConnectsNo", "1"}, {"ConnectsName", "父亲"}, {"ConnectsCode", "FQ"}, {"StopUseState", 1}}},
            {"TAX033", {{"AwardPunishClsNo", "1"}, {"AwardPunishClsName", "表彰"}, {"AwardPunishClsCode", "BZ"}, {"StopUseState", 1}}},
            {"TAX008", {{"PostKindNo", "1"}, {"PostName", "助理工程师"}, {"PostCode", "ZLGCS"}, {"ListSn", 1}, {"StopUseState", 1}}},
            {"TAX004", {{"ID", 1}, {"ManNo", "0003"}, {"PostKindNo", "1"}, {"StartDt", "2024-01-01"}, {"StopUseState", 1}}},
            // The demo rows hold the first numbers of their counters: new rows draw the next ones.
            {"NumberCounter", {{"CounterKey", "inc|taf024"}, {"Value", 4}}},
            {"NumberCounter", {{"CounterKey", "inc|taf026"}, {"Value", 4}}},
            {"NumberCounter", {{"CounterKey", "inc|taf028"}, {"Value", 4}}},
            {"NumberCounter", {{"CounterKey", "inc|tax007"}, {"Value", 3}}},
            {"NumberCounter", {{"CounterKey", "inc|tax011"}, {"Value", 2}}},
            {"NumberCounter", {{"CounterKey", "inc|tax012"}, {"Value", 2}}},
            {"NumberCounter", {{"CounterKey", "inc|tax014"}, {"Value", 2}}},
            {"NumberCounter", {{"CounterKey", "inc|tax015"}, {"Value", 1}}},
            {"NumberCounter", {{"CounterKey", "inc|tax016"}, {"Value", 1}}},
            {"NumberCounter", {{"CounterKey", "inc|tax017"}, {"Value", 4}}},
            {"NumberCounter", {{"CounterKey", "inc|tax019"}, {"Value", 3}}},
            {"NumberCounter", {{"CounterKey", "inc|tax032"}, {"Value", 1}}},
            {"NumberCounter", {{"CounterKey", "inc|tax033"}, {"Value", 1}}},
            {"NumberCounter", {{"CounterKey", "inc|tax041"}, {"Value", 2}}},
            {"TDB001", {{"ID", 1}, {"ManNo", "0003"}, {"Sex", 1}, {"BirthDt", "1995-05-20"}, {"IfMarry", 0}, {"NativePlace", "浙江杭州"}, {"NationNo", "1"}, {"BloodNo", "3"}}},
            {"NumberCounter", {{"CounterKey", "inc|tdb001"}, {"Value", 1}}},
            {"NumberCounter", {{"CounterKey", "inc|tax001"}, {"Value", 1}}},
            {"NumberCounter", {{"CounterKey", "inc|tax002"}, {"Value", 1}}},
            {"NumberCounter", {{"CounterKey", "inc|tax003"}, {"Value", 1}}},
            {"NumberCounter", {{"CounterKey", "inc|tax004"}, {"Value", 1}}},
            {"NumberCounter", {{"CounterKey", "inc|tdb003"}, {"Value", 1}}},
            {"NumberCounter", {{"CounterKey", "inc|tdb005"}, {"Value", 1}}},
            {"NumberCounter", {{"CounterKey", "inc|tax008"}, {"Value", 1}}},
            {"TAX001", {{"ID", 1}, {"EmpNo", "0003"}, {"LeveledNo", "1"}, {"Start1Dt", "2026-01-01"}, {"StopUseState", 1}}},
            {"TAX002", {{"ID", 1}, {"ManNo", "0003"}, {"WorkUnitName", "远航贸易"}, {"ServiceDept", "市场部"}, {"MajorDuty", "专员"}, {"MajorWork", "渠道推广"}, {"StartDt", "2020-07-01"}, {"StopUseDt", "2025-05-31"}}},
            {"TAX003", {{"ID", 1}, {"ManNo", "0004"}, {"EducateOrganName", "城市职业学院"}, {"EducateText", "市场营销"}, {"EducateTypeNo", "1"}, {"IfKnowledgeCertificate", 1}, {"CertificateName", "毕业证书"}, {"StartDt", "2016-09-01"}, {"StopUseDt", "2019-07-01"}}},
            {"TDB003", {{"ID", 1}, {"ManNo", "0004"}, {"ConnectsNo", "1"}, {"ConnectsManName", "王建国"}, {"ConnectsManSex", 1}}},
            {"TDB005", {{"ID", 1}, {"ManNo", "0005"}, {"AwardPunishText", "季度优秀员工"}, {"AwardPunishCause", "客户满意度第一"}, {"AwardPunishClsNo", "1"}, {"IfAward", 1}, {"StartDt", "2026-04-01"}}},
            {"TAF022", {{"ComNo", "01"}, {"ComCode", "ZGS"}, {"ComNm", "总公司"}, {"ChsCode", "总"}, {"StopUseState", 1}, {"StartAccountDt", "2026-01-01"}, {"TotalStartAccountDt", "2026-01-01"}}},
            {"TAF022", {{"ComNo", "02"}, {"ComCode", "HDFGS"}, {"ComNm", "华东分公司"}, {"ChsCode", "华东"}, {"StopUseState", 1}, {"StartAccountDt", "2026-01-01"}, {"TotalStartAccountDt", "2026-01-01"}}},
            {"TAF022", {{"ComNo", "03"}, {"ComCode", "HNFGS"}, {"ComNm", "华南分公司"}, {"ChsCode", "华南"}, {"StopUseState", 1}, {"StartAccountDt", "2026-01-01"}, {"TotalStartAccountDt", "2026-01-01"}}},
            {"TAF066", {{"DeptNo", "03"}, {"DeptCode", "YY"}, {"DeptNm", "运营中心"}, {"NoPath", "/03/"}, {"NamePath", "/运营中心/"}, {"ListSn", 3}, {"StopUseState", 1}}},
            {"TAF066", {{"DeptNo", "0301"}, {"DeptCode", "SC"}, {"DeptNm", "市场部"}, {"UP", "03"}, {"NoPath", "/03/0301/"}, {"NamePath", "/运营中心/市场部/"}, {"ListSn", 1}, {"StopUseState", 1}}},
            {"TAF066", {{"DeptNo", "030101"}, {"DeptCode", "TG"}, {"DeptNm", "推广组"}, {"UP", "0301"}, {"NoPath", "/03/0301/030101/"}, {"NamePath", "/运营中心/市场部/推广组/"}, {"ListSn", 1}, {"StopUseState", 1}}},
            {"TAF066", {{"DeptNo", "030102"}, {"DeptCode", "QD"}, {"DeptNm", "渠道组"}, {"UP", "0301"}, {"NoPath", "/03/0301/030102/"}, {"NamePath", "/运营中心/市场部/渠道组/"}, {"ListSn", 2}, {"StopUseState", 1}}},
            {"TAF066", {{"DeptNo", "0302"}, {"DeptCode", "KF"}, {"DeptNm", "客服部"}, {"UP", "03"}, {"NoPath", "/03/0302/"}, {"NamePath", "/运营中心/客服部/"}, {"ListSn", 2}, {"StopUseState", 1}}},
            {"TAF066", {{"DeptNo", "04"}, {"DeptCode", "CW"}, {"DeptNm", "财务部"}, {"NoPath", "/04/"}, {"NamePath", "/财务部/"}, {"ListSn", 4}, {"StopUseState", 1}}},
            {"TAF074", {{"EmpNo", "0003"}, {"EmpCode", "ZW"}, {"EmpNm", "张伟"}, {"GH", "G0003"}, {"StopUseState", 1}, {"AutoVerifyMark", 1}}},
            {"TAF182", {{"EmpNo", "0003"}, {"ComNo", "01"}, {"Start1dt", "2026-01-01"}, {"Start1State", 1}}, "EmpNo,ComNo"},
            {"TAF183", {{"EmpNo", "0003"}, {"ComNo", "01"}, {"DeptNo", "0302"}, {"PostNo", "2"}, {"Start1dt", "2025-06-01"}, {"StopUseDt", "2026-01-01"}, {"StopUseState", 0}}, "EmpNo,DeptNo,Start1dt"},
            {"TAF183", {{"EmpNo", "0003"}, {"ComNo", "01"}, {"DeptNo", "030101"}, {"PostNo", "1"}, {"Start1dt", "2026-01-01"}, {"StopUseState", 1}}, "EmpNo,DeptNo,Start1dt"},
            {"TAF074", {{"EmpNo", "0004"}, {"EmpCode", "WF"}, {"EmpNm", "王芳"}, {"GH", "G0004"}, {"StopUseState", 1}, {"AutoVerifyMark", 1}}},
            {"TAF182", {{"EmpNo", "0004"}, {"ComNo", "01"}, {"Start1dt", "2026-01-01"}, {"Start1State", 1}}, "EmpNo,ComNo"},
            {"TAF183", {{"EmpNo", "0004"}, {"ComNo", "01"}, {"DeptNo", "030101"}, {"PostNo", "2"}, {"Start1dt", "2026-01-01"}, {"StopUseState", 1}}, "EmpNo,DeptNo,Start1dt"},
            {"TAF074", {{"EmpNo", "0005"}, {"EmpCode", "LN"}, {"EmpNm", "李娜"}, {"GH", "G0005"}, {"StopUseState", 1}, {"AutoVerifyMark", 1}}},
            {"TAF182", {{"EmpNo", "0005"}, {"ComNo", "01"}, {"Start1dt", "2026-01-01"}, {"Start1State", 1}}, "EmpNo,ComNo"},
            {"TAF183", {{"EmpNo", "0005"}, {"ComNo", "01"}, {"DeptNo", "030102"}, {"PostNo", "3"}, {"Start1dt", "2026-01-01"}, {"StopUseState", 1}}, "EmpNo,DeptNo,Start1dt"},
            {"TAF074", {{"EmpNo", "0006"}, {"EmpCode", "LQ"}, {"EmpNm", "刘强"}, {"GH", "G0006"}, {"StopUseState", 1}, {"AutoVerifyMark", 1}}},
            {"TAF182", {{"EmpNo", "0006"}, {"ComNo", "02"}, {"Start1dt", "2026-01-01"}, {"Start1State", 1}}, "EmpNo,ComNo"},
            {"TAF183", {{"EmpNo", "0006"}, {"ComNo", "02"}, {"DeptNo", "0302"}, {"PostNo", "2"}, {"Start1dt", "2025-06-01"}, {"StopUseDt", "2026-01-01"}, {"StopUseState", 0}}, "EmpNo,DeptNo,Start1dt"},
            {"TAF183", {{"EmpNo", "0006"}, {"ComNo", "02"}, {"DeptNo", "030102"}, {"PostNo", "1"}, {"Start1dt", "2026-01-01"}, {"StopUseState", 1}}, "EmpNo,DeptNo,Start1dt"},
            {"TAF074", {{"EmpNo", "0007"}, {"EmpCode", "CJ"}, {"EmpNm", "陈静"}, {"GH", "G0007"}, {"StopUseState", 1}, {"AutoVerifyMark", 1}}},
            {"TAF182", {{"EmpNo", "0007"}, {"ComNo", "02"}, {"Start1dt", "2026-01-01"}, {"Start1State", 1}}, "EmpNo,ComNo"},
            {"TAF183", {{"EmpNo", "0007"}, {"ComNo", "02"}, {"DeptNo", "0302"}, {"PostNo", "2"}, {"Start1dt", "2026-01-01"}, {"StopUseState", 1}}, "EmpNo,DeptNo,Start1dt"},
            {"TAF074", {{"EmpNo", "0008"}, {"EmpCode", "YY"}, {"EmpNm", "杨洋"}, {"GH", "G0008"}, {"StopUseState", 1}, {"AutoVerifyMark", 1}}},
            {"TAF182", {{"EmpNo", "0008"}, {"ComNo", "02"}, {"Start1dt", "2026-01-01"}, {"Start1State", 1}}, "EmpNo,ComNo"},
            {"TAF183", {{"EmpNo", "0008"}, {"ComNo", "02"}, {"DeptNo", "0302"}, {"PostNo", "3"}, {"Start1dt", "2026-01-01"}, {"StopUseState", 1}}, "EmpNo,DeptNo,Start1dt"},
            {"TAF074", {{"EmpNo", "0009"}, {"EmpCode", "ZM"}, {"EmpNm", "赵敏"}, {"GH", "G0009"}, {"StopUseState", 1}, {"AutoVerifyMark", 1}}},
            {"TAF182", {{"EmpNo", "0009"}, {"ComNo", "01"}, {"Start1dt", "2026-01-01"}, {"Start1State", 1}}, "EmpNo,ComNo"},
            {"TAF183", {{"EmpNo", "0009"}, {"ComNo", "01"}, {"DeptNo", "0302"}, {"PostNo", "2"}, {"Start1dt", "2025-06-01"}, {"StopUseDt", "2026-01-01"}, {"StopUseState", 0}}, "EmpNo,DeptNo,Start1dt"},
            {"TAF183", {{"EmpNo", "0009"}, {"ComNo", "01"}, {"DeptNo", "04"}, {"PostNo", "1"}, {"Start1dt", "2026-01-01"}, {"StopUseState", 1}}, "EmpNo,DeptNo,Start1dt"},
            {"TAF074", {{"EmpNo", "0010"}, {"EmpCode", "HL"}, {"EmpNm", "黄磊"}, {"GH", "G0010"}, {"StopUseState", 1}, {"AutoVerifyMark", 1}}},
            {"TAF182", {{"EmpNo", "0010"}, {"ComNo", "01"}, {"Start1dt", "2026-01-01"}, {"Start1State", 1}}, "EmpNo,ComNo"},
            {"TAF183", {{"EmpNo", "0010"}, {"ComNo", "01"}, {"DeptNo", "04"}, {"PostNo", "2"}, {"Start1dt", "2026-01-01"}, {"StopUseState", 1}}, "EmpNo,DeptNo,Start1dt"},
            {"TAF074", {{"EmpNo", "0011"}, {"EmpCode", "ZJ"}, {"EmpNm", "周杰"}, {"GH", "G0011"}, {"StopUseState", 1}, {"AutoVerifyMark", 1}}},
            {"TAF182", {{"EmpNo", "0011"}, {"ComNo", "03"}, {"Start1dt", "2026-01-01"}, {"Start1State", 1}}, "EmpNo,ComNo"},
            {"TAF183", {{"EmpNo", "0011"}, {"ComNo", "03"}, {"DeptNo", "030101"}, {"PostNo", "3"}, {"Start1dt", "2026-01-01"}, {"StopUseState", 1}}, "EmpNo,DeptNo,Start1dt"},
            {"TAF074", {{"EmpNo", "0012"}, {"EmpCode", "WL"}, {"EmpNm", "吴琳"}, {"GH", "G0012"}, {"StopUseState", 1}, {"AutoVerifyMark", 1}}},
            {"TAF182", {{"EmpNo", "0012"}, {"ComNo", "03"}, {"Start1dt", "2026-01-01"}, {"Start1State", 1}}, "EmpNo,ComNo"},
            {"TAF183", {{"EmpNo", "0012"}, {"ComNo", "03"}, {"DeptNo", "0302"}, {"PostNo", "2"}, {"Start1dt", "2025-06-01"}, {"StopUseDt", "2026-01-01"}, {"StopUseState", 0}}, "EmpNo,DeptNo,Start1dt"},
            {"TAF183", {{"EmpNo", "0012"}, {"ComNo", "03"}, {"DeptNo", "0302"}, {"PostNo", "1"}, {"Start1dt", "2026-01-01"}, {"StopUseState", 1}}, "EmpNo,DeptNo,Start1dt"},
            {"TAF074", {{"EmpNo", "0013"}, {"EmpCode", "XG"}, {"EmpNm", "徐刚"}, {"GH", "G0013"}, {"StopUseState", 1}, {"AutoVerifyMark", 1}}},
            {"TAF182", {{"EmpNo", "0013"}, {"ComNo", "03"}, {"Start1dt", "2026-01-01"}, {"Start1State", 1}}, "EmpNo,ComNo"},
            {"TAF183", {{"EmpNo", "0013"}, {"ComNo", "03"}, {"DeptNo", "030102"}, {"PostNo", "2"}, {"Start1dt", "2026-01-01"}, {"StopUseState", 1}}, "EmpNo,DeptNo,Start1dt"},
            {"TAF074", {{"EmpNo", "0014"}, {"EmpCode", "SX"}, {"EmpNm", "孙笑"}, {"GH", "G0014"}, {"StopUseState", 1}, {"AutoVerifyMark", 1}}},
            {"TAF182", {{"EmpNo", "0014"}, {"ComNo", "02"}, {"Start1dt", "2026-01-01"}, {"Start1State", 1}}, "EmpNo,ComNo"},
            {"TAF183", {{"EmpNo", "0014"}, {"ComNo", "02"}, {"DeptNo", "04"}, {"PostNo", "3"}, {"Start1dt", "2026-01-01"}, {"StopUseState", 1}}, "EmpNo,DeptNo,Start1dt"},
            {"TAX007", {{"PostNo", "1"}, {"PostName", "经理"}, {"PostCode", "JL"}, {"ListSn", 1}, {"StopUseState", 1}}},
            {"TAX007", {{"PostNo", "2"}, {"PostName", "主管"}, {"PostCode", "ZG"}, {"ListSn", 2}, {"StopUseState", 1}}},
            {"TAX007", {{"PostNo", "3"}, {"PostName", "职员"}, {"PostCode", "ZY"}, {"ListSn", 3}, {"StopUseState", 1}}},
            {"TAX019", {{"MessageClsNo", "1"}, {"MessageClsName", "手机"}, {"MessageClsCode", "SJ"}, {"MobileMessageMark", 1}, {"StopUseState", 1}}},
            {"TAX019", {{"MessageClsNo", "2"}, {"MessageClsName", "家庭电话"}, {"MessageClsCode", "JTDH"}, {"StopUseState", 1}}},
            {"TAX019", {{"MessageClsNo", "3"}, {"MessageClsName", "电子邮箱"}, {"MessageClsCode", "YX"}, {"StopUseState", 1}}},
            {"TAX011", {{"NationNo", "1"}, {"NationName", "汉族"}, {"NationCode", "HZ"}, {"StopUseState", 1}}},
            {"TAX011", {{"NationNo", "2"}, {"NationName", "回族"}, {"NationCode", "HUI"}, {"StopUseState", 1}}},
            {"TAX014", {{"KnowledgeNo", "1"}, {"KnowledgeName", "本科"}, {"KnowledgeCode", "BK"}, {"StopUseState", 1}}},
            {"TAX014", {{"KnowledgeNo", "2"}, {"KnowledgeName", "硕士"}, {"KnowledgeCode", "SS"}, {"StopUseState", 1}}},
            {"TAX012", {{"PolityVisageNo", "1"}, {"PolityVisageName", "群众"}, {"PolityVisageCode", "QZ"}, {"StopUseState", 1}}},
            {"TAX012", {{"PolityVisageNo", "2"}, {"PolityVisageName", "党员"}, {"PolityVisageCode", "DY"}, {"StopUseState", 1}}},
            {"TAX017", {{"ID", 1}, {"ManNo", "0003"}, {"MessageClsNo", "1"}, {"MessageReg", "13800000003"}}},
            {"TAX017", {{"ID", 2}, {"ManNo", "0003"}, {"MessageClsNo", "2"}, {"MessageReg", "021-60000003"}}},
            {"TAX017", {{"ID", 3}, {"ManNo", "0004"}, {"MessageClsNo", "1"}, {"MessageReg", "13800000004"}}},
            {"TAX017", {{"ID", 4}, {"ManNo", "0005"}, {"MessageClsNo", "3"}, {"MessageReg", "lina@example.com"}}},
            {"TAF024", {{"ComClsNo", "1"}, {"ComClsName", "地区"}, {"ComClsCode", "DQ"}, {"NoPath", "/1/"}, {"NamePath", "/地区/"}, {"Start1State", 1}}},
            {"TAF026", {{"EmpClsNo", "1"}, {"EmpClsName", "地区"}, {"EmpClsCode", "DQ"}, {"NoPath", "/1/"}, {"NamePath", "/地区/"}, {"Start1State", 1}}},
            {"TAF028", {{"DeptClsNo", "1"}, {"DeptClsName", "地区"}, {"DeptClsCode", "DQ"}, {"NoPath", "/1/"}, {"NamePath", "/地区/"}, {"Start1State", 1}}},
            {"TAF024", {{"ComClsNo", "2"}, {"ComClsName", "华东"}, {"ComClsCode", "HD"}, {"ParentClsNo", "1"}, {"NoPath", "/1/2/"}, {"NamePath", "/地区/华东/"}, {"Start1State", 1}}},
            {"TAF026", {{"EmpClsNo", "2"}, {"EmpClsName", "华东"}, {"EmpClsCode", "HD"}, {"ParentClsNo", "1"}, {"NoPath", "/1/2/"}, {"NamePath", "/地区/华东/"}, {"Start1State", 1}}},
            {"TAF028", {{"DeptClsNo", "2"}, {"DeptClsName", "华东"}, {"DeptClsCode", "HD"}, {"ParentClsNo", "1"}, {"NoPath", "/1/2/"}, {"NamePath", "/地区/华东/"}, {"Start1State", 1}}},
            {"TAF024", {{"ComClsNo", "3"}, {"ComClsName", "规模"}, {"ComClsCode", "GM"}, {"NoPath", "/3/"}, {"NamePath", "/规模/"}, {"Start1State", 1}}},
            {"TAF026", {{"EmpClsNo", "3"}, {"EmpClsName", "规模"}, {"EmpClsCode", "GM"}, {"NoPath", "/3/"}, {"NamePath", "/规模/"}, {"Start1State", 1}}},
            {"TAF028", {{"DeptClsNo", "3"}, {"DeptClsName", "规模"}, {"DeptClsCode", "GM"}, {"NoPath", "/3/"}, {"NamePath", "/规模/"}, {"Start1State", 1}}},
            {"TAF024", {{"ComClsNo", "4"}, {"ComClsName", "大型"}, {"ComClsCode", "DX"}, {"ParentClsNo", "3"}, {"NoPath", "/3/4/"}, {"NamePath", "/规模/大型/"}, {"Start1State", 1}}},
            {"TAF026", {{"EmpClsNo", "4"}, {"EmpClsName", "大型"}, {"EmpClsCode", "DX"}, {"ParentClsNo", "3"}, {"NoPath", "/3/4/"}, {"NamePath", "/规模/大型/"}, {"Start1State", 1}}},
            {"TAF028", {{"DeptClsNo", "4"}, {"DeptClsName", "大型"}, {"DeptClsCode", "DX"}, {"ParentClsNo", "3"}, {"NoPath", "/3/4/"}, {"NamePath", "/规模/大型/"}, {"Start1State", 1}}},
            {"TAX041", {{"DutyClsNo", "1"}, {"DutyClsName", "管理职责"}, {"DutyClsCode", "GL"}, {"NoPath", "/1/"}, {"NamePath", "/管理职责/"}, {"StopUseState", 1}}},
            {"TAX041", {{"DutyClsNo", "2"}, {"DutyClsName", "业务职责"}, {"DutyClsCode", "YW"}, {"NoPath", "/2/"}, {"NamePath", "/业务职责/"}, {"StopUseState", 1}}},
            // Five duties in the two classes, four of them held.
            {"TAX040", {{"DutyNo", "1"}, {"DutyName", "部门预算"}, {"DutyCode", "BMYS"}, {"DutyClsNo", "1"}, {"DutyDescr", "编制并跟踪本部门的年度预算"}, {"WorkCriterion", "每月对比预算与实际"}, {"ListSn", 1}, {"StopUseState", 1}}},
            {"TAX040", {{"DutyNo", "2"}, {"DutyName", "人员考勤"}, {"DutyCode", "RYKQ"}, {"DutyClsNo", "1"}, {"DutyDescr", "汇总员工的出勤记录"}, {"WorkCriterion", "每月初报送上月考勤"}, {"ListSn", 2}, {"StopUseState", 1}}},
            {"TAX040", {{"DutyNo", "3"}, {"DutyName", "渠道拓展"}, {"DutyCode", "QDTZ"}, {"DutyClsNo", "2"}, {"DutyDescr", "开发新的销售渠道"}, {"WorkCriterion", "每季度新增渠道不少于两个"}, {"ListSn", 3}, {"StopUseState", 1}}},
            {"TAX040", {{"DutyNo", "4"}, {"DutyName", "客户回访"}, {"DutyCode", "KHHF"}, {"DutyClsNo", "2"}, {"DutyDescr", "回访成交客户"}, {"WorkCriterion", "成交后七日内回访"}, {"ListSn", 4}, {"StopUseState", 1}}},
            {"TAX040", {{"DutyNo", "5"}, {"DutyName", "费用审核"}, {"DutyCode", "FYSH"}, {"DutyClsNo", "1"}, {"DutyDescr", "审核报销单据"}, {"WorkCriterion", "三个工作日内审结"}, {"ListSn", 5}, {"StopUseState", 1}}},
            {"TAX042", {{"RegNo", "1"}, {"DutyNo", "1"}, {"EmpNo", "0009"}, {"DistributeTime", "2026-01-05 09:00:00"}}},
            {"TAX042", {{"RegNo", "2"}, {"DutyNo", "2"}, {"EmpNo", "0010"}, {"DistributeTime", "2026-01-05 09:00:00"}}},
            {"TAX042", {{"RegNo", "3"}, {"DutyNo", "3"}, {"EmpNo", "0003"}, {"DistributeTime", "2026-01-05 09:00:00"}}},
            {"TAX042", {{"RegNo", "4"}, {"DutyNo", "4"}, {"EmpNo", "0007"}, {"DistributeTime", "2026-01-05 09:00:00"}}},
            {"NumberCounter", {{"CounterKey", "inc|tax040"}, {"Value", 5}}},
            {"NumberCounter", {{"CounterKey", "inc|tax042"}, {"Value", 4}}},
            // Two tasks against held duties, one of them finished.
            {"TDF003", {{"TaskNo", "1"}, {"OrderManNo", "0009"}, {"OrderTime", "2026-12-01 09:00:00"}, {"TakeOnManNo", "0003"}, {"TaskExp", "整理本季度新增渠道清单"}, {"RegTime", "2026-12-01 09:00:00"}, {"RegManNo", "0009"}, {"DemandCompDt", "2026-12-15"}, {"TaskState", "1"}, {"DutyNo", "3"}}},
            {"TDF003", {{"TaskNo", "2"}, {"OrderManNo", "0009"}, {"OrderTime", "2026-11-20 09:00:00"}, {"TakeOnManNo", "0007"}, {"TaskExp", "回访十一月成交客户"}, {"RegTime", "2026-11-20 09:00:00"}, {"RegManNo", "0009"}, {"DemandCompDt", "2026-11-30"}, {"TaskState", "2"}, {"DutyNo", "4"}, {"FinishCircs", "已全部回访"}}},
            {"NumberCounter", {{"CounterKey", "inc|tdf003"}, {"Value", 2}}},
            {"TCC004", {{"ComNo", "01"}, {"YearFen", 2026}, {"MonthFen", 1}, {"OperationCheckoutState", 1}, {"OperationCheckoutDt", "2026-02-01"}, {"OperationCheckoutEmpNo", "0001"}, {"TotalCheckoutState", 1}, {"TotalCheckoutDt", "2026-02-02"}, {"TotalCheckoutEmpNo", "0001"}}, "ComNo,YearFen,MonthFen"},
            {"TAS115", {{"FunctionNo", "79"}, {"FunctionName", "员工列表显示通讯信息"}, {"StopUseState", 1}}},
            {"TAS115", {{"FunctionNo", "80"}, {"FunctionName", "员工列表显示级别、职称和职务"}, {"StopUseState", 1}}},
            {"TAS115", {{"FunctionNo", "81"}, {"FunctionName", "人事编码设置"}, {"StopUseState", 1}}},
            {"TAQ001", {{"LoginID", 2}, {"ObjectNo", 1902}, {"HandleNo", "104"}}, "LoginID,ObjectNo,HandleNo"},
            {"TAQ001", {{"LoginID", 2}, {"ObjectNo", 1902}, {"HandleNo", "201"}}, "LoginID,ObjectNo,HandleNo"},
            {"TAQ001", {{"LoginID", 2}, {"ObjectNo", 1903}, {"HandleNo", "104"}}, "LoginID,ObjectNo,HandleNo"},
            {"TAQ001", {{"LoginID", 2}, {"ObjectNo", 1950}, {"HandleNo", "104"}}, "LoginID,ObjectNo,HandleNo"},
            // He may delete archive rows but not edit them.
            {"TAQ001", {{"LoginID", 2}, {"ObjectNo", EmpRecordObject}, {"HandleNo", "204"}}, "LoginID,ObjectNo,HandleNo"},
            {"TAQ001", {{"LoginID", 2}, {"ObjectNo", 1920}, {"HandleNo", "104"}}, "LoginID,ObjectNo,HandleNo"},
            {"TAQ001", {{"LoginID", 2}, {"ObjectNo", 1920}, {"HandleNo", "201"}}, "LoginID,ObjectNo,HandleNo"},
            {"TAQ001", {{"LoginID", 2}, {"ObjectNo", 1920}, {"HandleNo", "203"}}, "LoginID,ObjectNo,HandleNo"},
            {"TAQ001", {{"LoginID", 2}, {"ObjectNo", 1920}, {"HandleNo", "204"}}, "LoginID,ObjectNo,HandleNo"},
        },
        // The personal data dialog writes the operator's own employee row, and only his.
        .ownRecords = {{"TAX017_1", 203, "TAF074", "EmpNo", "EmpNo"}},
    };
    // The demo rows above depend on each other. A counter equals the highest number its table
    // uses: TAX040 has five duties and Value 5, so a sixth demo duty needs Value 6, or the next
    // new row would draw a number already taken. A path is the parent's path plus the row's own
    // number, so 030101 under /03/0301/ has /03/0301/030101/, and NamePath follows the same rule.
    // TAF183 needs Start1dt in its key because employee 0012 has two rows in department 0302,
    // starting 2025-06-01 and 2026-01-01.
    return declaration;
}

} // namespace orvia::schema::declarations
