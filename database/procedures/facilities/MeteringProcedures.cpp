/*
 * Guards the meter reading lines of TCG005 at two moments of a save. The first procedure looks at
 * a bill whose lines are already written and throws when a meter is repeated or, for a new bill,
 * when the date or the starting reading does not follow on from the other bills. The second sets
 * or clears on the lines the kind and number of the bill that carried them over. Neither opens a
 * transaction, so what was written before a refusal is undone only by the surrounding save.
 */
#include "database/procedures/facilities/MeteringProcedures.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"

#include <QStringList>

namespace orvia::procedures {

namespace {

const QString MeteringKind = QStringLiteral("TCG004");

[[noreturn]] void refuse(const QString& text) { throw EDatabaseError(text); }

// Falls back to the meter's number when the meter is unknown or its name is null or blank, so that
// a refusal can always say which meter it means.
QString meterName(ProcSql& sql, const QString& meter)
{
    const std::optional<Variant> name = sql.scalar(QStringLiteral("SELECT MeasEquipmentName FROM TCG003 WHERE MeasEquipmentNo = ?"), {Variant(meter)});
    const QString text = name && !name->isNull() ? name->toString().trimmed() : QString();
    return text.isEmpty() ? meter : text;
}

std::unique_ptr<db::Cursor> checkMeteringBill(const ProcedureCall& call)
{
    requireRightOnKind(call, MeteringKind);
    const QString no = textParam(call, "@BlNo").trimmed();
    const bool fresh = intParam(call, "@New") != 0;
    // The update below assigns the column to itself: no value changes, and it is run for the row
    // locks that a write takes.
    ProcSql sql(call.connection());
    // Held to the end of the save: a second bill of these meters waits and then reads this one's lines.
    sql.execute(QStringLiteral("UPDATE TCG003 SET MeasEquipmentNo = MeasEquipmentNo WHERE MeasEquipmentNo IN "
                               "(SELECT MeasEquipmentNo FROM TCG005 WHERE BlNo = ?)"),
                {Variant(no)});
    auto twice = sql.open(QStringLiteral("SELECT MeasEquipmentNo FROM TCG005 WHERE BlNo = ? GROUP BY MeasEquipmentNo HAVING COUNT(*) > 1 "
                                         "ORDER BY MeasEquipmentNo"),
                          {Variant(no)});
    if (twice->next()) {
        const QString meter = twice->getString(0).trimmed();
        // The cursor is closed before meterName sends its own query on the same connection; the
        // number was copied out first.
        twice.reset();
        refuse(QStringLiteral("设备“%1”在本单中重复录入，一张单据中一个设备只能登记一次！").arg(meterName(sql, meter)));
    }
    twice.reset();
    // A bill being changed is checked for repeated meters only. Later bills may already have read
    // the same meters, so comparing it with the latest other line could refuse a correct bill.
    if (!fresh) {
        call.setReturnValue(0);
        return nullptr;
    }
    // L is a line of this bill, P a line of another bill for the same meter, and PB that bill's
    // header. Only headers dated after this bill count: with this bill on the 5th and others on
    // the 1st and the 9th, the result is the 9th and the bill is refused. An equal date passes,
    // and with no later bill MAX gives null.
    const std::optional<Variant> latest = sql.scalar(
        QStringLiteral("SELECT MAX(PB.OperationDt) FROM TCG005 L INNER JOIN TCG004 B ON B.BlNo = L.BlNo "
                       "INNER JOIN TCG005 P ON P.MeasEquipmentNo = L.MeasEquipmentNo AND P.BlNo <> L.BlNo "
                       "INNER JOIN TCG004 PB ON PB.BlNo = P.BlNo WHERE L.BlNo = ? AND PB.OperationDt > B.OperationDt"),
        {Variant(no)});
    if (latest && !latest->isNull())
        refuse(QStringLiteral("业务日期不能小于以前单据的业务日期！\n最近业务日期是：%1").arg(latest->toDateTime().toString(QStringLiteral("yyyy-MM-dd"))));
    // An opening bill of meters starts every meter at 0; any other starts where the meter stands now.
    auto stale = sql.open(
        QStringLiteral("SELECT L.MeasEquipmentNo, P.BookLayNum FROM TCG005 L INNER JOIN TCG004 B ON B.BlNo = L.BlNo "
                       "INNER JOIN TCG005 P ON P.ID = (SELECT MAX(Q.ID) FROM TCG005 Q WHERE Q.MeasEquipmentNo = L.MeasEquipmentNo AND Q.BlNo <> L.BlNo) "
                       "WHERE L.BlNo = ? AND B.StartMark <> 1 AND (L.InLayNum IS NULL OR P.BookLayNum IS NULL OR L.InLayNum <> P.BookLayNum) "
                       "ORDER BY L.RowNo"),
        {Variant(no)});
    // A row here is a line whose start differs from the meter's last reading: a last BookLayNum of
    // 120 against an InLayNum of 110 is refused with 120 in the message. The null tests in the
    // query are needed because a comparison with null is not true and would let such a line pass.
    // A meter without a line in another bill drops out at the join and has nothing to match.
    if (stale->next()) {
        const QString meter = stale->getString(0).trimmed();
        const QString reading = stale->isNull(1) ? QString() : QString::number(stale->getInt64(1));
        stale.reset();
        refuse(QStringLiteral("设备“%1”的起始读数应为最近一次的本次读数%2，请重新选择该设备！").arg(meterName(sql, meter), reading));
    }
    call.setReturnValue(0);
    return nullptr;
}

// Sets or clears the carried mark of the lines; with the clear flag set, the list of IDs is not
// read.
std::unique_ptr<db::Cursor> markCarriedLines(const ProcedureCall& call)
{
    const QString kind = textParam(call, "@BlKindNo").trimmed();
    const QString no = textParam(call, "@BlNo").trimmed();
    requireRightOnKind(call, kind);
    if (kind.isEmpty() || no.isEmpty()) refuse(QStringLiteral("未指定服务收入单。"));
    ProcSql sql(call.connection());
    if (intParam(call, "@Clear") != 0) {
        // Both kind and number must match, since a number alone need not be unique across kinds of
        // bill.
        sql.execute(QStringLiteral("UPDATE TCG005 SET ShiftOutBlKind = NULL, ShiftOutBlNo = NULL WHERE ShiftOutBlKind = ? AND ShiftOutBlNo = ?"),
                    {Variant(kind), Variant(no)});
        call.setReturnValue(0);
        return nullptr;
    }
    // The order matters: the two SET values stand before the IN list in the statement, so the IDs
    // must be appended after them.
    std::vector<Variant> args{Variant(kind), Variant(no)};
    QStringList marks;
    for (const QString& id : textParam(call, "@IDs").split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        // Each ID must read as a whole number and is then bound as a parameter, so only question
        // marks enter the statement text. "12,,15" gives two IDs, while a part holding just a
        // blank is refused.
        const qint64 value = id.trimmed().toLongLong(&ok);
        if (!ok) refuse(QStringLiteral("计量登记行“%1”无法识别。").arg(id.trimmed()));
        args.push_back(Variant(value));
        marks << QStringLiteral("?");
    }
    if (marks.isEmpty()) {
        call.setReturnValue(0);
        return nullptr;
    }
    const int64_t changed = sql.execute(QStringLiteral("UPDATE TCG005 SET ShiftOutBlKind = ?, ShiftOutBlNo = ? WHERE ID IN (%1) "
                                                       "AND COALESCE(ShiftOutBlNo, '') = ''")
                                            .arg(marks.join(u',')),
                                        args);
    // The update skips lines already carried, so a short count reveals them: three IDs with one
    // already carried change 2 rows, and 2 is not 3. An unknown ID or one listed twice falls short
    // in the same way. The rows that did change rely on the save's rollback.
    if (changed != marks.size()) refuse(QStringLiteral("选中记录已经产生应收，不能重复产生！"));
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> meteringProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("MeteringBillCheck"), {returnValue(), input("@BlNo", ftString, 30), input("@New", ftInteger)}, checkMeteringBill});
    out.push_back({QStringLiteral("MeteringLinesCarried"),
                   {returnValue(), input("@IDs", ftMemo), input("@BlKindNo", ftString, 30), input("@BlNo", ftString, 30), input("@Clear", ftInteger)},
                   markCarriedLines});
    return out;
}

} // namespace orvia::procedures
