/*
 * Runs the entry, list and two-step confirmation of money transfers between accounts, for a kind
 * whose paying and receiving sides are each bank or cash. The list is datasetResult and the bill
 * being shown or typed is datasetMaster; LoadCurrentBill brings the second in line with the first.
 * A payment is confirmed in state REA and a receipt in MID; cancels go back from END and MID.
 * While a bill is typed, field changes drive the rate and the received amount, with m_following
 * keeping these handlers from setting each other off. Other windows come in through the methods
 * that take a bill number.
 */
#include "modules/cash/transfers/TTCB007Form.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/ClosedPeriods.h"
#include "framework/data/checks/PeriodChecks.h"
#include "framework/data/datamodules/BillKindSettings.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/Currencies.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TConditionRows.h"
#include "modules/cash/routines/FundBillActions.h"
#include "modules/cash/transfers/TTCB007Dialogs.h"
#include "modules/cash/transfers/TTCB007_FromTCB002Form.h"
#include "modules/cash/transfers/TransferAmounts.h"
#include "modules/cash/transfers/TransferListPanel.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Edits.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <tuple>
#include <QScopedValueRollback>

namespace orvia::modules::cash {

namespace {

// Turns the column and control names, which are plain ASCII, into QString. Chinese captions must
// go through fromUtf8 instead, as Latin-1 would garble them.
QString field(const char* name) { return QString::fromLatin1(name); }

// One row for each step a side can take: `pay` picks the paying or receiving side, `confirm` the
// confirmation or its cancel. The constructor passes both to ConfirmSide, and updateSideActions
// passes them to ConfirmRefusal, so the pair must fit the action's name.
struct SideAction {
    const char* name;
    const char* caption;
    int handle;
    bool pay, confirm;
};
// Named as the operations' buttons are, so that the operator's handles show them.
constexpr SideAction SideActions[] = {{"ActCheck", "付款确认", 212, true, true},
                                      {"ActCancelCheck", "取消付款", 213, true, false},
                                      {"actOK", "收款确认", 210, false, true},
                                      {"ActCancelOk", "取消收款", 211, false, false}};

} // namespace

// Runs in the constructor's initializer list, before the base exists, so it must build the
// descriptor from `kind` alone and use no member of the form.
TBillFormDescriptor TTCB007Form::Describe(const QString& kind)
{
    TBillFormDescriptor d;
    d.BillKind = kind;
    d.KeyField = field("ID");
    d.BillNoField = field("ConvAccountBlNo");
    d.Master = {QStringLiteral("TCB007"), QStringLiteral("SELECT * FROM TCB007"),
                QStringLiteral("ConvAccountBlNo,ConvAccountTypeNo,BlKindNo,ComNo,RecDt,RecManNo,PayAccountNo,GathAccountNo,SquareSum,GathSum,Rate,"
                               "BankPaySquareNo,BankGathSquareNo,BlProcStateNo,BlActStateNo,Memo"),
                {}};
    // The kind is this form's own code, never typed.
    d.Result = {QStringLiteral("TCB007RESULT"), QStringLiteral("SELECT * FROM VCB007 WHERE BlKindNo = '%1'").arg(kind), {}, {}};
    d.Lookups = {{field("ComNo"), QStringLiteral("TAF022")},
                 {field("PayAccountNo"), QStringLiteral("TAC009")},
                 {field("GathAccountNo"), QStringLiteral("TAC009")},
                 {field("RecManNo"), QStringLiteral("TAF074")}};
    d.Rule = RuleOf<TTCB007Rule>();
    // The third entry names a control that the constructor adds to the query panel, so a name is
    // changed in both places. A column listed twice gives a range: SquareSum takes its lower bound
    // from QSquareSum and its upper one from QSquareSum2. The bill number and the state choices
    // are missing here because GetQueryCondition adds them itself.
    d.QueryConditions = {{field("ComNo"), QStringLiteral("="), QStringLiteral("QComNo1")},
                         {field("PayAccountNo"), QStringLiteral("="), QStringLiteral("QAccountNo")},
                         {field("GathAccountNo"), QStringLiteral("="), QStringLiteral("QGathAccountNo")},
                         {field("BankPaySquareNo"), QStringLiteral("like"), QStringLiteral("QBankPaySquareNo")},
                         {field("BankGathSquareNo"), QStringLiteral("like"), QStringLiteral("QBankGathSquareNo")},
                         {field("SquareSum"), QStringLiteral(">="), QStringLiteral("QSquareSum")},
                         {field("SquareSum"), QStringLiteral("<="), QStringLiteral("QSquareSum2")},
                         {field("RecDt"), QStringLiteral(">="), QStringLiteral("QRecDtFrom")},
                         {field("RecDt"), QStringLiteral("<="), QStringLiteral("QRecDtTo")},
                         {field("Memo"), QStringLiteral("like"), QStringLiteral("QMemo")}};
    return d;
}

TTCB007Form::TTCB007Form(const QString& kind, const QString& caption, bool payBank, bool receiveBank, QWidget* parent)
    : TvqBaseCustomizeTableForm(Describe(kind), parent), m_kind(kind), m_payBank(payBank), m_receiveBank(receiveBank)
{
    // The prefix "TCB007_" is seven characters long, so kind "TCB007_1" gives the object name
    // "TCB007Form_1".
    setObjectName(QStringLiteral("TCB007Form_") + kind.mid(7));
    setWindowTitle(caption);
    MasterEdit(field("ConvAccountBlNo"), QStringLiteral("单据编号:"))->setEnabled(false);
    MasterLookup(field("ComNo"), QStringLiteral("TAF022"), QStringLiteral("公司:"));
    MasterEdit(field("RecDt"), QStringLiteral("制单日期:"));
    MasterLookup(field("PayAccountNo"), QStringLiteral("TAC009"), payBank ? QStringLiteral("付款银行账户:") : QStringLiteral("付款现金账户:"));
    MasterLookup(field("GathAccountNo"), QStringLiteral("TAC009"), receiveBank ? QStringLiteral("收款银行账户:") : QStringLiteral("收款现金账户:"));
    MasterEdit(field("SquareSum"), QStringLiteral("转账金额:"));
    // A bank side's settlement number may be typed with the bill; its confirmation starts from it.
    for (const auto& [name, caption, bank] : {std::tuple{"BankPaySquareNo", "付款结算编号:", payBank}, std::tuple{"BankGathSquareNo", "收款结算编号:", receiveBank}}) {
        MasterEdit(field(name), QString::fromUtf8(caption))->setVisible(bank);
        if (QLabel* label = MasterLabel(field(name))) label->setVisible(bank);
    }
    m_rate = new QLineEdit(panSingleTable());
    m_rate->setObjectName(QStringLiteral("Rate"));
    auto* rateLabel = new QLabel(QStringLiteral("汇率:"), panSingleTable());
    rateLabel->setObjectName(QStringLiteral("labRate"));
    if (auto* rows = qobject_cast<QFormLayout*>(panSingleTable()->layout())) rows->addRow(rateLabel, m_rate);
    // textEdited comes from the user's typing and not from setText, so a rate written by showRate
    // does not return here as if it had been typed.
    connect(m_rate, &QLineEdit::textEdited, this, [this] { rateTyped(); });
    connect(m_rate, &QLineEdit::editingFinished, this, [this] { rateLeft(); });
    TDBEdit* received = MasterEdit(field("GathSum"), QStringLiteral("收款金额:"));
    connect(received, &QLineEdit::editingFinished, this, [this] { receivedLeft(); });
    MasterEdit(field("Memo"), QStringLiteral("备注:"));
    TConditionRows query = QueryPanelRows();
    m_queryNo = query.Edit("QConvAccountBlNo", "转户单号:");
    m_queryCompany = query.Lookup("QComNo1", "TAF022", "公司:");
    query.Lookup("QAccountNo", "TAC009", "付款账户:");
    query.Lookup("QGathAccountNo", "TAC009", "收款账户:");
    query.Edit("QBankPaySquareNo", "付款结算编号:");
    query.Edit("QBankGathSquareNo", "收款结算编号:");
    query.Edit("QSquareSum", "结算金额:");
    query.Edit("QSquareSum2", "至");
    query.DateRange("QRecDtFrom", "QRecDtTo", "制单日期:");
    query.Edit("QMemo", "备注:");
    // The positions matter, not just the texts: GetQueryCondition tests index 1 for confirmed and
    // 2 for unconfirmed, and the indexes are copied to and from the pages' own state boxes. The
    // received state below follows the same order.
    m_paidState = query.Choice("QFKStateRGroup", "付款状态:", {{"全部", ""}, {"已确认", "1"}, {"未确认", "2"}});
    m_receivedState = query.Choice("QSKStateRGroup", "收款状态:", {{"全部", ""}, {"已确认", "1"}, {"未确认", "2"}});
    // The approval state's caption and choice hide together where the kind has no approval steps.
    m_approvalRow = new QWidget(panCondition());
    m_approvalRow->setObjectName(QStringLiteral("QSPRGroupRow"));
    auto* approvalLine = new QHBoxLayout(m_approvalRow);
    approvalLine->setContentsMargins(0, 0, 0, 0);
    approvalLine->addWidget(new QLabel(QStringLiteral("审批状态:"), m_approvalRow));
    m_approval = new QComboBox(m_approvalRow);
    m_approval->setObjectName(QStringLiteral("QSPRGroup"));
    // This first entry shifts the approval terms by one: the term at position 0 is item 1 of the
    // box, which is why GetQueryCondition subtracts one.
    m_approval->addItem(QStringLiteral("全部"));
    for (const auto& [caption, term] : TTransferListPanel::ApprovalTerms()) m_approval->addItem(caption);
    approvalLine->addWidget(m_approval, 1);
    query.Add(QString(), m_approvalRow);
    for (const SideAction& a : SideActions) {
        // The base offers the cancels of fund bills already; they do a transfer's work here.
        TAction* action = Action(field(a.name));
        if (!action) action = ActionList()->addAction(field(a.name), QString::fromUtf8(a.caption));
        action->setTag(a.handle);
        const bool pay = a.pay, confirm = a.confirm;
        action->OnExecute = [this, pay, confirm](TAction*) { ConfirmSide(pay, confirm); };
    }
    // The kind's receiving accounts are listed under its own code.
    static const std::pair<const char*, const char*> receivingCodes[] = {
        {"TCB007_1", "TAC009_SK_TX"}, {"TCB007_2", "TAC009_SK_YHZH"}, {"TCB007_3", "TAC009_SK_XJJJ"}, {"TCB007_4", "TAC009_SK_XJJK"}};
    // A kind that is not in the table keeps the general account list.
    QString receivingCode = QStringLiteral("TAC009");
    for (const auto& [k, code] : receivingCodes)
        if (kind == QLatin1String(k)) receivingCode = QString::fromLatin1(code);
    // The withdrawals' pages also narrow by approval state.
    m_pages = new TTransferListPanel(payBank, receiveBank, receivingCode, kind == u"TCB007_1", ListPanel());
    if (auto* column = qobject_cast<QBoxLayout*>(ListPanel()->layout())) column->insertWidget(0, m_pages);
    // A form another window opened for one bill keeps that bill whatever page, company, account or day is chosen.
    connect(m_pages, &TTransferListPanel::ConditionChanged, this, [this] {
        if (Docked()) ApplyListCondition(false);
        updateSideActions();
    });
    // Unlike the conditions above, a change of the confirmation state reads the list again even in
    // a form that is not docked.
    connect(m_pages, &TTransferListPanel::StateChanged, this, [this] {
        ApplyListCondition(false);
        updateSideActions();
    });
    // The button runs the first action of the open page's side that is both visible and enabled,
    // the confirmation being tried before its cancel. updateSideActions chooses the button's
    // caption by the same preference, so the two must be changed together.
    connect(m_pages->ConfirmButton, &QPushButton::clicked, this, [this] {
        const bool receiving = m_pages->ReceivingPage();
        for (const char* name : receiving ? std::array{"actOK", "ActCancelOk"} : std::array{"ActCheck", "ActCancelCheck"})
            if (TAction* a = Action(field(name)); a && a->isVisible() && a->isEnabled()) {
                a->Execute();
                // Stop after one action: a confirmation that has just succeeded can enable its own
                // cancel, and the loop would go on to run that too.
                return;
            }
    });
}

// Reads the list for the open page's choice and tries to stay on the bill that was current.
// Nothing is read while the query window is open. `force` skips the comparison with the last
// reading.
void TTCB007Form::ApplyListCondition(bool force)
{
    if (FormState == FormStates::QueryInput) return;
    const bool entering = FormState == FormStates::Append || FormState == FormStates::Edit;
    // Two texts are remembered: the page's condition and the one the rule held after reading it.
    // If the query window or a search by number has read the list since, the rule's condition
    // differs, and the same page choice is read again.
    const TSqlCondition condition = m_pages->PageCondition(m_kind, entering);
    // Read again unless the list holds this page's choice already (no other query read it since).
    if (!force && condition.LiteralText() == m_lastCondition && GetRule()->GetCondition() == m_lastRead) return;
    // The bill number is kept before the query replaces the rows; it stays null for an empty or
    // closed list, and then no row is looked for.
    const Variant current = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(field("ConvAccountBlNo")).Value() : Variant();
    try {
        GetRule()->Query(condition, false, true);
    } catch (const std::exception& e) {
        // The remembered conditions are left as they were after a failure, so the next call with
        // this choice tries again instead of taking the list as read.
        ShowOperateError(e);
        return;
    }
    m_lastCondition = condition.LiteralText();
    m_lastRead = GetRule()->GetCondition();
    if (!current.isNull()) datasetResult.Locate(field("ConvAccountBlNo"), current);
    // While a bill is being typed the list may change, but the bill must not: LoadCurrentBill
    // would put the list's row in place of the input.
    if (entering) return;
    LoadCurrentBill();
    SetState(datasetResult.IsEmpty() ? FormStates::NoBill : FormStates::Browse);
    ShowRecordCount();
}

void TTCB007Form::SetFormState(uint8_t state)
{
    // FormState still holds the old state until the base call below, so the pages are copied once,
    // on the way into the query window, and choices made there are not overwritten by a repeated
    // call.
    if (state == FormStates::QueryInput && FormState != FormStates::QueryInput && m_pages) pagesToQueryWindow();
    TvqBaseCustomizeTableForm::SetFormState(state);
    // While a transfer is typed the pages stay as they are.
    if (m_pages) m_pages->setEnabled(state != FormStates::Append && state != FormStates::Edit);
}

TTCB007Rule* TTCB007Form::TransferRule() const { return dynamic_cast<TTCB007Rule*>(GetRule()); }

// Reads the bill in datasetMaster, not the list. A closed dataset, an absent column and a null
// value all come back as an empty string, so callers test for emptiness alone.
QString TTCB007Form::current(const char* name) const
{
    const TField* f = datasetMaster.Active() ? datasetMaster.FindField(field(name)) : nullptr;
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// Fits the form to the settings of the database on each showing: whether foreign currencies are in
// use and whether the kind has approval steps. A docked form then reads its page, while one
// standing alone waits for its bill.
void TTCB007Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    m_foreign = IsForeignCurrencyUsed(&DataModule()->DBConn);
    if (TTCB007Rule* rule = TransferRule()) rule->IfForeignCurrency = m_foreign;
    // Without foreign currencies there is no rate and nothing received apart from what is paid.
    if (QLabel* paid = MasterLabel(field("SquareSum"))) paid->setText(m_foreign ? QStringLiteral("付款金额:") : QStringLiteral("结算金额:"));
    for (QWidget* w : {static_cast<QWidget*>(m_rate), findChild<QWidget*>(QStringLiteral("labRate")), MasterControl(field("GathSum")),
                       static_cast<QWidget*>(MasterLabel(field("GathSum")))})
        if (w) w->setVisible(m_foreign);
    const BillKindMarks marks = ReadBillKindMarks(m_kind, &DataModule()->DBConn);
    // Either mark is enough: a kind with only checking or only auditing still shows the approval
    // choice.
    m_approvalOffered = marks.check || marks.audit;
    m_approvalRow->setVisible(m_approvalOffered);
    m_pages->ShowApproval(m_approvalOffered);
    // Back to the first entry, so that a choice left in the hidden box does not stay behind.
    if (!m_approvalOffered) m_approval->setCurrentIndex(0);
    if (Docked()) {
        // Forced, so the list is read even when the page's choice has not changed since the last
        // showing.
        ApplyListCondition(true);
        return;
    }
    // On its own the form starts from an empty list; the bill it is opened for is read into it.
    if (!datasetResult.Active()) Query(QStringLiteral("1=2"));
    showBillsCompany();
}

// Sets the paying page's company to that of the list's current row; with no row the company keeps
// its value.
void TTCB007Form::showBillsCompany()
{
    TvqLookUpComboBox2* company = m_pages->Out.company;
    company->RefreshItems(false);
    if (datasetResult.Active() && !datasetResult.IsEmpty()) company->SetValue(datasetResult.FieldByName(field("ComNo")).AsString().trimmed());
}

// Builds the query window's condition from the base's part and the three state choices, where
// index 0 adds nothing.
TSqlCondition TTCB007Form::GetQueryCondition() const
{
    // A bill number typed finds that transfer whatever else is chosen.
    if (const QString no = m_queryNo->text().trimmed(); !no.isEmpty()) {
        TSqlCondition one;
        one.sql(QStringLiteral("ConvAccountBlNo = ")).value(Variant(no));
        return one;
    }
    TSqlCondition c = TvqBaseCustomizeTableForm::GetQueryCondition();
    // The pieces below begin with AND and need something before them. With only the paid state
    // chosen as confirmed, the result is "1=1 AND BlProcStateNo IN ('MID', 'END')".
    if (c.LiteralText().trimmed().isEmpty()) c.sql(QStringLiteral("1=1"));
    // The paying side confirmed once the transfer is on its way, the receiving side once it has arrived.
    if (const int paid = m_paidState->currentIndex(); paid > 0)
        c.sql(paid == 1 ? QStringLiteral(" AND BlProcStateNo IN ('MID', 'END')") : QStringLiteral(" AND BlProcStateNo NOT IN ('MID', 'END')"));
    // Unconfirmed here means not yet arrived, so it takes in transfers whose payment is still
    // unconfirmed as well.
    if (const int received = m_receivedState->currentIndex(); received > 0)
        c.sql(received == 1 ? QStringLiteral(" AND BlProcStateNo = 'END'") : QStringLiteral(" AND BlProcStateNo <> 'END'"));
    if (const int chosen = m_approval->currentIndex(); chosen > 0 && m_approvalOffered)
        c.sql(TTransferListPanel::ApprovalTerms()[size_t(chosen - 1)].second);
    return c;
}

// Prepares the list's columns, or ties the bill's fields to their follow-up handlers, depending on
// which dataset has opened. Any other dataset gets its labels only.
void TTCB007Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, QStringLiteral("VCB007"));
    if (&dataSet == &datasetResult) {
        for (const char* hidden : {"ID", "ConvAccountTypeNo", "BlKindNo", "ComNo", "RecManNo", "PayAccountNo", "GathAccountNo", "PayAffirmManNo",
                                   "GathAffirmManNo", "PayMoneyKindNo", "GathMoneyKindNo", "BlActStateNo"})
            if (TField* f = dataSet.FindField(field(hidden))) f->SetVisible(false);
        for (const char* money : {"SquareSum", "GathSum"})
            if (TField* f = dataSet.FindField(field(money))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
        return;
    }
    if (&dataSet != &datasetMaster) return;
    // The fields are connected anew whenever the master opens, so the earlier links are let go
    // first; otherwise they would pile up in the list.
    m_links.clear();
    const std::pair<const char*, void (TTCB007Form::*)()> follow[] = {{"ComNo", &TTCB007Form::payingSideChanged},
                                                                      {"PayAccountNo", &TTCB007Form::payingSideChanged},
                                                                      {"GathAccountNo", &TTCB007Form::accountsOrDayChanged},
                                                                      {"RecDt", &TTCB007Form::accountsOrDayChanged},
                                                                      {"SquareSum", &TTCB007Form::paidChanged},
                                                                      {"GathSum", &TTCB007Form::receivedChanged}};
    for (const auto& [name, method] : follow) {
        // The lambda needs an ordinary variable here, since a structured binding cannot be
        // captured before C++20.
        const auto handler = method;
        if (TField* f = datasetMaster.FindField(field(name))) m_links.push_back(f->OnChange.connect([this, handler](TField&) { (this->*handler)(); }));
    }
}

