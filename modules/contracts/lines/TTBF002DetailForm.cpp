/*
 * Keeps the stages a contract's sum is split into, by ratio and amount, and carries them on into
 * plan rows, payment applications or direct payments. One form serves receipt and payment
 * contracts: SetContractInfo brings the kind, state and sum, and captions, visible actions and
 * messages follow from them. datasetResult is the saved list and datasetDetail the rows of the
 * edit window; opening the latter builds the ratio and amount calculator and refreshes the
 * condition names. Work done on the saved list goes to the database first, then ShowBillDetail
 * reloads the list and OnSaved, where set, tells the owner.
 */
#include "modules/contracts/lines/TTBF002DetailForm.h"

#include "modules/contracts/lines/ContractTabActions.h"
#include "modules/contracts/lines/ContractPayments.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/forms/queryinput/TBillSavedEvent.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/cash/apportion/TSplitSumCalc.h"
#include "modules/cash/routines/FundBillMakers.h"
#include "modules/contracts/lines/TContractTabRule.h"
#include "modules/contracts/lines/TPlanAuditDialog.h"
#include "modules/contracts/lines/TTBF002ImportDlg.h"
#include "modules/contracts/lines/TTBF002ToTCB020RelevancyDlg.h"
#include "modules/contracts/rules/TTBC046_BaseRule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/GridSelect.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

#include <map>
#include <set>

namespace orvia::modules::contracts {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// The stage fields a client writes: the audit is the server's alone.
const QString Written = QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,CondNo,CondName,Scale,Sum,MustGathPayDt,Exp");
// Numbers of two special conditions as stored in CondNo. systemConditionFilter keeps one of them
// out of the list for each of two contract kinds.
const char* const GoodsCondition = "-4";
const char* const ProgressCondition = "-3";

// Every stage named, with an amount and a ratio above nothing: a ratio of 0 is refused, not dropped, and so is
// every stage of a contract whose sum is still 0 (its ratios would all be 0).
class TTBF002DetailRule : public TContractTabRule {
public:
    // kindWord is 收 or 付 and serves the wording of the amount message alone.
    TTBF002DetailRule(TADOConnection* connection, QString kindWord) : TContractTabRule(connection), m_kindWord(std::move(kindWord)) {}

protected:
    void BeforeSave() override
    {
        TDataSet& rows = *CurrentDataSet;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            // Runs before the two comparisons, so a missing name or amount is reported as missing
            // and not as an amount of zero.
            checks::CheckRequiredFields(rows, QStringLiteral("CondName,Sum"));
            const QString name = rows.FieldByName(field("CondName")).AsString().trimmed();
            // An empty ratio reads as 0.0 here and is refused like a typed 0.
            if (!(rows.FieldByName(field("Scale")).Value().toDoubleOr(0.0) > 0))
                throw EDatabaseError(QStringLiteral("“%1”的比例必须大于0！").arg(name));
            if (!(rows.FieldByName(field("Sum")).AsCurrency() > Currency()))
                throw EDatabaseError(QStringLiteral("“%1”的%2款金额必须大于0！").arg(name, m_kindWord));
        }
    }

private:
    QString m_kindWord;
};

} // namespace

// A one-field window for a condition name typed by hand, 50 characters at most. It writes nothing
// itself: the caller reads GetCondName after OK and stores the name.
TTBF002Dialog_1::TTBF002Dialog_1(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TBF002Dialog_1"));
    setWindowTitle(QStringLiteral("录入付款条件"));
    resize(360, 170);
    auto* rows = new QFormLayout(this);
    CondNameSG = new QLineEdit(this);
    CondNameSG->setObjectName(QStringLiteral("CondNameSG"));
    CondNameSG->setMaxLength(50);
    rows->addRow(QStringLiteral("手工条件:"), CondNameSG);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    rows->addRow(buttons);
}

// Fills in the present name, blank for a new stage, and words the window by kind: "1" speaks of
// conditions, any other value of instalments. The label is looked up through the form layout
// because no member holds it.
void TTBF002Dialog_1::SetCondition(const QString& condName, const QString& planKind)
{
    CondNameSG->setText(condName);
    const bool receipt = planKind == u"1";
    setWindowTitle(receipt ? QStringLiteral("录入付款条件") : QStringLiteral("录入付款分期"));
    if (auto* rows = qobject_cast<QFormLayout*>(layout()))
        if (auto* label = qobject_cast<QLabel*>(rows->labelForField(CondNameSG)))
            label->setText(receipt ? QStringLiteral("手工条件:") : QStringLiteral("手工分期:"));
}

// Trimmed, so a name of spaces comes back empty and the callers treat it like a cancelled window.
QString TTBF002Dialog_1::GetCondName() const { return CondNameSG->text().trimmed(); }

