/*
 * Builds the report on how far production orders have been carried out, from the view VEB001_02.
 * The constructor creates the condition controls, ConditionText turns the filled ones into a
 * filter, and InitGroupItems offers the levels to group by. GetViewSql joins the view with
 * department and product class levels according to those items, and InitTotalVariants names the
 * columns that are totalled per group.
 */
#include "modules/production/reports/TTEB001ReportFormEx.h"

#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::production {

namespace {

// Used both for the group items and for the joined SQL, which must agree on the number of levels;
// the same holds for ProductClassLevels.
constexpr int DepartmentLevels = 2;
constexpr int ProductClassLevels = 3;

const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"ComNm", u"公司"},          {"DeptNm", u"部门"},          {"OrderDt", u"业务日期"},      {"BlNo", u"生产订单号"},
    {"ClsName", u"产品分类"},    {"PrdNm", u"产品名称"},       {"PrdCode", u"产品简称"},      {"PartsMarkName", u"产品属性"},
    {"ActiveStateName", u"订单状态"}, {"Num", u"订单数量"},    {"ArrangeNum", u"已排产数量"}, {"UnArrangeNum", u"未排产数量"},
    {"CompleteNum", u"完工数量"}, {"MakingNum", u"在制数量"},  {"UnPrdInStNum", u"未入库数量"}, {"PrdInStNum", u"入库数量"},
    {"ExCheckNum", u"合格数量"},  {"NeedCheckNum", u"待检数量"}};

} // namespace

TTEB001ReportFormEx::TTEB001ReportFormEx(QWidget* parent) : TOrderLinesReportForm(Columns, parent)
{
    NameReport("TTEB001ReportFormEx", "生产订单执行情况统计表", "REB001;1");
    LogBlKindNo = QStringLiteral("TEB001");
    AddDateRange("业务日期:");
    qCom = AddChooser("qCom", "公司:", "TAF022_All", Rights::Companies);
    ReportDeptNo = AddTree("ReportDeptNo", "部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    ProduceOrderNo = new QLineEdit(this);
    ProduceOrderNo->setObjectName(QStringLiteral("ProduceOrderNo"));
    ConditionRows()->addRow(QStringLiteral("生产订单号:"), ProduceOrderNo);
    qPrd = AddChooser("qPrd", "产品:", "TAF068");
    // Captions and values pair up by position. The first choice stands for no restriction and is
    // skipped in ConditionText.
    OrdState = AddRadio("OrdState", "订单状态:", {QStringLiteral("全部"), QStringLiteral("已关闭"), QStringLiteral("未关闭")},
                        {QStringLiteral(""), QStringLiteral("0"), QStringLiteral("1")});
    PartsMark = AddRadio("PartsMark", "产品属性:", {QStringLiteral("全部"), QStringLiteral("产成品"), QStringLiteral("部件")},
                         {QStringLiteral(""), QStringLiteral("0"), QStringLiteral("1")});
}

void TTEB001ReportFormEx::InitGroupItems(TSelectItems& items)
{
    SetDateGroupItem(items.Add(), QStringLiteral("OrderDt"), QStringLiteral("业务日期"));
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    AddPlainItem(items, "BlNo_2", "BlNo_2", u"生产订单号");
    TSelectItem& classes = AddPlainItem(items, "ClsNo", "ClsName", u"产品分类");
    classes.TagName = QStringLiteral("Cls");
    classes.GroupIndex = ProductClassLevels;
    // The number of class levels on offer follows the depth of the class tree as it is stored, so
    // deeper classes need no change here.
    classes.SetPeriodCount(TreeDepth(QStringLiteral("SELECT NoPath FROM TAF067"), "NoPath") + 1);
    AddPlainItem(items, "PrdWithinNo", "PrdNm", u"产品", true).Fixed = true;
}

QString TTEB001ReportFormEx::ConditionText()
{
    ReportTerms terms;
    AddKeysTerm(terms, *qCom, "ComNo");
    AddDateTerms(terms, "OrderDt");
    AddDepartmentTerm(terms, *ReportDeptNo);
    AddKeysTerm(terms, *qPrd, "PrdWithinNo");
    // The typed text is matched as a beginning: MO12 finds MO12 and MO1205 but not XMO12. Blank
    // input adds no condition.
    if (const QString typed = ProduceOrderNo->text().trimmed(); !typed.isEmpty())
        terms.Add({ReportTerm::StartsWith, QStringLiteral("BlNo"), {typed}});
    // An index above 0 rules out both the first choice and a group with nothing selected. Choosing
    // "已关闭" adds ActiveStateNo equal to 0, choosing "部件" adds PartsMark equal to 1.
    for (const auto& [radio, field] : {std::pair{OrdState, "ActiveStateNo"}, {PartsMark, "PartsMark"}})
        if (radio->ItemIndex() > 0) terms.Add({ReportTerm::Equals, QString::fromLatin1(field), {radio->Value()}});
    AddBillStateTerm(terms, QStringLiteral("TEB001"));
    return terms.Text();
}

// Left joins keep an order line whose department or product has no match in the level queries, so
// the totals do not lose it. The aliases TMP, Dept and Prd each add their columns to one result.
void TTEB001ReportFormEx::GetViewSql(TSelectItems& items, QString& sql)
{
    sql = QStringLiteral("select TMP.*,Dept.*,Prd.* from VEB001_02 AS TMP left join (") + BuildDeptLevelSql(items, DepartmentLevels, 2) +
          QStringLiteral(") as Dept on Dept.DeptNo_2=TMP.DeptNo left join (") + BuildProductClassSql(items, ProductClassLevels) +
          QStringLiteral(") as Prd on Prd.PrdWithinNo_2=TMP.PrdWithinNo ");
}

void TTEB001ReportFormEx::InitTotalVariants(TAggregateList& list)
{
    TOrderLinesReportForm::InitTotalVariants(list);
    // These are the quantity columns of the table above. Each group shows plain sums, so lines
    // with 10 and 5 scheduled give 15; a new quantity column needs an entry in both places.
    for (const char* sum : {"Num", "ArrangeNum", "UnArrangeNum", "CompleteNum", "MakingNum", "PrdInStNum", "UnPrdInStNum", "ExCheckNum", "NeedCheckNum"})
        list.Add<TSumVariant>(QString::fromLatin1(sum));
}

} // namespace orvia::modules::production
