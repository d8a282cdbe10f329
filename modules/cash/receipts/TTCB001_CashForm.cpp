/*
 * Enters, lists, confirms and adjusts money receipts; one form class serves cash receipts, and a
 * thin subclass with another bill kind serves bank receipts. While a receipt is entered, the field
 * handlers connected in DataSetOpened keep amounts, rate, currency, payer and ticked entries in
 * step. The query bar and the query panel turn their controls into SQL conditions for the list,
 * and the ByNumber methods load one bill and run an action on it for a caller. Guard flags stop a
 * change made by code from being taken for the user's. What the save needs beyond the bound
 * fields, such as ticked entries, plan row and rate, is handed to the rule object.
 */
#include "modules/cash/receipts/TTCB001_CashForm.h"
#include "modules/cash/routines/FundBillActions.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/ClosedPeriods.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/tree/VQLookUpTreeView.h"
#include "platform/ui/WaitCursor.h"
#include "framework/forms/TConditionRows.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/controls/trees/TTreeSqlSource.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/data/datamodules/Currencies.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/TvqCodeInputDialog.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "framework/forms/TvqDialog.h"
#include "framework/forms/queryinput/TBillSavedEvent.h"
#include "framework/forms/queryinput/TOutsideBillActions.h"
#include "modules/cash/adjustments/FundBillAdjustments.h"
#include "modules/cash/apportion/ApportRows.h"
#include "modules/cash/apportion/TSumApportForm.h"
#include "modules/cash/dutycentre/DutyCentres.h"
#include "modules/cash/dutycentre/TDutyCenterGJForm.h"
#include "modules/cash/stockgoods/TStockGoodsFund.h"
#include "modules/cash/receipts/TReceiptEntries.h"
#include "modules/cash/receipts/TTBC046QueryDialog_SK.h"
#include "modules/cash/receipts/TTCB001_CashRule.h"
#include "modules/cash/routines/FundRoutines.h"
#include "modules/cash/routines/TEditFormat.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "framework/common/TextSearchConditions.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/GridSelect.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFrame>
#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QRadioButton>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTimer>

#include <utility>

namespace orvia::modules::cash {

namespace {

// Column, table and control names are plain ASCII, so Latin-1 is enough. Chinese captions go
// through fromUtf8 or QStringLiteral instead, since Latin-1 would turn every byte of them into a
// character of its own.
QString field(const char* name) { return QString::fromLatin1(name); }

// What a receipt of a source bill shows.
const QStringList SourceFields = {QStringLiteral("ExteriorMoneySum"), QStringLiteral("Memo")};

// One string built from adjacent literals, so a line that is followed by another must end in a
// comma. Rate is not in this list: LoadCurrentBill() reads it with a query of its own, and
// CheckBeforePost() hands it to the rule as ReceivedRate.
const char* const MasterFields =
    "GathBN,BlKindNo,GathPayTypeNo,OtherGathPayClsNo,ComNo,AccountNo,OperationDeptNo,OperationEmpNo,RecManNo,AffirmManNo,AffirmDt,RecDt,"
    "SquareDt,BankCashMark,BankSquareNo,SquareManTypeNo,SquareManNo,SquareManTempName,SquareSum,Memo,RelevancyBlNo,BlProcStateNo,"
    "BlActStateNo,RelevancyMark,RelevancyShiftToMark,MoneyGathPayTypeNo,MoneyKindNo,ExteriorMoneySum,ProjNo,ContractBN,ContractNo,"
    "OriginBlKindNo,DutyCenterNo";

} // namespace

// The kind decides two things here: which half of the list view is read (BankCashMark 1 for
// "TCB001_2", otherwise 0) and which rule class is used. A kind other than "TCB001_2" is therefore
// treated as cash in both places.
TBillFormDescriptor TTCB001_CashForm::Describe(const QString& kind)
{
    TBillFormDescriptor d;
    d.BillKind = kind;
    d.BillNoField = field("GathBN");
    d.Master = {field("TCB001"), QStringLiteral("SELECT * FROM TCB001"), QString::fromLatin1(MasterFields), field("ID")};
    // The list comes from the view and is keyed by the receipt number, while the record being
    // edited comes from the table and is keyed by ID. Code that looks a receipt up in the list
    // therefore uses GathBN.
    d.Result = {field("VCB001"),
                QStringLiteral("SELECT * FROM VCB001 WHERE BankCashMark = %1").arg(kind == u"TCB001_2" ? 1 : 0), {}, field("GathBN")};
    d.Lookups = {{field("ComNo"), field("TAF022")},        {field("AccountNo"), field("TAC009")},
                 {field("SquareManTypeNo"), field("TAS021")}, {field("SquareManNo"), field("VAF120")},
                 {field("OperationDeptNo"), field("TAF066_1")},
                 {field("OperationEmpNo"), field("TAF074")}, {field("MoneyGathPayTypeNo"), field("TCB016")}};
    d.MoneyFields = {field("SquareSum"), field("ExteriorMoneySum")};
    // A rule class named here has to derive from TTCB001_CashRule: CreateRule() and ReceiptRule()
    // reach it through static_cast, which does not check the type at run time.
    d.Rule = kind == u"TCB001_2" ? RuleOf<TTCB001_BankRule>() : RuleOf<TTCB001_CashRule>();
    return d;
}

TTCB001_CashForm::TTCB001_CashForm(QWidget* parent) : TTCB001_CashForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TCB001_CashForm"));
    setWindowTitle(QStringLiteral("现金收款单"));
}

// Both kinds are built here, once the base holds the descriptor that build() reads to choose the
// account list and the bank fields. A virtual method called from build() runs in the version of
// this class, as the bank form's own part does not exist yet at this point.
TTCB001_CashForm::TTCB001_CashForm(const TBillFormDescriptor& descriptor, QWidget* parent) : TvqBaseCustomizeTableForm(descriptor, parent)
{
    build();
}

TTCB001_CashForm::~TTCB001_CashForm() = default;

TTCB001_BankForm::TTCB001_BankForm(QWidget* parent) : TTCB001_CashForm(Describe(QStringLiteral("TCB001_2")), parent)
{
    setObjectName(QStringLiteral("TCB001_BankForm"));
    setWindowTitle(QStringLiteral("银行收款单"));
}

// Controls made by hand here append their row with addRow, so the place of a block among the calls
// decides where its row shows. The row is skipped if the panel's layout is not a form layout; the
// control still exists and the methods that use it go on working.
void TTCB001_CashForm::build()
{
    MasterEdit(field("GathBN"), QStringLiteral("单据编号:"))->setEnabled(false);
    MasterLookup(field("ComNo"), field("TAF022"), QStringLiteral("收款公司:"));
    // The accounts of the form's kind that money is received on: not the total accounts.
    MasterLookup(field("AccountNo"), Descriptor().BillKind == u"TCB001_2" ? field("StandardAccountNoYH") : field("StandardAccountNoXJ"),
                 QStringLiteral("收款账户:"));
    // The bank's name and number belong to the account's row in TAC009, not to the receipt, so
    // these two are plain edits without a data link. showAccountBank() fills them, and takes a
    // null m_accountBank as the sign that the form is for cash.
    if (Descriptor().BillKind == u"TCB001_2") {
        const auto shown = [this](const char* name, const char* caption) {
            auto* edit = new QLineEdit(panSingleTable());
            edit->setObjectName(QString::fromLatin1(name));
            edit->setEnabled(false);
            auto* label = new QLabel(QString::fromUtf8(caption), panSingleTable());
            label->setObjectName(QStringLiteral("lab") + QString::fromLatin1(name));
            if (auto* rows = qobject_cast<QFormLayout*>(panSingleTable()->layout())) rows->addRow(label, edit);
            return edit;
        };
        m_accountBank = shown("DBAccountBank", "收款银行:");
        m_accounts = shown("DBAccounts", "收款账号:");
    }
    // Who pays: an outside unit, an employee or a company of the group.
    // The radio stands in a box of its own: the box is what the form opens and closes, whatever the
    // radio's data link says of itself.
    auto* payerBox = new QWidget(panSingleTable());
    // The name is a three-letter prefix and the field name. SetFromSourceMode() cuts the first
    // three characters from the names of the panel's direct children and compares the rest with
    // field names, so the box stands for the field there.
    payerBox->setObjectName(QStringLiteral("edtSquareManTypeNo"));
    auto* payerType = new TDBRadioGroup(QString(), payerBox);
    payerType->setObjectName(QStringLiteral("rgSquareManTypeNo"));
    auto* payerRow = new QHBoxLayout(payerBox);
    payerRow->setContentsMargins(0, 0, 0, 0);
    payerRow->addWidget(payerType);
    payerType->setItems({QStringLiteral("外部单位"), QStringLiteral("员工"), QStringLiteral("公司")});
    // The codes stand in the order of the captions: the second radio, "员工", stores YG.
    // followPayerType() builds the name of the payer list from these codes, and ChooseContract()
    // demands WLDW, so a new type has to be added there as well.
    payerType->setValues({QStringLiteral("WLDW"), QStringLiteral("YG"), QStringLiteral("GS")});
    payerType->setColumns(3);
    payerType->setDataSource(DataSourceMaster());
    payerType->setDataField(field("SquareManTypeNo"));
    auto* payerTypeLabel = new QLabel(QStringLiteral("付款人类型:"), panSingleTable());
    payerTypeLabel->setObjectName(QStringLiteral("labSquareManTypeNo"));
    if (auto* rows = qobject_cast<QFormLayout*>(panSingleTable()->layout())) rows->addRow(payerTypeLabel, payerBox);
    MasterLookup(field("SquareManNo"), field("VAF120"), QStringLiteral("付款单位:"));
    MasterEdit(field("SquareManTempName"), QStringLiteral("临时名称:"));
    // The current-account type: a kind ("F" and its number) or a class of kind 3 or 4, in one tree.
    m_typeCombo = new TvqLookUpComboBox2(panSingleTable());
    m_typeCombo->setObjectName(QStringLiteral("cmbGathPayTypeNo"));
    m_typeCombo->setDispatchCode(QStringLiteral("TAS025_TAC008"));
    auto* typeLabel = new QLabel(QStringLiteral("往来类型:"), panSingleTable());
    typeLabel->setObjectName(QStringLiteral("labGathPayTypeNo"));
    if (auto* rows = qobject_cast<QFormLayout*>(panSingleTable()->layout())) rows->addRow(typeLabel, m_typeCombo);
    // The combo has no data link because one choice fills two fields: typeChosen() splits its ID
    // into GathPayTypeNo and OtherGathPayClsNo, and showType() joins them again. The ID "F2", for
    // example, is stored as kind 2 with an empty class.
    connect(m_typeCombo, &TvqLookUpComboBox2::VQOnChange, this, [this] { typeChosen(); });
    // The type combo and the bank fields are not bound to the record, so they have to be filled
    // again by hand when the master dataset moves to another row.
    m_scrolled = datasetMaster.AfterScroll.connect([this](TDataSet&) {
        showType();
        showAccountBank();
    });
    MasterLookup(field("MoneyGathPayTypeNo"), field("TCB016"), QStringLiteral("收付类型:"));
    TEditFormat::Guard(*MasterEdit(field("ExteriorMoneySum"), QStringLiteral("收款金额:")));
    // The currency follows the receiving account.
    MasterEdit(field("MoneyKindNo"), QStringLiteral("币种:"))->setEnabled(false);
    m_rate = new QLineEdit(panSingleTable());
    m_rate->setObjectName(QStringLiteral("Rate"));
    auto* rateLabel = new QLabel(QStringLiteral("汇率:"), panSingleTable());
    rateLabel->setObjectName(QStringLiteral("labRate"));
    if (auto* rows = qobject_cast<QFormLayout*>(panSingleTable()->layout())) rows->addRow(rateLabel, m_rate);
    // textEdited is sent for the user's typing and not for setText(), so the SetRate() calls made
    // by the other handlers do not come back through rateTyped(). The base amount follows while
    // the user types; an unusable rate is put right when the field is left.
    connect(m_rate, &QLineEdit::textEdited, this, [this] { rateTyped(); });
    connect(m_rate, &QLineEdit::editingFinished, this, [this] { rateLeft(); });
    SetRate(Currency::fromInt(1));
    TEditFormat::Guard(*MasterEdit(field("SquareSum"), QStringLiteral("本币金额:")));
    MasterEdit(field("SquareDt"), QStringLiteral("到账日期:"));
    MasterEdit(field("BankSquareNo"), QStringLiteral("结算编号:"));
    MasterLookup(field("OperationDeptNo"), field("TAF066_1"), QStringLiteral("业务部门:"));
    MasterLookup(field("OperationEmpNo"), field("TAF074"), QStringLiteral("业务人员:"));
    MasterLookup(field("DutyCenterNo"), field("TCB026_2"), QStringLiteral("责任中心:"));
    // The contract is chosen in its picker; a typed contract number has no contract bill.
    MasterEdit(field("ContractBN"), QStringLiteral("合同编码:"))->setReadOnly(true);
    auto* contract = new QPushButton(QStringLiteral("选择合同"), panSingleTable());
    contract->setObjectName(QStringLiteral("btnContractBN"));
    if (auto* rows = qobject_cast<QFormLayout*>(panSingleTable()->layout())) rows->addRow(QString(), contract);
    connect(contract, &QPushButton::clicked, this, [this] { ChooseContract(); });
    MasterEdit(field("ContractNo"), QStringLiteral("合同号:"))->installEventFilter(this);
    MasterEdit(field("Memo"), QStringLiteral("备注:"));
    MasterEdit(field("RecManNo"), QStringLiteral("制单人:"))->setEnabled(false);
    MasterEdit(field("RecDt"), QStringLiteral("制单日期:"))->setEnabled(false);

    // Below the receipt, the payer's open entries it may settle.
    m_entries = new TReceiptEntries(panSingleTable());
    if (auto* rows = qobject_cast<QFormLayout*>(panSingleTable()->layout())) rows->addRow(m_entries->Panel2());
    m_entries->RefuseType = [this] {
        MessageBox(this, GetPhrase(7017) + u'\n', GetPhrase(1009) + QStringLiteral("(7017)"), MB_OK | MB_ICONINFORMATION);
    };
    m_entries->TypeChosen = [this](const QString& type) {
        if (!entering()) return;
        const QScopedValueRollback<bool> quiet(m_settingAmounts, true);
        datasetMaster.FieldByName(field("GathPayTypeNo")).SetValue(type);
        // The class has to go when a kind is chosen: showType() prefers a class to a kind, so one
        // left from before would still be shown in the combo in place of the new kind.
        datasetMaster.FieldByName(field("OtherGathPayClsNo")).SetValue(Variant::null());
    };
    m_entries->Changed = [this] { applyEntryTotals(); };

    // The adjustment actions are made before the toolbar button of the confirmation, and the query
    // panel before the query bar, whose condition and hand-over methods read the panel's controls.
    buildAdjustments();
    buildQueryPanel();
    buildQueryBar();
    m_outside = std::make_unique<TOutsideBillActions>(*this, Descriptor().BillKind, Descriptor().Result.TableName, field("GathBN"));

    // The input form's own "收款确认"/"取消收款" carry the kind's handles 210/211: they are what the
    // operator's rights show or hide, so the receipt's confirmation runs behind them.
    ActOk = Action(QStringLiteral("ActOk"));
    ActOk->OnExecute = [this](TAction*) { startConfirm(); };
    ActCancelOk = Action(QStringLiteral("ActCancelOk"));
    ActCancelOk->OnExecute = [this](TAction*) { cancelConfirm(); };
    m_confirmButton = new QToolButton(this);
    m_confirmButton->setObjectName(QStringLiteral("ToolButton13"));
    m_confirmButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_confirmButton->setDefaultAction(ActOk);
    // addWidget() returns the action that stands for the button in the toolbar. It is kept because
    // a widget placed in a QToolBar is shown and hidden through that action, as
    // RefreshActionStates() does.
    if (ToolBar()) m_confirmSlot = ToolBar()->addWidget(m_confirmButton);
}

