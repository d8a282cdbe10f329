/*
 * Builds the budget query's controls and turns what they hold into an SQL condition. Build must
 * come first, since the other methods use the controls it creates; Prepare then gives them their
 * starting values and fills the department tree. Condition works by one of two date kinds: the
 * budget period, which PeriodBounds turns into a first and last day, or the entry dates. The
 * choice of period type decides both which period controls are visible and how their values become
 * days.
 */
#include "modules/expenses/budgets/TBudgetQueryPanel.h"

#include "modules/expenses/common/QueryRows.h"

#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Edits.h"
#include "framework/controls/TNavigateTreeView.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

namespace orvia::modules::budgets {

namespace {

QSpinBox* spin(QWidget* parent, const char* name, int from, int to)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(from, to);
    return box;
}

// A missing or empty edit gives an invalid date, which the code below takes as an open end.
QDate dayOf(const TDateEdit* edit) { return edit && !edit->isEmpty() ? edit->date() : QDate(); }

Variant day(const QDate& d) { return Variant(DateTime::fromQDate(d)); }

} // namespace

void TBudgetQueryPanel::Build(QFormLayout& rows, QWidget& owner)
{
    Kind = purchasing::AddLookupRow(rows, QStringLiteral("预算种类:"), QStringLiteral("QBudgetKindNo"), QStringLiteral("TAC003"));
    Number = purchasing::AddTextRow(rows, QStringLiteral("预算单号:"), QStringLiteral("QBlNo"));
    Name = purchasing::AddTextRow(rows, QStringLiteral("预算名称:"), QStringLiteral("QBudgetName"));
    Departments = purchasing::AddDepartmentTreeRow(rows, QStringLiteral("预算执行部门:"), QStringLiteral("QDeptNo"));
    Preparer = purchasing::AddLookupRow(rows, QStringLiteral("编制人:"), QStringLiteral("QBudgetWorkoutManNo"), QStringLiteral("TAF074"));
    Maker = purchasing::AddLookupRow(rows, QStringLiteral("制单人:"), QStringLiteral("QRecManNo"), QStringLiteral("TAF074"));
    Project = purchasing::AddLookupRow(rows, QStringLiteral("项目号:"), QStringLiteral("QBatch"), QStringLiteral("TAF081"));
    Contract = purchasing::AddTextRow(rows, QStringLiteral("合同号:"), QStringLiteral("QContractNo"));
    Memo = purchasing::AddTextRow(rows, QStringLiteral("备注:"), QStringLiteral("QMemo"));
    PeriodType = expenses::AddRadioRow(rows, owner, QStringLiteral("预算区间类型:"), "QAreaCourseType", {"全部", "年度", "季度", "月度", "其它"});
    DateKind = expenses::AddRadioRow(rows, owner, QStringLiteral("日期条件:"), "RadioGroupDt", {"预算时间", "制单日期"});
    auto* period = new QWidget(&owner);
    auto* line = new QHBoxLayout(period);
    line->setContentsMargins(0, 0, 0, 0);
    DayFrom = new TDateEdit(period);
    DayFrom->setObjectName(QStringLiteral("QDtFrom"));
    DayTo = new TDateEdit(period);
    DayTo->setObjectName(QStringLiteral("QDtTo"));
    YearFrom = spin(period, "QYearFrom", 0, 9999);
    QuarterFrom = spin(period, "QSeasonFrom", 1, 4);
    YearTo = spin(period, "QYearTo", 0, 9999);
    QuarterTo = spin(period, "QSeasonTo", 1, 4);
    // The casts give the list one element type; without them the mixed pointer types could not be
    // deduced.
    for (QWidget* w : {static_cast<QWidget*>(DayFrom), static_cast<QWidget*>(DayTo), static_cast<QWidget*>(YearFrom),
                       static_cast<QWidget*>(QuarterFrom), static_cast<QWidget*>(YearTo), static_cast<QWidget*>(QuarterTo)})
        line->addWidget(w);
    line->addStretch();
    rows.addRow(QStringLiteral("预算时间:"), period);
    const purchasing::TDayRangeEdits rec = purchasing::AddDayRangeRow(rows, QStringLiteral("制单日期:"), QStringLiteral("QRecDtFrom"), QStringLiteral("QRecDtTo"), nullptr);
    RecFrom = rec.from;
    RecTo = rec.to;
    Executable = expenses::AddRadioRow(rows, owner, QStringLiteral("执行状态:"), "QAdmissPerform", {"全部", "可执行", "不可执行"});
    Reusable = expenses::AddRadioRow(rows, owner, QStringLiteral("重用状态:"), "QRepeatUsed", {"全部", "可重用", "不可重用"});
    Approved = expenses::AddRadioRow(rows, owner, QStringLiteral("审批状态:"), "QBlProcState", {"全部", "已审批", "未审批"});
    Closed = expenses::AddRadioRow(rows, owner, QStringLiteral("关闭状态:"), "QBlActState", {"全部", "已关闭", "未关闭"});
    // The type chooses which period controls apply; the date kind whether the period or the entry dates do.
    const auto follow = [this] {
        // Controls that don't fit the period type are hidden, while those of the date kind not
        // chosen are merely disabled, so their values stay visible.
        const int type = PeriodType->checkedId();
        const bool byPeriod = DateKind->checkedId() == 0;
        for (QWidget* w : {static_cast<QWidget*>(DayFrom), static_cast<QWidget*>(DayTo)}) w->setVisible(type == AllPeriods || type == Months || type == OtherPeriods), w->setEnabled(byPeriod);
        for (QWidget* w : {static_cast<QWidget*>(YearFrom), static_cast<QWidget*>(YearTo)}) w->setVisible(type == Years || type == Quarters), w->setEnabled(byPeriod);
        for (QWidget* w : {static_cast<QWidget*>(QuarterFrom), static_cast<QWidget*>(QuarterTo)}) w->setVisible(type == Quarters), w->setEnabled(byPeriod);
        RecFrom->setEnabled(!byPeriod);
        RecTo->setEnabled(!byPeriod);
    };
    // idClicked fires on a user's click, not when code checks a button, so the closing call to
    // follow sets the starting state.
    QObject::connect(PeriodType, &QButtonGroup::idClicked, &owner, follow);
    QObject::connect(DateKind, &QButtonGroup::idClicked, &owner, follow);
    follow();
}

