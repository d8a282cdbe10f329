/*
 * Reads approval steps from the database with bound parameters and turns them into action lists,
 * comma lists, a cursor or text; nothing here writes. Both action readers first ask
 * IsExamineFlowMovable and return an empty list when it says no. They then divide the steps by
 * OriginTypeNo: -1 goes to GetDynamicOperationActions, other values to GetExamineActions. In the
 * queries a current step has DealWithExamineMark 1 and AlreadyExamineMark 0, and the last done
 * step has the highest Sn with AlreadyExamineMark 1. GetExamineActions and FilterBillsForApproval
 * drop their operator condition when IsSuperHandler says yes.
 */
#include "database/procedures/approval/ExamineReaders.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/approval/BillExamineFlow.h"

namespace orvia::approval {

using procedures::ProcSql;

namespace {

// "?, ?, ..." for n values.
QString placeholders(qsizetype n)
{
    // With n = 3 this gives "?, ?, ?". With n = 0 it would leave "IN ()", which is not valid SQL,
    // so both callers return early on an empty list.
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i) marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

std::unique_ptr<db::Cursor> openWith(db::Connection& connection, const QString& text, const std::vector<Variant>& args)
{
    // The values are bound by position, so args must hold them in the order in which the question
    // marks stand in the text.
    return ProcSql(connection).open(text, std::span<const Variant>(args.data(), args.size()));
}

} // namespace

// Returns at most two actions: one with 2 as its third value for the current step, and one with 3
// for cancelling the last done step.
ExamineActionList GetExamineActions(const QString&, const QString& kind, const QString& billNo,
                                    db::Connection& connection, const QString& operatorNo, const ExamineLogin* login)
{
    ExamineActionList out;
    if (!IsExamineFlowMovable(kind, billNo, connection)) return out;
    const bool super = IsSuperHandler(connection, operatorNo, login);
    const QString view = super ? QStringLiteral("VAW021_01") : QStringLiteral("VAW021");
    // The condition and the argument list must change together: an ordinary operator has three
    // marks and three values, a super handler two of each.
    const QString who = super ? QString() : QStringLiteral(" AND WaitExamineManNo = ?");
    std::vector<Variant> args{kind, billNo};
    if (!super) args.push_back(operatorNo);
    {
        // The braces end this cursor's life before the second query opens on the same connection.
        auto rows = openWith(connection,
                             QStringLiteral("SELECT HandleNo, HandleName FROM %1 WHERE DealWithExamineMark = 1 AND "
                                            "AlreadyExamineMark = 0 AND OriginTypeNo <> -1 AND BlKindNo = ? AND BlNo = ?")
                                     .arg(view) + who + QStringLiteral(" ORDER BY ID"),
                             args);
        // Just the first row by ID is taken, so several rows for the current step still give one
        // action.
        if (rows->next()) out.push_back({rows->getString(0), rows->getString(1), 2});
    }
    // The subquery's marks come after the optional operator mark, so kind and bill number are
    // appended a second time. An ordinary operator binds kind, bill, operator, kind, bill; a super
    // handler binds kind, bill, kind, bill.
    std::vector<Variant> doneArgs = args;
    doneArgs.push_back(kind);
    doneArgs.push_back(billNo);
    // MAX(Sn) is taken over the done steps of the whole bill, not over the operator's own. An
    // operator whose row has Sn 2 therefore gets no cancel once the step with Sn 3 is done.
    auto rows = openWith(connection,
                         QStringLiteral("SELECT HandleNo, HandleName, OriginTypeNo FROM %1 WHERE AlreadyExamineMark = 1 AND "
                                        "BlKindNo = ? AND BlNo = ?")
                                 .arg(view) + who +
                             QStringLiteral(" AND Sn = (SELECT MAX(Sn) FROM TAW021 WHERE BlKindNo = ? AND BlNo = ? AND "
                                            "AlreadyExamineMark = 1) ORDER BY ID"),
                         doneArgs);
    // When the last done step has OriginTypeNo -1, no cancel is offered here, and the code does
    // not fall back to an earlier approval step.
    if (rows->next() && rows->getInt64(2) != -1)
        out.push_back({rows->getString(0), QStringLiteral("取消") + rows->getString(1), 3});
    return out;
}

// The result does not depend on the operator: the parameter is unused and VAW021_01 is read
// without a WaitExamineManNo condition. Unlike GetExamineActions, each matching row becomes an
// action.
ExamineActionList GetDynamicOperationActions(const QString&, const QString& kind, const QString& billNo,
                                             db::Connection& connection, const QString&)
{
    ExamineActionList out;
    if (!IsExamineFlowMovable(kind, billNo, connection)) return out;
    ProcSql sql(connection);
    {
        auto rows = sql.open(QStringLiteral("SELECT HandleNo, HandleName FROM VAW021_01 WHERE BlKindNo = ? AND BlNo = ? AND "
                                            "OriginTypeNo = -1 AND DealWithExamineMark = 1 AND AlreadyExamineMark = 0 "
                                            "ORDER BY ID"),
                             {kind, billNo});
        while (rows->next()) out.push_back({rows->getString(0), rows->getString(1), 2});
    }
    // The cancel actions come from TAQ003, as the rows of HandleType 3 that point at the done
    // step's HandleNo, so one step can give several. Without a done step the subquery is null, the
    // comparison matches nothing and no cancel is added.
    auto rows = sql.open(QStringLiteral("SELECT TAQ003.HandleNo, TAQ003.HandleName FROM TAQ003 WHERE TAQ003.HandleType = 3 "
                                        "AND TAQ003.RelevancyHandleNo = (SELECT TOP 1 HandleNo FROM TAW021 WHERE BlKindNo = ? "
                                        "AND BlNo = ? AND OriginTypeNo = -1 AND AlreadyExamineMark = 1 ORDER BY Sn DESC) "
                                        "ORDER BY TAQ003.HandleNo"),
                         {kind, billNo});
    while (rows->next()) out.push_back({rows->getString(0), rows->getString(1), 3});
    return out;
}

// One query finds the bills that qualify, and what it does not find is refused. For the input
// "A1,A2,A3" with only A2 found, allowed becomes "A2" and refused "A1,A3".
void FilterBillsForApproval(const QString&, const QString& kind, const QString& handleNo, db::Connection& connection,
                            QString& refused, QString& allowed, bool approve, const QString& billNos,
                            const QString& operatorNo, const ExamineLogin* login)
{
    // Cleared before the early return, so an empty list does not leave the caller's old values
    // standing.
    refused.clear();
    allowed.clear();
    const QStringList input = splitBillList(billNos);
    if (input.isEmpty()) return;
    const bool super = IsSuperHandler(connection, operatorNo, login);
    // The binding order is kind, handle, bills, then the operator if there is one; the text below
    // adds its marks in the same order.
    std::vector<Variant> args{kind, handleNo};
    for (const QString& b : input) args.push_back(b);
    QString text = QStringLiteral("SELECT DISTINCT T.BlNo FROM TAW021 T WHERE T.BlKindNo = ? AND T.HandleNo = ? AND "
                                  "T.BlNo IN (%1)")
                       .arg(placeholders(input.size()));
    // The cancel branch works out the last done Sn per bill through a correlated subquery, because
    // one query covers many bills. The handle must be that of the done step itself.
    text += approve ? QStringLiteral(" AND T.DealWithExamineMark = 1 AND T.AlreadyExamineMark = 0")
                    : QStringLiteral(" AND T.AlreadyExamineMark = 1 AND T.Sn = (SELECT MAX(X.Sn) FROM TAW021 X WHERE "
                                     "X.BlKindNo = T.BlKindNo AND X.BlNo = T.BlNo AND X.AlreadyExamineMark = 1)");
    if (!super) {
        // The operator must be listed for the step's ListNo in TAW022. A super handler skips this
        // test but not the tests on handle and marks.
        text += QStringLiteral(" AND T.ListNo IN (SELECT ListNo FROM TAW022 WHERE ExamineManNo = ?)");
        args.push_back(operatorNo);
    }
    // The bill numbers are trimmed because removeOne matches exact text: blanks from a padded
    // column would leave an allowed bill in the refused list too.
    QStringList found;
    auto rows = openWith(connection, text, args);
    while (rows->next()) found << rows->getString(0).trimmed();
    QStringList allowedList, rest = input;
    for (const QString& b : found) {
        allowedList << b;
        rest.removeOne(b);
    }
    allowed = allowedList.join(u',');
    refused = rest.join(u',');
}

std::unique_ptr<db::Cursor> OpenPendingExamineList(const QStringList& kinds, db::Connection& connection)
{
    // Callers must expect a null cursor when they pass no kinds.
    if (kinds.isEmpty()) return nullptr;
    std::vector<Variant> args;
    for (const QString& k : kinds) args.push_back(k);
    // The outer joins keep a step whose kind or state has no name row; its name column is then
    // null. The list is not narrowed to an operator.
    return openWith(connection,
                    QStringLiteral("SELECT TAW021.BlKindNo, TAW021.BlNo, TAS030.BlKindName, TAW021.PerformFormerStateNo AS "
                                   "BlProcStateNo, TAS032.BlProcStateName, TAW021.HandleNo FROM TAW021 LEFT OUTER JOIN "
                                   "TAS032 ON TAW021.PerformFormerStateNo = TAS032.BlProcStateNo LEFT OUTER JOIN TAS030 ON "
                                   "TAW021.BlKindNo = TAS030.BlKindNo WHERE DealWithExamineMark = 1 AND AlreadyExamineMark "
                                   "= 0 AND TAW021.BlKindNo IN (%1) ORDER BY TAW021.ID")
                        .arg(placeholders(kinds.size())),
                    args);
}

// Every entry ends with a line break, and a bill without history gives an empty text.
QString GetExamineHistoryText(const QString& kind, const QString& billNo, db::Connection& connection)
{
    auto rows = ProcSql(connection).open(
        QStringLiteral("SELECT ItemType, AffirmManNm, ExamineResultNm, AffirmNotion, HandleName FROM Examine_InfoView "
                       "WHERE BlKindNo = ? AND BlNo = ? ORDER BY sn, AffirmTime"),
        {kind, billNo});
    QString text;
    while (rows->next()) {
        const QString man = rows->isNull(1) ? QString() : rows->getString(1);
        QString line;
        // ItemType 1 is shown as man, colon and result, with the notion indented on its own line;
        // other entries are the man followed directly by the handle name. Null columns count as
        // empty text.
        if (rows->getInt64(0) == 1) {
            const QString result = rows->isNull(2) ? QString() : rows->getString(2);
            const QString notion = rows->isNull(3) ? QString() : rows->getString(3);
            line = man + u':' + result;
            if (!notion.isEmpty()) line += QStringLiteral("\r\n    ") + notion;
            // A refusal gets one more line break, so a blank line follows it: man M1 with the
            // notion "late" gives "M1:不同意", then "    late", then an empty line.
            if (result == QStringLiteral("不同意")) line += QStringLiteral("\r\n");
        } else {
            line = man + (rows->isNull(4) ? QString() : rows->getString(4));
        }
        text += line + QStringLiteral("\r\n");
    }
    return text;
}

} // namespace orvia::approval
