/*
 * Lists the company's bank accounts and cash boxes from a view, narrows the list by the filters
 * above it, edits the current account as a row of TAC009 and assigns the employees who keep
 * accounts. CreateRule fills m_creatorKeeps and m_baseCurrency, on which permissions, deletion,
 * new records and the rate depend. Opening the master dataset links its fields' OnChange to
 * handlers that adjust the bank fields, the unbound boxes and the rate. The two start balances are
 * computed from each other, with m_following keeping one change from answering the other. Keeper
 * names are cached until the list is reopened or keepers are replaced.
 */
#include "modules/cash/accounts/TTAC009Form.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/AccountBalances.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/Currencies.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "modules/cash/accounts/TAccountKeeperDialogs.h"
#include "modules/cash/accounts/TTAC009Rule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/GridSelect.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QLineEdit>
#include <QScopedValueRollback>

#include <algorithm>

namespace orvia::modules::cash {

namespace {

const QString Kind = QStringLiteral("TAC009");

QString field(const char* name) { return QString::fromLatin1(name); }

// The bank fields a cash box leaves empty.
constexpr const char* BankFields[] = {"OpenAccountBankKindNo", "OpenAccountBank", "Accounts"};

} // namespace

// The list and the record have different sources: rows are shown from the view VAC009, while the
// record is read from the table TAC009 with its columns named under Master. Rate is not among
// those columns, so LoadCurrentBill takes it from the list row.
TBillFormDescriptor TTAC009Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = Kind;
    d.KeyField = field("ID");
    d.BillNoField = field("AccountNo");
    d.Master = {Kind, QStringLiteral("SELECT * FROM TAC009"),
                QStringLiteral("AccountNo,AccountName,AccountCode,AccountTypeNo,AccountSn,ComNo,OpenAccountBank,Accounts,Used,BankCashMark,"
                               "AccountStartBalance,MinusBalanceMark,OpenAccountBankKindNo,ProvinceName,CityName,StopUseState,MoneyKindNo,"
                               "TotalAccountMark,BookMoneyStartBalance"),
                {}};
    d.Result = {QStringLiteral("TAC009RESULT"), QStringLiteral("SELECT * FROM VAC009"), {}, {}};
    d.Lookups = {{field("ComNo"), QStringLiteral("TAF022")},
                 {field("AccountTypeNo"), QStringLiteral("TAC011")},
                 {field("OpenAccountBankKindNo"), QStringLiteral("TAC009_BankKindNo")},
                 {field("MoneyKindNo"), QStringLiteral("TAC062")}};
    d.Rule = RuleOf<TTAC009Rule>();
    return d;
}

