/*
 * Enters payment applications and acts on the saved ones in the result list. A new application
 * starts from defaults, a budget, employee rows or a contract stage; each path fills datasetMaster
 * and goes on only once FormState is Append. Employee rows are held both in m_employeeRows and in
 * the TTCB020Rule, so both copies are set and dropped together. SetFormState resets that per-entry
 * state, which is why the append paths write their rows or stage mark after the state change.
 * Paying and plan confirmation read the database afresh, and the list is requeried after a change
 * succeeds.
 */
#include "modules/cash/applications/TTCB020Form.h"

#include "platform/ui/ProgressWindow.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/queryinput/TBillSavedEvent.h"
#include "modules/cash/applications/TTCB020Affirm.h"
#include "modules/cash/applications/TTCB020Detail_1From.h"
#include "modules/cash/applications/TTCB020ImportDialog.h"
#include "modules/cash/applications/TTCB020Rule.h"
#include "modules/cash/applications/TTCB020StageImportDialog.h"
#include "modules/cash/adjustments/FundBillAdjustments.h"
#include "framework/data/datamodules/ObjectMenuRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/grid/GridSelect.h"
#include "modules/cash/payments/PaymentRoutines.h"
#include "modules/cash/payments/TTCB002Form.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

namespace orvia::modules::cash {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// The field list of the master table. Every field bound in build() and every target of the
// contract stage map is in it, so a field added to either belongs here too.
const char* const MasterFields =
    "BlKindNo,BlNo,ComNo,DeptNo,EmpNo,SquareManTypeNo,SquareManNo,ApplyPaySum,RecDt,RecManNo,BlProcStateNo,BlActStateNo,BudgetBlNo,ProjNo,"
    "ContractNo,PayDt,ContractBN,BankCashMark,GathPayTypeNo,OtherGathPayTypeNo,Memo,SquareManAccountNo,PayPlanPoolNo";

} // namespace

// The bill is edited on TCB020, keyed by ID, but listed from VCB020, keyed by BlNo. The list also
// supplies SquareSum and UnSquareSum, which the master field list does not have.
TBillFormDescriptor TTCB020Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = QStringLiteral("TCB020");
    d.BillNoField = field("BlNo");
    d.Master = {field("TCB020"), QStringLiteral("SELECT * FROM TCB020"), QString::fromLatin1(MasterFields), field("ID")};
    d.Result = {field("VCB020"), QStringLiteral("SELECT * FROM VCB020"), {}, field("BlNo")};
    d.Lookups = {{field("ComNo"), field("TAF022")},   {field("DeptNo"), field("TAF066_1")},   {field("EmpNo"), field("TAF074")},
                 {field("SquareManNo"), field("VAF120")}, {field("ProjNo"), field("TAF081")}};
    d.MoneyFields = {field("ApplyPaySum"), field("SquareSum"), field("UnSquareSum")};
    // Names the rule class that the dynamic_casts of GetRule() in this form look for. With another
    // rule the employee row commands return without doing anything.
    d.Rule = RuleOf<TTCB020Rule>();
    return d;
}

TTCB020Form::TTCB020Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TCB020Form"));
    setWindowTitle(QStringLiteral("付款申请单"));
    build();
}

// Defaulted here and not in the header, because the header only declares TTCB002Form and the
// unique_ptr to it needs the complete type to delete it.
TTCB020Form::~TTCB020Form() = default;

