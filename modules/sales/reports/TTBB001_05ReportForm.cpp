/*
 * Sets up a report of kit rows in sales orders over VBB001_02, adding to each row a cost worked
 * out from its parts. The constructor builds the condition page, and ConditionText turns what is
 * chosen there into terms, leaving out blank entries. InitGroupItems offers the levels to group
 * by, while GetViewSql supplies their fields by joining customer class and department levels to
 * the kit rows. KitCosts is joined in the same query, so the cost arrives as an ordinary column of
 * the row.
 */
#include "modules/sales/reports/TTBB001_05ReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::sales {

namespace {

// The kinds of class levels the row query joins.
constexpr int CustomerClassLevels = 1;
// This number goes both to the department group item and to BuildDeptLevelSql; the two must agree
// for the level columns to match the item.
constexpr int DepartmentLevels = 2;

const std::vector<TOrderLinesReportForm::TColumn> Columns = {
    {"ComNm", u"公司"}, {"DeptNm", u"部门"}, {"EmpNm", u"业务员"}, {"OperationDt", u"业务日期"}, {"BlKindName", u"单据类型"},
    {"BlNo", u"单据号码"}, {"OperationTypeName", u"业务类型"}, {"PrdWithinNo", u"成套商品内码"}, {"PrdNm", u"成套商品"},
    {"Num", u"数量"}, {"Price", u"单价"}, {"SaleCost", u"销售成本"}, {"TxSum", u"含税金额"}, {"CAUnitNm", u"客户"},
    {"DirectCustNm", u"直接用户"}, {"ContractNo", u"合同号"}, {"Batch", u"项目号"}, {"RecManName", u"制单人"}, {"Memo", u"备注"},
    {"OutStateName", u"出货状态"}, {"PayoutBudgetBlNo", u"预算单号"}, {"StrideComOrderMarkNm", u"订单类型"}};

// The cost of what went out of each kit row: each part's quantity at the unit
// cost of the order's deliveries of that product (0 while none went out).
const QString KitCosts = QStringLiteral(
    "SELECT L.BlNo, L.WholeRowMark, SUM(ISNULL(L.MainNum, 0) * ISNULL(U.UnitCost, 0)) AS SaleCost FROM TBB002 L "
    "LEFT OUTER JOIN (SELECT ShiftToBN, PrdWithinNo, CASE WHEN SUM(ISNULL(Num, 0)) = 0 THEN 0 ELSE SUM(ISNULL(SaleCost, 0)) / "
    "SUM(ISNULL(Num, 0)) END AS UnitCost FROM TBC004 WHERE BlKindNo = 'TBC003' AND ShiftToBlKindNo = 'TBB001' "
    "GROUP BY ShiftToBN, PrdWithinNo) U ON U.ShiftToBN = L.BlNo AND U.PrdWithinNo = L.PrdWithinNo "
    "WHERE ISNULL(L.WholeRowMark, 0) <> 0 GROUP BY L.BlNo, L.WholeRowMark");

} // namespace

