/*
 * Prepares a view of material quotas and issues for grouping and totals. The constructor lays out
 * the condition controls, and ConditionText turns whatever is filled in there into filter terms.
 * InitGroupItems offers the levels to sum by, and GetViewSql builds its two level subqueries from
 * those items, so both have to use the same level constants. InitTotalVariants names the
 * quantities that are added up.
 */
#include "modules/production/reports/TTEC001ReportFrom.h"

#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::production {

namespace {

constexpr int DepartmentLevels = 2;
constexpr int ProductClassLevels = 3;

const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"ComNm", u"公司"}, {"DeptNm", u"部门"}, {"OperationDt", u"业务日期"}, {"OperationTypeName", u"业务类型"},
    {"OrderBlNo", u"生产订单号"}, {"ArrangeBlNo", u"排产订单号"}, {"ClsName", u"商品类别"}, {"InclusivePrdNm", u"材料"},
    {"RationNum", u"定额数量"}, {"DrawNum", u"领料数量"}, {"BackDrawNum", u"退料数量"}, {"UnDrawNum", u"未领数量"},
    {"LossNum", u"报损数量"}};

} // namespace

TTEC001ReportFrom::TTEC001ReportFrom(QWidget* parent) : TOrderLinesReportForm(Columns, parent)
{
    NameReport("TTEC001ReportFrom", "生产定额领料情况统计表", "REC001;1");
    LogBlKindNo = QStringLiteral("TEB001");
    qCom = AddChooser("qCom", "公司:", "TAF022_All", Rights::Companies);
    ReportDeptNo = AddTree("ReportDeptNo", "部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    AddDateRange("日期区间:");
    // The captions are UTF-8 literals with Chinese text and need fromUtf8; the object names are
    // plain ASCII, for which fromLatin1 is enough.
    const auto numberEdit = [this](const char* name, const char* caption) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        ConditionRows()->addRow(QString::fromUtf8(caption), edit);
        return edit;
    };
    FQWithdrawalBN = numberEdit("FQWithdrawalBN", "生产订单号:");
    wwDBEdit1 = numberEdit("wwDBEdit1", "排产单号:");
}

void TTEC001ReportFrom::InitGroupItems(TSelectItems& items)
{
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    SetDateGroupItem(items.Add(), QStringLiteral("OrderDt"), QStringLiteral("业务日期"));
    AddPlainItem(items, "OrderOperationTypeNo", "OperationTypeName", u"业务类型");
    AddPlainItem(items, "OrderBlNo", "OrderBlNo", u"生产订单号");
    AddPlainItem(items, "ArrangeBlNo", "ArrangeBlNo", u"排产订单号");
    TSelectItem& classes = AddPlainItem(items, "ClsNo", "ClsName", u"商品类别");
    classes.TagName = QStringLiteral("Cls");
    classes.GroupIndex = ProductClassLevels;
    // The count comes from the class tree itself, so a deeper tree needs no change here: a
    // TreeDepth of 3 gives a count of 4.
    classes.SetPeriodCount(TreeDepth(QStringLiteral("SELECT NoPath FROM TAF067"), "NoPath") + 1);
    AddPlainItem(items, "InclusivePrdNo", "InclusivePrdNm", u"商品", true).Fixed = true;
}

QString TTEC001ReportFrom::ConditionText()
{
    ReportTerms terms;
    AddKeysTerm(terms, *qCom, "ComNo");
    AddDateTerms(terms, "OrderDt");
    AddDepartmentTerm(terms, *ReportDeptNo);
    // A box left blank or holding only spaces adds no term. Spaces around a number are cut off,
    // since they would otherwise become part of the prefix looked for.
    for (const auto& [edit, field] : {std::pair{FQWithdrawalBN, "OrderBlNo"}, {wwDBEdit1, "ArrangeBlNo"}})
        if (const QString typed = edit->text().trimmed(); !typed.isEmpty())
            terms.Add({ReportTerm::StartsWith, QString::fromLatin1(field), {typed}});
    AddBillStateTerm(terms, QStringLiteral("TEB001"));
    return terms.Text();
}

void TTEC001ReportFrom::GetViewSql(TSelectItems& items, QString& sql)
{
    // Left joins keep a view row whose department or material finds no match in the level
    // subqueries; an inner join would drop its quantities from the totals.
    sql = QStringLiteral("select TMP.*,Dept.*,Prd.* from VEB002_01 AS TMP left join (") + BuildDeptLevelSql(items, DepartmentLevels, 2) +
          QStringLiteral(") as Dept on Dept.DeptNo_2=TMP.DeptNo left join (") + BuildProductClassSql(items, ProductClassLevels) +
          QStringLiteral(") as Prd on Prd.PrdWithinNo_2=TMP.InclusivePrdNo ");
}

void TTEC001ReportFrom::InitTotalVariants(TAggregateList& list)
{
    TOrderLinesReportForm::InitTotalVariants(list);
    for (const char* sum : {"RationNum", "DrawNum", "BackDrawNum", "UnDrawNum", "LossNum"}) list.Add<TSumVariant>(QString::fromLatin1(sum));
}

} // namespace orvia::modules::production
