/*
 * Sets up a sales order line report over VBB001_01: its condition page, the levels its rows can be
 * grouped by, the condition text, the row query and the totals. The constructor creates the
 * choosers and trees whose choices ConditionText later turns into terms. InitGroupItems names the
 * fields to group by, and GetViewSql has to deliver them, partly as aliases and partly from joined
 * class-level queries. The level-kind constants tie these two together: the number given to a
 * group item must be the one given to the query builder for its levels.
 */
#include "modules/sales/reports/TTBB001ReportFormEx.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/db/Field.h"
#include "platform/ui/tree/VQLookUpTreeView.h"
#include "protocol/TParameters.h"

namespace orvia::modules::sales {

namespace {

// The kinds of class levels the row query joins.
constexpr int CustomerClassLevels = 1;
constexpr int DepartmentLevels = 2;
constexpr int ProductClassLevels = 3;

const QString CustomerClasses = QStringLiteral("SELECT * FROM VAD011_1 ORDER BY NoPath");
const QString ProductClasses = QStringLiteral("select ClsNo as id,ClsName as name,ParentClsNo as pid ,NoPath,ListSn from TAF067 Order by NoPath");

// The report's columns in their order, with their titles.
const std::vector<TOrderLinesReportForm::TColumn> Columns = {
    {"OperationDt", u"业务日期"}, {"BlNo", u"单据号码"}, {"ComNm", u"公司"}, {"DeptNm", u"部门"}, {"EmpNm", u"业务员"},
    {"CAUnitNm", u"客户"}, {"PrdNm", u"商品名称"}, {"MainMeasUnitName", u"单位"}, {"MainNum", u"数量"}, {"Price", u"单价"},
    {"TxSum1", u"含税金额"}, {"Batch", u"项目号"}, {"SaleNum", u"已出货数量"}, {"DirectCustNm", u"直接客户"},
    {"OperationTypeName", u"业务类型"}, {"PrdWithinNo", u"商品内码"}, {"PrdCode", u"商品编码"}, {"ContractNo", u"合同号"},
    {"PrdCatenaName", u"商品系列"}, {"ClsName", u"商品类别"}, {"BrdClsName", u"品牌类别"}, {"PrdBrdNm", u"商品品牌"},
    {"RecManName", u"制单人"}, {"SaleTxSum", u"已出货金额"}, {"Memo2", u"备注"}};

} // namespace

// ConditionText dereferences the choosers and trees without a null check, so each one it reads has
// to be created here.
TTBB001ReportFormEx::TTBB001ReportFormEx(QWidget* parent) : TOrderLinesReportForm(Columns, parent)
{
    NameReport("TTBB001ReportFormEx", "销售订单商品统计表", "RBB001_02_Ex;1");
    AddDateRange();
    AddCompanyDeptEmp();
    qCust = AddChooser("qCust", "客户:", "VAF120_4");
    DirectCustNo = AddChooser("DirectCustNo", "直接客户:", "VAF120_4");
    CustClassTree = AddTree("CustClassTree", "客户分类:", CustomerClasses, "ClsNoPath");
    qBrand = AddChooser("qBrand", "商品品牌:", "TAF064_All");
    PrdClassTree = AddTree("PrdClassTree", "商品类别:", ProductClasses, "Nopath");
    qPrd = AddChooser("qPrd", "商品:", "TAF068");
    qCatena = AddChooser("qCatena", "商品系列:", "TAF065_All");
    qOperationTypeNo = AddChooser("qOperationTypeNo", "业务类型:", "TAF080_All", Rights::OperationTypes);
    // The customers of the order are external units.
    for (TvqLookUpComboBox2* customers : {qCust, DirectCustNo}) {
        customers->setFilter(QStringLiteral("SquareManTypeNo = 'WLDW'"));
        customers->setFiltered(true);
    }
    qOperationTypeNo->setFilter(QStringLiteral("(BlkindNo = 'TBB001') "));
    qOperationTypeNo->setFiltered(true);
}

void TTBB001ReportFormEx::InitGroupItems(TSelectItems& items)
{
    // The switch is read before the items that depend on it. It decides only which group levels
    // are offered: the brand and series choosers and their terms stay either way. Without a data
    // module the check is given a null connection.
    m_brands = IsFunctionInUse(QStringLiteral("50"), DataModule() ? &DataModule()->DBConn : nullptr);
    SetDateGroupItem(items.Add(), QStringLiteral("OperationDt"), QStringLiteral("业务日期"));
    AddPlainItem(items, "ComNo", "ComNm", u"公司", true);
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    AddPlainItem(items, "EmpNo", "EmpNm", u"业务员");
    AddPlainItem(items, "CAUnitNo", "CAUnitNm", u"客户");
    AddPlainItem(items, "DirectCustNo", "DirectCustNm", u"直接客户");
    AddPlainItem(items, "BlNo_2", "BlNo", u"单据号码");
    AddPlainItem(items, "OperationTypeNo", "OperationTypeName", u"业务类型");
    if (m_brands) AddPlainItem(items, "BrdNo", "PrdBrdNm", u"商品品牌");
    TSelectItem& classes = AddPlainItem(items, "ClsNo", "ClsName", u"商品类别");
    classes.TagName = QStringLiteral("Prd");
    classes.GroupIndex = ProductClassLevels;
    // TreeDepth counts the levels below the top, so one is added for the top itself: a tree of top
    // classes alone gives 0 + 1 = 1, and one with two levels below them gives 2 + 1 = 3.
    classes.SetPeriodCount(TreeDepth(QStringLiteral("SELECT NoPath FROM TAF067"), "NoPath") + 1);
    if (m_brands) {
        AddPlainItem(items, "BrdClsNo", "BrdClsName", u"品牌类别");
        AddPlainItem(items, "PrdCatenaNo", "PrdCatenaName", u"商品系列");
    }
    AddPlainItem(items, "PrdWithinNo", "PrdNm", u"商品", true);
    AddCustomerClassItems(items, CustomerClassLevels);
}

QString TTBB001ReportFormEx::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, "OperationDt");
    AddKeysTerm(terms, *qOperationTypeNo, "OperationTypeNo");
    AddKeysTerm(terms, *qCom, "ComNo");
    AddKeysTerm(terms, *qEmp, "EmpNo");
    AddKeysTerm(terms, *qPrd, "PrdWithinNo");
    AddKeysTerm(terms, *qBrand, "PrdBrdNo");
    AddKeysTerm(terms, *qCust, "CAUnitNo");
    AddKeysTerm(terms, *DirectCustNo, "DirectCustNo");
    AddKeysTerm(terms, *qCatena, "PrdCatenaNo");
    // TreeKeys gives nullopt while no class is checked, and then no class term is added, which
    // leaves lines of all classes in.
    if (auto classes = TreeKeys(*PrdClassTree, QStringLiteral("SELECT ClsNo FROM TAF067 WHERE %1")))
        terms.Add({ReportTerm::In, QStringLiteral("ClsNo"), *classes});
    AddDepartmentTerm(terms, *ReportDeptNo);
    AddCustomerClassTerm(terms, *CustClassTree);
    AddBillStateTerm(terms, QStringLiteral("TBB001"));
    // Lines without a product are no goods.
    terms.Add({ReportTerm::Filled, QStringLiteral("PrdWithinNo"), {}});
    return terms.Text();
}

