/*
 * Turns two sets of controls, a filter bar and the rows of a query panel, into SQL conditions over
 * the payment list and keeps the two in step. A change on the bar passes the barActive guard and
 * reaches Reload, which builds BarCondition and runs it through the form; PanelCondition only
 * builds text for its caller. The flag m_syncing marks values set by code, so that their change
 * signals start no read of their own. Nothing on the bar reads before Show has run once.
 * BarToPanel belongs before a panel query, PanelToBar or FollowFound after it.
 */
#include "modules/cash/payments/TPaymentListFilter.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/forms/TConditionRows.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSplitter>

namespace orvia::modules::cash {

TPaymentListFilter::TPaymentListFilter(TvqBaseCustomizeTableForm& form, bool bank) : QObject(&form), m_form(form), m_bank(bank)
{
    buildPanel();
    buildBar();
}

// Starting values are set before the signals are connected, so filling the bar triggers no
// handler. It opens on unconfirmed payments, with the past month in the day boxes.
void TPaymentListFilter::buildBar()
{
    // Right above the list and its input panel.
    auto* column = qobject_cast<QBoxLayout*>(m_form.ClientArea()->layout());
    auto* list = m_form.findChild<QSplitter*>(QStringLiteral("splitMain"));
    // Without the list's splitter in a box layout there is no place for the bar, and m_bar stays
    // null. The later methods that test m_bar then return early, and BarCondition selects
    // everything.
    if (!column || !list || column->indexOf(list) < 0) return;
    m_bar = new QFrame(m_form.ClientArea());
    m_bar->setObjectName(QStringLiteral("Panel1"));
    m_bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    new QHBoxLayout(m_bar);
    column->insertWidget(column->indexOf(list), m_bar);
    TConditionRows bar(*m_bar);
    m_bCompany = bar.Lookup("ComNo", "TAF022_INAll", "付款公司:");
    m_bAccount = bar.Lookup("FAccountNo", "FKALLAccountNo", "付款账户:");
    std::tie(m_bFrom, m_bTo) = bar.DateRange("wwDBDateTimePicker6", "wwDBDateTimePicker7", "制单日期:");
    const QDate today = BusinessClock::currentDate();
    m_bTo->setDate(today);
    m_bFrom->setDate(today.addMonths(-1));
    m_bState = bar.Choice("wwRadioGroup1", "确认状态:", {{"全部", "1"}, {"已确认", "2"}, {"未确认", "3"}});
    m_bState->setCurrentIndex(2);
    m_bApproval = bar.Choice("SPRGroup", "审批状态:", {{"全部", "1"}, {"已审", "2"}, {"未审", "3"}, {"审批中", "4"}});
    // The rows helper returns only the combo box, so the caption is found by its text. It is kept
    // because hiding the combo alone would leave the caption standing on the bar.
    for (QLabel* label : m_bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->text() == u"审批状态:") m_bApprovalLabel = label;
    m_bNoDate = new QRadioButton(QStringLiteral("不按日期"), m_bar);
    m_bNoDate->setObjectName(QStringLiteral("NotCheckDT"));
    m_bNoDate->setChecked(true);
    m_bByDate = new QRadioButton(QStringLiteral("按日期"), m_bar);
    m_bByDate->setObjectName(QStringLiteral("CheckDT"));
    bar.Add(QString(), m_bNoDate);
    bar.Add(QString(), m_bByDate);
    m_bBefore = new QCheckBox(QStringLiteral("拆分合并前"), m_bar);
    m_bBefore->setObjectName(QStringLiteral("ChSpiltBefor"));
    m_bAfter = new QCheckBox(QStringLiteral("拆分合并后"), m_bar);
    m_bAfter->setObjectName(QStringLiteral("ChSpiltAfter"));
    m_bAfter->setChecked(true);
    bar.Add(QString(), m_bBefore);
    bar.Add(QString(), m_bAfter);
    qobject_cast<QBoxLayout*>(m_bar->layout())->addStretch(1);
    // The choice was set before its signal was connected, so the day controls have to be brought
    // into line by hand.
    stateChosen();

    // Choosing a company resets the account to "-1", which would fire the account's own handler
    // and read the list a second time. The quiet flag stops that, and the single Reload below
    // covers both changes.
    connect(m_bCompany, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        if (m_syncing || !barActive()) return;
        const QScopedValueRollback<bool> quiet(m_syncing, true);
        offerAccounts(*m_bAccount, m_bCompany->Value().trimmed(), true);
        Reload();
    });
    // Opening the drop-down only narrows the offer to the company of the moment; passing false
    // leaves the chosen account alone.
    m_bAccount->OnDropDown = [this] { offerAccounts(*m_bAccount, m_bCompany->Value().trimmed(), false); };
    connect(m_bAccount, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        if (!m_syncing && barActive()) Reload();
    });
    for (QComboBox* choice : {m_bState, m_bApproval})
        connect(choice, &QComboBox::currentIndexChanged, this, [this] {
            stateChosen();
            if (!m_syncing && barActive()) Reload();
        });
    // The two radio buttons exclude each other, so listening to one of them covers a switch in
    // either direction.
    connect(m_bByDate, &QRadioButton::toggled, this, [this] {
        stateChosen();
        if (!m_syncing && barActive()) Reload();
    });
    // The two split boxes stand for one choice.
    for (auto [box, other] : {std::pair{m_bBefore, m_bAfter}, std::pair{m_bAfter, m_bBefore}})
        connect(box, &QCheckBox::clicked, this, [this, box = box, other = other] {
            // The handler hangs on clicked, which setChecked does not emit, so the two boxes
            // cannot set each other off in a loop. Clicking the ticked box unticks it and ticks
            // the other, so one of them stays chosen.
            other->setChecked(!box->isChecked());
            if (!m_syncing && barActive()) Reload();
        });
    // The days are checked when the editor is left or Enter is pressed, not at every changed
    // digit, so half-typed dates cause no read.
    for (TDateEdit* day : {m_bFrom, m_bTo}) connect(day, &QDateEdit::editingFinished, this, [this] { dayLeft(); });
    // A refresh has to read again under unchanged choices to show rows changed meanwhile, hence
    // the forced reload.
    if (TAction* refresh = m_form.Action(QStringLiteral("ActRefresh"))) refresh->OnExecute = [this](TAction*) { Reload(true); };
}

