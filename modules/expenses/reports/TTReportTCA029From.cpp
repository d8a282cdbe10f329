/*
 * Reports expense quotas per month, quarter or year, with what was claimed on them and what is
 * left. The period type chosen steers the whole form: ShowPeriodType shows the matching range row
 * and filters the quota subjects, FirstDay and LastDay turn that row into whole periods, and
 * SetQueryParams hands the type to the query. ConditionText writes the two days as the range, so
 * the type and the days have to come from the same choice. They all read the item index, with no
 * choice counting as the month.
 */
#include "modules/expenses/reports/TTReportTCA029From.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace orvia::modules::expenses {

namespace {

const std::vector<sales::TOrderLinesReportForm::TColumn> QuotaColumns = {
    {"ChargeExpenseNo", u"报销单号"}, {"ComNm", u"公司"},          {"DeptNm", u"部门"},         {"EmpNm", u"业务员"},
    {"SquareManNm", u"结算人"},       {"SubjectNm", u"支出科目"},  {"OperationDt", u"发生日期"}, {"ExpenseSum", u"报销金额"},
    {"StandardSum", u"定额金额"},     {"EndSum", u"剩余金额"}};

const QString QuotaSubjects = QStringLiteral(
    "SELECT ChargeSubjectNo AS ID,ChargeSubjectName AS Name,ChargeSubjectCode AS Code,ParentNo AS pid,Nopath FROM TAC001 "
    "WHERE SectionRationMark = 1 order by Nopath,Name");

QSpinBox* spin(QWidget* parent, const char* name, int low, int high, int value)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // The range has to be set before the value: a new QSpinBox ends at 99 and would cut a year
    // down to that.
    box->setRange(low, high);
    box->setValue(value);
    return box;
}

// A row of "from" … "到" … widgets.
QWidget* pairRow(QWidget* parent, std::initializer_list<QWidget*> from, std::initializer_list<QWidget*> to)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding a widget to the layout makes it a child of the row, though it was created on the tab
    // sheet. That is why hiding the row in ShowPeriodType hides its spin boxes and the label too.
    for (QWidget* w : from) layout->addWidget(w);
    layout->addWidget(new QLabel(QStringLiteral("到"), row));
    for (QWidget* w : to) layout->addWidget(w);
    return row;
}

} // namespace

