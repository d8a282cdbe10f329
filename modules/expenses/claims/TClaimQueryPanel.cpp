/*
 * Builds the search fields of the claim list and turns what they hold into one SQL condition.
 * Build creates the controls and must come first; Prepare fills the dates and the department tree
 * once; Condition may then be asked for repeatedly and changes nothing. A claim number or a source
 * number cuts the condition short, otherwise the filled fields are joined with AND. The three day
 * ranges share one rule: the range whose date boxes are enabled is the one that counts.
 */
#include "modules/expenses/claims/TClaimQueryPanel.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/expenses/common/QueryRows.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Edits.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace orvia::modules::expenses {

namespace {

// One selectable day range: the caption of its radio button, the column it searches and the
// message raised when its end lies before its start. The entries below stand in the order of the
// Day enum, which is used as their index.
struct DayColumn {
    const char* caption;
    const char* column;
    const char* reversed;
};
constexpr DayColumn DayColumns[] = {
    {"制单日期:", "RecDt", "制单结束日期不能小于起始日期，请您重选(输)日期。"},
    {"发生日期:", "pDt", "发生结束日期不能小于起始日期，请您重选(输)日期。"},
    {"报账日期:", "RenderAccountDt", "报账结束日期不能小于起始日期，请您重选(输)日期。"},
};

// The settlement kinds of the radio "结算人" after "全部", and the prefix the party choice gives each one's keys.
struct PartyKindCode {
    const char* kind;
    const char* prefix;
};
constexpr PartyKindCode PartyKinds[] = {{"WLDW", "WL"}, {"YG", "YG"}, {"GS", "GS"}};

// Button 0 is "全部" and an id of -1 means nothing is checked; both give an empty kind. The others
// count from 1, so id 2 ("员工") reads PartyKinds[1] and gives "YG". The table must therefore follow
// the order of the captions in Build.
QString chosenKind(const QButtonGroup& kinds)
{
    const int id = kinds.checkedId();
    return id > 0 ? QString::fromLatin1(PartyKinds[id - 1].kind) : QString();
}

} // namespace