// Binds the master fields to edits and creates the actions. The edits disabled here show values
// set by code: the bill number, the budget number, the maker and the making date.
void TTCB020Form::build()
{
    MasterEdit(field("BlNo"), QStringLiteral("单据号:"))->setEnabled(false);
    MasterLookup(field("ComNo"), field("TAF022"), QStringLiteral("公司:"));
    MasterLookup(field("DeptNo"), field("TAF066_1"), QStringLiteral("部门:"));
    MasterLookup(field("EmpNo"), field("TAF074"), QStringLiteral("业务员:"));
    MasterEdit(field("SquareManTypeNo"), QStringLiteral("收款单位类型:"));
    MasterLookup(field("SquareManNo"), field("VAF120"), QStringLiteral("收款单位:"));
    MasterEdit(field("SquareManAccountNo"), QStringLiteral("收款账户:"));
    // Kept in a member because the edit is locked while employee rows determine the sum, and
    // unlocked again when an entry starts or no rows remain.
    m_applySumEdit = MasterEdit(field("ApplyPaySum"), QStringLiteral("申请金额:"));
    MasterEdit(field("PayDt"), QStringLiteral("付款日期:"));
    MasterEdit(field("BankCashMark"), QStringLiteral("付款类型:"));
    MasterLookup(field("ProjNo"), field("TAF081"), QStringLiteral("项目:"));
    MasterEdit(field("ContractNo"), QStringLiteral("合同号:"));
    MasterEdit(field("Memo"), QStringLiteral("备注:"));
    MasterEdit(field("BudgetBlNo"), QStringLiteral("预算单号:"))->setEnabled(false);
    MasterEdit(field("RecManNo"), QStringLiteral("制单人:"))->setEnabled(false);
    MasterEdit(field("RecDt"), QStringLiteral("制单日期:"))->setEnabled(false);
    ActPay = ActionList()->addAction(QStringLiteral("ActPay"), QStringLiteral("付款"));
    ActPay->OnExecute = [this](TAction*) { Pay(); };
    ActMakePayPlan = ActionList()->addAction(QStringLiteral("ActMakePayPlan"), QStringLiteral("付款计划确认"));
    ActMakePayPlan->OnExecute = [this](TAction*) { MakePayPlan(); };
    ActCancelPayPlan = ActionList()->addAction(QStringLiteral("ActCancelPayPlan"), QStringLiteral("取消计划确认"));
    ActCancelPayPlan->OnExecute = [this](TAction*) { CancelPayPlan(); };
    ActPayDatail = ActionList()->addAction(QStringLiteral("ActPayDatail"), QStringLiteral("员工明细"));
    ActPayDatail->OnExecute = [this](TAction*) { EditEmployeeRows(); };
    ActPayDetailAppend = ActionList()->addAction(QStringLiteral("ActPayDetailAppend"), QStringLiteral("按明细新增"));
    ActPayDetailAppend->OnExecute = [this](TAction*) { AppendFromEmployeeRows(); };
    ActProjectEnd = ActionList()->addAction(QStringLiteral("ActProjectEnd"), QStringLiteral("项目归集"));
    ActProjectEnd->OnExecute = [this](TAction*) { GatherProject(); };
    ActFromTBC046 = ActionList()->addAction(QStringLiteral("ActFromTBC046"), QStringLiteral("从合同导入"));
    ActFromTBC046->OnExecute = [this](TAction*) { AppendFromContractStage(); };
}

// The base defaults come first so that the values set here win. The date is taken from the server,
// not the workstation, and cut to its day; it serves as both making date and payment date. A login
// without a handler number leaves RecManNo null, not an empty string.
void TTCB020Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    TADOConnection& conn = DataModule()->DBConn;
    const Variant today(GetServerDateTime(&conn).datePart());
    const auto set = [this](const char* name, const Variant& v) { datasetMaster.FieldByName(field(name)).SetValue(v); };
    set("BlKindNo", QStringLiteral("TCB020"));
    set("BlNo", GetRule()->GetNewBillNo());
    set("SquareManTypeNo", QStringLiteral("WLDW"));
    set("RecManNo", DataModule()->LoginInfo.HandlerNo.isEmpty() ? Variant::null() : Variant(DataModule()->LoginInfo.HandlerNo));
    set("RecDt", today);
    set("PayDt", today);
    set("BlProcStateNo", QStringLiteral("STA"));
    set("BlActStateNo", QStringLiteral("Active"));
    // Either medium, unless the user names one.
    set("BankCashMark", Variant(2));
}