// Sets up the tab in an order that matters: the actions are made first, then the dataset handlers,
// and applyKindCaptions runs last because it reaches for nearly all of those actions.
TTBF002DetailForm::TTBF002DetailForm(QWidget* parent) : TVQDetailForm(parent)
{
    setObjectName(QStringLiteral("TBF002DetailForm"));
    setWindowTitle(QStringLiteral("付款分期明细"));
    datasetDetail.SetCommandText(QStringLiteral("SELECT * FROM TBF002"));
    // The server numbers new stages in the save's batch; ticks go by ID.
    RowMarkFieldName.clear();
    TickFieldName = field("ID");
    NameContractTabActions(*this, QStringLiteral("分期"));
    for (const char* hidden : {"ActNew", "ActEdit"}) Action(field(hidden))->setVisible(false);
    Action(field("ActApportion"))->setVisible(true);
    Action(field("ActApportion"))->OnExecute = [this](TAction*) { Apportion(); };
    auto* actions = new TActionList(this, QStringLiteral("ActionListStages"));
    // Makes an action whose work reports an Exception as a message to the user instead of letting
    // it leave the handler. Entries with inMenu false stay out of the popup menu; they go on the
    // edit window's bar below.
    const auto add = [&](const char* name, const char* caption, std::function<void()> work, bool inMenu = true) {
        TAction* a = actions->addAction(field(name), QString::fromUtf8(caption));
        a->OnExecute = [this, work = std::move(work)](TAction*) {
            try {
                work();
            } catch (const Exception& e) {
                say(e.message());
            }
        };
        if (inMenu) PopupEdit()->addAction(a);
        return a;
    };
    ActAllSysCond = add("ActAllSysCond", "显示全部系统分期", [this] { AllSystemConditions(); }, false);
    ActAddHandCond = add("ActAddHandCond", "添加手工分期", [this] { AddHandCondition(); }, false);
    // Sends the grid's key presses through eventFilter, where Down on the last row adds a stage.
    GridDetail()->installEventFilter(this);
    // Only a double click in the name column opens the name window; other columns keep their
    // normal editing.
    connect(GridDetail(), &QAbstractItemView::doubleClicked, this, [this] {
        if (const TColumn* column = GridDetail()->SelectedColumn(); column && column->FieldName().compare(field("CondName"), Qt::CaseInsensitive) == 0)
            EditHandCondition();
    });
    ActAppendTBF001 = add("ActAppendTBF001", "生成付款计划", [this] { AppendReceiptPlan(); });
    ActAudit = add("ActAudit", "付款分期审定", [this] { Audit(true); });
    ActCancelAudit = add("ActCancelAudit", "付款分期消审", [this] { Audit(false); });
    ActAppendTCB020 = add("ActAppendTCB020", "生成付款申请", [this] { AppendPaymentApply(); });
    ActAppendTCB002 = add("ActAppendTCB002", "付款", [this] { PayDirectly(); });
    ActViewTCB020 = add("ActViewTCB020", "查看付款申请", [this] { ViewApplications(); });
    // The edit window's bar takes the stages' own entries.
    if (auto* bar = PanelEdit()->findChild<QToolBar*>(QStringLiteral("ToolBar"))) {
        bar->addAction(ActAllSysCond);
        bar->addAction(ActAddHandCond);
    }
    // Runs at each opening of the list, since labels and visibility belong to the fields of the
    // opened dataset. The kind is read at that moment, so a list opened after SetContractInfo gets
    // the labels of the right view.
    datasetResult.AfterOpen.add([this](TDataSet& ds) {
        SetDisplayLabels(ds, IsReceipt() ? QStringLiteral("VBF002_1") : QStringLiteral("VBF002"));
        for (const char* hidden : {"ID", "BlKindNo", "BlNo", "RowMark", "CondNo", "AuditManNo", "AuditState", "ShiftState", "SysMark", "ApplyState",
                                   "ContractNo", "ComNo", "ExteriorUnitNo", "OperationDeptNo", "OperationEmpNo", "ProjNo", "BlProcStateNo",
                                   "BlActStateNo"})
            if (TField* f = ds.FindField(field(hidden))) f->SetVisible(false);
        // Receipt conditions are neither audited nor paid from this tab, so the columns that would
        // show it are hidden as well.
        if (IsReceipt())
            for (const char* hidden : {"AuditManNm", "AuditTime", "AuditStateNm", "ApplySum", "UnApplySum", "PaySum", "UnPaySum", "UnShiftSum"})
                if (TField* f = ds.FindField(field(hidden))) f->SetVisible(false);
        if (TField* scale = ds.FindField(field("Scale"))) scale->SetDisplayFormat(QStringLiteral("0.00%"));
    });
    // Hides every field first and then shows the six named ones, so a column added to the table
    // stays out of the edit window until it is listed here.
    datasetDetail.AfterOpen.add([this](TDataSet& ds) {
        for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).SetVisible(false);
        const std::pair<const char*, QString> shown[] = {{"RowNo", QStringLiteral("序号")},
                                                         {"CondName", m_kindWord + QStringLiteral("款条件")},
                                                         {"Scale", QStringLiteral("比例")},
                                                         {"Sum", QStringLiteral("金额")},
                                                         {"MustGathPayDt", QStringLiteral("应%1日期").arg(m_kindWord)},
                                                         {"Exp", QStringLiteral("备注")}};
        for (const auto& [name, label] : shown)
            if (TField* f = ds.FindField(field(name))) {
                f->SetVisible(true);
                f->SetDisplayLabel(label);
            }
        // The name is chosen, never typed into the grid.
        if (TField* name = ds.FindField(field("CondName"))) name->SetReadOnly(true);
        // Built anew at each opening, because it works on this dataset's Sum and Scale fields and
        // on the contract sum known by now.
        m_split = std::make_unique<cash::TSplitSumCalc>(ds, m_contractSum, field("Sum"), field("Scale"));
        m_split->Refuse = [this](const QString& text) { say(text); };
        refreshSystemCondNames();
        // An empty window is filled with the system conditions only when Apportion opened it. Any
        // other opening leaves it empty.
        if (m_apportioning && ds.IsEmpty()) AllSystemConditions();
    });
    // The locks sit on fields, not on rows, so they are set again each time another stage becomes
    // current.
    datasetDetail.AfterScroll.add([this](TDataSet&) { lockProcessedStage(); });
    applyKindCaptions();
}

