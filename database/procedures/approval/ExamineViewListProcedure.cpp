/*
 * Lists the bills an approver has in TAW004, or the kinds of those bills, as rows with fixed
 * column types. The procedure first settles whose list may be read, then picks the query by @Mode
 * and copies the trimmed values into a RowsCursor. For the bill lists, listSql builds one text in
 * which the mode changes just the filter on the approver's own rows, while the progress columns
 * count the rows of all approvers of the bill.
 */
#include "database/procedures/approval/ExamineViewListProcedure.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"
#include "domain/approval/ApprovalProcedureNames.h"

namespace orvia::approval {

using namespace procedures;

namespace {

// These are the numbers callers send in @Mode. A number other than 0 or 2 is handled as Answered.
enum Mode { Waiting = 0, Answered = 1, Kinds = 2 };

// The approver's bills, with the progress of all their approvers: some
// answered and some open is "审批中", all answered "已审批".
QString listSql(int mode)
{
    // Waiting means a null result and a kind whose approval flow is started. Answered also leaves
    // out nulls, since a null compared with '' is not true in SQL, and it does not ask whether the
    // kind's flow is still started.
    const QString mine = mode == Waiting ? QStringLiteral("ExamineResultNo IS NULL AND BlTypeNo IN "
                                                          "(SELECT BlKindNo FROM TAW011 WHERE IfStartExamineFlow = 1)")
                                         : QStringLiteral("ExamineResultNo <> ''");
    // Neither count has an ExamineManNo condition, so the state shown is the bill's progress and
    // not the approver's own.
    const QString answered = QStringLiteral("(SELECT COUNT(*) FROM TAW004 C WHERE C.BlTypeNo = L.BlKindNo AND "
                                            "C.BlNo = L.BlNo AND C.ExamineResultNo <> '')");
    const QString open = QStringLiteral("(SELECT COUNT(*) FROM TAW004 C WHERE C.BlTypeNo = L.BlKindNo AND "
                                        "C.BlNo = L.BlNo AND C.ExamineResultNo IS NULL)");
    // With 2 answered and 1 open the first branch gives "2", with 3 answered and 0 open the second
    // gives "3", and with nothing answered the state is "1".
    const QString state = QStringLiteral("CASE WHEN %1 > 0 AND %2 > 0 THEN '%3' WHEN %1 > 0 THEN '%4' ELSE '%5' END");
    // DISTINCT keeps a bill to one row when the approver has several rows for it. The marks bind
    // the approver, the kind, and a flag that switches the kind filter off when it is 1.
    return QStringLiteral("SELECT L.BlKindNo, K.BlKindName, L.BlNo, %1 AS BlProcStateNo, %2 AS BlProcStateName FROM "
                          "(SELECT DISTINCT BlTypeNo AS BlKindNo, BlNo FROM TAW004 WHERE ExamineManNo = ? AND "
                          "(BlTypeNo = ? OR ? = 1) AND %3) L LEFT OUTER JOIN TAS030 K ON K.BlKindNo = L.BlKindNo "
                          "ORDER BY L.BlNo")
        .arg(state.arg(answered, open, QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")),
             state.arg(answered, open, QStringLiteral("审批中"), QStringLiteral("已审批"), QStringLiteral("未审批")), mine);
}

// "-111" stands for no approver chosen: nobody's bills.
const QString NoApprover = QStringLiteral("-111");

} // namespace

ProcedureDefinition examineViewListProcedure()
{
    return {procs::ExamineViewList,
            {returnValue(), input("@ExamineManNo", ftString, 20), input("@BlKindNo", ftString, 30), input("@Mode", ftInteger)},
            [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                // "-111" is no operator that could be compared with the login, so a client login
                // is enough for it. Other values go through checkActingOperator.
                const bool nobody = textParam(call, "@ExamineManNo").trimmed() == NoApprover;
                if (nobody) requireClientLogin(call);
                else checkActingOperator(call, OperatorParam::HandlerNo, "@ExamineManNo");
                const QString man = textParam(call, "@ExamineManNo").trimmed();
                const QString kind = textParam(call, "@BlKindNo").trimmed();
                const int mode = call.param(QStringLiteral("@Mode")).value.toInt();
                ProcSql sql(call.connection());
                std::unique_ptr<RowsCursor> rows;
                if (mode == Kinds) {
                    // The columns are declared before anything is read, so the "nobody" case
                    // returns an empty set of the same shape.
                    rows = std::make_unique<RowsCursor>(
                        std::vector<db::ColumnInfo>{column("BlKindNo", ftString, 30), column("BlKindName", ftString, 100)});
                    if (!nobody) {
                        // The list starts from TAW011, so a kind found just in TAW004 does not
                        // appear. A kind without a TAS030 row is kept by the outer join.
                        auto read = sql.open(QStringLiteral("SELECT W.BlKindNo, K.BlKindName FROM TAW011 W LEFT OUTER JOIN TAS030 K ON "
                                                            "K.BlKindNo = W.BlKindNo WHERE W.BlKindNo IN (SELECT DISTINCT BlTypeNo "
                                                            "FROM TAW004 WHERE ExamineManNo = ?) ORDER BY W.BlKindNo"),
                                             {man});
                        while (read->next()) rows->addRow({read->getString(0).trimmed(), read->getString(1).trimmed()});
                    }
                } else {
                    rows = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{
                        column("BlKindNo", ftString, 30), column("BlKindName", ftString, 100), column("BlNo", ftString, 30),
                        column("BlProcStateNo", ftString, 1), column("BlProcStateName", ftString, 10)});
                    if (!nobody) {
                        // An empty kind passes 1 as the flag and so lists all kinds; "TBA001"
                        // passes 0 and lists that kind alone.
                        auto read = sql.open(listSql(mode == Waiting ? Waiting : Answered), {man, kind, kind.isEmpty() ? 1 : 0});
                        while (read->next())
                            rows->addRow({read->getString(0).trimmed(), read->getString(1).trimmed(), read->getString(2).trimmed(),
                                          read->getString(3).trimmed(), read->getString(4).trimmed()});
                    }
                }
                call.setReturnValue(0);
                return rows;
            }};
}

} // namespace orvia::approval