// Runs the ordinary append action and writes the budget's values over the new record. Nothing is
// written when the action is absent, does not run or leaves the form in another state, so an open
// record cannot be overwritten by a refused append.
void TTCB020Form::AppendFromBudget(const QString& deptNo, const QString& contractNo, const QString& projNo, const QString& budgetNo,
                                   const Currency& amount)
{
    TAction* append = Action(QStringLiteral("actAppend"));
    if (!append || !append->Execute() || FormState != FormStates::Append) return;
    // Empty codes are stored as null; a budget without a project, for example, gives ProjNo null
    // and not ''.
    const auto set = [this](const char* name, const QString& v) { datasetMaster.FieldByName(field(name)).SetValue(v.isEmpty() ? Variant::null() : Variant(v)); };
    set("DeptNo", deptNo);
    set("ContractNo", contractNo);
    set("ProjNo", projNo);
    set("BudgetBlNo", budgetNo);
    datasetMaster.FieldByName(field("ApplyPaySum")).SetValue(Variant(amount));
}

// The resets apply only on a real change into Append or Edit. Setting Edit while already in Edit
// keeps the employee rows and the stage mark; going from browsing to Edit drops both.
void TTCB020Form::SetFormState(uint8_t state)
{
    // Entering or changing an application starts without rows of its own: a save keeps the saved ones.
    if ((state == FormStates::Append || state == FormStates::Edit) && FormState != state) {
        // AppendFromEmployeeRows raises this flag around its append so that the state change does
        // not drop rows. The sum edit is unlocked either way, and that method locks it again
        // afterwards.
        if (!m_keepEmployeeRows) {
            m_employeeRows.clear();
            if (auto* rule = dynamic_cast<TTCB020Rule*>(GetRule())) rule->DropEmployeeRows();
        }
        if (m_applySumEdit) m_applySumEdit->setEnabled(true);
    }
    // A new application draws on no stage until one is imported; a changed one keeps its own (the rule reads it).
    if (auto* rule = dynamic_cast<TTCB020Rule*>(GetRule()); rule && FormState != state && (state == FormStates::Append || state == FormStates::Edit))
        rule->ContractRowMark = -1;
    // The tests above compare the old FormState with the new one, so they have to run before the
    // base takes the new state over.
    TvqBaseCustomizeTableForm::SetFormState(state);
    if (ActPayDatail) ActPayDatail->setEnabled(state == FormStates::Append || state == FormStates::Edit);
    const bool rows = datasetResult.Active() && !datasetResult.IsEmpty();
    // These actions work on saved applications and therefore follow the result list, not the entry
    // state; with an empty list they are disabled.
    for (TAction* a : {ActPay, ActMakePayPlan, ActCancelPayPlan, ActProjectEnd})
        if (a) a->setEnabled(rows);
}

// Returns void, so the void methods can show a message and leave in one statement.
void TTCB020Form::tell(const QString& text) { MessageBox(this, text, QStringLiteral("提示"), MB_OK); }

// Checks the application step by step, picks the payment form kind and opens that form filled from
// the application. The checks run from the bill's state to its open sum, so the user is told the
// first reason that applies.
void TTCB020Form::Pay()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    // The application as it stands now, not as the list read it.
    auto row = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT * FROM VCB020 WHERE BlNo = :No"),
                               {{QStringLiteral("No"), datasetResult.FieldByName(field("BlNo")).Value()}});
    if (row->IsEmpty()) return;
    const auto value = [&](const char* name) { return row->FieldByName(field(name)).AsString().trimmed(); };
    if (value("BlProcStateNo").toUpper() != u"REA") return tell(QStringLiteral("单据未生效,不能付款!"));
    if (value("BlActStateNo").compare(u"Pause", Qt::CaseInsensitive) == 0) return tell(QStringLiteral("当前单据处于关闭状态，不能付款！"));
    // With customisation 110 on, the plan state is not looked at. With it off, a PlanAffirmState
    // of 0 stops the payment.
    if (!IsCustomFunctionOn(QStringLiteral("110")) && row->FieldByName(field("PlanAffirmState")).AsInteger() == 0)
        return tell(QStringLiteral("付款计划未确认，不能付款！"));
    const Currency open = row->FieldByName(field("UnSquareSum")).AsCurrency();
    if (open <= Currency()) return tell(QStringLiteral("已全部付款，不能付款！"));
    // The medium the application names; "不限" is the bank's unless function 129 has the user choose.
    QString kind;
    // A null medium counts as 2. So 0 gives TCB002_1 and 1 gives TCB002_2, while 2 or null gives
    // TCB002_2 when function 129 is off and asks the user when it is on. An empty answer ends the
    // command without a message.
    const int medium = row->FieldByName(field("BankCashMark")).IsNull() ? 2 : row->FieldByName(field("BankCashMark")).AsInteger();
    if (medium == 0) kind = QStringLiteral("TCB002_1");
    else if (medium == 1 || !IsFunctionInUse(QStringLiteral("129"), &DataModule()->DBConn)) kind = QStringLiteral("TCB002_2");
    else kind = ChoosePaymentKind(this, runKindDialog);
    if (kind.isEmpty()) return;
    // The application is read a second time, since the choice of kind may have kept a dialog open
    // meanwhile. No source comes back when it no longer meets the payable condition, and then no
    // form is made.
    std::optional<TPaymentSource> source = PaymentSourceOfApplication(DataModule()->DBConn, value("BlNo"));
    if (!source) return tell(QStringLiteral("已全部付款，不能付款！"));
    if (TTCB002Form* form = CreatePaymentFromSource(m_paymentForm, kind, *source, this); form && preparePaymentForm) preparePaymentForm(*form);
}