TTBF002DetailForm::~TTBF002DetailForm() = default;

void TTBF002DetailForm::say(const QString& text) { messageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION); }

// Answers the saved event itself by returning true; all other events go on to the base class.
bool TTBF002DetailForm::event(QEvent* e)
{
    // A payment or application made from a stage was saved: the stages show what it took.
    if (e->type() == TBillSavedEvent::EventType) {
        ShowBillDetail(BillNo());
        if (OnSaved) OnSaved(*this);
        return true;
    }
    return TVQDetailForm::event(e);
}

// Edits go to the table TBF002 while the list is read from the view VBF002. Both are tied to the
// contract by BlNo and BlKindNo and ordered by RowNo. FieldList limits what is written to the
// Written fields, which leaves AuditState out.
std::unique_ptr<TDetailRule> TTBF002DetailForm::GetDetailRule()
{
    auto rule = std::make_unique<TTBF002DetailRule>(&DataModule()->DBConn, m_kindWord);
    rule->AddRowsAndList(datasetDetail, QStringLiteral("TBF002"), datasetResult, QStringLiteral("VBF002"), field("BlNo"), field("BlKindNo"));
    rule->GetDatasetInfo(DetailRuleKind::Rows)->FieldList = Written;
    rule->GetDatasetInfo(DetailRuleKind::Rows)->OrderField = field("RowNo");
    rule->GetDatasetInfo(DetailRuleKind::List)->OrderField = field("RowNo");
    return rule;
}

// Registers the actions under the right numbers of the page in use. The SKTJ page has numbers for
// setting and deleting only and returns early; other pages add audit, application and payment.
void TTBF002DetailForm::BeforeApplyTabPope()
{
    if (PageCode() == u"SKTJ") {
        RegisterTabAction(PageCode(), field("2436"), Action(field("ActApportion")));
        RegisterTabAction(PageCode(), field("2437"), Action(field("ActDelete")));
        // Making plan rows has no number of its own, so it is shown exactly where setting the
        // conditions is.
        ActAppendTBF001->setVisible(Action(field("ActApportion"))->isVisible());
        return;
    }
    RegisterTabAction(PageCode(), field("2413"), Action(field("ActApportion")));
    RegisterTabAction(PageCode(), field("2414"), Action(field("ActDelete")));
    RegisterTabAction(PageCode(), field("2415"), ActAudit);
    RegisterTabAction(PageCode(), field("2332"), ActAppendTCB020);
    RegisterTabAction(PageCode(), field("297"), ActAppendTCB002);
}

// Takes over the contract's state whenever the owner shows or changes it. The values are stored
// before applyKindCaptions and RefreshActions run, since both read them.
void TTBF002DetailForm::SetContractInfo(const QString& planKind, const QString& actState, const Currency& contractSum, bool canModify,
                                        const QString& procState)
{
    m_planKind = planKind.trimmed();
    m_actState = actState.trimmed();
    m_contractSum = contractSum;
    m_canModify = canModify;
    m_procState = procState.trimmed();
    // The calculator exists only after the edit rows were opened once. Before that the stored sum
    // is enough, as AfterOpen passes it on.
    if (m_split) m_split->Total = contractSum;
    applyKindCaptions();
    RefreshActions();
}

// Fits wording and visibility to the kind. m_kindWord is set first because later captions, grid
// labels and messages are built from it: 收 gives 生成收款计划, 付 gives 生成付款计划.
void TTBF002DetailForm::applyKindCaptions()
{
    const bool receipt = IsReceipt();
    m_kindWord = receipt ? QStringLiteral("收") : QStringLiteral("付");
    const QString noun = receipt ? QStringLiteral("收款条件") : QStringLiteral("付款分期");
    // Apportion reads this title back as the noun in its closed-contract message.
    setWindowTitle(noun);
    Action(field("ActApportion"))->setText(QStringLiteral("设置") + noun);
    Action(field("ActDelete"))->setText(QStringLiteral("删除") + noun);
    ActAllSysCond->setText(receipt ? QStringLiteral("全部系统条件") : QStringLiteral("全部系统分期"));
    ActAllSysCond->setToolTip(receipt ? QStringLiteral("显示全部系统条件") : QStringLiteral("显示全部系统分期"));
    ActAddHandCond->setText(receipt ? QStringLiteral("添加手工条件") : QStringLiteral("添加手工分期"));
    ActAppendTBF001->setText(QStringLiteral("生成%1款计划").arg(m_kindWord));
    // Receipt conditions are planned, not audited or paid; payment stages are paid, not planned here.
    for (TAction* a : {ActAudit, ActCancelAudit, ActAppendTCB020, ActAppendTCB002}) a->setVisible(!receipt && a->isVisible());
    ActViewTCB020->setVisible(!receipt);
    if (receipt) ActAppendTBF001->setVisible(Action(field("ActApportion"))->isVisible());
    else ActAppendTBF001->setVisible(false);
    // Cancelling an audit has no right of its own and is shown together with auditing.
    ActCancelAudit->setVisible(ActAudit->isVisible());
    // Applications are made only where the payment applications are installed.
    if (!FindBillClassEntry(u"TCB020")) ActAppendTCB020->setVisible(false);
}

