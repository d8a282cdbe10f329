/*
 * Reports on stock adjustments, line by line or summed by the chosen groups. The constructor
 * builds the condition controls, with a radio group for the adjustment type beside the common
 * ones. ConditionText turns them into terms on the lines' columns, and GetViewSql builds the query
 * over VBC011_01 with the levels the group items ask for. InitGroupItems and GetViewSql must
 * therefore agree on the level numbers.
 */
#include "modules/inventory-reports/statistics/TTBC011ReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/Aggregates.h"
#include "platform/ui/Edits.h"

namespace orvia::modules::inventory_reports {

namespace {

// The kinds of levels the lines' query joins.
constexpr int ProductClassLevels = 1;
// Used both to register the department item and to query its levels; it has to differ from the
// product class number so that the two are told apart.
constexpr int DepartmentLevels = 3;

const std::vector<TStockStatisticsForm::TColumn> Columns = {
    {"ComNm", u"公司"}, {"DeptNm", u"部门"}, {"OperationDt", u"业务日期"}, {"AdjNum", u"调整数量"}, {"MainMeasUnitName", u"单位"},
    {"ClsName", u"商品类别"}, {"PrdNm", u"商品名称"}, {"PrdBrdNm", u"商品品牌"}, {"DepotName", u"仓库"}, {"EmpNm", u"业务员"},
    {"BlNo", u"单据号码"}, {"BlKindName", u"单据种类"}, {"AdjTypeName", u"调整类型"}, {"CostSum", u"成本金额"}, {"BrdClsName", u"品牌类别"},
    {"PrdCatenaName", u"商品系列"}, {"RecManName", u"制单人"}, {"Batch", u"项目"}, {"OperationTypeName", u"业务类型"},
    {"PrdWithinNo", u"商品内码"}, {"PrdCode", u"商品编码"}, {"CostPrice", u"成本单价"}, {"AddupOutInNum", u"已出入库数量"}, {"Memo", u"备注"}};

} // namespace

TTBC011ReportForm::TTBC011ReportForm(QWidget* parent) : TStockStatisticsForm(Columns, parent)
{
    NamePurchaseReport("TTBC011ReportForm", "库存调整报表", "RBC011_02_Ex;1", "TBC011");
    AddDateRange("起止日期：");
    AddCompanyDeptEmp();
    AddCompanyDepot("仓库:");
    AddProductConditions();
    AddOperationTypes("TBC011");
    // The adjustment types are the two of every account set and no right limits them.
    qadjt = AddRadio("qadjt", "调整类型:", {QStringLiteral("全部"), QStringLiteral("调减"), QStringLiteral("调增")},
                     {QString(), QStringLiteral("TJ"), QStringLiteral("TZ")});
}

void TTBC011ReportForm::FormShow()
{
    TStockStatisticsForm::FormShow();
    ShowFirstCompany();
}

void TTBC011ReportForm::InitGroupItems(TSelectItems& items)
{
    SetDateGroupItem(items.Add(), QStringLiteral("OperationDt"), QStringLiteral("业务日期"));
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    AddPlainItem(items, "EmpNo", "EmpNm", u"业务员");
    AddPlainItem(items, "RecManNo", "RecManName", u"制单人");
    AddPlainItem(items, "BlNoName", "BlNo", u"单据号码");
    AddPlainItem(items, "OperationTypeNo", "OperationTypeName", u"业务类型");
    AddPlainItem(items, "AdjTypeNo", "AdjTypeName", u"调整类型");
    AddPlainItem(items, "DepotNo", "DepotName", u"仓库");
    AddProductItems(items, ProductClassLevels, false);
}

void TTBC011ReportForm::InitTotalVariants(TAggregateList& list)
{
    TStockStatisticsForm::InitTotalVariants(list);
    list.Add<TSumVariant>(QStringLiteral("AdjNum"));
    list.Add<TSumVariant>(QStringLiteral("CostSum"));
    // The price is worked out from signed sums, so it can lie outside the prices of the lines. An
    // increase of 5 costing 60 and a decrease of 3 costing 30 leave 2 pieces and 30, a price of
    // 15, although the lines stand at 12 and 10.
    list.Add<TDivisionVariant>(QStringLiteral("CostPrice"), QStringLiteral("AdjNum"), QStringLiteral("CostSum"));
}

void TTBC011ReportForm::GetViewSql(TSelectItems& items, QString& sql)
{
    // Departments go before product classes; both are plain ints, so the compiler would not notice
    // a swap.
    sql = LinesWithLevels(items, "VBC011_01", DepartmentLevels, ProductClassLevels);
}

QString TTBC011ReportForm::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, "OperationDt");
    AddKeysTerm(terms, *qCom, "ComNo");
    AddKeysTerm(terms, *qOperationTypeNo, "OperationTypeNo");
    // A blank value adds no term, so increases and decreases both count; otherwise the key of the
    // chosen button is compared with AdjTypeNo.
    if (const QString type = qadjt->Value().trimmed(); !type.isEmpty()) terms.Add({ReportTerm::Equals, QStringLiteral("AdjTypeNo"), {type}});
    AddKeysTerm(terms, *qDepot, "DepotNo");
    AddProductTerms(terms);
    AddKeysTerm(terms, *qEmp, "EmpNo");
    AddDepartmentTerm(terms, *ReportDeptNo);
    AddBillStatesTerm(terms, QStringLiteral("TBC011"));
    return terms.Text();
}

} // namespace orvia::modules::inventory_reports