void TClaimQueryPanel::Build(QFormLayout& rows, TvqRootForm& form)
{
    QWidget& owner = *rows.parentWidget();
    Number = purchasing::AddTextRow(rows, QStringLiteral("报销单号:"), QStringLiteral("QChargeExpenseNo"));
    Source = purchasing::AddTextRow(rows, QStringLiteral("转入单号:"), QStringLiteral("QBudgetBlNo"));
    // Added to the object names of the date boxes: the first range ends in nothing, the next two
    // in "2" and "3".
    static const char* const suffixes[] = {"", "2", "3"};
    for (int i = 0; i < 3; ++i) {
        auto* choice = new QRadioButton(QString::fromUtf8(DayColumns[i].caption), &owner);
        choice->setObjectName(QStringLiteral("RadioDt%1").arg(i + 1));
        const purchasing::TDayRangeEdits days =
            purchasing::AddDayRangeRow(rows, choice, QStringLiteral("BudgetStartDtFrom") + QLatin1String(suffixes[i]),
                                       QStringLiteral("BudgetStartDtTo") + QLatin1String(suffixes[i]), nullptr);
        DayChoice[i] = choice;
        DayFrom[i] = days.from;
        DayTo[i] = days.to;
        // Choosing a range empties the others.
        QObject::connect(choice, &QRadioButton::clicked, &owner, [this, i] {
            ChooseDay(Day(i));
            for (int other = 0; other < 3; ++other)
                if (other != i) DayFrom[other]->clearDate(), DayTo[other]->clearDate();
        });
    }
    // The accounting day is the range chosen at the start. ChooseDay sets the button from code,
    // which does not emit clicked, so the dates of the other ranges are not emptied by it.
    ChooseDay(Accounted);
    SumFrom = purchasing::AddTextRow(rows, QStringLiteral("报销金额:"), QStringLiteral("QExpenseSumFom"));
    SumTo = purchasing::AddTextRow(rows, QStringLiteral("至"), QStringLiteral("QExpenseSumTo"));
    for (QLineEdit* amount : {SumFrom, SumTo}) amount->setPlaceholderText(QStringLiteral("请输入数字"));
    Company = purchasing::AddLookupRow(rows, QStringLiteral("公司:"), QStringLiteral("QComNo"), QStringLiteral("TAF022"));
    Departments = purchasing::AddDepartmentTreeRow(rows, QStringLiteral("部门:"), QStringLiteral("QDeptNo"));
    Employee = purchasing::AddLookupRow(rows, QStringLiteral("业务员工:"), QStringLiteral("QEmpNo"), QStringLiteral("TAF074_3"));
    // Needs both the employee box and the department tree, so it has to follow the rows that
    // create them.
    purchasing::OfferTickedDepartmentsStaff(*Employee, form, *Departments);
    Subject = purchasing::AddLookupRow(rows, QStringLiteral("支出科目:"), QStringLiteral("QPayOut"), QStringLiteral("TAC001_7"));
    PartyKind = AddRadioRow(rows, owner, QStringLiteral("结算人:"), "QSquareManTypeNo", {"全部", "往来", "员工", "公司"});
    Party = purchasing::AddLookupRow(rows, QString(), QStringLiteral("qCust"), QStringLiteral("VAF120_PRE"));
    // Another kind empties the parties chosen and offers that kind's.
    QObject::connect(PartyKind, &QButtonGroup::idClicked, &owner, [this] {
        Party->SetValue(QString());
        const QString kind = chosenKind(*PartyKind);
        Party->setFilter(QStringLiteral("SquareManTypeNo = '%1'").arg(kind.isEmpty() ? QStringLiteral("WLDW") : kind));
        Party->setFiltered(!kind.isEmpty());
        Party->setEnabled(!kind.isEmpty());
    });
    Party->setEnabled(false);
    OutsideUnit = purchasing::AddLookupRow(rows, QStringLiteral("外部单位:"), QStringLiteral("QCustNo"), QStringLiteral("TAF071"));
    Maker = purchasing::AddLookupRow(rows, QStringLiteral("制单人:"), QStringLiteral("QRecManNo"), QStringLiteral("TAF074_3"));
    Memo = purchasing::AddTextRow(rows, QStringLiteral("备注:"), QStringLiteral("QMemo"));
    Approved = AddRadioRow(rows, owner, QStringLiteral("审批状态:"), "QRadioGroupState", {"全部", "已审", "未审"});
    Submitted = AddRadioRow(rows, owner, QStringLiteral("提交状态:"), "QRefRadioGroup", {"全部", "已提交", "待提交"});
    Paid = AddRadioRow(rows, owner, QStringLiteral("付款状态:"), "QPayOutState", {"全部", "已付", "未付"});
    SharedToOthers = new QCheckBox(QStringLiteral("分摊员工与业务员工不一致"), &owner);
    SharedToOthers->setObjectName(QStringLiteral("CheckBox1"));
    HandedToPayment = new QCheckBox(QStringLiteral("已转付款单"), &owner);
    HandedToPayment->setObjectName(QStringLiteral("CheckBox2"));
    rows.addRow(SharedToOthers);
    rows.addRow(HandedToPayment);
}

void TClaimQueryPanel::ChooseDay(Day day)
{
    for (int i = 0; i < 3; ++i) {
        DayChoice[i]->setChecked(i == day);
        DayFrom[i]->setEnabled(i == day);
        DayTo[i]->setEnabled(i == day);
    }
}

// Fills the ranges once per panel, so showing the form again keeps what the user typed. On the
// 17th of a month each range runs from the 1st to the 17th, including the two disabled ones:
// choosing another day column for the first time finds its dates ready.
void TClaimQueryPanel::Prepare(TADOConnection& connection, const QDate& today)
{
    if (m_prepared) return;
    m_prepared = true;
    for (int i = 0; i < 3; ++i) {
        DayFrom[i]->setDate(QDate(today.year(), today.month(), 1));
        DayTo[i]->setDate(today);
    }
    Departments->SetConnection(&connection);
    Departments->FillTree();
}

