/*
 * Shows a contract's dated plan rows, lets them be entered while the contract is active, and has
 * them audited by a server procedure. Two datasets divide the work: datasetResult lists the rows
 * from the kind's view, with settled and open amounts, while datasetDetail edits table TBF001. The
 * audit state is read from the current row of datasetResult, so each audit is followed by
 * ShowBillDetail to read it again. After that OnSaved tells the owner that the contract's figures
 * may have moved. Payment and receipt plans share all of this and differ only in their TPlanKind.
 */
#include "modules/contracts/lines/TContractPlanTab.h"

#include "modules/contracts/lines/ContractTabActions.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/queryinput/TBillSavedEvent.h"
#include "modules/contracts/lines/TContractTabRule.h"
#include "modules/contracts/lines/TPlanAuditDialog.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QMenu>

namespace orvia::modules::contracts {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// The plan rows a client writes: the audit is the server's alone.
const QString Written = QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,GathPayFundType,GathPayFundDt,Sum,OriginTableName,OriginRowMark,PlanState");

// Adds row checks to the contract rule; the operation opened in BeginWrite and the sum check in
// AfterSave are inherited and so apply to plan rows too.
class TContractPlanRule : public TContractTabRule {
public:
    TContractPlanRule(TADOConnection* connection, QString noun) : TContractTabRule(connection), m_noun(std::move(noun)) {}

protected:
    void BeforeSave() override
    {
        TDataSet& rows = *CurrentDataSet;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            // Checked before the amount, so an empty Sum is reported as a missing field and not as
            // an amount that is too small.
            checks::CheckRequiredFields(rows, QStringLiteral("GathPayFundType,Sum,GathPayFundDt"));
            // Zero and negative amounts are both refused: 0 fails, 0.01 passes. An exception here
            // stops the save at the first bad row.
            if (!(rows.FieldByName(field("Sum")).AsCurrency() > Currency())) throw EDatabaseError(m_noun + QStringLiteral("金额必须大于0！"));
        }
    }

private:
    QString m_noun;
};

} // namespace

TContractPlanTab::TContractPlanTab(TPlanKind kind, QWidget* parent) : TVQDetailForm(parent), m_kind(std::move(kind))
{
    setObjectName(QString::fromLatin1(m_kind.objectName));
    datasetDetail.SetCommandText(QStringLiteral("SELECT * FROM TBF001"));
    RowMarkFieldName.clear();
    // A delete takes the ticked rows or the current one, never the whole plan.
    TickFieldName = field("ID");
    NameContractTabActions(*this, m_kind.noun + QStringLiteral("计划"));
    m_actions = new TActionList(this, QStringLiteral("ActionListPlan"));
    ActAudit = AddPlanAction("ActAudit", QStringLiteral("审定"), [this] { Audit(true); });
    ActCancelAudit = AddPlanAction("ActCancelAudit", QStringLiteral("取消审定"), [this] { Audit(false); });
    // The first character of the noun makes the column labels: "付款" gives "已付金额" and "未付金额", "收款"
    // gives "已收金额" and "未收金额".
    const QString one = m_kind.noun.left(1);
    datasetResult.AfterOpen.add([this, one](TDataSet& ds) {
        SetDisplayLabels(ds, m_kind.view);
        // Everything is hidden first and only the listed columns come back, so a column added to
        // the view stays out of sight until it is listed here. A listed column the view lacks is
        // skipped.
        for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).SetVisible(false);
        const std::pair<QString, QString> shown[] = {{field("RowNo"), QStringLiteral("行号")},
                                                     {field("GathPayFundType"), m_kind.noun + QStringLiteral("类型")},
                                                     {field("GathPayFundDt"), m_kind.noun + QStringLiteral("日期")},
                                                     {field("Sum"), m_kind.noun + QStringLiteral("金额")},
                                                     {field(m_kind.settled), QStringLiteral("已%1金额").arg(one)},
                                                     {field(m_kind.open), QStringLiteral("未%1金额").arg(one)},
                                                     {field("AuditStateNm"), QStringLiteral("审定状态")},
                                                     {field("AuditManNm"), QStringLiteral("审定人")},
                                                     {field("AuditTime"), QStringLiteral("审定日期")},
                                                     {field("PlanStateNm"), QStringLiteral("计划状态")}};
        for (const auto& [name, label] : shown)
            if (TField* f = ds.FindField(name)) {
                f->SetVisible(true);
                f->SetDisplayLabel(label);
            }
    });
    // Every row entered here is planned, and unaudited until the server audits it.
    datasetDetail.AfterInsert.add([](TDataSet& ds) {
        if (TField* planned = ds.FindField(field("PlanState"))) planned->SetValue(Variant(1));
    });
    datasetDetail.AfterOpen.add([this](TDataSet& ds) {
        for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).SetVisible(false);
        const std::pair<const char*, QString> shown[] = {{"RowNo", QStringLiteral("行号")},
                                                         {"GathPayFundType", m_kind.noun + QStringLiteral("类型")},
                                                         {"Sum", m_kind.noun + QStringLiteral("金额")},
                                                         {"GathPayFundDt", m_kind.noun + QStringLiteral("日期")}};
        for (const auto& [name, label] : shown)
            if (TField* f = ds.FindField(field(name))) {
                f->SetVisible(true);
                f->SetDisplayLabel(label);
            }
    });
}

