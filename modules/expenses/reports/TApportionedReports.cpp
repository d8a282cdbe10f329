/*
 * Three expense reports share one base form: a chosen view's rows are left-joined to department
 * and subject levels, then grouped and summed over one amount column. Each constructor names its
 * report, picks the subject chart and builds its filters. InitGroupItems offers the grouping
 * levels, GetViewSql builds the row source from the chosen items, and ConditionText turns the
 * filters into terms. SubjectField() ties these together, since the join and the subject filter
 * both read it and so stay on the same column. The chart must be set before the subject item is
 * added, because its level count is read from that chart.
 */
#include "modules/expenses/reports/TApportionedReports.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/reports/TFrameSelectBox.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QDate>

namespace orvia::modules::expenses {

namespace {

// The kinds of levels the rows' query joins.
constexpr int DepartmentLevels = 1;
// AddSubjectItem stores this number as the item's GroupIndex and GetViewSql passes the same number
// to the subject level builder. Change it in one place only, as the two uses have to agree.
constexpr int SubjectLevels = 3;

// The three charts use the same aliases (ID, Name, Code, pid, Nopath), so one can replace another
// both as a tree's source and as the chart whose depth is measured.
const QString CurrentExpenseSubjects = QStringLiteral(
    "SELECT ChargeSubjectNo AS ID,ChargeSubjectName AS Name,ChargeSubjectCode AS Code,ParentNo AS pid,Nopath FROM TAC001 "
    "WHERE PayOutType = 'FYZC' order by Nopath,Name");
const QString SharedSubjects = QStringLiteral(
    "SELECT CommonApportSubjectNo AS ID,CommonApportSubjectName AS Name,CommonApportSubjectCode AS Code,ParentNo AS pid,Nopath FROM TAC022 "
    "order by Nopath,Name");
const QString AccrualSubjects = QStringLiteral(
    "SELECT ChargeSubjectNo AS ID,ChargeSubjectName AS Name,ChargeSubjectCode AS Code,ParentNo AS pid,Nopath FROM TAC001 "
    "WHERE PayOutType = 'JTZC' AND StopUseState = 1 order by Nopath,Name");

// %1 stays open here and is handed on unfilled to TreeKeys through AddSubjectTerm. The selected
// column has to be the key the rows carry in SubjectField().
const QString ChargeSubjectsOfTree = QStringLiteral("SELECT ChargeSubjectNo FROM TAC001 WHERE %1");

} // namespace

TSubjectLevelsReportForm::TSubjectLevelsReportForm(std::vector<TColumn> columns, const char* view, const char* sumField, QWidget* parent)
    : TPurchaseReportForm(std::move(columns), parent), m_view(QString::fromLatin1(view)), m_sumField(QString::fromLatin1(sumField))
{
}

void TSubjectLevelsReportForm::AddPartyItems(TSelectItems& items)
{
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddDepartmentItem(items, "Dept", DepartmentLevels, u"部门");
    AddPlainItem(items, "EmpNo", "EmpNm", u"业务员");
}

void TSubjectLevelsReportForm::AddSubjectItem(TSelectItems& items, const char16_t* caption)
{
    // The tag is TAC001 for every chart, even the shared-cost one that reads TAC022. The claims
    // report finds the subject item by this tag when it changes the caption, so a different tag
    // would leave the old caption standing.
    TSelectItem& subject = AddPlainItem(items, "TAC001SubNo", "TAC001SubNm", caption);
    subject.TagName = QStringLiteral("TAC001");
    subject.GroupIndex = SubjectLevels;
    // The level count is the chart's depth plus one: a depth of 3 gives 4 periods. An
    // m_subjectChart still empty at this point would put an empty subquery into the depth query.
    subject.SetPeriodCount(TreeDepth(QStringLiteral("SELECT Nopath FROM (%1) AS Chart").arg(m_subjectChart), "Nopath") + 1);
}

void TSubjectLevelsReportForm::InitTotalVariants(TAggregateList& list)
{
    TPurchaseReportForm::InitTotalVariants(list);
    // Added after the base's own variants, so the report keeps those and also totals the amount
    // column named in the constructor.
    list.Add<TSumVariant>(m_sumField);
}

void TSubjectLevelsReportForm::FormCreate()
{
    TPurchaseReportForm::FormCreate();
    // Only a positive limit overrides the frame's own maximum. The accrual report sets none in its
    // constructor, while the other two set 8.
    if (m_levelLimit > 0) frmSelectBox->MaxLevels = m_levelLimit;
}

void TSubjectLevelsReportForm::SetupFieldEvents(TDataSet& dataSet)
{
    TPurchaseReportForm::SetupFieldEvents(dataSet);
    // A null amount is shown as 0.00 rather than blank, and 1234.5 as 1,234.50. Only the displayed
    // text changes, not the field's value. A data set without the column is left alone.
    if (TField* sum = dataSet.FindField(m_sumField))
        sum->OnGetText.add([](TField& f, QString& text, bool) { text = formatFloat(QStringLiteral("##,##0.00"), f.IsNull() ? 0.0 : f.AsFloat()); });
}

// The default key column, kept by the shared-cost report. The claims report switches it by radio
// button and the accrual report replaces it.
QString TSubjectLevelsReportForm::SubjectField() const { return QStringLiteral("BudgetSubjectNo"); }

void TSubjectLevelsReportForm::GetViewSql(TSelectItems& items, QString& sql)
{
    // %1 is the view, %2 and %3 the level subqueries, %4 the subject key. All four go into a
    // single arg() call, which substitutes in one pass, so a percent sign inside a subquery is not
    // taken for a placeholder; chained calls would lose that. The left joins keep rows whose
    // department or subject has no match, so their amounts still count.
    sql = QStringLiteral("select %1.*,Dept.*,Sub.* from %1 left join (%2) as Dept on Dept.DeptNo_2=%1.DeptNo left join (%3) as Sub on Sub.ID_2=%1.%4")
              .arg(m_view, BuildDeptLevelSql(items, DepartmentLevels, 2), BuildChargeSubjectLevelSql(items, SubjectLevels), SubjectField());
}

void TSubjectLevelsReportForm::AddSubjectTerm(ReportTerms& terms, const QString& subjectSql)
{
    if (!SubjectTree) return;
    // When TreeKeys yields no value, no term is added and the subjects stay unrestricted.
    if (auto subjects = TreeKeys(*SubjectTree, subjectSql)) terms.Add({ReportTerm::In, SubjectField(), *subjects});
}

void TSubjectLevelsReportForm::UseMonths()
{
    // Call this after AddDateRange, as both month-based constructors do, because it works on the
    // two date pickers. The flag makes CheckQueryConditions widen later picks too. On 10 February
    // 2024 the range starts as 1 to 29 February.
    m_months = true;
    for (TDateEdit* month : {DateTimePickerFrom, DateTimePickerTo}) month->setDisplayFormat(QStringLiteral("yyyy-MM"));
    const QDate today = BusinessClock::currentDate();
    DateTimePickerFrom->setDate(QDate(today.year(), today.month(), 1));
    DateTimePickerTo->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
}

bool TSubjectLevelsReportForm::CheckQueryConditions()
{
    // A month stands for all its days: the range runs from the first day of
    // the first month to the last day of the last, whatever day was picked.
    if (m_months) {
        // An empty picker is skipped, so an open end of the range stays open. Picking 15 February
        // 2024 at both ends gives 1 to 29 February.
        if (!DateTimePickerFrom->isEmpty()) {
            const QDate from = DateTimePickerFrom->date();
            DateTimePickerFrom->setDate(QDate(from.year(), from.month(), 1));
        }
        if (!DateTimePickerTo->isEmpty()) {
            const QDate to = DateTimePickerTo->date();
            DateTimePickerTo->setDate(QDate(to.year(), to.month(), to.daysInMonth()));
        }
    }
    // The base check comes last so that it sees the widened dates, not the days picked.
    return TPurchaseReportForm::CheckQueryConditions();
}

// --- the claims' shares --------------------------------------------------------

namespace {

// Both subject names are columns, so the subject radio button changes the grouping and the filter
// but not which columns exist.
const std::vector<sales::TOrderLinesReportForm::TColumn> ClaimShareColumns = {
    {"ComNm", u"公司"}, {"DeptNm", u"部门"}, {"EmpNm", u"业务员"}, {"BudgetSubjectName", u"支出科目"}, {"CalcSubjectName", u"核算科目"},
    {"ApportionDt", u"发生日期"}, {"RenderAccountDt", u"报账日期"}, {"BlNo", u"单据号"}, {"ApportionSum", u"分摊金额"}, {"Memo", u"备注"},
    {"RecManName", u"制单人"}, {"RecDt", u"制单日期"}, {"ProjNo", u"项目"}};

} // namespace

TReportTCA004_BXFYForm::TReportTCA004_BXFYForm(QWidget* parent) : TSubjectLevelsReportForm(ClaimShareColumns, "VCA004_FTFY", "ApportionSum", parent)
{
    // The apportionment reports sum at most eight levels at once.
    m_levelLimit = 8;
    NamePurchaseReport("TReportTCA004_BXFYForm", "部门分摊费用统计表", "RCA004_BXFY;1", "TCA004");
    m_subjectChart = CurrentExpenseSubjects;
    DateGroup = AddRadio("DateGroup", "", {QStringLiteral("发生日期"), QStringLiteral("报销日期")}, {QStringLiteral("0"), QStringLiteral("1")});
    AddDateRange("日期:");
    // Moves the date grouping item to the date the filter now uses; otherwise rows would be
    // filtered on one date and grouped on another.
    connect(DateGroup, &TRadioGroup::itemIndexChanged, this, [this](int index) {
        SetDateGroupField(index == 1 ? QStringLiteral("报账日期") : QStringLiteral("发生日期"), DateField());
    });
    qCom = AddChooser("qCom", "公司:", "TAF022_All", Rights::Companies);
    ReportDeptNo = AddTree("ReportDeptNo", "部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    qEmp = AddChooser("qEmp", "员工：", "TAF074_All", Rights::Employees);
    SubjectGroup = AddRadio("SubjectGroup", "", {QStringLiteral("支出科目"), QStringLiteral("核算科目")}, {QStringLiteral("0"), QStringLiteral("1")});
    SubjectTree = AddTree("ReportSubjectNo1", "", CurrentExpenseSubjects, "Nopath");
    // Both lists are searched because the subject item may stand in either. Only the caption needs
    // changing here: the key column is read from the radio button whenever the SQL is built.
    connect(SubjectGroup, &TRadioGroup::itemIndexChanged, this, [this](int) {
        // The subject group item follows the subject the condition and the levels are on.
        for (TSelectItems* list : {&GroupItems, &ShownSummaryItems})
            for (int i = 0; i < list->Count(); ++i)
                if (list->Item(i).TagName == u"TAC001") list->Item(i).Caption = SubjectCaption();
        frmSelectBox->RefreshLists();
    });
    QBatch = AddChooser("QBatch", "项目:", "TAF081");
}

QString TReportTCA004_BXFYForm::DateField() const
{
    // The null test lets this run before the radio group exists. Without a group, or with any
    // index other than 1, the answer is ApportionDt.
    return DateGroup && DateGroup->ItemIndex() == 1 ? QStringLiteral("RenderAccountDt") : QStringLiteral("ApportionDt");
}

QString TReportTCA004_BXFYForm::SubjectField() const
{
    return SubjectGroup && SubjectGroup->ItemIndex() == 1 ? QStringLiteral("CalcSubjectNo") : QStringLiteral("BudgetSubjectNo");
}

QString TReportTCA004_BXFYForm::SubjectCaption() const
{
    return SubjectGroup && SubjectGroup->ItemIndex() == 1 ? QStringLiteral("核算科目") : QStringLiteral("支出科目");
}

void TReportTCA004_BXFYForm::InitGroupItems(TSelectItems& items)
{
    SetDateGroupItem(items.Add(), DateField(), DateGroup && DateGroup->ItemIndex() == 1 ? QStringLiteral("报账日期") : QStringLiteral("发生日期"));
    AddPartyItems(items);
    // The captions are spelled out again because AddSubjectItem takes a char16_t literal, while
    // SubjectCaption() returns a QString.
    AddSubjectItem(items, SubjectGroup && SubjectGroup->ItemIndex() == 1 ? u"核算科目" : u"支出科目");
    AddPlainItem(items, "ProjNo", "ProjName", u"项目");
}

void TReportTCA004_BXFYForm::SetQueryParams(TParameters& params, bool emptyRun)
{
    TSubjectLevelsReportForm::SetQueryParams(params, emptyRun);
    // Sends the same choice as DateField(): 1 for RenderAccountDt, otherwise 0. There is no null
    // test, so the radio group must exist by now.
    params.ParamByName(QStringLiteral("@DateKind")).SetValue(DateGroup->ItemIndex() == 1 ? 1 : 0);
}

QString TReportTCA004_BXFYForm::ConditionText()
{
    ReportTerms terms;
    // The Latin-1 copy is a temporary that lives only until this call ends, so the pointer must
    // not be kept beyond it.
    AddDateTerms(terms, DateField().toLatin1().constData());
    AddKeysTerm(terms, *qCom, "ComNo");
    AddKeysTerm(terms, *qEmp, "EmpNo");
    AddDepartmentTerm(terms, *ReportDeptNo);
    // The shared-cost report reads the same view, VCA004_FTFY. This term keeps its bills, of kind
    // TCA007, out of the claims' totals.
    terms.Add({ReportTerm::Equals, QStringLiteral("BlKindNo"), {QStringLiteral("TCA004")}});
    AddSubjectTerm(terms, ChargeSubjectsOfTree);
    AddKeysTerm(terms, *QBatch, "ProjNo");
    AddBillStateTerm(terms, QStringLiteral("TCA004"));
    return terms.Text();
}

// --- the shared-cost bills' shares ---------------------------------------------

namespace {

const std::vector<sales::TOrderLinesReportForm::TColumn> SharedCostColumns = {
    {"ComNm", u"公司"}, {"DeptNm", u"部门"}, {"EmpNm", u"业务员"}, {"BudgetSubjectName", u"公共分摊科目"}, {"YearMonth", u"分摊月份"},
    {"BlNo", u"单据号"}, {"ApportionSum", u"分摊金额"}, {"Memo", u"备注"}, {"RecManName", u"制单人"}, {"RecDt", u"制单日期"}};

} // namespace

TReportTCA004_FTFYForm::TReportTCA004_FTFYForm(QWidget* parent) : TSubjectLevelsReportForm(SharedCostColumns, "VCA004_FTFY", "ApportionSum", parent)
{
    // The apportionment reports sum at most eight levels at once.
    m_levelLimit = 8;
    NamePurchaseReport("TReportTCA004_FTFYForm", "部门分摊费用统计表", "RCA004_FTFY;1", "TCA007");
    m_subjectChart = SharedSubjects;
    AddDateRange("分摊月份:");
    UseMonths();
    qCom = AddChooser("qCom", "分摊公司:", "TAF022", Rights::Companies);
    ReportDeptNo = AddTree("ReportDeptNo", "分摊部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    qEmp = AddChooser("qEmp", "分摊业务员:", "TAF074_All", Rights::Employees);
    SubjectTree = AddTree("ReportSubjectNo2", "公共分摊科目:", SharedSubjects, "Nopath");
}

void TReportTCA004_FTFYForm::InitGroupItems(TSelectItems& items)
{
    // The grouping date is fixed here, unlike in the claims report, and carries the extra YM
    // argument to match a filter that works in whole months.
    SetDateGroupItem(items.Add(), QStringLiteral("ApportionDt"), QStringLiteral("分摊月份"), QStringLiteral("YM"));
    AddPartyItems(items);
    AddSubjectItem(items, u"公共分摊科目");
}

QString TReportTCA004_FTFYForm::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, "ApportionDt");
    AddKeysTerm(terms, *qCom, "ComNo");
    AddKeysTerm(terms, *qEmp, "EmpNo");
    AddDepartmentTerm(terms, *ReportDeptNo);
    // The counterpart of the claims report's term on the same view: only TCA007 rows are summed
    // here.
    terms.Add({ReportTerm::Equals, QStringLiteral("BlKindNo"), {QStringLiteral("TCA007")}});
    // The tree's IDs come from TAC022, so the keys are looked up there and not in TAC001. They are
    // still compared with BudgetSubjectNo, the default subject field.
    AddSubjectTerm(terms, QStringLiteral("SELECT CommonApportSubjectNo FROM TAC022 WHERE %1"));
    AddBillStatesTerm(terms, QStringLiteral("TCA004,TCA007"));
    return terms.Text();
}

// --- the accrual bills' lines --------------------------------------------------

namespace {

const std::vector<sales::TOrderLinesReportForm::TColumn> AccrualColumns = {
    {"ComNm", u"公司"}, {"DeptNm", u"部门"}, {"EmpNm", u"业务员"}, {"ChargeSubjectName", u"计提科目"}, {"YearMonth", u"计提月份"},
    {"BlKindName", u"单据类型"}, {"BlNo", u"单据号"}, {"ApportionSum", u"计提金额"}, {"Memo", u"备注"}, {"RecManName", u"制单人"},
    {"RecDt", u"制单日期"}};

} // namespace

TTCA004_JTFYReport::TTCA004_JTFYReport(QWidget* parent) : TSubjectLevelsReportForm(AccrualColumns, "VCA004_JTFY", "ApportionSum", parent)
{
    // The procedure name is the same as in the shared-cost report; what differs is the view given
    // to the base constructor, VCA004_JTFY, and the last argument.
    NamePurchaseReport("TTCA004_JTFYReport", "计提费用统计表", "RCA004_FTFY;1", "TCA007_1");
    m_subjectChart = AccrualSubjects;
    AddDateRange("计提月份:");
    UseMonths();
    qCom = AddChooser("qCom", "公司:", "TAF022_All", Rights::Companies);
    ReportDeptNo = AddTree("ReportDeptNo", "部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    SubjectTree = AddTree("ReportSubjectNo2", "计提科目:", AccrualSubjects, "Nopath");
    qEmp = AddChooser("qEmp", "分摊业务员:", "TAF074_All", Rights::Employees);
}

// Replaces the default for both the level join and the subject filter, so the view has to supply
// this column.
QString TTCA004_JTFYReport::SubjectField() const { return QStringLiteral("ChargeSubjectNo"); }

void TTCA004_JTFYReport::InitGroupItems(TSelectItems& items)
{
    SetDateGroupItem(items.Add(), QStringLiteral("ApportionDt"), QStringLiteral("计提月份"), QStringLiteral("YM"));
    AddPartyItems(items);
    AddSubjectItem(items, u"计提科目");
}

QString TTCA004_JTFYReport::ConditionText()
{
    // No BlKindNo term is added, unlike in the two reports that share a view; this one reads a
    // view of its own.
    ReportTerms terms;
    AddKeysTerm(terms, *qCom, "ComNo");
    AddDateTerms(terms, "ApportionDt");
    AddKeysTerm(terms, *qEmp, "EmpNo");
    AddDepartmentTerm(terms, *ReportDeptNo);
    AddSubjectTerm(terms, ChargeSubjectsOfTree);
    // The state table has no entry of the accrual kind: accruals count in the
    // states of the cost bills' entry (in force).
    AddBillStateTerm(terms, QStringLiteral("TCC026"));
    return terms.Text();
}

} // namespace orvia::modules::expenses