TTBB001_05ReportForm::TTBB001_05ReportForm(QWidget* parent) : TOrderLinesReportForm(Columns, parent)
{
    NameReport("TTBB001_05ReportForm", "成套商品销售统计表", "RBB001_05;1");
    AddDateRange();
    AddCompanyDeptEmp();
    qDirectCustNo = AddChooser("qDirectCustNo", "直接用户:", "TAF071_2");
    qCust = AddChooser("qCust", "客户:", "TAF071_2");
    CustClassTree = AddTree("CustClassTree", "客户分类:", QStringLiteral("SELECT * FROM VAD011_1 ORDER BY NoPath"), "ClsNoPath");
    // The values are matched to the captions by position. The first is a blank that ConditionText
    // trims to nothing, so "全部" adds no term, while "部分出货" gives OutStateNo equal to "2".
    GathTypeNo = AddRadio("GathTypeNo", "出货状态:", {QStringLiteral("全部"), QStringLiteral("全部出货"), QStringLiteral("部分出货"), QStringLiteral("未出货")},
                          {QStringLiteral(" "), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    QContractNo = new QLineEdit(this);
    QContractNo->setObjectName(QStringLiteral("QContractNo"));
    ConditionRows()->addRow(QStringLiteral("合同号:"), QContractNo);
    QPrdwithinNo = AddChooser("QPrdwithinNo", "成套商品:", "TAF078");
    qOperationTypeNo = AddChooser("qOperationTypeNo", "业务类型:", "TAF080_All", Rights::OperationTypes);
    qOperationTypeNo->setFilter(QStringLiteral("BlkindNo = 'TBB001'"));
    qOperationTypeNo->setFiltered(true);
}

void TTBB001_05ReportForm::InitGroupItems(TSelectItems& items)
{
    SetDateGroupItem(items.Add(), QStringLiteral("OperationDt"), QStringLiteral("年月"));
    AddPlainItem(items, "ComNo", "ComNm", u"公司", true);
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    AddPlainItem(items, "EmpNo", "EmpNm", u"业务员");
    AddPlainItem(items, "CAUnitNo", "CAUnitNm", u"客户");
    AddPlainItem(items, "DirectCustNo", "DirectCustNm", u"直接用户");
    AddPlainItem(items, "PrdWithinNo", "PrdNm", u"成套商品", true);
    AddCustomerClassItems(items, CustomerClassLevels);
}

QString TTBB001_05ReportForm::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, "OperationDt");
    AddKeysTerm(terms, *qOperationTypeNo, "OperationTypeNo");
    AddKeysTerm(terms, *qCom, "ComNo");
    AddKeysTerm(terms, *qEmp, "EmpNo");
    AddKeysTerm(terms, *qCust, "CAUnitNo");
    AddKeysTerm(terms, *qDirectCustNo, "DirectCustNo");
    AddDepartmentTerm(terms, *ReportDeptNo);
    AddCustomerClassTerm(terms, *CustClassTree);
    // The contract number has to match as a whole, apart from blanks around it, which are trimmed.
    // An empty or blank entry sets no condition.
    if (const QString contract = QContractNo->text().trimmed(); !contract.isEmpty())
        terms.Add({ReportTerm::Equals, QStringLiteral("ContractNo"), {contract}});
    AddKeysTerm(terms, *QPrdwithinNo, "PrdWithinNo");
    if (const QString state = GathTypeNo->Value().trimmed(); !state.isEmpty())
        terms.Add({ReportTerm::Equals, QStringLiteral("OutStateNo"), {state}});
    AddBillStateTerm(terms, QStringLiteral("TBB001"));
    return terms.Text();
}

// KitCosts averages the delivery cost per order and product, then sums over the kit's parts. If 10
// of part A went out at a cost of 50 and 5 of part B at 15, the unit costs are 5 and 3; a kit row
// with 2 A and 4 B costs 2 * 5 + 4 * 3 = 22. A part without deliveries counts 0, and so does a kit
// row without any cost row. KitCosts groups by order and row mark, so its join adds at most one
// row per kit row and cannot multiply quantities.
void TTBB001_05ReportForm::GetViewSql(TSelectItems& items, QString& sql)
{
    // The cost joins each kit row by its order and row mark: a kit product twice in an order keeps the cost of each row.
    sql = QStringLiteral("select TMP.*,ISNULL(SC.SaleCost, 0) AS SaleCost,cust.*,Dept.* from VBB001_02 AS TMP left join (") + KitCosts +
          QStringLiteral(") as SC on SC.BlNo=TMP.BlNo and SC.WholeRowMark=TMP.RowMark left join (") +
          BuildCustomerClassSql(items, CustomerClassLevels) + QStringLiteral(") as cust on cust.CAUnitNo_2=TMP.CAUnitNo left join (") +
          BuildDeptLevelSql(items, DepartmentLevels, 2) + QStringLiteral(") as Dept on Dept.DeptNo_2=TMP.DeptNo ");
}

// Quantity and amount add up across kit rows, so a group shows their plain sums on top of the
// totals the base class registers.
void TTBB001_05ReportForm::InitTotalVariants(TAggregateList& list)
{
    TOrderLinesReportForm::InitTotalVariants(list);
    for (const char* sum : {"Num", "TxSum"}) list.Add<TSumVariant>(QString::fromLatin1(sum));
}

} // namespace orvia::modules::sales