// The trimmed number of the list's current row, or an empty string when the list is closed or
// empty. Callers take it before a requery so that the same row can be found again.
QString TTCB020Form::currentNo() const
{
    return datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(field("BlNo")).AsString().trimmed() : QString();
}

// Runs a procedure and, on success, reloads the list at the given bill. A failure is shown and
// returns false without a requery, so the list and its ticks stay as they were.
bool TTCB020Form::runOnServer(const QString& procedure, const std::vector<std::pair<QString, Variant>>& params, const QString& current)
{
    // The server decides who manages the pool and what was paid; nothing is written when it refuses.
    try {
        bills::callProcedure(DataModule()->DBConn, procedure, params);
    } catch (const std::exception& e) {
        // The platform's own exceptions carry their text as a QString; for others what() is read
        // as UTF-8.
        const auto* own = dynamic_cast<const Exception*>(&e);
        tell(own ? own->message() : QString::fromUtf8(e.what()));
        return false;
    }
    RequeryAndLocate(Variant(current));
    return true;
}

// Confirms the plan of all chosen applications in one server call. Their present states are read
// first, only to set how the dialog opens.
void TTCB020Form::MakePayPlan()
{
    const QString current = currentNo();
    if (current.isEmpty()) return;
    const QStringList keys = ChosenBillNumbers(datasetResult, RowSelect(), GetKeyFieldName(), field("BlNo"));
    if (keys.isEmpty()) return;
    // The dialog starts from their state: all confirmed, none, or mixed.
    QSet<int> states;
    QDate payDay;
    for (const QString& key : keys) {
        auto row = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT PlanAffirmState, PayDt FROM TCB020 WHERE BlNo = :No"),
                                   {{QStringLiteral("No"), Variant(key.trimmed())}});
        if (row->IsEmpty()) continue;
        // States are reduced to 0 or 1 and gathered in a set: applications with 0, 1 and 1 give
        // {0, 1}, whose size of 2 means Mixed. A bill that is no longer found adds nothing.
        states.insert(row->Fields(0).AsInteger() != 0 ? 1 : 0);
        // A payment day is proposed only when a single application is chosen, since several may
        // have different days. Otherwise the dialog receives a null date.
        if (keys.size() == 1 && !row->Fields(1).IsNull()) payDay = row->Fields(1).AsDateTime().date();
    }
    const int initial = states.size() > 1 ? TTCB020Affirm::Mixed : states.contains(1) ? TTCB020Affirm::AllConfirmed : TTCB020Affirm::NoneConfirmed;
    TTCB020Affirm dialog(initial, payDay, this);
    if ((runAffirmDialog ? runAffirmDialog(dialog) : dialog.ShowModal()) != mrOk) return;
    // The numbers travel as one comma-separated parameter, such as A1,A2. The ticks are cleared
    // only after success, so a refused confirmation can be repeated on the same choice.
    if (runOnServer(QStringLiteral("SetPayPlanAffirm;1"),
                    {{QStringLiteral("@BlNos"), Variant(keys.join(u','))},
                     {QStringLiteral("@PayDt"), Variant(DateTime::fromQDate(dialog.PayDay()))},
                     {QStringLiteral("@Passed"), Variant(dialog.PlanPassed() ? 1 : 0)}},
                    current)
        && RowSelect())
        RowSelect()->UnselectAll();
}