// Fills a new bill with the server's date, the operator and the paying page's choices. The change
// handlers are held off meanwhile, so they neither query rates nor clear fields for a half-filled
// bill; the one result that is needed, the filter of the receiving accounts, is made by hand at
// the end.
void TTCB007Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    const QScopedValueRollback<bool> quiet(m_following, true);
    datasetMaster.FieldByName(field("RecDt")).SetValue(Variant(GetServerDateTime(&DataModule()->DBConn).datePart()));
    if (const QString handler = DataModule()->LoginInfo.HandlerNo.trimmed(); !handler.isEmpty())
        datasetMaster.FieldByName(field("RecManNo")).SetValue(Variant(handler));
    m_rate->clear();
    // The rate stays closed until accountsOrDayChanged finds two accounts in different currencies.
    m_rate->setEnabled(false);
    // A new transfer is of the paying page's company and account, when chosen there.
    const QString company = m_pages->Out.company->Value().trimmed(), account = m_pages->Out.account->Value().trimmed();
    if (!company.isEmpty() && company != TvqLookUpComboBox2::MultiChoiceKey) datasetMaster.FieldByName(field("ComNo")).SetValue(Variant(company));
    // The key for a multiple choice is not an account number, so it counts as no choice. With a
    // single account chosen the paying account is fixed; otherwise the field is opened again, in
    // case an earlier new bill had closed it.
    const bool fixedAccount = !account.isEmpty() && account != TvqLookUpComboBox2::MultiChoiceKey;
    if (fixedAccount) datasetMaster.FieldByName(field("PayAccountNo")).SetValue(Variant(account));
    if (QWidget* pay = MasterControl(field("PayAccountNo"))) pay->setEnabled(!fixedAccount);
    offerReceivingAccounts();
}

