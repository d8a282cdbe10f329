/*
 * Gives one answer to TExamine for the logged-in operator and carries the resulting state into the
 * bill's main table. The table comes from TAS003 by kind, and the old state is read before the
 * engine runs. A new state is then written, and BillPoolHandOver is asked whether the move
 * concerns the pool. The engine's state goes back in @NewState.
 */
#include "database/procedures/approval/OlderExamineAnswerProcedure.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/PlainName.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/WriteRights.h"
#include "database/procedures/approval/BillPoolHandOver.h"
#include "database/procedures/approval/Examine.h"
#include "domain/approval/ApprovalProcedureNames.h"
#include "domain/bills/BillStates.h"
#include "platform/core/Exceptions.h"

namespace orvia::approval {

using namespace procedures;

ProcedureDefinition olderExamineAnswerProcedure()
{
    return {procs::OlderExamineAnswer,
            {returnValue(), input("@BlKindNo", ftString, 30), input("@BlNo", ftString, 30), input("@Answer", ftInteger),
             input("@StateField", ftString, 60), input("@KeyField", ftString, 60), input("@LoginInstanceId", ftString, 40),
             output("@NewState", ftString, 10)},
            [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                const std::optional<OperatorLogin> login = requireClientLogin(call);
                const QString kind = textParam(call, "@BlKindNo"), bill = textParam(call, "@BlNo");
                const int answer = intParam(call, "@Answer");
                // Checked before anything is read or changed, because the last branch below takes
                // whatever is not 0 or 1 as a take back: a 3 would cancel.
                if (answer < 0 || answer > 2) throw EDatabaseError(QStringLiteral("审批的回答无效：%1").arg(answer));
                // Stays empty without an operator; the call then changes nothing and still returns
                // 0.
                QString state;
                if (login && !login->handlerNo.trimmed().isEmpty()) {
                    ProcSql sql(call.connection());
                    const auto table = sql.scalar(QStringLiteral("SELECT TableName FROM TAS003 WHERE BlKindNo = ?"), {kind});
                    if (!table || table->isEmpty())
                        throw EDatabaseError(QStringLiteral("在系统表“TAS003”中，没有找到与指定单据种类“%1”对应的主表名称").arg(kind));
                    // Table and column names cannot be bound as parameters and go into the SQL
                    // text, so each passes through a name helper first.
                    const QString main = plainIdentifier(table->toString().trimmed());
                    const QString stateField = kindStateColumn(main, textParam(call, "@StateField"), QStringLiteral("BlProcStateNo"));
                    const QString keyField = kindBillColumn(main, textParam(call, "@KeyField"));
                    // This must run before the engine: the old state is needed to see a change and
                    // to judge the pool move, and a missing bill is refused before an answer is
                    // recorded. A row with an empty state is accepted and counts as an empty old
                    // state.
                    auto old = sql.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(stateField, main, keyField), {bill});
                    if (!old) throw EDatabaseError(bills::billNotFoundText(main, bill));
                    const QString was = old->isEmpty() ? QString() : old->toString().trimmed();

                    TExamine examine;
                    examine.Connection = &call.connection();
                    examine.SetBillKind(kind);
                    examine.BillNo = bill;
                    const QString who = login->handlerNo.trimmed();
                    if (answer == 0) examine.Agree(who, state);
                    else if (answer == 1) examine.Disagree(who, state);
                    else examine.CancelExamine(who, state);
                    // An empty state or an unchanged one leaves both the bill and the pool alone.
                    // A move from "STA" to "REA" is written first and then offered to the pool.
                    if (!state.isEmpty() && state != was) {
                        sql.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(main, stateField, keyField),
                                    {state, bill});
                        // Reaching or leaving the kind's pool state hands the bill to the pool or takes it out.
                        const BillPoolHandOver pool(call.connection(), kind, textParam(call, "@LoginInstanceId"));
                        // apply runs after the UPDATE, so the bill's row already holds the new
                        // state.
                        if (pool.movesPool(was, state)) pool.apply(bill, was, state);
                    }
                }
                // Set on every path that does not throw. It also holds the state when that equals
                // the old one and nothing was written.
                call.param(QStringLiteral("@NewState")).value = state;
                call.setReturnValue(0);
                return nullptr;
            }};
}

} // namespace orvia::approval