TTAC009Form::TTAC009Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAC009Form"));
    setWindowTitle(QStringLiteral("公司账户设置"));
    auto* rows = qobject_cast<QFormLayout*>(panSingleTable()->layout());
    // Places a control that MasterEdit and MasterLookup do not make. The caption is named "lab"
    // plus the control's name, for example labBankCashMarkRg, and LocateObject finds both by these
    // names when it hides them.
    const auto addRow = [&](const QString& caption, QWidget* control, const char* name) {
        control->setObjectName(QString::fromLatin1(name));
        auto* label = new QLabel(caption, panSingleTable());
        label->setObjectName(QStringLiteral("lab") + QString::fromLatin1(name));
        if (rows) rows->addRow(label, control);
    };
    MasterLookup(field("ComNo"), QStringLiteral("TAF022"), QStringLiteral("公司名称:"));
    MasterEdit(field("AccountName"), QStringLiteral("账户名称:"));
    MasterEdit(field("AccountCode"), QStringLiteral("账户助记码:"));
    MasterLookup(field("AccountTypeNo"), QStringLiteral("TAC011"), QStringLiteral("账户类型:"));
    m_bankBox = new TDBCheckBox(QString(), panSingleTable());
    m_bankBox->setDataSource(DataSourceMaster());
    m_bankBox->setDataField(field("BankCashMark"));
    addRow(QStringLiteral("银行账户:"), m_bankBox, "BankCashMarkRg1");
    // Not bound to a field: it shows the opposite of the bound bank box. A click writes
    // BankCashMark, 0 for cash and 1 for bank, and the field's OnChange then runs bankCashChosen.
    // Qt does not send clicked for setChecked, so the places that set this box from the field do
    // not write the field again.
    m_cashBox = new QCheckBox(panSingleTable());
    addRow(QStringLiteral("现金账户:"), m_cashBox, "BankCashMarkRg");
    connect(m_cashBox, &QCheckBox::clicked, this, [this](bool cash) {
        if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
        datasetMaster.FieldByName(field("BankCashMark")).SetValue(Variant(cash ? 0 : 1));
    });
    MasterLookup(field("OpenAccountBankKindNo"), QStringLiteral("TAC009_BankKindNo"), QStringLiteral("银行种类:"));
    MasterEdit(field("OpenAccountBank"), QStringLiteral("开户银行:"));
    MasterEdit(field("Accounts"), QStringLiteral("账号:"));
    MasterEdit(field("AccountStartBalance"), QStringLiteral("账户期初余额:"))->setMaxLength(14);
    MasterLookup(field("MoneyKindNo"), QStringLiteral("TAC062"), QStringLiteral("币种:"));
    // The rate has no column in the master dataset, so this is a plain edit. Qt does not send
    // textEdited for setText, which lets setRate fill it without starting a recalculation.
    m_rate = new QLineEdit(panSingleTable());
    m_rate->setPlaceholderText(QStringLiteral("请输入数字"));
    addRow(QStringLiteral("汇率:"), m_rate, "Rate");
    connect(m_rate, &QLineEdit::textEdited, this, [this] { rateTyped(); });
    connect(m_rate, &QLineEdit::editingFinished, this, [this] { rateLeft(); });
    MasterEdit(field("BookMoneyStartBalance"), QStringLiteral("本币期初余额:"))->setMaxLength(14);
    m_minusBox = new TDBCheckBox(QString(), panSingleTable());
    m_minusBox->setDataSource(DataSourceMaster());
    m_minusBox->setDataField(field("MinusBalanceMark"));
    addRow(QStringLiteral("允许负余额:"), m_minusBox, "wwCheckBox3");
    // The reverse of MinusBalanceMark: ticking it writes false, clearing it writes true.
    m_noMinusBox = new QCheckBox(panSingleTable());
    addRow(QStringLiteral("不允许负余额:"), m_noMinusBox, "wwCheckBox4");
    connect(m_noMinusBox, &QCheckBox::clicked, this, [this](bool refused) {
        if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
        datasetMaster.FieldByName(field("MinusBalanceMark")).SetValue(Variant(!refused));
    });
    m_totalBox = new TDBCheckBox(QStringLiteral("总账户标识"), panSingleTable());
    static_cast<TDBCheckBox*>(m_totalBox)->setDataSource(DataSourceMaster());
    static_cast<TDBCheckBox*>(m_totalBox)->setDataField(field("TotalAccountMark"));
    m_totalBox->setObjectName(QStringLiteral("TotalAccountMark"));
    // The total account is kept by the data; no control offers it.
    m_totalBox->setVisible(false);
    MasterEdit(field("Used"), QStringLiteral("备注:"));
    setRate(Currency::fromInt(1));

    // The strip above the list: every change reads the list again.
    auto* strip = new QWidget(ListPanel());
    strip->setObjectName(QStringLiteral("panQuery"));
    auto* line = new QHBoxLayout(strip);
    line->setContentsMargins(4, 2, 4, 2);
    const auto lookup = [&](const char* name, const char* code, const char* caption) {
        auto* combo = new TvqLookUpComboBox2(strip);
        combo->setObjectName(QString::fromLatin1(name));
        combo->setDispatchCode(QString::fromLatin1(code));
        combo->setDisplayNullText(TvqLookUpComboBox2::AllText);
        line->addWidget(new QLabel(QString::fromUtf8(caption), strip));
        line->addWidget(combo);
        connect(combo, &TvqLookUpComboBox2::VQOnChange, this, [this] { QueryAccounts(); });
        return combo;
    };
    m_qCom = lookup("QComNo", "TAF022", "公司:");
    m_qBankCash = new QComboBox(strip);
    m_qBankCash->setObjectName(QStringLiteral("QBankCash"));
    // The items are added before the signal is connected, because the first one moves the index
    // from -1 to 0 and would otherwise read the list while the form is still being built.
    // GetQueryCondition relies on the positions: 1 is bank accounts, 2 is cash accounts, and 0
    // adds no condition.
    m_qBankCash->addItems({QStringLiteral("全部账户"), QStringLiteral("银行账户"), QStringLiteral("现金账户")});
    line->addWidget(m_qBankCash);
    connect(m_qBankCash, &QComboBox::currentIndexChanged, this, [this] { QueryAccounts(); });
    m_qType = lookup("QAccountType", "TAC011", "账户类型:");
    // The employees: the chosen ones' accounts are listed.
    m_qKeeper = lookup("QEmpNm", "TAF074", "账户管理员:");
    line->addStretch();
    if (auto* column = qobject_cast<QBoxLayout*>(ListPanel()->layout())) column->insertWidget(0, strip);

    TAction* setTypes = ActionList()->addAction(QStringLiteral("actSetAccType"), QStringLiteral("设置账户类型"));
    setTypes->setTag(-1);
    setTypes->OnExecute = [this](TAction*) { setAccountTypes(); };
    TAction* setKeepers = ActionList()->addAction(QStringLiteral("actSetAccEmpNm"), QStringLiteral("设置账户管理员"));
    setKeepers->setTag(-1);
    setKeepers->OnExecute = [this](TAction*) { SetAccountKeepers(); };
    // "设置账户管理员" also at the left of the status bar.
    if (auto* bar = LabCount() ? qobject_cast<QBoxLayout*>(LabCount()->parentWidget()->layout()) : nullptr) {
        auto* button = new TToolButton(LabCount()->parentWidget());
        button->setObjectName(QStringLiteral("SetAccEmpNmBtn"));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setAction(setKeepers);
        bar->insertWidget(0, button);
    }
    TAction* keepersAccounts = ActionList()->addAction(QStringLiteral("actSetEmpAcc"), QStringLiteral("设置管理员账户"));
    keepersAccounts->setTag(-1);
    keepersAccounts->OnExecute = [this](TAction*) { SetKeepersAccounts(); };
    if (TAction* examine = Action(QStringLiteral("actExamine"))) examine->setVisible(false);
    m_logs = std::make_unique<TAccountLogViewers>(
        *this, TAccountLogKinds{"actViewCountHistory", "actViewBankHistory", "7", "TAC009", "CAUnitNm,NoType,No,PrimaryName,PrdWithinNm,HandlerNo,EmpNm,HandleTime", "账户修改日志"});
    // "设置": the settings and logs under one button, shown while it offers any.
    TAction* settings = ActionList()->addAction(QStringLiteral("actSet"), QStringLiteral("设置"));
    settings->setTag(-1);
    m_setMenu = new QMenu(this);
    m_setMenu->setObjectName(QStringLiteral("SetMenu"));
    // An action that does not exist yet is skipped silently, so whatever is to appear in this menu
    // has to be created above this loop.
    for (const char* name : {"actSetAccType", "actSetEmpAcc", "actSetAccEmpNm", "actViewCountHistory", "actViewBankHistory"})
        if (TAction* a = Action(QString::fromLatin1(name))) m_setMenu->addAction(a);
    if (ToolBar()) {
        auto* button = new TToolButton(ToolBar());
        button->setObjectName(QStringLiteral("ToolButtonSet"));
        button->setAction(settings);
        button->setMenu(m_setMenu);
        button->setPopupMode(QToolButton::InstantPopup);
        ToolBar()->addWidget(button);
    }
}