// The tests run from cheap to costly: the database is asked about the currencies only when foreign
// ones are in use and both accounts are known. With an account missing the answer is no, which
// keeps the rate closed.
bool TTCB007Form::acrossCurrencies() const
{
    const QString pay = current("PayAccountNo"), receive = current("GathAccountNo");
    return m_foreign && !pay.isEmpty() && !receive.isEmpty() && !IsSameCurrency(pay, receive, &DataModule()->DBConn);
}

// Writes the rate to the edit and to the bill together, because m_rate is a plain edit that does
// not follow the field by itself. The rollback restores the former value of m_following, so a call
// from within another held-off step does not end that step early.
void TTCB007Form::showRate(const TTransferRate& rate)
{
    const QScopedValueRollback<bool> quiet(m_following, true);
    m_rate->setText(rate.toString());
    datasetMaster.FieldByName(field("Rate")).SetValue(Variant(rate.toString()));
}

// The receiving accounts depend on both the company and the paying account, so their filter is
// renewed before the rate is worked out.
void TTCB007Form::payingSideChanged()
{
    if (m_following || datasetMaster.State() == dsBrowse) return;
    offerReceivingAccounts();
    accountsOrDayChanged();
}

// Decides whether the bill needs a rate at all, and if so finds one for the two accounts and the
// day. It does nothing during programmed changes or while the bill is only browsed, so looking at
// an old transfer never reprices it.
void TTCB007Form::accountsOrDayChanged()
{
    if (m_following || datasetMaster.State() == dsBrowse) return;
    const bool across = acrossCurrencies();
    m_rate->setEnabled(across);
    if (QWidget* gath = MasterControl(field("GathSum"))) gath->setEnabled(across);
    // Within one currency both the rate and the received amount are emptied to null, so values
    // from an earlier choice of accounts are not saved with the bill.
    if (!across) {
        const QScopedValueRollback<bool> quiet(m_following, true);
        m_rate->clear();
        datasetMaster.FieldByName(field("Rate")).SetValue(Variant::null());
        datasetMaster.FieldByName(field("GathSum")).SetValue(Variant::null());
        return;
    }
    // Each currency's latest rate on or before the day, in base-currency units; the base currency is 1.
    TADOConnection& c = DataModule()->DBConn;
    const QString base = GetSysCfgText(QStringLiteral("BWB"), &c).trimmed();
    const Variant day = datasetMaster.FieldByName(field("RecDt")).Value();
    // Gives the value of one unit of the account's currency in the base currency. An account
    // without a currency, the base currency itself and a currency without a rate by that day all
    // count as 1. With rates of 7.10 on 1 March and 7.20 on 5 March, a bill of 4 March takes 7.10;
    // of two rates on one day the higher ID wins.
    const auto inBase = [&](const char* account) {
        auto currency = bills::openRows(c, QStringLiteral("SELECT MoneyKindNo FROM TAC009 WHERE AccountNo = :No"), {{QStringLiteral("No"), Variant(current(account))}});
        const QString kind = currency->IsEmpty() ? QString() : currency->Fields(0).AsString().trimmed();
        if (kind.isEmpty() || kind.compare(base, Qt::CaseInsensitive) == 0) return QStringLiteral("1");
        auto rate = bills::openRows(c,
                                    QStringLiteral("SELECT ExchangeRate FROM TAC063 WHERE MoneyKindNo = :Kind AND ExchangeRateDt <= :Day "
                                                   "ORDER BY ExchangeRateDt DESC, ID DESC"),
                                    {{QStringLiteral("Kind"), Variant(kind)}, {QStringLiteral("Day"), day}});
        return rate->IsEmpty() ? QStringLiteral("1") : rate->Fields(0).AsString().trimmed();
    };
    // The paying account comes first, as the rate leads from the paid to the received amount.
    // Where none can be formed, a default TTransferRate stands in.
    showRate(RateBetween(inBase("PayAccountNo"), inBase("GathAccountNo")).value_or(TTransferRate{}));
    // Must follow showRate, because paidChanged reads the rate from the edit.
    paidChanged();
}

