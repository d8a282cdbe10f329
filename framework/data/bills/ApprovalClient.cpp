/*
 * Turns each approval request into one call of a server procedure and turns the answer back into
 * C++ values. A call object binds the connection, has the procedure's parameters described, fills
 * them by name and runs in one of two ways. Calls whose output parameters or rows are read go
 * through run(), which refuses to work inside a transaction; calls that only write go through
 * runOrQueue(), and nothing is read from them. No approval rule is decided here: the functions
 * choose the procedure, name the inputs and unpack the result. Engine errors leave as
 * EDatabaseError.
 */
#include "framework/data/bills/ApprovalClient.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "domain/approval/ApprovalProcedureNames.h"
#include "domain/approval/DyOperationLogCalls.h"
#include "framework/data/bills/OperationLog.h"
#include "framework/data/transport/DataServerClient.h"
#include "platform/core/Exceptions.h"

#include <utility>
#include <vector>

namespace orvia::approval {

namespace {

using Inputs = std::vector<std::pair<const char*, Variant>>;

// One call of an engine procedure with its inputs by name.
class EngineCall {
public:
    // The inputs must name parameters the procedure has, since each is looked up in the list that
    // Refresh brings from the server. Parameters that are not in inputs stay as Refresh left them
    // until set() is called.
    EngineCall(TADOConnection& connection, const QString& procedure, const Inputs& inputs)
    {
        m_proc.SetConnection(&connection);
        m_proc.SetProcedureName(procedure);
        // Needs the connection and the procedure name set above, and must come before the first
        // set(), which finds parameters by name. It talks to the server, so it is wrapped to give
        // its errors the same type as those of the run itself.
        serverErrors([&] { m_proc.Parameters().Refresh(); });
        for (const auto& [name, value] : inputs) set(name, value);
    }

    // Also called between construction and run() for inputs that only some calls send, such as the
    // change list of an approval.
    void set(const char* name, const Variant& value)
    {
        m_proc.Parameters().ParamByName(QString::fromLatin1(name)).SetValue(value);
    }

    // Runs it now; its answer is wanted, so not inside a transaction.
    void run(bool rows = false)
    {
        // Checked before the procedure is called, so a refused run has changed nothing. A queued
        // call would return at once with its output parameters still unfilled, and the caller
        // would take them for the engine's answer.
        if (m_proc.Connection()->InTransaction())
            throw EDatabaseError(QStringLiteral("审批操作须在事务之外执行：存储过程“%1”").arg(m_proc.ProcedureName()));
        serverErrors([&] {
            // Open is for procedures that answer with a result set, which the caller then walks
            // through proc() and closes. ExecProc is for those that answer in output parameters,
            // read with text() or value().
            if (rows) m_proc.Open();
            else m_proc.ExecProc();
        });
    }
    // Runs it now, or inside a transaction at its commit with the other writes.
    void runOrQueue()
    {
        // Has no transaction check, unlike run(). Within a transaction the procedure has not yet
        // run when this returns, so output parameters must not be read afterwards, and a refusal
        // by the engine shows up at the commit instead of here.
        serverErrors([&] { m_proc.ExecProc(); });
    }

    // For output parameters; they hold the engine's answer only after run() has returned.
    QString text(const char* name) { return value(name).toString(); }
    Variant value(const char* name) { return m_proc.Parameters().ParamByName(QString::fromLatin1(name)).Value; }
    TADOStoredProc& proc() { return m_proc; }

private:
    // The engine's errors reach the caller as they are raised on the server.
    template <typename F>
    static void serverErrors(F&& f)
    {
        // Converts EDataServerError alone, keeping its message; other exceptions pass through
        // unchanged. Callers therefore need to catch only EDatabaseError for a refusal by the
        // engine, whichever path the connection uses.
        try {
            f();
        } catch (const EDataServerError& e) {
            throw EDatabaseError(e.message());
        }
    }