// Takes back the confirmation of the current application only; unlike confirming, it ignores the
// ticked rows.
void TTCB020Form::CancelPayPlan()
{
    const QString current = currentNo();
    if (current.isEmpty()) return;
    runOnServer(QStringLiteral("CancelPayPlanAffirm;1"), {{QStringLiteral("@BlNo"), Variant(current)}}, current);
}

// Opens the rows last handed over for this entry. After OK the form's copy and the rule's copy are
// replaced together; on cancel both stay untouched.
void TTCB020Form::EditEmployeeRows()
{
    if (FormState != FormStates::Append && FormState != FormStates::Edit) return;
    auto* rule = dynamic_cast<TTCB020Rule*>(GetRule());
    if (!rule) return;
    TTCB020Detail_1From dialog(DataModule()->DBConn, TTCB020Detail_1From::ActPayDatail, this);
    dialog.Load(datasetMaster.FieldByName(field("BlNo")).AsString(), m_employeeRows);
    if ((runDetailDialog ? runDetailDialog(dialog) : dialog.ShowModal()) != mrOk) return;
    m_employeeRows = dialog.Rows();
    rule->SetEmployeeRows(m_employeeRows);
    // A nonzero total becomes the applied sum, rounded to 4 decimals, and the edit is locked so
    // the two cannot drift apart. With a zero total the sum already there is kept and the edit is
    // opened for typing.
    const bool rows = dialog.Total() != Currency();
    if (rows) {
        if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
        datasetMaster.FieldByName(field("ApplyPaySum")).SetValue(Variant(dialog.Total().rounded(4)));
    }
    if (m_applySumEdit) m_applySumEdit->setEnabled(!rows);
}

// Asks for the rows before there is a record, so cancelling the dialog leaves the form's state
// alone. The append follows, and only when it succeeds are the rows stored and their total written
// as the applied sum.
void TTCB020Form::AppendFromEmployeeRows()
{
    auto* rule = dynamic_cast<TTCB020Rule*>(GetRule());
    TAction* append = Action(QStringLiteral("actAppend"));
    if (!rule || !append) return;
    TTCB020Detail_1From dialog(DataModule()->DBConn, TTCB020Detail_1From::ActPayDatailAppend, this);
    dialog.Load(GetRule()->GetNewBillNo().toString(), {});
    if ((runDetailDialog ? runDetailDialog(dialog) : dialog.ShowModal()) != mrOk) return;
    m_keepEmployeeRows = true;
    const bool appended = append->Execute() && FormState == FormStates::Append;
    m_keepEmployeeRows = false;
    if (!appended) return;
    // Stored after the append, because the new record must exist before its sum can be written and
    // any rows of an earlier entry are replaced here.
    m_employeeRows = dialog.Rows();
    rule->SetEmployeeRows(m_employeeRows);
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    datasetMaster.FieldByName(field("ApplyPaySum")).SetValue(Variant(dialog.Total().rounded(4)));
    if (m_applySumEdit) m_applySumEdit->setEnabled(false);
}