// Shows the settings button only while at least one entry of its menu is visible; a menu not yet
// built counts as empty. It has to run again after the visibility of an entry changes, as SetPope
// does at its end.
void TTAC009Form::updateSetMenu()
{
    const QList<QAction*> items = m_setMenu ? m_setMenu->actions() : QList<QAction*>();
    if (TAction* settings = Action(QStringLiteral("actSet")))
        settings->setVisible(std::any_of(items.begin(), items.end(), [](const QAction* a) { return a->isVisible(); }));
}

// The base class goes first because the visibility of the append and edit actions is read
// afterwards: a user who has neither is not offered the keeper actions. m_creatorKeeps must
// already have been filled by CreateRule.
void TTAC009Form::SetPope()
{
    TvqBaseCustomizeTableForm::SetPope();
    // Keepers are set by hand only while they decide who may use an account and creators do not become them.
    const TAction* append = Action(QStringLiteral("actAppend"));
    const TAction* edit = Action(QStringLiteral("actEdit"));
    const bool may = IsFunctionInUse(QStringLiteral("36"), &DataModule()->DBConn) && !m_creatorKeeps &&
                     ((append && append->isVisible()) || (edit && edit->isVisible()));
    for (const char* name : {"actSetAccEmpNm", "actSetEmpAcc"})
        if (TAction* keepers = Action(QString::fromLatin1(name))) keepers->setVisible(may);
    updateSetMenu();
}

// Gives the ticked accounts, or the current row's account when none is ticked. The result is empty
// only if nothing is ticked and the list is closed or has no rows.
QStringList TTAC009Form::CheckedAccounts() const
{
    QStringList accounts;
    if (RowSelect()) RowSelect()->GetSelectedList(accounts);
    if (accounts.isEmpty() && datasetResult.Active() && !datasetResult.IsEmpty())
        accounts << datasetResult.FieldByName(field("AccountNo")).AsString().trimmed();
    return accounts;
}

