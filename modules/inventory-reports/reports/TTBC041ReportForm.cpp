/*
 * Reports stock cost adjustment lines from the view vbc042_1, narrowed by the conditions on the
 * form and grouped by the chosen items. The constructor builds the condition controls, and
 * ConditionText later turns what they hold into the filter text. InitGroupItems offers the group
 * items, and GetViewSql joins the view to the class and department levels those items ask for. The
 * two sides meet through the level constants: an item's kind number has to be the one given to the
 * SQL builder. MapGroupFields adds the product to whatever grouping was chosen.
 */
#include "modules/inventory-reports/reports/TTBC041ReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace orvia::modules::inventory_reports {

namespace {

// The kinds of class levels the row query joins.
constexpr int ProductClassLevels = 1;
// Must differ from ProductClassLevels, because the number is what tells department levels from
// class levels among the same items.
constexpr int DepartmentLevels = 2;

// NoPath has to stay in the select list, since the constructor names it to AddTree as the path
// field (spelled Nopath there).
const QString ProductClasses = QStringLiteral("select ClsNo as id,ClsName as name,ParentClsNo as pid ,NoPath,ListSn from TAF067 Order by NoPath");

// Pairs of field name and caption, given to the base constructor. InitTotalVariants names KCNum,
// AdjustCostLose and CostDiff again, so a renamed field has to be changed in both places.
const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"BlKindName", u"单据类型"}, {"BlNo", u"单据号码"}, {"OperationTypeName", u"业务类型"}, {"ComNm", u"公司"}, {"OperationDt", u"业务日期"},
    {"DeptNm", u"部门"}, {"EmpNm", u"员工"}, {"DutyDeptNm", u"责任部门"}, {"DutyManName", u"责任人"}, {"DepotName", u"仓库"},
    {"PrdWithinNo", u"商品内码"}, {"PrdCode", u"商品编码"}, {"PrdNm", u"商品名称"}, {"FactNo", u"出厂编号"}, {"RelevancyNo", u"关联编号"},
    {"PrdSpec", u"规格型号"}, {"MainMeasUnitName", u"单位"}, {"KCNum", u"库存数量"}, {"AdjCostPrice", u"调整后成本单价"},
    {"FinCost", u"当前成本单价"}, {"AdjustCostLose", u"调整损益"}, {"KCCostSum", u"当前库存成本"}, {"AdjCostSum", u"调整后库存成本"},
    {"AdjPrice", u"单价差额"}, {"CostDiff", u"成本差额"}, {"AdjustBlNo", u"调整单号"}, {"PrdBrdNm", u"商品品牌"}, {"ClsName", u"商品类别"},
    {"BrdClsName", u"商品品类"}, {"PrdCatenaName", u"商品系列"}, {"Memo", u"备注"}};

} // namespace