// The early returns for the two numbers ignore all the other fields, even a reversed date range.
// Past them, a reversed range throws, so the caller gets either a complete condition or none.
TSqlCondition TClaimQueryPanel::Condition() const
{
    TSqlCondition c;
    if (const QString typed = Number->text().trimmed(); !typed.isEmpty()) {
        purchasing::AddLikeTerm(c, QStringLiteral("ChargeExpenseNo"), typed);
        return c;
    }
    if (const QString typed = Source->text().trimmed(); !typed.isEmpty()) {
        purchasing::AddLikeTerm(c, QStringLiteral("BudgetBlNo"), typed);
        return c;
    }
    // A neutral start that lets each term added below begin with " AND ", whichever of them comes
    // first.
    c.sql(QStringLiteral("1=1"));
    for (int i = 0; i < 3; ++i) {
        if (!DayFrom[i]->isEnabled()) continue;
        // Only a range with both ends filled can be reversed, and the same day at both ends is
        // accepted.
        if (!DayFrom[i]->isEmpty() && !DayTo[i]->isEmpty() && DayFrom[i]->date() > DayTo[i]->date())
            throw Exception(QString::fromUtf8(DayColumns[i].reversed));
        purchasing::AddDayRangeTerm(c, QString::fromLatin1(DayColumns[i].column), DayFrom[i], DayTo[i]);
    }
    // An amount bound that is no number is no bound.
    for (const auto& [edit, term] : {std::pair{SumFrom, " AND ExpenseSum >= "}, {SumTo, " AND ExpenseSum <= "}})
        if (const QString typed = edit->text().trimmed(); !typed.isEmpty())
            if (const auto amount = Currency::parse(typed)) c.sql(QString::fromLatin1(term)).value(Variant(*amount));
    purchasing::AddChoiceTerm(c, QStringLiteral("ComNo"), Company);
    purchasing::AddTickedDepartmentsTerm(c, *Departments);
    purchasing::AddChoiceTerm(c, QStringLiteral("EmpNo"), Employee);
    purchasing::AddChoiceTerm(c, QStringLiteral("BudgetSubjectNo"), Subject);
    if (const QString kind = chosenKind(*PartyKind); !kind.isEmpty()) c.sql(QStringLiteral(" AND SquareManTypeNo = ")).value(kind);
    // A party's key is its kind's prefix and its number.
    if (const QStringList parties = purchasing::ChosenLookupKeys(Party); !parties.isEmpty()) {
        // The parties are alternatives, so the whole list sits in one bracket; without it the
        // first OR would escape the company, date and other terms.
        c.sql(QStringLiteral(" AND ("));
        bool first = true;
        for (const QString& key : parties) {
            c.sql(first ? QStringLiteral("(") : QStringLiteral(" OR ("));
            first = false;
            const PartyKindCode* code = nullptr;
            // A key such as "YG0012" matches the prefix "YG" and becomes type "YG" with number
            // "0012". The three prefixes begin differently, so at most one fits. A key with none
            // of them is compared whole with the party number, without a type.
            for (const PartyKindCode& k : PartyKinds)
                if (key.startsWith(QLatin1String(k.prefix))) code = &k;
            if (code)
                c.sql(QStringLiteral("SquareManTypeNo = ")).value(QString::fromLatin1(code->kind)).sql(QStringLiteral(" AND SquareManNo = "))
                    .value(key.mid(int(qstrlen(code->prefix))));
            else
                c.sql(QStringLiteral("SquareManNo = ")).value(key);
            c.sql(QStringLiteral(")"));
        }
        c.sql(QStringLiteral(")"));
    }
    purchasing::AddChoiceTerm(c, QStringLiteral("CustNo"), OutsideUnit);
    purchasing::AddChoiceTerm(c, QStringLiteral("RecManNo"), Maker);
    AddRemarkTerm(c, Memo->text(), QStringLiteral("ChargeExpenseNo"), QStringLiteral("TCA005"));
    if (Approved->checkedId() != Any) c.sql(Approved->checkedId() == Yes ? QStringLiteral(" AND SPState = 1") : QStringLiteral(" AND SPState = 0"));
    if (Submitted->checkedId() != Any) c.sql(Submitted->checkedId() == Yes ? QStringLiteral(" AND TJState = 1") : QStringLiteral(" AND TJState = 0"));
    // The payment state runs the other way from the two states above: 0 stands for paid and 1 for
    // unpaid.
    if (Paid->checkedId() == Yes) c.sql(QStringLiteral(" AND PayOutState = 0"));
    if (Paid->checkedId() == No) c.sql(QStringLiteral(" AND PayOutState = 1"));
    if (SharedToOthers->isChecked()) c.sql(QStringLiteral(" AND EmpDiff = 1"));
    if (HandedToPayment->isChecked()) c.sql(QStringLiteral(" AND IfPayState = 1"));
    return c;
}

} // namespace orvia::modules::expenses
