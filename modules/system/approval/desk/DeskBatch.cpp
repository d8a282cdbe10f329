/*
 * Works through a list of bills one at a time, giving the same answer to each. For a bill it first
 * looks up the operator's own step, then has the engine confirm that the bill may be acted on, and
 * only then approves it or takes the approval back. A bill that stops at one of these stages goes
 * to the refused list and the loop moves on, so one refusal does not hold up the rest. Nothing is
 * shown to the user here; the caller reads the outcome lists.
 */
#include "modules/system/approval/desk/DeskBatch.h"

#include "framework/data/bills/ApprovalClient.h"

namespace orvia::modules::system::desk {

BatchOutcome AnswerBills(TADOConnection& connection, const QString& productCode, const QString& kind,
                         const DeskRegistration& reg, const QStringList& bills, const QString& operatorNo,
                         const BatchAnswer& answer, const std::function<void(int)>& progress)
{
    BatchOutcome out;
    // HandleType 3 is a step that can be taken back and 2 one that can be approved, the same
    // values the desk form tests to show its two actions.
    const int wanted = answer.takeBack ? 3 : 2;
    for (int i = 0; i < bills.size(); ++i) {
        const QString& bill = bills[i];
        if (progress) progress(i + 1);
        QString handle;
        for (const approval::ExamineAction& a : approval::GetExamineActions(productCode, kind, bill, connection, operatorNo))
            if (a.HandleType == wanted) {
                handle = a.HandleNo;
                break;
            }
        QString refused, allowed;
        if (!handle.isEmpty())
            approval::FilterBillsForApprovalAction(connection, productCode, kind, refused, allowed, answer.takeBack,
                                                   reg.actionStateField, operatorNo, handle, reg.billNoField, bill);
        // With no matching step the filter above is not called, so the allowed list is still empty
        // and the bill is put down as not done without reaching the engine's answer call.
        if (allowed.trimmed().isEmpty()) {
            out.notDone << bill;
            continue;
        }
        const approval::ListActionReport report =
            answer.takeBack ? approval::CancelBillsExamineAndRefresh(connection, productCode, kind, answer.opinion,
                                                                     reg.stateField, reg.billNoField, operatorNo, handle, allowed)
                            : approval::ExamineBillsAndRefresh(connection, productCode, kind, answer.agree, answer.opinion,
                                                               reg.stateField, reg.billNoField, operatorNo, handle, allowed,
                                                               answer.changeTypeNo.isEmpty() ? nullptr : &answer.changes,
                                                               answer.changeTypeNo);
        if (report.actions.done.contains(bill)) {
            out.done << bill;
            continue;
        }
        out.notDone << bill;
        // The failed bills and their error texts are paired by position; value() gives an empty
        // text where the second list is shorter.
        for (int f = 0; f < report.actions.failed.size(); ++f)
            out.failures << report.actions.failed[f] + QStringLiteral("：") + report.actions.failures.value(f);
    }
    return out;
}

} // namespace orvia::modules::system::desk