void TPaymentListFilter::buildPanel()
{
    TConditionRows rows = m_form.QueryPanelRows();
    QWidget* panel = &rows.Panel();
    m_qNumber = rows.Edit("wwDBEdit1", "单据号:");
    m_qCompany = rows.Lookup("QComNo", "TAF022_INAll", "付款公司:");
    m_qAccount = rows.Lookup("QAccountNo", "FKALLAccountNo", "付款账户:");
    m_qPayeeType = rows.Choice("QSquareManTypeNo", "收款单位类型:", {{"全部", ""}, {"外部单位", "WLDW"}, {"员工", "YG"}, {"公司", "GS"}});
    m_qPayee = rows.Lookup("vqLookUpComboBox22", "VAF120", "收款单位:");
    m_qMaker = rows.Lookup("QRecMan", "TAF074", "制单人:");
    m_qByMaking = new QRadioButton(QStringLiteral("制单日期"), panel);
    m_qByMaking->setObjectName(QStringLiteral("RadioDt2"));
    m_qByMaking->setChecked(true);
    rows.Add(QString(), m_qByMaking);
    std::tie(m_qFrom, m_qTo) = rows.DateRange("RecDtFrom", "RecDtTo", "");
    m_qByPaying = new QRadioButton(QStringLiteral("付款日期"), panel);
    m_qByPaying->setObjectName(QStringLiteral("RadioDt3"));
    rows.Add(QString(), m_qByPaying);
    std::tie(m_qFrom1, m_qTo1) = rows.DateRange("SquareDtFrom", "SquareDtTo", "");
    m_qMemo = rows.Edit("QMemo", "备注:");
    m_qSumFrom = rows.Edit("QSquareSum", "结算金额:");
    m_qSumTo = rows.Edit("QSquareSum2", "至:");
    m_qProject = rows.Lookup("QProjNo", "TAF081", "项目:");
    m_qCentre = rows.Lookup("QDutyCenter", "TCB026", "责任中心:");
    m_qState = rows.Choice("wwRadioGroup3", "确认状态:", {{"全部", "1"}, {"已确认", "2"}, {"未确认", "3"}});
    m_qApproval = rows.Choice("QSPRGroup", "审批状态:", {{"全部", "1"}, {"已审", "2"}, {"未审", "3"}, {"审批中", "4"}});
    // The chosen kind of day is open; the other is empty and shut.
    const auto dayKind = [this] {
        const bool paying = m_qByPaying->isChecked();
        for (auto [edit, open] : {std::pair{m_qFrom, !paying}, {m_qTo, !paying}, {m_qFrom1, paying}, {m_qTo1, paying}}) {
            edit->setEnabled(open);
            if (!open) edit->clearDate();
        }
    };
    dayKind();
    // Switching emits toggled from both buttons; acting only on the one turned on runs the change
    // once, when the new choice is in place.
    for (QRadioButton* r : {m_qByMaking, m_qByPaying}) connect(r, &QRadioButton::toggled, this, [dayKind](bool on) {
            if (on) dayKind();
        });
    // While BarToPanel copies values the account is set separately, so this reset to "-1" must
    // keep quiet then.
    connect(m_qCompany, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        if (!m_syncing) offerAccounts(*m_qAccount, m_qCompany->Value().trimmed(), true);
    });
    m_qAccount->OnDropDown = [this] { offerAccounts(*m_qAccount, m_qCompany->Value().trimmed(), false); };
    connect(m_qPayeeType, &QComboBox::currentIndexChanged, this, [this] { payeeTypeChosen(); });
    payeeTypeChosen();
    // A typed number is the whole condition.
    connect(m_qNumber, &QLineEdit::textChanged, this, [this, panel, dayKind](const QString& text) {
        // Everything but the number box and the captions is shut while a number stands. Clearing
        // the number first opens all of it, and the two calls below shut again what the day kind
        // and payee type do not allow. A new control placed directly on the panel is covered by
        // this loop too.
        const bool free = text.trimmed().isEmpty();
        for (QWidget* w : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w != m_qNumber && !qobject_cast<QLabel*>(w)) w->setEnabled(free);
        if (!free) return;
        dayKind();
        payeeTypeChosen();
    });
}

