/*
 * Builds the report on finished and unfinished production over a period, from the view VEB006_01.
 * Controls become a filter in ConditionText, except for the dates, which SetQueryParams hands to
 * the stored procedure as parameters of their own. Group items and GetViewSql together shape the
 * joined query. Completion rates are not added up but divided anew from summed quantities for each
 * group, and shown as percentages.
 */
#include "modules/production/reports/TTEB006ReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/db/Field.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"
#include "protocol/TParameters.h"

namespace orvia::modules::production {

namespace {

constexpr int DepartmentLevels = 2;
constexpr int ProductClassLevels = 3;

const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"ComNm", u"公司"},          {"DeptNm", u"部门"},           {"RecDt", u"日期"},          {"ClsName", u"产品分类"},
    {"PrdNm", u"产品"},          {"PrdBrdNm", u"产品品牌"},     {"PrdCatenaName", u"产品系列"}, {"StartNum", u"期初在制数量"},
    {"StartCompleteRate", u"期初完工率"}, {"CurrentNum", u"本期数量"}, {"EndNum", u"期末在制数量"}, {"EndCompleteRate", u"期末完工率"},
    {"FactNum", u"完工数量"},    {"PrdCode", u"产品编码"}};

// A fixed pattern, so the text passed to the procedure does not change with the user's regional
// settings.
QString dayText(const TDateEdit& edit) { return edit.date().toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

TTEB006ReportForm::TTEB006ReportForm(QWidget* parent) : TOrderLinesReportForm(Columns, parent)
{
    NameReport("TTEB006ReportForm", "生产完工量统计表", "PRO_VEB006;1");
    LogBlKindNo = QStringLiteral("TEB004");
    AddDateRange("日期区间:");
    qCom = AddChooser("qCom", "公司:", "TAF022_All", Rights::Companies);
    ReportDeptNo = AddTree("ReportDeptNo", "部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    PrdTypeNo = AddRadio("PrdTypeNo", "产品分类:", {QStringLiteral("全部"), QStringLiteral("半成品"), QStringLiteral("成品")},
                         {QString(), QStringLiteral("0"), QStringLiteral("1")});
    qPrdWithinNo = AddChooser("qPrdWithinNo", "产品:", "TAF068");
    // Products chosen under one kind are no choice under another.
    connect(PrdTypeNo, &TRadioGroup::itemIndexChanged, this, [this] { qPrdWithinNo->SetValue(QString()); });
    // The filter is set when the list drops down, so it follows the kind chosen at that moment.
    qPrdWithinNo->OnDropDown = [this] { qPrdWithinNoEnter(); };
}

// With no kind chosen the filter is cleared and switched off, and all products are listed.
// Otherwise "1" gives FinishedProductMark = 1 and any other value 0.
void TTEB006ReportForm::qPrdWithinNoEnter()
{
    const QString kind = PrdTypeNo->Value().trimmed();
    qPrdWithinNo->setFilter(kind.isEmpty() ? QString() : QStringLiteral("FinishedProductMark = %1").arg(kind == u"1" ? 1 : 0));
    qPrdWithinNo->setFiltered(!kind.isEmpty());
}

void TTEB006ReportForm::InitGroupItems(TSelectItems& items)
{
    // Brand and series are offered as groups only where function 50 is in use. The form may have
    // no data module, in which case a null connection is passed.
    const bool brands = IsFunctionInUse(QStringLiteral("50"), DataModule() ? &DataModule()->DBConn : nullptr);
    AddPlainItem(items, "YearMonthNo", "YearMonth", u"年月");
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    TSelectItem& classes = AddPlainItem(items, "ClsNo", "ClsName", u"产品分类");
    classes.TagName = QStringLiteral("Prd");
    classes.GroupIndex = ProductClassLevels;
    classes.SetPeriodCount(TreeDepth(QStringLiteral("SELECT NoPath FROM TAF067"), "NoPath") + 1);
    if (brands) {
        AddPlainItem(items, "BrdNo", "PrdBrdNm", u"产品品牌");
        AddPlainItem(items, "PrdCatenaNo", "PrdCatenaName", u"产品系列");
    }
    AddPlainItem(items, "PrdWithinNo", "PrdNm", u"产品", true);
}

QString TTEB006ReportForm::ConditionText()
{
    // The dates go as the period itself: tickets made before it count as in production at its start.
    ReportTerms terms;
    AddKeysTerm(terms, *qCom, "ComNo");
    AddDepartmentTerm(terms, *ReportDeptNo);
    // The radio value is itself the mark to compare with, "0" or "1"; the first choice is blank
    // and sets no condition.
    if (const QString kind = PrdTypeNo->Value().trimmed(); !kind.isEmpty())
        terms.Add({ReportTerm::Equals, QStringLiteral("FinishedProductMark"), {kind}});
    AddKeysTerm(terms, *qPrdWithinNo, "PrdWithinNo");
    return terms.Text();
}

void TTEB006ReportForm::SetQueryParams(TParameters& params, bool emptyRun)
{
    // The inherited parameters are set first, then the two dates are filled in.
    TOrderLinesReportForm::SetQueryParams(params, emptyRun);
    // An empty run uses one fixed day for both ends, so it does not depend on what the date boxes
    // hold.
    const QString emptyDay = QStringLiteral("2004-01-01");
    params.ParamByName(QStringLiteral("@BeginDt")).SetValue(emptyRun ? emptyDay : dayText(*DateTimePickerFrom));
    params.ParamByName(QStringLiteral("@EndDt")).SetValue(emptyRun ? emptyDay : dayText(*DateTimePickerTo));
}

void TTEB006ReportForm::GetViewSql(TSelectItems& items, QString& sql)
{
    // Left joins, so rows without a matching department or product class stay in the result and in
    // its totals.
    sql = QStringLiteral("select TMP.*,Dept.*,Prd.* from VEB006_01 AS TMP left join (") + BuildDeptLevelSql(items, DepartmentLevels, 2) +
          QStringLiteral(") as Dept on Dept.DeptNo_2=TMP.DeptNo left join (") + BuildProductClassSql(items, ProductClassLevels) +
          QStringLiteral(") as Prd on Prd.PrdWithinNo_2=TMP.PrdWithinNo ");
}

void TTEB006ReportForm::InitTotalVariants(TAggregateList& list)
{
    TOrderLinesReportForm::InitTotalVariants(list);
    for (const char* sum : {"StartNum", "CurrentNum", "EndNum", "FactNum"}) list.Add<TSumVariant>(QString::fromLatin1(sum));
    // These two are not among the displayed columns, but the rates below are divided from their
    // sums. A group with 5 of 10 and 30 of 30 complete comes to 35 of 40, which is 87.5 percent;
    // averaging the two rates would give 75.
    for (const char* sum : {"StartCompleteNum", "EndCompleteNum"}) list.Add<TSumVariant>(QString::fromLatin1(sum));
    // A group's share is that of its pieces.
    list.Add<TDivisionVariant>(QStringLiteral("StartCompleteRate"), QStringLiteral("StartNum"), QStringLiteral("StartCompleteNum"));
    // Works like the rate at the start, on the quantities at the end of the period.
    list.Add<TDivisionVariant>(QStringLiteral("EndCompleteRate"), QStringLiteral("EndNum"), QStringLiteral("EndCompleteNum"));
    list.Add<TDownVariant>(QStringLiteral("PrdCode"), QString(), false);
}

// Other columns return early and keep the include value they came with.
void TTEB006ReportForm::CanLinkColumn(TVariant& aggregate, bool& include)
{
    // A product's code opens its record only in a group of one product.
    if (aggregate.EffectField.compare(u"PrdCode", Qt::CaseInsensitive) != 0) return;
    include = DeepestGroupIs("PrdNm");
}

void TTEB006ReportForm::SetupFieldEvents(TDataSet& dataSet)
{
    TOrderLinesReportForm::SetupFieldEvents(dataSet);
    // A rate column may be absent from the result, so each is looked up and skipped when not
    // found.
    for (const char* name : {"StartCompleteRate", "EndCompleteRate"})
        if (TField* rate = dataSet.FindField(QString::fromLatin1(name)))
            rate->OnGetText.add([](TField& f, QString& text, bool) {
                // The field holds a fraction: 0.875 is shown as 87.50%. Only the displayed text
                // changes, and a null rate stays blank instead of reading as 0.00%.
                text = f.IsNull() ? QString() : formatFloat(QStringLiteral("##,##0.00"), f.AsFloat() * 100) + u'%';
            });
}

} // namespace orvia::modules::production