// False with no open list or no row, so callers need not test for that first.
bool TTBF002DetailForm::currentAudited() const
{
    return datasetResult.Active() && !datasetResult.IsEmpty() && datasetResult.FieldByName(field("AuditState")).AsInteger() == 1;
}

// Locked means audited or already carried into a plan (ShiftState 1). Either one is enough.
bool TTBF002DetailForm::currentLocked() const
{
    return currentAudited() || (datasetResult.Active() && !datasetResult.IsEmpty() && datasetResult.FieldByName(field("ShiftState")).AsInteger() == 1);
}

// Decides what can be pressed for the current row. It also hooks the tick handler, once.
void TTBF002DetailForm::RefreshActions()
{
    // The ticks exist once the tab is set up; the special-stage rule follows the footer's own work.
    if (!m_tickRuleOn && Marks()) {
        // Without this flag each refresh would wrap the handler again and one tick would run the
        // check many times over.
        m_tickRuleOn = true;
        // The handler already in place is moved into the new one and called first, so the footer
        // keeps working.
        Marks()->OnChanged = [this, footer = std::move(Marks()->OnChanged)] {
            if (footer) footer();
            CheckSpecialStageSelection();
        };
    }
    TVQDetailForm::RefreshActions();
    // A refresh can arrive before the constructor has made the actions; there is nothing to set
    // then.
    if (!ActAudit) return;
    const bool rows = datasetResult.Active() && !datasetResult.IsEmpty();
    // In force takes both states, REA and Active, and at least one stage. Auditing, cancelling an
    // audit and making plan rows depend on it.
    const bool inForce = rows && m_procState == u"REA" && m_actState == u"Active";
    // No row is required, since the first stages are set from an empty list.
    Action(field("ActApportion"))->setEnabled(datasetResult.Active() && !BillNo().isEmpty());
    Action(field("ActDelete"))->setEnabled(m_canModify && rows);
    ActAudit->setEnabled(inForce && !currentAudited());
    // An audit can be taken back while nothing was applied for and the paid sum is exactly zero. A
    // stage with 100 paid keeps its audit, and so does one with a negative paid sum.
    ActCancelAudit->setEnabled(inForce && currentAudited() && !(datasetResult.FieldByName(field("ApplySum")).AsCurrency() > Currency()) &&
                               datasetResult.FieldByName(field("PaySum")).AsCurrency() == Currency());
    // Applying and paying need just a row here. Whether the contract allows them is settled on the
    // click by ApplyRefusal and PayRefusal, which can tell the user why not.
    ActAppendTCB020->setEnabled(m_planKind != u"0" && rows);
    ActAppendTCB002->setEnabled(m_planKind != u"0" && rows);
    ActAppendTBF001->setEnabled(m_planKind != u"0" && inForce);
    ActViewTCB020->setEnabled(rows);
}

// The WHERE part that keeps the condition of the other contract kind out: TBC046_1 is not offered
// -3, TBC046_2 not -4. Other kinds get an empty text and so the whole list.
QString TTBF002DetailForm::systemConditionFilter() const
{
    if (BillKind() == u"TBC046_1") return QStringLiteral(" WHERE CondNo <> '%1'").arg(QLatin1String(ProgressCondition));
    if (BillKind() == u"TBC046_2") return QStringLiteral(" WHERE CondNo <> '%1'").arg(QLatin1String(GoodsCondition));
    return {};
}

// A stage of a system condition bears that condition's name as it is now.
void TTBF002DetailForm::refreshSystemCondNames()
{
    if (!DataModule() || !datasetDetail.Active() || datasetDetail.IsEmpty()) return;
    auto names = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT CondNo, CondName FROM TBF003"));
    // Read once into a map, so the loop below needs no query per stage.
    std::map<QString, QString> current;
    for (names->First(); !names->Eof(); names->Next()) current[names->Fields(0).AsString().trimmed()] = names->Fields(1).AsString().trimmed();
    // Held off until the method ends, so walking the rows does not run lockProcessedStage for each
    // one.
    auto quiet = datasetDetail.AfterScroll.suspend();
    TField& name = datasetDetail.FieldByName(field("CondName"));
    const bool readOnly = name.ReadOnly();
    // The name is read-only against typing; the lock is lifted for the loop and put back as it was
    // found.
    name.SetReadOnly(false);
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        const QString no = datasetDetail.FieldByName(field("CondNo")).AsString().trimmed();
        const auto found = current.find(no);
        // Passed over are stages named by hand, which have no CondNo, conditions no longer in
        // TBF003, and names that already match. Posting just the rest keeps unchanged rows from
        // counting as edited.
        if (no.isEmpty() || found == current.end() || found->second == name.AsString().trimmed()) continue;
        datasetDetail.Edit();
        name.SetValue(Variant(found->second));
        datasetDetail.Post();
    }
    name.SetReadOnly(readOnly);
    datasetDetail.First();
}

// An audited stage, or one carried into a plan, is kept as it is in the edit window.
void TTBF002DetailForm::lockProcessedStage()
{
    if (!datasetDetail.Active() || !datasetResult.Active()) return;
    const TField& id = datasetDetail.FieldByName(field("ID"));
    bool locked = false;
    // A stage without an ID was never saved, so it cannot be audited or planned and stays open to
    // editing.
    if (!id.IsNull()) {
        // Looks the stage up in a clone, because a Locate on datasetResult itself would move the
        // user's current row.
        TDataSet view;
        view.Clone(datasetResult);
        if (view.Locate(field("ID"), id.Value()))
            locked = view.FieldByName(field("AuditState")).AsInteger() == 1 || view.FieldByName(field("ShiftState")).AsInteger() == 1;
    }
    // Both calls also run with locked false, which opens the fields again on moving from a locked
    // stage to a free one.
    if (TAction* del = Action(field("actDeleteDetail"))) del->setEnabled(!locked);
    for (const char* name : {"Scale", "Sum", "MustGathPayDt", "Exp"})
        if (TField* f = datasetDetail.FindField(field(name))) f->SetReadOnly(locked);
}