void TBudgetQueryPanel::Prepare(TADOConnection& connection, const QDate& today)
{
    // The defaults are set once, so a later call keeps what the user has entered and does not
    // refill the tree.
    if (m_prepared) return;
    m_prepared = true;
    const QDate first(today.year(), today.month(), 1);
    DayFrom->setDate(first);
    DayTo->setDate(today);
    RecFrom->setDate(first);
    RecTo->setDate(today);
    YearFrom->setValue(today.year());
    YearTo->setValue(today.year());
    QuarterFrom->setValue(1);
    // Integer division maps the month to its quarter: August gives (8 - 1) / 3 + 1 = 3. The
    // default range thus runs from the first quarter to the current one.
    QuarterTo->setValue((today.month() - 1) / 3 + 1);
    // The tree needs its connection before it is filled.
    Departments->SetConnection(&connection);
    Departments->FillTree();
}

// Either date returned may be invalid, meaning that side has no bound. The order of the two is not
// checked here; Condition does that.
std::pair<QDate, QDate> TBudgetQueryPanel::PeriodBounds() const
{
    switch (PeriodType->checkedId()) {
    case Years:
        // Year 0 means no bound on that side; otherwise the range runs from 1 January to 31
        // December of the years given.
        return {YearFrom->value() > 0 ? QDate(YearFrom->value(), 1, 1) : QDate(), YearTo->value() > 0 ? QDate(YearTo->value(), 12, 31) : QDate()};
    case Quarters: {
        // The first month of quarter 3 is 3 * 3 - 2 = 7, so the range starts on 1 July.
        const QDate from = YearFrom->value() > 0 ? QDate(YearFrom->value(), 3 * QuarterFrom->value() - 2, 1) : QDate();
        // Going to the next month's first day and back one day finds the last day whatever the
        // month's length: quarter 3 gives 1 September, then 1 October, then 30 September.
        const QDate to = YearTo->value() > 0 ? QDate(YearTo->value(), 3 * QuarterTo->value(), 1).addMonths(1).addDays(-1) : QDate();
        return {from, to};
    }
    case Months: {
        // Days are widened to whole months: 15 February to 10 March becomes 1 February to 31
        // March. Two days of one month therefore never count as reversed.
        const QDate from = dayOf(DayFrom), to = dayOf(DayTo);
        return {from.isValid() ? QDate(from.year(), from.month(), 1) : QDate(),
                to.isValid() ? QDate(to.year(), to.month(), 1).addMonths(1).addDays(-1) : QDate()};
    }
    default: return {dayOf(DayFrom), dayOf(DayTo)};
    }
}

