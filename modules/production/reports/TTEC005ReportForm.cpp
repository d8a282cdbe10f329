/*
 * Prepares an inspection report on received products with two date ranges, one for receipt and one
 * for inspection. The receipt range uses the base form's pickers; the inspection range is made
 * here and therefore needs its own limits, starting dates and check, added in ApplyDataLimits,
 * FormCreate and CheckQueryConditions around the base calls. ConditionText and GetViewSql shape
 * the query. InitTotalVariants derives the two rates as fractions, which SetupFieldEvents shows as
 * percentages.
 */
#include "modules/production/reports/TTEC005ReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/rights/TTimeControl.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/db/Field.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace orvia::modules::production {

namespace {

constexpr int ProductClassLevels = 1;
constexpr int DepartmentLevels = 3;

const QString ProductClasses =
    QStringLiteral("select ClsNo as id,ClsName as name,ParentClsNo as pid ,NoPath from TAF067 Order by NoPath");

const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"ComNm", u"公司"}, {"DeptNm", u"部门"}, {"BlNo", u"入库单号"}, {"PrdNm", u"产品"}, {"PrdBrdNm", u"产品品牌"},
    {"PrdCatenaName", u"产品系列"}, {"PrdCode", u"产品编码"}, {"Num", u"入库数量"}, {"ExaQualityEligibleNum", u"合格数量"},
    {"ExaQualityUnEligibleNum", u"不合格数量"}, {"InStManNm", u"入库人"}, {"InStDt", u"入库日期"}, {"ExaQualityManNm", u"质检人"},
    {"ExaQualityTime", u"质检时间"}, {"ExaQualityExp", u"质检说明"}, {"EligibleRate", u"合格率"}, {"UnEligibleRate", u"不合格率"}};