void TPaymentListFilter::payeeTypeChosen()
{
    // The payees offered are of the chosen type; "全部" offers none.
    const QString type = m_qPayeeType->currentData().toString();
    // The old payee may not belong to the new type, so it is dropped before the offer changes.
    // This also happens when the method is called without a change of type, for example after the
    // number is cleared.
    m_qPayee->SetValue(QString());
    m_qPayee->setFilter(QStringLiteral("SquareManTypeNo = %1").arg(sql::quotedLiteral(type.isEmpty() ? QStringLiteral("NoMen") : type)));
    m_qPayee->setFiltered(true);
    // The number test is needed because this also runs while the rest of the panel is shut for a
    // typed number.
    m_qPayee->setEnabled(!type.isEmpty() && m_qNumber->text().trimmed().isEmpty());
}

// An empty company and "-1" both mean all companies and lift the filter. For a bank list and
// company C01 the filter reads (BankCashMark = 1 and ComNo='C01') or (ID = '-1') or (ID = '-2');
// the last two keep the special entries on offer. With chooseFirst the selection goes back to
// "-1", otherwise it stays.
void TPaymentListFilter::offerAccounts(TvqLookUpComboBox2& accounts, const QString& company, bool chooseFirst) const
{
    // A company's own accounts of the payments' medium, with "<全  部>" and "<空账户>".
    const bool one = !company.isEmpty() && company != u"-1";
    accounts.setFilter(one ? QStringLiteral("(BankCashMark = %1 and ComNo=%2) or (ID = '-1') or (ID = '-2')").arg(m_bank ? 1 : 0).arg(sql::quotedLiteral(company))
                           : QString());
    accounts.setFiltered(one);
    if (chooseFirst) accounts.SetValue(QStringLiteral("-1"));
}

// The bar may query only after the first show and while no bill is being worked on, since a read
// would replace the rows under an edit.
bool TPaymentListFilter::barActive() const
{
    return m_bar && m_shown && (m_form.GetFormState() == FormStates::NoBill || m_form.GetFormState() == FormStates::Browse);
}

void TPaymentListFilter::stateChosen()
{
    // Unconfirmed payments are listed whatever their making day, unless "按日期" says otherwise.
    const bool unconfirmed = m_bState->currentData().toString() == u"3";
    m_bNoDate->setVisible(unconfirmed);
    m_bByDate->setVisible(unconfirmed);
    // For the other confirmation states the day range applies, so the day boxes are open whatever
    // the hidden radio buttons say.
    for (TDateEdit* day : {m_bFrom, m_bTo}) day->setEnabled(!unconfirmed || m_bByDate->isChecked());
}

