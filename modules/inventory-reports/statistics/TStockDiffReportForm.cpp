/*
 * Sets up a stock report that runs in one of two modes, switched by CheckSepDepotStNum. Unticked,
 * the dates, companies, depots and products chosen all go into the condition; ticked, it holds the
 * companies and a test for a SepDepotStNum below 0. The constructor makes the choosers,
 * ConditionText reads them back as terms, and SetQueryParams passes the text on as one parameter.
 */
#include "modules/inventory-reports/statistics/TStockDiffReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/Aggregates.h"
#include "platform/core/BusinessClock.h"
#include "platform/ui/Edits.h"

#include <QCheckBox>
#include <QFormLayout>

namespace orvia::modules::inventory_reports {

namespace {

const std::vector<TStockStatisticsForm::TColumn> Columns = {
    {"BlKindName", u"单据种类"}, {"BlNo", u"单据号码"},       {"OperationTypeName", u"业务类型"}, {"ComNm", u"公司"},
    {"OperationDt", u"业务日期"}, {"DeptNm", u"部门"},        {"EmpNm", u"业务员"},             {"DepotName", u"仓库"},
    {"PrdNm", u"商品名称"},       {"PrdCode", u"商品编码"},   {"MainMeasUnitName", u"单位"},    {"UnReferNum", u"未出入库数量"},
    {"UnCheckNum", u"未确认数量"}, {"UnAuditNum", u"未审批数量"}, {"DiffSum", u"差异数量"}};

} // namespace

TStockDiffReportForm::TStockDiffReportForm(QWidget* parent) : TStockStatisticsForm(Columns, parent)
{
    NameReport("TStockDiffReportForm", "库存差异统计表", "RFinanceStock_4;1");
    AddDateRange("业务日期:");
    // The range starts as the current month so far: on 17 May it runs from 1 May to 17 May.
    const QDate today = BusinessClock::currentDate();
    DateTimePickerFrom->setDate(QDate(today.year(), today.month(), 1));
    DateTimePickerTo->setDate(today);
    qCom = AddChooser("QComNo", "公司:", "TAF022", Rights::Companies);
    AddCompanyDepot("仓库:");
    qPrd = AddChooser("qPrdWithinNo", "商品:", "TAF068");
    CheckSepDepotStNum = new QCheckBox(QStringLiteral("显示负库存商品差异"), TabSheet1);
    CheckSepDepotStNum->setObjectName(QStringLiteral("CheckSepDepotStNum"));
    ConditionRows()->addRow(QString(), CheckSepDepotStNum);
    // Ticking empties the three choosers but leaves the dates as they are. Unticking just enables
    // the fields again, so earlier choices do not come back.
    connect(CheckSepDepotStNum, &QCheckBox::toggled, this, [this](bool negative) {
        for (QWidget* w : std::initializer_list<QWidget*>{DateTimePickerFrom, DateTimePickerTo, qCom, qDepot, qPrd}) w->setEnabled(!negative);
        if (!negative) return;
        for (TvqLookUpComboBox2* chooser : {qCom, qDepot, qPrd}) chooser->SetValue(QString());
    });
}

QString TStockDiffReportForm::ConditionText()
{
    ReportTerms terms;
    // Cleared, the company chooser still gives the operator's companies.
    AddKeysTerm(terms, *qCom, "ComNo");
    // The company term has to be added before this return, as it applies in both modes; the terms
    // below it belong to the ordinary mode.
    if (CheckSepDepotStNum->isChecked()) {
        terms.Add({ReportTerm::Below, QStringLiteral("SepDepotStNum"), {QStringLiteral("0")}});
        return terms.Text();
    }
    AddDateTerms(terms, "OperationDt");
    AddKeysTerm(terms, *qDepot, "DepotNo");
    AddKeysTerm(terms, *qPrd, "PrdWithinNo");
    return terms.Text();
}

void TStockDiffReportForm::SetQueryParams(TParameters& params, bool emptyRun)
{
    // An empty run ignores what is chosen and sends NothingText() instead.
    params.ParamByName(QStringLiteral("@Where")).SetValue(emptyRun ? NothingText() : ConditionText());
}

void TStockDiffReportForm::InitGroupItems(TSelectItems& items)
{
    AddPlainItem(items, "DepotNo", "DepotName", u"仓库", true);
    AddPlainItem(items, "PrdWithinNo", "PrdNm", u"商品", true);
}

void TStockDiffReportForm::InitTotalVariants(TAggregateList& list)
{
    TStockStatisticsForm::InitTotalVariants(list);
    for (const char* sum : {"UnReferNum", "UnCheckNum", "UnAuditNum", "DiffSum"}) list.Add<TSumVariant>(QString::fromLatin1(sum));
}

} // namespace orvia::modules::inventory_reports