    // Owned by the call object, so rows and output parameters must be read before that object goes
    // out of scope.
    TADOStoredProc m_proc;
};

// The inputs both list actions take.
Inputs listAction(const QString& productCode, const QString& kind, const QString& opinion, const QString& stateField,
                  const QString& keyField, const QString& operatorNo, const QString& handleNo, const QString& billNos)
{
    // Holds what approval and cancel have in common; @Agree and the change list are added by the
    // approval alone. The arguments are all strings, so two of them swapped would still compile:
    // check the order at both callers when changing the signature.
    return {{"@PrdNo", productCode},   {"@BlKindNo", kind},    {"@BillList", billNos},
            {"@HandleNo", handleNo},   {"@ExamineManNo", operatorNo}, {"@Notion", opinion},
            {"@StateField", stateField}, {"@KeyField", keyField},  {"@LoginInstanceId", LoginInstanceId()}};
}

// Sorts the result rows of a list action by their Outcome text into two groups, the action itself
// and the state refresh that follows it. One bill can appear in both: the rows (B1, Done) and (B1,
// RefreshFailed) put B1 in actions.done and in refresh.failed. The call must have been run with
// rows.
ListActionReport outcomes(EngineCall& call)
{
    ListActionReport r;
    TADOStoredProc& rows = call.proc();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString bill = rows.FieldByName(QStringLiteral("BlNo")).AsString();
        const QString outcome = rows.FieldByName(QStringLiteral("Outcome")).AsString();
        if (outcome == procs::outcome::Done) r.actions.done << bill;
        else if (outcome == procs::outcome::Refused) r.actions.refused << bill;
        else if (outcome == procs::outcome::Failed) {
            // failed and failures grow together, so the message at index i belongs to the bill at
            // index i. The refresh lists below keep the same pairing, and adding to just one of
            // them would shift the messages.
            r.actions.failed << bill;
            r.actions.failures << rows.FieldByName(QStringLiteral("Message")).AsString();
        } else if (outcome == procs::outcome::Refreshed) r.refresh.refreshed << bill;
        else if (outcome == procs::outcome::TakenBack) r.refresh.takenBack << bill;
        else if (outcome == procs::outcome::RefreshFailed) {
            r.refresh.failed << bill;
            r.refresh.failures << rows.FieldByName(QStringLiteral("Message")).AsString();
        }
    }
    rows.Close();
    return r;
}

} // namespace

QString CreateBillExamineFlow(const QString& productCode, const QString& kind, const QString& billNo,
                              QString& newState, TADOConnection& connection)
{
    // Sends the same three inputs as QueueBillExamineFlow to the same procedure; the difference is
    // that the new state is read back, which is why this one has to run at once.
    EngineCall call(connection, procs::BuildBillSteps, {{"@PrdNo", productCode}, {"@BlKindNo", kind}, {"@BlNo", billNo}});
    call.run();
    // Reached only when the run succeeded; if the engine raises an error, the caller's newState
    // keeps its old value.
    newState = call.text("@NewState");
    return newState;
}

void QueueBillExamineFlow(const QString& productCode, const QString& kind, const QString& billNo, TADOConnection& connection)
{
    // The procedure's @NewState goes unread here, because a queued call has no value for it yet.
    EngineCall(connection, procs::BuildBillSteps, {{"@PrdNo", productCode}, {"@BlKindNo", kind}, {"@BlNo", billNo}}).runOrQueue();
}

ListActionReport ExamineBillsAndRefresh(TADOConnection& connection, const QString& productCode, const QString& kind,
                                        bool agree, const QString& opinion, const QString& stateField,
                                        const QString& keyField, const QString& operatorNo, const QString& handleNo,
                                        const QString& billNos, const ExamineChangeList* changes,
                                        const QString& changeTypeNo)
{
    // The call object is kept in a variable because inputs are added after construction and the
    // rows are read after the run.
    EngineCall call(connection, procs::ExamineBills,
                    listAction(productCode, kind, opinion, stateField, keyField, operatorNo, handleNo, billNos));
    call.set("@Agree", agree);
    // The test is for the pointer, not for the content: an empty list still sends both the change
    // type and the list, while nullptr leaves both parameters unset.
    if (changes) {
        call.set("@ChangeTypeNo", changeTypeNo);
        // The list travels as one text value; LoadExamineChangeRows does the opposite conversion
        // for the rows the engine offers.
        call.set("@ChangeList", changeListText(*changes));
    }
    call.run(true);
    return outcomes(call);
}