// A null rule stays null through the cast, which is why the callers test the result before they
// use it.
TTCB001_CashRule* TTCB001_CashForm::ReceiptRule() const { return static_cast<TTCB001_CashRule*>(GetRule()); }

std::unique_ptr<TRule> TTCB001_CashForm::CreateRule()
{
    auto rule = TvqBaseCustomizeTableForm::CreateRule();
    // The flag may be set before or after the rule exists: a rule made later takes it over here,
    // and SetFromSourceMode() writes it to one that is already there.
    static_cast<TTCB001_CashRule*>(rule.get())->FromSource = m_fromSource;
    return rule;
}

// Gives the trimmed text of a master field, and an empty string when the dataset is closed or has
// no such field. The caller cannot tell these cases from an empty value, which suits the
// comparisons and tests for emptiness it is used in.
QString TTCB001_CashForm::current(const char* name) const
{
    const TField* f = datasetMaster.Active() ? datasetMaster.FindField(field(name)) : nullptr;
    return f ? f->AsString().trimmed() : QString();
}

// Fills a new receipt in a set order: the defaults first, then the rule's leftovers from the
// receipt before, then currency and rate, and last the controls that are not bound to a field. The
// party type falls back to WLDW when no receipt has been appended in this form yet.
void TTCB001_CashForm::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    m_payerBefore.clear(); // a new receipt has had no payer yet
    TADOConnection& conn = DataModule()->DBConn;
    const Variant today(GetServerDateTime(&conn).datePart());
    const auto set = [this](const char* name, const Variant& v) { datasetMaster.FieldByName(field(name)).SetValue(v); };
    set("BankCashMark", Variant(BankCashMark()));
    set("RecDt", today);
    set("SquareDt", today);
    set("RecManNo", DataModule()->LoginInfo.HandlerNo.isEmpty() ? Variant::null() : Variant(DataModule()->LoginInfo.HandlerNo));
    // A new receipt takes the kinds of the last one appended here.
    set("GathPayTypeNo", m_lastType);
    set("OtherGathPayClsNo", m_lastClass);
    set("MoneyGathPayTypeNo", m_lastFundType);
    set("SquareManTypeNo", m_lastPartyType.isNull() || m_lastPartyType.toString().isEmpty() ? Variant(QStringLiteral("WLDW")) : m_lastPartyType);
    set("BlActStateNo", QStringLiteral("Active"));
    set("BlProcStateNo", QStringLiteral("REA"));
    set("GathBN", GetRule()->GetNewBillNo());
    // The rule outlives a single receipt, so the entries ticked and the plan row chosen for the
    // one before have to be taken out here. A plan row of -1 means that no row of a contract's
    // plan is being paid.
    if (TTCB001_CashRule* rule = ReceiptRule()) {
        rule->LinkedEntries.clear();
        rule->LinkedEntriesSet = false;
        rule->PlanRow = -1;
    }
    // Fields locked for the bill handled before must not stay locked for a new one.
    // FormEditBefore() and FinishFillFromSource() fill these again when the receipt calls for it.
    m_fixedFields.clear();
    m_typeLocked = false;
    // In the base currency until an account says otherwise.
    m_baseCurrency = GetSysCfgText(QStringLiteral("BWB"), &conn).trimmed();
    m_foreignCurrencies = IsFunctionInUse(QStringLiteral("60"), &conn);
    {
        // The currency is written with entering() held false: currencyChosen() then refreshes the
        // visible fields and stops, without looking up an exchange rate or computing a base amount
        // for a receipt that has no amount yet. The rate is set to 1 right after.
        const QScopedValueRollback<bool> quiet(m_settingAmounts, true);
        set("MoneyKindNo", m_baseCurrency.isEmpty() ? Variant::null() : Variant(m_baseCurrency));
    }
    SetRate(Currency::fromInt(1));
    showRateFields();
    showType();
}

void TTCB001_CashForm::LoadCurrentBill()
{
    TvqBaseCustomizeTableForm::LoadCurrentBill();
    if (!datasetMaster.Active() || datasetMaster.IsEmpty()) return;
    // The plan row is not a field of the master record, so the rule looks it up by the receipt's
    // number. Without this an edited receipt would keep the plan row of the bill handled before.
    if (TTCB001_CashRule* rule = ReceiptRule()) rule->PlanRow = rule->StoredPlanRow(current("GathBN"));
    // The rate a stored receipt was received at.
    const TField& received = datasetMaster.FieldByName(field("ExteriorMoneySum"));
    const TField& base = datasetMaster.FieldByName(field("SquareSum"));
    auto stored = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT Rate FROM TCB001 WHERE GathBN = :No"),
                                  {{QStringLiteral("No"), Variant(current("GathBN"))}});
    // A stored rate is used when there is one other than 0. Otherwise the rate is worked out from
    // the two amounts: 200.00 received with a base amount of 1420.00 gives 7.1000. If an amount is
    // missing or nothing was received, the rate is 1, which also avoids a division by zero.
    if (!stored->IsEmpty() && !stored->Fields(0).IsNull() && stored->Fields(0).AsCurrency() != Currency()) SetRate(stored->Fields(0).AsCurrency());
    else SetRate(received.IsNull() || base.IsNull() || received.AsCurrency() == Currency() ? Currency::fromInt(1) : base.AsCurrency() / received.AsCurrency());
    if (DataModule()) {
        m_baseCurrency = GetSysCfgText(QStringLiteral("BWB"), &DataModule()->DBConn).trimmed();
        m_foreignCurrencies = IsFunctionInUse(QStringLiteral("60"), &DataModule()->DBConn);
    }
    showRateFields();
}

// For these source kinds the ticks in the entries panel are not passed to the rule by
// reloadEntries(), applyEntryTotals() or CheckBeforePost(), so what the rule holds from the source
// bill stays. A kind added here is also locked by FinishFillFromSource() as a sale.
bool TTCB001_CashForm::sourceSettles() const
{
    const QString source = current("OriginBlKindNo");
    return source == u"TBC003" || source == u"TBC001_2" || source == u"TBC003_4";
}

// The test with which the field handlers tell the user's entry from other changes. It is false
// outside Append and Edit, and also while code holds m_settingAmounts. Without that second part an
// amount would set the base amount, the base amount would set the rate again, and so on in a
// circle.
bool TTCB001_CashForm::entering() const
{
    return !m_settingAmounts && (GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit);
}

// The rate lives in the edit's text and nowhere else while a receipt is entered. Text that cannot
// be read as a number gives 0, and the callers treat 0 as "no usable rate".
Currency TTCB001_CashForm::Rate() const
{
    const auto rate = m_rate ? Currency::parse(m_rate->text().trimmed()) : std::nullopt;
    return rate ? rate->rounded(4) : Currency();
}

void TTCB001_CashForm::SetRate(Currency rate)
{
    if (!m_rate) return;
    // Four decimals always, as the rate is kept.
    const int64_t scaled = rate.rounded(4).scaled();
    // Sign and digits are handled apart because the whole part of a small negative number is 0 and
    // would lose its minus. A scaled value of 71000 gives whole 7 and part 1000, shown as
    // "7.1000"; -5000 gives "-0.5000". The part is padded to four digits, so 7.05 shows as
    // "7.0500" and not "7.500".
    const int64_t whole = (scaled < 0 ? -scaled : scaled) / Currency::Scale, part = (scaled < 0 ? -scaled : scaled) % Currency::Scale;
    m_rate->setText(QStringLiteral("%1%2.%3").arg(scaled < 0 ? QStringLiteral("-") : QString()).arg(whole).arg(part, 4, 10, QLatin1Char('0')));
}

void TTCB001_CashForm::showRateFields()
{
    // With foreign currencies in use, the base amount and the rate show for a receipt in another currency only.
    const QString kind = current("MoneyKindNo");
    // An empty currency counts as the base currency, so with foreign currencies in use a receipt
    // without one hides both fields. When they are not in use, both stay visible whatever the
    // currency says.
    const bool foreign = m_foreignCurrencies && !kind.isEmpty() && kind.compare(m_baseCurrency, Qt::CaseInsensitive) != 0;
    const bool show = !m_foreignCurrencies || foreign;
    auto* rows = qobject_cast<QFormLayout*>(panSingleTable()->layout());
    // setRowVisible() takes the label away together with its field. Hiding the control alone would
    // leave the label standing in the form.
    for (QWidget* w : {static_cast<QWidget*>(m_rate), MasterControl(field("SquareSum"))})
        if (w && rows) rows->setRowVisible(w, show);
}

// Starts a chain: the account sets MoneyKindNo, whose change runs currencyChosen(), which looks up
// the rate and then has the base amount computed again. An account without a currency of its own
// falls back to the base currency.
void TTCB001_CashForm::accountChosen()
{
    if (!entering()) return;
    // The account's currency while foreign currencies are in use, else the base currency.
    QString kind = m_baseCurrency;
    if (m_foreignCurrencies && !current("AccountNo").isEmpty())
        if (const QString own = GetAccountCurrency(DataModule()->DBConn, current("AccountNo")); !own.isEmpty()) kind = own;
    datasetMaster.FieldByName(field("MoneyKindNo")).SetValue(kind.isEmpty() ? Variant::null() : Variant(kind));
}

void TTCB001_CashForm::showAccountBank()
{
    if (!m_accountBank || !DataModule()) return;
    // Bank and number start empty and are written in every case, so an account that is missing or
    // has no row clears what the account before had shown. There is no test of entering() here,
    // since browsed receipts show them too.
    const QString account = datasetMaster.Active() ? current("AccountNo") : QString();
    QString bank, number;
    if (!account.isEmpty()) {
        auto row = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT OpenAccountBank, Accounts FROM TAC009 WHERE AccountNo = :No"),
                                   {{QStringLiteral("No"), Variant(account)}});
        if (!row->IsEmpty()) {
            bank = row->Fields(0).AsString().trimmed();
            number = row->Fields(1).AsString().trimmed();
        }
    }
    m_accountBank->setText(bank);
    m_accounts->setText(number);
}

void TTCB001_CashForm::currencyChosen()
{
    // This stands before the entering() test so that the rate and base amount also appear or
    // vanish while receipts are only being looked at.
    showRateFields();
    if (!entering()) return;
    const QString kind = current("MoneyKindNo");
    const TField& day = datasetMaster.FieldByName(field("RecDt"));
    // The base currency has the rate 1 without a look-up. Another currency takes the rate of the
    // day the receipt was made (RecDt), not the day the money arrived, and the server's date if
    // that field is empty.
    const double rate = kind.isEmpty() || kind.compare(m_baseCurrency, Qt::CaseInsensitive) == 0
                            ? 1.0
                            : GetExchangeRate(kind, m_baseCurrency, day.IsNull() ? GetServerDateTime(&DataModule()->DBConn) : day.AsDateTime(),
                                              &DataModule()->DBConn);
    // The rate has to be in its edit before receivedChanged() runs, because that method reads it
    // back through Rate() to compute the base amount.
    SetRate(Currency::fromDouble(rate));
    receivedChanged();
}

void TTCB001_CashForm::receivedChanged()
{
    if (!entering()) return;
    // The base amount is the amount received at the rate.
    const TField& received = datasetMaster.FieldByName(field("ExteriorMoneySum"));
    // The write to SquareSum fires baseChanged(), which would work the rate out again from a
    // rounded product. For example 0.0033 at 7.1234 is kept as 0.0235, and dividing back would
    // turn the rate into 7.1212. The flag keeps the rate as it was given.
    const QScopedValueRollback<bool> quiet(m_settingAmounts, true);
    TField& base = datasetMaster.FieldByName(field("SquareSum"));
    if (received.IsNull()) base.SetValue(Variant::null());
    else base.SetAsCurrency(received.AsCurrency() * Rate());
}

