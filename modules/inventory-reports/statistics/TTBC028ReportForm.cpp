/*
 * Builds a stock report form from its base class's helpers. The constructor names the report and
 * creates the condition controls, and the overrides supply the groups, the totals, the SQL and the
 * condition text. ConditionText reads the controls again, so a condition has two places to
 * maintain. The level constants tie the groups to the SQL: the number given to a group item must
 * be the one its level columns are joined under.
 */
#include "modules/inventory-reports/statistics/TTBC028ReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"

#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::inventory_reports {

namespace {

// The kinds of levels the lines' query joins.
constexpr int ProductClassLevels = 1;
// Used by the department group item and by LinesWithLevels, which must agree.
constexpr int DepartmentLevels = 2;
constexpr int ProjectLevels = 3;

// ConditionText names the same two kinds in one comma-separated string, so a change here has to be
// made there too.
const QStringList Kinds = {QStringLiteral("TBC028"), QStringLiteral("TBC028_1")};

const std::vector<TStockStatisticsForm::TColumn> Columns = {
    {"ComNm", u"公司"}, {"DeptNm", u"部门"}, {"ExteriorUnitName", u"外部单位"}, {"EmpNm", u"业务员"}, {"OperationDt", u"业务日期"},
    {"BlKindName", u"单据种类"}, {"BlNo", u"单据号码"}, {"OperationTypeName", u"业务类型"}, {"DepotName", u"仓库"}, {"PrdBrdNm", u"商品品牌"},
    {"ClsName", u"商品类别"}, {"BrdClsName", u"品牌类别"}, {"PrdCatenaName", u"商品系列"}, {"PrdWithinNo", u"商品内码"}, {"PrdCode", u"商品编码"},
    {"PrdNm", u"商品名称"}, {"MainMeasUnitName", u"单位"}, {"Num", u"数量"}, {"Taxrate", u"税率"}, {"Tax", u"税额"}, {"CostPrice", u"成本单价"},
    {"CostSum", u"成本金额"}, {"AddupOutInNum", u"已出入库数量"}, {"ProjNo", u"项目号"}, {"ProjNm", u"项目"}, {"ChargeMarkNm", u"费用"},
    {"ProjDescr", u"项目描述"}, {"ShiftToBlNo", u"转入单号"}, {"ContractNo", u"合同号"}, {"ContractName", u"合同名称"}, {"RecManName", u"制单人"},
    {"TxSum", u"含税金额"}, {"Memo2", u"明细备注"}};

} // namespace

// ConditionText dereferences qBlKindNo, qEmp and other inherited pointers without a check.
// Dropping one of the Add calls here therefore calls for a look at its term there.
TTBC028ReportForm::TTBC028ReportForm(QWidget* parent) : TStockStatisticsForm(Columns, parent)
{
    NamePurchaseReport("TTBC028ReportForm", "商品领用统计表", "RBC028;1", "TBC028");
    AddDateRange("业务日期:");
    AddOperationTypes("TBC028");
    AddBillKinds(Kinds);
    QExteriorUnit = AddChooser("QExteriorUnit", "外部单位:", "TAF071");
    // Captions and values are parallel lists. The first choice has an empty value, which
    // ConditionText takes as no condition; the other two give 1 and 0.
    QChargeMark = AddRadio("QChargeMark", "费用:", {QStringLiteral("全部"), QStringLiteral("费用"), QStringLiteral("非费用")},
                           {QString(), QStringLiteral("1"), QStringLiteral("0")});
    QContratNo = new QLineEdit(TabSheet1);
    QContratNo->setObjectName(QStringLiteral("QContratNo"));
    ConditionRows()->addRow(QStringLiteral("合同号:"), QContratNo);
    QBatch = AddChooser("QBatch", "项目:", "TAF081");
    AddCompanyDeptEmp();
    AddCompanyDepot("仓库:");
    AddProductConditions();
    qBrdClsNo = AddChooser("qBrdClsNo", "品牌类别:", "TAF075_All");
}

void TTBC028ReportForm::FormCreate()
{
    TStockStatisticsForm::FormCreate();
    // Unlike the choosers assigned in this constructor, qCom comes from the base, hence the check.
    if (qCom) ChooseFirst(*qCom);
}

