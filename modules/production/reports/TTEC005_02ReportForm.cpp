/*
 * Builds the report on finished-goods receipts from the view VEC005_03, with quantities, costs and
 * qualification rates. The constructor makes the condition controls and ConditionText reads them
 * back as filter terms. InitGroupItems offers the grouping levels, and GetViewSql joins the
 * department and class levels those items ask for. Quantities and costs are summed, while the
 * rates are worked out as divisions and turned into percent text only for display. Brand and
 * series appear as levels only when function 50 is in use, though their filters are there in
 * either case.
 */
#include "modules/production/reports/TTEC005_02ReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/db/Field.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QCheckBox>
#include <QFormLayout>

namespace orvia::modules::production {

namespace {

constexpr int ProductClassLevels = 1;
constexpr int DepartmentLevels = 3;

// The tree takes its nodes from id, name and pid. NoPath is selected too because AddTree is given
// it as the path column.
const QString ProductClasses =
    QStringLiteral("select ClsNo as id,ClsName as name,ParentClsNo as pid ,NoPath from TAF067 Order by NoPath");

const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"BlKindName", u"单据类型"}, {"BlNo", u"单据号"}, {"ComNm", u"公司"}, {"DeptNm", u"部门"}, {"EmpNm", u"成品入库人"},
    {"InStDt", u"成品入库时间"}, {"CommonMaterialApport", u"公共分摊费用"}, {"ProduceChargeApport", u"生产分摊费用"}, {"Cost", u"成本"},
    {"InStCost", u"入库成本"}, {"ArrangeProDrawCost", u"领料成本"}, {"PrdWithinNo", u"产品内码"}, {"PrdNm", u"产品"},
    {"PrdCode", u"产品编码"}, {"ClsName", u"产品类别"}, {"PrdBrdNm", u"产品品牌"}, {"PrdCatenaName", u"产品系列"},
    {"Num", u"入库数量"}, {"ExaQualityEligibleNum", u"合格数量"}, {"NoExaQualityEligibleNum", u"不合格数量"},
    {"InDepotNum", u"已入库数量"}, {"ExaQualityEligibleRate", u"合格率"}, {"NoExaQualityEligibleRate", u"不合格率"}};

} // namespace

TTEC005_02ReportForm::TTEC005_02ReportForm(QWidget* parent) : TOrderLinesReportForm(Columns, parent)
{
    NameReport("TTEC005_02ReportForm", "成品入库统计表", "REC005_01;1");
    LogBlKindNo = QStringLiteral("TEC005");
    AddDateRange("入库日期:");
    qCom = AddChooser("qCom", "公司:", "TAF022_6", Rights::Companies);
    ReportDeptNo = AddTree("ReportDeptNo", "部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    qEmp = AddChooser("qEmp", "成品入库人:", "TAF074_All", Rights::Employees);
    // Captions and values pair up by position: 全部 with QB, 成品 with CP, 部件 with BJ. ConditionText
    // compares the values, so a reordered list must be reordered in both places.
    ProductProperty = AddRadio("ProductProperty", "产品属性:", {QStringLiteral("全部"), QStringLiteral("成品"), QStringLiteral("部件")},
                               {QStringLiteral("QB"), QStringLiteral("CP"), QStringLiteral("BJ")});
    UnCheckProduct = new QCheckBox(this);
    UnCheckProduct->setObjectName(QStringLiteral("UnCheckProduct"));
    // Checked at the start, so the first query is not narrowed by PrdCompleteCheckMark.
    UnCheckProduct->setChecked(true);
    ConditionRows()->addRow(QStringLiteral("包含免检产品:"), UnCheckProduct);
    qBrand = AddChooser("qBrand", "产品品牌:", "TAF064_All");
    PrdClassTree = AddTree("PrdClassTree", "产品类别:", ProductClasses, "Nopath");
    qPrd = AddChooser("qPrd", "产品:", "TAF068");
    qCatena = AddChooser("qCatena", "产品系列:", "TAF065_All");
}

void TTEC005_02ReportForm::FormShow()
{
    TOrderLinesReportForm::FormShow();
    ShowFirstCompany();
}

void TTEC005_02ReportForm::InitGroupItems(TSelectItems& items)
{
    // The switch is read each time the items are built and before the first is added, since it
    // decides on both the brand and the series level. Without a data module the check gets a null
    // connection.
    m_brands = IsFunctionInUse(QStringLiteral("50"), DataModule() ? &DataModule()->DBConn : nullptr);
    SetDateGroupItem(items.Add(), QStringLiteral("InStDt"), QStringLiteral("成品入库时间"));
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    AddPlainItem(items, "EmpNo", "EmpNm", u"成品入库人");
    if (m_brands) AddPlainItem(items, "BrdNo", "PrdBrdNm", u"产品品牌");
    TSelectItem& classes = AddPlainItem(items, "ClsNo", "ClsName", u"产品类别");
    classes.TagName = QStringLiteral("Prd");
    classes.GroupIndex = ProductClassLevels;
    classes.SetPeriodCount(TreeDepth(QStringLiteral("SELECT NoPath FROM TAF067"), "NoPath") + 1);
    if (m_brands) AddPlainItem(items, "PrdCatenaNo", "PrdCatenaName", u"产品系列");
    AddPlainItem(items, "PrdWithinNo", "PrdNm", u"产品", true);
}

QString TTEC005_02ReportForm::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, "InStDt");
    // CP and BJ each ask for their own mark to be 1. QB or any other value adds no term, so the
    // products are not narrowed by property.
    if (const QString property = ProductProperty->Value().trimmed(); property == u"CP")
        terms.Add({ReportTerm::Equals, QStringLiteral("FinishedProductMark"), {QStringLiteral("1")}});
    else if (property == u"BJ")
        terms.Add({ReportTerm::Equals, QStringLiteral("PartsMark"), {QStringLiteral("1")}});
    // Checked means no term at all, not a test for 0, so products with and without completion
    // inspection both stay in.
    if (!UnCheckProduct->isChecked()) terms.Add({ReportTerm::Equals, QStringLiteral("PrdCompleteCheckMark"), {QStringLiteral("1")}});
    AddKeysTerm(terms, *qCom, "ComNo");
    AddKeysTerm(terms, *qEmp, "EmpNo");
    AddKeysTerm(terms, *qPrd, "PrdWithinNo");
    // The filter uses the view's own PrdBrdNo, while the brand level groups by BrdNo, the text
    // copy that GetViewSql adds.
    AddKeysTerm(terms, *qBrand, "PrdBrdNo");
    AddKeysTerm(terms, *qCatena, "PrdCatenaNo");
    // Without a result from TreeKeys no class term is added and the classes stay unrestricted.
    if (auto classes = TreeKeys(*PrdClassTree, QStringLiteral("SELECT ClsNo FROM TAF067 WHERE %1")))
        terms.Add({ReportTerm::In, QStringLiteral("ClsNo"), *classes});
    AddDepartmentTerm(terms, *ReportDeptNo);
    // Both bill kinds are named in one comma-separated string, although LogBlKindNo holds only
    // TEC005.
    AddBillStatesTerm(terms, QStringLiteral("TEC005,TEC005_1"));
    return terms.Text();
}