// Opens the stages for setting once the contract is known to be active. For payments with nothing
// ticked, an audited current stage is refused as well.
void TTBF002DetailForm::Apportion()
{
    const QString noun = windowTitle();
    if (m_actState.toUpper() != u"ACTIVE") return say(QStringLiteral("合同已关闭，不能设置%1!").arg(noun));
    if (!IsReceipt() && Marks()->Ticked() == 0 && currentAudited()) return say(QStringLiteral("已审定的记录不能设置!"));
    // Tells datasetDetail's AfterOpen to fill an empty window. It must fall again even when the
    // work throws, or a later opening would be filled too; hence the catch that rethrows.
    m_apportioning = true;
    try {
        ActApportionExecute();
    } catch (...) {
        m_apportioning = false;
        throw;
    }
    m_apportioning = false;
}

// Editing is not refused for the tab as a whole; lockProcessedStage holds back single stages
// inside the window.
bool TTBF002DetailForm::CanEdit() { return true; }

bool TTBF002DetailForm::CanDelete()
{
    if (IsReceipt() && !currentLocked()) return true;
    // With nothing ticked the current stage decides, and the message tells an audited stage from
    // one already carried into a plan.
    if (Marks()->Ticked() == 0) {
        if (currentLocked()) {
            say(currentAudited() ? QStringLiteral("已审定的记录不能删除!") : QStringLiteral("已生成计划的记录不能删除!"));
            return false;
        }
        return true;
    }
    TDataSet view;
    view.Clone(datasetResult);
    // One audited or planned stage among the ticks refuses the whole deletion. Quotes are stripped
    // from the key before it is read as a number.
    for (const QString& key : Marks()->Keys()) {
        QString id = key;
        id.remove(u'\'');
        if (view.Locate(field("ID"), Variant(id.toLongLong())) &&
            (view.FieldByName(field("AuditState")).AsInteger() == 1 || view.FieldByName(field("ShiftState")).AsInteger() == 1)) {
            say(QStringLiteral("勾选包含已审定的记录,不能删除!"));
            return false;
        }
    }
    return true;
}

// Drops the new rows that never got a condition name. Saved rows are left alone even when their
// name is blank, so the save rule can refuse them.
void TTBF002DetailForm::DeleteEmptyRows()
{
    if (!datasetDetail.Active()) return;
    auto quiet = datasetDetail.AfterScroll.suspend();
    // The loop has no step of its own: after a Delete another row is current already, and calling
    // Next as well would skip it.
    for (datasetDetail.First(); !datasetDetail.Eof();) {
        if (datasetDetail.RecordStatus() == RowStatus::New && datasetDetail.FieldByName(field("CondName")).AsString().trimmed().isEmpty())
            datasetDetail.Delete();
        else
            datasetDetail.Next();
    }
}

