/*
 * Keeps a bill's approval steps in TAW021, the people who may answer them in TAW022 and a log of
 * the answers in TAW025. Two marks place a step, written below as (DealWithExamineMark,
 * AlreadyExamineMark): (0,0) waits, (1,0) is current, (1,1) is answered, and (0,1) is an answered
 * step that was moved back from. Building a flow collects levels from the kind's set-up, drops the
 * open steps and adds the levels above the last answered one. Answering or cancelling moves the
 * marks; the batch calls then rebuild the flow and refresh the bill's state in the same
 * transaction.
 */
#include "database/procedures/approval/BillExamineFlow.h"
#include "platform/core/BusinessClock.h"
#include "database/procedures/approval/ExamineListRefresh.h"
#include "database/procedures/approval/BillMainTable.h"

#include "database/procedures/approval/Examine.h"
#include "database/procedures/approval/ExamineProcedureCall.h"
#include "database/procedures/ProcedureSupport.h"
#include "domain/switches/StartSwitches.h"
#include "platform/core/Exceptions.h"


namespace orvia::approval {

using procedures::ProcSql;

namespace {

// The name of the steps table doubles as the key under which GetIncNumber counts list numbers.
const QString kSteps = QStringLiteral("TAW021");

int nextListNo(db::Connection& connection)
{
    const Variant v =
        callByName(connection, QStringLiteral("GetIncNumber"), {{QStringLiteral("@Key"), kSteps}}).value(QStringLiteral("@value"));
    // Without a number a step could not be tied to its approvers, so the exception ends the whole
    // build before its commit.
    if (v.isEmpty()) throw EDatabaseError(QStringLiteral("取序号失败"));
    return int(v.toInt64());
}

// Matches names without regard to case; -1 means the cursor has no such column.
int columnIndex(const db::Cursor& cursor, const QString& name)
{
    for (int i = 0; i < cursor.columnCount(); ++i)
        if (cursor.column(i).name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Null and empty count as off, so a missing set-up row and a cleared mark read the same.
bool truthy(const Variant& v) { return !v.isEmpty() && v.toInt64() != 0; }

// The level procedure's rows; every column must be a field of a level.
std::vector<ExamineLevel> RunLevelProcedure(db::Connection& connection, const QString& productCode,
                                            const QString& kind, const QString& billNo, bool& ran)
{
    // Tells a kind without a procedure (false) from one whose procedure returned no levels (true,
    // with an empty result).
    ran = false;
    ProcSql sql(connection);
    auto proc = sql.scalar(QStringLiteral("SELECT TOP 1 StorageProcName FROM TAW023 WHERE BlKindNo = ? AND FunctionType = '1'"),
                           {kind});
    if (!proc) return {};
    ran = true;
    auto rows = callByName(connection, proc->toString().trimmed(),
                           {{QStringLiteral("@PrdNo"), productCode}, {QStringLiteral("@BlKindNo"), kind},
                            {QStringLiteral("@BlNo"), billNo}})
                    .rows;
    std::vector<ExamineLevel> levels;
    if (!rows) return levels;
    // The position in this list is the case number in the switch below: 0 is BlNo, 3 is ListSn,
    // and 5, OriginTypeNo, falls to the default branch. A new or moved entry needs the switch
    // changed with it.
    static const QStringList fields = {QStringLiteral("BlNo"), QStringLiteral("HandleNo"), QStringLiteral("BLKINDNO"),
                                       QStringLiteral("ListSn"), QStringLiteral("PerformStateNo"),
                                       QStringLiteral("OriginTypeNo")};
    // Maps each result column to its field, so the procedure may return the columns in any order:
    // HandleNo, ListSn gives {1, 3}. A field the procedure does not return keeps the initial value
    // of ExamineLevel.
    std::vector<int> map;
    for (int i = 0; i < rows->columnCount(); ++i) {
        int f = -1;
        for (int j = 0; j < fields.size(); ++j)
            if (fields[j].compare(rows->column(i).name, Qt::CaseInsensitive) == 0) f = j;
        // Raised before the first row is read, so no partial list of levels comes back.
        if (f < 0) throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(rows->column(i).name));
        map.push_back(f);
    }
    while (rows->next()) {
        ExamineLevel l;
        for (int i = 0; i < rows->columnCount(); ++i) {
            const Variant v = rows->value(i);
            switch (map[size_t(i)]) {
            case 0: l.BlNo = v.toString(); break;
            case 1: l.HandleNo = v.toString(); break;
            case 2: l.BLKINDNO = v.toString(); break;
            // A null sequence becomes 0. CreateBillExamineFlow takes levels whose ListSn is above
            // the last answered one, so with nothing answered (0) such a level yields no step.
            case 3: l.ListSn = v.isEmpty() ? 0 : int(v.toInt64()); break;
            case 4: l.PerformStateNo = v.toString(); break;
            default: l.OriginTypeNo = v.toString(); break;
            }
        }
        levels.push_back(l);
    }
    return levels;
}

// Appends to the levels already collected. The layer number serves as the level's handle, and each
// of these levels carries state INS and origin type 2.
void AddLayerLevels(db::Connection& connection, const QString& kind, const QString& billNo,
                    std::vector<ExamineLevel>& levels)
{
    auto rows = ProcSql(connection).open(
        QStringLiteral("SELECT LayNo, ListSn FROM TAW031 WHERE BlKindNo = ? AND StopUseState = 1 ORDER BY ListSn, ID"), {kind});
    while (rows->next())
        levels.push_back({billNo, rows->getString(0), kind, int(rows->getInt64(1)), QStringLiteral("INS"),
                          QStringLiteral("2")});
}

// The check and audit levels a TAS033 row asks for, its four marks at `first`.
void addLevelsOfRow(db::Cursor& row, int first, const QString& kind, const QString& billNo,
                    std::vector<ExamineLevel>& levels)
{
    // The rows stand in the order of the four marks in the callers' SELECT lists: IFNeedCheck,
    // IfNeedAudit, IfNeedAudit2, IfNeedAudit3. Marks 1, 0, 1, 0 give the levels 1001 (STA) and
    // 1003 (INS). Reordering either side alone would attach the wrong handle to a mark.
    struct Row { const char* handle; int sn; const char* state; };
    static const Row table[] = {{"236", 1001, "STA"}, {"223", 1002, "INS"}, {"2324", 1003, "INS"}, {"2326", 1004, "INS"}};
    for (int i = 0; i < 4; ++i)
        if (truthy(row.value(first + i)))
            levels.push_back({billNo, QString::fromLatin1(table[i].handle), kind, table[i].sn,
                              QString::fromLatin1(table[i].state), QStringLiteral("-1")});
}

void AddCheckAuditLevels(db::Connection& connection, const QString& kind, const QString& billNo,
                         std::vector<ExamineLevel>& levels)
{
    // No row comes back when the kind has no TAS033 entry or the start switch is off; the list
    // then stays as it was.
    auto rows = ProcSql(connection).open(
        QStringLiteral("SELECT IFNeedCheck, IfNeedAudit, IfNeedAudit2, IfNeedAudit3 FROM TAS033 WHERE BlKindNo = ? AND "
                       ORVIA_START_SWITCH_ON_SQL("IFSTARTAudit")),
        {kind});
    if (rows->next()) addLevelsOfRow(*rows, 0, kind, billNo, levels);
}

// Whether the kind's approval flow is started, and with it (one statement:
// one exchange with a remote database) the kind's check and audit levels;
// the levels only count when the flow is not started, as nothing ran between
// the two reads then. The same statement reads what the caller wants along.
bool startedOrLevels(db::Connection& connection, const QString& kind, const QString& billNo,
                     std::vector<ExamineLevel>& levels, KindReadsAlong* along, bool& suspended)
{
    QString alongColumns = QStringLiteral("(SELECT ExamineFlowIfInure FROM TAS030 WHERE BlKindNo = ?) AS InForce, ");
    // The optional columns take the next free number, so the four level marks start at `next`.
    // With both wanted, OlderSwitch is 2, MainTable 3 and the marks 4 to 7; with neither, the
    // marks start at 2. Column 0 is always taken, which lets 0 mean "not asked for" in the two
    // variables.
    int olderColumn = 0, tableColumn = 0, next = 2; // column 0: whether the flow is started, 1: in force
    if (along && along->olderEngine) {
        alongColumns += TExamine::FlowSwitchColumn() + QStringLiteral(" AS OlderSwitch, ");
        olderColumn = next++;
    }
    if (along && along->wantMainTable) {
        alongColumns += QStringLiteral("(SELECT TableName FROM TAS003 WHERE BlKindNo = ?) AS MainTable, ");
        tableColumn = next++;
    }
    // One placeholder for each column before the marks, plus one for the TAS033 subquery: with
    // both optional columns next is 4 and five values are bound. The text from FlowSwitchColumn()
    // must therefore hold exactly one placeholder, and a new column with another number of them
    // breaks this count.
    const std::vector<Variant> args(size_t(next + 1), Variant(kind)); // each parameter is the kind
    // The one-row table O with an outer join yields a row even for a kind without TAS033 data, so
    // the started and in-force columns can still be read.
    auto rows = ProcSql(connection).open(
        QStringLiteral("SELECT (SELECT ExamineFlowIfStart FROM TAS030 WHERE BlKindNo = ? AND "
                       ORVIA_START_SWITCH_ON_SQL("IFSTARTExamine") ") AS Started, ") + alongColumns +
            QStringLiteral("L.IFNeedCheck, L.IfNeedAudit, L.IfNeedAudit2, L.IfNeedAudit3 "
                           "FROM (SELECT 1 AS One) O LEFT OUTER JOIN (SELECT IFNeedCheck, IfNeedAudit, "
                           "IfNeedAudit2, IfNeedAudit3 FROM TAS033 WHERE BlKindNo = ? AND "
                           ORVIA_START_SWITCH_ON_SQL("IFSTARTAudit") ") L ON 1 = 1"),
        args);
    const bool read = rows->next();
    // The caller's extra values are handed over before any return, so they are filled whether or
    // not the flow is started.
    if (olderColumn) along->olderEngine->SetBillKind(kind, read ? rows->value(olderColumn) : Variant());
    if (tableColumn) along->mainTable = read ? rows->value(tableColumn) : Variant();
    if (!read) return false;
    // Started is null when the kind has no TAS030 row or the start switch is off; both count as
    // not started. In a started flow the level marks of this row are ignored, and the caller reads
    // them again later.
    if (truthy(rows->value(0))) {
        suspended = !truthy(rows->value(1));
        return true;
    }
    // Without a row of levels the marks are null: no levels, as before.
    addLevelsOfRow(*rows, next, kind, billNo, levels);
    return false;
}

// Gives the bill's last step row, when it has one, the state it leads to
// (values: the state, the kind, the bill number).
const QString kSetLastAfterState = QStringLiteral(
    "UPDATE TAW021 SET PerformAfterStateNo = ? WHERE ID = (SELECT MAX(ID) FROM TAW021 WHERE BlKindNo = ? AND BlNo = ?)");

// Deletes the steps not yet done with their approvers; the last remaining step
// then leads to "REA". One text: inside the save's transaction its writes go
// to the database together, with whatever is sent next.
void RemoveOpenExamineSteps(ProcSql& sql, const QString& kind, const QString& billNo)
{
    // The order of the three statements matters. The approvers go first, because their list
    // numbers are found through the step rows; the steps go next, so that MAX(ID) in the last
    // statement finds the last answered step. When no step remains, MAX(ID) is null and the update
    // touches nothing. The values are bound in the same order: two pairs of kind and bill, then
    // the state, kind and bill.
    sql.executeDeferred(QStringLiteral("DELETE FROM TAW022 WHERE ListNo IN (SELECT ListNo FROM TAW021 WHERE BlKindNo = ? AND "
                                       "BlNo = ? AND AlreadyExamineMark = 0); "
                                       "DELETE FROM TAW021 WHERE BlKindNo = ? AND BlNo = ? AND AlreadyExamineMark = 0; ") +
                            kSetLastAfterState,
                        {kind, billNo, kind, billNo, QStringLiteral("REA"), kind, billNo});
}

// Adds one level as a step and returns whether it did. The approvers are the employees listed
// under exactly the level's handle. A handle with no employees still becomes a step, which then
// only a super handler can answer, as it has no rows in TAW022.
bool AddExamineStep(db::Connection& connection, const ExamineLevel& level, const QString& kind, const QString& billNo,
                    const std::vector<std::pair<QString, QString>>& approvers, bool makeCurrent)
{
    const int listNo = nextListNo(connection); // drawn also for a level that yields no step
    QStringList emps;
    for (const auto& [handle, emp] : approvers)
        if (handle == level.HandleNo && !emp.isEmpty()) emps << emp;
    // An employee "-1" under the handle makes the whole level drop out, even if real employees are
    // listed beside it. The list number already drawn is then left unused.
    if (emps.contains(QStringLiteral("-1"))) return false;
    ProcSql sql(connection);
    // The update runs before the insert, while MAX(ID) is still the previous step: that step now
    // leads to this level's state, and the new one leads to REA until another follows. Adding an
    // STA level and then an INS level leaves the first step leading to INS and the second to REA.
    // On a partly answered bill, the first new level links to the last answered step in the same
    // way.
    sql.execute(kSetLastAfterState + QStringLiteral("; INSERT INTO TAW021 (ListNo, OriginTypeNo, BlKindNo, BlNo, HandleNo, Sn, "
                                                    "PerformFormerStateNo, PerformAfterStateNo, DealWithExamineMark, "
                                                    "AlreadyExamineMark, ChangeMark) VALUES (?, ?, ?, ?, ?, ?, ?, 'REA', ?, 0, 0)"),
                {level.PerformStateNo, kind, billNo, listNo, int(level.OriginTypeNo.toInt()), kind, billNo, level.HandleNo,
                 level.ListSn, level.PerformStateNo, makeCurrent ? 1 : 0});
    for (const QString& emp : emps)
        sql.execute(QStringLiteral("INSERT INTO TAW022 (ListNo, ExamineManNo) VALUES (?, ?)"), {listNo, emp});
    return true;
}

// The condition goes into the statement as text, so it must be built from fixed pieces, with the
// values passed as parameters in the order of its placeholders.
int countOf(ProcSql& sql, const QString& where, std::initializer_list<Variant> args)
{
    auto v = sql.scalar(QStringLiteral("SELECT COUNT(ListNo) AS Num FROM TAW021 WHERE ") + where, args);
    return v ? int(v->toInt64()) : 0;
}

// Writes one approval-log row; a null result is left unwritten.
void writeExamineLog(ProcSql& sql, const QString& kind, const QString& billNo, const QString& handle,
                     const QString& stateAfter, const QString& operatorNo, const DateTime& time,
                     const QString& opinion, const Variant& result, const QString& orientation)
{
    // The callers write three patterns of result and orientation: 0 and 1 for an agreed step, 1
    // and 0 for a refusal, null and 0 for a cancelled answer.
    sql.execute(QStringLiteral("INSERT INTO TAW025 (BlKindNo, BlNo, HandleNo, BlProcStateNo, AffirmManNo, AffirmTime, "
                               "AffirmNotion, ExamineResult, ExamineOrientation) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {kind, billNo, handle, stateAfter, operatorNo, time, opinion, result, orientation});
}

// A super handler may act on a step without being listed for it; everyone else needs a TAW022 row
// under the step's list number.
bool mayActOnStep(db::Connection& connection, const Variant& listNo, const QString& operatorNo, const ExamineLogin* login)
{
    if (IsSuperHandler(connection, operatorNo, login)) return true;
    return ProcSql(connection)
        .scalar(QStringLiteral("SELECT ListNo FROM TAW022 WHERE ListNo = ? AND ExamineManNo = ?"), {listNo, operatorNo})
        .has_value();
}

// Plain copies of the row, so the cursor can be closed before the action writes. The id addresses
// the step in updates, the list number ties it to its change registration, and changed reflects
// its ChangeMark.
struct ActedStep {
    Variant id;
    QString afterState;
    int listNo = 0;
    bool changed = false;
};

// The step an action applies to, read by the query (ID, ListNo, HandleNo,
// PerformAfterStateNo, ChangeMark of the bill); nullopt when there is none, it has another
// handle, or the operator may not act on it. The right is checked here, beside
// the data, for every caller.
std::optional<ActedStep> stepToActOn(db::Connection& connection, const QString& query, const QString& kind,
                                     const QString& billNo, const QString& handleNo, const QString& operatorNo,
                                     const ExamineLogin* login)
{
    auto rows = ProcSql(connection).open(query, {kind, billNo});
    // Reads just the first row, so the query's ORDER BY decides which step is meant. The handle
    // must match exactly, so a request naming another handle than that step's is turned down
    // before the operator's right is looked up.
    if (!rows->next() || rows->getString(2) != handleNo) return std::nullopt;
    ActedStep step{rows->value(0), rows->getString(3), int(rows->getInt64(1)), truthy(rows->value(4))};
    const Variant listNo = rows->value(1);
    // Closes the cursor before the right is checked with further queries on the same connection;
    // the values needed later were copied above.
    rows.reset();
    if (!mayActOnStep(connection, listNo, operatorNo, login)) return std::nullopt;
    return step;
}

} // namespace

QStringList splitBillList(const QString& list)
{
    // Trims each entry and drops blank ones: " A1, ,B2," gives A1 and B2. Order and duplicates are
    // kept, so a bill named twice is handled twice.
    QStringList out;
    for (const QString& s : list.split(u',', Qt::SkipEmptyParts))
        if (!s.trimmed().isEmpty()) out << s.trimmed();
    return out;
}

bool IsSuperHandler(db::Connection& connection, const QString& operatorNo, const ExamineLogin* login)
{
    // For the logged-in operator himself the login id decides and no query runs; the names are
    // compared without regard to case. Any other operator, or a call without a usable login, is
    // looked up in TAQ005, where an unknown one is no super handler.
    if (login && !login->handlerNo.isEmpty() && operatorNo.compare(login->handlerNo, Qt::CaseInsensitive) == 0)
        return login->loginId == 1;
    auto v = ProcSql(connection).scalar(QStringLiteral("SELECT HandlerTypeNo FROM TAQ005 WHERE HandlerNo = ?"), {operatorNo});
    return v && !v->isEmpty() && v->toInt64() == 1;
}

bool IsExamineFlowStarted(db::Connection& connection, const QString& kind)
{
    // Needs both the kind's own mark and the start switch; a missing row means not started.
    auto v = ProcSql(connection).scalar(QStringLiteral("SELECT ExamineFlowIfStart FROM TAS030 WHERE BlKindNo = ? AND "
                                                         ORVIA_START_SWITCH_ON_SQL("IFSTARTExamine")),
                                          {kind});
    return v && truthy(*v);
}

bool IsExamineFlowInForce(const QString& kind, db::Connection& connection)
{
    auto v = ProcSql(connection).scalar(
        QStringLiteral("SELECT ExamineFlowIfInure FROM TAS030 WHERE BlKindNo = ? AND ExamineFlowIfStart = 1 AND "
                       ORVIA_START_SWITCH_ON_SQL("IFSTARTExamine")),
        {kind});
    // No row means the flow is not started, and such a kind counts as in force because nothing
    // holds its bills back. False is returned only for a started flow whose ExamineFlowIfInure is
    // 0 or null.
    return !v || truthy(*v);
}

namespace {

// Handle and employee of each operator holding an operation on the bill's kind.
std::vector<std::pair<QString, QString>> operatorsOnKind(db::Connection& connection, const QString& kind,
                                                         const QString& billNo)
{
    // Both values are trimmed because AddExamineStep compares handles exactly; padding would leave
    // a step without its approvers. If the procedure returns no result set the list is empty, and
    // the steps are then added with no approvers.
    std::vector<std::pair<QString, QString>> out;
    if (auto rows = callByName(connection, QStringLiteral("GetObjectAllOperatorEmpList"),
                               {{QStringLiteral("@BlKindNo"), kind}, {QStringLiteral("@BlNo"), billNo}})
                        .rows) {
        const int h = columnIndex(*rows, QStringLiteral("Handleno"));
        const int e = columnIndex(*rows, QStringLiteral("Emp"));
        while (rows->next()) out.emplace_back(rows->getString(h).trimmed(), rows->getString(e).trimmed());
    }
    return out;
}

} // namespace

QString CreateBillExamineFlow(const QString& productCode, const QString& kind, const QString& billNo,
                              QString& newState, db::Connection& connection)
{
    KindReadsAlong nothing;
    return CreateBillExamineFlow(productCode, kind, billNo, newState, connection, nothing);
}

QString CreateBillExamineFlow(const QString& productCode, const QString& kind, const QString& billNo,
                              QString& newState, db::Connection& connection, KindReadsAlong& along)
{
    // Rebuilds the open part of the flow and leaves answered steps in place, so it can be run
    // again after each save, answer or cancel. An exception before the commit leaves the removal
    // and the additions uncommitted together.
    db::Transaction tx(connection);
    std::vector<ExamineLevel> levels;
    bool suspended = false;
    // Fills the levels only for a flow that is not started. A started one gets them below from its
    // procedure, its layers and its check and audit marks, in that order, which is also the order
    // in which the steps are added.
    const bool started = startedOrLevels(connection, kind, billNo, levels, &along, suspended);
    if (started && suspended) {
        // While the kind's set-up changes, a saved bill waits at the start of
        // its approval without steps; putting approval in force again builds them.
        ProcSql held(connection);
        RemoveOpenExamineSteps(held, kind, billNo);
        newState = QStringLiteral("STA");
        tx.commit();
        return newState;
    }
    if (started) {
        bool ran = false;
        levels = RunLevelProcedure(connection, productCode, kind, billNo, ran);
        AddLayerLevels(connection, kind, billNo, levels);
        // The levels are read after the kind's own procedure has run.
        AddCheckAuditLevels(connection, kind, billNo, levels);
    }

    ProcSql sql(connection);
    // The last answered step and the operators who may act on the kind matter
    // only for the steps to add; so does the count of the steps (a bill that
    // gets none is ready).
    const int lastDone = levels.empty() ? 0 : GetLastDoneExamineStep(productCode, kind, billNo, connection).sn;
    // Has to come before the new steps are added: it deletes by AlreadyExamineMark = 0, which new
    // steps carry as well.
    RemoveOpenExamineSteps(sql, kind, billNo);

    const std::vector<std::pair<QString, QString>> approvers =
        levels.empty() ? std::vector<std::pair<QString, QString>>() : operatorsOnKind(connection, kind, billNo);

    int added = 0;
    // Levels up to the last answered sequence are skipped: with 1001 answered, levels 10, 1001 and
    // 1002 add just 1002. The first level that really yields a step becomes current; one that
    // AddExamineStep rejects leaves the count at 0, so the mark passes to the next.
    for (const ExamineLevel& level : levels)
        if (level.ListSn > lastDone && AddExamineStep(connection, level, kind, billNo, approvers, added == 0)) ++added;

    if (added == 0) {
        newState = QStringLiteral("REA");
    } else {
        const int total = countOf(sql, QStringLiteral("BlKindNo = ? AND BlNo = ?"), {kind, billNo});
        // More steps than were just added means that answered ones remain. Two answered and three
        // added give 5 > 3, so INS; none answered gives 3 = 3, so STA.
        newState = total > added ? QStringLiteral("INS") : QStringLiteral("STA");
    }
    tx.commit();
    return newState;
}

// Moves the current position by one without recording an answer or writing the log. The result is
// true even when there was nothing to move.
bool SetCurrentExamineStep(const QString&, const QString& kind, const QString& billNo, db::Connection& connection,
                           bool forward)
{
    db::Transaction tx(connection);
    ProcSql sql(connection);
    const QString bill = QStringLiteral("BlKindNo = ? AND BlNo = ?");
    if (forward) {
        // A step at (0,1) was moved back from earlier, so going forward first restores it to
        // (1,1), lowest ID first. MIN returns a row even when nothing matches, hence the test for
        // an empty value.
        auto back = sql.scalar(QStringLiteral("SELECT MIN(ID) FROM TAW021 WHERE ") + bill +
                                   QStringLiteral(" AND DealWithExamineMark = 0 AND AlreadyExamineMark = 1"),
                               {kind, billNo});
        if (back && !back->isEmpty()) {
            sql.execute(QStringLiteral("UPDATE TAW021 SET DealWithExamineMark = 1 WHERE ID = ?"), {*back});
        } else if (countOf(sql, bill + QStringLiteral(" AND DealWithExamineMark = 1 AND AlreadyExamineMark = 0"),
                           {kind, billNo}) == 0) {
            // Reached when no step is current, so a waiting one may take the mark without making
            // two current. If one is current already, forward changes nothing.
            auto next = sql.scalar(QStringLiteral("SELECT MIN(ListNo) FROM TAW021 WHERE ") + bill +
                                       QStringLiteral(" AND DealWithExamineMark = 0 AND AlreadyExamineMark = 0"),
                                   {kind, billNo});
            if (next && !next->isEmpty())
                sql.execute(QStringLiteral("UPDATE TAW021 SET DealWithExamineMark = 1 WHERE ListNo = ?"), {*next});
        }
    } else {
        auto cur = sql.scalar(QStringLiteral("SELECT MIN(ID) FROM TAW021 WHERE ") + bill +
                                  QStringLiteral(" AND DealWithExamineMark = 1 AND AlreadyExamineMark = 0"),
                              {kind, billNo});
        if (cur && !cur->isEmpty()) {
            // Back from a current step turns it into a waiting one and leaves the answered steps
            // untouched; a second call then reaches the branch below.
            sql.execute(QStringLiteral("UPDATE TAW021 SET DealWithExamineMark = 0 WHERE ID = ?"), {*cur});
        } else {
            // With no current step, the step with the highest list number loses its mark if it has
            // one. An answered step goes from (1,1) to (0,1), which the forward branch undoes. If
            // the mark is already 0, the condition in the update keeps the call without effect.
            auto top = sql.scalar(QStringLiteral("SELECT MAX(ListNo) FROM TAW021 WHERE ") + bill, {kind, billNo});
            if (top && !top->isEmpty())
                sql.execute(QStringLiteral("UPDATE TAW021 SET DealWithExamineMark = 0 WHERE ListNo = ? AND DealWithExamineMark = 1"),
                            {*top});
        }
    }
    tx.commit();
    return true;
}

QString GetBillExamineState(const QString&, const QString& kind, const QString& billNo, QString& code,
                            db::Connection& connection)
{
    ProcSql sql(connection);
    const QString bill = QStringLiteral("BlKindNo = ? AND BlNo = ?");
    // The order of the tests matters, since a bill without steps would also pass the next one.
    // With three steps: none answered gives 1, one answered and the second current gives 2, all
    // answered gives 3. A bill without steps gives 3 too. The code is both returned and stored in
    // the parameter.
    if (countOf(sql, bill, {kind, billNo}) == 0) code = QStringLiteral("3");
    else if (countOf(sql, bill + QStringLiteral(" AND AlreadyExamineMark = 1"), {kind, billNo}) == 0) code = QStringLiteral("1");
    else if (countOf(sql, bill + QStringLiteral(" AND DealWithExamineMark = 1 AND AlreadyExamineMark = 0"), {kind, billNo}) == 0)
        code = QStringLiteral("3");
    else code = QStringLiteral("2");
    return code;
}

QString examineApproversText(db::Connection& connection, int listNo)
{
    // Ordered by ID, so the names appear in the order they were inserted; a step without approvers
    // gives an empty text.
    auto rows = ProcSql(connection).open(QStringLiteral("SELECT ExamineManNo FROM TAW022 WHERE ListNo = ? ORDER BY ID"), {listNo});
    QStringList out;
    while (rows->next()) out << rows->getString(0);
    return out.join(u',');
}

CurrentExamineStep GetCurrentExamineStep(const QString&, const QString& kind, const QString& billNo,
                                         db::Connection& connection)
{
    CurrentExamineStep step;
    auto rows = ProcSql(connection).open(
        QStringLiteral("SELECT ListNo, HandleNo, Sn, PerformFormerStateNo, OriginTypeNo FROM TAW021 WHERE BlKindNo = ? "
                       "AND BlNo = ? AND DealWithExamineMark = 1 AND AlreadyExamineMark = 0 ORDER BY ID"),
        {kind, billNo});
    // With no current step the result keeps its initial values, so callers must be ready for an
    // empty handle. Should several rows match, the lowest ID wins, the same choice ExamineBill
    // makes.
    if (!rows->next()) return step;
    step.handleNo = rows->getString(1);
    step.sn = int(rows->getInt64(2));
    step.formerState = rows->getString(3);
    step.originType = int(rows->getInt64(4));
    const int listNo = int(rows->getInt64(0));
    rows.reset();
    step.approvers = examineApproversText(connection, listNo);
    return step;
}

// Takes the highest Sn among the steps at (1,1); one moved back to (0,1) is passed over.
// CreateBillExamineFlow uses its sn as the limit above which levels become steps. The approver is
// the person who answered, while cancelApprovers lists everyone entered for the step.
DoneExamineStep GetLastDoneExamineStep(const QString&, const QString& kind, const QString& billNo,
                                       db::Connection& connection)
{
    DoneExamineStep step;
    auto rows = ProcSql(connection).open(
        QStringLiteral("SELECT TOP 1 ListNo, ExamineManNo, HandleNo, Sn, PerformAfterStateNo, OriginTypeNo FROM TAW021 "
                       "WHERE BlKindNo = ? AND BlNo = ? AND DealWithExamineMark = 1 AND AlreadyExamineMark = 1 "
                       "ORDER BY Sn DESC"),
        {kind, billNo});
    if (!rows->next()) return step;
    const int listNo = int(rows->getInt64(0));
    step.approver = rows->getString(1);
    step.handleNo = rows->getString(2);
    step.sn = int(rows->getInt64(3));
    step.afterState = rows->getString(4);
    step.originType = int(rows->getInt64(5));
    rows.reset();
    step.cancelApprovers = examineApproversText(connection, listNo);
    return step;
}

// False when a step has been moved back from, or when steps wait and none is current. One
// answered, one waiting and no current step gives false; a bill with no steps, or with all of them
// at (1,1), gives true.
bool IsExamineFlowMovable(const QString& kind, const QString& billNo, db::Connection& connection)
{
    ProcSql sql(connection);
    const QString bill = QStringLiteral("BlKindNo = ? AND BlNo = ?");
    if (countOf(sql, bill + QStringLiteral(" AND DealWithExamineMark = 0 AND AlreadyExamineMark = 1"), {kind, billNo}) > 0)
        return false;
    const int waiting =
        countOf(sql, bill + QStringLiteral(" AND DealWithExamineMark = 0 AND AlreadyExamineMark = 0"), {kind, billNo});
    const int current =
        countOf(sql, bill + QStringLiteral(" AND DealWithExamineMark = 1 AND AlreadyExamineMark = 0"), {kind, billNo});
    return !(waiting > 0 && current == 0);
}

bool HasExamineSteps(const QString& kind, const QString& billNo, db::Connection& connection)
{
    ProcSql sql(connection);
    return countOf(sql, QStringLiteral("BlKindNo = ? AND BlNo = ?"), {kind, billNo}) > 0;
}

bool DeleteBillExamineFlow(const QString&, const QString& kind, const QString& billNo, db::Connection& connection)
{
    ProcSql sql(connection);
    // The approvers must go before the steps, whose rows supply the list numbers. No transaction
    // is opened here, so a caller that needs the three deletions to succeed or fail together has
    // to provide one.
    sql.execute(QStringLiteral("DELETE FROM TAW022 WHERE ListNo IN (SELECT ListNo FROM TAW021 WHERE BlKindNo = ? AND BlNo = ?)"),
                {kind, billNo});
    sql.execute(QStringLiteral("DELETE FROM TAW021 WHERE BlKindNo = ? AND BlNo = ?"), {kind, billNo});
    sql.execute(QStringLiteral("DELETE FROM TAS034 WHERE BlKindNo = ? AND BlNo = ?"), {kind, billNo});
    return true;
}

// Records one answer on the current step. False means nothing was written: there is no current
// step, its handle is another, or the operator may not act on it. Failures of the database come as
// exceptions instead.
bool ExamineBill(const QString&, const QString& kind, const QString& billNo, const QString& handleNo,
                 const QString& operatorNo, const QString& opinion, const DateTime& actionTime, bool agree,
                 db::Connection& connection, const ExamineChangeList* changes, const QString& changeTypeNo,
                 const ExamineLogin* login)
{
    db::Transaction tx(connection);
    ProcSql sql(connection);
    const auto step = stepToActOn(connection, QStringLiteral("SELECT ID, ListNo, HandleNo, PerformAfterStateNo, ChangeMark FROM TAW021 "
                                                             "WHERE BlKindNo = ? AND BlNo = ? AND DealWithExamineMark = 1 "
                                                             "AND AlreadyExamineMark = 0 ORDER BY ID"),
                                  kind, billNo, handleNo, operatorNo, login);
    if (!step) {
        tx.commit();
        return false;
    }
    const Variant id = step->id;
    const QString afterState = step->afterState;
    if (agree) {
        QString notion = opinion;
        if (changes) {
            // A client's list is taken only as far as the server's own list of the type allows.
            const ExamineChangeList taken =
                login ? CheckedChangeList(kind, billNo, changeTypeNo, operatorNo, *changes, connection, login) : *changes;
            // The registration is written first because its number is what the next call applies.
            // The logged opinion is built from the checked list, so it names the changes taken
            // over and not those merely sent. All of this shares the transaction with the answer.
            // A refusal ignores the list.
            const int reg = WriteChangeRegistration(changeTypeNo, kind, billNo, operatorNo, taken, step->listNo, connection);
            ApplyChangeRegistration(kind, billNo, reg, connection);
            notion = opinionWithChanges(opinion, taken);
        }
        // DealWithExamineMark stays 1, so the step becomes (1,1) and counts as the last answered
        // one.
        sql.execute(QStringLiteral("UPDATE TAW021 SET AlreadyExamineMark = 1, ExamineManNo = ?, ExamineTime = ? WHERE ID = ?"),
                    {operatorNo, actionTime, id});
        // Picks the waiting step with the lowest Sn. When there is none, the bill is left without
        // a current step, which GetBillExamineState reports as 3 once steps have been answered.
        auto next = sql.scalar(QStringLiteral("SELECT TOP 1 ID FROM TAW021 WHERE BlKindNo = ? AND BlNo = ? AND "
                                              "DealWithExamineMark = 0 AND AlreadyExamineMark = 0 ORDER BY Sn"),
                               {kind, billNo});
        if (next) sql.execute(QStringLiteral("UPDATE TAW021 SET DealWithExamineMark = 1 WHERE ID = ?"), {*next});
        writeExamineLog(sql, kind, billNo, handleNo, afterState, operatorNo, actionTime, notion, QStringLiteral("0"),
                        QStringLiteral("1"));
    } else {
        // The list numbers are collected first so that the cursor is closed before the cancelling
        // starts. Going from the highest Sn down cancels a later step's change before an earlier
        // one's, which matters when both touched the same value.
        std::vector<int> changed;
        {
            auto marked = sql.open(QStringLiteral("SELECT ListNo FROM TAW021 WHERE BlKindNo = ? AND BlNo = ? AND "
                                                  "ChangeMark = 1 ORDER BY Sn DESC"),
                                   {kind, billNo});
            while (marked->next()) changed.push_back(int(marked->getInt64(0)));
        }
        for (int listNo : changed) CancelChangeRegistration(kind, billNo, listNo, connection);
        // A refusal withdraws the answers of the whole bill, not just of this step. Steps 10
        // (1,1), 20 (1,0) and 30 (0,0) end, with the next update, as (1,0), (0,0) and (0,0):
        // approval starts again at step 10.
        sql.execute(QStringLiteral("UPDATE TAW021 SET AlreadyExamineMark = 0, ExamineManNo = NULL, ExamineTime = NULL "
                                   "WHERE BlKindNo = ? AND BlNo = ?"),
                    {kind, billNo});
        auto first = sql.scalar(QStringLiteral("SELECT TOP 1 ID FROM TAW021 WHERE BlKindNo = ? AND BlNo = ? ORDER BY Sn"),
                                {kind, billNo});
        // Clears the mark on all steps but the first by Sn. The first keeps the mark it has; it is
        // not set here.
        if (first)
            sql.execute(QStringLiteral("UPDATE TAW021 SET DealWithExamineMark = 0 WHERE BlKindNo = ? AND BlNo = ? AND ID <> ?"),
                        {kind, billNo, *first});
        writeExamineLog(sql, kind, billNo, handleNo, afterState, operatorNo, actionTime, opinion, QStringLiteral("1"),
                        QStringLiteral("0"));
    }
    tx.commit();
    return true;
}

namespace {

// Takes back the last answer, chosen by the highest Sn among the steps at (1,1). The same right is
// required as for answering, and false again means that nothing was written.
bool cancelDoneStep(const QString& kind, const QString& billNo, db::Connection& connection, const DateTime& actionTime,
                    const QString& opinion, const QString& operatorNo, const QString& handleNo,
                    const ExamineLogin* login)
{
    db::Transaction tx(connection);
    ProcSql sql(connection);
    const auto step = stepToActOn(connection, QStringLiteral("SELECT TOP 1 ID, ListNo, HandleNo, PerformAfterStateNo, ChangeMark FROM "
                                                             "TAW021 WHERE BlKindNo = ? AND BlNo = ? AND "
                                                             "DealWithExamineMark = 1 AND AlreadyExamineMark = 1 ORDER BY Sn DESC"),
                                  kind, billNo, handleNo, operatorNo, login);
    if (!step) {
        tx.commit();
        return false;
    }
    const Variant id = step->id;
    const QString afterState = step->afterState;
    // Runs only if the step carries a registered change; its list number is the key.
    if (step->changed) CancelChangeRegistration(kind, billNo, step->listNo, connection);
    // Must come before the answered step is reopened, because afterwards that step would also be
    // (1,0) and lose its mark. Steps 10 (1,1) and 20 (1,0) become 10 (1,0) and 20 (0,0).
    sql.execute(QStringLiteral("UPDATE TAW021 SET DealWithExamineMark = 0 WHERE BlKindNo = ? AND BlNo = ? AND "
                               "DealWithExamineMark = 1 AND AlreadyExamineMark = 0"),
                {kind, billNo});
    sql.execute(QStringLiteral("UPDATE TAW021 SET AlreadyExamineMark = 0 WHERE ID = ?"), {id});
    writeExamineLog(sql, kind, billNo, handleNo, afterState, operatorNo, actionTime, opinion, Variant::null(),
                    QStringLiteral("0"));
    tx.commit();
    return true;
}

} // namespace

bool CancelBillExamine(const QString&, const QString& kind, const QString& billNo, db::Connection& connection,
                       const DateTime& actionTime, const QString& opinion, const QString& operatorNo,
                       const QString& handleNo, const ExamineLogin* login)
{
    // A cancel the database refuses is rolled back and fails with the
    // database's own text (a batch reports the bill as failed with it).
    return cancelDoneStep(kind, billNo, connection, actionTime, opinion, operatorNo, handleNo, login);
}

namespace {

// Gives each bill its own transaction around the action, the rebuild and the state refresh, so one
// failing bill does not undo those before it. The rebuild relies on the marks the action left: a
// cancelled step is open again, so it is removed and added anew as the first, current step, while
// a refused bill gets all its steps afresh.
template <typename Action>
BillActionReport runPerBill(db::Connection& connection, const QString& productCode, const QString& kind,
                            const QString& billNos, const QString& stateField, const QString& keyField,
                            const ExamineLogin* login, Action action)
{
    BillActionReport report;
    // Asked once for the kind and outside the try block, so a failure here ends the whole batch
    // instead of being reported for each bill.
    const bool hasMainTable = BillMainTable::isRegistered(connection, kind);
    for (const QString& bill : splitBillList(billNos)) {
        try {
            db::Transaction tx(connection);
            const bool done = action(bill);
            QString state;
            // Runs for a turned-down bill as well, so its steps follow the present set-up although
            // no answer was recorded. The state returned is not used here; refreshBillState deals
            // with the main table.
            CreateBillExamineFlow(productCode, kind, bill, state, connection);
            if (hasMainTable) refreshBillState(connection, productCode, kind, stateField, keyField, bill, login);
            tx.commit();
            (done ? report.done : report.refused) << bill;
        } catch (const std::exception& e) {
            // The two lists grow together: the text at a position in failures belongs to the bill
            // at the same position in failed.
            report.failed << bill;
            report.failures << QString::fromUtf8(e.what());
        }
    }
    return report;
}

} // namespace

BillActionReport ExamineBills(db::Connection& connection, const QString& productCode, const QString& kind,
                              const QString& billNos, const QString& handleNo, const QString& operatorNo,
                              const QString& opinion, bool agree, const QString& stateField, const QString& keyField,
                              const ExamineLogin* login, const ExamineChangeList* changes, const QString& changeTypeNo)
{
    // Read once, so all bills of the batch carry the same time in their steps and log rows.
    const DateTime now = BusinessClock::now();
    return runPerBill(connection, productCode, kind, billNos, stateField, keyField, login, [&](const QString& bill) {
        return ExamineBill(productCode, kind, bill, handleNo, operatorNo, opinion, now, agree, connection, changes,
                           changeTypeNo, login);
    });
}

BillActionReport CancelBillsExamine(const QString& productCode, const QString& kind, const QString& billNos,
                                    db::Connection& connection, const QString& opinion, const QString& operatorNo,
                                    const QString& handleNo, const QString& stateField, const QString& keyField,
                                    const ExamineLogin* login)
{
    // One time for the whole batch, as in ExamineBills; here it reaches the log rows alone, since
    // cancelling writes no time to the step.
    const DateTime now = BusinessClock::now();
    return runPerBill(connection, productCode, kind, billNos, stateField, keyField, login, [&](const QString& bill) {
        return CancelBillExamine(productCode, kind, bill, connection, now, opinion, operatorNo, handleNo, login);
    });
}

} // namespace orvia::approval
