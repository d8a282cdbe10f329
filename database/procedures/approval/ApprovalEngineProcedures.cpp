/*
 * Publishes the approval engine's functions as named procedures that a client can call. Each
 * definition pairs a parameter list with a lambda that reads the inputs, calls the engine on the
 * call's connection and hands back output parameters or a row cursor. A lambda that reaches its
 * end sets return value 0, while failures leave it as exceptions. engineProcedures collects the
 * definitions and then wraps them with the operator and bill kind checks, so the place where a
 * definition is added decides which checks it gets. registerApprovalEngineProcedures puts the
 * result into the registry once per process.
 */
#include "database/procedures/approval/ApprovalEngineProcedures.h"
#include "database/procedures/approval/PurchaseOrderPrice.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "domain/approval/ApprovalProcedureNames.h"
#include "database/procedures/approval/DyOperate.h"
#include "database/procedures/approval/ExamineChange.h"
#include "database/procedures/approval/ExamineListFilters.h"
#include "database/procedures/approval/ExamineListRefresh.h"
#include "database/procedures/approval/ExamineReaders.h"
#include "database/procedures/approval/ExamineRightsProcedure.h"
#include "database/procedures/approval/ExamineViewListProcedure.h"
#include "database/procedures/approval/OlderExamineAnswerProcedure.h"
#include "database/procedures/approval/BillSaveSteps.h"
#include "database/procedures/stock/LendReturnChecks.h"
#include "platform/core/Exceptions.h"

