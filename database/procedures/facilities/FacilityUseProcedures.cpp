/*
 * Keeps two figures in step: whether a use number in TDG005 is lent, and how many numbers its
 * facility in TDG003 has lent. The handler checks the operator's right, then picks a branch by the
 * mode; the branches change a number only through take and release. Both of these use a
 * conditional update and touch the facility's count only when that update changed one row, so the
 * count follows real changes of state. No transaction is opened here: a refusal is an exception,
 * and undoing the steps before it is left to the batch that runs the call.
 */
#include "database/procedures/facilities/FacilityUseProcedures.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

const QString UseKind = QStringLiteral("TDG007");

[[noreturn]] void refuse(const QString& text) { throw EDatabaseError(text); }

// The facility of the number lends one more (+1) or one fewer (-1).
void countLent(ProcSql& sql, const QString& number, int step)
{
    // A null count is taken as 0, so the first lending gives 1; without COALESCE, NULL + 1 would
    // stay NULL and the count would never start.
    sql.execute(QStringLiteral("UPDATE TDG003 SET UsedNum = COALESCE(UsedNum, 0) + ? WHERE EstablishmentNo = "
                               "(SELECT EstablishmentNo FROM TDG005 WHERE UsedNoNo = ?)"),
                {Variant(step), Variant(number)});
}

QString nameOf(ProcSql& sql, const QString& number)
{
    auto row = sql.open(QStringLiteral("SELECT F.EstablishmentName, U.UsedNoName FROM TDG005 U INNER JOIN TDG003 F ON F.EstablishmentNo = "
                                       "U.EstablishmentNo WHERE U.UsedNoNo = ?"),
                        {Variant(number)});
    // An unknown number has no row to name it, so the message shows the number itself.
    if (!row->next()) return number;
    const QString facility = row->getString(0).trimmed();
    const QString place = row->isNull(1) ? QString() : row->getString(1).trimmed();
    return place.isEmpty() ? facility : facility + u'/' + place;
}

// Lends the number or throws; on return both the state and the count are written.
void take(ProcSql& sql, const QString& number)
{
    // Test and change are one statement, so of two clients taking the same idle number only one
    // finds UsedStateNo = 0; the other changes no row and is refused. A separate SELECT beforehand
    // would let both through.
    const int64_t taken = sql.execute(
        QStringLiteral("UPDATE TDG005 SET UsedStateNo = 1 WHERE UsedNoNo = ? AND UsedStateNo = 0 AND StartState = 1 AND EXISTS "
                       "(SELECT 1 FROM TDG003 F WHERE F.EstablishmentNo = TDG005.EstablishmentNo AND F.StartState = 1)"),
        {Variant(number)});
    // No row changed may mean an unknown number, one already lent, or a disabled number or
    // facility; one message covers them all.
    if (taken != 1) refuse(QStringLiteral("设施“%1”已被使用或已停用，不能借出！").arg(nameOf(sql, number)));
    countLent(sql, number, 1);
}

// Frees a number and may be repeated: a second call finds the state already 0, changes nothing and
// does not lower the count again.
void release(ProcSql& sql, const QString& number)
{
    if (sql.execute(QStringLiteral("UPDATE TDG005 SET UsedStateNo = 0 WHERE UsedNoNo = ? AND UsedStateNo <> 0"), {Variant(number)}) == 1)
        countLent(sql, number, -1);
}

std::unique_ptr<db::Cursor> facilityUse(const ProcedureCall& call)
{
    const QString mode = textParam(call, "@Mode").trimmed().toLower();
    // A bill's uses go by its delete operation; the others are part of its save, whose rights its batch checks.
    if (mode == u"delete")
        requireHandleOnKind(call, UseKind, 204);
    else
        requireRightOnKind(call, UseKind);
    const QString number = textParam(call, "@UsedNoNo").trimmed();
    const QString old = textParam(call, "@OldUsedNoNo").trimmed();
    const QString bill = textParam(call, "@BlNo").trimmed();
    ProcSql sql(call.connection());
    if (mode == u"take") {
        take(sql, number);
    } else if (mode == u"move") {
        // Queued before the bill's rows are written: the row giving up its number must still be in use.
        if (old != number && !old.isEmpty() && !bill.isEmpty() &&
            !sql.scalar(QStringLiteral("SELECT 1 FROM TDG006 WHERE BlNo = ? AND UsedNoNo = ? AND UsedState = 1"), {Variant(bill), Variant(old)}))
            refuse(QStringLiteral("你要修改的设施已使用完，不能修改！"));
        // The same number on both sides changes nothing. Otherwise the old one goes first and the
        // new one follows: moving A to B lowers the count of A's facility by one and raises that
        // of B's. If B is refused, A is already released and comes back only with the caller's
        // rollback. An empty old number makes this a plain take, an empty new one a plain release.
        if (old != number) {
            if (!old.isEmpty()) release(sql, old);
            if (!number.isEmpty()) take(sql, number);
        }
    } else if (mode == u"return") {
        const Variant end = call.param(QStringLiteral("@EndDt")).value;
        // Tested before the update, so that a use is not closed without an end date.
        if (end.isEmpty()) refuse(QStringLiteral("请填选结束日期！"));
        // A number listed that is not lent under this bill has nothing to return.
        if (sql.execute(QStringLiteral("UPDATE TDG006 SET UsedState = 0, EndDtTime = ? WHERE BlNo = ? AND UsedNoNo = ? AND UsedState = 1"),
                        {Variant(end.toDateTime()), Variant(bill), Variant(number)}) > 0)
            release(sql, number);
    } else if (mode == u"release") {
        release(sql, number);
    } else if (mode == u"delete") {
        if (sql.scalar(QStringLiteral("SELECT 1 FROM TDG006 WHERE BlNo = ? AND UsedState = 0"), {Variant(bill)}))
            refuse(QStringLiteral("该单据登记有已使用完的设施，不能删除！"));
        auto rows = sql.open(QStringLiteral("SELECT UsedNoNo FROM TDG006 WHERE BlNo = ? AND UsedState = 1"), {Variant(bill)});
        // The numbers are gathered and the cursor closed before release writes, so that no update
        // runs on the connection while this read is still open.
        QStringList numbers;
        while (rows->next()) numbers << rows->getString(0).trimmed();
        rows.reset();
        for (const QString& n : numbers) release(sql, n);
    } else {
        refuse(QStringLiteral("无效的使用登记方式：“%1”").arg(mode));
    }
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> facilityUseProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("FacilityUse"),
                   {returnValue(), input("@Mode", ftString, 10), input("@UsedNoNo", ftString, 30), input("@OldUsedNoNo", ftString, 30),
                    input("@BlNo", ftString, 30), input("@EndDt", ftDateTime)},
                   facilityUse});
    return out;
}

} // namespace orvia::procedures