TSqlCondition TBudgetQueryPanel::Condition() const
{
    const int type = PeriodType->checkedId();
    const bool byPeriod = DateKind->checkedId() == 0;
    // Entry dates are checked only when they are the chosen date kind, so a reversed pair in the
    // disabled edits does not block the query.
    if (!byPeriod && !RecFrom->isEmpty() && !RecTo->isEmpty() && RecFrom->date() > RecTo->date())
        throw Exception(QStringLiteral("制单结束日期不能小于起始日期，请您重选(输)日期。"));
    // When entry dates apply, both bounds stay invalid and the period terms below drop out.
    const auto [from, to] = byPeriod ? PeriodBounds() : std::pair<QDate, QDate>{};
    if (byPeriod && from.isValid() && to.isValid() && to < from) {
        // Reversed quarters get the year message only if the years themselves are reversed. From
        // 2024 quarter 3 to 2024 quarter 1 passes this line and gets the quarter message below.
        if (type == Years || (type == Quarters && YearTo->value() < YearFrom->value())) throw Exception(QStringLiteral("结束年度不能小于开始年度，请您重选(输)年度。"));
        if (type == Quarters) throw Exception(QStringLiteral("结束季度不能小于开始季度，请您重选(输)季度。"));
        if (type == Months) throw Exception(QStringLiteral("结束月份不能小于开始月份，请您重选(输)月份。"));
        throw Exception(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    }
    TSqlCondition c;
    // A condition that is true for each row lets the later terms start with AND, whichever of them
    // are present.
    c.sql(QStringLiteral("1=1 "));
    purchasing::AddChoiceTerm(c, QStringLiteral("BudgetKindNo"), Kind);
    static const char* const typeCodes[] = {nullptr, "0", "1", "2", "9"};
    // The button's id indexes typeCodes, so the two orders must match: id 1 gives '0' and id 4
    // gives '9', while 0 adds no term. The type narrows the result even when entry dates are
    // chosen.
    if (type > 0) c.sql(QStringLiteral(" AND AreaCourseTypeNo = ")).value(QString::fromLatin1(typeCodes[type]));
    // A budget whose period meets the bounds: holds the first, or the last, or lies between them.
    const auto within = [&c](const QDate& d) {
        c.sql(QStringLiteral("(BudgetStartDt <= ")).value(day(d)).sql(QStringLiteral(" AND BudgetCloseDt >= ")).value(day(d)).sql(QStringLiteral(")"));
    };
    // Take bounds of 1 to 31 March: a budget for the whole year holds the first day, one from 20
    // March to 20 April holds the last, and one from 5 to 20 March holds neither and needs the
    // third test. The outer brackets keep the ORs from escaping the surrounding ANDs.
    if (from.isValid() && to.isValid()) {
        c.sql(QStringLiteral(" AND ("));
        within(from);
        c.sql(QStringLiteral(" OR "));
        within(to);
        c.sql(QStringLiteral(" OR (BudgetStartDt >= ")).value(day(from)).sql(QStringLiteral(" AND BudgetCloseDt <= ")).value(day(to)).sql(QStringLiteral("))"));
    } else if (from.isValid() || to.isValid()) {
        // With a single bound the budget's period must contain that day. A lone start of 1 March
        // does not bring in a budget that begins in April.
        c.sql(QStringLiteral(" AND "));
        within(from.isValid() ? from : to);
    }
    if (Executable->checkedId() != Any) c.sql(Executable->checkedId() == Yes ? QStringLiteral(" AND IfAdmissPerform = 1") : QStringLiteral(" AND IfAdmissPerform = 0"));
    purchasing::AddTickedDepartmentsTerm(c, *Departments);
    purchasing::AddChoiceTerm(c, QStringLiteral("BudgetWorkoutManNo"), Preparer);
    // The entry dates add a term only when they are the chosen date kind, matching the edits that
    // follow enables.
    if (!byPeriod) purchasing::AddDayRangeTerm(c, QStringLiteral("RecDt"), RecFrom, RecTo);
    purchasing::AddChoiceTerm(c, QStringLiteral("RecManNo"), Maker);
    purchasing::AddContainsTerm(c, QStringLiteral("BlNo"), Number->text());
    purchasing::AddContainsTerm(c, QStringLiteral("BudgetName"), Name->text());
    purchasing::AddContainsTerm(c, QStringLiteral("ContractNo"), Contract->text());
    purchasing::AddChoiceTerm(c, QStringLiteral("ProjNo"), Project);
    expenses::AddRemarkTerm(c, Memo->text(), QStringLiteral("BlNo"), QStringLiteral("TCA003"));
    if (Reusable->checkedId() != Any) c.sql(Reusable->checkedId() == Yes ? QStringLiteral(" AND IfRepeatUsed = 1") : QStringLiteral(" AND IfRepeatUsed = 0"));
    // Approved is defined by exclusion: any process state other than STA and INS counts, so a new
    // state would fall on the approved side.
    if (Approved->checkedId() == Yes) c.sql(QStringLiteral(" AND BlProcStateNo NOT IN ('STA', 'INS')"));
    if (Approved->checkedId() == No) c.sql(QStringLiteral(" AND BlProcStateNo IN ('STA', 'INS')"));
    // Closed and open each match one exact state; a budget in some other state is found only when
    // neither is chosen.
    if (Closed->checkedId() == Yes) c.sql(QStringLiteral(" AND BlActStateNo = 'Pause'"));
    if (Closed->checkedId() == No) c.sql(QStringLiteral(" AND BlActStateNo = 'Active'"));
    return c;
}

} // namespace orvia::modules::budgets
