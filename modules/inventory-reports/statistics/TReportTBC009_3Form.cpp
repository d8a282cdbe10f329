/*
 * Serves two reports over lending bills from one implementation: one over the lend-outs, the other
 * over the returns. The public constructors differ only in the class name, title, procedure and
 * bill kinds they pass to the protected one, which builds all the controls. The kinds are kept in
 * m_kinds and later limit the condition text, while the group items, SQL and totals are shared, so
 * a change to any of these affects both reports.
 */
#include "modules/inventory-reports/statistics/TReportTBC009_3Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/ReportRecordNode.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QCheckBox>

namespace orvia::modules::inventory_reports {

namespace {

// Each depth is used both for the group items and for the SQL that produces their columns; a
// literal in one place would let the two drift apart.
constexpr int ProductClassLevels = 1;
constexpr int CustomerClassLevels = 2;
constexpr int DepartmentLevels = 3;

// One table serves both reports. Its field names return as strings in the group items, the
// aggregates and CalcTotals.
const std::vector<TStockStatisticsForm::TColumn> Columns = {
    {"ComNm", u"公司"},           {"DeptNm", u"部门"},           {"EmpNm", u"业务员"},         {"SquareManTypeName", u"结算人类型"},
    {"CAUnitNm", u"结算人"},      {"OperationDt", u"业务日期"},  {"DepotName", u"仓库"},       {"BlKindName", u"单据种类"},
    {"BlNo", u"单据号码"},        {"PrdBrdNm", u"商品品牌"},     {"ClsName", u"商品类别"},     {"BrdClsName", u"品牌类别"},
    {"PrdCatenaName", u"商品系列"}, {"PrdWithinNo", u"商品内码"}, {"PrdCode", u"商品编码"},     {"PrdNm", u"商品名称"},
    {"MainMeasUnitName", u"单位"}, {"Num", u"数量"},             {"Price", u"单价"},           {"TxSum", u"金额"},
    {"AddupTurnNum", u"已还数量"}, {"NoReturnNum", u"未还数量"}, {"ContractNo", u"合同号"},     {"Batch", u"项目"},
    {"OperationTypeName", u"业务类型"}, {"RecManName", u"制单人"}, {"BlnCost", u"成本"},       {"ReturnCost", u"已还成本"},
    {"NoReturnCost", u"未还成本"}, {"ReturnTxSum", u"已还金额"}, {"NoReturnTxSum", u"未还金额"}, {"JCDays", u"借出天数"},
    {"Memo", u"备注"}};

} // namespace

// Delegates at once, so no control exists until the protected constructor has run.
TReportTBC009_3Form::TReportTBC009_3Form(QWidget* parent)
    : TReportTBC009_3Form("TReportTBC009_3Form", "借出报表", "RBC009_03;1",
                          {QStringLiteral("TBC009"), QStringLiteral("TBC009_3"), QStringLiteral("TBC009_5")}, parent)
{
}

// The base is built before m_kinds is set, so the kinds are not available while the base
// constructor runs.
TReportTBC009_3Form::TReportTBC009_3Form(const char* className, const char* title, const char* procedure, QStringList kinds, QWidget* parent)
    : TStockStatisticsForm(Columns, parent), m_kinds(std::move(kinds))
{
    NamePurchaseReport(className, title, procedure, "TBC009");
    AddDateRange("起止日期:");
    // Reads the member, not the parameter: kinds was moved from in the initializer list and its
    // content can no longer be relied on.
    AddBillKinds(m_kinds);
    AddCompanyDeptEmp();
    AddCompanyDepot("仓库:");
    qCust = AddChooser("qCust", "结算人:", "VAF120_4_PRE");
    // Captions and values match by position, so the second caption, for customers, stands for
    // "WLDW". That value is compared below to enable the class tree, and reordering one list alone
    // would break the pairing.
    SquareManTypeNo = AddPartyType("结算人类型:", {QStringLiteral("全部"), QStringLiteral("客户"), QStringLiteral("员工"), QStringLiteral("公司")},
                                   {QStringLiteral(" "), QStringLiteral("WLDW"), QStringLiteral("YG"), QStringLiteral("GS")}, *qCust,
                                   {QStringLiteral("WLDW"), QStringLiteral("YG"), QStringLiteral("GS")});
    CustClassTree = AddTree("CustClassTree", "客户分类:", QStringLiteral("SELECT * FROM VAD011_1 ORDER BY NoPath"), "ClsNoPath");
    // Starts disabled because the signal below fires only when the type changes; without this line
    // the tree would be usable before a type is picked.
    CustClassTree->setEnabled(false);
    // Customer classes apply to "WLDW" alone. The value for all types is a single space, which
    // trims to nothing and so disables the tree like the staff and company values do.
    connect(SquareManTypeNo, &TRadioGroup::itemIndexChanged, this,
            [this](int) { CustClassTree->setEnabled(SquareManTypeNo->Value().trimmed() == u"WLDW"); });
    AddProductConditions();
    WHZeroNoVisibe = AddRefreshBox("WHZeroNoVisibe", "不显示已还清记录");
    WHZeroNoVisibe->setChecked(false);
}

// Only the arguments differ from the lend-out report; the layout, grouping and totals are
// inherited as they stand.
TReportTBC009_3FormEx::TReportTBC009_3FormEx(QWidget* parent)
    : TReportTBC009_3Form("TReportTBC009_3FormEx", "商品还入统计表", "RBC009_03Ex;1",
                          {QStringLiteral("TBC009_2"), QStringLiteral("TBC009_4"), QStringLiteral("TBC009_6")}, parent)
{
}

void TReportTBC009_3Form::FormShow()
{
    TStockStatisticsForm::FormShow();
    ShowFirstCompany();
}

// Customer classes come last and need the columns that GetViewSql joins in as Spl, at the same
// CustomerClassLevels depth.
void TReportTBC009_3Form::InitGroupItems(TSelectItems& items)
{
    SetDateGroupItem(items.Add(), QStringLiteral("OperationDt"), QStringLiteral("业务日期"));
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    AddPlainItem(items, "EmpNo", "EmpNm", u"业务员");
    AddPlainItem(items, "SquareManTypeNo", "SquareManTypeName", u"结算人类型");
    AddPlainItem(items, "CAUnitNo", "CAUnitNm", u"结算人");
    AddPlainItem(items, "BlKindNo", "BlKindName", u"单据种类");
    AddPlainItem(items, "BlNoName", "BlNo", u"单据号码");
    AddPlainItem(items, "OperationTypeNo", "OperationTypeName", u"业务类型");
    AddPlainItem(items, "DepotNo", "DepotName", u"仓库");
    AddProductItems(items, ProductClassLevels, false);
    AddCustomerClassItems(items, CustomerClassLevels);
}

void TReportTBC009_3Form::InitTotalVariants(TAggregateList& list)
{
    TStockStatisticsForm::InitTotalVariants(list);
    for (const char* sum : {"Num", "BlnCost", "ReturnCost", "NoReturnCost", "ReturnTxSum", "NoReturnTxSum", "TxSum", "AddupTurnNum", "NoReturnNum"})
        list.Add<TSumVariant>(QString::fromLatin1(sum));
    // Divides the group's totals instead of adding prices: 4 for 40 and 6 for 30 make 70 / 10 = 7.
    list.Add<TDivisionVariant>(QStringLiteral("Price"), QStringLiteral("Num"), QStringLiteral("TxSum"));
    list.Add<TDownVariant>(QStringLiteral("PrdCode"), QString(), false);
}

// The left join keeps lines whose settling party has no customer class, such as staff or a
// company; an inner join would lose them.
void TReportTBC009_3Form::GetViewSql(TSelectItems& items, QString& sql)
{
    sql = LinesWithLevels(items, "VBC009_01", DepartmentLevels, ProductClassLevels, QStringLiteral(", Spl.*"),
                          QStringLiteral(" left join (%1) as Spl on Spl.CAUnitNo_2=VBC009_01.CAUnitNo").arg(BuildCustomerClassSql(items, CustomerClassLevels)));
}

// Passing m_kinds is what separates the two reports here, as an unfiltered run must not mix
// lend-outs with returns.
QString TReportTBC009_3Form::ConditionText()
{
    // No kind chosen: the report's own kinds.
    return LendingLinesCondition(*qCust, *CustClassTree, m_kinds);
}

// Tests the quantity still out, NoReturnNum, against the box's state at the time of each
// calculation.
void TReportTBC009_3Form::CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node)
{
    // Returned in full: nothing is left out.
    CalcTotalsOfOpenRows(aggregates, node, *WHZeroNoVisibe, "NoReturnNum");
}

} // namespace orvia::modules::inventory_reports
