/*
 * Narrows two ordinary cash forms to the group's total account by changing their lookups, filters
 * and preset values, while storing and checking stay with the base forms. Each form keeps the
 * total account and its company in members, which must be read before the first new bill is
 * prepared. Handlers tied to the master fields in DataSetOpened then react to a changed account or
 * company. They adjust filters and values while a bill is being entered, and the payment form also
 * keeps its label and the payee controls in step while browsing.
 */
#include "modules/cash/internal/TInternalBankForms.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/datamodules/AccountBalances.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLabel>
#include <QScopedValueRollback>

namespace orvia::modules::cash {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// A closed dataset, a missing field and a null all give an empty string, so callers need to test
// only for that.
QString valueOf(const TDataSet& rows, const char* name)
{
    const TField* f = rows.Active() ? rows.FindField(field(name)) : nullptr;
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// The lookup of the field (master control or query control by name) reads the code table of the code.
void lookUpIn(QWidget& form, QWidget* master, const char* queryName, const char* code)
{
    // A null master or a control of another class fails the cast and is skipped, so callers may
    // pass nullptr for the side they don't need.
    if (auto* combo = qobject_cast<TvqDBLookUpComboBox2*>(master)) combo->setDispatchCode(field(code));
    if (queryName)
        for (auto* combo : form.findChildren<TvqLookUpComboBox2*>(field(queryName))) combo->setDispatchCode(field(code));
}

} // namespace

TTCB007_5Form::TTCB007_5Form(QWidget* parent) : TTCB007Form(QStringLiteral("TCB007_5"), QStringLiteral("内部银行转户单"), true, true, parent)
{
    // Both sides may be the total account, which the ordinary transfers' lists leave out.
    for (const char* side : {"PayAccountNo", "GathAccountNo"}) lookUpIn(*this, MasterControl(field(side)), nullptr, "shouKAccount_5");
}

void TTCB007_5Form::FormShow()
{
    TTCB007Form::FormShow();
    // The preset runs on the first show only; later shows leave the query as the user set it.
    if (m_preset) return;
    m_preset = true;
    PresetTotalAccountQuery();
}

void TTCB007_5Form::PresetTotalAccountQuery()
{
    for (auto* company : findChildren<TvqLookUpComboBox2*>(field("QComNo1"))) {
        // With company G the filter reads ID = 'G', so the query box offers that company alone.
        // The quoting keeps a quote mark inside the number from breaking the condition.
        company->setFilter(m_totalCom.isEmpty() ? QStringLiteral("ID = ''") : QStringLiteral("ID = %1").arg(sql::quotedLiteral(m_totalCom)));
        company->setFiltered(true);
        company->SetValue(m_totalCom);
    }
    Query();
}

void TTCB007_5Form::FormCreate()
{
    TTCB007Form::FormCreate();
    // Read once, and needed by the preset query, the new record and the receiving filter alike.
    m_totalAccount = GetTotalAccountNo();
    m_totalCom = GetTotalAccountComNo();
}

void TTCB007_5Form::InitNewRecord()
{
    TTCB007Form::InitNewRecord();
    // The total account's company keeps both accounts.
    if (!m_totalCom.isEmpty()) datasetMaster.FieldByName(field("ComNo")).SetValue(Variant(m_totalCom));
    // Called directly because a new bill may bring no change of the paying account, and the
    // receiving list still needs its filter.
    payingAccountChosen();
}

void TTCB007_5Form::DataSetOpened(TDataSet& dataSet)
{
    TTCB007Form::DataSetOpened(dataSet);
    if (&dataSet != &datasetMaster) return;
    // Connections from an earlier opening are dropped first, so that one change does not run the
    // handler twice.
    m_own.clear();
    if (TField* pay = datasetMaster.FindField(field("PayAccountNo"))) m_own.push_back(pay->OnChange.connect([this](TField&) { payingAccountChosen(); }));
}

void TTCB007_5Form::payingAccountChosen()
{
    // Outside entry a changed field comes from loading a bill, which must not be rewritten.
    if (FormState != FormStates::Append && FormState != FormStates::Edit) return;
    const QString pay = valueOf(datasetMaster, "PayAccountNo");
    // The test for an empty total account keeps two empty numbers from counting as a match.
    const bool fromTotal = !m_totalAccount.isEmpty() && pay.compare(m_totalAccount, Qt::CaseInsensitive) == 0;
    // From another account the money goes into the total account alone; from the total account (or none
    // chosen yet) into another bank account of its company. Without a total account nothing is offered.
    QString offered;
    // With total account T of company G: paying from A offers only T; paying from T, or with
    // nothing chosen, offers the bank accounts of G other than T.
    if (m_totalAccount.isEmpty()) offered = QStringLiteral("ID = ''");
    else if (!pay.isEmpty() && !fromTotal) offered = QStringLiteral("ID = %1").arg(sql::quotedLiteral(m_totalAccount));
    else
        offered = QStringLiteral("ComNo = %1 AND BankCashMark = 1 AND ID <> %2")
                      .arg(sql::quotedLiteral(m_totalCom), sql::quotedLiteral(pay.isEmpty() ? m_totalAccount : pay));
    if (auto* receiving = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(field("GathAccountNo")))) {
        receiving->SetFilter(offered);
        receiving->SetFiltered(true);
    }
    // Only a payment from another account has a single possible receiver, which is filled in at
    // once. In the other cases the choice stays with the user.
    if (pay.isEmpty() || m_totalAccount.isEmpty() || fromTotal) return;
    datasetMaster.FieldByName(field("GathAccountNo")).SetValue(Variant(m_totalAccount));
}

