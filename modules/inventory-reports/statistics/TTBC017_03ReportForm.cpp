/*
 * Runs the stock-age detail report, which lists documents with their days in stock up to a cut-off
 * day. The constructor adds the lending box to the cut-off conditions, and a query passes the
 * cut-off check before the base's own checks. The filter text and the parameters then carry the
 * choices to the procedure, and the totals derive a group's age from summed quantities and day
 * products.
 */
#include "modules/inventory-reports/statistics/TTBC017_03ReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/core/BusinessClock.h"
#include "platform/ui/Edits.h"

#include <QCheckBox>
#include <QFormLayout>

namespace orvia::modules::inventory_reports {

namespace {

// Shared by the cut-off parameters and the product group items, which must count the same levels.
constexpr int ProductClassLevels = 1;

const std::vector<TStockStatisticsForm::TColumn> Columns = {
    {"BlKindName", u"单据种类"}, {"BlNo", u"单据号码"},     {"OperationDt", u"业务日期"}, {"ComNm", u"公司"},      {"ComCode", u"公司编码"},
    {"DepotName", u"仓库"},      {"DeptNm", u"责任部门"},   {"EmpNm", u"责任员工"},       {"Num", u"数量"},        {"TxSum", u"金额"},
    {"UnTxSum", u"未税金额"},    {"CostSum", u"成本"},      {"CostPrice", u"成本单价"},   {"ClsName", u"商品类别"}, {"PrdBrdNm", u"商品品牌"},
    {"PrdNm", u"商品名称"},      {"PrdWithinNo", u"商品内码"}, {"PrdCode", u"商品编码"}, {"BrdClsName", u"品牌类别"}, {"PrdCatenaName", u"商品系列"},
    {"MainMeasUnitName", u"单位"}, {"InDepotDate", u"在库天数"}, {"AverageDate", u"库龄积数"}};

} // namespace

TTBC017_03ReportForm::TTBC017_03ReportForm(QWidget* parent) : TStockStatisticsForm(Columns, parent)
{
    NameReport("TTBC017_03ReportForm", "库龄明细统计表", "RBC017_03;1");
    // SetQueryParams reads CheckJRBox, so the box has to be created here before a real run.
    AddCutOffConditions([this] {
        CheckJRBox = new QCheckBox(QStringLiteral("包含借入、借出"), TabSheet1);
        CheckJRBox->setObjectName(QStringLiteral("CheckJRBox"));
        CheckJRBox->setChecked(true);
        ConditionRows()->addRow(QString(), CheckJRBox);
    });
}

bool TTBC017_03ReportForm::CheckQueryConditions()
{
    // The cut-off is tested first; if it is refused, the base checks do not run.
    return CutOffAllowed() && TStockStatisticsForm::CheckQueryConditions();
}

QString TTBC017_03ReportForm::ConditionText()
{
    ReportTerms terms;
    AddProductTerms(terms);
    // Added without condition: this report has no box to leave the bill states out.
    AddBillStatesTerm(terms, StockBillKinds);
    return terms.Text();
}

// @FType is 0 with the lending and 1 without it, the reverse of TTBC017_02ReportFormEx. An empty
// run passes 0 without looking at the box.
void TTBC017_03ReportForm::SetQueryParams(TParameters& params, bool emptyRun)
{
    SetCutOffParams(params, emptyRun, ProductClassLevels);
    const auto set = [&params](const char* name, const Variant& value) { params.ParamByName(QString::fromLatin1(name)).SetValue(value); };
    set("@FType", Variant(emptyRun || CheckJRBox->isChecked() ? 0 : 1));
}

void TTBC017_03ReportForm::InitGroupItems(TSelectItems& items)
{
    AddPlainItem(items, "ComNo", "ComNm", u"公司", true);
    AddPlainItem(items, "DepotNo", "DepotName", u"仓库");
    AddPlainItem(items, "DeptNo", "DeptNm", u"责任部门");
    AddPlainItem(items, "EmpNo", "EmpNm", u"责任员工");
    AddProductItems(items, ProductClassLevels, false);
}

void TTBC017_03ReportForm::InitTotalVariants(TAggregateList& list)
{
    TStockStatisticsForm::InitTotalVariants(list);
    // Num and AverageDate must both be summed, as the division below rests on them. With 10 pieces
    // for 30 days and 30 for 10 days, AverageDate is 300 + 300 and Num 40, so the group shows 15
    // days, not the plain mean of 20.
    for (const char* sum : {"Num", "AverageDate", "TxSum", "UnTxSum", "CostSum"}) list.Add<TSumVariant>(QString::fromLatin1(sum));
    // A group's days in stock: its receipts' days weighted by their quantity.
    list.Add<TDivisionVariant>(QStringLiteral("InDepotDate"), QStringLiteral("Num"), QStringLiteral("AverageDate"));
    list.Add<TDownVariant>(QStringLiteral("PrdCode"), QString(), false);
}

} // namespace orvia::modules::inventory_reports
