/*
 * Builds the monthly report on auxiliary materials from the view VEC009_03. The date range,
 * company and department form the filter, and the department and class levels are joined on for
 * grouping. The stock, usage and cost columns are then summed for the levels chosen. The product
 * code is handled apart from the sums and can be a link only where the deepest group is a single
 * material.
 */
#include "modules/production/reports/TTEC008ReportForm.h"

#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QFormLayout>

namespace orvia::modules::production {

namespace {

// InitGroupItems and GetViewSql share these counts, so the levels offered match the levels joined.
constexpr int ProductClassLevels = 1;
constexpr int DepartmentLevels = 3;

const QString MaterialClasses =
    QStringLiteral("select ClsNo as id,ClsName as name,ParentClsNo as pid ,NoPath from TAF067 Order by NoPath");

const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"ComNm", u"公司"},           {"DeptNm", u"部门"},           {"DtYearMonth", u"盘存年月"},      {"ClsName", u"辅助材料分类"},
    {"PrdNm", u"辅助材料名称"},   {"PrdCode", u"辅助材料编码"},   {"StartStock", u"月初结存"},       {"StartCost", u"月初结存成本"},
    {"LeadNum", u"领用数量"},     {"DrawCost", u"领用成本"},      {"AddupWithdrawalNum", u"退料数量"}, {"WithdrawalCost", u"退料成本"},
    {"EndStock", u"期末结存"},    {"StockCost", u"期末结存成本"}, {"WasteNum", u"实际消耗"},         {"WasteCost", u"消耗成本"}};

// InitTotalVariants adds a sum for each name here, so a new number column in Columns needs its
// field name in this list too if it is to be totalled.
const char* const Sums[] = {"StartStock", "StartCost", "LeadNum", "DrawCost", "AddupWithdrawalNum",
                            "WithdrawalCost", "EndStock", "StockCost", "WasteNum", "WasteCost"};

} // namespace

TTEC008ReportForm::TTEC008ReportForm(QWidget* parent) : TOrderLinesReportForm(Columns, parent)
{
    NameReport("TTEC008ReportForm", "辅助材料统计表", "PRO_TEC008;1");
    LogBlKindNo = QStringLiteral("TEC008");
    qCom = AddChooser("qCom", "公司:", "TAF022_6", Rights::Companies);
    ReportDeptNo = AddTree("ReportDeptNo", "部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    AddDateRange("日期区间:");
    PrdClassTree = AddTree("PrdClassTree", "辅助材料分类:", MaterialClasses, "Nopath");
    // ConditionText reads no keys from this tree, so it never narrows the report. Its label is a
    // separate widget in the form layout and has to be hidden as well, or it would stand alone in
    // the row.
    PrdClassTree->hide();
    if (QWidget* label = ConditionRows()->labelForField(PrdClassTree)) label->hide();
}

void TTEC008ReportForm::InitGroupItems(TSelectItems& items)
{
    SetDateGroupItem(items.Add(), QStringLiteral("OperationDt"), QStringLiteral("业务日期"));
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    TSelectItem& classes = AddPlainItem(items, "ClsNo", "ClsName", u"辅助材料分类");
    classes.TagName = QStringLiteral("Prd");
    classes.GroupIndex = ProductClassLevels;
    classes.SetPeriodCount(TreeDepth(QStringLiteral("SELECT NoPath FROM TAF067"), "NoPath") + 1);
    AddPlainItem(items, "PrdWithinNo", "PrdNm", u"辅助材料名称", true);
}

QString TTEC008ReportForm::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, "OperationDt");
    AddKeysTerm(terms, *qCom, "ComNo");
    AddDepartmentTerm(terms, *ReportDeptNo);
    return terms.Text();
}

void TTEC008ReportForm::GetViewSql(TSelectItems& items, QString& sql)
{
    // Style 120 writes a date as yyyy-mm-dd and the seven characters keep yyyy-mm, so the days of
    // one month share one DtYearMonth. The left joins keep rows without a matching department or
    // class in the sums.
    sql = QStringLiteral("SELECT VEC009_03.*,CONVERT(VARCHAR(7),OperationDt,120) AS DtYearMonth,Dept.*,brd.* FROM VEC009_03 left join (") +
          BuildDeptLevelSql(items, DepartmentLevels, 2) + QStringLiteral(") as Dept on Dept.DeptNo_2=VEC009_03.DeptNo left join (") +
          BuildProductClassSql(items, ProductClassLevels) + QStringLiteral(") as brd on brd.PrdWithinNo_2=VEC009_03.PrdWithinNo");
}

void TTEC008ReportForm::InitTotalVariants(TAggregateList& list)
{
    TOrderLinesReportForm::InitTotalVariants(list);
    for (const char* sum : Sums) list.Add<TSumVariant>(QString::fromLatin1(sum));
    list.Add<TDownVariant>(QStringLiteral("PrdCode"), QString(), false);
}

void TTEC008ReportForm::CanLinkColumn(TVariant& aggregate, bool& include)
{
    if (aggregate.EffectField.compare(u"PrdCode", Qt::CaseInsensitive) != 0) return;
    // A group above the material level can hold several codes, so one code could not stand for it.
    include = DeepestGroupIs("PrdNm");
}

} // namespace orvia::modules::production