// Works out the received amount from the paid one and the rate in the edit. While the amount is
// null or the rate cannot be read, the received amount stays as it was.
void TTCB007Form::paidChanged()
{
    if (m_following || datasetMaster.State() == dsBrowse || !acrossCurrencies()) return;
    const TField& paid = datasetMaster.FieldByName(field("SquareSum"));
    const std::optional<TTransferRate> rate = TTransferRate::parse(m_rate->text());
    if (paid.IsNull() || !rate) return;
    // Without this, setting GathSum would call receivedChanged, which would derive a rate from the
    // two amounts and overwrite the one just used.
    const QScopedValueRollback<bool> quiet(m_following, true);
    datasetMaster.FieldByName(field("GathSum")).SetValue(Variant(ReceivedAmount(paid.AsCurrency(), *rate)));
}

// The way back: an arrived amount that differs from the calculated one changes the rate and leaves
// both amounts as typed. If the amounts give no rate, the old one stays. showRate changes neither
// amount, so the chain ends here.
void TTCB007Form::receivedChanged()
{
    if (m_following || datasetMaster.State() == dsBrowse || !acrossCurrencies()) return;
    const TField& paid = datasetMaster.FieldByName(field("SquareSum"));
    const TField& received = datasetMaster.FieldByName(field("GathSum"));
    if (paid.IsNull() || received.IsNull()) return;
    if (const std::optional<TTransferRate> rate = RateOfAmounts(paid.AsCurrency(), received.AsCurrency())) showRate(*rate);
}