void TTBC028ReportForm::InitGroupItems(TSelectItems& items)
{
    SetDateGroupItem(items.Add(), QStringLiteral("OperationDt"), QStringLiteral("业务日期"));
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    AddPlainItem(items, "EmpNo", "EmpNm", u"业务员");
    AddPlainItem(items, "ExteriorUnitNo", "ExteriorUnitName", u"外部单位");
    AddPlainItem(items, "BlNo_2", "BlNo", u"单据号码");
    AddPlainItem(items, "OperationTypeNo", "OperationTypeName", u"业务类型");
    AddPlainItem(items, "DepotNo", "DepotName", u"仓库");
    AddProductItems(items, ProductClassLevels, false);
    // The item is marked as levelled by hand: its GroupIndex is the number GetViewSql passes to
    // BuildProjectLevelSql.
    TSelectItem& projects = AddPlainItem(items, "PrjProjNo", "PrjProjNm", u"项目");
    projects.TagName = QStringLiteral("Prj");
    projects.GroupIndex = ProjectLevels;
    // One more than the depth of the project tree, so a TreeDepth of 3 gives a count of 4.
    // Projects without a path are left out of the measurement.
    projects.SetPeriodCount(TreeDepth(QStringLiteral("SELECT NoPath FROM TDF005 WHERE NoPath IS NOT NULL"), "NoPath") + 1);
    AddPlainItem(items, "ContractNo", "ContractNo", u"合同号");
    AddPlainItem(items, "ChargeMark", "ChargeMarkNm", u"费用");
}

void TTBC028ReportForm::InitTotalVariants(TAggregateList& list)
{
    TStockStatisticsForm::InitTotalVariants(list);
    for (const char* sum : {"Num", "Tax", "CostSum", "TxSum"}) list.Add<TSumVariant>(QString::fromLatin1(sum));
    list.Add<TDownVariant>(QStringLiteral("PrdCode"), QString(), false);
}

// The outer join keeps lines that have no project; their project columns are null. Proj has to
// give at most one row per ProjNo_2, or a line would be repeated and its sums counted twice.
void TTBC028ReportForm::GetViewSql(TSelectItems& items, QString& sql)
{
    // The project levels too, and the bill number as a group's key.
    sql = LinesWithLevels(items, "VBC028_01", DepartmentLevels, ProductClassLevels, QStringLiteral(", VBC028_01.BlNo AS BlNo_2, Proj.*"),
                          QStringLiteral(" LEFT OUTER JOIN (%1) AS Proj ON Proj.ProjNo_2 = VBC028_01.ProjNo")
                              .arg(BuildProjectLevelSql(items, ProjectLevels, 2)));
}

QString TTBC028ReportForm::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, "OperationDt");
    AddKeysTerm(terms, *qBlKindNo, "BlKindNo");
    AddKeysTerm(terms, *qOperationTypeNo, "OperationTypeNo");
    AddKeysTerm(terms, *qCom, "ComNo");
    AddKeysTerm(terms, *qEmp, "EmpNo");
    AddDepartmentTerm(terms, *ReportDeptNo);
    AddKeysTerm(terms, *qDepot, "DepotNo");
    AddKeysTerm(terms, *qBrdClsNo, "BrdClsNo");
    AddProductTerms(terms);
    AddKeysTerm(terms, *QExteriorUnit, "ExteriorUnitNo");
    // "非费用" is a mark of 0: lines without a mark are neither.
    if (const QString charge = QChargeMark->Value(); !charge.isEmpty())
        terms.Add({ReportTerm::In, QStringLiteral("ChargeMark"), {charge}});
    // Spaces alone count as no input. Otherwise any part of a contract number matches, so "A1"
    // finds "XA12".
    if (const QString contract = QContratNo->text().trimmed(); !contract.isEmpty())
        terms.Add({ReportTerm::Contains, QStringLiteral("ContractNo"), {contract}});
    AddKeysTerm(terms, *QBatch, "ProjNo");
    AddBillStatesTerm(terms, QStringLiteral("TBC028,TBC028_1"));
    return terms.Text();
}

} // namespace orvia::modules::inventory_reports