// Reads only with both days filled and in order. The same day twice is a valid range of one day; a
// reversed range shows a message and leaves the list as it was.
void TPaymentListFilter::dayLeft()
{
    if (m_syncing || !barActive()) return;
    if (!m_bFrom->isEmpty() && !m_bTo->isEmpty() && m_bTo->date() < m_bFrom->date()) {
        m_form.MessageBox(&m_form, m_form.GetPhrase(7084), m_form.GetPhrase(1009) + QStringLiteral("(7084)"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!m_bFrom->isEmpty() && !m_bTo->isEmpty()) Reload();
}

void TPaymentListFilter::SetApprovalShown(bool shown)
{
    for (QComboBox* choice : {m_bApproval, m_qApproval}) {
        // The choice returns to "全部" before it is hidden, so that no leftover state keeps
        // narrowing the list out of the user's sight.
        if (!shown) choice->setCurrentIndex(0);
        choice->setVisible(shown);
    }
    if (m_bApprovalLabel) m_bApprovalLabel->setVisible(shown);
    // In a form layout the caption belongs to the row, so hiding the row takes it along; the bar
    // has no such rows and needs its label hidden separately.
    if (auto* rows = qobject_cast<QFormLayout*>(m_qApproval->parentWidget()->layout())) rows->setRowVisible(m_qApproval, shown);
}

// Account "-2" asks for payments without an account, a real number for that account, and "-1" or
// empty for all. With company C01 and "-1" on a bank list, the result is the payments of C01 whose
// account is among its bank accounts in TAC009 or is null; the null branch keeps payments with no
// account yet. With neither chosen, nothing is added.
void TPaymentListFilter::addAccount(TSqlCondition& c, const QString& company, const QString& account) const
{
    const bool oneCompany = !company.isEmpty() && company != u"-1";
    if (oneCompany) c.sql(QStringLiteral(" AND ComNo = ")).value(Variant(company));
    if (account == u"-2") c.sql(QStringLiteral(" AND AccountNo IS NULL"));
    else if (!account.isEmpty() && account != u"-1") c.sql(QStringLiteral(" AND AccountNo = ")).value(Variant(account));
    else if (oneCompany)
        c.sql(QStringLiteral(" AND (AccountNo IN (SELECT AccountNo FROM TAC009 WHERE ComNo = ")).value(Variant(company))
            .sql(QStringLiteral(" AND BankCashMark = %1) OR AccountNo IS NULL)").arg(m_bank ? 1 : 0));
}

// A value of "1" or an empty one adds no condition. The unconfirmed test uses COALESCE because
// comparing a null state with <> gives unknown in SQL, which would drop payments without a state.
void TPaymentListFilter::addStates(TSqlCondition& c, const QString& confirm, const QString& approval)
{
    // States compare without regard to case.
    if (confirm == u"2") c.sql(QStringLiteral(" AND UPPER(BlProcStateNo) = 'END'"));
    else if (confirm == u"3") c.sql(QStringLiteral(" AND UPPER(COALESCE(BlProcStateNo, '')) <> 'END'"));
    if (approval == u"2") c.sql(QStringLiteral(" AND UPPER(COALESCE(BlProcStateNo, '')) NOT IN ('STA', 'INS')"));
    else if (approval == u"3") c.sql(QStringLiteral(" AND UPPER(BlProcStateNo) = 'STA'"));
    else if (approval == u"4") c.sql(QStringLiteral(" AND UPPER(BlProcStateNo) = 'INS'"));
}

bool TPaymentListFilter::NumberTyped() const { return !m_qNumber->text().trimmed().isEmpty(); }

TSqlCondition TPaymentListFilter::BarCondition() const
{
    TSqlCondition c;
    // A condition that is true for every row comes first, so each later part can begin with AND
    // whichever parts are present.
    c.sql(QStringLiteral(" 1=1"));
    if (!m_bar) return c;
    addAccount(c, m_bCompany->Value().trimmed(), m_bAccount->Value().trimmed());
    const QString confirm = m_bState->currentData().toString();
    addStates(c, confirm, m_bApproval->isVisible() ? m_bApproval->currentData().toString() : QString());
    // The days are left out only for unconfirmed payments without "按日期"; this is the same rule by
    // which stateChosen opens and shuts the day boxes.
    if (confirm != u"3" || m_bByDate->isChecked()) {
        const SqlCondition days = BuildDateRangeWhere(m_bFrom->isEmpty() ? DateTime() : DateTime::fromQDate(m_bFrom->date()),
                                                      m_bTo->isEmpty() ? DateTime() : DateTime::fromQDate(m_bTo->date()), QStringLiteral("RecDt"));
        // An empty range text means there is no bound, and a bare AND would break the statement.
        // The arguments travel with the text to fill its placeholders in order.
        if (!days.text.isEmpty()) c.statement(QStringLiteral(" AND ") + days.text, days.args);
    }
    // Before: the plain bills, the merged ones and the sources of splits; after: the plain bills, the merged sources and the pieces.
    if (m_bBefore->isChecked())
        c.sql(QStringLiteral(" AND ((UniteSplitMark IS NOT NULL AND COALESCE(UniteSplitBlNo, '') = '') OR COALESCE(UniteSplitMark, '') = '')"));
    else
        c.sql(QStringLiteral(" AND ((UniteSplitMark IS NOT NULL AND UniteSplitBlNo IS NOT NULL) OR COALESCE(UniteSplitMark, '') = '')"));
    return c;
}

TSqlCondition TPaymentListFilter::PanelCondition() const
{
    TSqlCondition c;
    // The number matches anywhere in PayBN, and the return skips every other row of the panel. The
    // ESCAPE clause makes the backslash the escape character of the pattern.
    if (const QString no = m_qNumber->text().trimmed(); !no.isEmpty()) {
        c.sql(QStringLiteral("PayBN LIKE ")).value(LikeContainsPattern(no)).sql(QStringLiteral(" ESCAPE '\\'"));
        return c;
    }
    c.sql(QStringLiteral(" 1=1"));
    // A combo value can hold several keys joined by commas, so "A,B" becomes an IN list of two; an
    // empty value adds nothing.
    const auto chosen = [&](const char* column, const TvqLookUpComboBox2* combo) {
        if (const QStringList k = TQueryConditionBuilder::ControlValue(*combo).split(u',', Qt::SkipEmptyParts); !k.isEmpty())
            c.sql(QStringLiteral(" AND %1 IN ").arg(QLatin1String(column))).valueList(k);
    };
    addAccount(c, m_qCompany->Value().trimmed(), m_qAccount->Value().trimmed());
    if (const QString type = m_qPayeeType->currentData().toString(); !type.isEmpty())
        c.sql(QStringLiteral(" AND SquareManTypeNo = ")).value(Variant(type));
    chosen("SquareManNo", m_qPayee);
    // The approval choice counts only while it is visible, and a widget is visible only when its
    // parents are too, so the condition is to be read with the panel on screen.
    addStates(c, m_qState->currentData().toString(), m_qApproval->isVisible() ? m_qApproval->currentData().toString() : QString());
    chosen("RecManNo", m_qMaker);
    // The whole last day counts, whatever the stored time.
    const bool paying = m_qByPaying->isChecked();
    TDateEdit* from = paying ? m_qFrom1 : m_qFrom;
    TDateEdit* to = paying ? m_qTo1 : m_qTo;
    const QString day = paying ? QStringLiteral("SquareDt") : QStringLiteral("RecDt");
    if (!from->isEmpty()) c.sql(QStringLiteral(" AND %1 >= ").arg(day)).value(Variant(DateTime::fromQDate(from->date())));
    // The bound is the start of the following day, exclusive. With 31 March as the last day a row
    // stamped 31 March 18:00 is below 1 April and is found.
    if (!to->isEmpty()) c.sql(QStringLiteral(" AND %1 < ").arg(day)).value(Variant(DateTime::fromQDate(to->date().addDays(1))));
    // Both limits are inclusive, and each applies alone. Text that does not parse as an amount, an
    // empty box included, sets no limit.
    for (const auto& [edit, op] : {std::pair{m_qSumFrom, ">="}, {m_qSumTo, "<="}})
        if (const auto sum = Currency::parse(edit->text().trimmed()); sum) c.sql(QStringLiteral(" AND SquareSum %1 ").arg(QLatin1String(op))).value(Variant(*sum));
    if (const QString memo = m_qMemo->text().trimmed(); !memo.isEmpty())
        c.sql(QStringLiteral(" AND Memo LIKE ")).value(LikeContainsPattern(memo)).sql(QStringLiteral(" ESCAPE '\\'"));
    chosen("ProjNo", m_qProject);
    chosen("DutyCenterNo", m_qCentre);
    return c;
}

void TPaymentListFilter::Reload(bool force)
{
    WaitCursor wait;
    const QString condition = BarCondition().LiteralText().trimmed();
    // The literal text of the condition serves as the key of the last read. It counts only while
    // the dataset is open, since a closed one has no rows to keep.
    if (!force && m_form.datasetResult.Active() && condition == m_read) return;
    m_form.Query(condition);
    // The condition is noted after the query, so a query that throws leaves the old key and the
    // same choice is tried again.
    m_read = condition;
    m_form.ShowRecordCount();
}

// Runs its work once. Values put into the bar beforehand are kept: the company becomes "-1" only
// when empty, and the account is reset only when empty.
void TPaymentListFilter::Show()
{
    if (m_shown || !m_bar) return;
    m_shown = true;
    {
        const QScopedValueRollback<bool> quiet(m_syncing, true);
        if (m_bCompany->Value().trimmed().isEmpty()) m_bCompany->SetValue(QStringLiteral("-1"));
        offerAccounts(*m_bAccount, m_bCompany->Value().trimmed(), m_bAccount->Value().trimmed().isEmpty());
    }
    Reload();
}

void TPaymentListFilter::BarToPanel()
{
    if (!m_bar) return;
    // Without the flag, setting the panel's company would reset the account that is copied just
    // after it.
    const QScopedValueRollback<bool> quiet(m_syncing, true);
    // A new query starts without a number, payee or amounts.
    for (QLineEdit* e : {m_qNumber, m_qSumFrom, m_qSumTo}) e->clear();
    m_qPayeeType->setCurrentIndex(0);
    // Called directly because setting index 0 on a box already at 0 emits no signal, and the old
    // payee would remain.
    payeeTypeChosen();
    m_qCompany->SetValue(m_bCompany->Value());
    offerAccounts(*m_qAccount, m_qCompany->Value().trimmed(), false);
    m_qAccount->SetValue(m_bAccount->Value());
    // The bar filters on the making day, so its range is carried over only while the panel is set
    // to making days; the boxes are shut and empty otherwise.
    if (!m_bFrom->isEmpty() && !m_bTo->isEmpty() && m_qByMaking->isChecked()) {
        m_qFrom->setDate(m_bFrom->date());
        m_qTo->setDate(m_bTo->date());
    }
    // Positions are copied instead of values, which holds as long as the bar and the panel list
    // their states in the same order.
    m_qState->setCurrentIndex(m_bState->currentIndex());
    m_qApproval->setCurrentIndex(m_bApproval->currentIndex());
}

void TPaymentListFilter::PanelToBar()
{
    // A query by number ignored the other rows, so their values say nothing about the result;
    // FollowFound sets the bar in that case.
    if (!m_bar || NumberTyped()) return;
    const QScopedValueRollback<bool> quiet(m_syncing, true);
    m_bCompany->SetValue(m_qCompany->Value());
    offerAccounts(*m_bAccount, m_bCompany->Value().trimmed(), false);
    m_bAccount->SetValue(m_qAccount->Value());
    m_bState->setCurrentIndex(m_qState->currentIndex());
    // A range of paying days has no counterpart on the bar, so the bar's own days stay as they
    // are.
    if (m_qByMaking->isChecked() && !m_qFrom->isEmpty() && !m_qTo->isEmpty()) {
        m_bFrom->setDate(m_qFrom->date());
        m_bTo->setDate(m_qTo->date());
    }
    m_bApproval->setCurrentIndex(m_qApproval->currentIndex());
    stateChosen();
}

// Takes the values from the dataset's current record, so it must run after the query has opened
// the result; an empty result changes nothing on the bar.
void TPaymentListFilter::FollowFound()
{
    if (!m_bar || !m_form.datasetResult.Active() || m_form.datasetResult.IsEmpty()) return;
    const QScopedValueRollback<bool> quiet(m_syncing, true);
    const auto of = [this](const char* name) { return m_form.datasetResult.FieldByName(QString::fromLatin1(name)).AsString().trimmed(); };
    m_bCompany->SetValue(of("ComNo"));
    offerAccounts(*m_bAccount, of("ComNo"), false);
    // A payment without an account corresponds to the entry "-2", which addAccount turns into
    // AccountNo IS NULL.
    m_bAccount->SetValue(of("AccountNo").isEmpty() ? QStringLiteral("-2") : of("AccountNo"));
    // "全部" stays; else the state of the payment found.
    if (m_qState->currentIndex() != 0) m_bState->setCurrentIndex(of("BlProcStateNo").compare(u"END", Qt::CaseInsensitive) == 0 ? 1 : 2);
    stateChosen();
    // Clearing the number fires its textChanged handler, which opens the other rows of the panel
    // again.
    m_qNumber->clear();
}

} // namespace orvia::modules::cash