QString dayText(const TDateEdit& edit) { return edit.date().toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

TTEC005ReportForm::TTEC005ReportForm(QWidget* parent) : TOrderLinesReportForm(Columns, parent)
{
    NameReport("TTEC005ReportForm", "成品质检报表", "REC005;1");
    LogBlKindNo = QStringLiteral("TEC005");
    AddDateRange("入库日期区间:");
    // These two are further names for the base form's pickers, not controls of their own, so a
    // date set through either name changes the same control.
    InStDtFrom = DateTimePickerFrom;
    InStDtTo = DateTimePickerTo;
    ExaQualityTimeFrom = new TDateEdit(TabSheet1);
    ExaQualityTimeFrom->setObjectName(QStringLiteral("ExaQualityTimeFrom"));
    ExaQualityTimeTo = new TDateEdit(TabSheet1);
    ExaQualityTimeTo->setObjectName(QStringLiteral("ExaQualityTimeTo"));
    auto* days = new QHBoxLayout;
    // The layout fills in loop order, and the label is added right after the first picker so that
    // it stands between the two.
    for (TDateEdit* day : {ExaQualityTimeFrom, ExaQualityTimeTo}) {
        day->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        days->addWidget(day);
        if (day == ExaQualityTimeFrom) days->addWidget(new QLabel(QStringLiteral("到"), TabSheet1));
    }
    ConditionRows()->addRow(QStringLiteral("质检时间区间:"), days);
    qCom = AddChooser("qCom", "公司:", "TAF022_6", Rights::Companies);
    ReportDeptNo = AddTree("ReportDeptNo", "部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    QInStManNo = AddChooser("QInStManNo", "入库人:", "TAF074_All", Rights::Employees);
    qBrand = AddChooser("qBrand", "产品品牌:", "TAF064_All");
    PrdClassTree = AddTree("PrdClassTree", "产品类别:", ProductClasses, "Nopath");
    PrdWithinAttribute = AddRadio("PrdWithinAttribute", "产品属性:", {QStringLiteral("全部"), QStringLiteral("成品"), QStringLiteral("部件")},
                                  {QStringLiteral("QB"), QStringLiteral("CP"), QStringLiteral("BJ")});
    qCatena = AddChooser("qCatena", "产品系列:", "TAF065_All");
    QExaQualityManNo = AddChooser("QExaQualityManNo", "质检人:", "TAF074_All", Rights::Employees);
    QExamine = new QCheckBox(QStringLiteral("包括免检产品"), TabSheet1);
    QExamine->setObjectName(QStringLiteral("QExamine"));
    // Products exempt from inspection are included unless the user clears the box.
    QExamine->setChecked(true);
    ConditionRows()->addRow(QString(), QExamine);
    // The guard must exist before ApplyDataLimits runs, which uses it without a null test; the
    // form is its parent.
    InspectionTimeGuard = new TTimeControl(this);
}

void TTEC005ReportForm::ApplyDataLimits()
{
    TOrderLinesReportForm::ApplyDataLimits();
    // The inspection pickers are created in this class, so they are attached here to a guard of
    // their own, with the same ObjectNo and MonNumCostHandle for both ends.
    InspectionTimeGuard->AttachDatePickers(ExaQualityTimeFrom, ExaQualityTimeTo, ObjectNo, MonNumCostHandle);
}

void TTEC005ReportForm::FormCreate()
{
    // The base call goes first, so that any receipt dates it sets are the ones copied below. It is
    // a single copy: changing one range later does not move the other.
    TOrderLinesReportForm::FormCreate();
    // The inspection range starts as the receipt range does.
    ExaQualityTimeFrom->setDate(InStDtFrom->date());
    ExaQualityTimeTo->setDate(InStDtTo->date());
}

bool TTEC005ReportForm::CheckQueryConditions()
{
    // Only a start later than the end is refused, so a range of a single day passes. The base
    // form's checks run after this one has succeeded.
    if (ExaQualityTimeFrom->date() > ExaQualityTimeTo->date()) {
        ShowMessage(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
        return false;
    }
    return TOrderLinesReportForm::CheckQueryConditions();
}

void TTEC005ReportForm::InitGroupItems(TSelectItems& items)
{
    // The switch is read once and governs both brand and series, so the two levels are offered or
    // left out together. Without a data module a null connection is passed.
    const bool brands = IsFunctionInUse(QStringLiteral("50"), DataModule() ? &DataModule()->DBConn : nullptr);
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    AddPlainItem(items, "InStManNo", "InStManNm", u"入库人");
    SetDateGroupItem(items.Add(), QStringLiteral("InStDt"), QStringLiteral("入库日期"));
    AddPlainItem(items, "PrdWithinNo", "PrdNm", u"产品", true);
    // BrdNo is not a column of the view but the alias GetViewSql gives to the converted PrdBrdNo;
    // renaming one means renaming the other. The brand condition still uses PrdBrdNo.
    if (brands) AddPlainItem(items, "BrdNo", "PrdBrdNm", u"产品品牌");
    TSelectItem& classes = AddPlainItem(items, "ClsNo", "ClsName", u"产品类别");
    classes.TagName = QStringLiteral("Prd");
    classes.GroupIndex = ProductClassLevels;
    classes.SetPeriodCount(TreeDepth(QStringLiteral("SELECT NoPath FROM TAF067"), "NoPath") + 1);
    if (brands) AddPlainItem(items, "PrdCatenaNo", "PrdCatenaName", u"产品系列");
    AddPlainItem(items, "ExaQualityManNo", "ExaQualityManNm", u"质检人");
}

QString TTEC005ReportForm::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, "InStDt");
    terms.Add({ReportTerm::FromDay, QStringLiteral("ExaQualityTime"), {dayText(*ExaQualityTimeFrom)}});
    terms.Add({ReportTerm::ToDay, QStringLiteral("ExaQualityTime"), {dayText(*ExaQualityTimeTo)}});
    AddKeysTerm(terms, *qCom, "ComNo");
    AddDepartmentTerm(terms, *ReportDeptNo);
    AddKeysTerm(terms, *QInStManNo, "InStManNo");
    AddKeysTerm(terms, *qBrand, "PrdBrdNo");
    if (auto classes = TreeKeys(*PrdClassTree, QStringLiteral("SELECT ClsNo FROM TAF067 WHERE %1")))
        terms.Add({ReportTerm::In, QStringLiteral("ClsNo"), *classes});
    AddKeysTerm(terms, *qCatena, "PrdCatenaNo");
    // The two kinds are tested on separate marks, so a product with both marks is found under
    // either choice, and one with neither only under "全部", which adds no term.
    if (const QString property = PrdWithinAttribute->Value().trimmed(); property == u"CP")
        terms.Add({ReportTerm::Equals, QStringLiteral("FinishedProductMark"), {QStringLiteral("1")}});
    else if (property == u"BJ")
        terms.Add({ReportTerm::Equals, QStringLiteral("PartsMark"), {QStringLiteral("1")}});
    AddKeysTerm(terms, *QExaQualityManNo, "ExaQualityManNo");
    // A ticked box adds no term, so both kinds of product come through; only clearing it narrows
    // the rows to those with the mark set to 1.
    if (!QExamine->isChecked()) terms.Add({ReportTerm::Equals, QStringLiteral("PrdCompleteCheckMark"), {QStringLiteral("1")}});
    AddBillStatesTerm(terms, QStringLiteral("TEC005,TEC005_1"));
    return terms.Text();
}

void TTEC005ReportForm::GetViewSql(TSelectItems& items, QString& sql)
{
    sql = QStringLiteral("select TMP.*,CAST(TMP.PrdBrdNo AS varchar(50)) AS BrdNo,Dept.*,brd.* from VEC006_01 AS TMP left join (") +
          BuildDeptLevelSql(items, DepartmentLevels, 2) + QStringLiteral(") as Dept on Dept.DeptNo_2=TMP.DeptNo left join (") +
          BuildProductClassSql(items, ProductClassLevels) + QStringLiteral(") as brd on brd.PrdWithinNo_2=TMP.PrdWithinNo ");
}

void TTEC005ReportForm::InitTotalVariants(TAggregateList& list)
{
    TOrderLinesReportForm::InitTotalVariants(list);
    for (const char* sum : {"Num", "ExaQualityEligibleNum", "ExaQualityUnEligibleNum"}) list.Add<TSumVariant>(QString::fromLatin1(sum));
    // Num is the divisor of both rates: with 50 received, 45 eligible and 3 not, they are 0.9 and
    // 0.06. They add up to 1 only when the two counts together make up Num.
    list.Add<TDivisionVariant>(QStringLiteral("EligibleRate"), QStringLiteral("Num"), QStringLiteral("ExaQualityEligibleNum"));
    list.Add<TDivisionVariant>(QStringLiteral("UnEligibleRate"), QStringLiteral("Num"), QStringLiteral("ExaQualityUnEligibleNum"));
    list.Add<TDownVariant>(QStringLiteral("PrdCode"), QString(), false);
}

void TTEC005ReportForm::CanLinkColumn(TVariant& aggregate, bool& include)
{
    // For the product code the link is decided by whether the product is the deepest group; for
    // other columns include stays untouched.
    if (aggregate.EffectField.compare(u"PrdCode", Qt::CaseInsensitive) != 0) return;
    include = DeepestGroupIs("PrdNm");
}

void TTEC005ReportForm::SetupFieldEvents(TDataSet& dataSet)
{
    TOrderLinesReportForm::SetupFieldEvents(dataSet);
    // An empty rate stays empty.
    for (const char* name : {"EligibleRate", "UnEligibleRate"})
        if (TField* rate = dataSet.FindField(QString::fromLatin1(name)))
            rate->OnGetText.add([](TField& f, QString& text, bool) {
                // Only the displayed text is changed, the field keeps its fraction: 0.905 is shown
                // as 90.50%. The null test is needed because an absent rate would otherwise be
                // formatted like a number.
                text = f.IsNull() ? QString() : formatFloat(QStringLiteral("##,##0.00"), f.AsFloat() * 100) + u'%';
            });
}

} // namespace orvia::modules::production