ListActionReport CancelBillsExamineAndRefresh(TADOConnection& connection, const QString& productCode,
                                              const QString& kind, const QString& opinion, const QString& stateField,
                                              const QString& keyField, const QString& operatorNo,
                                              const QString& handleNo, const QString& billNos)
{
    // Differs from the approval only in the procedure and in sending neither @Agree nor changes,
    // so its result rows are sorted by the same outcomes().
    EngineCall call(connection, procs::CancelBillsExamine,
                    listAction(productCode, kind, opinion, stateField, keyField, operatorNo, handleNo, billNos));
    call.run(true);
    return outcomes(call);
}

// The two result lists come with the not-started one first, and both are plain strings, so a
// caller that swaps them gets no compile error. Both are written only after a successful run.
void CreateExamineFlowForBills(TADOConnection& connection, const QString& productCode, const QString& kind,
                               QString& notStarted, QString& started, const QString& stateField,
                               const QString& keyField, const QString& billNos)
{
    EngineCall call(connection, procs::CreateFlowForBills,
                    {{"@PrdNo", productCode},
                     {"@BlKindNo", kind},
                     {"@StateField", stateField},
                     {"@KeyField", keyField},
                     {"@BillList", billNos},
                     {"@LoginInstanceId", LoginInstanceId()}});
    call.run();
    notStarted = call.text("@NotStartedList");
    started = call.text("@StartedList");
}

bool DeleteBillExamineFlow(const QString& productCode, const QString& kind, const QString& billNo,
                           TADOConnection& connection)
{
    EngineCall(connection, procs::DeleteBillSteps, {{"@PrdNo", productCode}, {"@BlKindNo", kind}, {"@BlNo", billNo}})
        .runOrQueue();
    // True carries no information about the steps: a failure arrives as an exception, here or at
    // the commit when the call was queued.
    return true;
}

bool SetCurrentExamineStep(const QString& productCode, const QString& kind, const QString& billNo,
                           TADOConnection& connection, bool forward)
{
    // The direction is the @Forward input alone; which step is marked is worked out by the
    // procedure from the bill.
    EngineCall(connection, procs::SetCurrentStep,
               {{"@PrdNo", productCode}, {"@BlKindNo", kind}, {"@BlNo", billNo}, {"@Forward", forward}})
        .runOrQueue();
    return true;
}

namespace {

// Shared by the two public functions below, which differ only in @HeldOnly. It takes the kind
// before the product code, the other way round from most functions here, and both are strings, so
// the order needs care. It uses run() although no output is read, so a transaction in progress is
// refused.
void startForBills(const QString& kind, const QString& productCode, TADOConnection& connection, bool heldOnly)
{
    EngineCall(connection, procs::StartForPendingBills,
               {{"@PrdNo", productCode}, {"@BlKindNo", kind}, {"@LoginInstanceId", LoginInstanceId()}, {"@HeldOnly", heldOnly ? 1 : 0}})
        .run();
}

} // namespace

void StartExamineForPendingBills(const QString& kind, const QString& productCode, TADOConnection& connection)
{
    startForBills(kind, productCode, connection, false);
}

void StartExamineForHeldBills(const QString& kind, const QString& productCode, TADOConnection& connection)
{
    startForBills(kind, productCode, connection, true);
}

