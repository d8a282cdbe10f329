/*
 * Runs one operation over a list of bills and reports the outcome once. Run prepares a flow object
 * shared by all the bills and hands each bill to runOne, which checks rights, pre-check and due
 * step before it writes. A refusal anywhere in runOne is an exception; Run turns it into a failure
 * line and goes on with the next bill. Bills that went through are collected in the form's
 * OperatedKeys, and the list is refreshed after the report.
 */
#include "framework/forms/input/TDyOperationRunner.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/ApprovalClient.h"
#include "framework/data/bills/TBillFlow.h"
#include "framework/data/checks/FieldConstraints.h"
#include "framework/data/datamodules/BillKindSettings.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/TRule.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/forms/input/TBillRunReport.h"
#include "domain/rights/BillKindFields.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>

namespace orvia {

namespace {

// The value of the first column of the comma list that the row has.
Variant rowValue(const TDataSet& row, const char* columns)
{
    // A null column is passed over like a missing one: for "A,B" with A null, the value of B is
    // returned. If none has a value, the result is an empty Variant.
    for (const QString& n : QString::fromLatin1(columns).split(u',', Qt::SkipEmptyParts))
        if (const TField* f = row.FindField(n.trimmed()); f && !f->IsNull()) return f->Value();
    return {};
}

// Qt stacks override cursors, so each one set needs its restore; the destructor does it even when
// a refresh throws.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TDyLevels TDyOperationRunner::ReadLevels(TvqBaseInputForm& form)
{
    TDyLevels levels;
    TvqDM* dm = form.DataModule();
    if (!dm || !form.GetRule()) return levels;
    // The kind's levels as its start switches let them apply now.
    const BillKindMarks marks = ReadBillKindMarks(form.GetBlKindNo(), &dm->DBConn);
    // Without levels all flags stay false, and a step's following state then comes out as REA.
    if (!marks.hasLevels) return levels;
    levels = {marks.check, marks.audit, marks.audit2, marks.audit3, marks.close};
    return levels;
}

// An empty string means that the operation may go on; any text is the reason for refusing it.
QString TDyOperationRunner::RecordRefusal(TvqBaseInputForm& form, int handle, const QString& billNo)
{
    TvqDM* dm = form.DataModule();
    // Login 1 is let through before the right, the list and the constraints are looked at.
    if (!dm || dm->LoginInfo.LoginID == 1) return {};
    // Handle 0 skips only this test; the bill must still be in the list and pass the constraints.
    if (form.rights() && handle > 0 && !form.rights()->hasRight(handle))
        return QStringLiteral("你没有此操作的权限！");
    TDataSet row;
    // Locate moves the cursor of the clone, so the operator's current row stays where it is.
    if (form.datasetResult.Active()) row.Clone(form.datasetResult);
    // A bill the list does not hold cannot be checked against the rights: it is not operated on.
    if (!row.Active() || !row.Locate(form.GetBlNoFieldName(), Variant(billNo)))
        return QStringLiteral("单据%1不在当前列表中，不能执行此操作。").arg(billNo);
    // The kind's own columns of company, department, employee and operation type.
    const rights::BillKindFields& columns = rights::billKindFields(form.GetBlKindNo());
    checks::ConstrainRequest request;
    request.LoginID = dm->LoginInfo.LoginID;
    request.ObjectNo = form.ObjectNo;
    request.HandleNo = handle;
    request.ComNo = rowValue(row, columns.company);
    request.DeptNo = rowValue(row, columns.dept);
    request.EmpNo = rowValue(row, columns.emp);
    request.OperationType = rowValue(row, columns.operType);
    QString refusal;
    // A refusal without text gets a general one, since the caller would take an empty string for
    // permission.
    if (!checks::CheckConstrain(request, refusal, nullptr, &dm->DBConn))
        return refusal.isEmpty() ? QStringLiteral("你没有此操作的权限！") : refusal;
    return {};
}

// The calls' results are not used, so a pre-check can stop a bill only by throwing.
void TDyOperationRunner::preCheck(const TDyOperation& op, const QString& billNo)
{
    switch (op.preCheck) {
    case DyPreCheck::Check: m_form.CanDyCheck(billNo); break;
    case DyPreCheck::Audit: m_form.CanDyAudit(billNo, op.auditLevel); break;
    case DyPreCheck::CancelCheck: m_form.CanDyCancelCheck(billNo); break;
    case DyPreCheck::CancelAudit: m_form.CanDyCancelAudit(billNo); break;
    case DyPreCheck::Pause: m_form.CanPauseBill(billNo); break;
    case DyPreCheck::Active: m_form.CanActiveBill(billNo); break;
    }
}

void TDyOperationRunner::runOne(const TDyOperation& op, TAction* action, const QString& billNo, bills::TBillFlow& flow,
                                const TDyLevels& levels)
{
    TvqDM& dm = *m_form.DataModule();
    // The flow serves the whole run, so it must point at this bill before any of its setters is
    // called.
    flow.BlNo = billNo;
    // Every level and every cancel asks for its own handle; closing for the handle its action carries.
    const int handle = op.isStep() ? op.handle : (action ? action->Tag() : 0);
    if (const QString refusal = RecordRefusal(m_form, handle, billNo); !refusal.isEmpty()) throw Exception(refusal);
    preCheck(op, billNo);
    if (!op.isStep()) {
        if (op.preCheck == DyPreCheck::Pause) flow.SetTextMarkPause();
        else flow.SetTextMarkActive();
        AppendQuotedKey(m_form.OperatedKeys, billNo);
        return;
    }
    // Only the step that is due now is performed; any other bill is not done.
    if (!m_form.GetRule()->CheckApprovalAction(billNo, op.handle))
        throw Exception(QStringLiteral("单据当前不在“%1”步骤。").arg(QString::fromUtf8(op.caption)));
    const QString state = DyStateAfter(op, levels);
    const QString kind = m_form.GetBlKindNo();
    const QString operatorNo = dm.LoginInfo.HandlerNo;
    {
        // The log row, the step move and the state write commit together, as
        // the step's operation on the bill: the server writes the kind's tables
        // only inside an operation the operator holds.
        TOperationScope tx(dm.DBConn, TOperation::OfBill(kind, op.handle, {billNo}, m_form.GetBlNoFieldName()));
        approval::TDyOperateClient(dm.DBConn).WriteExamineLog(kind, billNo, state, operatorNo, QString::number(op.handle),
                                                              m_form.AffirmNotion);
        if (op.cancel) approval::AfterDynamicCancel(dm.MenuProductNo, kind, billNo, dm.DBConn, operatorNo);
        else approval::AfterDynamicOperation(dm.MenuProductNo, kind, billNo, dm.DBConn, operatorNo);
        flow.SetBillState(state);
        tx.commit();
    }
    // Recorded after the commit, so a bill whose step failed is not among the operated keys.
    AppendQuotedKey(m_form.OperatedKeys, billNo);
}

void TDyOperationRunner::Run(const TDyOperation& op, TAction* action, const QString& billNos)
{
    // Cleared before the early returns, so a run that does nothing leaves no keys of the previous
    // one.
    m_form.OperatedKeys.clear();
    TvqDM* dm = m_form.DataModule();
    TRule* rule = m_form.GetRule();
    if (!dm || !rule) return;
    // Thrown ahead of the loop, this ends the whole run instead of becoming one bill's failure.
    if (rule->GetBlProcState().trimmed().isEmpty()) throw Exception(m_form.GetPhrase(1058));
    const QStringList bills = SplitKeys(billNos);
    const TDyLevels levels = ReadLevels(m_form);
    bills::TBillFlow flow;
    flow.Connection = &dm->DBConn;
    flow.KeyField = m_form.GetBlNoFieldName();
    flow.StateField = m_form.GetBlProcStateNoFieldName();
    flow.ActionStateField = m_form.GetBlActStateNoFieldName();
    flow.SetBillKind(m_form.GetBlKindNo());

    const QString caption = m_form.GetPhrase(7008);
    bool anyDue = true;
    if (op.cancel) {
        // A cancel goes only to the bills whose last done step is the one it takes back.
        anyDue = false;
        // One due bill is enough to start: with B1 not due and B2 due, both go to runOne, where B1
        // fails with its own message.
        for (const QString& b : bills) anyDue = anyDue || rule->CheckApprovalAction(b, op.handle);
        if (!anyDue)
            m_form.MessageBox(&m_form, FormatPhrase(m_form.GetPhrase(1140), {QString::fromUtf8(op.caption)}), caption,
                       MB_ICONINFORMATION);
    }
    // The phrases are matched by position: single, header, line, summary.
    TBillRunReport report(bills, {m_form.GetPhrase(op.singlePhrase), m_form.GetPhrase(op.headerPhrase),
                                  m_form.GetPhrase(1061), m_form.GetPhrase(1072)});
    if (anyDue) {
        for (const QString& bill : bills) {
            try {
                runOne(op, action, bill, flow, levels);
            } catch (const EAbort&) {
                // An abort counts as a failure but brings no error text.
                report.Fail(bill, QString());
            } catch (const Exception& e) {
                report.Fail(bill, e.message());
            } catch (const std::exception& e) {
                report.Fail(bill, QString::fromUtf8(e.what()));
            }
        }
        if (const QString text = report.Text(); !text.isEmpty())
            m_form.MessageBox(m_form.GetMessageParent(), text, caption, MB_ICONINFORMATION);
        // With three bills chosen and one failed, two succeeded and all three are refreshed; when
        // every bill failed, the rows are left alone.
        if (report.Succeeded() > 0) {
            WaitCursor wait;
            m_form.RefreshResultRows(bills.join(u','), m_form.GetBlNoFieldName());
            m_form.RefreshBillStates(bills.join(u','));
        }
    }
    // Reached even when no bill was due; an empty or closed list keeps the form's state, but the
    // workflow actions are still refreshed.
    if (m_form.datasetResult.Active() && !m_form.datasetResult.IsEmpty()) m_form.SetState(FormStates::Browse);
    m_form.RefreshWorkflowActions();
}

} // namespace orvia