namespace orvia::approval {

namespace {

using namespace procedures;

// Declared width of the long text parameters: bill lists, notions, change lists and messages. A
// list of bills has to fit into it as one string.
constexpr int ListSize = 8000;

QString text(const ProcedureCall& call, const char* name) { return textParam(call, name); }
// An empty parameter counts as false, so a caller may leave a switch unset. It also reads integer
// parameters such as @HeldOnly as a yes or no.
bool flag(const ProcedureCall& call, const char* name)
{
    const Variant& v = call.param(QString::fromLatin1(name)).value;
    return !v.isEmpty() && v.toBool();
}
// Stores an output in the call's own parameter, so the name must match one the definition
// declares.
void answer(const ProcedureCall& call, const char* name, const QString& value)
{
    call.param(QString::fromLatin1(name)).value = value;
}

// The login the engine is handed: the operator the client process logged in
// as, recorded by the data server (the super handler rule of his own number
// comes from it), and the login's key for the logs, which the client sends.
ExamineLogin loginOf(const ProcedureCall& call)
{
    // The key is found by scanning the parameters because some definitions that come here, such as
    // MayChange and ExamineActions, do not declare @LoginInstanceId. For those loginInstanceId
    // keeps its default.
    ExamineLogin login;
    for (const ProcedureParameter& p : call.parameters())
        if (p.name.compare(u"@LoginInstanceId", Qt::CaseInsensitive) == 0) login.loginInstanceId = p.value.toString();
    // When there is no client login to report, handlerNo and loginId keep their defaults.
    // MayChange depends on this: it takes an empty handlerNo as a no.
    if (const std::optional<OperatorLogin> client = requireClientLogin(call)) {
        login.handlerNo = client->handlerNo;
        login.loginId = client->loginId;
    }
    return login;
}

// One row per bill and outcome: the action's outcomes in list order, then the refresh's.
// Approving and taking back wait while the kind's set-up changes.
void refuseWhileSuspended(const ProcedureCall& call)
{
    // Called first in ExamineBills and CancelBillsExamine, so a kind whose flow is not in force
    // fails the whole call with one error, before the engine touches a bill and without any
    // outcome rows.
    const QString kind = text(call, "@BlKindNo");
    if (IsExamineFlowInForce(kind, call.connection())) return;
    // The message comes from the phrase table if it holds one that is not blank. A missing row, or
    // a phrase made only of spaces, falls back to the built-in text with the kind filled in.
    const std::optional<Variant> phrase =
        ProcSql(call.connection()).scalar(QStringLiteral("SELECT PhraseName FROM TAS001 WHERE PhraseNo = 2137"));
    throw EDatabaseError(phrase && !phrase->toString().trimmed().isEmpty()
                             ? phrase->toString().trimmed()
                             : QStringLiteral("单据种类“%1”的审批流程正在调整，尚未生效。").arg(kind));
}

// Flattens the report into rows of bill, outcome and message. The action's lists come first and
// the refresh's after them, so a bill named in both parts gets two rows: one that was approved and
// then refreshed appears as Done and again as Refreshed. A reader must not take the bill number as
// a unique key.
std::unique_ptr<db::Cursor> outcomeRows(const ListActionReport& report)
{
    auto rows = std::make_unique<RowsCursor>(
        std::vector<db::ColumnInfo>{column("BlNo", ftString, 30), column("Outcome", ftString, 20), column("Message", ftString, ListSize)});
    // Serves the outcomes that carry no message. Failures are added by the loops below, which pair
    // each bill with its text.
    auto add = [&](const QStringList& bills, const QString& outcome) {
        for (const QString& b : bills) rows->addRow({b, outcome, QString()});
    };
    const BillActionReport& a = report.actions;
    add(a.done, procs::outcome::Done);
    add(a.refused, procs::outcome::Refused);
    // The lists failed and failures run in parallel, the text at index i belonging to the bill at
    // index i. value(i) gives an empty message instead of going out of range if there are fewer
    // texts than bills.
    for (qsizetype i = 0; i < a.failed.size(); ++i)
        rows->addRow({a.failed[i], procs::outcome::Failed, a.failures.value(i)});
    add(report.refresh.refreshed, procs::outcome::Refreshed);
    add(report.refresh.takenBack, procs::outcome::TakenBack);
    const RefreshReport& f = report.refresh;
    for (qsizetype i = 0; i < f.failed.size(); ++i)
        rows->addRow({f.failed[i], procs::outcome::RefreshFailed, f.failures.value(i)});
    return rows;
}

// The state and key fields of a list action, "BlProcStateNo" and "BlNo" when not given.
QString fieldOr(const ProcedureCall& call, const char* name, const char* fallback)
{
    // Trimming comes before the test, so a name made only of spaces also takes the fallback.
    const QString v = text(call, name).trimmed();
    return v.isEmpty() ? QString::fromLatin1(fallback) : v;
}

// The parameters shared by approving and taking back. With withAgree set, @Agree lies between
// @Notion and @StateField; without it the list closes up, so positions after @Notion differ by one
// between the two procedures. ExamineBills appends two more of its own at the end.
std::vector<ProcedureParameter> listActionParameters(bool withAgree)
{
    std::vector<ProcedureParameter> p{returnValue(),
                                      input("@PrdNo", ftString, 20),
                                      input("@BlKindNo", ftString, 30),
                                      input("@BillList", ftString, ListSize),
                                      input("@HandleNo", ftString, 20),
                                      input("@ExamineManNo", ftString, 20),
                                      input("@Notion", ftString, ListSize)};
    if (withAgree) p.push_back(input("@Agree", ftBoolean));
    p.push_back(input("@StateField", ftString, 60));
    p.push_back(input("@KeyField", ftString, 60));
    p.push_back(input("@LoginInstanceId", ftString, 40));
    return p;
}

// Builds the definitions in three stages whose order matters: first those that get both checks,
// then the loop that replaces each body with one bound to the logged-in operator together with the
// check of the right on the bill kind, and last the one definition that must stay outside both. A
// new procedure that works on one bill kind belongs before the loop.
std::vector<ProcedureDefinition> engineProcedures()
{
    std::vector<ProcedureDefinition> out;

    // Queued behind a bill's rows in its save: answers nothing, so it runs in
    // the save's own transaction, and its errors fail the whole save.
    out.push_back({procs::FinishBillSave,
                   {returnValue(), input("@Mode", ftInteger), input("@PrdNo", ftString, 20),
                    input("@BlKindNo", ftString, 30), input("@BlNo", ftString, 30), input("@UseBillFlow", ftBoolean),
                    input("@StateField", ftString, 60), input("@KeyField", ftString, 60),
                    input("@LimitedEdit", ftBoolean), input("@MayRestartApproval", ftBoolean),
                    input("@PoolStates", ftString, 100), input("@LoginInstanceId", ftString, 40)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       // Called for its check alone; the login it returns is not used, as the
                       // steps take the login's key from the parameter.
                       requireClientLogin(call);
                       BillSaveSteps steps;
                       // The mode is tested before the other inputs are read. The test accepts
                       // everything from Append to Delete, so it holds only while the modes are
                       // numbered without gaps and these two stay the outermost.
                       steps.mode = BillSaveSteps::Mode(intParam(call, "@Mode"));
                       if (steps.mode < BillSaveSteps::Append || steps.mode > BillSaveSteps::Delete)
                           throw EDatabaseError(QStringLiteral("保存步骤的方式无效：%1").arg(int(steps.mode)));
                       steps.productCode = text(call, "@PrdNo");
                       steps.kind = text(call, "@BlKindNo");
                       steps.billNo = text(call, "@BlNo");
                       steps.useBillFlow = flag(call, "@UseBillFlow");
                       steps.stateField = fieldOr(call, "@StateField", "BlProcStateNo");
                       steps.keyField = fieldOr(call, "@KeyField", "BlNo");
                       steps.limitedEdit = flag(call, "@LimitedEdit");
                       steps.mayRestartApproval = flag(call, "@MayRestartApproval");
                       // A comma-separated list in which empty entries are dropped: "1,,3" gives
                       // the two states 1 and 3. Spaces around an entry are kept, so the caller
                       // sends the states without them.
                       steps.poolStates = text(call, "@PoolStates").split(u',', Qt::SkipEmptyParts);
                       steps.loginInstanceId = text(call, "@LoginInstanceId");
                       // Must stand before RunBillSaveSteps, which does the work. It needs the
                       // kind, bill, key field and mode, hence its place after they are filled in.
                       // Its result is not looked at, so it can stop the save only by raising.
                       requireSaveRight(call, steps.kind, steps.billNo, steps.keyField, int(steps.mode));
                       RunBillSaveSteps(call.connection(), steps);
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    // Marks the definition just added, through out.back(), so this line has to follow its
    // push_back directly. Another definition pushed in between would take the mark instead.
    out.back().confinedToItsTransaction = true;

    // Builds the approval steps of one bill. The engine hands the resulting state back through the
    // reference argument, and the caller receives it in @NewState instead of in a row.
    out.push_back({procs::BuildBillSteps,
                   {returnValue(), input("@PrdNo", ftString, 20), input("@BlKindNo", ftString, 30),
                    input("@BlNo", ftString, 30), output("@NewState", ftString, 10)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       QString state;
                       CreateBillExamineFlow(text(call, "@PrdNo"), text(call, "@BlKindNo"), text(call, "@BlNo"), state,
                                             call.connection());
                       answer(call, "@NewState", state);
                       call.setReturnValue(0);
                       return nullptr;
                   }});

    // Each bill commits on its own (the engine opens one transaction per
    // bill), so a failing bill is rolled back alone and reported.
    // With a change list (and its change type) an approval registers the
    // approver's changes of each bill; no list: none.
    std::vector<ProcedureParameter> examineParameters = listActionParameters(true);
    // Appended after the shared parameters, so the positions of those stay as listActionParameters
    // lays them out.
    examineParameters.push_back(input("@ChangeTypeNo", ftString, 20));
    examineParameters.push_back(input("@ChangeList", ftString, ListSize));
    // Held in a variable so that ownTransactions can be set before the definition is moved into
    // the list.
    ProcedureDefinition examine{procs::ExamineBills, std::move(examineParameters),
                                [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                                    refuseWhileSuspended(call);
                                    const ExamineLogin login = loginOf(call);
                                    // The raw text is kept beside the parsed list because it
                                    // decides what the engine gets. An empty text passes a null
                                    // pointer, so an approval without changes differs from one
                                    // whose list was sent; the change type is passed on in either
                                    // case.
                                    const QString listText = text(call, "@ChangeList");
                                    const ExamineChangeList changes = changeListFromText(listText);
                                    auto report = ExamineBillsAndRefresh(
                                        call.connection(), text(call, "@PrdNo"), text(call, "@BlKindNo"),
                                        flag(call, "@Agree"), text(call, "@Notion"),
                                        fieldOr(call, "@StateField", "BlProcStateNo"), fieldOr(call, "@KeyField", "BlNo"),
                                        text(call, "@ExamineManNo"), text(call, "@HandleNo"), text(call, "@BillList"),
                                        &login, listText.isEmpty() ? nullptr : &changes, text(call, "@ChangeTypeNo"));
                                    call.setReturnValue(0);
                                    return outcomeRows(report);
                                }};
    // Needed because the engine opens a transaction for each bill. FinishBillSave is the opposite
    // case: it runs inside the transaction of the save that queued it.
    examine.ownTransactions = true;
    out.push_back(std::move(examine));

    // The counterpart of ExamineBills. It has no @Agree and no change list, but gives the same
    // outcome rows, so a client can read both answers in the same way.
    ProcedureDefinition cancel{procs::CancelBillsExamine, listActionParameters(false),
                               [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                                   refuseWhileSuspended(call);
                                   const ExamineLogin login = loginOf(call);
                                   auto report = CancelBillsExamineAndRefresh(
                                       call.connection(), text(call, "@PrdNo"), text(call, "@BlKindNo"),
                                       text(call, "@Notion"), fieldOr(call, "@StateField", "BlProcStateNo"),
                                       fieldOr(call, "@KeyField", "BlNo"), text(call, "@ExamineManNo"),
                                       text(call, "@HandleNo"), text(call, "@BillList"), &login);
                                   call.setReturnValue(0);
                                   return outcomeRows(report);
                               }};
    // Set for the same reason as for approving: one bill's failure must not undo the bills already
    // taken back.
    cancel.ownTransactions = true;
    out.push_back(std::move(cancel));

    // Starts the flow for a list of bills and sorts them into two lists, those not started and
    // those started. Both come back as text in output parameters, not as rows.
    out.push_back({procs::CreateFlowForBills,
                   {returnValue(), input("@PrdNo", ftString, 20), input("@BlKindNo", ftString, 30),
                    input("@StateField", ftString, 60), input("@KeyField", ftString, 60),
                    input("@BillList", ftString, ListSize), input("@LoginInstanceId", ftString, 40),
                    output("@NotStartedList", ftString, ListSize), output("@StartedList", ftString, ListSize)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       QString notStarted, started;
                       const ExamineLogin login = loginOf(call);
                       // The engine takes the not-started list before the started one. Both are
                       // plain strings, so swapping them would compile and only show up as
                       // exchanged answers.
                       CreateExamineFlowForBills(call.connection(), text(call, "@PrdNo"), text(call, "@BlKindNo"),
                                                 notStarted, started, fieldOr(call, "@StateField", "BlProcStateNo"),
                                                 fieldOr(call, "@KeyField", "BlNo"), text(call, "@BillList"), &login);
                       // The outputs are written after the engine returns, so a call that raises
                       // leaves them unset.
                       answer(call, "@NotStartedList", notStarted);
                       answer(call, "@StartedList", started);
                       call.setReturnValue(0);
                       return nullptr;
                   }});

    out.push_back({procs::WriteExamineLog,
                   {returnValue(), input("@BlKindNo", ftString, 30), input("@BlNo", ftString, 30),
                    input("@StateAfter", ftString, 10), input("@AffirmManNo", ftString, 20),
                    input("@HandleNo", ftString, 20), input("@Notion", ftString, ListSize)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       // The trimmed number is used both for the test and for the log, so padding
                       // from a fixed-width field does not matter. Any operation other than check
                       // or audit raises before something is written.
                       const QString handle = text(call, "@HandleNo").trimmed();
                       if (!dyhandle::isCheckOrAudit(handle))
                           throw EDatabaseError(QStringLiteral("操作号%1不是复核或审核操作").arg(handle));
                       // A return a sale wrote for lent goods it sold is checked and audited only with that sale.
                       {
                           // The refusal is asked for before the log is written. An empty text
                           // means there is no objection; any other text is the reason and becomes
                           // the error the caller sees.
                           ProcSql sql(call.connection());
                           if (const QString refusal = procedures::indirectReturnRefusal(sql, text(call, "@BlKindNo"), text(call, "@BlNo"),
                                                                                         QStringLiteral("OPERATE"));
                               !refusal.isEmpty())
                               throw EDatabaseError(refusal);
                       }
                       TDyOperate(call.connection())
                           .WriteExamineLog(text(call, "@BlKindNo"), text(call, "@BlNo"), text(call, "@StateAfter"),
                                            text(call, "@AffirmManNo"), handle, text(call, "@Notion"));
                       call.setReturnValue(0);
                       return nullptr;
                   }});

    using StepMarks = void (*)(const QString&, const QString&, const QString&, db::Connection&, const QString&);
    // Both procedures have the same parameters and differ only in the function they call, so one
    // loop defines them. StepMarks fixes the signature that both functions must keep. The capture
    // is written marks = marks because C++17 does not let a lambda capture a structured binding by
    // its plain name; it copies the function pointer, which therefore outlives the loop.
    for (auto [name, marks] : {std::pair<QString, StepMarks>{procs::AfterDynamicOperation, &AfterDynamicOperation},
                               std::pair<QString, StepMarks>{procs::AfterDynamicCancel, &AfterDynamicCancel}})
        out.push_back({name,
                       {returnValue(), input("@PrdNo", ftString, 20), input("@BlKindNo", ftString, 30),
                        input("@BlNo", ftString, 30), input("@ExamineManNo", ftString, 20)},
                       [marks = marks](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                           // The operator comes last in this signature, after the connection,
                           // unlike in the parameter list above.
                           marks(text(call, "@PrdNo"), text(call, "@BlKindNo"), text(call, "@BlNo"), call.connection(),
                                 text(call, "@ExamineManNo"));
                           call.setReturnValue(0);
                           return nullptr;
                       }});

    // Removes the approval steps of one bill. No login is handed to the engine, so it is only the
    // wrapping at the end of this function that ties the call to an operator.
    out.push_back({procs::DeleteBillSteps,
                   {returnValue(), input("@PrdNo", ftString, 20), input("@BlKindNo", ftString, 30),
                    input("@BlNo", ftString, 30)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       DeleteBillExamineFlow(text(call, "@PrdNo"), text(call, "@BlKindNo"), text(call, "@BlNo"),
                                             call.connection());
                       call.setReturnValue(0);
                       return nullptr;
                   }});

    // Moves the current step of one bill. @Forward gives the direction, and leaving it empty
    // counts as false.
    out.push_back({procs::SetCurrentStep,
                   {returnValue(), input("@PrdNo", ftString, 20), input("@BlKindNo", ftString, 30),
                    input("@BlNo", ftString, 30), input("@Forward", ftBoolean)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       SetCurrentExamineStep(text(call, "@PrdNo"), text(call, "@BlKindNo"), text(call, "@BlNo"),
                                             call.connection(), flag(call, "@Forward"));
                       call.setReturnValue(0);
                       return nullptr;
                   }});

    // Starts approval for the kind's pending bills without a list from the caller. @HeldOnly is
    // declared as an integer but used as a yes or no, with empty meaning no.
    out.push_back({procs::StartForPendingBills,
                   {returnValue(), input("@PrdNo", ftString, 20), input("@BlKindNo", ftString, 30),
                    input("@LoginInstanceId", ftString, 40), input("@HeldOnly", ftInteger)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       const ExamineLogin login = loginOf(call);
                       // Here the kind comes before the product, the reverse of most calls in this
                       // function. Both are strings, so the compiler does not notice a swap.
                       StartExamineForPendingBills(text(call, "@BlKindNo"), text(call, "@PrdNo"), call.connection(), &login,
                                                   flag(call, "@HeldOnly"));
                       call.setReturnValue(0);
                       return nullptr;
                   }});

    // Sorts a list of bills into those the action is refused for and those it is allowed for,
    // without carrying the action out. @Cancel tells whether the question is about taking back or
    // approving.
    out.push_back({procs::FilterBillsForAction,
                   {returnValue(), input("@PrdNo", ftString, 20), input("@BlKindNo", ftString, 30),
                    input("@Cancel", ftBoolean), input("@ActionStateField", ftString, 60),
                    input("@ExamineManNo", ftString, 20), input("@HandleNo", ftString, 20),
                    input("@KeyField", ftString, 60), input("@BillList", ftString, ListSize),
                    output("@RefusedList", ftString, ListSize), output("@AllowedList", ftString, ListSize)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       QString refused, allowed;
                       const ExamineLogin login = loginOf(call);
                       // The refused list is the first reference and the allowed list the second,
                       // matching the order of the outputs below. An empty @ActionStateField is
                       // passed on as it is, while an empty @KeyField becomes BlNo.
                       FilterBillsForApprovalAction(call.connection(), text(call, "@PrdNo"), text(call, "@BlKindNo"),
                                                    refused, allowed, flag(call, "@Cancel"),
                                                    text(call, "@ActionStateField"), text(call, "@ExamineManNo"),
                                                    text(call, "@HandleNo"), fieldOr(call, "@KeyField", "BlNo"),
                                                    text(call, "@BillList"), &login);
                       answer(call, "@RefusedList", refused);
                       answer(call, "@AllowedList", allowed);
                       call.setReturnValue(0);
                       return nullptr;
                   }});

    // Lists the actions open to the operator on one bill. @CheckAndAudit chooses between two
    // engine functions that return the same list type, so the rows have the same columns either
    // way.
    out.push_back({procs::ExamineActions,
                   {returnValue(), input("@PrdNo", ftString, 20), input("@BlKindNo", ftString, 30),
                    input("@BlNo", ftString, 30), input("@ExamineManNo", ftString, 20), input("@CheckAndAudit", ftBoolean)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       const QString prd = text(call, "@PrdNo"), kind = text(call, "@BlKindNo"),
                                     bill = text(call, "@BlNo"), who = text(call, "@ExamineManNo");
                       const ExamineLogin login = loginOf(call);
                       // Only the second function takes the login; the first works from the
                       // operator number alone.
                       const ExamineActionList actions =
                           flag(call, "@CheckAndAudit")
                               ? GetDynamicOperationActions(prd, kind, bill, call.connection(), who)
                               : GetExamineActions(prd, kind, bill, call.connection(), who, &login);
                       auto rows = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{
                           column("HandleNo", ftString, 20), column("HandleName", ftString, 20), column("HandleType", ftInteger)});
                       for (const ExamineAction& a : actions) rows->addRow({a.HandleNo, a.HandleName, a.HandleType});
                       call.setReturnValue(0);
                       return rows;
                   }});

    out.push_back({procs::ChangeTypes,
                   {returnValue(), input("@BlKindNo", ftString, 30)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       // The names and numbers are copied into a RowsCursor, trimmed, so the
                       // answer does not depend on the engine's cursor, which closes when the
                       // lambda returns. The engine's column 0 is the name and column 1 the
                       // number, the order kept in the answer.
                       auto types = OpenChangeTypes(text(call, "@BlKindNo"), call.connection());
                       auto rows = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{
                           column("ExamineChangeTypeName", ftString, 100), column("ExamineChangeTypeNo", ftString, 30)});
                       while (types->next()) rows->addRow({types->getString(0).trimmed(), types->getString(1).trimmed()});
                       call.setReturnValue(0);
                       return rows;
                   }});
    out.push_back({procs::MayChange,
                   {returnValue(), input("@BlKindNo", ftString, 30), output("@May", ftBoolean)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       // Asked for the logged-in operator, whoever the client names.
                       const ExamineLogin login = loginOf(call);
                       // The empty test comes first and cuts the expression short: without a
                       // handler number the answer is false and the engine is not asked.
                       call.param(QStringLiteral("@May")).value =
                           !login.handlerNo.isEmpty() &&
                           MayRegisterChange(text(call, "@BlKindNo"), login.handlerNo, call.connection(), &login);
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    // Tells whether a bill may be changed while it is being approved. A no is an ordinary answer
    // with return value 0, so a caller has to read @May and not wait for an error.
    out.push_back({procs::CheckChange,
                   {returnValue(), input("@BlKindNo", ftString, 30), input("@BlNo", ftString, 30),
                    input("@ExamineChangeTypeNo", ftString, 30), output("@May", ftBoolean), output("@Message", ftString, ListSize)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       QString message;
                       call.param(QStringLiteral("@May")).value =
                           CanEditDuringApproval(text(call, "@BlKindNo"), text(call, "@BlNo"), text(call, "@ExamineChangeTypeNo"),
                                                 message, call.connection());
                       // Has to follow the call above, which fills message through its reference
                       // argument.
                       answer(call, "@Message", message);
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    // Gives the rows a change of this type starts from as one string, in the text form of a change
    // list. The text must fit ListSize, like the @ChangeList that ExamineBills accepts.
    out.push_back({procs::ChangeRows,
                   {returnValue(), input("@BlKindNo", ftString, 30), input("@BlNo", ftString, 30),
                    input("@ExamineChangeTypeNo", ftString, 30), output("@Rows", ftString, ListSize)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       answer(call, "@Rows",
                              changeListText(BuildChangeList(text(call, "@BlKindNo"), text(call, "@BlNo"),
                                                             text(call, "@ExamineChangeTypeNo"), call.connection())));
                       call.setReturnValue(0);
                       return nullptr;
                   }});

    // The state is the caller's, not read here from the bill, so the answer holds for that state
    // only. It is trimmed because state columns may come padded.
    out.push_back({procs::AllowedOperations,
                   {returnValue(), input("@BlKindNo", ftString, 30), input("@BlNo", ftString, 30),
                    input("@State", ftString, 10), output("@Operations", ftInteger)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       call.param(QStringLiteral("@Operations")).value = TDyOperate(call.connection())
                           .GetAllowedOperations(text(call, "@BlKindNo"), text(call, "@BlNo"), text(call, "@State").trimmed());
                       call.setReturnValue(0);
                       return nullptr;
                   }});

    // Asks the same question as refuseWhileSuspended, so a client can learn beforehand whether
    // approving or taking back would be turned down for the kind.
    out.push_back({procs::FlowInForce,
                   {returnValue(), input("@BlKindNo", ftString, 30), output("@InForce", ftBoolean)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       call.param(QStringLiteral("@InForce")).value =
                           IsExamineFlowInForce(text(call, "@BlKindNo"), call.connection());
                       call.setReturnValue(0);
                       return nullptr;
                   }});

    // Returns the bill's approval history as one text in an output parameter rather than as rows.
    out.push_back({procs::HistoryText,
                   {returnValue(), input("@BlKindNo", ftString, 30), input("@BlNo", ftString, 30),
                    output("@Text", ftString, ListSize)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       answer(call, "@Text", GetExamineHistoryText(text(call, "@BlKindNo"), text(call, "@BlNo"), call.connection()));
                       call.setReturnValue(0);
                       return nullptr;
                   }});

    // These two definitions are made elsewhere but added before the loop, so they get the same
    // wrapping as those above.
    out.push_back(examineRightsProcedure());
    out.push_back(olderExamineAnswerProcedure());

    // Every entry point runs for a logged-in client; one that names an
    // operator acts for (or answers about) the logged-in one.
    for (ProcedureDefinition& def : out) {
        // Finds the parameter that names an operator. WriteExamineLog declares @AffirmManNo, so
        // acting points to that name; FlowInForce declares neither, so acting stays null and the
        // kind is OperatorParam::None. If a definition had both, the later name in the list,
        // @AffirmManNo, would win. The comparison is case-sensitive, so a new definition must
        // spell the name exactly so. The pointer refers to a string literal and stays valid after
        // the loop.
        const char* acting = nullptr;
        for (const char* name : {"@ExamineManNo", "@AffirmManNo"})
            for (const ProcedureParameter& p : def.parameters)
                if (p.name == QLatin1String(name)) acting = name;
        // The original body is moved into the wrapper, which takes its place in the definition.
        // The loop variable must therefore be a reference.
        def.body = forLoggedInOperator(acting ? OperatorParam::HandlerNo : OperatorParam::None, acting, std::move(def.body));
    }
    // And only for an operator with a right on the bill kind.
    requireRightOnKindOfEach(out);
    // An approver's list spans every kind he has bills of, so no one kind's
    // right stands before it; it checks its operator itself.
    out.push_back(examineViewListProcedure());
    return out;
}

} // namespace

// May be called more than once: only the first call that succeeds registers anything.
void registerApprovalEngineProcedures()
{
    // The initializer of a local static runs once, even when threads arrive together. If it
    // raises, the static stays uninitialized and the next call runs it again from the start.
    static const bool once = [] {
        for (ProcedureDefinition& def : engineProcedures()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        // These definitions go to the registry as they are made; the wrapping in engineProcedures
        // does not reach them.
        for (ProcedureDefinition& def : purchaseOrderPriceProcedures()) ProcedureRegistry::instance().registerProcedure(std::move(def));
        return true;
    }();
    (void)once;
}

} // namespace orvia::approval