void TTCB001_CashForm::baseChanged()
{
    if (!entering()) return;
    // A typed base amount sets the rate it was received at.
    const TField& received = datasetMaster.FieldByName(field("ExteriorMoneySum"));
    const TField& base = datasetMaster.FieldByName(field("SquareSum"));
    const bool none = received.IsNull() || received.AsCurrency() == Currency();
    // Goes the other way from receivedChanged(): 100.00 received and 712.00 typed as the base
    // amount give the rate 7.1200. With nothing received there is nothing to divide by, so the
    // rate becomes 1; an empty base amount gives a rate of 0.
    SetRate(none ? Currency::fromInt(1) : (base.IsNull() ? Currency() : base.AsCurrency()) / received.AsCurrency());
}

void TTCB001_CashForm::rateTyped()
{
    // While a rate is being typed it passes through states such as an empty field or "0." that
    // read as 0. These are ignored, so the base amount does not drop to nothing between two
    // keystrokes.
    if (!entering() || Rate() == Currency()) return;
    const TField& received = datasetMaster.FieldByName(field("ExteriorMoneySum"));
    const QScopedValueRollback<bool> quiet(m_settingAmounts, true);
    // The form can be in its edit state while the dataset is still browsing, and a field takes a
    // value when its dataset is in an editing state. The other methods that write fields repeat
    // this step for the same reason.
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    TField& base = datasetMaster.FieldByName(field("SquareSum"));
    const Currency sum = (received.IsNull() ? Currency() : received.AsCurrency()) * Rate();
    // A new receipt shows no base amount rather than 0.
    if (sum == Currency() && GetFormState() == FormStates::Append) base.SetValue(Variant::null());
    else base.SetAsCurrency(sum);
}

void TTCB001_CashForm::rateLeft()
{
    // A rate that is empty, unreadable or 0 counts as 1 once the field is left. CheckBeforePost()
    // makes the same replacement for the rate it gives to the rule.
    if (Rate() == Currency()) SetRate(Currency::fromInt(1));
}

void TTCB001_CashForm::SetFormState(uint8_t state)
{
    // Both values are worked out before the base class acts, so that barToPanel() runs on the
    // change into QueryInput and not when the state is set again while the panel is open.
    // Otherwise conditions the user had already entered would be overwritten with the bar's.
    const bool opening = state == FormStates::QueryInput && !m_panelOpen;
    m_panelOpen = state == FormStates::QueryInput;
    TvqBaseCustomizeTableForm::SetFormState(state);
    // The query panel opens on the bar's values.
    if (opening) barToPanel();
    if (ActStockGoodsSet) {
        ActStockGoodsSet->setVisible(DataModule() && IsStockGoodsFundOn(DataModule()->DBConn));
        ActStockGoodsSet->setEnabled(state == FormStates::Append || state == FormStates::Edit);
    }
    // A setting asked for belongs to the receipt being entered.
    if ((state == FormStates::Append || state == FormStates::Edit) && ReceiptRule()) ReceiptRule()->StockGoodsFund = {};
    if (state != FormStates::Append && state != FormStates::Edit) {
        if (m_entries) m_entries->Close();
        // The filters set for entry narrow these lists to one company or payer type. A browsed
        // receipt can belong to another, and its value has to be found in the list, so the filters
        // are taken off when entry ends.
        for (const char* name : {"DutyCenterNo", "AccountNo", "SquareManNo", "ComNo"})
            if (auto* combo = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(field(name)))) combo->SetFiltered(false);
        // A browsed receipt's payer, of whichever type, is named from the list of all payers.
        if (auto* payers = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(field("SquareManNo")))) {
            usePayerList(*payers, field("VAF120"));
            payers->IfShowStopItem = false;
        }
        return;
    }
    // From here on the form is in Append or Edit. The base class has set the state already, which
    // matters because followPayerCompany() and followCompanyCentres() test entering(). The false
    // lets a duty centre be filled in where it is empty but leaves a stored one alone.
    followCompanyAccounts();
    followPayerType();
    followCompanyCentres(false);
    if (m_entries) {
        // An edited receipt starts from the entries it settles; a new one from none.
        if (state == FormStates::Edit && ReceiptRule()) {
            // With the rule's list emptied, reloadEntries() has no earlier ticks to pass on.
            // Entries ticked for another receipt would otherwise be carried into this one.
            ReceiptRule()->LinkedEntries.clear();
            ReceiptRule()->LinkedEntriesSet = false;
        }
        m_entries->FirstType.clear();
        reloadEntries();
        if (state == FormStates::Edit && m_entries->Sum().count > 0) applyEntryTotals();
    }
    // Runs after the entries are loaded, because freeEntryFields() and applyEntryTotals() open and
    // close some of the same controls. Closing the fixed fields last makes sure that their lock
    // holds.
    for (const QString& f : m_fixedFields)
        if (QWidget* w = MasterControl(f)) w->setEnabled(false);
    m_typeCombo->setEnabled(!(state == FormStates::Edit && m_typeLocked));
}

void TTCB001_CashForm::typeChosen()
{
    // Without the first test, showType() filling the combo would count as a choice by the user and
    // write the fields back.
    if (m_showingType || (GetFormState() != FormStates::Append && GetFormState() != FormStates::Edit)) return;
    const QString id = m_typeCombo->Value().trimmed();
    Variant kind, cls;
    // An ID with a leading F is a kind: "F3" gives kind 3 and no class. Any other ID is a class,
    // and its kind is read from the GathPayKindNo column of the same row in the combo's list. An
    // empty ID clears both fields.
    if (id.startsWith(u'F')) {
        kind = id.mid(1);
    } else if (!id.isEmpty()) {
        cls = id;
        if (TDataSet* rows = m_typeCombo->GetLookupDataSet())
            kind = rows->Lookup(QStringLiteral("ID"), Variant(id), QStringLiteral("GathPayKindNo"));
    }
    // Both fields must change as one step. After the first write the old class is still in the
    // record, and showType(), which runs on each of the two changes, would put that class back
    // into the combo.
    const QScopedValueRollback<bool> quiet(m_showingType, true);
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    datasetMaster.FieldByName(field("GathPayTypeNo")).SetValue(kind.isNull() || kind.toString().isEmpty() ? Variant::null() : kind);
    datasetMaster.FieldByName(field("OtherGathPayClsNo")).SetValue(cls);
    reloadEntries();
}

// Reads the open entries again for the present company, payer type, payer and current-account
// type, and leaves out nothing of what the rule already knows: the entries ticked so far are
// passed along as the ones to keep. It is called whenever one of these values changes during
// entry.
void TTCB001_CashForm::reloadEntries()
{
    if (!m_entries || !DataModule() || !datasetMaster.Active() || !entering()) return;
    TReceiptEntries::Owner owner{current("ComNo"), current("SquareManTypeNo"), current("SquareManNo"), current("GathPayTypeNo"), current("GathBN")};
    // A receipt generated from a company's payment settles no entries.
    owner.none = datasetMaster.FieldByName(field("RelevancyShiftToMark")).AsInteger() != 0 && owner.partyType == u"GS";
    TTCB001_CashRule* rule = ReceiptRule();
    const QStringList keep = rule ? rule->LinkedEntries.split(u',', Qt::SkipEmptyParts) : QStringList();
    m_entries->Load(DataModule()->DBConn, owner, keep);
    // A sales bill's receipt settles that bill's entry, listed here or not.
    if (rule && !sourceSettles()) rule->SetLinkedEntries(m_entries->TickedList());
    // Opens the amounts, department and employee for typing again, which an earlier set of ticked
    // entries may have closed.
    if (m_entries->Sum().count == 0) freeEntryFields();
}

void TTCB001_CashForm::payerChanged()
{
    // The payer is noted before the tests below, so m_payerBefore stays right even when the change
    // is not the user's. From empty to A nothing is cleared; from A to B the department, employee
    // and contract of A are; choosing B once more changes nothing.
    const QString before = std::exchange(m_payerBefore, current("SquareManNo"));
    // Only a payer changed for another: the first payer of a new receipt, or a bill filled
    // from its source or copied, keeps what was given with it.
    if (!entering() || m_fromSource || before.isEmpty() || before == m_payerBefore) return;
    for (const char* name : {"OperationDeptNo", "OperationEmpNo", "ContractBN", "ContractNo"})
        datasetMaster.FieldByName(field(name)).SetValue(Variant::null());
    for (const char* name : {"OperationDeptNo", "OperationEmpNo"})
        if (QWidget* w = MasterControl(field(name)); w && !m_fixedFields.contains(field(name))) w->setEnabled(true);
    // The plan row belongs to the contract that was just cleared, so it has to go with it.
    if (TTCB001_CashRule* rule = ReceiptRule()) rule->PlanRow = -1;
}

void TTCB001_CashForm::followCompanyAccounts()
{
    if (auto* accounts = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(field("AccountNo")))) {
        accounts->SetFilter(QStringLiteral("ComNo = %1").arg(sql::quotedLiteral(current("ComNo"))));
        accounts->SetFiltered(true);
    }
}

void TTCB001_CashForm::usePayerList(TvqDBLookUpComboBox2& payers, const QString& code)
{
    // An unchanged code means the list is already the right one, so it is not fetched again each
    // time the company or the form's state changes.
    if (payers.DispatchCode() == code) return;
    payers.setDispatchCode(code);
    payers.GetLookupDataSet(); // the new list's items take the old ones' place at once
}

void TTCB001_CashForm::followPayerType()
{
    auto* payers = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(field("SquareManNo")));
    if (!payers) return;
    const QString type = current("SquareManTypeNo").toUpper(), company = current("ComNo");
    // Each kind of payer is chosen from its own list: the outside units in use, every employee
    // (one who left may still hand in money), the group's other companies; no type, no payer.
    const bool known = type == u"WLDW" || type == u"YG" || type == u"GS";
    // A payer of type YG is chosen from the list "VAF120_YG", for example. An unknown or empty
    // type uses the general list, and the filter below, comparing with that same type, then leaves
    // out the payers of the three known types.
    usePayerList(*payers, known ? QStringLiteral("VAF120_") + type : field("VAF120"));
    payers->IfShowStopItem = type == u"YG";
    QString filter = QStringLiteral("SquareManTypeNo = %1").arg(sql::quotedLiteral(known ? type : current("SquareManTypeNo")));
    // A company cannot pay itself, so the receiving company is taken out of the payers.
    // followPayerCompany() does the reverse and takes the paying company out of the receiving
    // ones, so the rule holds whichever of the two is chosen first.
    if (type == u"GS" && !company.isEmpty()) filter += QStringLiteral(" and SquareManNo <> %1").arg(sql::quotedLiteral(company));
    payers->SetFilter(filter);
    payers->SetFiltered(true);
    followPayerCompany();
}

void TTCB001_CashForm::followPayerCompany()
{
    auto* companies = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(field("ComNo")));
    if (!companies) return;
    const QString payer = current("SquareManNo");
    // The filter is needed while a receipt from a company is entered. In every other case it is
    // lifted, so a change of payer type to WLDW or YG offers all companies again.
    const bool company =
        entering() && current("SquareManTypeNo").compare(QLatin1String("GS"), Qt::CaseInsensitive) == 0 && !payer.isEmpty();
    companies->SetFilter(company ? QStringLiteral("ID <> %1").arg(sql::quotedLiteral(payer)) : QString());
    companies->SetFiltered(company);
}

void TTCB001_CashForm::followCompanyCentres(bool replace)
{
    const QString company = current("ComNo");
    if (auto* centres = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(field("DutyCenterNo")))) {
        centres->SetFilter(QStringLiteral("ComNo = %1").arg(sql::quotedLiteral(company)));
        centres->SetFiltered(true);
    }
    // With replace false a centre that is already there is kept and an empty one is filled in;
    // with replace true the company's first centre takes its place. The filter above is set in
    // either case.
    if (!entering() || !DataModule() || (!replace && !current("DutyCenterNo").isEmpty())) return;
    const QString centre = FirstDutyCentre(DataModule()->DBConn, company);
    // Returning when nothing would change keeps the dataset from being put into its editing state
    // without need.
    if (centre == current("DutyCenterNo")) return;
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    datasetMaster.FieldByName(field("DutyCenterNo")).SetValue(centre.isEmpty() ? Variant::null() : Variant(centre));
}

void TTCB001_CashForm::freeEntryFields()
{
    // Nothing ticked: the amounts, the department and the employee are the user's (as far as a source bill left them).
    for (const char* name : {"ExteriorMoneySum", "SquareSum", "OperationDeptNo", "OperationEmpNo"})
        if (QWidget* w = MasterControl(field(name)); w && !m_fixedFields.contains(field(name))) w->setEnabled(true);
}