// Gives one project to every chosen application. The dialog starts with the current row's project,
// and an empty answer changes nothing. A failure is shown and leaves the list without a requery.
void TTCB020Form::GatherProject()
{
    const QString current = currentNo();
    const QStringList keys = ChosenBillNumbers(datasetResult, RowSelect(), GetKeyFieldName(), field("BlNo"));
    if (keys.isEmpty()) return;
    const QStringList project =
        AskAdjustedCodes(this, QStringLiteral("调整项目号"), {{field("ProjNoEdit"), field("TAF081"), QStringLiteral("项目:"), QStringLiteral("请填选项目号！")}},
                         {datasetResult.FieldByName(field("ProjNo")).AsString().trimmed()}, QStringLiteral("提示"), runAdjustDialog);
    if (project.isEmpty()) return;
    try {
        AdjustFundBills(DataModule()->DBConn, {field("TCB020"), field("BlNo"), Descriptor().BillKind, AdjustHandle, SaveModes::Modify}, keys,
                        QStringLiteral("ProjNo = :V0"), {Variant(project[0])}, false);
    } catch (const std::exception& e) {
        const auto* own = dynamic_cast<const Exception*>(&e);
        tell(own ? own->message() : QString::fromUtf8(e.what()));
        return;
    }
    RequeryAndLocate(Variant(current));
}

// Each map entry reads target=source: ContractBN=BlNo puts the stage's BlNo into the application's
// ContractBN. The stage row also brings its RowMark, which the override of AppendFromDataSets
// picks up.
void TTCB020Form::AppendFromContractStage()
{
    TTCB020StageImportDialog dialog(DataModule()->DBConn, this);
    if ((runStageDialog ? runStageDialog(dialog) : dialog.ShowModal()) != mrOk || dialog.GetCheckedRowMark() < 0) return;
    std::unique_ptr<TADODataSet> stage = dialog.CheckedStage();
    if (stage->IsEmpty()) return tell(QStringLiteral("该付款分期已全部申请，不能导入！"));
    WaitBoxScope wait(QStringLiteral("正在生成数据,请稍侯......"));
    // The applied sum starts at what is left of the stage: its sum less what was applied for or paid of it.
    AppendFromDataSets({stage.get()}, {&datasetMaster},
                       {QStringLiteral("ComNo=ComNo,SquareManTypeNo=SquareManTypeNo,SquareManNo=ExteriorUnitNo,DeptNo=OperationDeptNo,"
                                       "EmpNo=OperationEmpNo,ContractBN=BlNo,ContractNo=ContractNo,ApplyPaySum=UnShiftSum,PayDt=MustGathPayDt,"
                                       "GathPayTypeNo=GathPayTypeNo")},
                       QStringLiteral("edtApplyPaySum,edtBankCashMark,edtMemo"));
}

// The base call has to come first: entering Append resets ContractRowMark to -1, so a mark written
// earlier would be lost. If the form is not in Append afterwards, no link is made.
void TTCB020Form::AppendFromDataSets(const std::vector<TDataSet*>& sources, const std::vector<TDataSet*>& targets, const QStringList& maps,
                                     const QString& enabledFields)
{
    TvqBaseCustomizeTableForm::AppendFromDataSets(sources, targets, maps, enabledFields);
    if (FormState != FormStates::Append) return;
    auto* rule = dynamic_cast<TTCB020Rule*>(GetRule());
    for (TDataSet* source : sources)
        if (TField* mark = source ? source->FindField(field("RowMark")) : nullptr; mark && rule) {
            // The first source that has a RowMark field decides, even when its value is null; null
            // becomes -1, which stands for no stage.
            rule->ContractRowMark = mark->IsNull() ? -1 : mark->AsInteger();
            break;
        }
    for (TDataSet* source : sources)
        if (TField* kind = source ? source->FindField(field("BlKindNo")) : nullptr) {
            const QString k = kind->AsString().trimmed();
            if (k == u"TBC046_1" || k == u"TBC046_2") {
                if (ActPayDatail) ActPayDatail->setVisible(false);
                break;
            }
        }
}

// The key is read before the requery, which moves the list's position, so the same application is
// current again with its new paid and open sums. The event is reported as handled and does not
// reach the base.
bool TTCB020Form::event(QEvent* e)
{
    // A payment made by "付款" was saved: the list shows what it paid.
    if (e->type() == TBillSavedEvent::EventType) {
        const Variant key = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(field("BlNo")).Value() : Variant();
        RequeryAndLocate(key);
        return true;
    }
    return TvqBaseCustomizeTableForm::event(e);
}

} // namespace orvia::modules::cash