// BlNo_2 and BrdNo are selected because InitGroupItems uses them as group codes, so renaming
// either breaks its level. The left joins keep order lines whose customer, department or product
// has no row in the class-level queries.
void TTBB001ReportFormEx::GetViewSql(TSelectItems& items, QString& sql)
{
    sql = QStringLiteral("select TMP.*,TMP.BlNo AS BlNo_2,CAST(TMP.PrdBrdNo AS varchar(50)) AS BrdNo,cust.*,Dept.*,Prd.* from VBB001_01 AS TMP left join (") +
          BuildCustomerClassSql(items, CustomerClassLevels) + QStringLiteral(") as cust on cust.CAUnitNo_2=TMP.CAUnitNo left join (") +
          BuildDeptLevelSql(items, DepartmentLevels, 2) + QStringLiteral(") as Dept on Dept.DeptNo_2=TMP.DeptNo left join (") +
          BuildProductClassSql(items, ProductClassLevels) + QStringLiteral(") as Prd on Prd.PrdWithinNo_2=TMP.PrdWithinNo ");
}

// The price is divided from the sums, not averaged: 10 pieces for 50 and 30 pieces for 90 give 140
// / 40 = 3.5, where the mean of the prices 5 and 3 would be 4. MainNum and TxSum1 therefore have
// to be among the summed fields.
void TTBB001ReportFormEx::InitTotalVariants(TAggregateList& list)
{
    TOrderLinesReportForm::InitTotalVariants(list);
    for (const char* sum : {"SaleNum", "SaleTxSum", "MainNum", "TxSum1", "UnTxSum", "Tax", "AssistNum"})
        list.Add<TSumVariant>(QString::fromLatin1(sum));
    // A group's price is its amount over its quantity.
    list.Add<TDivisionVariant>(QStringLiteral("Price"), QStringLiteral("MainNum"), QStringLiteral("TxSum1"));
}

} // namespace orvia::modules::sales