TTCB002Form_4::TTCB002Form_4(QWidget* parent) : TTCB002Form(Describe(QStringLiteral("TCB002_4")), parent)
{
    setObjectName(QStringLiteral("TCB002Form_4"));
    setWindowTitle(QStringLiteral("内部银行付款单"));
    Label38 = new QLabel(panSingleTable());
    Label38->setObjectName(QStringLiteral("Label38"));
    auto* rows = qobject_cast<QFormLayout*>(panSingleTable()->layout());
    if (rows) rows->insertRow(0, Label38);
    // The payee's account is chosen among the accounts of the payee company, in place of the base's typed number.
    if (QWidget* typed = MasterControl(field("SquareManAccountNo")); rows && typed) {
        // The typed edit gives up its object name and is hidden, but it is not deleted.
        typed->setObjectName(QStringLiteral("edtSquareManAccountNoTyped"));
        typed->hide();
        TvqDBLookUpComboBox2* chosen = MasterLookup(field("SquareManAccountNo"), field("JSRAccountGS_NF"), QStringLiteral("收款账号:"));
        int at = -1;
        QFormLayout::ItemRole role = QFormLayout::FieldRole;
        // MasterLookup gives the new control a row of its own. That row is looked up and taken
        // out, so that the control can move to the place of the typed edit.
        rows->getWidgetPosition(chosen, &at, &role);
        if (at >= 0) {
            const QFormLayout::TakeRowResult added = rows->takeRow(at);
            // takeRow hands over the layout items, so they are deleted here. The label widget goes
            // too, while deleting the field's item leaves the lookup itself alive.
            if (added.labelItem) {
                delete added.labelItem->widget();
                delete added.labelItem;
            }
            delete added.fieldItem;
        }
        // replaceWidget returns the old layout item to the caller, and that item is what gets
        // deleted.
        delete rows->replaceWidget(typed, chosen);
        chosen->show();
    }
    // An allocation from the total account is confirmed only within the payee company's balance there (the server holds it too).
    if (TAction* check = Action(QStringLiteral("ActCheck"))) {
        // The earlier handler is copied before it is replaced, and it runs only when the balance
        // covers the payment.
        const auto confirm = check->OnExecute;
        check->OnExecute = [this, confirm](TAction* action) {
            if (!allocationCovered()) return;
            if (confirm) confirm(action);
        };
    }
}

