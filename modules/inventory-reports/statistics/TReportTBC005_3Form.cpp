/*
 * Reports borrow-in lines by joining a line view to supplier classes and totalling what comes
 * back. GetViewSql supplies the source with its group columns, ConditionText narrows it, and
 * CalcTotals works on the fetched rows together with the result panel's box. The group items
 * depend on columns that the SQL has to expose, so InitGroupItems and GetViewSql must be changed
 * together.
 */
#include "modules/inventory-reports/statistics/TReportTBC005_3Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/ReportRecordNode.h"
#include "framework/reports/levels/ClassLevelSql.h"

#include <QCheckBox>

namespace orvia::modules::inventory_reports {

namespace {

// Used for the kind chooser, for the fallback when no kind is chosen and for the bill-state term,
// so a kind added here reaches all three.
const QStringList BorrowKinds = {QStringLiteral("TBC005"), QStringLiteral("TBC005_3")};

// The fields named here are referred to again by string in the group items and aggregates, so a
// rename has to be made in each place.
const std::vector<TPurchaseLinesReportForm::TColumn> Columns = {
    {"ComNm", u"公司"},           {"DeptNm", u"部门"},           {"EmpNm", u"业务员"},         {"SquareManTypeName", u"结算人类型"},
    {"CAUnitNm", u"结算人"},      {"OperationDt", u"业务日期"},  {"DepotName", u"仓库"},       {"BlKindName", u"单据种类"},
    {"BlNo", u"单据号码"},        {"PrdBrdNm", u"商品品牌"},     {"ClsName", u"商品类别"},     {"BrdClsName", u"品牌类别"},
    {"PrdCatenaName", u"商品系列"}, {"PrdWithinNo", u"商品内码"}, {"PrdCode", u"商品编码"},     {"PrdNm", u"商品名称"},
    {"MainMeasUnitName", u"单位"}, {"Num", u"数量"},             {"Price", u"单价"},           {"TxSum", u"金额"},
    {"AddupTurnNum", u"已还数量"}, {"UnTurnNum", u"未还数量"},   {"ContractNo", u"合同号"},     {"Batch", u"项目"},
    {"OperationTypeName", u"业务类型"}, {"RecManName", u"制单人"}, {"BorrowCost", u"借入成本"}, {"ReturnCost", u"已还成本"},
    {"NOReturnCost", u"未还成本"}, {"ReturnTxSum", u"已还金额"}, {"NoReturnTxSum", u"未还金额"}};

} // namespace

TReportTBC005_3Form::TReportTBC005_3Form(QWidget* parent) : TPurchaseLinesReportForm(Columns, parent)
{
    NamePurchaseReport("TReportTBC005_3Form", "借入报表", "RBC005_03;1", "TBC005");
    AddDateRange("起止日期:");
    AddBillKinds(BorrowKinds);
    AddCompanyDeptEmp();
    AddCompanyDepot("仓库:");
    AddPartyConditions(true);
    AddProductConditions();
    WHZeroNoVisibe = AddRefreshBox("WHZeroNoVisibe", "不显示已还清记录");
    WHZeroNoVisibe->setChecked(false);
}

// The base prepares the form before the first company is shown, so the order of the two calls
// matters.
void TReportTBC005_3Form::FormShow()
{
    TPurchaseLinesReportForm::FormShow();
    ShowFirstCompany();
}

// The bill number is grouped by BlNo_2 but displayed as BlNo; BlNo_2 exists because GetViewSql
// selects it as an alias. The supplier class levels likewise need the class join made there.
void TReportTBC005_3Form::InitGroupItems(TSelectItems& items)
{
    SetDateGroupItem(items.Add(), QStringLiteral("OperationDt"), QStringLiteral("业务日期"));
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    AddPlainItem(items, "EmpNo", "EmpNm", u"业务员");
    AddPlainItem(items, "SquareManTypeNo", "SquareManTypeName", u"结算人类型");
    AddPlainItem(items, "CAUnitNo", "CAUnitNm", u"结算人");
    AddPlainItem(items, "BlKindNo", "BlKindName", u"单据种类");
    AddPlainItem(items, "BlNo_2", "BlNo", u"单据号码");
    AddPlainItem(items, "OperationTypeNo", "OperationTypeName", u"业务类型");
    AddPlainItem(items, "DepotNo", "DepotName", u"仓库");
    AddProductItems(items, ProductClassLevels, false);
    AddSupplierClassLevels(items);
}

void TReportTBC005_3Form::InitTotalVariants(TAggregateList& list)
{
    TPurchaseLinesReportForm::InitTotalVariants(list);
    for (const char* sum : {"BorrowCost", "ReturnCost", "NOReturnCost", "ReturnTxSum", "NoReturnTxSum", "Num", "TxSum", "AddupTurnNum", "UnTurnNum"})
        list.Add<TSumVariant>(QString::fromLatin1(sum));
    // Price is worked out from the summed amount and quantity: lines of 2 for 20 and 8 for 40 give
    // 60 / 10 = 6, not the mean of 10 and 5.
    list.Add<TDivisionVariant>(QStringLiteral("Price"), QStringLiteral("Num"), QStringLiteral("TxSum"));
    list.Add<TDownVariant>(QStringLiteral("PrdCode"), QString(), false);
}

// The class query is joined on CAUnitNo_2, which it therefore has to expose. A left join keeps
// lines whose party has no supplier class; an inner join would drop them from the totals.
void TReportTBC005_3Form::GetViewSql(TSelectItems& items, QString& sql)
{
    sql = LinesWithLevels(items, "VBC005_01", DepartmentLevels, ProductClassLevels, QStringLiteral(", VBC005_01.BlNo AS BlNo_2, Spl.*"),
                          QStringLiteral(" left join (%1) as Spl on Spl.CAUnitNo_2=VBC005_01.CAUnitNo").arg(BuildSupplierClassSql(items, SupplierClassLevels)));
}

// The state term always names both borrow kinds, even when the user picked just one, because the
// choice of kind is made by the party and line terms.
QString TReportTBC005_3Form::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, "OperationDt");
    // No kind chosen: both borrow-in kinds, never a return.
    AddPartyLineTerms(terms, *qCust, BorrowKinds);
    AddSupplierClassTerm(terms, QProviderCls);
    AddBillStatesTerm(terms, BorrowKinds.join(u','));
    return terms.Text();
}

// The field passed on is the quantity still to be given back, and the box is handed over by
// reference so its present state decides.
void TReportTBC005_3Form::CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node)
{
    // Given back in full: nothing is still held.
    CalcTotalsOfOpenRows(aggregates, node, *WHZeroNoVisibe, "UnTurnNum");
}

} // namespace orvia::modules::inventory_reports