void TTEC005_02ReportForm::GetViewSql(TSelectItems& items, QString& sql)
{
    // BrdNo is made here because the brand level in InitGroupItems groups by that name; dropping
    // the cast column would break that level. The left joins keep receipts without a matching
    // department or class, so they still count in the totals.
    sql = QStringLiteral("select TMP.*,CAST(TMP.PrdBrdNo AS varchar(50)) AS BrdNo,TMP.BlNo AS BlNoName,Dept.*,brd.* from VEC005_03 AS TMP "
                         "left join (") +
          BuildDeptLevelSql(items, DepartmentLevels, 2) + QStringLiteral(") as Dept on Dept.DeptNo_2=TMP.DeptNo left join (") +
          BuildProductClassSql(items, ProductClassLevels) + QStringLiteral(") as brd on brd.PrdWithinNo_2=TMP.PrdWithinNo ");
}

void TTEC005_02ReportForm::InitTotalVariants(TAggregateList& list)
{
    TOrderLinesReportForm::InitTotalVariants(list);
    for (const char* sum : {"Num", "ExaQualityEligibleNum", "NoExaQualityEligibleNum", "InDepotNum", "CommonMaterialApport",
                            "ProduceChargeApport", "Cost", "InStCost", "ArrangeProDrawCost"})
        list.Add<TSumVariant>(QString::fromLatin1(sum));
    // Rates can't be added up: a line with 10 of 10 qualified and one with 45 of 90 have rates 1
    // and 0.5, but together 55 of 100, or 0.55. So the division is given the two quantity fields,
    // with the divisor Num first.
    list.Add<TDivisionVariant>(QStringLiteral("ExaQualityEligibleRate"), QStringLiteral("Num"), QStringLiteral("ExaQualityEligibleNum"));
    list.Add<TDivisionVariant>(QStringLiteral("NoExaQualityEligibleRate"), QStringLiteral("Num"), QStringLiteral("NoExaQualityEligibleNum"));
    list.Add<TDownVariant>(QStringLiteral("PrdCode"), QString(), false);
}

// For columns other than PrdCode include keeps the value the caller gave it.
void TTEC005_02ReportForm::CanLinkColumn(TVariant& aggregate, bool& include)
{
    // A product's code opens its bills only in a group of one product.
    if (aggregate.EffectField.compare(u"PrdCode", Qt::CaseInsensitive) != 0) return;
    include = DeepestGroupIs("PrdNm");
}

void TTEC005_02ReportForm::SetupFieldEvents(TDataSet& dataSet)
{
    TOrderLinesReportForm::SetupFieldEvents(dataSet);
    // A result without one of the rate fields is passed over, as FindField then gives null. The
    // handler changes only the text, so the field keeps its fraction: 0.955 shows as 95.50% and
    // null as 0.00%.
    for (const char* name : {"ExaQualityEligibleRate", "NoExaQualityEligibleRate"})
        if (TField* rate = dataSet.FindField(QString::fromLatin1(name)))
            rate->OnGetText.add([](TField& f, QString& text, bool) {
                text = formatFloat(QStringLiteral("##,##0.00"), (f.IsNull() ? 0.0 : f.AsFloat()) * 100) + u'%';
            });
}

} // namespace orvia::modules::production
