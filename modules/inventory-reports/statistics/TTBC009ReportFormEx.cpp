/*
 * Reports on lent goods by joining each lent line with two sums: what lend-returns gave back and
 * what was sold or used out of the loan. GetViewSql puts ReturnedSql and ConvertedSql beside the
 * lines of VBC009_01 and then adds the department, product class and customer class levels.
 * InitGroupItems names the grouping columns that this query must deliver, and InitTotalVariants
 * says how they add up. The choice to hide settled lines is no part of the condition: CalcTotals
 * applies it when the totals are worked out.
 */
#include "modules/inventory-reports/statistics/TTBC009ReportFormEx.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/ReportRecordNode.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QCheckBox>

namespace orvia::modules::inventory_reports {

namespace {

constexpr int ProductClassLevels = 1;
constexpr int CustomerClassLevels = 2;
// InitGroupItems and GetViewSql share these three numbers. An item registered under one number and
// queried under another would be grouped by levels that the query did not join for it.
constexpr int DepartmentLevels = 3;

// The lines' query admits these kinds whatever the user chooses, and ConditionText falls back on
// them, so a new lend-out kind has to be added here to appear at all.
const QStringList LendOutKinds = {QStringLiteral("TBC009"), QStringLiteral("TBC009_3"), QStringLiteral("TBC009_5")};

const std::vector<TStockStatisticsForm::TColumn> Columns = {
    {"ComNm", u"公司"},           {"DeptNm", u"部门"},             {"CAUnitNm", u"结算人"},        {"OperationDt", u"业务日期"},
    {"Num", u"数量"},             {"Taxrate", u"税率"},            {"Tax", u"税额"},               {"Price", u"单价"},
    {"TxSum", u"金额"},           {"UnTxSum", u"未税金额"},        {"BlKindName", u"单据种类"},    {"MainMeasUnitName", u"单位"},
    {"ClsName", u"商品类别"},     {"PrdNm", u"商品名称"},          {"PrdBrdNm", u"商品品牌"},      {"SquareManTypeName", u"结算人类型"},
    {"EmpNm", u"业务员"},         {"BlNo", u"单据号码"},           {"BrdClsName", u"品牌类别"},    {"PrdCatenaName", u"商品系列"},
    {"RecManName", u"制单人"},    {"ContractNo", u"合同号"},       {"Batch", u"项目"},             {"OperationTypeName", u"业务类型"},
    {"DepotName", u"仓库"},       {"PrdWithinNo", u"商品内码"},    {"PrdCode", u"商品编码"},       {"ReturnNum", u"还入数量"},
    {"NoReturnNum", u"未还数量"}, {"ReturnTxSum", u"还入金额"},    {"ReturnUnTxSum", u"还入未税金额"}, {"ReturnTax", u"还入税额"},
    {"ConverNum", u"转销数量"},   {"ConverTxSum", u"转销金额"},    {"ConverUnTxSum", u"转销未税金额"}, {"ConverTax", u"转销税额"}};

// The lent line's own columns; what came back is worked out below, apart from what was sold.
const char* const LineColumns =
    "V.ID, V.BlKindNo, V.BlKindName, V.BlNo, V.RowNo, V.RowMark, V.OperationDt, V.ComNo, V.ComNm, V.DeptNo, "
    "V.DeptNm, V.EmpNo, V.EmpNm, V.SquareManTypeNo, V.SquareManTypeName, V.CAUnitNo, V.CAUnitNm, V.RecManNo, V.RecManName, V.DepotNo, "
    "V.DepotName, V.ContractNo, V.Batch, V.OperationTypeNo, V.OperationTypeName, V.BlProcStateNo, V.Memo, V.PrdWithinNo, V.PrdCode, V.PrdNm, "
    "V.MainMeasUnitNo, V.MainMeasUnitName, V.PrdBrdNo, V.PrdBrdNm, V.ClsNo, V.ClsName, V.BrdClsNo, V.BrdClsName, V.PrdCatenaNo, V.PrdCatenaName, "
    "V.Num, V.Price, V.TxSum, V.AddupTurnNum, V.NoReturnNum, V.BlnCost, V.ReturnCost, V.NoReturnCost, V.NoReturnTxSum, V.HRDate, "
    "V.JCDays";

// What of each lent line the lend-return form gave back (the quantities a
// return took from its lines), leaving out the lend-returns a delivery or
// requisition of the lent goods wrote on paper; returns still being made count not.
const QString ReturnedSql = QStringLiteral(
    "SELECT K.ShiftToBlKindNo, K.ShiftToBlNo, K.ShiftToBlRowMark, SUM(K.ShiftToNum) AS ReturnNum "
    "FROM TBC039 K INNER JOIN TBC009 RM ON RM.BlKindNo = K.BlKindNo AND RM.BlNo = K.BlNo "
    "LEFT OUTER JOIN (SELECT DISTINCT ReturnInBlKindNo, ReturnInBN FROM TBC018) P ON P.ReturnInBlKindNo = K.BlKindNo AND P.ReturnInBN = K.BlNo "
    "WHERE RM.BlKindNo IN ('TBC009_2', 'TBC009_4', 'TBC009_6') AND RM.BlProcStateNo <> 'MAK' AND P.ReturnInBN IS NULL "
    "GROUP BY K.ShiftToBlKindNo, K.ShiftToBlNo, K.ShiftToBlRowMark");
// What of each lent line was sold or used out of the loan: the lines of the
// lend-returns on paper its links name, at their own amounts.
const QString ConvertedSql = QStringLiteral(
    "SELECT C.BlnBlKindNo, C.BlnBN, C.BlnRowMark, SUM(K.Num) AS ConverNum, SUM(K.TxSum) AS ConverTxSum, SUM(K.UnTxSum) AS ConverUnTxSum, "
    "SUM(K.Tax) AS ConverTax "
    "FROM (SELECT DISTINCT BlnBlKindNo, BlnBN, BlnRowMark, ReturnInBlKindNo, ReturnInBN, ReturnInRowMark FROM TBC018) C "
    "INNER JOIN TBC010 K ON K.BlKindNo = C.ReturnInBlKindNo AND K.BlNo = C.ReturnInBN AND K.RowMark = C.ReturnInRowMark "
    "INNER JOIN TBC009 RM ON RM.BlKindNo = K.BlKindNo AND RM.BlNo = K.BlNo WHERE RM.BlProcStateNo <> 'MAK' "
    "GROUP BY C.BlnBlKindNo, C.BlnBN, C.BlnRowMark");

} // namespace

TTBC009ReportFormEx::TTBC009ReportFormEx(QWidget* parent) : TStockStatisticsForm(Columns, parent)
{
    NamePurchaseReport("TTBC009ReportFormEx", "借出报表", "RBC009_02_Ex;1", "TBC009");
    AddDateRange("起止日期:");
    // Two of the three LendOutKinds are passed here; the lines' query admits TBC009_5 as well.
    AddBillKinds({QStringLiteral("TBC009"), QStringLiteral("TBC009_3")});
    qCom = AddChooser("qCom", "公司:", "TAF022", Rights::Companies);
    ReportDeptNo = AddTree("ReportDeptNo", "部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    qEmp = AddChooser("qEmp", "业务员:", "TAF074", Rights::Employees);
    AddCompanyDepot("仓库:");
    // Only the chosen company's depots: none until a company is chosen.
    qDepot->OnDropDown = [this] {
        // The company is read each time the list opens, so a company changed later is picked up
        // without a handler of its own. A depot chosen before the change is not cleared here.
        const QString company = qCom->Value().trimmed();
        qDepot->setFilter(QStringLiteral("AscrpComNo = %1").arg(sql::quotedLiteral(company)));
        qDepot->setFiltered(true);
    };
    qCust = AddChooser("qCust", "结算人:", "VAF120_4");
    SquareManTypeNo = AddPartyType("结算人类型:", {QStringLiteral("全部"), QStringLiteral("公司"), QStringLiteral("员工"), QStringLiteral("客户")},
                                   {QStringLiteral(" "), QStringLiteral("GS"), QStringLiteral("YG"), QStringLiteral("WLDW")}, *qCust,
                                   {QStringLiteral("GS"), QStringLiteral("YG"), QStringLiteral("WLDW")});
    CustClassTree = AddTree("CustClassTree", "客户分类:",
                            QStringLiteral("select CustClsNo as id,CustClsName as name,ParentClsNo as pid, ClsNopath as Nopath from tad011 order by ClsNoPath"),
                            "ClsNoPath");
    // The handler below runs only when the type changes, so the starting state has to be set by
    // hand.
    CustClassTree->setEnabled(false);
    // Customer classes apply to customers alone, so the tree is open only while the party type is
    // WLDW. Switching to another type disables the tree but does not clear what was chosen in it.
    connect(SquareManTypeNo, &TRadioGroup::itemIndexChanged, this,
            [this](int) { CustClassTree->setEnabled(SquareManTypeNo->Value().trimmed() == u"WLDW"); });
    PrdClassTree = AddTree("PrdClassTree", "商品类别:",
                           QStringLiteral("select ClsNo as id,ClsName as name,ParentClsNo as pid ,NoPath from TAF067 Order by NoPath"), "Nopath");
    qCatena = AddChooser("qCatena", "商品系列:", "TAF065");
    qPrd = AddChooser("qPrd", "商品:", "TAF068");
    qBrand = AddChooser("qBrand", "商品品牌:", "TAF064");
    WHZeroNoVisibe = AddRefreshBox("WHZeroNoVisibe", "不显示已还清记录");
    WHZeroNoVisibe->setChecked(false);
}

void TTBC009ReportFormEx::FormShow()
{
    TStockStatisticsForm::FormShow();
    ShowFirstCompany();
}

// The first name of each plain item is the key grouped by, the second the text shown. GetViewSql
// has to deliver both: YearMonthNo, BrdNo and BlNoName exist only because it makes them.
void TTBC009ReportFormEx::InitGroupItems(TSelectItems& items)
{
    // Key and text hold the same value, the first seven characters of the business day: 2024-05-17
    // gives 2024-05. With the year in front, the months also sort in order as text.
    AddPlainItem(items, "YearMonthNo", "YearMonth", u"年月");
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    AddPlainItem(items, "EmpNo", "EmpNm", u"业务员");
    AddPlainItem(items, "SquareManTypeNo", "SquareManTypeName", u"结算人类型");
    AddPlainItem(items, "CAUnitNo", "CAUnitNm", u"结算人");
    AddPlainItem(items, "BlKindNo", "BlKindName", u"单据种类");
    AddPlainItem(items, "BlNoName", "BlNo", u"单据号码");
    AddPlainItem(items, "OperationTypeNo", "OperationTypeName", u"业务类型");
    AddPlainItem(items, "DepotNo", "DepotName", u"仓库");
    // The brands, brand classes and series always, whatever function 50 says.
    AddPlainItem(items, "BrdNo", "PrdBrdNm", u"商品品牌");
    AddProductClassItem(items, ProductClassLevels);
    AddPlainItem(items, "BrdClsNo", "BrdClsName", u"品牌类别");
    AddPlainItem(items, "PrdCatenaNo", "PrdCatenaName", u"商品系列");
    AddPlainItem(items, "PrdWithinNo", "PrdNm", u"商品");
    AddCustomerClassItems(items, CustomerClassLevels);
}

void TTBC009ReportFormEx::InitTotalVariants(TAggregateList& list)
{
    TStockStatisticsForm::InitTotalVariants(list);
    // Each of these can be added up over lines. Taxrate is left out, since a sum of rates means
    // nothing.
    for (const char* sum : {"Num", "TxSum", "UnTxSum", "Tax", "ReturnNum", "NoReturnNum", "ReturnTxSum", "ReturnUnTxSum", "ReturnTax", "ConverNum",
                            "ConverTxSum", "ConverUnTxSum", "ConverTax"})
        list.Add<TSumVariant>(QString::fromLatin1(sum));
    // A group's price comes from its sums and not from the prices of its lines: 10 pieces for 1000
    // and 30 for 1500 give 2500 / 40 = 62.5, where the average of 100 and 50 would be 75.
    list.Add<TDivisionVariant>(QStringLiteral("Price"), QStringLiteral("Num"), QStringLiteral("TxSum"));
    list.Add<TDownVariant>(QStringLiteral("PrdCode"), QString(), false);
}

void TTBC009ReportFormEx::GetViewSql(TSelectItems& items, QString& sql)
{
    // ReturnNum counts pieces only, so the amounts are worked out in proportion. A line of 10
    // pieces for 1000 with 4 returned gets a ReturnTxSum of 400. A line with no quantity gets 0,
    // which avoids a division by zero, and a line without returns gets 0 through COALESCE.
    QStringList turned;
    // A return's amounts are its share of the lent line's.
    for (const char* column : {"TxSum", "UnTxSum", "Tax"})
        turned << QStringLiteral("CAST(CASE WHEN COALESCE(L.Num, 0) = 0 THEN 0 ELSE COALESCE(L.%1, 0) * COALESCE(R.ReturnNum, 0) / L.Num END AS FLOAT) "
                                 "AS Return%1")
                      .arg(QLatin1String(column));
    // These amounts are taken as they stand on the converting lines, not as a share of the loan,
    // because goods may be sold at another price than they were lent at. A line without
    // conversions shows 0.
    for (const char* column : {"ConverNum", "ConverTxSum", "ConverUnTxSum", "ConverTax"})
        turned << QStringLiteral("CAST(COALESCE(S.%1, 0) AS FLOAT) AS %1").arg(QLatin1String(column));
    QStringList kinds;
    for (const QString& kind : LendOutKinds) kinds << sql::quotedLiteral(kind);
    // Both subqueries are grouped by exactly the three columns they are joined on, so each lent
    // line meets at most one row of either. Without that grouping a line returned in two parts
    // would appear twice and its Num would be counted double. Taxrate, UnTxSum and Tax come from
    // TBC010 and must not be put into LineColumns too, since a derived table cannot hold two
    // columns of one name.
    const QString lines =
        QStringLiteral("SELECT %4, CONVERT(VARCHAR(7), V.OperationDt, 120) AS YearMonthNo, CONVERT(VARCHAR(7), V.OperationDt, 120) AS YearMonth, "
                       "CAST(COALESCE(L.Taxrate, 0) AS FLOAT) AS Taxrate, CAST(COALESCE(L.UnTxSum, 0) AS FLOAT) AS UnTxSum, "
                       "CAST(COALESCE(L.Tax, 0) AS FLOAT) AS Tax, CAST(COALESCE(R.ReturnNum, 0) AS FLOAT) AS ReturnNum, %1 "
                       "FROM VBC009_01 V INNER JOIN TBC010 L ON L.ID = V.ID "
                       "LEFT OUTER JOIN (%2) R ON R.ShiftToBlKindNo = L.BlKindNo AND R.ShiftToBlNo = L.BlNo AND R.ShiftToBlRowMark = L.RowMark "
                       "LEFT OUTER JOIN (%5) S ON S.BlnBlKindNo = L.BlKindNo AND S.BlnBN = L.BlNo AND S.BlnRowMark = L.RowMark "
                       "WHERE V.BlKindNo IN (%3)")
            .arg(turned.join(QStringLiteral(", ")), ReturnedSql, kinds.join(u','), QLatin1String(LineColumns), ConvertedSql);
    // Left joins keep the lines whose department, product or party has no row in a level query.
    // The 2 passed to BuildDeptLevelSql matches the suffix of DeptNo_2 in the join, so the two
    // change together. BrdNo and BlNoName are made here for the group items.
    sql = QStringLiteral("select X.*, CAST(X.PrdBrdNo AS VARCHAR(50)) AS BrdNo, X.BlNo AS BlNoName, Dept.*, brd.*, Spl.* from (%1) X "
                         "left join (%2) as Dept on Dept.DeptNo_2=X.DeptNo left join (%3) as brd on brd.PrdWithinNo_2=X.PrdWithinNo "
                         "left join (%4) as Spl on Spl.CAUnitNo_2=X.CAUnitNo")
              .arg(lines, BuildDeptLevelSql(items, DepartmentLevels, 2), BuildProductClassSql(items, ProductClassLevels),
                   BuildCustomerClassSql(items, CustomerClassLevels));
}

QString TTBC009ReportFormEx::ConditionText()
{
    // No kind chosen: the lend-outs' own kinds, never their returns; no state condition.
    return LendingLinesCondition(*qCust, *CustClassTree, LendOutKinds);
}

// The box works on NoReturnNum, which the view supplies; it is not recalculated from ReturnNum and
// ConverNum.
void TTBC009ReportFormEx::CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node)
{
    CalcTotalsOfOpenRows(aggregates, node, *WHZeroNoVisibe, "NoReturnNum");
}

} // namespace orvia::modules::inventory_reports