TTBC041ReportForm::TTBC041ReportForm(QWidget* parent) : TOrderLinesReportForm(Columns, parent)
{
    NameReport("TTBC041ReportForm", "库存成本调整统计表", "RBC041;1");
    LogBlKindNo = QStringLiteral("TBC041");
    AddDateRange();
    qCom = AddChooser("qCom", "公司:", "TAF022", Rights::Companies);
    ReportDeptNo = AddTree("ReportDeptNo", "部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    qEmp = AddChooser("qEmp", "员工:", "TAF074", Rights::Employees);
    qDepot = AddChooser("qDepot", "仓库:", "TAF062_All");
    qBrand = AddChooser("qBrand", "商品品牌:", "TAF064_All");
    PrdClassTree = AddTree("PrdClassTree", "商品类别:", ProductClasses, "Nopath");
    qCatena = AddChooser("qCatena", "商品系列:", "TAF065_All");
    qPrd = AddChooser("qPrd", "商品:", "TAF068");
    qOperationTypeNo = AddChooser("qOperationTypeNo", "业务类型:", "TAF080", Rights::OperationTypes);
    // Limits the chooser to the operation types of this bill kind; the filter text takes effect
    // through setFiltered below.
    qOperationTypeNo->setFilter(QStringLiteral("BlKindNo='TBC041' "));
    qOperationTypeNo->setFiltered(true);
    // Typed rather than chosen, so the row is built by hand. TabSheet1 is the parent and owns the
    // edit; the member pointer must not be deleted.
    AdjustBlNo = new QLineEdit(TabSheet1);
    AdjustBlNo->setObjectName(QStringLiteral("AdjustBlNo"));
    ConditionRows()->addRow(QStringLiteral("调整单号:"), AdjustBlNo);
    DutyDeptTree = AddTree("DutyDeptTree", "责任部门:", DepartmentTreeSql, "Nopath");
    qDutyMan = AddChooser("qDutyMan", "责任人:", "TAF074");
    // The employees offered are those of the departments checked beside them.
    const auto employeesOf = [this](TvqLookUpComboBox2& chooser, TvqLookUpTreeView& departments) {
        // The filter stays empty when no department is checked or the data module is not a TDM.
        // Filtering is then switched off and the chooser offers its employees unfiltered.
        QString filter;
        const QString checked = departments.GetCondition();
        if (auto* dm = dynamic_cast<TDM*>(DataModule()); dm && !checked.isEmpty()) dm->GetEmpFilterByDept(checked, filter);
        chooser.setFilter(filter);
        chooser.setFiltered(!filter.isEmpty());
    };
    // The filter is worked out at each drop-down, so it follows the checks as they stand then. The
    // lambda is captured by copy because the local one is gone once the constructor returns.
    qEmp->OnDropDown = [this, employeesOf] { employeesOf(*qEmp, *ReportDeptNo); };
    qDutyMan->OnDropDown = [this, employeesOf] { employeesOf(*qDutyMan, *DutyDeptTree); };
    if (TabSheet2 && TabSheet2->layout()) TabSheet2->layout()->addWidget(new QLabel(QStringLiteral("默认按 选择字段 + 商品 汇总"), TabSheet2));
}

void TTBC041ReportForm::InitGroupItems(TSelectItems& items)
{
    // Read again on each call. The switch decides whether brand, brand class and series are
    // offered for grouping; without a data module the check gets a null connection.
    m_brands = IsFunctionInUse(QStringLiteral("50"), DataModule() ? &DataModule()->DBConn : nullptr);
    SetDateGroupItem(items.Add(), QStringLiteral("OperationDt"), QStringLiteral("业务日期"));
    AddPlainItem(items, "ComNm", "ComNm", u"公司");
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    AddPlainItem(items, "EmpNm", "EmpNm", u"员工");
    if (m_brands) AddPlainItem(items, "PrdBrdNm", "PrdBrdNm", u"商品品牌");
    // The plain item becomes a level item through the three settings below. GroupIndex must be the
    // number GetViewSql passes to BuildProductClassSql, or the chosen class levels would not match
    // the joined ones.
    TSelectItem& classes = AddPlainItem(items, "ClsNo", "ClsName", u"商品类别");
    classes.TagName = QStringLiteral("Prd");
    classes.GroupIndex = ProductClassLevels;
    // One period more than the depth found in the class table: a TreeDepth result of 3 gives 4
    // periods.
    classes.SetPeriodCount(TreeDepth(QStringLiteral("SELECT NoPath FROM TAF067"), "NoPath") + 1);
    if (m_brands) {
        AddPlainItem(items, "BrdClsName", "BrdClsName", u"商品品类");
        AddPlainItem(items, "PrdCatenaName", "PrdCatenaName", u"商品系列");
    }
    AddPlainItem(items, "OperationTypeName", "OperationTypeName", u"业务类型");
    AddPlainItem(items, "DepotNo", "DepotName", u"仓库");
    AddPlainItem(items, "AdjustBlNo", "AdjustBlNo", u"调整单号");
    AddPlainItem(items, "DutyDeptNo", "DutyDeptNm", u"责任部门");
    AddPlainItem(items, "DutyManNo", "DutyManName", u"责任人");
}

// Turns the chosen group fields into the list used for grouping: "ComNm,EmpNm" becomes
// "ComNm,EmpNm,PrdNm". An empty list is handled apart so that the result does not begin with a
// comma.
void TTBC041ReportForm::MapGroupFields(const QString& list, QString& mapped)
{
    // Every group tree ends at the product.
    mapped = list.isEmpty() ? QStringLiteral("PrdNm") : list + QStringLiteral(",PrdNm");
}

QString TTBC041ReportForm::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, "OperationDt");
    AddKeysTerm(terms, *qCom, "ComNo");
    AddDepartmentTerm(terms, *ReportDeptNo);
    AddKeysTerm(terms, *qEmp, "EmpNo");
    AddKeysTerm(terms, *qOperationTypeNo, "OperationTypeNo");
    AddKeysTerm(terms, *qBrand, "PrdBrdNo");
    AddKeysTerm(terms, *qPrd, "PrdWithinNo");
    AddKeysTerm(terms, *qCatena, "PrdCatenaNo");
    AddKeysTerm(terms, *qDepot, "DepotNo");
    // Blanks alone add no term. The match is by part of the number, so 12 also finds A0123.
    if (const QString number = AdjustBlNo->text().trimmed(); !number.isEmpty())
        terms.Add({ReportTerm::Contains, QStringLiteral("AdjustBlNo"), {number}});
    // The class term is added whenever TreeKeys returns a result; without one the report is not
    // narrowed by class. TreeKeys gets the query with %1 in place of its condition.
    if (auto classes = TreeKeys(*PrdClassTree, QStringLiteral("SELECT ClsNo FROM TAF067 WHERE %1")))
        terms.Add({ReportTerm::In, QStringLiteral("ClsNo"), *classes});
    // The same helper as for ReportDeptNo, with the field named so that the term tests the
    // responsible department instead of the default one.
    AddDepartmentTerm(terms, *DutyDeptTree, "DutyDeptNo");
    AddKeysTerm(terms, *qDutyMan, "DutyManNo");
    return terms.Text();
}

// Left joins keep lines whose product has no class or whose department has no level row. Each
// subquery must give at most one row per PRDWITHINNO_2 or DeptNo_2, otherwise lines would repeat
// and the sums grow. The items are passed along so that the builders can see which levels are
// chosen.
void TTBC041ReportForm::GetViewSql(TSelectItems& items, QString& sql)
{
    sql = QStringLiteral("select vbc042_1.*,PRD.*,DeptTemp.* from vbc042_1 LEFT JOIN (") + BuildProductClassSql(items, ProductClassLevels) +
          QStringLiteral(") AS PRD ON PRD.PRDWITHINNO_2=vbc042_1.PrdWithinNo LEFT JOIN (") + BuildDeptLevelSql(items, DepartmentLevels, 2) +
          QStringLiteral(") AS DeptTemp on DeptTemp.DeptNo_2=vbc042_1.DeptNo ");
}

// Adds its sums after those the base registers. Unit prices such as FinCost and AdjPrice are not
// added here, as adding them up over lines has no meaning.
void TTBC041ReportForm::InitTotalVariants(TAggregateList& list)
{
    TOrderLinesReportForm::InitTotalVariants(list);
    for (const char* sum : {"KCNum", "AdjustCostLose", "CostDiff"}) list.Add<TSumVariant>(QString::fromLatin1(sum));
}

} // namespace orvia::modules::inventory_reports