TTReportTCA029From::TTReportTCA029From(QWidget* parent) : TSubjectLevelsReportForm(QuotaColumns, "VCA029", "ExpenseSum", parent)
{
    NamePurchaseReport("TTReportTCA029From", "区间定额统计表", "RCA029;1", "TCA029");
    m_subjectChart = QuotaSubjects;
    // The codes equal the positions of the captions. The code below goes by the position, in the
    // subject filter, the two day functions and the @Type parameter, so a new order of the
    // captions would change the meaning of all of them.
    QAreaCourseType = AddRadio("QAreaCourseType", "区间类型:", {QStringLiteral("月度"), QStringLiteral("季度"), QStringLiteral("年度")},
                               {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    AddDateRange("起始月份:");
    UseMonths();
    // Integer division gives the quarter: January is (1 + 2) / 3 = 1, March 5 / 3 = 1, April 6 / 3
    // = 2 and December 14 / 3 = 4. Both ends start at the current period.
    const int year = BusinessClock::currentDate().year(), quarter = (BusinessClock::currentDate().month() + 2) / 3;
    QSeasonYearFrom = spin(TabSheet1, "QSeasonYearFrom", 1900, 9999, year);
    QSeasonFrom = spin(TabSheet1, "QSeasonFrom", 1, 4, quarter);
    QSeasonYearTo = spin(TabSheet1, "QSeasonYearTo", 1900, 9999, year);
    QSeasonTo = spin(TabSheet1, "QSeasonTo", 1, 4, quarter);
    m_quarters = pairRow(TabSheet1, {QSeasonYearFrom, QSeasonFrom}, {QSeasonYearTo, QSeasonTo});
    ConditionRows()->addRow(QStringLiteral("起始季度:"), m_quarters);
    QYearFrom = spin(TabSheet1, "QYearFrom", 1900, 9999, year);
    QYearTo = spin(TabSheet1, "QYearTo", 1900, 9999, year);
    m_years = pairRow(TabSheet1, {QYearFrom}, {QYearTo});
    ConditionRows()->addRow(QStringLiteral("起始年度:"), m_years);
    ReportDeptNo = AddTree("QDeptNo", "部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    qEmp = AddChooser("qEmp", "员工:", "TAF074_All", Rights::Employees);
    QSubjectNoSelect = AddChooser("QSubjectNoSelect", "定额科目:", "TCA029");
    connect(QAreaCourseType, &TRadioGroup::itemIndexChanged, this, [this](int) { ShowPeriodType(); });
    // Comes last, since ShowPeriodType needs the row widgets and the subject chooser to exist. The
    // direct call after it brings the rows into step even if setting the index reports no change.
    QAreaCourseType->setItemIndex(0);
    ShowPeriodType();
}

void TTReportTCA029From::ShowPeriodType()
{
    // An index of -1, nothing chosen, counts as the month, as it does in the default branches of
    // FirstDay and LastDay.
    const int type = std::max(0, QAreaCourseType->ItemIndex());
    QFormLayout* rows = ConditionRows();
    for (int row = 0; row < rows->rowCount(); ++row) {
        QLayoutItem* field = rows->itemAt(row, QFormLayout::FieldRole);
        if (!field) continue;
        // The month row is known by the date picker in its layout, the other two by the widgets
        // kept from the constructor. Rows that are none of the three, such as department and
        // employee, stay as they are.
        if (field->layout() && field->layout()->indexOf(DateTimePickerFrom) >= 0) rows->setRowVisible(row, type == 0);
        else if (field->widget() == m_quarters) rows->setRowVisible(row, type == 1);
        else if (field->widget() == m_years) rows->setRowVisible(row, type == 2);
    }
    // The quota subjects offered are those controlled by the period type.
    if (TDataSet* subjects = QSubjectNoSelect->GetLookupDataSet()) {
        subjects->SetFilter(QStringLiteral("SectionRationContlType = %1").arg(type));
        subjects->SetFiltered(true);
    }
}

QDate TTReportTCA029From::FirstDay() const
{
    switch (QAreaCourseType->ItemIndex()) {
    // The first month of quarter q is 3q - 2: quarter 2 starts in month 4, quarter 4 in month 10.
    case 1: return QDate(QSeasonYearFrom->value(), 3 * QSeasonFrom->value() - 2, 1);
    case 2: return QDate(QYearFrom->value(), 1, 1);
    default: {
        const QDate from = DateTimePickerFrom->date();
        // Whatever day the picker holds, the range starts on the first of its month.
        return QDate(from.year(), from.month(), 1);
    }
    }
}

QDate TTReportTCA029From::LastDay() const
{
    switch (QAreaCourseType->ItemIndex()) {
    // Goes from the first of the quarter's last month one month on and one day back, which spares
    // a table of month lengths: quarter 2 gives 1 June, 1 July, 30 June. Quarter 4 passes through
    // 1 January of the next year and ends on 31 December.
    case 1: return QDate(QSeasonYearTo->value(), 3 * QSeasonTo->value(), 1).addMonths(1).addDays(-1);
    case 2: return QDate(QYearTo->value(), 12, 31);
    default: {
        const QDate to = DateTimePickerTo->date();
        // Takes the month's own length, so February ends on the 28th or 29th.
        return QDate(to.year(), to.month(), to.daysInMonth());
    }
    }
}

QString TTReportTCA029From::SubjectField() const { return QStringLiteral("SubjectNo"); }

void TTReportTCA029From::InitGroupItems(TSelectItems& items)
{
    AddPlainItem(items, "YearMonthNo", "YearMonth", u"区间");
    AddDepartmentItem(items, "Dept", 1, u"部门");
    AddPlainItem(items, "EmpNo", "EmpNm", u"业务员");
    AddPlainItem(items, "SubjectNo", "SubjectNm", u"支出科目");
}

void TTReportTCA029From::InitTotalVariants(TAggregateList& list)
{
    // The two amounts below are not added up: if two claims of 200 and 100 each carry the same
    // quota of 500, a sum would report a quota of 1000.
    TSubjectLevelsReportForm::InitTotalVariants(list);
    // A period's quota and what it leaves are balances: a group of one quota shows them, not their sum.
    list.Add<TDownVariant>(QStringLiteral("StandardSum"), QString(), true);
    list.Add<TDownVariant>(QStringLiteral("EndSum"), QString(), true);
}

void TTReportTCA029From::GetViewSql(TSelectItems& items, QString& sql)
{
    // Writes the whole select itself without calling the base. SubjectNm is an alias for the
    // view's ChargeSubjectName, and both the column table and the subject group go by it.
    sql = QStringLiteral("select VCA029.*, VCA029.ChargeSubjectName AS SubjectNm, Dept.* from VCA029 left join (%1) as Dept on Dept.DeptNo_2=VCA029.DeptNo")
              .arg(BuildDeptLevelSql(items, 1, 2));
}

void TTReportTCA029From::SetQueryParams(TParameters& params, bool emptyRun)
{
    TSubjectLevelsReportForm::SetQueryParams(params, emptyRun);
    // Set on an empty run as well. The value has to agree with the days ConditionText writes, or
    // the periods would be cut by one type and the range by another.
    params.ParamByName(QStringLiteral("@Type")).SetValue(std::max(0, QAreaCourseType->ItemIndex()));
}

QString TTReportTCA029From::ConditionText()
{
    ReportTerms terms;
    // Both ends are written in any case, from whole periods: quarters 1 to 2 of a year become 1
    // January to 30 June.
    terms.Add({ReportTerm::FromDay, QStringLiteral("OperationDt"), {FirstDay().toString(Qt::ISODate)}});
    terms.Add({ReportTerm::ToDay, QStringLiteral("OperationDt"), {LastDay().toString(Qt::ISODate)}});
    AddKeysTerm(terms, *qEmp, "EmpNo");
    AddDepartmentTerm(terms, *ReportDeptNo);
    AddKeysTerm(terms, *QSubjectNoSelect, "SubjectNo");
    return terms.Text();
}

} // namespace orvia::modules::expenses
