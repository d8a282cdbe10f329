/*
 * Prepares a report on drawn materials that is limited to auxiliary ones, whatever the user
 * chooses, by a fixed clause in GetViewSql. The optional conditions come from ConditionText, which
 * reads the controls made in the constructor. InitGroupItems and GetViewSql have to agree on the
 * level constants, because the level fields offered for grouping are supplied by the joined
 * subqueries.
 */
#include "modules/production/reports/TTEC001_02ReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

namespace orvia::modules::production {

namespace {

constexpr int ProductClassLevels = 1;
constexpr int DepartmentLevels = 2;

const QString MaterialClasses =
    QStringLiteral("select ClsNo as id,ClsName as name,ParentClsNo as pid ,NoPath from TAF067 Order by NoPath");

const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"ComNm", u"公司"},         {"DeptNm", u"部门"},           {"OperationDt", u"业务日期"}, {"BlKindName", u"单据类型"},
    {"BlNo", u"单据号"},        {"OperationTypeName", u"业务类型"}, {"ClsName", u"辅助材料分类"}, {"PrdWithinNo", u"辅助材料内码"},
    {"PrdCode", u"辅助材料编码"}, {"PrdNm", u"辅助材料"},       {"MainMeasUnitName", u"单位"}, {"Num", u"领料数量"},
    {"CostSum", u"领料成本"}};

} // namespace

TTEC001_02ReportForm::TTEC001_02ReportForm(QWidget* parent) : TOrderLinesReportForm(Columns, parent)
{
    NameReport("TTEC001_02ReportForm", "辅助材料领料统计表", "REC001_02;1");
    LogBlKindNo = QStringLiteral("TEC001");
    AddDateRange("业务日期:");
    qOperationTypeNo = AddChooser("qOperationTypeNo", "业务类型:", "TAF080_All", Rights::OperationTypes);
    qCom = AddChooser("qCom", "公司:", "TAF022_All", Rights::Companies);
    ReportDeptNo = AddTree("ReportDeptNo", "部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    qPrd = AddChooser("qPrd", "辅助材料:", "TAF068");
    PrdClassTree = AddTree("PrdClassTree", "辅助材料分类:", MaterialClasses, "Nopath");
    qOperationTypeNo->OnDropDown = [this] { qOperationTypeNoEnter(); };
    // The handler runs again each time the list drops down; this first call puts the filter in
    // place before the list has ever been opened.
    qOperationTypeNoEnter();
}

void TTEC001_02ReportForm::qOperationTypeNoEnter()
{
    qOperationTypeNo->setFilter(QStringLiteral("BlKindNo = 'TEC001' OR BlKindNo = 'TEC001_1'"));
    qOperationTypeNo->setFiltered(true);
}

void TTEC001_02ReportForm::InitGroupItems(TSelectItems& items)
{
    SetDateGroupItem(items.Add(), QStringLiteral("OperationDt"), QStringLiteral("业务日期"));
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    AddPlainItem(items, "OperationTypeNo", "OperationTypeName", u"业务类型");
    TSelectItem& classes = AddPlainItem(items, "ClsNo", "ClsName", u"辅助材料分类");
    classes.TagName = QStringLiteral("Prd");
    classes.GroupIndex = ProductClassLevels;
    classes.SetPeriodCount(TreeDepth(QStringLiteral("SELECT NoPath FROM TAF067"), "NoPath") + 1);
    AddPlainItem(items, "PrdWithinNo", "PrdNm", u"辅助材料", true);
}

QString TTEC001_02ReportForm::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, "OperationDt");
    AddKeysTerm(terms, *qOperationTypeNo, "OperationTypeNo");
    AddKeysTerm(terms, *qCom, "ComNo");
    AddDepartmentTerm(terms, *ReportDeptNo);
    AddKeysTerm(terms, *qPrd, "PrdWithinNo");
    // The term is added only if TreeKeys returns a key list, so without one the classes are not
    // narrowed. The test also has to come before the result is dereferenced.
    if (auto classes = TreeKeys(*PrdClassTree, QStringLiteral("SELECT ClsNo FROM TAF067 WHERE %1")))
        terms.Add({ReportTerm::In, QStringLiteral("ClsNo"), *classes});
    AddBillStatesTerm(terms, QStringLiteral("TBC028,TBC028_1"));
    return terms.Text();
}

void TTEC001_02ReportForm::GetViewSql(TSelectItems& items, QString& sql)
{
    // The left joins keep rows without a matching department or class. The text already ends in a
    // WHERE clause, so a further condition written straight after it must continue with AND.
    sql = QStringLiteral("select * from VEC001_03 left join (") + BuildDeptLevelSql(items, DepartmentLevels, 2) +
          QStringLiteral(") as Dept on Dept.DeptNo_2=VEC001_03.DeptNo left join (") + BuildProductClassSql(items, ProductClassLevels) +
          QStringLiteral(") as brd on brd.PrdWithinNo_2=VEC001_03.PrdWithinNo WHERE AssistMaterialMark = 1");
}

void TTEC001_02ReportForm::InitTotalVariants(TAggregateList& list)
{
    TOrderLinesReportForm::InitTotalVariants(list);
    for (const char* sum : {"Num", "CostSum"}) list.Add<TSumVariant>(QString::fromLatin1(sum));
    // A product code is text and cannot be summed, so it gets a different aggregate from the
    // quantity and the cost.
    list.Add<TDownVariant>(QStringLiteral("PrdCode"), QString(), false);
}

void TTEC001_02ReportForm::CanLinkColumn(TVariant& aggregate, bool& include)
{
    // Columns other than PrdCode leave with include as the caller set it. For PrdCode the link
    // depends on the deepest group being the material, because a group above that level may hold
    // several codes.
    if (aggregate.EffectField.compare(u"PrdCode", Qt::CaseInsensitive) != 0) return;
    include = DeepestGroupIs("PrdNm");
}

} // namespace orvia::modules::production