// Hands all accounts and all employees to one procedure call as comma-joined lists, so the same
// employees apply to each account given. A failure is thrown on with a caption line before its
// message, and the cached names are then kept; they are dropped only after the call succeeded.
void TTAC009Form::ReplaceAdministrators(const QStringList& accounts, const QStringList& employees)
{
    try {
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("SetAccountKeepers;1"),
                             {{QStringLiteral("@AccountList"), Variant(accounts.join(u','))},
                              {QStringLiteral("@EmpList"), Variant(employees.join(u','))},
                              {QStringLiteral("@Replace"), Variant(1)}});
    } catch (const Exception& e) {
        throw EDatabaseError(QStringLiteral("设置失败") + u'\n' + e.message());
    }
    m_keeperNames.clear();
}

// Goes from the ticked accounts through a dialog that settles the accounts to a second one that
// settles the employees. Leaving either dialog without a choice ends the method before anything is
// written.
void TTAC009Form::SetAccountKeepers()
{
    const QStringList checked = CheckedAccounts();
    if (checked.isEmpty()) {
        MessageBox(this, QStringLiteral("请至少勾选一条记录"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TTAC010_1RecyFormEx choice(DataModule()->DBConn, this);
    choice.Open(checked);
    if (!choice.Execute()) return;
    const QStringList accounts = choice.ChosenIds();
    QStringList present;
    {
        // Collects the present keepers of all chosen accounts without repeats. If one account is
        // kept by 01 and 02 and another by 02, the employee dialog is given 01 and 02.
        TSqlCondition kept;
        kept.sql(QStringLiteral("SELECT DISTINCT EmpNo FROM TAC010 WHERE ")).inList(field("AccountNo"), accounts);
        TADODataSet rows;
        OpenSqlCondition(rows, DataModule()->DBConn, kept);
        for (; !rows.Eof(); rows.Next()) present << rows.Fields(0).AsString().trimmed();
    }
    const std::optional<QStringList> employees = ChooseKeeperEmployees(this, DataModule()->DBConn, present);
    // No value means the choice was cancelled. An empty list is a value and goes on to the
    // replacement.
    if (!employees) return;
    replaceAndShow(accounts, *employees);
}

// The same replacement started without given accounts: this one dialog supplies both the accounts
// and the administrators, so no employee dialog follows.
void TTAC009Form::SetKeepersAccounts()
{
    TTAC010_1RecyFormEx choice(DataModule()->DBConn, this);
    choice.Open();
    if (!choice.Execute()) return;
    replaceAndShow(choice.ChosenIds(), choice.Administrators());
}

// The current account number is taken before the replacement and passed to the reading of the
// list, as the rows it came from are replaced by then. On failure the message is shown and neither
// the keeper filter nor the list is read again.
void TTAC009Form::replaceAndShow(const QStringList& accounts, const QStringList& employees)
{
    const Variant current = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(field("AccountNo")).Value() : Variant();
    try {
        ReplaceAdministrators(accounts, employees);
    } catch (const Exception& e) {
        MessageBox(this, e.message(), GetPhrase(7008), MB_OK | MB_ICONERROR);
        return;
    }
    m_qKeeper->RefreshItems(false);
    ReadListUnderCondition(current);
}

// Null when the form's rule is not a TTAC009Rule, so callers have to test the result.
TTAC009Rule* TTAC009Form::accountRule() const { return dynamic_cast<TTAC009Rule*>(GetRule()); }

// Besides building the rule, this reads two settings the form keeps for itself. m_creatorKeeps
// decides whether the rule adds the creator as administrator, whether the keeper actions are
// offered and whether keepers block a deletion; m_baseCurrency is the currency whose rate is 1.
std::unique_ptr<TRule> TTAC009Form::CreateRule()
{
    auto rule = std::make_unique<TTAC009Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
    m_creatorKeeps = IsCfgProjStarted(QStringLiteral("ZJ_Del_Account"));
    rule->AddCreatorAsAdministrator = m_creatorKeeps;
    m_baseCurrency = GetSysCfgText(QStringLiteral("BWB"), &DataModule()->DBConn).trimmed();
    return rule;
}

// A closed dataset, an absent field and a null all give an empty string, so callers need only one
// test for "no value".
QString TTAC009Form::current(const char* name) const
{
    const TField* f = datasetMaster.Active() ? datasetMaster.FindField(field(name)) : nullptr;
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// Starts from 1=1 so that each filter can begin with AND whether or not another one came before
// it. With companies 01 and 02 chosen and the medium at position 1, the condition is 1=1, then
// ComNo in that list, then BankCashMark = 1. A filter left at "all" adds nothing.
TSqlCondition TTAC009Form::GetQueryCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    // The list of chosen keys comes first. If it is empty, the combo's single value is used,
    // except for MultiChoiceKey, which only marks a choice of several and is not a key to search
    // for.
    const auto chosen = [](TvqLookUpComboBox2* combo) {
        QStringList keys = combo ? combo->ChosenKeys() : QStringList();
        if (keys.isEmpty() && combo && !combo->Value().isEmpty() && combo->Value() != TvqLookUpComboBox2::MultiChoiceKey) keys << combo->Value();
        return keys;
    };
    if (const QStringList companies = chosen(m_qCom); !companies.isEmpty()) c.sql(QStringLiteral(" AND ")).inList(field("ComNo"), companies);
    if (const QStringList types = chosen(m_qType); !types.isEmpty()) c.sql(QStringLiteral(" AND ")).inList(field("AccountTypeNo"), types);
    if (m_qBankCash && m_qBankCash->currentIndex() == 1) c.sql(QStringLiteral(" AND (BankCashMark = 1)"));
    if (m_qBankCash && m_qBankCash->currentIndex() == 2) c.sql(QStringLiteral(" AND (BankCashMark = 0)"));
    // Keepers are held in TAC010, several to an account if need be, so they are matched by a
    // subquery; a join would repeat an account for each matching keeper.
    if (const QStringList keepers = chosen(m_qKeeper); !keepers.isEmpty())
        c.sql(QStringLiteral(" AND AccountNo IN (SELECT AccountNo FROM TAC010 WHERE ")).inList(field("EmpNo"), keepers).sql(QStringLiteral(")"));
    return c;
}

// Does nothing while a record is being appended or edited, so a changed filter cannot replace the
// list underneath the entry. SetFormState also disables the filters for that time.
void TTAC009Form::QueryAccounts()
{
    if (FormState == FormStates::Append || FormState == FormStates::Edit) return;
    ReadListUnderCondition();
}

// Joins the names of an account's keepers with semicolons in the order of their employee numbers
// and remembers the result per account. Only keepers whose StopUseState is 1 are named, which is
// also the value InitNewRecord gives an account in use.
QString TTAC009Form::KeeperNames(const QString& accountNo)
{
    if (const QString cached = m_keeperNames.value(accountNo); !cached.isEmpty()) return cached;
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT EmpNm FROM VAC010 WHERE AccountNo = :No AND StopUseState = 1 ORDER BY EmpNo"),
                                {{QStringLiteral("No"), Variant(accountNo)}});
    QStringList names;
    for (; !rows->Eof(); rows->Next()) names << rows->Fields(0).AsString().trimmed();
    const QString joined = names.join(u';');
    m_keeperNames.insert(accountNo, joined);
    return joined;
}

void TTAC009Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // A list that is already open by now, for instance because a caller read it beforehand, is not
    // read a second time.
    if (!datasetResult.Active()) QueryAccounts();
}

// Runs for each dataset the form opens and tells them apart by address. The list gets its hidden
// columns, texts and number formats, and its reopening empties the cache of keeper names; the
// master gets the links that make the controls follow its fields.
void TTAC009Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, QStringLiteral("VAC009"));
    if (&dataSet == &datasetResult) {
        for (const char* hidden : {"ID", "AccountNo", "AccountTypeNo", "ComNo", "BankCashMark", "FBankCashMark", "ProvinceName", "CityName",
                                   "TotalAccountMark", "Rate", "AccountSn", "MoneyKindNo", "SoonPayAccountMark"})
            if (TField* f = dataSet.FindField(field(hidden))) f->SetVisible(false);
        if (TField* kind = dataSet.FindField(field("OpenAccountBankKindNo")))
            kind->OnGetText.add([](TField& f, QString& text, bool) {
                text = f.IsNull() ? QString() : f.AsInteger() == 1 ? QStringLiteral("工商银行") : QStringLiteral("其他银行");
            });
        for (const char* money : {"AccountStartBalance", "BookMoneyStartBalance", "AccountEndBalance"})
            if (TField* f = dataSet.FindField(field(money))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
        m_keeperNames.clear();
        return;
    }
    if (&dataSet != &datasetMaster) return;
    // Links from an earlier opening are dropped first; otherwise they would pile up and one change
    // would run its handler several times.
    m_links.clear();
    const std::pair<const char*, void (TTAC009Form::*)()> follow[] = {{"BankCashMark", &TTAC009Form::bankCashChosen},
                                                                      {"MoneyKindNo", &TTAC009Form::currencyOrCompanyChanged},
                                                                      {"ComNo", &TTAC009Form::currencyOrCompanyChanged},
                                                                      {"AccountStartBalance", &TTAC009Form::startBalanceChanged},
                                                                      {"BookMoneyStartBalance", &TTAC009Form::baseBalanceChanged}};
    for (const auto& [name, method] : follow) {
        // A lambda cannot capture a structured binding before C++20, hence the plain copy of the
        // method pointer.
        const auto handler = method;
        if (TField* f = datasetMaster.FindField(field(name))) m_links.push_back(f->OnChange.connect([this, handler](TField&) { (this->*handler)(); }));
    }
    // A null mark ticks the box as well, so a missing value shows as negative balances not being
    // allowed.
    if (TField* minus = datasetMaster.FindField(field("MinusBalanceMark")))
        m_links.push_back(minus->OnChange.connect([this](TField& f) { m_noMinusBox->setChecked(f.IsNull() || !f.AsBoolean()); }));
}