// With stages ticked, the window holds only those: the ratios of the others count as well.
bool TTBF002DetailForm::CanPost()
{
    // Adds up the ratios of the edited rows and notes their IDs, so that the saved list can supply
    // the rest without counting a stage twice. New rows have no ID and count only here.
    double total = 0;
    std::set<qint64> edited;
    TDataSet rows;
    rows.Clone(datasetDetail);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        total += rows.FieldByName(field("Scale")).Value().toDoubleOr(0.0);
        if (!rows.FieldByName(field("ID")).IsNull()) edited.insert(rows.FieldByName(field("ID")).AsLargeInt());
    }
    // Say stages of 60 and 40 exist, just the second is ticked and it is raised to 50: the window
    // holds 50, the list adds 60, and 110 is refused. With nothing ticked the window total stands
    // alone.
    if (Marks()->Ticked() > 0) {
        TDataSet view;
        view.Clone(datasetResult);
        for (view.First(); !view.Eof(); view.Next())
            if (!edited.count(view.FieldByName(field("ID")).AsLargeInt())) total += view.FieldByName(field("Scale")).Value().toDoubleOr(0.0);
    }
    // The small margin lets through rounding in the double sum: 33.34 + 33.33 + 33.33 passes even
    // if it lands a hair above 100, while 100.01 is refused. Less than 100 is allowed.
    if (total > 100.000001) {
        messageBox(this, QStringLiteral("比例合计不能大于100％"), QStringLiteral("提示"), MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}

// Adds a row for each system condition the window does not hold yet, in the order of TBF003.
// Running it twice adds nothing new, so it serves both the first filling and the button.
void TTBF002DetailForm::AllSystemConditions()
{
    if (!DataModule() || !datasetDetail.Active()) return;
    auto conditions = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT CondNo, CondName FROM TBF003%1 ORDER BY ID").arg(systemConditionFilter()));
    TField& name = datasetDetail.FieldByName(field("CondName"));
    for (conditions->First(); !conditions->Eof(); conditions->Next()) {
        const QString no = conditions->Fields(0).AsString().trimmed(), condName = conditions->Fields(1).AsString().trimmed();
        // Cloned afresh for each condition, so rows added earlier in this loop are compared too
        // and the dataset's own position is not disturbed.
        TDataSet view;
        view.Clone(datasetDetail);
        bool present = false;
        // Number and name must both match. This relies on refreshSystemCondNames having run at
        // opening; otherwise a renamed condition would be taken for a missing one.
        for (view.First(); !view.Eof() && !present; view.Next())
            present = view.FieldByName(field("CondNo")).AsString().trimmed() == no && view.FieldByName(field("CondName")).AsString().trimmed() == condName;
        if (present) continue;
        // A blank row already being entered is used for the first condition instead of being left
        // behind. After its Post the state is browse, so the next condition appends.
        if (datasetDetail.State() == dsBrowse || !name.AsString().trimmed().isEmpty()) datasetDetail.Append();
        name.SetReadOnly(false);
        datasetDetail.FieldByName(field("CondNo")).SetValue(Variant(no));
        name.SetValue(Variant(condName));
        name.SetReadOnly(true);
        datasetDetail.Post();
    }
}

// Asks for a name and stores it as a stage without a system condition. Cancel and a blank name
// both leave the rows untouched.
void TTBF002DetailForm::AddHandCondition()
{
    if (!datasetDetail.Active()) return;
    TTBF002Dialog_1 dialog(this);
    dialog.SetCondition({}, m_planKind);
    // runHandDialog, when set, answers in place of the modal window. The other dialogs of this
    // form follow the same pattern.
    const int answer = runHandDialog ? runHandDialog(dialog) : dialog.exec();
    if (answer != QDialog::Accepted || dialog.GetCondName().isEmpty()) return;
    if (datasetDetail.State() == dsBrowse) datasetDetail.Append();
    TField& name = datasetDetail.FieldByName(field("CondName"));
    name.SetReadOnly(false);
    name.SetValue(Variant(dialog.GetCondName()));
    name.SetReadOnly(true);
    // An empty CondNo marks the stage as named by hand, so refreshSystemCondNames will not
    // overwrite its name.
    datasetDetail.FieldByName(field("CondNo")).SetValue(Variant::null());
    datasetDetail.Post();
}

// Renames the current stage through the same window, starting from its present name. Losing its
// CondNo, the stage no longer follows later renames of the system condition.
void TTBF002DetailForm::EditHandCondition()
{
    if (!datasetDetail.Active() || datasetDetail.IsEmpty()) return;
    TField& name = datasetDetail.FieldByName(field("CondName"));
    TTBF002Dialog_1 dialog(this);
    dialog.SetCondition(name.AsString().trimmed(), m_planKind);
    const int answer = runHandDialog ? runHandDialog(dialog) : dialog.exec();
    if (answer != QDialog::Accepted || dialog.GetCondName().isEmpty()) return;
    if (datasetDetail.State() == dsBrowse) datasetDetail.Edit();
    name.SetReadOnly(false);
    name.SetValue(Variant(dialog.GetCondName()));
    name.SetReadOnly(true);
    // A name typed by hand is no system condition any more.
    datasetDetail.FieldByName(field("CondNo")).SetValue(Variant::null());
    datasetDetail.Post();
}

// Down on the last row, or in an empty grid, asks for a new stage: on row 3 of 3 the window opens,
// on row 2 of 3 the key moves on as usual. Returning true keeps the grid from handling the key as
// well.
bool TTBF002DetailForm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == GridDetail() && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Down && datasetDetail.Active() &&
        (datasetDetail.IsEmpty() || datasetDetail.RecNo() >= datasetDetail.RecordCount())) {
        AddHandCondition();
        return true;
    }
    return TVQDetailForm::eventFilter(watched, e);
}

// Audits the current stage or takes its audit back, both through the same stored procedure.
// Exceptions from the call reach the user through the wrapper the constructor put around the
// action.
void TTBF002DetailForm::Audit(bool audit)
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    // Taken before the call, because the reload below loses the current row and Locate needs the
    // ID to find it again.
    const Variant id = datasetResult.FieldByName(field("ID")).Value();
    // Taking an audit back passes these stored values on unchanged; when auditing, the window
    // replaces them.
    Variant sum = datasetResult.FieldByName(field("Sum")).Value(), day = datasetResult.FieldByName(field("MustGathPayDt")).Value();
    if (audit) {
        // The auditor confirms, or changes, the stage's amount and due day; the server checks them again.
        TPlanAuditDialog window(QStringLiteral("付款金额:"), QStringLiteral("应付日期:"), true, this);
        window.SetValues(datasetResult.FieldByName(field("Sum")).AsCurrency(), day);
        // Backing out of the window ends here, before the server is called.
        if (!RunPlanAuditDialog(window, runAuditDialog, sum, day)) return;
    }
    bills::callProcedure(DataModule()->DBConn, QStringLiteral("AuditContractStage;1"),
                         {{QStringLiteral("@ID"), id},
                          {QStringLiteral("@Audit"), Variant(audit ? 1 : 0)},
                          {QStringLiteral("@Sum"), sum},
                          {QStringLiteral("@Dt"), day}});
    ShowBillDetail(BillNo());
    datasetResult.Locate(field("ID"), id);
    if (OnSaved) OnSaved(*this);
}