void FilterBillsForApprovalAction(TADOConnection& connection, const QString& productCode, const QString& kind,
                                  QString& refused, QString& allowed, bool cancel, const QString& actionStateField,
                                  const QString& operatorNo, const QString& handleNo, const QString& keyField,
                                  const QString& billNos)
{
    // One procedure serves both directions: @Cancel tells it whether the bills are filtered for an
    // approval action or for its cancel.
    EngineCall call(connection, procs::FilterBillsForAction,
                    {{"@PrdNo", productCode},
                     {"@BlKindNo", kind},
                     {"@Cancel", cancel},
                     {"@ActionStateField", actionStateField},
                     {"@ExamineManNo", operatorNo},
                     {"@HandleNo", handleNo},
                     {"@KeyField", keyField},
                     {"@BillList", billNos}});
    call.run();
    // The refused list is the first of the two output arguments, and neither is touched when the
    // run throws.
    refused = call.text("@RefusedList");
    allowed = call.text("@AllowedList");
}

namespace {

// Reads the operator's possible actions as rows, in the order the procedure returns them; no rows
// give an empty list. @CheckAndAudit picks between the two sets that the public functions below
// offer.
ExamineActionList examineActions(const QString& productCode, const QString& kind, const QString& billNo,
                                 TADOConnection& connection, const QString& operatorNo, bool checkAndAudit)
{
    EngineCall call(connection, procs::ExamineActions,
                    {{"@PrdNo", productCode},
                     {"@BlKindNo", kind},
                     {"@BlNo", billNo},
                     {"@ExamineManNo", operatorNo},
                     {"@CheckAndAudit", checkAndAudit}});
    call.run(true);
    ExamineActionList out;
    TADOStoredProc& rows = call.proc();
    // The braces fill ExamineActionList's element by position, so number, name and type must stay
    // in the order of its members.
    for (rows.First(); !rows.Eof(); rows.Next())
        out.push_back({rows.FieldByName(QStringLiteral("HandleNo")).AsString(),
                       rows.FieldByName(QStringLiteral("HandleName")).AsString(),
                       rows.FieldByName(QStringLiteral("HandleType")).AsInteger()});
    rows.Close();
    return out;
}

} // namespace

ExamineActionList GetExamineActions(const QString& productCode, const QString& kind, const QString& billNo,
                                    TADOConnection& connection, const QString& operatorNo)
{
    return examineActions(productCode, kind, billNo, connection, operatorNo, false);
}

ExamineActionList GetDynamicOperationActions(const QString& productCode, const QString& kind, const QString& billNo,
                                             TADOConnection& connection, const QString& operatorNo)
{
    return examineActions(productCode, kind, billNo, connection, operatorNo, true);
}

bool IsExamineFlowInForce(const QString& kind, TADOConnection& connection)
{
    // Asks by kind alone; the product code plays no part in this answer.
    EngineCall call(connection, procs::FlowInForce, {{"@BlKindNo", kind}});
    call.run();
    return call.value("@InForce").toBool();
}

std::vector<ExamineChangeType> GetExamineChangeTypes(const QString& kind, TADOConnection& connection)
{
    EngineCall call(connection, procs::ChangeTypes, {{"@BlKindNo", kind}});
    call.run(true);
    std::vector<ExamineChangeType> out;
    TADOStoredProc& rows = call.proc();
    // Filled by position as well: first no, then name of ExamineChangeType.
    for (rows.First(); !rows.Eof(); rows.Next())
        out.push_back({rows.FieldByName(QStringLiteral("ExamineChangeTypeNo")).AsString(),
                       rows.FieldByName(QStringLiteral("ExamineChangeTypeName")).AsString()});
    rows.Close();
    return out;
}

bool CanEditInExamine(const QString& kind, TADOConnection& connection)
{
    EngineCall call(connection, procs::MayChange, {{"@BlKindNo", kind}});
    call.run();
    return call.value("@May").toBool();
}

bool CheckExamineChange(const QString& kind, const QString& billNo, const QString& changeTypeNo, QString& message,
                        TADOConnection& connection)
{
    EngineCall call(connection, procs::CheckChange,
                    {{"@BlKindNo", kind}, {"@BlNo", billNo}, {"@ExamineChangeTypeNo", changeTypeNo}});
    call.run();
    // Written whether or not the change is allowed, so the return value decides, not whether
    // message has text.
    message = call.text("@Message");
    return call.value("@May").toBool();
}