// Fills a new account with its start values. StopUseState true means the account is in use,
// whatever the name suggests: the companies offered below are likewise those with the value 1. The
// medium is cash only if LocateObject handed over 0; otherwise it is bank.
void TTAC009Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // Holds until the method returns, so the start values below do not set off the balance
    // calculations. bankCashChosen and currencyOrCompanyChanged do not look at this flag and still
    // run for their fields.
    const QScopedValueRollback<bool> quiet(m_following, true);
    const auto set = [this](const char* name, const Variant& v) { datasetMaster.FieldByName(field(name)).SetValue(v); };
    set("StopUseState", Variant(true));
    set("MinusBalanceMark", Variant(false));
    set("TotalAccountMark", Variant(false));
    set("AccountStartBalance", Variant(Currency()));
    set("BookMoneyStartBalance", Variant(Currency()));
    set("BankCashMark", Variant(m_handedMedium == 0 ? 0 : 1));
    if (!m_baseCurrency.isEmpty()) set("MoneyKindNo", Variant(m_baseCurrency));
    // A company handed over by the caller wins, then the one of the last appended account, then
    // the lowest-numbered company in use. The last is kept in m_lastCompany, so the next new
    // record needs no query; if there is none, ComNo stays unset.
    QString company = !m_handedCompany.isEmpty() ? m_handedCompany : m_lastCompany;
    if (company.isEmpty()) {
        auto first = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ComNo FROM TAF022 WHERE StopUseState = 1 ORDER BY ComNo"));
        if (!first->IsEmpty()) company = m_lastCompany = first->Fields(0).AsString().trimmed();
    }
    if (!company.isEmpty()) set("ComNo", Variant(company));
    if (!m_lastType.isEmpty()) set("AccountTypeNo", Variant(m_lastType));
    m_noMinusBox->setChecked(true);
    m_cashBox->setChecked(m_handedMedium == 0);
    applyMedium(m_handedMedium != 0);
    setRate(Currency::fromInt(1));
    currencyOrCompanyChanged();
}