// Receipt plan rows from the chosen conditions not yet planned, one each of its amount and due day, numbered by the
// server and kept within the contract's sum in one batch.
void TTBF002DetailForm::AppendReceiptPlan()
{
    QStringList ids = Marks()->Keys();
    for (QString& id : ids) id.remove(u'\'');
    // Remembered before the current row is put in for missing ticks, since the message below
    // depends on whether the user ticked anything.
    const bool chosen = !ids.isEmpty();
    if (ids.isEmpty() && datasetResult.Active() && !datasetResult.IsEmpty()) ids << datasetResult.FieldByName(field("ID")).AsString();
    TSqlCondition c;
    c.sql(QStringLiteral("SELECT * FROM VBF002 WHERE BlKindNo = ")).value(Variant(BillKind())).sql(QStringLiteral(" AND BlNo = ")).value(Variant(BillNo()));
    // ShiftState is tested in the database, not in the list on screen, so a stage planned
    // meanwhile gets no second row. Of three ticked stages with one already planned, two are
    // added. With no ID at all, 0 stands in, as an empty IN list is not valid SQL.
    c.sql(QStringLiteral(" AND ShiftState = 0 AND ID IN ")).valueList(ids.isEmpty() ? QStringList{QStringLiteral("0")} : ids);
    c.sql(QStringLiteral(" ORDER BY RowNo"));
    TADODataSet stages;
    OpenSqlCondition(stages, DataModule()->DBConn, c);
    // Nothing left to plan is told to the user before a transaction is opened.
    if (stages.IsEmpty())
        return say(chosen || !datasetResult.IsEmpty() ? QStringLiteral("所选%1款条件已生成%1款计划。").arg(m_kindWord)
                                                       : QStringLiteral("没有可生成%1款计划的%1款条件。").arg(m_kindWord));
    // Inserts and the sum check share this transaction, and commit is reached only when all of
    // them went through.
    TADOTransaction transaction(DataModule()->DBConn);
    OpenOperation(DataModule()->DBConn, TOperation::OfBill(BillKind(), 203, {BillNo()}));
    // Each new row starts unaudited and keeps the stage's RowMark as OriginRowMark beside the
    // table name, which leads from the plan row back to its stage.
    for (stages.First(); !stages.Eof(); stages.Next())
        bills::execute(DataModule()->DBConn,
                       QStringLiteral("INSERT INTO TBF001 (BlKindNo, BlNo, GathPayFundType, GathPayFundDt, Sum, AuditState, PlanState, OriginTableName, "
                                      "OriginRowMark) VALUES (:Kind, :No, :Name, :Dt, :Sum, 0, 1, 'TBF002', :Mark)"),
                       {{QStringLiteral("Kind"), Variant(BillKind())},
                        {QStringLiteral("No"), Variant(BillNo())},
                        {QStringLiteral("Name"), stages.FieldByName(field("CondName")).Value()},
                        {QStringLiteral("Dt"), stages.FieldByName(field("MustGathPayDt")).Value()},
                        {QStringLiteral("Sum"), stages.FieldByName(field("Sum")).Value()},
                        {QStringLiteral("Mark"), stages.FieldByName(field("RowMark")).Value()}});
    // Has to come after the last insert, as it looks at the contract's rows together, and before
    // commit, so that a refusal keeps the new rows from being committed.
    CheckContractSums(DataModule()->DBConn, BillKind(), BillNo());
    transaction.commit();
    ShowBillDetail(BillNo());
    // The plan tab shows the same contract, so it is reloaded as well when one is connected.
    if (ReceiptPlan) ReceiptPlan->ShowBillDetail(BillNo());
    if (OnSaved) OnSaved(*this);
}

void TTBF002DetailForm::CheckSpecialStageSelection()
{
    // Fewer than two ticks cannot conflict. The flag stops a second run from inside the first,
    // since changing ticks below calls OnChanged, which leads back here.
    if (m_checkingTicks || !datasetResult.Active() || Marks()->Ticked() < 2) return;
    TDataSet view;
    view.Clone(datasetResult);
    QString special;
    for (const QString& id : Marks()->Keys()) {
        if (!view.Locate(field("ID"), Variant(id.toLongLong()))) continue;
        const QString cond = view.FieldByName(field("CondNo")).AsString().trimmed();
        if (cond == u"-4" || cond == u"-3") {
            special = view.FieldByName(field("CondName")).AsString().trimmed();
            break;
        }
    }
    if (special.isEmpty()) return;
    m_checkingTicks = true;
    say(special + QStringLiteral("不能与其它") + m_kindWord + QStringLiteral("款条件同时勾选"));
    if (Marks()->AllChecked()) Marks()->ClearTicks();
    else Marks()->Select()->Unselect(datasetResult.FieldByName(field("ID")).Value());
    m_checkingTicks = false;
}

// Stages are examined in order: a contract paid directly takes no application; an audited stage with something left
// to apply for lets the application go on.
QString TTBF002DetailForm::ApplyRefusal()
{
    // An empty answer means the application may go ahead; any other text is the reason shown to
    // the user.
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return QStringLiteral("付款分期未审定，不能申请付款。");
    TDataSet view;
    view.Clone(datasetResult);
    bool allApplied = true;
    for (view.First(); !view.Eof(); view.Next()) {
        const Currency applied = view.FieldByName(field("ApplySum")).AsCurrency(), paid = view.FieldByName(field("PaySum")).AsCurrency();
        // A sum paid with nothing applied for can only have been paid directly. A payment made
        // through an application has an ApplySum above zero on the same stage.
        if (applied == Currency() && paid > Currency()) return QStringLiteral("当前合同已直接付款，不能申请付款。");
        const bool audited = view.FieldByName(field("AuditState")).AsInteger() == 1;
        if (audited && view.FieldByName(field("UnApplySum")).AsCurrency() > Currency()) return {};
        // Stays true only while each stage seen was audited with nothing left to apply for. One
        // audited and used up plus one unaudited ends in the "not audited" answer, two used up in
        // the "all applied" one.
        allApplied = allApplied && audited;
    }
    return allApplied ? QStringLiteral("付款分期已全部申请，不能重复申请付款。") : QStringLiteral("付款分期未审定，不能申请付款。");
}