ExamineChangeList LoadExamineChangeRows(const QString& kind, const QString& billNo, const QString& changeTypeNo,
                                        TADOConnection& connection)
{
    EngineCall call(connection, procs::ChangeRows,
                    {{"@BlKindNo", kind}, {"@BlNo", billNo}, {"@ExamineChangeTypeNo", changeTypeNo}});
    // The rows come packed as text in the output parameter @Rows, not as a result set, hence run()
    // without rows and changeListFromText instead of a loop.
    call.run();
    return changeListFromText(call.text("@Rows"));
}

QString GetExamineHistoryText(const QString& kind, const QString& billNo, TADOConnection& connection)
{
    EngineCall call(connection, procs::HistoryText, {{"@BlKindNo", kind}, {"@BlNo", billNo}});
    call.run();
    return call.text("@Text");
}

ExamineRights GetExamineRights(const QString& kind, const QString& billNo, TADOConnection& connection)
{
    EngineCall call(connection, procs::ExamineRights, {{"@BlKindNo", kind}, {"@BlNo", billNo}});
    call.run();
    // The order follows the members of ExamineRights: agree, disagree, cancel.
    return {call.value("@MayAgree").toBool(), call.value("@MayDisagree").toBool(), call.value("@MayCancel").toBool()};
}

QString AnswerOlderExamine(const QString& kind, const QString& billNo, int answer, const QString& stateField,
                           const QString& keyField, TADOConnection& connection)
{
    EngineCall call(connection, procs::OlderExamineAnswer,
                    {{"@BlKindNo", kind}, {"@BlNo", billNo}, {"@Answer", answer}, {"@StateField", stateField},
                     {"@KeyField", keyField}, {"@LoginInstanceId", LoginInstanceId()}});
    call.run();
    // Trimmed because callers test for an empty result to recognise a refused answer; a state made
    // of blanks only would otherwise look like a new state.
    return call.text("@NewState").trimmed();
}

void AfterDynamicOperation(const QString& productCode, const QString& kind, const QString& billNo,
                           TADOConnection& connection, const QString& operatorNo)
{
    // Meant to follow WriteExamineLog for the same bill. Both use runOrQueue, so within the
    // caller's transaction the log and the step change wait for the same commit.
    EngineCall(connection, procs::AfterDynamicOperation,
               {{"@PrdNo", productCode}, {"@BlKindNo", kind}, {"@BlNo", billNo}, {"@ExamineManNo", operatorNo}})
        .runOrQueue();
}

void AfterDynamicCancel(const QString& productCode, const QString& kind, const QString& billNo,
                        TADOConnection& connection, const QString& operatorNo)
{
    // Counterpart of AfterDynamicOperation with the same inputs; the procedure name alone decides
    // whether the steps go on or back.
    EngineCall(connection, procs::AfterDynamicCancel,
               {{"@PrdNo", productCode}, {"@BlKindNo", kind}, {"@BlNo", billNo}, {"@ExamineManNo", operatorNo}})
        .runOrQueue();
}

int TDyOperateClient::GetAllowedOperations(const QString& kind, const QString& billNo, const QString& state)
{
    EngineCall call(m_connection, procs::AllowedOperations, {{"@BlKindNo", kind}, {"@BlNo", billNo}, {"@State", state}});
    call.run();
    const Variant v = call.value("@Operations");
    // An empty answer becomes 0, a mask with no operation set, so the caller finds nothing
    // allowed.
    return v.isEmpty() ? 0 : v.toInt();
}

void TDyOperateClient::WriteExamineLog(const QString& kind, const QString& billNo, const QString& stateAfter,
                                    const QString& operatorNo, const QString& handleNo, const QString& note)
{
    // Sends no time, and returns before anything is written when a transaction is in progress.
    EngineCall(m_connection, procs::WriteExamineLog,
               {{"@BlKindNo", kind},
                {"@BlNo", billNo},
                {"@StateAfter", stateAfter},
                {"@AffirmManNo", operatorNo},
                {"@HandleNo", handleNo},
                {"@Notion", note}})
        .runOrQueue();
}


} // namespace orvia::approval
