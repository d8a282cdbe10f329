/*
 * Sets up a purchase report over bill lines in which the product is the deepest group. The
 * constructor names the report and lays out the condition choosers, ConditionText turns what they
 * hold into terms, and GetViewSql leaves the row query to LinesSql of the base. InitGroupItems and
 * InitTotalVariants name columns of that same query, as keys to group by and as amounts to sum. A
 * new condition therefore needs a chooser in the constructor and a term in ConditionText, on a
 * column the query delivers.
 */
#include "modules/inventory-reports/statistics/TTBC001ReportFormEx.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/Aggregates.h"
#include "platform/ui/Edits.h"

#include <QLineEdit>

namespace orvia::modules::inventory_reports {

namespace {

// Serves both the bill kind chooser and the states term in ConditionText, so the kinds a user can
// pick and the kinds the report counts stay the same.
const QStringList Kinds = {QStringLiteral("TBC001"), QStringLiteral("TBC001_2"), QStringLiteral("TBC001_3"), QStringLiteral("TBC001_4")};

const std::vector<TPurchaseLinesReportForm::TColumn> Columns = {
    {"ComNm", u"公司"}, {"DeptNm", u"部门"}, {"CAUnitNm", u"结算人"}, {"OperationDt", u"业务日期"}, {"SquareStartDt", u"结算起始日期"},
    {"Num", u"数量"}, {"Taxrate", u"税率"}, {"Tax", u"税额"}, {"Price", u"单价"}, {"TxSum", u"含税金额"}, {"UnTxSum", u"未税金额"},
    {"VerifySum", u"已付金额"}, {"NoVerifySum", u"未付金额"}, {"ShiftToBN", u"转入单号"}, {"ShiftToBlKindName", u"转入单据种类"},
    {"BlKindName", u"单据种类"}, {"MainMeasUnitName", u"单位"}, {"ClsName", u"商品类别"}, {"PrdNm", u"商品名称"}, {"PrdBrdNm", u"商品品牌"},
    {"DepotName", u"仓库"}, {"ContractName", u"合同名称"}, {"SquareManTypeName", u"结算人类型"}, {"EmpNm", u"业务员"}, {"BlNo", u"单据号码"},
    {"ContractNo", u"合同号"}, {"BrdClsName", u"品牌类别"}, {"PrdCatenaName", u"商品系列"}, {"RecManName", u"制单人"}, {"PROJNO", u"项目号"},
    {"ProjNm", u"项目"}, {"OperationTypeName", u"业务类型"}, {"PrdWithinNo", u"商品内码"}, {"PrdCode", u"商品编码"},
    {"AddupTurnNum", u"累计已退数量"}, {"AddupOutInNum", u"已入库数量"}, {"Memo", u"备注"}};

} // namespace

TTBC001ReportFormEx::TTBC001ReportFormEx(QWidget* parent) : TPurchaseLinesReportForm(Columns, parent)
{
    NamePurchaseReport("TTBC001ReportFormEx", "商品进货统计表", "RBC001_02_Ex;1", "TBC001");
    AddDateRange("业务日期:");
    AddBillKinds(Kinds);
    AddCompanyDeptEmp();
    // Comes after the company row because the depots offered depend on the companies chosen there.
    AddCompanyDepot("仓库:");
    AddPartyConditions(true);
    AddContractCondition();
    QBatch = AddChooser("QBatch", "项目:", "TAF081");
    AddProductConditions();
    qBrdClsNo = AddChooser("qBrdClsNo", "品牌类别:", "TAF075_All");
}

void TTBC001ReportFormEx::FormShow()
{
    TPurchaseLinesReportForm::FormShow();
    // std::exchange hands back the old value while setting the flag, so only the first show moves
    // the focus to the start date; a later show leaves it where the user had it.
    if (!std::exchange(m_shown, true)) DateTimePickerFrom->setFocus();
}

void TTBC001ReportFormEx::InitGroupItems(TSelectItems& items)
{
    SetDateGroupItem(items.Add(), QStringLiteral("OperationDt"), QStringLiteral("业务日期"));
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    AddPlainItem(items, "EmpNo", "EmpNm", u"业务员");
    AddPlainItem(items, "CAUnitNo", "CAUnitNm", u"结算人");
    AddPlainItem(items, "BlKindNo", "BlKindName", u"单据种类");
    // The key grouped by and the column shown are different names here, so the query has to
    // deliver both BlNo_2 and BlNo.
    AddPlainItem(items, "BlNo_2", "BlNo", u"单据号码");
    AddPlainItem(items, "ContractNo", "ContractNo", u"合同号");
    AddPlainItem(items, "OperationTypeNo", "OperationTypeName", u"业务类型");
    AddPlainItem(items, "DepotNo", "DepotName", u"仓库");
    AddProductItems(items, ProductClassLevels, true);
    TSelectItem& projects = AddPlainItem(items, "PrjProjNo", "PrjProjNm", u"项目");
    projects.TagName = QStringLiteral("Prj");
    projects.GroupIndex = ProjectLevels;
    // The number of project levels offered follows the data: what TreeDepth finds in the stored
    // paths, plus one. A result of 3 gives 4 periods.
    projects.SetPeriodCount(TreeDepth(QStringLiteral("SELECT NoPath FROM TDF005 WHERE NoPath IS NOT NULL"), "NoPath") + 1);
    AddSupplierClassLevels(items);
}

void TTBC001ReportFormEx::InitTotalVariants(TAggregateList& list)
{
    TPurchaseLinesReportForm::InitTotalVariants(list);
    for (const char* sum : {"Num", "TxSum", "UnTxSum", "Tax", "AssistNum", "VerifySum", "NoVerifySum"})
        list.Add<TSumVariant>(QString::fromLatin1(sum));
    list.Add<TDownVariant>(QStringLiteral("PrdCode"), QString(), false);
}

void TTBC001ReportFormEx::GetViewSql(TSelectItems& items, QString& sql)
{
    sql = LinesSql(items);
}

QString TTBC001ReportFormEx::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, "OperationDt");
    AddKeysTerm(terms, *qCom, "ComNo");
    AddKeysTerm(terms, *qEmp, "EmpNo");
    AddKeysTerm(terms, *qDepot, "DepotNo");
    AddProductTerms(terms);
    AddPartyTerms(terms);
    AddDepartmentTerm(terms, *ReportDeptNo);
    AddContractTerm(terms);
    AddKeysTerm(terms, *QBatch, "Batch");
    AddKeysTerm(terms, *qBlKindNo, "BlKindNo");
    AddKeysTerm(terms, *qOperationTypeNo, "OperationTypeNo");
    AddKeysTerm(terms, *qBrdClsNo, "BrdClsNo");
    // Gets all four kinds joined by commas, whatever was picked in qBlKindNo; the choice itself
    // narrows the rows through its own term above.
    AddBillStatesTerm(terms, Kinds.join(u','));
    return terms.Text();
}

} // namespace orvia::modules::inventory_reports
