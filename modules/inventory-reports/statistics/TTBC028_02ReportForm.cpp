/*
 * A narrower sibling of the requisition report, built on the same base class but with its own view
 * and fewer conditions. The constructor assigns each condition control itself, and ConditionText
 * turns their choices into terms. Grouping by material class works through a level number shared
 * between InitGroupItems and GetViewSql. The restriction to auxiliary materials sits in the SQL
 * and not in the condition text, so no choice on the form can lift it.
 */
#include "modules/inventory-reports/statistics/TTBC028_02ReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/Aggregates.h"

namespace orvia::modules::inventory_reports {

namespace {

// The kinds of levels the lines' query joins.
constexpr int ProductClassLevels = 1;
constexpr int DepartmentLevels = 2;

const std::vector<TStockStatisticsForm::TColumn> Columns = {
    {"ComNm", u"公司"}, {"DeptNm", u"部门"}, {"OperationDt", u"业务日期"}, {"BlKindName", u"单据种类"}, {"BlNo", u"单据号码"},
    {"OperationTypeName", u"业务类型"}, {"ClsName", u"辅助材料分类"}, {"PrdWithinNo", u"商品内码"}, {"PrdCode", u"商品编码"},
    {"PrdNm", u"辅助材料"}, {"MainMeasUnitName", u"单位"}, {"Num", u"数量"}, {"CostSum", u"成本金额"}};

} // namespace

TTBC028_02ReportForm::TTBC028_02ReportForm(QWidget* parent) : TStockStatisticsForm(Columns, parent)
{
    NamePurchaseReport("TTBC028_02ReportForm", "辅助材料领用统计表", "RBC028_02;1", "TBC028");
    AddDateRange("业务日期:");
    // A requisition's business types and its return's.
    qOperationTypeNo = AddChooser("qOperationTypeNo", "业务类型:", "TAF080_All", Rights::OperationTypes);
    // Types of either kind are offered. ConditionText limits the bills to the same two kinds, so
    // both places change together.
    qOperationTypeNo->setFilter(QStringLiteral("(BlkindNo = 'TBC028') or (BlkindNo = 'TBC028_1')"));
    qOperationTypeNo->setFiltered(true);
    qCom = AddChooser("qCom", "公司:", "TAF022_All", Rights::Companies);
    ReportDeptNo = AddTree("ReportDeptNo", "部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    // Each row names its parent through pid. Sorting by NoPath puts a parent ahead of its children
    // as long as a child's path extends its parent's.
    PrdClassTree = AddTree("PrdClassTree", "辅助材料分类:",
                           QStringLiteral("select ClsNo as id,ClsName as name,ParentClsNo as pid ,NoPath from TAF067 Order by NoPath"), "Nopath");
    qPrd = AddChooser("qPrd", "辅助材料:", "TAF068");
}

void TTBC028_02ReportForm::FormCreate()
{
    TStockStatisticsForm::FormCreate();
    // No null check is needed, because the constructor has assigned qCom.
    ChooseFirst(*qCom);
}

void TTBC028_02ReportForm::InitGroupItems(TSelectItems& items)
{
    AddPlainItem(items, "YearMonthNo", "YearMonth", u"年月");
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    AddPlainItem(items, "OperationTypeNo", "OperationTypeName", u"业务类型");
    // Set up by hand as a levelled item: the GroupIndex has to be the class level number that
    // GetViewSql passes on.
    TSelectItem& classes = AddPlainItem(items, "ClsNo", "ClsName", u"辅助材料分类");
    classes.TagName = QStringLiteral("Prd");
    classes.GroupIndex = ProductClassLevels;
    // One more than the depth of the class tree, so a TreeDepth of 2 gives a count of 3.
    classes.SetPeriodCount(TreeDepth(QStringLiteral("SELECT NoPath FROM TAF067"), "NoPath") + 1);
    AddPlainItem(items, "PrdWithinNo", "PrdNm", u"辅助材料", true);
}

void TTBC028_02ReportForm::InitTotalVariants(TAggregateList& list)
{
    TStockStatisticsForm::InitTotalVariants(list);
    list.Add<TSumVariant>(QStringLiteral("Num"));
    list.Add<TSumVariant>(QStringLiteral("CostSum"));
    list.Add<TDownVariant>(QStringLiteral("PrdCode"), QString(), false);
}

// The last argument is a WHERE clause here, so a further join would have to stand before it. A
// line whose mark is null fails the comparison and drops out as well.
void TTBC028_02ReportForm::GetViewSql(TSelectItems& items, QString& sql)
{
    // Only the auxiliary materials' lines, whatever the conditions.
    sql = LinesWithLevels(items, "VBC028_02", DepartmentLevels, ProductClassLevels, {}, QStringLiteral(" WHERE VBC028_02.AssistMaterialMark = 1"));
}

QString TTBC028_02ReportForm::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, "OperationDt");
    AddKeysTerm(terms, *qOperationTypeNo, "OperationTypeNo");
    AddKeysTerm(terms, *qCom, "ComNo");
    AddDepartmentTerm(terms, *ReportDeptNo);
    AddKeysTerm(terms, *qPrd, "PrdWithinNo");
    // Without a result from the tree there is no class condition. Otherwise its class numbers go
    // into a single IN term.
    if (auto classes = TreeKeys(*PrdClassTree, QStringLiteral("SELECT ClsNo FROM TAF067 WHERE %1")))
        terms.Add({ReportTerm::In, QStringLiteral("ClsNo"), *classes});
    AddBillStatesTerm(terms, QStringLiteral("TBC028,TBC028_1"));
    return terms.Text();
}

} // namespace orvia::modules::inventory_reports