TAction* TContractPlanTab::AddPlanAction(const char* name, const QString& caption, std::function<void()> work)
{
    TAction* a = m_actions->addAction(field(name), caption);
    // Audit has no handler of its own and relies on this one: an Exception from the server call
    // ends here as a message.
    a->OnExecute = [this, work = std::move(work)](TAction*) {
        try {
            work();
        } catch (const Exception& e) {
            say(e.message());
        }
    };
    PopupEdit()->addAction(a);
    return a;
}

// Reads the rows again before telling the owner, and returns true so that the event goes no
// further. Other events pass to the base class.
bool TContractPlanTab::event(QEvent* e)
{
    if (e->type() == TBillSavedEvent::EventType) {
        ShowBillDetail(BillNo());
        if (OnSaved) OnSaved(*this);
        return true;
    }
    return TVQDetailForm::event(e);
}

void TContractPlanTab::say(const QString& text) { messageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION); }

std::unique_ptr<TDetailRule> TContractPlanTab::GetDetailRule()
{
    auto rule = std::make_unique<TContractPlanRule>(&DataModule()->DBConn, m_kind.noun);
    rule->AddRowsAndList(datasetDetail, QStringLiteral("TBF001"), datasetResult, m_kind.view, field("BlNo"), field("BlKindNo"));
    // The detail query selects all columns, so this list is what keeps the audit columns out of
    // the write.
    rule->GetDatasetInfo(DetailRuleKind::Rows)->FieldList = Written;
    rule->GetDatasetInfo(DetailRuleKind::List)->OrderField = field("RowMark");
    return rule;
}

void TContractPlanTab::BeforeApplyTabPope()
{
    const char* const names[] = {"ActNew", "ActEdit", "ActDelete"};
    // Handles and actions are paired by position: 0 is new, 1 is edit, 2 is delete. Changing the
    // order of either array would give an action the wrong right.
    for (int i = 0; i < 3; ++i) RegisterTabAction(PageCode(), field(m_kind.handles[i]), Action(field(names[i])));
    // The fourth right covers both audit actions: ActCancelAudit is not registered, but takes its
    // visibility from ActAudit in RefreshActions.
    RegisterTabAction(PageCode(), field(m_kind.handles[3]), ActAudit);
}

void TContractPlanTab::SetContractState(const QString& procState, const QString& actState)
{
    m_procState = procState.trimmed();
    m_actState = actState.trimmed();
    RefreshActions();
}