bool TTCB002Form_4::allocationCovered()
{
    // With no listed payment or no total account there is nothing to check, and the action goes on
    // as usual.
    if (!datasetResult.Active() || datasetResult.IsEmpty() || m_totalAccount.isEmpty()) return true;
    if (valueOf(datasetResult, "AccountNo").compare(m_totalAccount, Qt::CaseInsensitive) != 0) return true;
    // A sum equal to the balance passes: 500 against 500 is covered, 500.01 is not. The balance is
    // that of the receiving company, since an allocation draws on its share.
    if (datasetResult.FieldByName(field("SquareSum")).AsCurrency() <= GetComInternalBalance(valueOf(datasetResult, "SquareManNo"))) return true;
    MessageBox(this, QStringLiteral("当前公司在总账户的余额不足,不能进行付款确认!"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    return false;
}

void TTCB002Form_4::FormShow()
{
    // The total account may have been set meanwhile.
    m_totalAccount = GetTotalAccountNo();
    m_totalCom = GetTotalAccountComNo();
    // The code tables are switched once, while the account and its company above are read again on
    // each show.
    if (!m_accountListsSet) {
        m_accountListsSet = true;
        // The paying account is a bank account, the total account among them; the lists of the bar and the query offer it too.
        lookUpIn(*this, MasterControl(field("AccountNo")), nullptr, "StandardAccountNoNF");
        lookUpIn(*this, nullptr, "FAccountNo", "FKALLAccountNo_NF");
        lookUpIn(*this, nullptr, "QAccountNo", "FKALLAccountNo_NF");
    }
    TTCB002Form::FormShow();
}

// The filter is set in every form state, but the account itself is written only while an
// allocation is being entered.
void TTCB002Form_4::FilterCompanyAccounts()
{
    const QString payee = valueOf(datasetMaster, "SquareManNo");
    if (auto* accounts = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(field("SquareManAccountNo")))) {
        const bool toTotal = !m_totalAccount.isEmpty() && payee.compare(m_totalCom, Qt::CaseInsensitive) == 0;
        accounts->SetFilter(toTotal ? QStringLiteral("ID = %1").arg(sql::quotedLiteral(m_totalAccount))
                                    : QStringLiteral("SquareManNo = %1").arg(sql::quotedLiteral(payee)));
        accounts->SetFiltered(true);
    }
    if (FormState != FormStates::Append && FormState != FormStates::Edit) return;
    const bool allocation = !m_totalCom.isEmpty() && valueOf(datasetMaster, "ComNo").compare(m_totalCom, Qt::CaseInsensitive) == 0;
    // A remittance gets its payee account from applyInternalPayee, so it must not be overwritten
    // here.
    if (!allocation) return;
    QString account;
    if (payee.compare(m_totalCom, Qt::CaseInsensitive) == 0) account = m_totalAccount;
    else if (!payee.isEmpty()) {
        auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT AccountNo FROM TAC009 WHERE ComNo = :Payee ORDER BY AccountCode"),
                                    {{QStringLiteral("Payee"), Variant(payee)}});
        if (!rows->IsEmpty()) account = rows->Fields(0).AsString().trimmed();
    }
    // A payee without an account in TAC009, or no payee at all, clears the field, so the account
    // of the previous payee cannot stay behind.
    datasetMaster.FieldByName(field("SquareManAccountNo")).SetValue(account.isEmpty() ? Variant::null() : Variant(account));
}

void TTCB002Form_4::InitNewRecord()
{
    TTCB002Form::InitNewRecord();
    applyInternalPayee();
}

void TTCB002Form_4::DataSetOpened(TDataSet& dataSet)
{
    TTCB002Form::DataSetOpened(dataSet);
    if (&dataSet != &datasetMaster) return;
    m_own.clear();
    // Setting either field in code fires these handlers too: when applyInternalPayee sets
    // SquareManNo, the account filter follows through FilterCompanyAccounts.
    if (TField* company = datasetMaster.FindField(field("ComNo"))) m_own.push_back(company->OnChange.connect([this](TField&) { applyInternalPayee(); }));
    if (TField* payee = datasetMaster.FindField(field("SquareManNo"))) m_own.push_back(payee->OnChange.connect([this](TField&) { FilterCompanyAccounts(); }));
}

// Paying company G, which owns the total account, makes the bill an allocation; any other company
// makes it a remittance. Label and controls follow in every state, but values are preset only on a
// new bill, so editing an old one keeps its payee.
void TTCB002Form_4::applyInternalPayee()
{
    const bool entering = FormState == FormStates::Append || FormState == FormStates::Edit;
    const QString company = valueOf(datasetMaster, "ComNo");
    // Without a total account every company remits, with nobody to pay.
    const bool allocation = !m_totalCom.isEmpty() && company.compare(m_totalCom, Qt::CaseInsensitive) == 0;
    Label38->setText(allocation ? QStringLiteral("_下拨") : QStringLiteral("_汇缴"));
    for (const char* payee : {"SquareManNo", "SquareManAccountNo", "SquareManTypeNo"})
        if (QWidget* control = MasterControl(field(payee))) control->setEnabled(allocation && QLatin1String(payee) != QLatin1String("SquareManTypeNo"));
    // A changed company on an existing bill ends here, with only the label and the enabled
    // controls adjusted.
    if (!entering || FormState != FormStates::Append) return;
    const auto set = [this](const char* name, const Variant& value) { datasetMaster.FieldByName(field(name)).SetValue(value); };
    set("SquareManTypeNo", Variant(QStringLiteral("GS")));
    set("GathPayTypeNo", Variant(QStringLiteral("4")));
    if (allocation) {
        // An allocation pays out of the total account and leaves the payee to the user. A
        // remittance goes on below, where SquareManNo is set before its account so that the
        // account list is already filtered.
        if (!m_totalAccount.isEmpty()) set("AccountNo", Variant(m_totalAccount));
        return;
    }
    set("SquareManNo", m_totalCom.isEmpty() ? Variant::null() : Variant(m_totalCom));
    set("SquareManAccountNo", m_totalAccount.isEmpty() ? Variant::null() : Variant(m_totalAccount));
}

} // namespace orvia::modules::cash