// Tells of a rate that cannot be read once the field is left, not at every key as it is typed. An
// empty field is accepted, and nothing is changed or put back.
void TTCB007Form::rateLeft()
{
    if (datasetMaster.State() == dsBrowse || !m_rate->isEnabled()) return;
    if (m_rate->text().trimmed().isEmpty() || TTransferRate::parse(m_rate->text())) return;
    MessageBox(this, QStringLiteral("汇率录入不正确，请重新录入！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
}

void TTCB007Form::receivedLeft()
{
    auto* edit = qobject_cast<QLineEdit*>(MasterControl(field("GathSum")));
    if (!edit || datasetMaster.State() == dsBrowse || !edit->isEnabled()) return;
    // Commas are removed before parsing, so a grouped amount such as "12,000.00" raises no
    // message.
    const QString typed = edit->text().trimmed().remove(u',');
    if (typed.isEmpty() || Currency::parse(typed)) return;
    MessageBox(this, QStringLiteral("收款金额录入不正确，请重新录入！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
}

// Narrows the receiving accounts to the kind's sort, the bill's company and any account but the
// paying one; a part that is still empty adds no condition. For a receiving bank, company 01 and
// paying account A1 the filter reads BankCashMark = 1 AND ComNo = '01' AND ID <> 'A1'.
void TTCB007Form::offerReceivingAccounts()
{
    auto* gath = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(field("GathAccountNo")));
    if (!gath) return;
    QString filter = QStringLiteral("BankCashMark = %1").arg(m_receiveBank ? 1 : 0);
    if (const QString company = current("ComNo"); !company.isEmpty()) filter += QStringLiteral(" AND ComNo = ") + sql::quotedLiteral(company);
    if (const QString pay = current("PayAccountNo"); !pay.isEmpty()) filter += QStringLiteral(" AND ID <> ") + sql::quotedLiteral(pay);
    // The text is set first, so that switching the filter on already uses the new one.
    gath->SetFilter(filter);
    gath->SetFiltered(true);
}

// True means stop, after the user has been told which side is confirmed. It goes by the two
// confirmation days in the list's row, not by the state; with no row there is nothing to refuse.
bool TTCB007Form::confirmedSideRefuses()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return false;
    const TField* paid = datasetResult.FindField(field("SquareDt"));
    const TField* received = datasetResult.FindField(field("GathDt"));
    const bool payDone = paid && !paid->IsNull(), receiveDone = received && !received->IsNull();
    if (!payDone && !receiveDone) return false;
    MessageBox(this, payDone && receiveDone ? QStringLiteral("已付款、收款确认。") : payDone ? QStringLiteral("已付款确认。") : QStringLiteral("已收款确认。"),
               GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    return true;
}

namespace {

template <class T>
T* queryControl(QWidget* panel, const char* name)
{
    return panel ? panel->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// A multiple choice has no counterpart in the other box, so it is copied as empty, which means no
// restriction. A control that was not found, or is of another type, is passed over.
void copyValue(TvqLookUpComboBox2* from, TvqLookUpComboBox2* to)
{
    if (from && to) to->SetValue(from->Value() == TvqLookUpComboBox2::MultiChoiceKey ? QString() : from->Value());
}

} // namespace

// Starts the query window from what the pages show. Company, days and approval state come from the
// open page alone, while accounts and confirmation states are taken from both, since the window
// has a field for each side.
void TTCB007Form::pagesToQueryWindow()
{
    const TTransferListPanel::Side& side = m_pages->ReceivingPage() ? m_pages->In : m_pages->Out;
    QWidget* panel = panCondition();
    copyValue(side.company, qobject_cast<TvqLookUpComboBox2*>(m_queryCompany));
    copyValue(m_pages->Out.account, queryControl<TvqLookUpComboBox2>(panel, "QAccountNo"));
    copyValue(m_pages->In.account, queryControl<TvqLookUpComboBox2>(panel, "QGathAccountNo"));
    m_paidState->setCurrentIndex(m_pages->Out.state->currentIndex());
    m_receivedState->setCurrentIndex(m_pages->In.state->currentIndex());
    if (auto* from = queryControl<TDateEdit>(panel, "QRecDtFrom")) from->setDate(side.from->date());
    if (auto* to = queryControl<TDateEdit>(panel, "QRecDtTo")) to->setDate(side.to->date());
    if (m_approvalOffered && side.approval) m_approval->setCurrentIndex(side.approval->currentIndex());
}

// The reverse of pagesToQueryWindow, called after a query has succeeded. A search by number takes
// its values from the transfer found, because the other fields of the window played no part in it.
void TTCB007Form::queryWindowToPages(bool byNumber)
{
    // The pages show what the query read without reading again.
    const QSignalBlocker quiet(m_pages);
    TTransferListPanel::Side& side = m_pages->ReceivingPage() ? m_pages->In : m_pages->Out;
    if (byNumber) {
        if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
        // The transfer found: its company and paying account, each side as far as it is confirmed.
        const QString state = datasetResult.FieldByName(field("BlProcStateNo")).AsString().trimmed();
        m_pages->Out.company->SetValue(datasetResult.FieldByName(field("ComNo")).AsString().trimmed());
        m_pages->Out.account->SetValue(datasetResult.FieldByName(field("PayAccountNo")).AsString().trimmed());
        // The paying box shows confirmed for MID and END, else unconfirmed. The receiving box
        // shows confirmed for END, unconfirmed for MID, and no choice before the payment, when a
        // receipt is not yet due. So MID gives 1 and 2, and REA gives 2 and 0.
        m_pages->Out.state->setCurrentIndex(state == u"MID" || state == u"END" ? 1 : 2);
        m_pages->In.state->setCurrentIndex(state == u"END" ? 1 : state == u"MID" ? 2 : 0);
        return;
    }
    QWidget* panel = panCondition();
    copyValue(qobject_cast<TvqLookUpComboBox2*>(m_queryCompany), side.company);
    copyValue(queryControl<TvqLookUpComboBox2>(panel, "QAccountNo"), m_pages->Out.account);
    copyValue(queryControl<TvqLookUpComboBox2>(panel, "QGathAccountNo"), m_pages->In.account);
    m_pages->Out.state->setCurrentIndex(m_paidState->currentIndex());
    m_pages->In.state->setCurrentIndex(m_receivedState->currentIndex());
    const auto* from = queryControl<TDateEdit>(panel, "QRecDtFrom");
    const auto* to = queryControl<TDateEdit>(panel, "QRecDtTo");
    // The days are copied only as a complete pair; with one end open the page keeps the range it
    // had.
    if (from && to && !from->isEmpty() && !to->isEmpty()) {
        side.from->setDate(from->date());
        side.to->setDate(to->date());
    }
    if (m_approvalOffered && side.approval) side.approval->setCurrentIndex(m_approval->currentIndex());
}

// In the query window posting means running the query; in other states it is the ordinary save.
// The pages are brought in line only once the window has closed.
void TTCB007Form::DoPost()
{
    if (FormState != FormStates::QueryInput) return TvqBaseCustomizeTableForm::DoPost();
    const bool byNumber = !m_queryNo->text().trimmed().isEmpty();
    TvqBaseCustomizeTableForm::DoPost();
    if (FormState == FormStates::QueryInput) return; // the window stays open
    queryWindowToPages(byNumber);
    // Cleared for the next query: a number left here would override whatever else is chosen, as
    // GetQueryCondition looks at it first.
    m_queryNo->clear();
}

// The page's account is checked before the append starts, because InitNewRecord would put it into
// the new bill and close the field to change. The message names the account, or gives its number
// if no row is found.
void TTCB007Form::DoAppend()
{
    const QString account = m_pages->Out.account->Value().trimmed();
    if (!account.isEmpty() && account != TvqLookUpComboBox2::MultiChoiceKey && checks::IsAccountStopped(account, &DataModule()->DBConn)) {
        auto name = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT AccountName FROM TAC009 WHERE AccountNo = :No"), {{QStringLiteral("No"), Variant(account)}});
        MessageBox(this, QStringLiteral("'%1'已被停用，请重新选择账户！").arg(name->IsEmpty() ? account : name->Fields(0).AsString().trimmed()), QStringLiteral("提示"),
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    TvqBaseCustomizeTableForm::DoAppend();
}

// The base decides first, so the message about a confirmed side appears only when the edit would
// otherwise go ahead. Deleting works the same way.
bool TTCB007Form::FormEditBefore() { return TvqBaseCustomizeTableForm::FormEditBefore() && !confirmedSideRefuses(); }

bool TTCB007Form::FormDeleteBefore() { return TvqBaseCustomizeTableForm::FormDeleteBefore() && !confirmedSideRefuses(); }

// Follows the rate while it is typed. Text that is not yet a rate changes nothing, so bill and
// amount keep the last readable one; rateLeft tells the user if it stays that way.
void TTCB007Form::rateTyped()
{
    if (const std::optional<TTransferRate> rate = TTransferRate::parse(m_rate->text())) {
        {
            // The hold must end with this inner block: paidChanged below returns at once while
            // m_following is set, and the received amount would not follow the rate.
            const QScopedValueRollback<bool> quiet(m_following, true);
            datasetMaster.FieldByName(field("Rate")).SetValue(Variant(rate->toString()));
        }
        paidChanged();
    }
}

bool TTCB007Form::CheckBeforePost()
{
    if (!TvqBaseCustomizeTableForm::CheckBeforePost()) return false;
    // The rule gets the currency setting again before each save, as its checks run outside the
    // form and cannot see m_foreign.
    if (TTCB007Rule* rule = TransferRule()) rule->IfForeignCurrency = m_foreign;
    return true;
}

void TTCB007Form::RefreshActionStates()
{
    TvqBaseCustomizeTableForm::RefreshActionStates();
    // After the base, so that the disabling of edit and delete for a confirmed transfer has the
    // last word.
    updateSideActions();
}

void TTCB007Form::LoadCurrentBill()
{
    TvqBaseCustomizeTableForm::LoadCurrentBill();
    updateSideActions();
}

// Answers why a step is not possible for the list's current row; empty means it is. The texts end
// in a comma because confirmByNumber adds the second half of the sentence, while updateSideActions
// only asks whether there is one.
QString TTCB007Form::ConfirmRefusal(bool pay, bool confirm) const
{
    if (FormState == FormStates::QueryInput) return QStringLiteral("界面状态为非查询中状态，");
    const bool rows = datasetResult.Active() && !datasetResult.IsEmpty();
    const auto value = [&](const char* name) {
        const TField* f = rows ? datasetResult.FindField(field(name)) : nullptr;
        return f && !f->IsNull() ? f->AsString().trimmed() : QString();
    };
    const QString state = value("BlProcStateNo");
    const char* day = pay ? "SquareDt" : "GathDt";
    // True when the side's own confirmation day lies in a closed month. It reads the row directly,
    // which is possible because an empty list has an empty state and is refused by the state tests
    // before this is called.
    const auto closed = [&] {
        const TField* f = datasetResult.FindField(field(day));
        return f && !f->IsNull() && !checks::IsAfterMoneyCheckout(f->AsDateTime(), value("ComNo"), &DataModule()->DBConn);
    };
    // Looks at visibility and not at whether the action is enabled: updateSideActions derives the
    // enabled state from this very answer, so testing it would make a disabled action stay
    // disabled.
    const auto allowed = [this](const char* name) {
        const TAction* a = Action(field(name));
        return a && a->isVisible();
    };
    if (confirm) {
        // A payment needs REA and a receipt MID, so money cannot be confirmed as received before
        // it was paid.
        if (state != (pay ? u"REA" : u"MID")) return pay ? QStringLiteral("当前记录尚未生效，") : QStringLiteral("当前记录尚未进行付款确认，");
        if (!value(day).isEmpty()) return QStringLiteral("当前记录已确认，");
        if (!allowed(pay ? "ActCheck" : "actOK")) return QStringLiteral("没有确认操作权限，");
        return {};
    }
    // A payment cannot be cancelled under a confirmed receipt; the receipt has to be cancelled
    // first, which is why END gets its own message before the general test.
    if (pay && state == u"END") return QStringLiteral("当前记录已经进行收款确认，");
    if (state != (pay ? u"MID" : u"END")) return QStringLiteral("当前记录尚未确认，");
    if (closed()) return QStringLiteral("资金已结账，");
    if (!allowed(pay ? "ActCancelCheck" : "ActCancelOk")) return QStringLiteral("没有取消确认操作权限，");
    return {};
}

// Sets the four side actions from ConfirmRefusal, then closes edit and delete for a confirmed
// transfer, and last fits the page's button, which depends on the states just set.
void TTCB007Form::updateSideActions()
{
    const bool browsing = FormState == FormStates::Browse || FormState == FormStates::BrowseOnly;
    for (const SideAction& a : SideActions)
        if (TAction* action = Action(field(a.name))) action->setEnabled(browsing && ConfirmRefusal(a.pay, a.confirm).isEmpty());
    // A confirmed transfer is neither changed nor deleted.
    const QString state = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(field("BlProcStateNo")).AsString().trimmed() : QString();
    if (state == u"MID" || state == u"END")
        for (const char* name : {"actEdit", "actDelete"})
            if (TAction* action = Action(field(name))) action->setEnabled(false);
    // The page's button: its side's confirmation, else its cancel where only that is offered.
    if (!m_pages) return;
    const bool receiving = m_pages->ReceivingPage();
    const TAction* confirm = Action(field(receiving ? "actOK" : "ActCheck"));
    const TAction* cancel = Action(field(receiving ? "ActCancelOk" : "ActCancelCheck"));
    // The confirmation is shown when it can run, or when its cancel could not run either;
    // otherwise the cancel takes the button. On the paying page a transfer in REA shows the
    // confirmation, and one in MID the cancel if the operator has it. With neither action present
    // the button is hidden.
    const TAction* shown = confirm && confirm->isVisible() && (confirm->isEnabled() || !cancel || !cancel->isVisible() || !cancel->isEnabled()) ? confirm : cancel;
    m_pages->ConfirmButton->setText(shown ? shown->text() : QString());
    m_pages->ConfirmButton->setVisible(shown && shown->isVisible());
    m_pages->ConfirmButton->setEnabled(shown && shown->isVisible() && shown->isEnabled());
}

// Carries out one step for the list's current row: ask the user, hand the answers to the rule,
// save in the mode of that step, and read the list again. It returns true only after a successful
// save. Conditions for the step are not tested here, so callers go through an enabled action or
// ConfirmRefusal first.
bool TTCB007Form::ConfirmSide(bool pay, bool confirm)
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return false;
    // Kept now, because the list is read again after the save and the row has to be found by its
    // ID.
    const Variant key = datasetResult.FieldByName(field("ID")).Value();
    // The dialog is filled through current(), which reads the master, so the master must hold the
    // selected row first.
    LoadCurrentBill();
    TTCB007Rule* rule = TransferRule();
    if (confirm) {
        const bool bankSide = pay ? m_payBank : m_receiveBank;
        // The arrived amount is asked for only at a receipt between two currencies; otherwise it
        // needs no separate answer.
        const bool received = !pay && acrossCurrencies();
        TADOConnection* db = &DataModule()->DBConn;
        std::unique_ptr<TTCB007_ONEDialog> dialog = bankSide ? std::make_unique<TTCB007_TOWDialog>(windowTitle(), !pay, received, db, this)
                                                             : std::make_unique<TTCB007_ONEDialog>(windowTitle(), !pay, received, db, this);
        dialog->ComNo = current("ComNo");
        // Set for receipts alone, and only when the payment's day is known; the dialog then
        // refuses an earlier day.
        if (const TField* paid = datasetMaster.FindField(field("SquareDt")); !pay && paid && !paid->IsNull()) dialog->LimitedTime = paid->AsDateTime();
        if (received) dialog->ReceivedSum()->setText(current("GathSum"));
        if (bankSide) dialog->SquareNo()->setText(current(pay ? "BankPaySquareNo" : "BankGathSquareNo"));
        // A function set in runConfirmDialog answers in place of the modal window, and its result
        // is judged the same way. Leaving the dialog ends the step before the rule is touched.
        if ((runConfirmDialog ? runConfirmDialog(*dialog) : dialog->ShowModal()) != mrOk) return false;
        rule->Confirmation = dialog->Values();
    } else if (MessageBox(this, pay ? QStringLiteral("确定要取消付款确认吗？") : QStringLiteral("确定要取消收款确认吗？"), GetPhrase(7008),
                          MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
        return false;
    }
    rule->IfForeignCurrency = m_foreign;
    try {
        rule->SaveBill(pay ? (confirm ? TransferModes::ConfirmPay : TransferModes::CancelPay)
                           : (confirm ? TransferModes::ConfirmReceipt : TransferModes::CancelReceipt));
    } catch (const Exception& e) {
        MessageBox(this, e.message(), GetPhrase(7008), MB_OK | MB_ICONERROR);
        // Read again after a failure too, so the form shows the state the database now holds, for
        // example when another client has confirmed the transfer meanwhile.
        RequeryAndLocate(key);
        return false;
    }
    RequeryAndLocate(key);
    if (OnJournalRefresh) OnJournalRefresh(this);
    return true;
}

// Makes the transfer current in both list and bill. A search that had to widen the list leaves it
// widened, even when nothing is found; ApplyListCondition notices the foreign query and reads the
// page's choice again when next called.
bool TTCB007Form::locate(const QString& billNo)
{
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
    // A bill the list's condition leaves out is looked for among every transfer of the kind.
    if (!datasetResult.Locate(field("ConvAccountBlNo"), Variant(billNo.trimmed()))) {
        Query(QStringLiteral("1=1"));
        if (!datasetResult.Locate(field("ConvAccountBlNo"), Variant(billNo.trimmed()))) return false;
    }
    LoadCurrentBill();
    if (!Docked()) showBillsCompany();
    return true;
}

void TTCB007Form::AppendForCompany(const QString& company)
{
    if (!Action(QStringLiteral("actAppend"))->Execute()) return;
    // Set after the append has finished its defaults, when the change handlers work again, so the
    // new company also renews the filter of the receiving accounts.
    datasetMaster.FieldByName(field("ComNo")).SetValue(Variant(company));
}

// Finds the side from the state. Confirming takes the payment in REA and the receipt in any other
// state; cancelling takes the payment in MID and otherwise the receipt. A state that fits neither
// is left to ConfirmRefusal, which gives the reason.
bool TTCB007Form::ConfirmBillByNumber(const QString& billNo, bool confirm)
{
    if (!locate(billNo)) {
        tellMissing(confirm ? QStringLiteral("记录不存在，不能执行确认操作！") : QStringLiteral("记录不存在，不能执行取消确认操作！"));
        return false;
    }
    const QString state = datasetResult.FieldByName(field("BlProcStateNo")).AsString().trimmed();
    // The side whose step is next: the paying side before it confirmed, else the receiving side.
    return confirmByNumber(billNo, confirm ? state == u"REA" : state == u"MID", confirm);
}

bool TTCB007Form::ConfirmPayByNumber(const QString& billNo, bool confirm) { return confirmByNumber(billNo, true, confirm); }

bool TTCB007Form::ConfirmGathByNumber(const QString& billNo, bool confirm) { return confirmByNumber(billNo, false, confirm); }

// The common path of the calls by number: find the transfer, ask ConfirmRefusal, then run the
// step. The check is needed here because no action's enabled state stands before ConfirmSide on
// this path.
bool TTCB007Form::confirmByNumber(const QString& billNo, bool pay, bool confirm)
{
    if (!locate(billNo)) {
        tellMissing(confirm ? QStringLiteral("记录不存在，不能执行确认操作！") : QStringLiteral("记录不存在，不能执行取消确认操作！"));
        return false;
    }
    QString refusal = ConfirmRefusal(pay, confirm);
    // A deposit whose receipt number came with the bill is taken as received already by a journal.
    if (refusal.isEmpty() && !pay && confirm && m_kind == u"TCB007_4" && !datasetResult.FieldByName(field("BankGathSquareNo")).AsString().trimmed().isEmpty())
        refusal = QStringLiteral("当前记录已确认，");
    if (!refusal.isEmpty()) {
        tellMissing(refusal + (confirm ? QStringLiteral("不能执行确认操作！") : QStringLiteral("不能执行取消确认操作！")));
        return false;
    }
    return ConfirmSide(pay, confirm);
}

void TTCB007Form::EditBillByNumber(const QString& billNo)
{
    if (!locate(billNo)) return tellMissing(QStringLiteral("记录不存在，不能执行修改操作！"));
    Action(QStringLiteral("actEdit"))->Execute();
}

// Success is read from the list: if the row can still be found after the action, the deletion was
// refused or given up, and the answer is false.
bool TTCB007Form::DeleteBillByNumber(const QString& billNo)
{
    if (!locate(billNo)) {
        tellMissing(QStringLiteral("记录不存在，不能执行删除操作！"));
        return false;
    }
    Action(QStringLiteral("actDelete"))->Execute();
    return !datasetResult.Locate(field("ConvAccountBlNo"), Variant(billNo.trimmed()));
}

void TTCB007Form::tellMissing(const QString& message)
{
    // The message belongs to whichever window is active, which need not be this form when the call
    // comes from elsewhere.
    MessageBox(QApplication::activeWindow(), message, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
}

void TTCB007Form::BrowseBillWithActions(const QString& billNo, const QString& actions)
{
    if (!locate(billNo)) return tellMissing(QStringLiteral("记录不存在，不能浏览单据！"));
    // The journals append a transfer of the kind under their own action's name.
    static const std::pair<const char*, const char*> appendKeys[] = {
        {"TCB007_1", "ActBringCash"}, {"TCB007_2", "ActConvAccount"}, {"TCB007_3", "ActConnect"}, {"TCB007_4", "ActPayFund"}};
    // Stays empty for a kind that is not in the table, so no append name is passed on.
    const char* appendKey = "";
    for (const auto& [kind, key] : appendKeys)
        if (m_kind == QLatin1String(kind)) appendKey = key;
    ShowNamedFundBillActions(*this, actions, appendKey);
}

void TTCB007Form::PrintBillByNumber(const QString& billNo, int mode)
{
    PrintFundBill(*this, locate(billNo), mode, [this](const QString& message) { tellMissing(message); });
}

// The withdrawal form: a bank account pays and a cash account receives. It can take its amount
// from chosen cash payments, either for a bill already being typed or by drawing up a new one, and
// hands the choice to the rule as PayBNList.
TTCB007TXForm::TTCB007TXForm(QWidget* parent) : TTCB007Form(QStringLiteral("TCB007_1"), QStringLiteral("提现单"), true, false, parent)
{
    TAction* pick = ActionList()->addAction(QStringLiteral("actFromTCB002"), QStringLiteral("选择现金付款"));
    pick->setTag(-1);
    pick->OnExecute = [this](TAction*) { ChoosePayments(); };
    // Made as an append is, under the append's right.
    TAction* drawUp = ActionList()->addAction(QStringLiteral("ActFromCashPayfor"), QStringLiteral("从现金付款转入"));
    drawUp->setTag(201);
    drawUp->OnExecute = [this](TAction*) { DrawUpFromPayments(); };
}

void TTCB007TXForm::holdFromPayments(bool held)
{
    // Amount and cash account are the payments' own.
    for (const char* name : {"SquareSum", "GathAccountNo"})
        if (QWidget* w = MasterControl(QString::fromLatin1(name))) w->setEnabled(!held);
}

// Draws up a new withdrawal from payments picked first, so giving up in the picker leaves no
// half-made bill behind. A multiple choice of companies is refused, since the bill belongs to one.
bool TTCB007TXForm::DrawUpFromPayments()
{
    const QString company = Pages()->Out.company->Value().trimmed();
    if (company.isEmpty() || company == TvqLookUpComboBox2::MultiChoiceKey) {
        MessageBox(this, QStringLiteral("请先在“转出”页选择公司！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The cashier picks the cash account there; its payments are listed then.
    TTCB007_FromTCB002Form picker(*DataModule(), company, QString(), QString(), this);
    if ((runPaymentPicker ? runPaymentPicker(picker) : picker.ShowModal()) != mrOk) return false;
    const QString cash = picker.QAccountNo()->Value().trimmed();
    // Both tests are needed: DoAppend can return without starting, for instance for a stopped
    // account, and the fields below must not be written into the bill that was shown before.
    if (!Action(QStringLiteral("actAppend"))->Execute() || FormState != FormStates::Append) return false;
    datasetMaster.FieldByName(QStringLiteral("ComNo")).SetValue(Variant(company));
    datasetMaster.FieldByName(QStringLiteral("GathAccountNo")).SetValue(Variant(cash));
    datasetMaster.FieldByName(QStringLiteral("SquareSum")).SetValue(Variant(picker.TotalSum()));
    // Must come after the append, because entering the Append state resets PayBNList in
    // SetFormState and would lose the choice.
    TransferRule()->PayBNList = picker.Chosen();
    holdFromPayments(true);
    return true;
}

// A bill already tied to payments can be changed only by choosing the payments again, as its
// amount is their total. If the picker is left without a choice, the edit is cancelled at once.
// Bills with an empty ShiftToBN are edited freely.
void TTCB007TXForm::DoEdit()
{
    TTCB007Form::DoEdit();
    if (FormState != FormStates::Edit || current("ShiftToBN").isEmpty()) return;
    if (ChoosePayments()) {
        holdFromPayments(true);
        return;
    }
    Action(QStringLiteral("actCancel"))->Execute();
}

// The choice of payments is dropped on every entry into Append or Edit, so code that sets
// PayBNList must do it after the state has changed.
void TTCB007TXForm::SetFormState(uint8_t state)
{
    TTCB007Form::SetFormState(state);
    const bool entering = state == FormStates::Append || state == FormStates::Edit;
    if (TAction* pick = Action(QStringLiteral("actFromTCB002"))) pick->setEnabled(entering);
    // A new input starts without a choice of payments: the ties stay as they are unless chosen again.
    if (state == FormStates::Append || state == FormStates::Edit || state == FormStates::Browse)
        if (TTCB007Rule* rule = TransferRule(); rule && state != FormStates::Browse) rule->PayBNList.reset();
}

// Lets the user choose payments for the bill being typed and takes over their total. Company and
// cash account must be known first, because the picker is opened for them; in DrawUpFromPayments
// the cash account is picked there instead.
bool TTCB007TXForm::ChoosePayments()
{
    if (FormState != FormStates::Append && FormState != FormStates::Edit) return false;
    const QString company = current("ComNo"), cash = current("GathAccountNo");
    if (company.isEmpty() || cash.isEmpty()) {
        MessageBox(this, QStringLiteral("请先选择公司和收款现金账户！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The bill's own number is passed when editing; a new bill passes an empty one.
    TTCB007_FromTCB002Form picker(*DataModule(), company, cash, FormState == FormStates::Edit ? current("ConvAccountBlNo") : QString(), this);
    picker.Query();
    if ((runPaymentPicker ? runPaymentPicker(picker) : picker.ShowModal()) != mrOk) return false;
    // The fields can be set only in an editing state, so a master still in browse is switched
    // first.
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    datasetMaster.FieldByName(QStringLiteral("SquareSum")).SetValue(Variant(picker.TotalSum()));
    TransferRule()->PayBNList = picker.Chosen();
    return true;
}

} // namespace orvia::modules::cash