void TTCB001_CashForm::ChooseContract()
{
    if (!entering()) return;
    // Both refusals come before the picker opens, because the contracts are listed for a company
    // and an outside unit, and the picker does not let the user change either of them.
    if (current("SquareManTypeNo") != u"WLDW") {
        MessageBox(this, QStringLiteral("收款单位为“外部单位”时,才能选择合同号！"), GetPhrase(2008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (current("SquareManNo").isEmpty()) {
        MessageBox(this, QStringLiteral("请先选择付款单位，再选择合同！"), GetPhrase(2008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TTBC046QueryDialog_SK picker(DataModule()->DBConn, this);
    // The choice goes in with the present contract and plan row, so the picker can start on them,
    // and comes back holding the new contract, its plan row and the sum still open.
    TTBC046QueryDialog_SK::Choice choice{current("ComNo"), current("SquareManNo"), current("ContractNo"), current("ContractBN"), Currency()};
    if (TTCB001_CashRule* rule = ReceiptRule()) choice.rowMark = rule->PlanRow;
    // The form is asked again whether it is entering, as the picker ran an event loop of its own
    // in between and the fields below may be written only during entry.
    if (!picker.Execute(current("GathBN"), choice, runContractDialog) || !entering()) return;
    // The receipt is what is left of the contract or of its plan row; only the contract's entries show.
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    datasetMaster.FieldByName(field("ContractBN")).SetValue(choice.blNo);
    datasetMaster.FieldByName(field("ContractNo")).SetValue(choice.contractNo);
    datasetMaster.FieldByName(field("ExteriorMoneySum")).SetAsCurrency(choice.open);
    datasetMaster.FieldByName(field("SquareSum")).SetAsCurrency(choice.open);
    // The rule keeps the plan row beside the record. It has to change together with the contract
    // fields, or the receipt would be counted against a row of another contract.
    if (TTCB001_CashRule* rule = ReceiptRule()) rule->PlanRow = choice.rowMark;
    if (m_entries) m_entries->ShowContract(choice.contractNo);
}

void TTCB001_CashForm::applyEntryTotals()
{
    if (!entering()) return;
    TTCB001_CashRule* rule = ReceiptRule();
    // The rule is told before the test for an empty selection, so that taking away the last tick
    // also reaches it. Otherwise it would still hold the entries ticked before.
    if (rule && !sourceSettles()) rule->SetLinkedEntries(m_entries->TickedList());
    const TReceiptEntries::Totals totals = m_entries->Sum();
    const auto control = [this](const char* name) { return MasterControl(field(name)); };
    if (totals.count == 0) return freeEntryFields();
    // The receipt is the ticked entries' total; the base amount follows through the rate.
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    // This write fires receivedChanged(), which computes the base amount at the current rate. That
    // is why SquareSum is not written here, although it is closed together with the amount.
    datasetMaster.FieldByName(field("ExteriorMoneySum")).SetAsCurrency(totals.sum);
    for (const char* name : {"ExteriorMoneySum", "SquareSum"})
        if (QWidget* w = control(name)) w->setEnabled(false);
    // The department and employee all ticked entries share are the receipt's, else the user's.
    QWidget* dept = control("OperationDeptNo");
    QWidget* emp = control("OperationEmpNo");
    datasetMaster.FieldByName(field("OperationDeptNo")).SetValue(totals.deptNo.isEmpty() ? Variant::null() : Variant(totals.deptNo));
    datasetMaster.FieldByName(field("OperationEmpNo")).SetValue(totals.empNo.isEmpty() ? Variant::null() : Variant(totals.empNo));
    // A department shared by the ticked entries is filled in and closed. The employee is closed
    // when the entries share both. With entries of D1/E1 and D1/E2 the department is fixed as D1,
    // and the employee is emptied and left to the user. An employee shared across different
    // departments is filled in but stays open.
    if (dept) dept->setEnabled(totals.deptNo.isEmpty());
    if (emp) emp->setEnabled(!(dept && !dept->isEnabled() && !totals.empNo.isEmpty()));
    // A negative total brings up a message but is not undone: the amounts are already in the
    // record, and the user can change the ticks.
    if (totals.sum < Currency())
        MessageBox(this, GetPhrase(7027), GetPhrase(1009) + QStringLiteral("(7027)"), MB_OK | MB_ICONINFORMATION);
}

// Joins the two stored fields into the combo's ID. A class wins over a kind, since a receipt with
// a class holds its kind as well: class 0102 with kind 3 shows as "0102", kind 3 alone as "F3",
// and neither as empty.
void TTCB001_CashForm::showType()
{
    if (m_showingType || !datasetMaster.Active()) return;
    const QString cls = current("OtherGathPayClsNo");
    const QString kind = current("GathPayTypeNo");
    const QScopedValueRollback<bool> quiet(m_showingType, true);
    m_typeCombo->SetValue(!cls.isEmpty() ? cls : kind.isEmpty() ? QString() : u'F' + kind);
}

void TTCB001_CashForm::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetMaster) return;
    if (TField* kind = datasetMaster.FindField(field("GathPayTypeNo"))) kind->SetDisplayLabel(QStringLiteral("往来类型"));
    // The links made at the last opening are dropped first, so the list holds the handlers of the
    // fields that are open now.
    m_links.clear();
    for (const char* name : {"GathPayTypeNo", "OtherGathPayClsNo"})
        if (TField* f = datasetMaster.FindField(field(name))) m_links.push_back(f->OnChange.connect([this](TField&) { showType(); }));
    showType();
    // The amounts, the rate and the currency follow each other while a receipt is entered.
    // The entries panel follows the receiving company and the payer.
    const std::pair<const char*, void (TTCB001_CashForm::*)()> follow[] = {{"ExteriorMoneySum", &TTCB001_CashForm::receivedChanged},
                                                                            {"SquareSum", &TTCB001_CashForm::baseChanged},
                                                                            {"AccountNo", &TTCB001_CashForm::accountChosen},
                                                                            {"AccountNo", &TTCB001_CashForm::showAccountBank},
                                                                            {"MoneyKindNo", &TTCB001_CashForm::currencyChosen},
                                                                            {"ComNo", &TTCB001_CashForm::reloadEntries},
                                                                            {"ComNo", &TTCB001_CashForm::companyChanged},
                                                                            {"SquareManTypeNo", &TTCB001_CashForm::reloadEntries},
                                                                            {"SquareManTypeNo", &TTCB001_CashForm::followPayerType},
                                                                            {"SquareManNo", &TTCB001_CashForm::payerChanged},
                                                                            {"SquareManNo", &TTCB001_CashForm::reloadEntries},
                                                                            {"SquareManNo", &TTCB001_CashForm::followPayerCompany}};
    // A field may stand in the table more than once, and its handlers are connected in the order
    // given there. For SquareManNo, payerChanged() comes before reloadEntries(), so what belonged
    // to the old payer is cleared before the new payer's entries are read. A column missing from
    // the dataset is skipped.
    for (const auto& [name, method] : follow) {
        const auto handler = method; // a copy the lambda can hold
        if (TField* f = datasetMaster.FindField(field(name))) m_links.push_back(f->OnChange.connect([this, handler](TField&) { (this->*handler)(); }));
    }
}

// Brings the rule up to date with the form, then checks arrival date and amount. A refusal by the
// base class returns false; the checks made here throw, with the text to be shown as the
// exception's message.
bool TTCB001_CashForm::CheckBeforePost()
{
    if (!TvqBaseCustomizeTableForm::CheckBeforePost()) return false;
    // The ticks are taken over when the panel has rows. An empty panel would give an empty list
    // and wipe out entries that the rule holds from elsewhere.
    if (m_entries && m_entries->HasRows() && ReceiptRule() && !sourceSettles()) ReceiptRule()->SetLinkedEntries(m_entries->TickedList());
    // A typed receipt names the bills it settles; a receipt made from a source bill or a payment keeps what it was made from.
    if (current("OriginBlKindNo").isEmpty() && datasetMaster.FieldByName(field("RelevancyShiftToMark")).AsInteger() == 0) {
        const QString bills = m_entries ? m_entries->TickedBills() : QString();
        datasetMaster.FieldByName(field("RelevancyBlNo")).SetValue(bills.isEmpty() ? Variant::null() : Variant(bills));
    }
    // The rule is never given a rate of 0: an unusable text in the rate field counts as 1, as it
    // does when the field is left.
    if (ReceiptRule()) ReceiptRule()->ReceivedRate = Rate() == Currency() ? Currency::fromInt(1) : Rate();
    const TField& arrived = datasetMaster.FieldByName(field("SquareDt"));
    // An arrival date must be there before the closing check can use it. The money must have
    // arrived after the company's last closed period, so a receipt cannot be saved into a month
    // that is already shut.
    if (arrived.IsNull()) throw Exception(GetPhrase(7554));
    if (!checks::IsAfterMoneyCheckout(arrived.AsDateTime(), current("ComNo"), &DataModule()->DBConn)) throw Exception(GetPhrase(7033));
    const TField& received = datasetMaster.FieldByName(field("ExteriorMoneySum"));
    // From here an amount other than 0 passes, a negative one included. The rest only picks the
    // message: one for ticked entries that come to nothing, one for an amount of 0 typed in, and
    // one for an empty amount.
    const bool entries = ReceiptRule() && !ReceiptRule()->LinkedEntries.trimmed().isEmpty();
    if (!received.IsNull() && received.AsCurrency() != Currency()) return true;
    if (entries) throw Exception(GetPhrase(7027));
    if (!received.IsNull()) throw Exception(QStringLiteral("结算金额不能为0！"));
    throw Exception(GetPhrase(7075));
}

void TTCB001_CashForm::AfterBillSaved()
{
    TvqBaseCustomizeTableForm::AfterBillSaved();
    // Saving a new receipt makes its types the defaults for the next, which InitNewRecord() reads.
    // Saving an edited one leaves them, so correcting an old receipt does not change what new ones
    // start with.
    if (OperationMode == SaveModes::Append) {
        m_lastType = datasetMaster.FieldByName(field("GathPayTypeNo")).Value();
        m_lastClass = datasetMaster.FieldByName(field("OtherGathPayClsNo")).Value();
        m_lastPartyType = datasetMaster.FieldByName(field("SquareManTypeNo")).Value();
        m_lastFundType = datasetMaster.FieldByName(field("MoneyGathPayTypeNo")).Value();
    }
    if (Listener) {
        TBillSavedEvent saved(this);
        // sendEvent() delivers at once and returns after the listener has handled the event, so
        // the event can live on the stack. It must not be posted instead, as postEvent() takes
        // ownership of a heap object.
        QApplication::sendEvent(Listener, &saved);
    }
    if (OnJournalRefresh) OnJournalRefresh(this);
    // A form the journals or another module made for one bill ends with its save.
    if (EndAfterSave) QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// Without a caption of its own the message carries the phrase number in its title, as in "(7265)",
// by which the refusal can be told from others.
void TTCB001_CashForm::refuse(int phrase, const QString& caption)
{
    MessageBox(this, GetPhrase(phrase),
               caption.isEmpty() ? GetPhrase(7008) + QStringLiteral("(%1)").arg(phrase) : caption, MB_OK | MB_ICONINFORMATION);
}

// Confirmation is a state of the receipt itself and is read from the loaded record. posted() asks
// about something else, whether the receipt has a row in TCC013, so callers that guard a change
// test both.
bool TTCB001_CashForm::confirmed() const { return current("BlProcStateNo").compare(QLatin1String("END"), Qt::CaseInsensitive) == 0; }

bool TTCB001_CashForm::posted() const
{
    if (!DataModule()) return false;
    // Asks the database on each call and not the loaded record, so a posting made elsewhere since
    // the receipt was read is seen. COUNT(*) returns a row even when nothing matches, so the
    // result needs no test for being empty.
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT COUNT(*) FROM TCC013 WHERE BlKindNo = :Kind AND BlNo = :No"),
                                {{QStringLiteral("Kind"), Variant(Descriptor().BillKind)}, {QStringLiteral("No"), Variant(current("GathBN"))}});
    return rows->Fields(0).AsInteger() > 0;
}

// Reacts when the contract number gets the focus, before anything is typed: the link to the
// contract bill and its plan row is dropped, while the number itself stays for the user to change.
// The event type is tested first because every event of the edit comes through here. The event is
// passed on, so the focus still arrives.
bool TTCB001_CashForm::eventFilter(QObject* watched, QEvent* event)
{
    // A contract number typed by hand belongs to no contract bill and no plan row.
    if (event->type() == QEvent::FocusIn && watched == MasterControl(field("ContractNo")) && entering() && !current("ContractBN").isEmpty()) {
        if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
        datasetMaster.FieldByName(field("ContractBN")).SetValue(Variant::null());
        if (TTCB001_CashRule* rule = ReceiptRule()) rule->PlanRow = -1;
    }
    return TvqBaseCustomizeTableForm::eventFilter(watched, event);
}

bool TTCB001_CashForm::generatedFromPayment() const
{
    return datasetMaster.Active() && !datasetMaster.IsEmpty() && datasetMaster.FieldByName(field("RelevancyShiftToMark")).AsInteger() != 0;
}

bool TTCB001_CashForm::fromBankRecord() const
{
    // Uses FindField() so that a dataset without this column simply counts as "not from a bank
    // record" and raises no error.
    const TField* mark = datasetMaster.Active() && !datasetMaster.IsEmpty() ? datasetMaster.FindField(field("BankShiftToMark")) : nullptr;
    return mark && mark->AsInteger() != 0;
}

// Decides whether a receipt may be edited and, if so, which fields stay shut. It fills
// m_fixedFields and m_typeLocked, which SetFormState() applies once the form enters its edit
// state; a way into editing that goes round this method would use the locks of the receipt before.
bool TTCB001_CashForm::FormEditBefore()
{
    if (!TvqBaseCustomizeTableForm::FormEditBefore()) return false;
    if (confirmed() || posted()) {
        // A receipt can be confirmed and posted at once. The posting is then the reason given, as
        // it has to be dealt with first.
        refuse(posted() ? 7252 : 7253);
        return false;
    }
    m_fixedFields.clear();
    m_typeLocked = false;
    // A receipt made from a bank record keeps the record's payer, amount and settlement number.
    if (fromBankRecord()) {
        // The bank record is tested before the payment, so a receipt marked with both takes this
        // set of locks. The settlement number is locked here and left open for a receipt made from
        // a payment.
        m_fixedFields = {field("SquareManTypeNo"), field("SquareManNo"), field("SquareSum"), field("ExteriorMoneySum"), field("BankSquareNo")};
        return true;
    }
    if (!generatedFromPayment()) return true;
    // A receipt a payment made keeps the payment's payer and amount; a company's payment its current-account type too.
    auto payment = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT SquareManTypeNo FROM TCB002 WHERE PayBN = :No"),
                                   {{QStringLiteral("No"), Variant(current("RelevancyBlNo"))}});
    m_fixedFields = {field("SquareManTypeNo"), field("SquareManNo"), field("SquareManTempName"), field("SquareSum"), field("ExteriorMoneySum")};
    m_typeLocked = !payment->IsEmpty() && payment->Fields(0).AsString().trimmed() == u"GS";
    // Here the message informs and does not refuse: it tells the user that some fields are locked,
    // and editing goes on.
    refuse(7266);
    return true;
}

bool TTCB001_CashForm::FormDeleteBefore()
{
    // The order matters: the checks that can refuse run first, and the outside bill's
    // BeforeDelete() is the last step. Run earlier, it could act on the outside mapping for a
    // receipt that is then not deleted.
    if (!TvqBaseCustomizeTableForm::FormDeleteBefore()) return false;
    if (generatedFromPayment()) {
        refuse(7265);
        return false;
    }
    if (confirmed() || posted()) {
        refuse(posted() ? 7256 : 7293);
        return false;
    }
    // A receipt that came from outside software goes with its mapping, through the outside driver.
    return !m_outside || m_outside->BeforeDelete();
}

void TTCB001_CashForm::RefreshActionStates()
{
    TvqBaseCustomizeTableForm::RefreshActionStates();
    if (m_outside) m_outside->Refresh();
    // These four work on rows of the list, so they are offered when it has any, whatever the state
    // of the form.
    const bool listed = datasetResult.Active() && !datasetResult.IsEmpty();
    for (TAction* a : {ActSetApportSum, ActViewApportSum, ActCanelApportSum, ActDutyCenterGJ})
        if (a) a->setEnabled(listed);

    // The states can be refreshed before build() has made the confirmation actions, and there is
    // nothing further to set then.
    if (!ActOk) return;
    const bool browsing = GetFormState() == FormStates::Browse && !m_confirm.Active();
    // Confirming needs the state REA and cancelling the state END, so at most one of the two is
    // enabled for a receipt. During a confirmation in progress neither is.
    ActOk->setEnabled(browsing && current("BlProcStateNo") == u"REA");
    ActCancelOk->setEnabled(browsing && confirmed());
    const auto offered = [](TAction* a) { return a->isVisible() && a->isEnabled(); };
    // One toolbar button serves both actions and takes the one that is visible and enabled. If the
    // operator's rights hide the action that would fit, there is none to carry and the button
    // disappears; its last default action is left in place meanwhile.
    TAction* carried = offered(ActCancelOk) ? ActCancelOk : offered(ActOk) ? ActOk : nullptr;
    if (carried) m_confirmButton->setDefaultAction(carried);
    if (m_confirmSlot) m_confirmSlot->setVisible(carried != nullptr);
}

// ---- confirmation

void TTCB001_CashForm::startConfirm()
{
    // The checks below read the master record, so it is loaded first. Begin() at the end opens the
    // confirmation, and from then on DoPost() and DoCancel() see m_confirm as active and finish or
    // end it instead of saving or cancelling a bill.
    if (!m_confirm.LoadCurrent()) return;
    if (current("SquareManNo").isEmpty()) {
        MessageBox(this, GetPhrase(1001) + u'\n' + GetPhrase(7025), GetPhrase(1009) + QStringLiteral("(7025)"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (auto* dm = dynamic_cast<TDM*>(DataModule()); dm && !dm->HasAccountRight(current("AccountNo"), dm->LoginInfo.HandlerNo)) {
        MessageBox(this, GetPhrase(1001) + u'\n' + GetPhrase(7069), GetPhrase(1009) + QStringLiteral("(7069)"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Only the receiving account, the day of arrival and the settlement number are open.
    m_confirm.Begin();
}

void TTCB001_CashForm::finishConfirm()
{
    // Set for the time of Finish() so that relistAfterConfirmation() knows the receipt's state has
    // changed. The flag goes back by itself when the method is left, also through an exception.
    const QScopedValueRollback<bool> moved(m_stateMoved, true);
    m_confirm.Finish(ReceiptModes::Confirm, QStringLiteral("收款账户不能为空！"), QStringLiteral("到账日期不能为空！"));
}

// Takes a confirmation back when nothing has been built on it. Each test names one thing that
// stands in the way and ends the method with its message; the state is changed after the last of
// them has passed. It does not go through m_confirm.Begin(), as the user has nothing to fill in.
void TTCB001_CashForm::cancelConfirm()
{
    if (!m_confirm.LoadCurrent()) return;
    const QString no = current("GathBN");
    if (no.isEmpty() || !confirmed()) return;
    TADOConnection& conn = DataModule()->DBConn;
    // Both queries below name their parameters :Kind and :No, so they share these arguments. The
    // number alone would not do, as the tables hold rows of other bill kinds as well.
    const bills::SqlArgs bill{{QStringLiteral("Kind"), Variant(Descriptor().BillKind)}, {QStringLiteral("No"), Variant(no)}};
    // The receipt's own entry in the pool, by its kind and number.
    auto entry = bills::openRows(conn,
                                 QStringLiteral("SELECT P.AdjustBN, P.PayBN, V.FinishState FROM TCC010 P LEFT OUTER JOIN TCC009 V ON "
                                                "V.MoneyVerifyNo = P.MoneyVerifyNo WHERE P.BlKindNo = :Kind AND P.BlNo = :No ORDER BY P.ID"),
                                 bill);
    // A settled verification is refused before the single reasons are looked at, since the receipt
    // then counts as closed as a whole.
    if (!IsBillVerificationOpen(conn, Descriptor().BillKind, no)) {
        MessageBox(this, QStringLiteral("该记录已核销完结，不能取消收款"), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The phrase has a %s that takes the number of the bill or account in the way, so the user can
    // find it. A phrase without %s is shown as it is. Returning the result of this void function
    // lets each check stand on one line.
    const auto refuseWith = [this](int phrase, const QString& value) {
        QString text = GetPhrase(phrase);
        text.replace(QStringLiteral("%s"), value);
        MessageBox(this, text, GetPhrase(7008) + QStringLiteral("(%1)").arg(phrase), MB_OK | MB_ICONINFORMATION);
    };
    // Besides giving its own reason, this makes sure there is a date for the closing check further
    // down.
    if (datasetMaster.FieldByName(field("SquareDt")).IsNull()) return refuseWith(7259, {});
    // A row of the pool can carry the number of an adjustment or of a payment made from this
    // receipt; either one has to be undone first, and its number is named in the message. A
    // receipt without a pool row has neither and passes.
    if (!entry->IsEmpty() && !entry->Fields(0).AsString().trimmed().isEmpty()) return refuseWith(7260, entry->Fields(0).AsString().trimmed());
    if (!entry->IsEmpty() && !entry->Fields(1).AsString().trimmed().isEmpty()) return refuseWith(7262, entry->Fields(1).AsString().trimmed());
    auto posting = bills::openRows(conn, QStringLiteral("SELECT OutAccountNo FROM TCC013 WHERE BlKindNo = :Kind AND BlNo = :No"), bill);
    if (!posting->IsEmpty()) return refuseWith(7263, posting->Fields(0).AsString().trimmed());
    if (!checks::IsAfterMoneyCheckout(datasetMaster.FieldByName(field("SquareDt")).AsDateTime(), current("ComNo"), &conn))
        return refuseWith(7264, {});
    if (!CanCancelReceipt()) return;
    // The new state is saved first and read back after that. m_stateMoved is raised in between
    // because the reading goes by it: a receipt no longer confirmed may have to leave the list or
    // join it.
    m_confirm.Save(ReceiptModes::CancelConfirm);
    const QScopedValueRollback<bool> moved(m_stateMoved, true);
    m_confirm.ReloadCurrent();
    RefreshActionStates();
}

void TTCB001_CashForm::DoPost()
{
    // The same command serves three purposes. During a confirmation it finishes that, in the query
    // panel it runs the query, and otherwise it saves the bill through the base class.
    if (m_confirm.Active()) {
        finishConfirm();
        return;
    }
    if (GetFormState() != FormStates::QueryInput || !m_bar) return TvqBaseCustomizeTableForm::DoPost();
    const QString number = m_qBillNo->text().trimmed();
    // A query by conditions hands the panel's values to the bar first, so both describe the list
    // that follows. A query by number has no such values; there the bar is filled afterwards from
    // the receipt that was found.
    if (number.isEmpty()) panelToBar();
    TvqBaseCustomizeTableForm::DoPost();
    // A form still in QueryInput after the base class has run has not left the panel, so the bar
    // and the typed number are left as they are.
    if (number.isEmpty() || GetFormState() == FormStates::QueryInput) return ShowRecordCount();
    // A receipt found by its number: the bar shows its company, account and confirmation.
    if (datasetResult.Active() && !datasetResult.IsEmpty()) {
        // Setting the bar's controls would make each of them read the list again and replace the
        // receipt just found. The flag keeps their handlers still.
        const QScopedValueRollback<bool> quiet(m_barSyncing, true);
        const auto of = [this](const char* name) { return datasetResult.FieldByName(field(name)).AsString().trimmed(); };
        m_bCompany->SetValue(of("ComNo"));
        offerAccounts(*m_bAccount, of("ComNo"), false);
        // "-2" is the entry for receipts without an account. The accounts are offered for the
        // company first, so that the value is set on the list it belongs to.
        m_bAccount->SetValue(of("AccountNo").isEmpty() ? QStringLiteral("-2") : of("AccountNo"));
        // The index goes by the order in which the bar's choices were added: 1 is "已确认" and 2 is
        // "未确认".
        m_bState->setCurrentIndex(of("BlProcStateNo") == u"END" ? 1 : 2);
        barStateChosen();
    }
    // QueryBarCondition() lets a number outweigh everything else. Left in the field, it would tie
    // the next refresh of the bar to this one receipt.
    m_qBillNo->clear();
    ShowRecordCount();
}

void TTCB001_CashForm::DoCancel()
{
    // Cancelling during a confirmation ends that step alone. The base class is not called, as no
    // bill is being appended or edited.
    if (m_confirm.Active()) {
        m_confirm.End();
        return;
    }
    TvqBaseCustomizeTableForm::DoCancel();
}

// ---- the fund-bill operations

void TTCB001_CashForm::AppendForCompany(const QString& company)
{
    ShowContinueBox = false;
    DoAppend();
    // Appending can be refused by the base class, and then there is no new record to write the
    // company into.
    if (GetFormState() != FormStates::Append) return;
    datasetMaster.FieldByName(field("ComNo")).SetValue(company);
    if (QWidget* combo = MasterControl(field("ComNo"))) combo->setEnabled(false);
}

void TTCB001_CashForm::SetFromSourceMode(bool on)
{
    m_fromSource = on;
    if (TTCB001_CashRule* rule = ReceiptRule()) rule->FromSource = on;
    if (!on) return;
    for (QWidget* w : panSingleTable()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Controls and their labels carry a prefix of three letters, so "labRate" gives "Rate" and
        // is hidden with its field because SourceFields does not name it. Looking at direct
        // children alone keeps the inner parts of composed controls out of this.
        const QString name = w->objectName();
        w->setVisible(std::any_of(SourceFields.begin(), SourceFields.end(), [&](const QString& f) { return name.mid(3) == f; }));
    }
}

// Runs after a source bill has filled the receipt, and locks what that bill decides. A sale fixes
// payer, amount and type; a contract fixes payer, department, employee and contract number but
// leaves the amount open, as a receipt may pay part of it. Other sources lock nothing here.
void TTCB001_CashForm::FinishFillFromSource()
{
    // The entry the source bill settles shows ticked.
    reloadEntries();
    const QString source = current("OriginBlKindNo");
    const bool sale = sourceSettles();
    const bool contract = source == u"TBC046_3";
    if (!sale && !contract) return;
    const QStringList fixed = contract ? QStringList{field("SquareManTypeNo"), field("SquareManNo"), field("OperationDeptNo"),
                                                     field("OperationEmpNo"), field("ContractNo")}
                                       : QStringList{field("SquareManTypeNo"), field("SquareManNo"), field("ExteriorMoneySum"),
                                                     field("GathPayTypeNo")};
    // The list is kept as well as applied, because freeEntryFields() and payerChanged() open
    // controls again later and skip those named in it.
    m_fixedFields = fixed;
    for (const QString& f : fixed)
        if (QWidget* w = MasterControl(f)) w->setEnabled(false);
    for (const char* name : {"actEdit", "actDelete"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setVisible(false);
}

// The common first step of the ByNumber methods. It reads the list down to one receipt, loads that
// receipt and puts the form into browse state; false means that there is no such number, and the
// caller says so in its own words.
bool TTCB001_CashForm::LoadBillByNumber(const QString& billNo)
{
    Query(QStringLiteral(" GathBN = %1 ").arg(sql::quotedLiteral(billNo.trimmed())));
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return false;
    // Held until the method returns, so that the list's scroll handlers do not run while the
    // receipt is loaded by hand.
    const auto quiet = datasetResult.AfterScroll.suspend();
    LoadCurrentBill();
    SetState(FormStates::Browse);
    SetFormState(FormStates::Browse);
    return true;
}

// Runs the same action as the toolbar button, so every check made there applies here too. The
// result is ConfirmDone, not the fact that the action ran: the user may have broken the
// confirmation off or been refused.
bool TTCB001_CashForm::ConfirmBillByNumber(const QString& billNo, bool confirm)
{
    const auto notice = [this](const char* text) {
        MessageBox(QApplication::activeWindow(), QString::fromUtf8(text), captionHint(), MB_OK | MB_ICONINFORMATION);
        return false;
    };
    if (!LoadBillByNumber(billNo))
        return notice(confirm ? "记录不存在，不能执行确认操作！" : "记录不存在，不能执行取消确认操作！");
    const QString state = current("BlProcStateNo");
    if (confirm && state != u"REA") return notice("该记录尚未生效，不能执行确认操作！");
    if (!confirm && state != u"END") return notice("该记录尚未确认，不能执行取消确认操作！");
    TAction* action = confirm ? ActOk : ActCancelOk;
    // The states have to fit the receipt just loaded before the action is executed; they may still
    // be those of the receipt before.
    RefreshActionStates();
    if (!action->Execute()) return false;
    return ConfirmDone;
}

void TTCB001_CashForm::EditBillByNumber(const QString& billNo)
{
    if (!LoadBillByNumber(billNo)) {
        MessageBox(QApplication::activeWindow(), QStringLiteral("记录不存在，不能执行修改操作！"), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    RefreshActionStates();
    Action(QStringLiteral("actEdit"))->Execute();
}

void TTCB001_CashForm::BrowseBillWithActions(const QString& billNo, const QString& actions)
{
    if (!LoadBillByNumber(billNo)) {
        MessageBox(QApplication::activeWindow(), QStringLiteral("记录不存在，不能浏览单据！"), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    ShowNamedFundBillActions(*this, actions, "ActGath");
    // These two may be among the actions just shown, so they are hidden after that call and not
    // before it.
    for (const char* name : {"actImportOtherForNew", "ActUpdate"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setVisible(false);
    // As a double click on the list opens it: the input window in browse state.
    if (auto* input = findChild<QTimer*>(QStringLiteral("InputTimer"))) input->start();
}

void TTCB001_CashForm::PrintBillByNumber(const QString& billNo, int kind)
{
    // The receipt is loaded while the arguments are worked out, so it is in place when printing
    // starts. A failed load is passed on as false, and PrintFundBill() reports through the
    // function given to it.
    PrintFundBill(*this, LoadBillByNumber(billNo), kind, [this](const QString& message) {
        MessageBox(QApplication::activeWindow(), message, captionHint(), MB_OK | MB_ICONINFORMATION);
    });
}

bool TTCB001_CashForm::DeleteBillByNumber(const QString& billNo)
{
    if (!LoadBillByNumber(billNo)) {
        MessageBox(QApplication::activeWindow(), QStringLiteral("记录不存在，不能执行删除操作！"), captionHint(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    RefreshActionStates();
    Action(QStringLiteral("actDelete"))->Execute();
    // The action reports nothing about its outcome, and the user may decline or the delete may be
    // refused, so the caller gets the flag that the deletion itself leaves.
    return DeleteDone;
}

} // namespace orvia::modules::cash

namespace orvia::modules::cash {

// ---- "其它": adjustments of saved receipts

void TTCB001_CashForm::buildAdjustments()
{
    const auto action = [this](const char* name, const char* caption) { return ActionList()->addAction(field(name), QString::fromUtf8(caption)); };
    ActCheckMoneyPayTypeNo = action("ActCheckMoneyPayTypeNo", "调整收付类型");
    // It waits for its handle from the object's operations.
    ActCheckMoneyPayTypeNo->setTag(0);
    ActProjectEnd = action("ActProjectEnd", "调整项目");
    ActDeptEmpEnd = action("ActDeptEmpEnd", "调整部门员工");
    ActCanelApportSum = action("ActCanelApportSum", "取消分摊");
    ActCheckMoneyPayTypeNo->OnExecute = [this](TAction*) {
        // Nothing is asked when there is no receipt to change. This is the pattern of the
        // adjustments here: find the receipts, ask for the new codes, then hand them to adjust().
        if (AdjustedReceipts().isEmpty()) return;
        const QStringList type = AskAdjustedCodes(this, QStringLiteral("调整收付类型"),
                                                  {{field("MoneyGathPayTypeNo"), field("TCB016"), QStringLiteral("收付类型:"), QStringLiteral("请填选资金收付类型！")}},
                                                  {current("MoneyGathPayTypeNo")}, captionHint(), runAdjustDialog);
        // The answers come in the order of the fields asked for and fill :V0, :V1 and so on by
        // position; an empty list means the user gave none. The false at the end says that the
        // change leaves department and employee alone.
        if (!type.isEmpty()) adjust(QStringLiteral("MoneyGathPayTypeNo = :V0"), {Variant(type[0])}, false);
    };
    ActProjectEnd->OnExecute = [this](TAction*) {
        if (AdjustedReceipts().isEmpty()) return;
        const QStringList project = AskAdjustedCodes(this, QStringLiteral("调整项目号"),
                                                     {{field("ProjNo"), field("TAF081"), QStringLiteral("项目:"), QStringLiteral("请填选项目号！")}},
                                                     {current("ProjNo")}, captionHint(), runAdjustDialog);
        if (!project.isEmpty()) adjust(QStringLiteral("ProjNo = :V0"), {Variant(project[0])}, false);
    };
    ActDutyCenterGJ = action("ActDutyCenterGJ", "调整责任中心");
    ActDutyCenterGJ->OnExecute = [this](TAction*) {
        const QStringList receipts = AdjustedReceipts();
        // The list is moved to the first chosen receipt because its company is read from the
        // current row. If the row is not in the list any more, the action ends.
        if (receipts.isEmpty() || !datasetResult.Locate(field("GathBN"), Variant(receipts.first()))) return;
        // The company of the first receipt chosen: a centre serves given companies.
        const QString company = datasetResult.FieldByName(field("ComNo")).AsString().trimmed();
        if (ShowDutyCenterGathering(*DataModule(), this, DutyCenterModes::Receipts, datasetResult, receipts, field("GathBN"), company, field("ComNo"),
                                    field("BlKindNo"), runDutyCenterDialog, TOperation::OfBill(Descriptor().BillKind, AdjustHandle, {}, field("GathBN")))
            && RowSelect())
            RowSelect()->UnselectAll();
    };
    ActStockGoodsSet = action("actStockGoodsSet", "存贷设置");
    ActStockGoodsSet->setVisible(false);
    ActStockGoodsSet->OnExecute = [this](TAction*) {
        TTCB001_CashRule* rule = ReceiptRule();
        if (!rule || !entering()) return;
        // The dialog works on a copy, and the rule receives it when the dialog is accepted. A
        // dialog that is dismissed leaves the rule's setting as it was.
        TStockGoodsFund fund = rule->StockGoodsFund;
        if (AskStockGoodsFund(*DataModule(), this, Descriptor().BillKind, current("GathBN"), fund,
                              GetServerDateTime(&DataModule()->DBConn).toQDateTime(Qt::UTC).date(), runStockGoodsDialog))
            rule->StockGoodsFund = fund;
    };
    AddStockGoodsButton(panSingleTable(), ActStockGoodsSet);
    ActSetApportSum = action("ActSetApportSum", "设置分摊");
    ActViewApportSum = action("ActViewApportSum", "查看分摊");
    ActDeptEmpEnd->OnExecute = [this](TAction*) {
        // The ticks are read directly here, because the number of ticked rows decides between two
        // different dialogs. With one or none ticked, AdjustedReceipts() supplies the receipt
        // whose shares are shown.
        QStringList ticked;
        if (RowSelect()) RowSelect()->GetSelectedList(ticked);
        // One receipt shows its shares; several take one owner together.
        if (ticked.size() <= 1) {
            const QStringList receipts = AdjustedReceipts();
            if (!receipts.isEmpty()) showApport(receipts.first(), ApportModes::View);
            return;
        }
        const QStringList owner = AskAdjustedCodes(this, QStringLiteral("调整部门员工"),
                                                   {{field("OperationDeptNo"), field("TAF066_1"), QStringLiteral("业务部门:"), QStringLiteral("请填选业务部门！")},
                                                    {field("OperationEmpNo"), field("TAF074"), QStringLiteral("业务员工:"), QStringLiteral("请填选业务员工！")}},
                                                   {current("OperationDeptNo"), current("OperationEmpNo")}, captionHint(), runAdjustDialog);
        // The true tells adjust() that the owner changes, which concerns the shares of each
        // receipt as well as the receipt itself.
        if (!owner.isEmpty()) adjust(QStringLiteral("OperationDeptNo = :V0, OperationEmpNo = :V1"), {Variant(owner[0]), Variant(owner[1])}, true);
    };
    ActCanelApportSum->OnExecute = [this](TAction*) {
        // At once, without a question.
        for (const QString& no : AdjustedReceipts()) DeleteApportRows(DataModule()->DBConn, Descriptor().BillKind, no);
    };
    ActSetApportSum->OnExecute = [this](TAction*) {
        // Shares are set for the current row of the list and not for the ticked ones, since the
        // window deals with one receipt at a time.
        if (!datasetResult.IsEmpty()) showApport(datasetResult.FieldByName(field("GathBN")).AsString(), ApportModes::Set);
    };
    ActViewApportSum->OnExecute = [this](TAction*) {
        if (!datasetResult.IsEmpty()) showApport(datasetResult.FieldByName(field("GathBN")).AsString(), ApportModes::View);
    };
    auto* other = new QToolButton(this);
    other->setObjectName(QStringLiteral("btnToolQther"));
    other->setText(QStringLiteral("其它"));
    other->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(other);
    menu->setObjectName(QStringLiteral("pmOther"));
    QMenu* gather = menu->addMenu(QStringLiteral("归集"));
    for (TAction* a : {ActCheckMoneyPayTypeNo, ActProjectEnd, ActDeptEmpEnd, ActDutyCenterGJ}) gather->addAction(a);
    QMenu* apportion = menu->addMenu(QStringLiteral("分摊调整"));
    for (TAction* a : {ActSetApportSum, ActCanelApportSum, ActViewApportSum}) apportion->addAction(a);
    other->setMenu(menu);
    if (ToolBar()) ToolBar()->addWidget(other);
}

// Makes the controls of the query panel; GetQueryCondition() reads them. The three trees get a row
// source here but no rows: FormShow() fills them, when a database connection is at hand.
void TTCB001_CashForm::buildQueryPanel()
{
    TConditionRows rows = QueryPanelRows();
    QWidget* panel = &rows.Panel();
    m_qBillNo = rows.Edit("wwDBEdit1", "单据号:");
    m_qCompany = rows.Lookup("QComNo", "TAF022_INAll", "收款公司:");
    m_qAccount = rows.Lookup("QAccountNo", "FKALLAccountNo", "收款账户:");
    m_qType = new TvqLookUpTreeView(panel);
    m_qType->setObjectName(QStringLiteral("ReportGathPayTypeNo"));
    m_qType->PathField = QStringLiteral("NoPath");
    m_qType->resize(240, 23);
    rows.Add(QStringLiteral("往来类型:"), m_qType);
    m_qTypeRows = new TTreeSqlSource(this);
    // The second part of each choice is the stored code, and an empty one stands for "no
    // condition" in GetQueryCondition().
    m_qPayerType = rows.Choice("QSquareManTypeNo", "付款单位类型:", {{"全部", ""}, {"外部单位", "WLDW"}, {"员工", "YG"}, {"公司", "GS"}});
    m_qPayer = rows.Lookup("QSquareManNo", "VAF120", "付款单位:");
    // The choices have to stand in the same order as those of the bar's RadioGroup1, because
    // barToPanel() and panelToBar() copy the index and not the code.
    m_qState = rows.Choice("RadioGroup2", "确认状态:", {{"全部", ""}, {"已确认", "END"}, {"未确认", "REA"}});
    m_qDept = new TvqLookUpTreeView(panel);
    m_qDept->setObjectName(QStringLiteral("QOperationDeptNo"));
    m_qDept->PathField = QStringLiteral("Nopath");
    rows.Add(QStringLiteral("业务部门:"), m_qDept);
    m_qDeptRows = new TTreeSqlSource(this);
    m_qEmp = rows.Lookup("QOperationEmpNo", "TAF074", "业务人员:");
    m_qByMaking = new QRadioButton(QStringLiteral("制单日期"), panel);
    m_qByMaking->setObjectName(QStringLiteral("RadioDt2"));
    m_qByMaking->setChecked(true);
    rows.Add(QString(), m_qByMaking);
    std::tie(m_qFrom, m_qTo) = rows.DateRange("RecDtFrom", "RecDtTo", "");
    m_qByArrival = new QRadioButton(QStringLiteral("到账日期"), panel);
    m_qByArrival->setObjectName(QStringLiteral("RadioDt3"));
    rows.Add(QString(), m_qByArrival);
    std::tie(m_qFrom1, m_qTo1) = rows.DateRange("RecDtFrom1", "RecDtTo1", "");
    m_qFundType = new TvqLookUpTreeView(panel);
    m_qFundType->setObjectName(QStringLiteral("MoneyTypeNo"));
    m_qFundType->PathField = QStringLiteral("NoPath");
    rows.Add(QStringLiteral("资金收付类型:"), m_qFundType);
    m_qFundTypeRows = new TTreeSqlSource(this);
    m_qMaker = rows.Lookup("QRecMan", "TAF074", "制单人:");
    m_qSumFrom = rows.Edit("QSquareSum", "结算金额:");
    m_qSumTo = rows.Edit("QSquareSum2", "至:");
    for (QLineEdit* e : {m_qSumFrom, m_qSumTo}) e->setPlaceholderText(QStringLiteral("请输入数字"));
    m_qMemo = rows.Edit("QMemo", "备注:");
    m_qProject = rows.Lookup("QProjNo", "TAF081", "项目:");
    m_qCentre = rows.Lookup("QDutyCenter", "TCB026", "责任中心:");
    // The dates are the bar's as the panel opens; the arrival dates wait for their radio.
    panelDateKindChosen();
    // Switching from one radio to the other sends toggled twice, once for each. Acting on the one
    // that was turned on handles the change once.
    for (QRadioButton* r : {m_qByMaking, m_qByArrival}) connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on) panelDateKindChosen();
        });
    connect(m_qCompany, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        // A new company makes the chosen account meaningless, so the account goes back to "all".
        // When the bar is filling the panel it sets the account itself, and that reset would undo
        // it.
        if (!m_barSyncing) offerAccounts(*m_qAccount, m_qCompany->Value().trimmed(), true);
    });
    m_qAccount->OnDropDown = [this] { offerAccounts(*m_qAccount, m_qCompany->Value().trimmed(), false); };
    connect(m_qPayerType, &QComboBox::currentIndexChanged, this, [this] { panelPayerTypeChosen(); });
    panelPayerTypeChosen();
    // An employee chosen under the departments ticked before may not belong to the new ones, so
    // the choice is dropped. The list itself is narrowed when it is next opened.
    connect(m_qDept, &TvqLookUpTreeView::checksChanged, this, [this] { m_qEmp->SetValue(QString()); });
    m_qEmp->OnDropDown = [this] { filterPanelEmployees(); };
    // A typed bill number is the whole condition.
    connect(m_qBillNo, &QLineEdit::textChanged, this, [this, panel](const QString& text) {
        const bool free = text.trimmed().isEmpty();
        // Labels stay as they are; everything else is opened or shut together. Opening all would
        // also open the days of the radio that is not chosen and the payer without a type, so the
        // two methods below set those right again.
        for (QWidget* w : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w != m_qBillNo && !qobject_cast<QLabel*>(w)) w->setEnabled(free);
        if (free) panelDateKindChosen();
        if (free) panelPayerTypeChosen();
    });
}

void TTCB001_CashForm::panelDateKindChosen()
{
    // The chosen kind's days are open; the other's are empty and shut.
    const bool arrival = m_qByArrival->isChecked();
    for (auto [edit, open] : {std::pair{m_qFrom, !arrival}, {m_qTo, !arrival}, {m_qFrom1, arrival}, {m_qTo1, arrival}}) {
        edit->setEnabled(open);
        if (!open) edit->clearDate();
    }
}

void TTCB001_CashForm::panelPayerTypeChosen()
{
    // The payers offered are of the chosen type; "全部" offers none.
    const QString type = m_qPayerType->currentData().toString();
    m_qPayer->SetValue(QString());
    // "NoMen" is none of the three type codes offered, so the filter keeps their payers out while
    // "全部" is chosen.
    m_qPayer->setFilter(QStringLiteral("SquareManTypeNo = %1").arg(sql::quotedLiteral(type.isEmpty() ? QStringLiteral("NoMen") : type)));
    m_qPayer->setFiltered(true);
    // The payer also depends on the number field: this method runs when the panel is filled by
    // code, and must not open a control that a typed number has shut.
    m_qPayer->setEnabled(!type.isEmpty() && m_qBillNo->text().trimmed().isEmpty());
}

void TTCB001_CashForm::filterPanelEmployees()
{
    // Without a chosen department the filter stays empty and is switched off, so all employees are
    // offered.
    QString filter;
    const QString departments = m_qDept->GetCondition();
    if (auto* dm = dynamic_cast<TDM*>(DataModule()); dm && !departments.isEmpty()) dm->GetEmpFilterByDept(departments, filter);
    m_qEmp->setFilter(filter);
    m_qEmp->setFiltered(!filter.isEmpty());
}

void TTCB001_CashForm::offerAccounts(TvqLookUpComboBox2& accounts, const QString& company, bool chooseFirst)
{
    // A company's own accounts of this form's kind, with "<全  部>" and "<空账户>".
    const bool one = !company.isEmpty() && company != u"-1";
    accounts.setFilter(one ? QStringLiteral("(BankCashMark = %1 and ComNo=%2) or (ID = '-1') or (ID = '-2')").arg(BankCashMark()).arg(sql::quotedLiteral(company))
                           : QString());
    accounts.setFiltered(one);
    // Asked for when the company has changed. When the list is merely opened, the present choice
    // has to survive the new filter.
    if (chooseFirst) accounts.SetValue(QStringLiteral("-1"));
}

// Adds the ticked current-account types and says whether there were any, so that the caller can
// put its default in their place. With kind 3 and class 0102 ticked it adds: AND (GathPayTypeNo IN
// (3) OR OtherGathPayClsNo IN (0102)), both as values.
bool TTCB001_CashForm::addPanelTypes(TSqlCondition& c) const
{
    QStringList kinds, classes;
    const TTreeNodes& nodes = m_qType->Nodes();
    for (int n : nodes.itemOrder()) {
        // A node that is partly ticked is passed over; the ticked nodes below it speak for
        // themselves.
        if (nodes[n].State != csChecked) continue;
        const QString id = nodes[n].ID.trimmed();
        // "F" and a kind stands for the kind with every class below it.
        if (id.startsWith(u'F') && nodes[n].Parent < 0) kinds << id.mid(1);
        else if (!id.isEmpty()) classes << id;
    }
    if (kinds.isEmpty() && classes.isEmpty()) return false;
    // The brackets are needed: AND binds more tightly than OR, so without them a receipt with a
    // ticked class would be listed whatever the other conditions say.
    c.sql(QStringLiteral(" AND ("));
    if (!kinds.isEmpty()) c.sql(QStringLiteral("GathPayTypeNo IN ")).valueList(kinds);
    if (!kinds.isEmpty() && !classes.isEmpty()) c.sql(QStringLiteral(" OR "));
    if (!classes.isEmpty()) c.sql(QStringLiteral("OtherGathPayClsNo IN ")).valueList(classes);
    c.sql(QStringLiteral(")"));
    return true;
}

void TTCB001_CashForm::addPanelFundTypes(TSqlCondition& c) const
{
    // The tree gives a condition over the paths of TCB016, so it has to stand inside a sub-query
    // on that table. The entry "未分配" is no row of TCB016; it is recognised by its path "/-1/" in
    // that text and needs the extra test for an empty type.
    const QString types = m_qFundType->GetCondition();
    if (types.isEmpty()) return;
    // A type stands for its sub-tree; "未分配" also lists the receipts without a fund type.
    const QString within = QStringLiteral("MoneyGathPayTypeNo IN (SELECT TypeNo FROM TCB016 WHERE %1)").arg(types);
    if (types.contains(QLatin1String("/-1/"))) c.sql(QStringLiteral(" AND (%1 OR COALESCE(MoneyGathPayTypeNo,'')='')").arg(within));
    else c.sql(QStringLiteral(" AND ") + within);
}

// Builds the query panel's condition, the values added apart from the text. A number matches
// wherever it occurs in GathBN, unlike in QueryBarCondition(), where it must be equal. Controls
// that do not exist are treated as empty.
TSqlCondition TTCB001_CashForm::GetQueryCondition() const
{
    TSqlCondition c;
    if (const QString no = m_qBillNo ? m_qBillNo->text().trimmed() : QString(); !no.isEmpty()) {
        c.sql(QStringLiteral("GathBN LIKE ")).value(LikeContainsPattern(no)).sql(QStringLiteral(" ESCAPE '\\'"));
        return c;
    }
    // A condition that is true for every row, so each of the parts below can begin with AND
    // without knowing whether it is the first.
    c.sql(QStringLiteral(" 1=1"));
    // A combo may hold several keys joined by commas; they become a list for IN. No keys means no
    // condition, as an empty IN list would not be valid SQL.
    const auto keys = [](const TvqLookUpComboBox2* combo) {
        const QString v = combo ? TQueryConditionBuilder::ControlValue(*combo) : QString();
        return v.split(u',', Qt::SkipEmptyParts);
    };
    const auto chosen = [&](const char* column, const TvqLookUpComboBox2* combo) {
        if (const QStringList k = keys(combo); !k.isEmpty()) c.sql(QStringLiteral(" AND %1 IN ").arg(QLatin1String(column))).valueList(k);
    };
    const QString company = m_qCompany ? m_qCompany->Value().trimmed() : QString();
    const bool oneCompany = !company.isEmpty() && company != u"-1";
    if (oneCompany) c.sql(QStringLiteral(" AND ComNo = ")).value(Variant(company));
    const QString account = m_qAccount ? m_qAccount->Value().trimmed() : QString();
    // "-2" asks for receipts without an account, and any other key but "-1" for that one account.
    // With all accounts of a single company, the receipt's account must be one of that company and
    // of this form's kind, which leaves out receipts that have no account.
    if (account == u"-2") c.sql(QStringLiteral(" AND AccountNo IS NULL"));
    else if (!account.isEmpty() && account != u"-1") c.sql(QStringLiteral(" AND AccountNo = ")).value(Variant(account));
    else if (oneCompany)
        c.sql(QStringLiteral(" AND AccountNo IN (SELECT AccountNo FROM TAC009 WHERE ComNo = ")).value(Variant(company))
            .sql(QStringLiteral(" AND BankCashMark = %1)").arg(BankCashMark()));
    if (const QString state = m_qState ? m_qState->currentData().toString() : QString(); state == u"END")
        c.sql(QStringLiteral(" AND BlProcStateNo = 'END'"));
    else if (state == u"REA")
        c.sql(QStringLiteral(" AND BlProcStateNo <> 'END'"));
    // A department stands for its sub-tree.
    if (m_qDept)
        if (const QString departments = m_qDept->GetCondition(); !departments.isEmpty())
            c.sql(QStringLiteral(" AND OperationDeptNo IN (SELECT DeptNo FROM TAF066 WHERE %1)").arg(departments));
    chosen("OperationEmpNo", m_qEmp);
    if (const QString type = m_qPayerType ? m_qPayerType->currentData().toString() : QString(); !type.isEmpty())
        c.sql(QStringLiteral(" AND SquareManTypeNo = ")).value(Variant(type));
    chosen("SquareManNo", m_qPayer);
    // The whole last day counts, whatever the stored time.
    const bool arrival = m_qByArrival && m_qByArrival->isChecked();
    TDateEdit* from = arrival ? m_qFrom1 : m_qFrom;
    TDateEdit* to = arrival ? m_qTo1 : m_qTo;
    const QString day = arrival ? QStringLiteral("SquareDt") : QStringLiteral("RecDt");
    if (from && !from->isEmpty()) c.sql(QStringLiteral(" AND %1 >= ").arg(day)).value(Variant(DateTime::fromQDate(from->date())));
    // The end is the day after, with "less than": a last day of 31 January becomes "< 1 February",
    // so a receipt stored at 15:30 on the 31st is still found. Either end may be left empty.
    if (to && !to->isEmpty()) c.sql(QStringLiteral(" AND %1 < ").arg(day)).value(Variant(DateTime::fromQDate(to->date().addDays(1))));
    if (m_qFundType) addPanelFundTypes(c);
    chosen("RecManNo", m_qMaker);
    // Each bound stands by itself, and a text that is not a number sets no bound. The amounts
    // compared are in the base currency.
    for (const auto& [edit, op] : {std::pair{m_qSumFrom, ">="}, {m_qSumTo, "<="}})
        if (const auto sum = edit ? Currency::parse(edit->text().trimmed()) : std::nullopt; sum)
            c.sql(QStringLiteral(" AND SquareSum %1 ").arg(QLatin1String(op))).value(Variant(*sum));
    // The current-account types chosen, else the receipts of the current-account kinds.
    if (!m_qType || !addPanelTypes(c)) c.sql(QStringLiteral(" AND GathPayTypeNo IN ('1','2','3','4')"));
    if (const QString memo = m_qMemo ? m_qMemo->text().trimmed() : QString(); !memo.isEmpty())
        c.sql(QStringLiteral(" AND Memo LIKE ")).value(LikeContainsPattern(memo)).sql(QStringLiteral(" ESCAPE '\\'"));
    chosen("ProjNo", m_qProject);
    chosen("DutyCenterNo", m_qCentre);
    return c;
}

// ---- the query bar

void TTCB001_CashForm::buildQueryBar()
{
    // Right above the list and its input panel.
    auto* column = qobject_cast<QBoxLayout*>(ClientArea()->layout());
    auto* list = findChild<QSplitter*>(QStringLiteral("splitMain"));
    // Without the list in a box layout there is no place for the bar, and m_bar stays unset. The
    // methods that use the bar test for that, and the form then works through its query panel.
    if (!column || !list || column->indexOf(list) < 0) return;
    m_bar = new QFrame(ClientArea());
    m_bar->setObjectName(QStringLiteral("Panel1"));
    m_bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A layout given its widget installs itself there, so nothing needs to keep the pointer. It
    // has to exist before TConditionRows starts to put controls into the bar.
    new QHBoxLayout(m_bar);
    column->insertWidget(column->indexOf(list), m_bar);
    TConditionRows bar(*m_bar);
    m_bCompany = bar.Lookup("FComNo1", "TAF022_INAll", "收款公司:");
    m_bAccount = bar.Lookup("FAccountNo", "FKALLAccountNo", "收款账户:");
    m_bState = bar.Choice("RadioGroup1", "确认状态:", {{"全部", ""}, {"已确认", "END"}, {"未确认", "REA"}});
    // Unconfirmed receipts are what the list starts with. This and the dates are set before any
    // signal is connected, so building the bar does not read the list.
    m_bState->setCurrentIndex(2);
    std::tie(m_bFrom, m_bTo) = bar.DateRange("wwDBDateTimePicker1", "wwDBDateTimePicker4", "制单日期:");
    const QDate today = BusinessClock::currentDate();
    m_bTo->setDate(today);
    m_bFrom->setDate(today.addMonths(-1));
    m_bNoDate = new QRadioButton(QStringLiteral("不按日期"), m_bar);
    m_bNoDate->setObjectName(QStringLiteral("NotCheckDT"));
    m_bNoDate->setChecked(true);
    m_bByDate = new QRadioButton(QStringLiteral("按日期"), m_bar);
    m_bByDate->setObjectName(QStringLiteral("CheckDT"));
    bar.Add(QString(), m_bNoDate);
    bar.Add(QString(), m_bByDate);
    qobject_cast<QBoxLayout*>(m_bar->layout())->addStretch(1);
    barStateChosen();

    connect(m_bCompany, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        if (m_barSyncing || !barActive()) return;
        // Offering the new company's accounts also sets the account back to "all", which would
        // make the account's own handler read the list. With the flag held, the list is read once,
        // after both controls are right.
        const QScopedValueRollback<bool> quiet(m_barSyncing, true);
        offerAccounts(*m_bAccount, m_bCompany->Value().trimmed(), true);
        RefreshList();
    });
    m_bAccount->OnDropDown = [this] { offerAccounts(*m_bAccount, m_bCompany->Value().trimmed(), false); };
    connect(m_bAccount, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        if (!m_barSyncing && barActive()) RefreshList();
    });
    connect(m_bState, &QComboBox::currentIndexChanged, this, [this] {
        barStateChosen();
        if (!m_barSyncing && barActive()) RefreshList();
    });
    // The two radios in the bar exclude each other, so this one toggles whichever of them is
    // clicked, and one connection is enough.
    connect(m_bByDate, &QRadioButton::toggled, this, [this] {
        barStateChosen();
        if (!m_barSyncing && barActive()) RefreshList();
    });
    for (TDateEdit* day : {m_bFrom, m_bTo}) connect(day, &QDateEdit::editingFinished, this, [this] { barDateLeft(); });
    // The refresh command must read again even when the condition is the same, as the receipts may
    // have changed in the meantime; hence the forced call.
    if (TAction* refresh = Action(QStringLiteral("ActRefresh"))) refresh->OnExecute = [this](TAction*) { RefreshList(true); };
}

// Tells whether a change in the bar may read the list. It is false before the form's first
// showing, while a receipt is entered or queried, and when m_barLive is off, as the list then
// belongs to another use.
bool TTCB001_CashForm::barActive() const
{
    // The list is the bar's while it is browsed; the query panel and the fund-bill operations read their own.
    return m_bar && m_barLive && m_barShown && (GetFormState() == FormStates::NoBill || GetFormState() == FormStates::Browse);
}

void TTCB001_CashForm::barStateChosen()
{
    // Unconfirmed receipts are listed whatever their day, unless "按日期" says otherwise.
    const bool unconfirmed = m_bState->currentData().toString() == u"REA";
    m_bNoDate->setVisible(unconfirmed);
    m_bByDate->setVisible(unconfirmed);
    // The days are open for every state but "未确认", where they wait for "按日期". QueryBarCondition()
    // applies them under the same rule, so a shut date does not narrow the list.
    for (TDateEdit* day : {m_bFrom, m_bTo}) day->setEnabled(!unconfirmed || m_bByDate->isChecked());
}

void TTCB001_CashForm::barDateLeft()
{
    // A range the wrong way round is reported and the list stays as it was. With one of the two
    // days empty nothing is read either, since the range is not complete yet.
    if (m_barSyncing || !barActive()) return;
    if (!m_bFrom->isEmpty() && !m_bTo->isEmpty() && m_bTo->date() < m_bFrom->date()) {
        MessageBox(this, GetPhrase(7084), GetPhrase(1009) + QStringLiteral("(7084)"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!m_bFrom->isEmpty() && !m_bTo->isEmpty()) RefreshList();
}

TSqlCondition TTCB001_CashForm::QueryBarCondition() const
{
    TSqlCondition c;
    // A number in the query panel outweighs the whole bar and must match exactly. DoPost() clears
    // it after a search by number, so that the bar can work again.
    if (const QString no = m_qBillNo ? m_qBillNo->text().trimmed() : QString(); !no.isEmpty()) {
        c.sql(QStringLiteral("GathBN = ")).value(Variant(no));
        return c;
    }
    c.sql(QStringLiteral(" 1=1"));
    if (!m_bar) return c;
    const QString company = m_bCompany->Value().trimmed();
    if (!company.isEmpty() && company != u"-1") c.sql(QStringLiteral(" AND ComNo = ")).value(Variant(company));
    const QString account = m_bAccount->Value().trimmed();
    if (account == u"-2") c.sql(QStringLiteral(" AND AccountNo IS NULL"));
    else if (!account.isEmpty() && account != u"-1") c.sql(QStringLiteral(" AND AccountNo = ")).value(Variant(account));
    const QString state = m_bState->currentData().toString();
    // While a receipt is entered or edited the list keeps to the unconfirmed ones, whatever the
    // bar has chosen, since a receipt being entered is not confirmed yet.
    if (GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit || state == u"REA")
        c.sql(QStringLiteral(" AND BlProcStateNo <> 'END'"));
    else if (state == u"END")
        c.sql(QStringLiteral(" AND BlProcStateNo = 'END'"));
    // An unconfirmed receipt is listed whatever its day until "按日期" is chosen, so that an old one
    // is not overlooked. An empty day is passed on as an empty DateTime, and no text comes back
    // when there is nothing to compare.
    if (state != u"REA" || m_bByDate->isChecked()) {
        const SqlCondition days = BuildDateRangeWhere(m_bFrom->isEmpty() ? DateTime() : DateTime::fromQDate(m_bFrom->date()),
                                                      m_bTo->isEmpty() ? DateTime() : DateTime::fromQDate(m_bTo->date()), QStringLiteral("RecDt"));
        if (!days.text.isEmpty()) c.statement(QStringLiteral(" AND ") + days.text, days.args);
    }
    return c;
}

void TTCB001_CashForm::RefreshList(bool force)
{
    WaitCursor wait;
    // The condition is written out with its values, so comparing two texts shows whether anything
    // has changed. Leaving a date field without changing it then costs no query.
    const QString condition = QueryBarCondition().LiteralText().trimmed();
    if (!force && datasetResult.Active() && condition == m_barRead) return;
    Query(condition);
    // Remembered after the query has run, so a query that fails is not taken for one that was
    // read, and the next try is made again.
    m_barRead = condition;
    ShowRecordCount();
}

void TTCB001_CashForm::relistAfterConfirmation(const Variant& key)
{
    // Confirming or cancelling can move a receipt out of what the bar lists: with "未确认" chosen, a
    // confirmed one is gone after the reading. The bar's condition is therefore read afresh. In
    // other cases the usual way of reading and finding the row again is enough.
    if (!m_stateMoved || !barActive()) return RequeryAndLocate(key);
    RefreshList(true);
    if (!key.isNull()) datasetResult.Locate(GetKeyFieldName(), key);
    // If the receipt has left the list, Locate() does not find it and another row is current.
    // Loading again makes the form show the row the list stands on.
    LoadCurrentBill();
}

void TTCB001_CashForm::ShowRecordCount()
{
    if (!LabCount() || !datasetResult.Active()) return;
    QString text = GetPhrase(2037);
    LabCount()->setText(text.replace(QStringLiteral("%d"), QString::number(datasetResult.RecordCount())));
}

void TTCB001_CashForm::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    if (DataModule()) {
        // A tree needs a parent before its children, which ordering by path gives. The types of
        // TAC008 and TCB029 are hung under the kinds "F3" and "F4": a top type gets that parent,
        // and "/01/" becomes "/F3/01/". addPanelTypes() relies on this when it takes a parentless
        // node with a leading F as a whole kind.
        for (auto [tree, rows, text] :
             {std::tuple{m_qDept, m_qDeptRows, "select deptno as id,deptnm as name,up as pid,nopath from taf066 order by nopath"},
              std::tuple{m_qType, m_qTypeRows,
                         "SELECT * FROM ( SELECT 'F'+GathPayKindNo AS ID,GathPayKindName AS Name,GathPayKindCode AS Code, NULL AS pid,"
                         "'/F'+GathPayKindNo+'/' AS NoPath,CAMark,0 AS ListSn FROM TAS025 UNION ALL SELECT GathPayTypeNo AS ID,"
                         "GathPayTypeName AS Name,GathPayTypeCode AS Code, pid = CASE WHEN ISNULL(ParentNo,'')='' THEN 'F3' ELSE ParentNo END ,"
                         "'/F3'+NoPath,1 AS CAMark,ListSn FROM TAC008 UNION ALL SELECT GathPayTypeNo AS ID,GathPayTypeName AS Name,"
                         "GathPayTypeCode AS Code, pid = CASE WHEN ISNULL(ParentNo,'')='' THEN 'F4' ELSE ParentNo END ,'/F4'+NoPath,"
                         "0 AS CAMark,ListSn FROM TCB029 ) AS TEMP1 ORDER BY NoPath "},
              // The tree links a row to the rows read before it, so the types come in path order; "未分配" stays last.
              std::tuple{m_qFundType, m_qFundTypeRows,
                         "SELECT * FROM (select TypeNo as id,TypeName as name,ParentNo as pid,Nopath from TCB016 UNION select '-1' as id,"
                         "'未分配' as name,null as pid,'/-1/' as Nopath) AS T ORDER BY CASE WHEN id = '-1' THEN 1 ELSE 0 END, Nopath"}}) {
            // The source needs its connection before the call below, which reads the rows through
            // it.
            rows->Connection = &DataModule()->DBConn;
            SetLookupTreeSQL(*tree, *rows, QString::fromUtf8(text));
        }
    }
    if (m_barShown || !m_bar || !m_barLive) return;
    // From here on the bar counts as live for barActive(), and a later showing of the form fills
    // the trees again but leaves the bar and the list as the user had them.
    m_barShown = true;
    // The bar starts from the query panel's company and account while the query is offered.
    if (TAction* query = Action(QStringLiteral("actQuery")); query && query->isVisible() && query->isEnabled()) {
        const QScopedValueRollback<bool> quiet(m_barSyncing, true);
        // An empty company or account in the panel means no restriction, for which the bar has the
        // entry "-1". The accounts are offered between the two, so that the account is set on the
        // list of its company.
        m_bCompany->SetValue(m_qCompany->Value().trimmed().isEmpty() ? QStringLiteral("-1") : m_qCompany->Value());
        offerAccounts(*m_bAccount, m_bCompany->Value().trimmed(), false);
        m_bAccount->SetValue(m_qAccount->Value().trimmed().isEmpty() ? QStringLiteral("-1") : m_qAccount->Value());
    }
    RefreshList();
}

void TTCB001_CashForm::barToPanel()
{
    if (!m_bar) return;
    // Held over the whole transfer. Otherwise the change of company would set the account back to
    // "all" through the panel's own handler, just before the bar's account is copied.
    const QScopedValueRollback<bool> quiet(m_barSyncing, true);
    m_qCompany->SetValue(m_bCompany->Value());
    offerAccounts(*m_qAccount, m_qCompany->Value().trimmed(), false);
    m_qAccount->SetValue(m_bAccount->Value());
    if (!m_bFrom->isEmpty() && !m_bTo->isEmpty())
        for (auto [from, to] : {std::pair{m_qFrom, m_qTo}, {m_qFrom1, m_qTo1}}) {
            // Both pairs of days are filled from the bar, and panelDateKindChosen() then empties
            // the pair whose radio is not chosen.
            from->setDate(m_bFrom->date());
            to->setDate(m_bTo->date());
        }
    panelDateKindChosen();
    m_qState->setCurrentIndex(m_bState->currentIndex());
    // A new query starts without payers, amounts, employees or a number.
    for (QLineEdit* e : {m_qSumFrom, m_qSumTo, m_qBillNo}) e->clear();
    m_qEmp->SetValue(QString());
    m_qPayerType->setCurrentIndex(0);
    // Called by hand because setting the index to 0 sends no signal when it is 0 already, and the
    // payer left from the last query would then remain.
    panelPayerTypeChosen();
}

void TTCB001_CashForm::panelToBar()
{
    if (!m_bar) return;
    const QScopedValueRollback<bool> quiet(m_barSyncing, true);
    if (m_bCompany->Value() != m_qCompany->Value()) m_bCompany->SetValue(m_qCompany->Value());
    offerAccounts(*m_bAccount, m_bCompany->Value().trimmed(), false);
    m_bAccount->SetValue(m_qAccount->Value());
    m_bState->setCurrentIndex(m_qState->currentIndex());
    const bool arrival = m_qByArrival->isChecked();
    TDateEdit* from = arrival ? m_qFrom1 : m_qFrom;
    TDateEdit* to = arrival ? m_qTo1 : m_qTo;
    // A range is copied when both ends are given and it differs from the bar's. With one end empty
    // the bar keeps its days, since it works with complete ranges.
    if (!from->isEmpty() && !to->isEmpty() && (from->date() != m_bFrom->date() || to->date() != m_bTo->date())) {
        m_bFrom->setDate(from->date());
        m_bTo->setDate(to->date());
    }
    barStateChosen();
}

void TTCB001_CashForm::AfterApplyRights()
{
    TvqBaseCustomizeTableForm::AfterApplyRights();
    // One right governs the whole group of adjustments. Three of the actions have no right of
    // their own and follow the first, so this has to run after the base class has applied the
    // rights to it.
    const bool shown = ActCheckMoneyPayTypeNo->isVisible();
    for (TAction* a : {ActProjectEnd, ActDeptEmpEnd, ActDutyCenterGJ}) a->setVisible(shown);
}

QStringList TTCB001_CashForm::AdjustedReceipts() const
{
    // The cast is there because ChosenBillNumbers() takes a dataset that is not const, while this
    // method only asks which receipts are meant.
    return ChosenBillNumbers(const_cast<TADODataSet&>(datasetResult), RowSelect(), GetKeyFieldName(), field("GathBN"));
}

void TTCB001_CashForm::showApport(const QString& receiptNo, int mode)
{
    const QString no = receiptNo.trimmed();
    // The amount, department and employee are read from the current row, so the list must stand on
    // this receipt first. If it is not in the list, nothing is shown. An empty amount is passed on
    // as 0.
    if (no.isEmpty() || !datasetResult.Locate(field("GathBN"), Variant(no))) return;
    const auto of = [this](const char* name) { return datasetResult.FieldByName(field(name)).AsString().trimmed(); };
    const TField& amount = datasetResult.FieldByName(field("SquareSum"));
    ShowSumApport(*DataModule(), this, Descriptor().BillKind, no, mode, amount.IsNull() ? Currency() : amount.AsCurrency(), of("OperationEmpNo"),
                  of("OperationDeptNo"), runApportWindow);
    // The receipt's owner may have changed with its shares.
    m_confirm.ReloadCurrent();
}

// The common end of the adjustments: assignments is the SET part of the update with places :V0,
// :V1 for the values, and deptEmp says that the owner changes too. The column names in the text
// come from this form's own literals, and the user's answers travel as values.
void TTCB001_CashForm::adjust(const QString& assignments, const std::vector<Variant>& values, bool deptEmp)
{
    // The receipts and their shares change together or not at all.
    try {
        AdjustFundBills(DataModule()->DBConn, {field("TCB001"), field("GathBN"), Descriptor().BillKind, AdjustHandle, ReceiptModes::Adjust},
                        AdjustedReceipts(), assignments, values, deptEmp);
    } catch (const std::exception& e) {
        // After a failure the method leaves without reading the list again, because the rows are
        // still as they are shown. The user sees the reason and can repeat the adjustment.
        MessageBox(this, FailedOperationText(e), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The list shows the changed rows.
    m_confirm.ReloadCurrent();
}

} // namespace orvia::modules::cash
