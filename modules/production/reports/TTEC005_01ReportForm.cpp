/*
 * Builds a report on the working hours of completed job operations from the view VEB005_01. The
 * constructor makes the condition controls, and ConditionText turns the dates, company, department
 * and operator chosen there into filter terms. GetViewSql joins the view to subqueries for the
 * department and class levels, shaped by the same grouping items that InitGroupItems sets up. The
 * level constants and field names tie these steps together, so a level or field changed in one has
 * to be changed in the others.
 */
#include "modules/production/reports/TTEC005_01ReportForm.h"

#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

namespace orvia::modules::production {

namespace {

// Both counts go into the grouping items and into the SQL builders of GetViewSql, so the levels
// offered and the levels joined stay equal.
constexpr int DepartmentLevels = 2;
constexpr int ProductClassLevels = 3;

const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"ComNm", u"公司"},           {"DeptNm", u"部门"},           {"YearMonth", u"年月"},        {"ClsName", u"产品分类"},
    {"PrdCatenaName", u"产品系列"}, {"PrdNm", u"产品"},           {"WorkingProName", u"工序"},   {"ProduceManNm", u"操作员"},
    {"WorkingProcedureNum", u"完成工序数"}, {"StandardWorkTime", u"标准工时"}, {"AvailabilityTime", u"有效工时"}};

} // namespace

TTEC005_01ReportForm::TTEC005_01ReportForm(QWidget* parent) : TOrderLinesReportForm(Columns, parent)
{
    NameReport("TTEC005_01ReportForm", "生产工时统计表", "PRO_VEB005_01;1");
    LogBlKindNo = QStringLiteral("TEB004");
    AddDateRange("日期区间:");
    qCom = AddChooser("qCom", "公司:", "TAF022_All", Rights::Companies);
    ReportDeptNo = AddTree("ReportDeptNo", "部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    QProduceMan = AddChooser("QProduceMan", "生产人员:", "TAF074", Rights::Employees);
}

void TTEC005_01ReportForm::InitGroupItems(TSelectItems& items)
{
    AddPlainItem(items, "YearMonthNo", "YearMonth", u"年月");
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    TSelectItem& classes = AddPlainItem(items, "ClsNo", "ClsName", u"产品分类");
    classes.TagName = QStringLiteral("Prd");
    classes.GroupIndex = ProductClassLevels;
    // The count follows the class table: a TreeDepth result of 3 gives 4 periods.
    classes.SetPeriodCount(TreeDepth(QStringLiteral("SELECT NoPath FROM TAF067"), "NoPath") + 1);
    AddPlainItem(items, "ProduceManNo", "ProduceManNm", u"人员");
    AddPlainItem(items, "PrdWithinNo", "PrdNm", u"产品");
    AddPlainItem(items, "WorkingProNo", "WorkingProName", u"工序", true);
}

QString TTEC005_01ReportForm::ConditionText()
{
    // Completed from 00:00 of the first day up to, not including, 00:00 of the day after the last.
    ReportTerms terms;
    AddDateTerms(terms, "CompleteTime");
    AddKeysTerm(terms, *qCom, "ComNo");
    AddDepartmentTerm(terms, *ReportDeptNo);
    AddKeysTerm(terms, *QProduceMan, "ProduceManNo");
    return terms.Text();
}

void TTEC005_01ReportForm::GetViewSql(TSelectItems& items, QString& sql)
{
    // Left joins keep lines whose department or product has no match, so their hours still reach
    // the totals. The subqueries must give one row per DeptNo_2 and PrdWithinNo_2, or a line would
    // be summed twice.
    sql = QStringLiteral("select TMP.*,Dept.*,Prd.* from VEB005_01 AS TMP left join (") + BuildDeptLevelSql(items, DepartmentLevels, 2) +
          QStringLiteral(") as Dept on Dept.DeptNo_2=TMP.DeptNo left join (") + BuildProductClassSql(items, ProductClassLevels) +
          QStringLiteral(") as Prd on Prd.PrdWithinNo_2=TMP.PrdWithinNo ");
}

void TTEC005_01ReportForm::InitTotalVariants(TAggregateList& list)
{
    TOrderLinesReportForm::InitTotalVariants(list);
    for (const char* sum : {"WorkingProcedureNum", "AvailabilityTime"}) list.Add<TSumVariant>(QString::fromLatin1(sum));
}

} // namespace orvia::modules::production