// False without a current row, so callers need no check of their own for an empty list.
bool TContractPlanTab::currentAudited() const
{
    return datasetResult.Active() && !datasetResult.IsEmpty() && datasetResult.FieldByName(field("AuditState")).AsInteger() == 1;
}

Currency TContractPlanTab::currentOpen() const
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return {};
    return datasetResult.FieldByName(field(m_kind.open)).AsCurrency();
}

// Needs datasetResult open with a current row; unlike currentOpen, it does not test for one.
QString TContractPlanTab::currentValue(const char* name) const { return datasetResult.FieldByName(field(name)).AsString().trimmed(); }

void TContractPlanTab::RefreshActions()
{
    TVQDetailForm::RefreshActions();
    // A refresh can come before the constructor has made the audit actions.
    if (!ActAudit) return;
    // New needs only an active contract with a number; edit and delete also need a row. Example: a
    // contract in "MAK" and "Active" with one row allows all three, but neither audit action,
    // since those wait for "REA".
    const bool open = datasetResult.Active() && m_actState == u"Active" && !BillNo().isEmpty();
    const bool rows = open && !datasetResult.IsEmpty();
    Action(field("ActNew"))->setEnabled(open);
    Action(field("ActEdit"))->setEnabled(rows);
    Action(field("ActDelete"))->setEnabled(rows);
    const bool inForce = rows && m_procState == u"REA";
    ActAudit->setEnabled(inForce && !currentAudited());
    // An audit can be taken back only while nothing is settled on the row: with 0 settled the
    // action is enabled, with 300 it is not.
    ActCancelAudit->setEnabled(inForce && currentAudited() && !(datasetResult.FieldByName(field(m_kind.settled)).AsCurrency() > Currency()));
    ActCancelAudit->setVisible(ActAudit->isVisible());
}

// Edit stays enabled on an audited row; the refusal comes here, with a message that tells the user
// why.
bool TContractPlanTab::CanEdit()
{
    if (!currentAudited()) return true;
    say(QStringLiteral("已审定的%1计划不能修改！").arg(m_kind.noun));
    return false;
}

bool TContractPlanTab::CanDelete()
{
    if (!currentAudited()) return true;
    say(QStringLiteral("已审定的%1计划不能删除！").arg(m_kind.noun));
    return false;
}

// Acts on the current row only, whatever is ticked.
void TContractPlanTab::Audit(bool audit)
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    // Both start as the row's own values. Only the audit branch hands them to the window, so
    // cancelling an audit sends them on unchanged.
    Variant sum = datasetResult.FieldByName(field("Sum")).Value(), day = datasetResult.FieldByName(field("GathPayFundDt")).Value();
    if (audit) {
        // The auditor confirms, or changes, the row's amount and day; the server checks the total again.
        TPlanAuditDialog window(m_kind.noun + QStringLiteral("金额:"), m_kind.noun + QStringLiteral("日期:"), false, this);
        window.SetValues(datasetResult.FieldByName(field("Sum")).AsCurrency(), day);
        // Leaving the window without confirming ends here, before anything is sent to the server.
        if (!RunPlanAuditDialog(window, runAuditDialog, sum, day)) return;
    }
    // One procedure serves both directions, told apart by @Audit (1 or 0). If it throws, the
    // reload and OnSaved below are skipped.
    bills::callProcedure(DataModule()->DBConn, QStringLiteral("AuditPlanRow;1"),
                         {{QStringLiteral("@ID"), datasetResult.FieldByName(field("ID")).Value()},
                          {QStringLiteral("@Audit"), Variant(audit ? 1 : 0)},
                          {QStringLiteral("@Sum"), sum},
                          {QStringLiteral("@Dt"), day}});
    ShowBillDetail(BillNo());
    if (OnSaved) OnSaved(*this);
}

} // namespace orvia::modules::contracts
