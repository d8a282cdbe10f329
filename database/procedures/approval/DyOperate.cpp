/*
 * Decides which check and audit operations a bill's kind and state allow, logs those operations,
 * and moves the bill's step marks forward or back. The needed levels come from TAS033 as a bit
 * mask kept per object. When the state alone can't tell how far a bill has got, the newest TAS034
 * row settles it, so each operation must be logged before the next question is asked. The two free
 * functions at the end work on TAW021 and share no data with the class; each moves the marks
 * inside a transaction.
 */
#include "database/procedures/approval/DyOperate.h"
#include "platform/core/BusinessClock.h"

#include "database/procedures/ProcedureSupport.h"
#include "platform/core/DateTime.h"

namespace orvia::approval {

using procedures::ProcSql;

// A kind without a TAS033 row gives mask 0, and IsStepNeeded caches that like any other mask. A
// row added later is therefore not noticed until a call asks to reload.
uint16_t TDyOperate::LoadStepMask(const QString& kind)
{
    auto rows = ProcSql(m_connection)
                    .open(QStringLiteral("SELECT IfNeedCheck, IfNeedAudit, IfNeedAudit2, IfNeedAudit3, IfNeedClose FROM "
                                         "TAS033 WHERE BlKindNo = ?"),
                          {kind});
    uint16_t mask = 0;
    if (!rows->next()) return mask;
    // The order must match the select list above, because column i sets bits[i]. A column added to
    // one has to be added to the other at the same place, and the loop bound raised.
    static const int bits[] = {DyCheck, DyAudit, DyAudit2, DyAudit3, DyClose};
    for (int i = 0; i < 5; ++i) {
        const Variant v = rows->value(i);
        // Null counts as not needed. Values 1, 1, 0, 0, null set just the DyCheck and DyAudit
        // bits.
        if (!v.isEmpty() && v.toInt64() != 0) mask |= uint16_t(1u << bits[i]);
    }
    return mask;
}

bool TDyOperate::IsStepNeeded(const QString& kind, int bit, bool reload)
{
    auto it = m_masks.find(kind);
    if (reload || it == m_masks.end()) it = m_masks.insert_or_assign(kind, LoadStepMask(kind)).first;
    // Keeps the shift inside the 16 bits of the mask; bit 16, for example, answers false.
    if (bit < 0 || bit > 15) return false;
    return (it->second >> bit) & 1u;
}

int TDyOperate::GetLastStepMask(const QString& kind, const QString& billNo)
{
    // WriteExamineLog stores whole seconds, so two operations within one second tie on AffirmTime
    // and the higher ID decides which came last.
    auto last = ProcSql(m_connection)
                    .scalar(QStringLiteral("SELECT TOP 1 HandleNo FROM TAS034 WHERE BlKindNo = ? AND BlNo = ? ORDER BY "
                                           "AffirmTime DESC, ID DESC"),
                            {kind, billNo});
    const QString h = last ? last->toString().trimmed() : QString();
    if (h == u"236" || h == u"224") return DyOpCancelCheck | DyOpAudit;
    if (h == u"223" || h == u"2325") return DyOpCancelAudit | DyOpAudit2;
    if (h == u"2324" || h == u"2327") return DyOpCancelAudit2 | DyOpAudit3;
    // Reached when the bill has no log row or its newest handle number is none of the above; no
    // operation is then allowed.
    return 0;
}

int TDyOperate::GetAllowedOperations(const QString& kind, const QString& billNo, const QString& state, bool reload)
{
    // Without the check level nothing is allowed in any state, even if audit levels are set.
    if (!IsStepNeeded(kind, DyCheck, reload)) return 0;
    if (state == u"STA") return DyOpCheck;
    if (state == u"INS") {
        // With a second audit level, INS covers several stages, so the log decides. Without one,
        // INS means checked and not yet audited: a kind needing check and audit gets
        // DyOpCancelCheck | DyOpAudit.
        if (IsStepNeeded(kind, DyAudit2, reload)) return GetLastStepMask(kind, billNo);
        return IsStepNeeded(kind, DyAudit, reload) ? DyOpCancelCheck | DyOpAudit : DyOpCancelCheck;
    }
    if (state == u"REA") return IsStepNeeded(kind, DyAudit, reload) ? DyOpCancelAudit : DyOpCancelCheck;
    return 0;
}

void TDyOperate::WriteExamineLog(const QString& kind, const QString& billNo, const QString& stateAfter,
                                 const QString& operatorNo, const QString& handleNo, const QString& note)
{
    // Whole seconds, as the log shows them.
    const QDateTime q = BusinessClock::now().toQDateTime();
    // 10:15:30.750 is stored as 10:15:30.000.
    const DateTime now = DateTime::fromQDateTime(q.addMSecs(-q.time().msec()));
    // The values follow the column list, not the parameter list: handleNo comes before stateAfter.
    // All of them are strings, so a swap would still compile.
    ProcSql(m_connection)
        .execute(QStringLiteral("INSERT INTO TAS034 (BlKindNo, BlNo, HandleNo, BlProcStateNo, AffirmManNo, AffirmTime, "
                                "AffirmNotion) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {kind, billNo, handleNo, stateAfter, operatorNo, now, note});
}


namespace {

// Sets the marks of one step; a check or audit step is also stamped.
void markStep(ProcSql& sql, const Variant& id, int originType, const char* assignment, const QString& operatorNo)
{
    // The assignment becomes part of the statement text, so it must stay a fixed literal as in the
    // callers below. Origin -1 is stamped at each mark change, and a later stamp replaces an
    // earlier one.
    if (originType == -1)
        sql.execute(QStringLiteral("UPDATE TAW021 SET %1, ExamineManNo = ?, ExamineTime = ? WHERE ID = ?")
                        .arg(QString::fromLatin1(assignment)),
                    {operatorNo, BusinessClock::now(), id});
    else
        sql.execute(QStringLiteral("UPDATE TAW021 SET %1 WHERE ID = ?").arg(QString::fromLatin1(assignment)), {id});
}

// ID and origin of the first step the query finds for the bill.
std::optional<std::pair<Variant, int>> firstStep(ProcSql& sql, const QString& where, const QString& order,
                                                 const QString& kind, const QString& billNo)
{
    auto rows = sql.open(QStringLiteral("SELECT TOP 1 ID, OriginTypeNo FROM TAW021 WHERE BlKindNo = ? AND BlNo = ? AND ") +
                             where + QStringLiteral(" ORDER BY ") + order,
                         {kind, billNo});
    if (!rows->next()) return std::nullopt;
    return std::pair{rows->value(0), int(rows->getInt64(1))};
}

// The two marks give three stages, as DealWith/Already: 0/0 waiting, 1/0 current, 1/1 done.
const QString kCurrent = QStringLiteral("DealWithExamineMark = 1 AND AlreadyExamineMark = 0");

} // namespace

void AfterDynamicOperation(const QString&, const QString& kind, const QString& billNo, db::Connection& connection,
                           const QString& operatorNo)
{
    db::Transaction tx(connection);
    ProcSql sql(connection);
    // The current step is closed before the next is opened, so the lookup of the current one can't
    // find two. With steps 1/1, 1/0, 0/0 the result is 1/1, 1/1, 1/0. After the last step none is
    // current.
    if (auto cur = firstStep(sql, kCurrent, QStringLiteral("ID"), kind, billNo))
        markStep(sql, cur->first, cur->second, "AlreadyExamineMark = 1", operatorNo);
    if (auto next = firstStep(sql, QStringLiteral("DealWithExamineMark = 0 AND AlreadyExamineMark = 0"),
                              QStringLiteral("ListNo"), kind, billNo))
        markStep(sql, next->first, next->second, "DealWithExamineMark = 1", operatorNo);
    tx.commit();
}

void AfterDynamicCancel(const QString&, const QString& kind, const QString& billNo, db::Connection& connection,
                        const QString& operatorNo)
{
    db::Transaction tx(connection);
    ProcSql sql(connection);
    if (auto cur = firstStep(sql, kCurrent, QStringLiteral("ID"), kind, billNo))
        markStep(sql, cur->first, cur->second, "DealWithExamineMark = 0", operatorNo);
    // If every step was done there was no current one to set back, and this alone reopens the
    // last. Otherwise 1/1, 1/1, 1/0 becomes 1/1, 1/0, 0/0.
    if (auto done = firstStep(sql, QStringLiteral("DealWithExamineMark = 1 AND AlreadyExamineMark = 1"),
                              QStringLiteral("ListNo DESC"), kind, billNo))
        markStep(sql, done->first, done->second, "AlreadyExamineMark = 0", operatorNo);
    tx.commit();
}

} // namespace orvia::approval