// The counterpart for direct payment, with the same meaning of an empty answer. A stage with an
// application refuses, an audited stage with something unpaid lets the payment go on, and the end
// of the walk tells "all paid" from "not audited".
QString TTBF002DetailForm::PayRefusal()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return QStringLiteral("付款分期未审定，不能付款。");
    TDataSet view;
    view.Clone(datasetResult);
    bool allPaid = true;
    for (view.First(); !view.Eof(); view.Next()) {
        if (view.FieldByName(field("ApplySum")).AsCurrency() > Currency()) return QStringLiteral("当前合同已申请付款，不能直接付款。");
        const bool audited = view.FieldByName(field("AuditState")).AsInteger() == 1;
        // Stages of 100 paid in full and 200 with 50 unpaid, both audited and without
        // applications: the first is passed over, the second returns the empty answer.
        if (audited && view.FieldByName(field("UnPaySum")).AsCurrency() > Currency()) return {};
        allPaid = allPaid && audited;
    }
    return allPaid ? QStringLiteral("付款分期已全部付款，不能重复付款。") : QStringLiteral("付款分期未审定，不能付款。");
}

// Lets the user pick a stage of this contract. The dialog is handed back to the caller because its
// Stages dataset, standing on the choice, is read after it closes. False covers stages that did
// not load, a cancelled window and a negative mark, which stands for no choice.
bool TTBF002DetailForm::chooseStage(std::unique_ptr<TTBF002ImportDlg>& dialog)
{
    dialog = std::make_unique<TTBF002ImportDlg>(DataModule()->DBConn, this);
    if (!dialog->LoadStages(BillKind(), BillNo())) return false;
    const int answer = runImportDialog ? runImportDialog(*dialog) : dialog->exec();
    return answer == QDialog::Accepted && dialog->GetChosenRowMark() >= 0;
}

// Checks the contract, then the installed module, then asks for the stage, so the user is not made
// to choose before a refusal.
void TTBF002DetailForm::AppendPaymentApply()
{
    if (const QString refusal = ApplyRefusal(); !refusal.isEmpty()) return say(refusal);
    if (!FindBillClassEntry(u"TCB020")) return say(QStringLiteral("付款申请模块未安装，不能申请付款！"));
    std::unique_ptr<TTBF002ImportDlg> chosen;
    if (!chooseStage(chosen)) return;
    // The stage is read again by ID from VBF002, so the application starts from the values stored
    // now.
    auto source = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT * FROM VBF002 WHERE ID = :ID"),
                                  {{QStringLiteral("ID"), chosen->Stages.FieldByName(field("ID")).Value()}});
    AppendPaymentApplyFromContract(m_apply, *source, field("UnShiftSum"), field("MustGathPayDt"), this);
}

// Pays a chosen stage without an application. The refusal check comes first, as a contract with
// applications is not to be paid this way.
void TTBF002DetailForm::PayDirectly()
{
    if (const QString refusal = PayRefusal(); !refusal.isEmpty()) return say(refusal);
    std::unique_ptr<TTBF002ImportDlg> chosen;
    if (!chooseStage(chosen)) return;
    // A reference into the dialog, so chosen has to live until the source has been filled.
    TDataSet& stage = chosen->Stages;
    // The stage the payment settles, by its mark within the contract.
    cash::TFundBillSource source = PaymentSourceOf(stage, stage.FieldByName(field("UnShiftSum")).AsCurrency(), stage.FieldByName(field("RowMark")).AsInteger());
    // Kind and number of the contract go with the RowMark passed above, because a mark identifies
    // a stage only within its contract.
    source.sourceKind = BillKind();
    source.sourceNo = BillNo();
    source.gathPayType = BillKind() == u"TBC046_1" ? QStringLiteral("2") : QStringLiteral("3");
    m_payment = CreatePaymentFromPlan(source, this, runMediumDialog);
}

// The applications of the ticked stages, or of the current one when none is ticked.
void TTBF002DetailForm::ViewApplications()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    QList<int> marks;
    TDataSet view;
    view.Clone(datasetResult);
    for (const QString& id : Marks()->Keys())
        if (view.Locate(field("ID"), Variant(id.toLongLong()))) marks << view.FieldByName(field("RowMark")).AsInteger();
    // RowMark and not ID is collected, as LoadApplications takes the contract number together with
    // the marks.
    if (marks.isEmpty()) marks << datasetResult.FieldByName(field("RowMark")).AsInteger();
    TTBF002ToTCB020RelevancyDlg dialog(DataModule()->DBConn, this);
    // Deleting an application changes what its stage has applied for, so list and owner are
    // brought up to date while the window is still open.
    dialog.OnDeleted = [this] {
        ShowBillDetail(BillNo());
        if (OnSaved) OnSaved(*this);
    };
    // With nothing loaded the window is not shown and the list is left as it is.
    if (!dialog.LoadApplications(BillNo(), marks)) return;
    if (runLinkDialog) runLinkDialog(dialog);
    else dialog.exec();
    ShowBillDetail(BillNo());
}

} // namespace orvia::modules::contracts
