/*
 * Reports on stock transfers, line by line or summed by the chosen groups. The constructor names
 * the report and builds the condition controls; on showing, the base form goes first and
 * ShowFirstCompany follows. ConditionText turns the controls into terms on the lines' columns,
 * while GetViewSql builds the query over VBC007_02. The group items are handed to that query, so
 * InitGroupItems and GetViewSql must use the same department and product class level numbers.
 */
#include "modules/inventory-reports/statistics/TTBC007ReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/Aggregates.h"

namespace orvia::modules::inventory_reports {

namespace {

// The kinds of levels the lines' query joins.
constexpr int ProductClassLevels = 1;
constexpr int DepartmentLevels = 3;

const std::vector<TStockStatisticsForm::TColumn> Columns = {
    {"ComNm", u"公司"}, {"DeptNm", u"部门"}, {"OperationDt", u"业务日期"}, {"DCNum", u"调出数量"}, {"DRNum", u"调入数量"},
    {"ZTNum", u"在途数量"}, {"MainMeasUnitName", u"单位"}, {"ClsName", u"商品类别"}, {"PrdNm", u"商品名称"}, {"PrdBrdNm", u"商品品牌"},
    {"EmpNm", u"业务员"}, {"BlNo", u"单据号码"}, {"BlKindName", u"单据种类"}, {"DepotName", u"调出仓库"}, {"InMovCost", u"调入成本"},
    {"OutMovCost", u"调出成本"}, {"ZTMovCost", u"在途成本"}, {"BrdClsName", u"品牌类别"}, {"PrdCatenaName", u"商品系列"},
    {"RecManName", u"制单人"}, {"Batch", u"项目"}, {"OperationTypeName", u"业务类型"}, {"PrdWithinNo", u"商品内码"}, {"PrdCode", u"商品编码"},
    {"CBDJ", u"成本单价"}, {"AddupInStNum", u"已入库数量"}, {"AddupOutNum", u"已出库数量"}, {"InAffirmDt", u"调入确认日期"}, {"Memo", u"备注"}};

} // namespace

TTBC007ReportForm::TTBC007ReportForm(QWidget* parent) : TStockStatisticsForm(Columns, parent)
{
    NamePurchaseReport("TTBC007ReportForm", "商品调拨统计表", "RBC007_02_Ex;1", "TBC007");
    AddDateRange("起止日期：");
    AddCompanyDeptEmp();
    AddCompanyDepot("仓库:");
    AddProductConditions();
    AddOperationTypes("TBC007");
}

void TTBC007ReportForm::FormShow()
{
    TStockStatisticsForm::FormShow();
    ShowFirstCompany();
}

void TTBC007ReportForm::InitGroupItems(TSelectItems& items)
{
    SetDateGroupItem(items.Add(), QStringLiteral("OperationDt"), QStringLiteral("业务日期"));
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    AddPlainItem(items, "EmpNo", "EmpNm", u"业务员");
    AddPlainItem(items, "RecManNo", "RecManName", u"制单人");
    AddPlainItem(items, "BlNoName", "BlNo", u"单据号码");
    AddPlainItem(items, "OperationTypeNo", "OperationTypeName", u"业务类型");
    // The depot is the one the goods leave, as in the condition on OutDepotNo; the depot they
    // enter is not offered as a group.
    AddPlainItem(items, "OutDepotNo", "DepotName", u"仓库");
    AddProductItems(items, ProductClassLevels, false);
}

void TTBC007ReportForm::InitTotalVariants(TAggregateList& list)
{
    TStockStatisticsForm::InitTotalVariants(list);
    // Num and MovCost are not among the Columns, but CBDJ below divides their sums. With 10 pieces
    // costing 100 and 30 costing 600, a group shows 700 / 40 = 17.5, not 15, the average of the
    // unit costs 10 and 20.
    for (const char* sum : {"DCNum", "DRNum", "ZTNum", "InMovCost", "OutMovCost", "ZTMovCost", "Num", "MovCost"})
        list.Add<TSumVariant>(QString::fromLatin1(sum));
    // A group's unit cost: its cost taken out over its quantity.
    list.Add<TDivisionVariant>(QStringLiteral("CBDJ"), QStringLiteral("Num"), QStringLiteral("MovCost"));
    list.Add<TDownVariant>(QStringLiteral("PrdCode"), QString(), false);
}

void TTBC007ReportForm::GetViewSql(TSelectItems& items, QString& sql)
{
    // Departments go before product classes; both constants are plain ints, so swapping them would
    // still compile.
    sql = LinesWithLevels(items, "VBC007_02", DepartmentLevels, ProductClassLevels);
}

QString TTBC007ReportForm::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, "OperationDt");
    AddKeysTerm(terms, *qCom, "ComNo");
    AddKeysTerm(terms, *qEmp, "EmpNo");
    AddKeysTerm(terms, *qDepot, "OutDepotNo");
    AddProductTerms(terms);
    AddKeysTerm(terms, *qOperationTypeNo, "OperationTypeNo");
    AddDepartmentTerm(terms, *ReportDeptNo);
    AddBillStatesTerm(terms, QStringLiteral("TBC007"));
    return terms.Text();
}

} // namespace orvia::modules::inventory_reports