// Opens what an earlier edit locked, lets the base class change the state and only then applies
// the locks of this edit. With the opening after lockUsedAccount, the locks would be undone at
// once.
void TTAC009Form::SetFormState(uint8_t state)
{
    // What an edit locked is open again outside it.
    for (const char* name : {"ComNo", "MoneyKindNo"})
        if (QWidget* w = MasterControl(field(name))) w->setEnabled(true);
    m_bankBox->setEnabled(true);
    m_cashBox->setEnabled(true);
    // FormState still holds the state being left, which tells the end of an append from other
    // returns to browsing. The company and type must be read here, before the base class changes
    // the state; InitNewRecord offers them for the next account.
    if (state == FormStates::Browse && FormState == FormStates::Append) {
        m_lastCompany = current("ComNo");
        m_lastType = current("AccountTypeNo");
    }
    TvqBaseCustomizeTableForm::SetFormState(state);
    const bool entering = state == FormStates::Append || state == FormStates::Edit;
    for (QWidget* w : {static_cast<QWidget*>(m_qCom), static_cast<QWidget*>(m_qBankCash), static_cast<QWidget*>(m_qType),
                       static_cast<QWidget*>(m_qKeeper)})
        w->setEnabled(!entering);
    for (const char* name : {"actSetAccType", "actSetEmpAcc", "actSetAccEmpNm"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setEnabled(!entering);
    if (state == FormStates::Edit) lockUsedAccount();
}

// Sets up the controls for an edit. applyMedium runs for used and unused accounts alike, and as
// the form is then in the edit state, bank details still stored with a cash account are cleared.
void TTAC009Form::lockUsedAccount()
{
    const bool bank = datasetMaster.FieldByName(field("BankCashMark")).AsInteger() != 0;
    applyMedium(bank);
    // Company, medium, currency and total mark of an account a bill names stay as they are.
    if (!IsAccountUsedByBills(current("AccountNo"))) return;
    for (const char* name : {"ComNo", "MoneyKindNo"})
        if (QWidget* w = MasterControl(field(name))) w->setEnabled(false);
    m_bankBox->setEnabled(false);
    m_cashBox->setEnabled(false);
    // A used account without a currency may still be given one; once the field is filled, it is
    // locked at the next edit.
    if (current("MoneyKindNo").isEmpty())
        if (QWidget* w = MasterControl(field("MoneyKindNo"))) w->setEnabled(true);
}

// The unbound boxes and the rate do not follow the dataset by themselves, so they are set here
// after the base class has loaded the record. Without a record, the cash and no-negative-balance
// boxes are ticked.
void TTAC009Form::LoadCurrentBill()
{
    TvqBaseCustomizeTableForm::LoadCurrentBill();
    const QScopedValueRollback<bool> quiet(m_following, true);
    const bool bank = datasetMaster.Active() && !datasetMaster.IsEmpty() && datasetMaster.FieldByName(field("BankCashMark")).AsInteger() != 0;
    m_cashBox->setChecked(!bank);
    m_noMinusBox->setChecked(!(datasetMaster.Active() && !datasetMaster.IsEmpty() && datasetMaster.FieldByName(field("MinusBalanceMark")).AsBoolean()));
    // The rate is taken from the list row because the master has no such column. No list row, no
    // such field or a null gives 1.
    const TField* rate = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FindField(field("Rate")) : nullptr;
    setRate(rate && !rate->IsNull() ? rate->AsCurrency() : Currency::fromInt(1));
    m_rate->setEnabled(current("MoneyKindNo").compare(m_baseCurrency, Qt::CaseInsensitive) != 0);
}

void TTAC009Form::bankCashChosen()
{
    const bool bank = datasetMaster.FieldByName(field("BankCashMark")).AsInteger() != 0;
    m_cashBox->setChecked(!bank);
    applyMedium(bank);
}

// Enables the bank fields for a bank account and disables them for a cash box. For cash it also
// empties them, but only while a record is being entered or changed; mere browsing leaves the
// stored values alone.
void TTAC009Form::applyMedium(bool bank)
{
    for (const char* name : BankFields) {
        if (QWidget* w = MasterControl(field(name))) w->setEnabled(bank);
        if (!bank && (FormState == FormStates::Append || FormState == FormStates::Edit || datasetMaster.State() != dsBrowse))
            if (TField* f = datasetMaster.FindField(field(name)); f && !f->IsNull()) {
                // The form can be in its edit state while the dataset is still browsing, so the
                // dataset is put into edit before the write. Fields that are already null are
                // skipped and do not mark the record as changed.
                if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
                f->SetValue(Variant::null());
            }
    }
    // Province and city have no controls here, so they are only cleared. This step never starts an
    // edit by itself; it joins one already under way.
    if (!bank && datasetMaster.State() != dsBrowse)
        for (const char* name : {"ProvinceName", "CityName"})
            if (TField* f = datasetMaster.FindField(field(name)); f && !f->IsNull()) f->SetValue(Variant::null());
}

// Never returns zero: an empty, unreadable or zero text counts as 1. baseBalanceChanged divides by
// this value and depends on that.
Currency TTAC009Form::Rate() const
{
    const std::optional<Currency> typed = Currency::parse(m_rate->text().trimmed());
    return typed && *typed != Currency() ? *typed : Currency::fromInt(1);
}

void TTAC009Form::setRate(Currency rate)
{
    m_rate->setText(rate.rounded(4).toString());
}

// Looks up the rate at the server's time, not the workstation's. The base currency, or none, gets
// the rate 1, and both the rate and the base-currency balance are then closed to input, since that
// balance equals the start balance. In a foreign currency both are open.
void TTAC009Form::currencyOrCompanyChanged()
{
    // Outside an edit the rate shown belongs to the stored account and must not be replaced by
    // today's.
    if (datasetMaster.State() == dsBrowse) return;
    const QString currency = current("MoneyKindNo");
    const bool base = currency.isEmpty() || currency.compare(m_baseCurrency, Qt::CaseInsensitive) == 0;
    setRate(base ? Currency::fromInt(1)
                 : Currency::fromDouble(GetExchangeRate(currency, m_baseCurrency, GetServerDateTime(&DataModule()->DBConn), &DataModule()->DBConn)));
    m_rate->setEnabled(!base);
    if (QWidget* w = MasterControl(field("BookMoneyStartBalance"))) w->setEnabled(!base);
    startBalanceChanged();
}

// Computes the base-currency balance from the start balance: 500 at a rate of 7.1 gives 3550. A
// null start balance counts as 0.
void TTAC009Form::startBalanceChanged()
{
    if (m_following || datasetMaster.State() == dsBrowse) return;
    // Writing the other balance fires its OnChange at once. Without the flag, baseBalanceChanged
    // would divide the rounded product again and write over the amount just entered. The rollback
    // restores the flag even if SetValue throws.
    const QScopedValueRollback<bool> quiet(m_following, true);
    const TField& start = datasetMaster.FieldByName(field("AccountStartBalance"));
    datasetMaster.FieldByName(field("BookMoneyStartBalance")).SetValue(Variant((start.IsNull() ? Currency() : start.AsCurrency()) * Rate()));
}

// The way back: 3550 entered as base-currency balance at a rate of 7.1 gives a start balance of
// 500. The rate itself stays as it is.
void TTAC009Form::baseBalanceChanged()
{
    if (m_following || datasetMaster.State() == dsBrowse) return;
    const QScopedValueRollback<bool> quiet(m_following, true);
    const TField& book = datasetMaster.FieldByName(field("BookMoneyStartBalance"));
    datasetMaster.FieldByName(field("AccountStartBalance")).SetValue(Variant((book.IsNull() ? Currency() : book.AsCurrency()) / Rate()));
}

// Recalculates with each keystroke, but only once the text is a number other than zero. On the way
// to 0.14 the first 0 is passed over; otherwise Rate would count it as 1 and the balance would
// jump.
void TTAC009Form::rateTyped()
{
    const std::optional<Currency> typed = Currency::parse(m_rate->text().trimmed());
    if (typed && *typed != Currency()) startBalanceChanged();
}

// Once the input is left, an empty, unreadable or zero rate becomes a visible 1 and the balance is
// computed with it. A valid rate needs nothing here, as rateTyped has already used it.
void TTAC009Form::rateLeft()
{
    const std::optional<Currency> typed = Currency::parse(m_rate->text().trimmed());
    if (!typed || *typed == Currency()) {
        setRate(Currency::fromInt(1));
        startBalanceChanged();
    }
}

// After the base class agrees, an account that still has keepers in TAC010 is refused and the user
// is told so. Where creators become keepers this test is skipped: such accounts have a keeper from
// the start, and SetPope hides the actions that could remove one.
bool TTAC009Form::FormDeleteBefore()
{
    if (!TvqBaseCustomizeTableForm::FormDeleteBefore()) return false;
    if (m_creatorKeeps) return true;
    auto keepers = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT 1 FROM TAC010 WHERE AccountNo = :No"),
                                   {{QStringLiteral("No"), Variant(datasetResult.FieldByName(field("AccountNo")).AsString().trimmed())}});
    if (keepers->IsEmpty()) return true;
    MessageBox(this, GetPhrase(7242), GetPhrase(7008) + QStringLiteral("(7242)"), MB_OK | MB_ICONINFORMATION);
    return false;
}

// The base class is reached only if the account's end balance is zero. The rule checks that on the
// database connection by account number, while the message shows the figure of the list row.
void TTAC009Form::SetStopUse()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    const QString no = datasetResult.FieldByName(field("AccountNo")).AsString().trimmed();
    if (!TTAC009Rule::IsAccountEndBalanceZero(DataModule()->DBConn, no)) {
        MessageBox(this, QString(GetPhrase(7626)).replace(QStringLiteral("%s"), datasetResult.FieldByName(field("AccountEndBalance")).DisplayText()),
                   GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TvqBaseCustomizeTableForm::SetStopUse();
}

// Takes start values from the form that opens this one, as two comma-separated lists matched by
// position. "ComNo,BankCashValue" with "01,0" makes the next new record a cash account of company
// 01. A missing value counts as empty, and a value cannot itself contain a comma. It must run
// before the append, as InitNewRecord reads what is kept here.
void TTAC009Form::LocateObject(const QString& names, const Variant& values)
{
    const QStringList keys = names.split(u','), given = values.toString().split(u',');
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QString key = keys[i].trimmed(), value = i < given.size() ? given[i].trimmed() : QString();
        if (key.compare(u"ComNo", Qt::CaseInsensitive) == 0) m_handedCompany = value;
        else if (key.compare(u"BankCashValue", Qt::CaseInsensitive) == 0) m_handedMedium = value == u"0" ? 0 : 1;
        else if (key.compare(u"IFShowBankCash", Qt::CaseInsensitive) == 0 && value == u"0")
            for (const char* name : {"BankCashMarkRg1", "BankCashMarkRg", "labBankCashMarkRg1", "labBankCashMarkRg"})
                if (QWidget* w = panSingleTable()->findChild<QWidget*>(QString::fromLatin1(name))) w->setVisible(false);
    }
}

// Opens the account types as a modal form. Types may have been changed there, so the filter, the
// input's lookup and the list are all read again. A null result is reported as a missing
// permission, and the refresh after it does no more than repeat the reading.
void TTAC009Form::setAccountTypes()
{
    std::unique_ptr<QWidget> types(OpenObjectFormByCode(*DataModule(), QStringLiteral("TAC011"), OpenModal));
    if (!types)
        MessageBox(this, QStringLiteral("不具有\"设置账户类型编码\"权限"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    m_qType->RefreshItems(false);
    if (auto* lookup = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(field("AccountTypeNo")))) lookup->Reload();
    QueryAccounts();
}

} // namespace orvia::modules::cash
