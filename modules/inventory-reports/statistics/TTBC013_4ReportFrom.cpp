/*
 * Reports on the quality inspection of stock-ins: how much of each line passed, failed or was
 * rejected, and the rates these make. GetViewSql marks each line with an ExamineState worked out
 * from the product's check mark and the inspection days entered, and ConditionText then picks
 * lines by that mark, so the two methods must agree on its values. The confirmation choice steers
 * both the bill states asked for and whether the inspection conditions apply at all. Rates stay
 * fractions through query and totals; SetupFieldEvents turns them into percentages for display
 * only.
 */
#include "modules/inventory-reports/statistics/TTBC013_4ReportFrom.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QCheckBox>
#include <QFormLayout>

namespace orvia::modules::inventory_reports {

namespace {

constexpr int ProductClassLevels = 1;
constexpr int DepartmentLevels = 3;
// A number of its own keeps the levels of the inspecting department apart from those of the bill's
// department, since both are built from the same department tree.
constexpr int InspectionDepartmentLevels = 4;

// The kinds a stock-in is made from.
const QStringList SourceKinds = {QStringLiteral("TBC001"),   QStringLiteral("TBC001_3"), QStringLiteral("TBC003_2"), QStringLiteral("TBC003_5"),
                                 QStringLiteral("TBC005"),   QStringLiteral("TBC009_2"), QStringLiteral("TBC009_4"), QStringLiteral("TBC007"),
                                 QStringLiteral("TBC011"),   QStringLiteral("TEC005_1"), QStringLiteral("TBC005_3"), QStringLiteral("TBC009_6"),
                                 QStringLiteral("TBC028_1")};

// The confirmation choices ("全部", "已确认", "未确认") as the states of the stock-ins counted.
const QStringList ConfirmationStates[] = {{QStringLiteral("REA"), QStringLiteral("END")}, {QStringLiteral("END")}, {QStringLiteral("REA")}};

// These names must match the rate columns made in GetViewSql; a name missing from the data set is
// passed over without a message.
const char* const RateColumns[] = {"ExaQualityEligibleRate", "ExaQualityUnEligibleRate", "ExaQualityRejectRate"};

const std::vector<TStockStatisticsForm::TColumn> Columns = {
    {"ComNm", u"公司"},           {"DeptNm", u"部门"},           {"EmpNm", u"业务员"},           {"OperationTypeName", u"业务类型"},
    {"ShiftToBlKindName", u"转入单据种类"}, {"CAUnitNm", u"供应商"}, {"BlNo", u"单据号码"},       {"ShiftToBN", u"转入单号"},
    {"PrdNm", u"商品名称"},       {"ClsName", u"商品类别"},      {"PrdBrdNm", u"商品品牌"},      {"PrdCatenaName", u"商品系列"},
    {"OperationDt", u"入库日期"}, {"CheckMarkNm", u"质检标志"},  {"Num", u"数量"},               {"ExaQualityEligibleNum", u"合格数量"},
    {"ExaQualityUnEligibleNum", u"不合格数量"}, {"ExaQualityEligibleRate", u"合格率"}, {"ExaQualityUnEligibleRate", u"不合格率"},
    {"PrdCode", u"商品编码"},     {"Batch", u"项目"},            {"ContractNo", u"合同号"},      {"ExaQualityRejectNum", u"拒收数量"},
    {"ExaQualityRejectRate", u"拒收率"}, {"ExaQualityDeptNm", u"质检部门"}, {"ExaQualityManName", u"质检人"}, {"ExaQualityTime", u"质检时间"},
    {"AffirmManNm", u"确认人"},   {"AffirmTime", u"确认时间"},   {"ExaQualityExp", u"质检说明"}, {"Memo", u"备注"}};

// Gives a quoted yyyy-MM-dd day for use in SQL. An unset date would give an empty literal, so
// callers test for an empty edit first.
QString dayLiteral(const QDate& day) { return sql::quotedLiteral(day.toString(Qt::ISODate)); }

} // namespace

TTBC013_4ReportFrom::TTBC013_4ReportFrom(QWidget* parent) : TStockStatisticsForm(Columns, parent)
{
    NamePurchaseReport("TTBC013_4ReportFrom", "入库质检报表", "RBC013_04;1", "TBC013");
    AddDateRange("入库日期区间:");
    AddOperationTypes("TBC013");
    qBlKindNo = AddChooser("qBlKindNo", "转入单据种类:", "TAS030");
    // Builds a filter such as (id = 'TBC001') or (id = 'TBC001_3'), so the chooser offers only the
    // kinds a stock-in can come from.
    QStringList any;
    for (const QString& kind : SourceKinds) any << QStringLiteral("(id = %1)").arg(sql::quotedLiteral(kind));
    qBlKindNo->setFilter(any.join(QStringLiteral(" or ")));
    qBlKindNo->setFiltered(true);
    qCom = AddChooser("qCom", "公司:", "TAF022_All", Rights::Companies);
    ReportDeptNo = AddTree("ReportDeptNo", "部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    QInStManNo = AddChooser("QInStManNo", "业务员:", "TAF074_All", Rights::Employees);
    // The keys do not follow the positions of the buttons. Unconfirmed and ConfirmationStates go
    // by position, so the order of the captions must not change without them.
    GroupAffim = AddRadio("GroupAffim", "确认状态:", {QStringLiteral("全部"), QStringLiteral("已确认"), QStringLiteral("未确认")},
                          {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2")});
    qBrand = AddChooser("qBrand", "商品品牌:", "TAF064_All");
    PrdClassTree = AddTree("PrdClassTree", "商品类别:", ProductClassSql, "Nopath");
    qCatena = AddChooser("qCatena", "商品系列:", "TAF065_All");
    qPrd = AddChooser("qPrd", "商品:", "TAF068");
    QExaQualityManNo = AddChooser("QExaQualityManNo", "质检人:", "TAF074_All", Rights::Employees);
    AddDayPair(ExaQualityTimeFrom, ExaQualityTimeTo, "ExaQualityTimeFrom", "ExaQualityTimeTo", "质检时间区间:");
    ReportExaQualityDeptNo = AddTree("ReportExaQualityDeptNo", "质检部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    QExamine = new QCheckBox(QStringLiteral("包括免检产品"), TabSheet1);
    QExamine->setObjectName(QStringLiteral("QExamine"));
    QExamine->setChecked(true);
    ConditionRows()->addRow(QString(), QExamine);
    // The waiting stock-ins are not inspected yet: nothing of the inspection to ask.
    connect(GroupAffim, &TRadioGroup::itemIndexChanged, this, [this](int) {
        for (QWidget* w : std::initializer_list<QWidget*>{ExaQualityTimeFrom, ExaQualityTimeTo, QExaQualityManNo, QExamine}) w->setEnabled(!Unconfirmed());
    });
}

void TTBC013_4ReportFrom::FormCreate()
{
    TStockStatisticsForm::FormCreate();
    // Both ranges from the first of the month to today.
    const QDate today = BusinessClock::currentDate();
    // The dates are set after the base's FormCreate so that they stand over whatever it sets. The
    // day is read once, so both ranges agree even around midnight; on 17 May they run from 1 May
    // to 17 May.
    for (TDateEdit* day : {DateTimePickerFrom, ExaQualityTimeFrom}) day->setDate(QDate(today.year(), today.month(), 1));
    for (TDateEdit* day : {DateTimePickerTo, ExaQualityTimeTo}) day->setDate(today);
}

void TTBC013_4ReportFrom::FormShow()
{
    TStockStatisticsForm::FormShow();
    ShowFirstCompany();
}

// Position 2 is "未确认", the last of the three buttons.
bool TTBC013_4ReportFrom::Unconfirmed() const { return GroupAffim->ItemIndex() == 2; }

bool TTBC013_4ReportFrom::CheckQueryConditions()
{
    bool valid = TStockStatisticsForm::CheckQueryConditions();
    // This range is tested even if the base has already found a fault, and it can only turn the
    // result to false. An empty end leaves the range open on that side, and two equal days are
    // valid.
    if (!ExaQualityTimeFrom->isEmpty() && !ExaQualityTimeTo->isEmpty() && ExaQualityTimeFrom->date() > ExaQualityTimeTo->date()) {
        MessageBox(this, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        valid = false;
    }
    return valid;
}

void TTBC013_4ReportFrom::InitGroupItems(TSelectItems& items)
{
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    AddPlainItem(items, "EmpNo", "EmpNm", u"业务员");
    AddPlainItem(items, "OperationTypeNo", "OperationTypeName", u"业务类型");
    AddPlainItem(items, "ShiftToBlKindNo", "ShiftToBlKindName", u"转入单据种类");
    AddPlainItem(items, "YearMonthNo", "YearMonth", u"年月");
    // Asked once so that brand and series are offered or left out together.
    const bool brands = BrandsInUse();
    if (brands) AddPlainItem(items, "BrdNo", "PrdBrdNm", u"商品品牌");
    AddProductClassItem(items, ProductClassLevels);
    if (brands) AddPlainItem(items, "PrdCatenaNo", "PrdCatenaName", u"商品系列");
    AddPlainItem(items, "PrdWithinNo", "PrdNm", u"商品");
    TSelectItem& inspection = AddPlainItem(items, "ExaQualityDeptNo", "ExaQualityDeptNm", u"质检部门");
    // A plain item has no levels, so the department levels are set up by hand: the tag names the
    // columns, the group index ties the item to the query built in GetViewSql, and the period
    // count is one more than the depth of the tree, 4 for a tree three deep.
    inspection.TagName = QStringLiteral("ExaQualityDept");
    inspection.GroupIndex = InspectionDepartmentLevels;
    inspection.SetPeriodCount(TreeDepth(QStringLiteral("SELECT NoPath FROM TAF066"), "NoPath") + 1);
    AddPlainItem(items, "ExaQualityManNo", "ExaQualityManName", u"质检人");
    AddPlainItem(items, "CAUnitNo", "CAUnitNm", u"供应商");
}

void TTBC013_4ReportFrom::InitTotalVariants(TAggregateList& list)
{
    TStockStatisticsForm::InitTotalVariants(list);
    for (const char* sum : {"Num", "ExaQualityEligibleNum", "ExaQualityUnEligibleNum", "ExaQualityRejectNum"}) list.Add<TSumVariant>(QString::fromLatin1(sum));
    // A group's rates come from its sums. Lines of 8 with 6 passed and 2 with 2 passed give 8 / 10
    // = 0.8, whereas the average of 0.75 and 1 would be 0.875 and give the small line too much
    // weight.
    list.Add<TDivisionVariant>(QStringLiteral("ExaQualityEligibleRate"), QStringLiteral("Num"), QStringLiteral("ExaQualityEligibleNum"));
    list.Add<TDivisionVariant>(QStringLiteral("ExaQualityUnEligibleRate"), QStringLiteral("Num"), QStringLiteral("ExaQualityUnEligibleNum"));
    list.Add<TDivisionVariant>(QStringLiteral("ExaQualityRejectRate"), QStringLiteral("Num"), QStringLiteral("ExaQualityRejectNum"));
    list.Add<TDownVariant>(QStringLiteral("PrdCode"), QString(), false);
}

void TTBC013_4ReportFrom::GetViewSql(TSelectItems& items, QString& sql)
{
    // Whether the inspection passes a line (1), the line is exempt (2) or
    // neither (0): an inspected line within the inspection days chosen.
    QStringList within{QStringLiteral("COALESCE(P.CheckMark, 0) = 1")};
    // A line without an inspection time fails either comparison, so once a day is entered an
    // inspected product without a time gets state 0.
    if (!ExaQualityTimeFrom->isEmpty()) within << QStringLiteral("L.ExaQualityTime >= %1").arg(dayLiteral(ExaQualityTimeFrom->date()));
    // The end day counts in full: for 31 March the limit is before 1 April, so an inspection at
    // 15:00 on the 31st is still included.
    if (!ExaQualityTimeTo->isEmpty()) within << QStringLiteral("L.ExaQualityTime < %1").arg(dayLiteral(ExaQualityTimeTo->date().addDays(1)));
    QStringList rates;
    // Each rate is a part of the line's quantity. A line with no quantity gets NULL, not 0, so
    // that it is not taken for one where nothing passed.
    for (const auto& [rate, part] : {std::pair{"ExaQualityEligibleRate", "ExaQualityEligibleNum"}, {"ExaQualityUnEligibleRate", "ExaQualityUnEligibleNum"},
                                     {"ExaQualityRejectRate", "ExaQualityRejectNum"}})
        rates << QStringLiteral("CAST(CASE WHEN COALESCE(V.Num, 0) = 0 THEN NULL ELSE COALESCE(L.%2, 0) / V.Num END AS FLOAT) AS %1")
                     .arg(QLatin1String(rate), QLatin1String(part));
    // The inspection results come from TBC014 by the line's ID. The left joins keep lines without
    // an inspecting department or inspector, and a product missing from TAF068 has no check mark
    // and so counts as exempt, state 2. The days entered touch only ExamineState; they remove no
    // rows here.
    const QString lines =
        QStringLiteral("SELECT V.*, CONVERT(VARCHAR(7), V.OperationDt, 120) AS YearMonthNo, CONVERT(VARCHAR(7), V.OperationDt, 120) AS YearMonth, "
                       "CAST(V.PrdBrdNo AS VARCHAR(50)) AS BrdNo, L.ExaQualityDeptNo, D.DeptNm AS ExaQualityDeptNm, L.ExaQualityManNo, "
                       "E.EmpNm AS ExaQualityManName, L.ExaQualityTime, L.ExaQualityExp, "
                       "CAST(COALESCE(L.ExaQualityEligibleNum, 0) AS FLOAT) AS ExaQualityEligibleNum, "
                       "CAST(COALESCE(L.ExaQualityUnEligibleNum, 0) AS FLOAT) AS ExaQualityUnEligibleNum, "
                       "CAST(COALESCE(L.ExaQualityRejectNum, 0) AS FLOAT) AS ExaQualityRejectNum, %1, "
                       "CAST(CASE WHEN COALESCE(P.CheckMark, 0) = 1 THEN 1 ELSE 0 END AS INT) AS CheckMark, "
                       "CASE WHEN COALESCE(P.CheckMark, 0) = 1 THEN '需检' ELSE '免检' END AS CheckMarkNm, "
                       "CAST(CASE WHEN %2 THEN 1 WHEN COALESCE(P.CheckMark, 0) = 0 THEN 2 ELSE 0 END AS INT) AS ExamineState "
                       "FROM VBC013_01 V INNER JOIN TBC014 L ON L.ID = V.ID LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo "
                       "LEFT OUTER JOIN TAF066 D ON D.DeptNo = L.ExaQualityDeptNo LEFT OUTER JOIN TAF074 E ON E.EmpNo = L.ExaQualityManNo")
            .arg(rates.join(QStringLiteral(", ")), within.join(QStringLiteral(" AND ")));
    // The department tree is joined twice. The last argument of each BuildDeptLevelSql call
    // matches the suffix of its join key, 2 with DeptNo_2 and 4 with DeptNo_4, which also keeps
    // the columns of Dept and Dept1 from clashing.
    sql = QStringLiteral("select Dept.*, Dept1.*, brd.*, X.* from (%1) X left join (%2) as Dept on Dept.DeptNo_2=X.DeptNo "
                         "left join (%3) as Dept1 on Dept1.DeptNo_4=X.ExaQualityDeptNo left join (%4) as brd on brd.PrdWithinNo_2=X.PrdWithinNo")
              .arg(lines, BuildDeptLevelSql(items, DepartmentLevels, 2), BuildDeptLevelSql(items, InspectionDepartmentLevels, 4),
                   BuildProductClassSql(items, ProductClassLevels));
}

QString TTBC013_4ReportFrom::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, "OperationDt");
    AddKeysTerm(terms, *qCom, "ComNo");
    AddDepartmentTerm(terms, *ReportDeptNo);
    AddKeysTerm(terms, *QInStManNo, "EmpNo");
    AddKeysTerm(terms, *qOperationTypeNo, "OperationTypeNo");
    // Both a blank value and the key of the all-rows entry mean that every source kind counts.
    if (const QString source = qBlKindNo->Value().trimmed(); !source.isEmpty() && source != AllRowsKey)
        terms.Add({ReportTerm::Equals, QStringLiteral("ShiftToBlKindNo"), {source}});
    AddProductTerms(terms);
    // Waiting stock-ins skip this whole block, whatever is still entered in the inspection
    // controls. Otherwise state 1 is asked for, and state 2 as well if exempt products are
    // included; state 0, inspected products outside the days entered, is never let through.
    if (!Unconfirmed()) {
        if (auto departments = TreeKeys(*ReportExaQualityDeptNo, QStringLiteral("SELECT DeptNo FROM TAF066 WHERE %1")))
            terms.Add({ReportTerm::In, QStringLiteral("ExaQualityDeptNo"), *departments});
        AddKeysTerm(terms, *QExaQualityManNo, "ExaQualityManNo");
        QStringList passing{QStringLiteral("1")};
        if (QExamine->isChecked()) passing << QStringLiteral("2");
        terms.Add({ReportTerm::In, QStringLiteral("ExamineState"), passing});
    }
    QStringList states;
    // With no button chosen the index is -1, which the clamp turns into 0, so both states count
    // and the array is not read out of bounds. Each entry joins kind and state, as in TBC013:END.
    for (const QString& s : ConfirmationStates[std::clamp(GroupAffim->ItemIndex(), 0, 2)]) states << QStringLiteral("TBC013:") + s;
    terms.Add({ReportTerm::KindStates, QStringLiteral("BlKindNo,BlProcStateNo"), states});
    return terms.Text();
}

void TTBC013_4ReportFrom::SetupFieldEvents(TDataSet& dataSet)
{
    TStockStatisticsForm::SetupFieldEvents(dataSet);
    // Only the text shown changes; the field keeps its fraction, so totals still work on it. A
    // value of 0.75 shows as 75.00%, and NULL, from a line with no quantity, shows as blank.
    for (const char* column : RateColumns)
        if (TField* rate = dataSet.FindField(QString::fromLatin1(column)))
            rate->OnGetText.add([](TField& f, QString& text, bool) {
                text = f.IsNull() ? QString() : formatFloat(QStringLiteral("##,##0.00"), f.AsFloat() * 100) + u'%';
            });
}

} // namespace orvia::modules::inventory_reports
