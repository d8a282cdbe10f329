/*
 * Reports purchase-return lines only, down to the product, on the row query that LinesSql of the
 * base builds. No bill kind is offered: ReturnKinds fixes the two kinds in ConditionText, and the
 * business type chooser is filtered to the same two. The groups and totals name columns of the
 * LinesSql query, among them the cost and the profit or loss of each return.
 */
#include "modules/inventory-reports/statistics/TTBC001_4ReportFormEx.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/Aggregates.h"

namespace orvia::modules::inventory_reports {

namespace {

// Kept as one comma-separated text because AddBillStatesTerm takes it in that form; the In term
// splits it into its two kinds. The filter in the constructor spells the same kinds out again, so
// a change here must be made there too.
const QString ReturnKinds = QStringLiteral("TBC001_2,TBC001_4");

const std::vector<TPurchaseLinesReportForm::TColumn> Columns = {
    {"ComNm", u"公司"}, {"DeptNm", u"部门"}, {"EmpNm", u"业务员"}, {"SquareManTypeName", u"结算人类型"}, {"CAUnitNm", u"结算人"},
    {"OperationDt", u"业务日期"}, {"OperationTypeName", u"业务类型"}, {"BlNo", u"单据号码"}, {"DepotName", u"仓库"}, {"ClsName", u"商品类别"},
    {"PrdNm", u"商品名称"}, {"PrdBrdNm", u"商品品牌"}, {"PrdCatenaName", u"商品系列"}, {"PrdWithinNo", u"商品内码"}, {"PrdCode", u"商品编码"},
    {"MainMeasUnitName", u"单位"}, {"RecManName", u"制单人"}, {"Batch", u"项目"}, {"ContractNo", u"合同号"}, {"BrdClsName", u"品牌类别"},
    {"ShiftToBN", u"转入单号"}, {"ShiftToBlKindName", u"转入单据种类"}, {"Price", u"单价"}, {"Num", u"数量"}, {"TxSum", u"含税金额"},
    {"UnTxSum", u"未税金额"}, {"Tax", u"税额"}, {"Taxrate", u"税率"}, {"InGoodsCost", u"进货成本"}, {"QuitGoodsPAL", u"退货损益"},
    {"Memo", u"备注"}};

} // namespace

TTBC001_4ReportFormEx::TTBC001_4ReportFormEx(QWidget* parent) : TPurchaseLinesReportForm(Columns, parent)
{
    NamePurchaseReport("TTBC001_4ReportFormEx", "进货退回报表", "RBC001_04;1", "TBC001_2");
    AddDateRange("起止日期:");
    // Made directly instead of through AddBillKinds, which would also bring a bill kind chooser.
    // ConditionText reads the inherited qOperationTypeNo, so the chooser has to be stored there.
    qOperationTypeNo = AddChooser("qOperationTypeNo", "业务类型:", "TAF080_All", Rights::OperationTypes);
    qOperationTypeNo->setFilter(QStringLiteral("BlkindNo = 'TBC001_2' or BlkindNo = 'TBC001_4'"));
    // The filter text set above takes effect only once filtering is switched on.
    qOperationTypeNo->setFiltered(true);
    AddCompanyDeptEmp();
    // Placed after the company row, since the chosen companies decide which depots are offered.
    AddCompanyDepot("仓库:");
    AddPartyConditions(false);
    AddContractCondition();
    AddProductConditions();
}

void TTBC001_4ReportFormEx::InitGroupItems(TSelectItems& items)
{
    SetDateGroupItem(items.Add(), QStringLiteral("OperationDt"), QStringLiteral("业务日期"));
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    AddPlainItem(items, "EmpNo", "EmpNm", u"业务员");
    AddPlainItem(items, "SquareManTypeNo", "SquareManTypeName", u"结算人类型");
    AddPlainItem(items, "CAUnitNo", "CAUnitNm", u"结算人");
    AddPlainItem(items, "OperationTypeNo", "OperationTypeName", u"业务类型");
    AddPlainItem(items, "BlNo_2", "BlNo", u"单据号码");
    AddPlainItem(items, "ContractNo", "ContractNo", u"合同号");
    AddPlainItem(items, "DepotNo", "DepotName", u"仓库");
    AddProductItems(items, ProductClassLevels, true);
    AddSupplierClassLevels(items);
}

void TTBC001_4ReportFormEx::InitTotalVariants(TAggregateList& list)
{
    TPurchaseLinesReportForm::InitTotalVariants(list);
    for (const char* sum : {"Num", "TxSum", "UnTxSum", "Tax", "InGoodsCost", "QuitGoodsPAL"}) list.Add<TSumVariant>(QString::fromLatin1(sum));
    // A price cannot be summed, so a group's price comes from its amount and quantity. Returns of
    // 10 at 5 and 30 at 9 make 320 over 40, a price of 8, where the plain mean would be 7. Both
    // sums carry the same sign, so the price stays positive for returns.
    list.Add<TDivisionVariant>(QStringLiteral("Price"), QStringLiteral("Num"), QStringLiteral("TxSum"));
    list.Add<TDownVariant>(QStringLiteral("PrdCode"), QString(), false);
}

void TTBC001_4ReportFormEx::GetViewSql(TSelectItems& items, QString& sql)
{
    sql = LinesSql(items);
}

QString TTBC001_4ReportFormEx::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, "OperationDt");
    AddKeysTerm(terms, *qCom, "ComNo");
    AddKeysTerm(terms, *qEmp, "EmpNo");
    AddKeysTerm(terms, *qDepot, "DepotNo");
    AddContractTerm(terms);
    AddProductTerms(terms);
    AddPartyTerms(terms);
    AddDepartmentTerm(terms, *ReportDeptNo);
    AddKeysTerm(terms, *qOperationTypeNo, "OperationTypeNo");
    // Always added, as the user has no bill kind to choose; without it nothing in this method but
    // the states term would name the return kinds.
    terms.Add({ReportTerm::In, QStringLiteral("BlKindNo"), ReturnKinds.split(u',')});
    AddBillStatesTerm(terms, ReturnKinds);
    return terms.Text();
}

} // namespace orvia::modules::inventory_reports
