/*
 * Keeps the reminders attached to documents and other records in TAX062, and answers which of an
 * employee's reminders are due within the next minute. Adding and updating share one set of field
 * checks, whose values come back in the column order of both statements. Every write also goes
 * through keepReminderSms, which reads the stored row and brings the reminder's short message into
 * line with it. It therefore runs after an insert or update but before a delete. Changing and
 * deleting first check that the reminder is the caller's own.
 */
#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/documents/DocumentProcedures.h"
#include "database/procedures/documents/ReminderCycles.h"
#include "database/procedures/messages/ReminderMessages.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

// Marked noreturn because callers go on to use what they have just tested, such as a row that must
// exist.
[[noreturn]] void refuse(const QString& why) { throw EDatabaseError(why); }

// Missing and zero dates both come back as null, so callers need only one isEmpty test and a zero
// date is not stored as a real day.
Variant dateParam(const ProcedureCall& call, const char* name)
{
    const Variant& v = call.param(QString::fromLatin1(name)).value;
    // A zero date is none.
    if (v.isEmpty() || v.toDateTime().serial() == 0) return Variant::null();
    return Variant(v.toDateTime());
}

// The blank test comes after trimming, so spaces alone are refused. Longer text is cut to 500
// characters without a refusal.
QString checkedText(const ProcedureCall& call)
{
    const QString text = textParam(call, "@RemindText").trimmed();
    if (text.isEmpty()) refuse(QStringLiteral("提醒内容不能为空！"));
    return text.left(500);
}

// Only the type TAM007, in any case, is looked up; a reminder on any other type passes without a
// query.
void requireRecord(ProcSql& sql, const QString& type, const QString& no)
{
    if (type.compare(QStringLiteral("TAM007"), Qt::CaseInsensitive) == 0 &&
        !sql.scalar(QStringLiteral("SELECT DocID FROM TAM007 WHERE DocID = ?"), {no}))
        refuse(QStringLiteral("文档“%1”已不存在。").arg(no));
}

// A reminder is changed or deleted by whoever registered it or is reminded by it, or by the super user.
void requireOwnReminder(ProcSql& sql, const ProcedureCall& call, const Variant& id)
{
    auto row = sql.open(QStringLiteral("SELECT RegManNo, RemindManNo FROM TAX062 WHERE ID = ?"), {id});
    // Existence comes before ownership, so a reminder already deleted gets its own message, for
    // the super user as well.
    if (!row->next()) refuse(QStringLiteral("该提醒已不存在。"));
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    if (!login || login->isSuperUser()) return;
    const QString me = login->handlerNo.trimmed();
    // An empty operator number is refused outright, because it would otherwise equal an empty
    // number in the row.
    if (me.isEmpty() || (row->getString(0).trimmed() != me && row->getString(1).trimmed() != me))
        refuse(QStringLiteral("该提醒不是您登记的，不能修改或删除！"));
}

// Returns the seven values from RemindManNo to EndDt in the order the INSERT and UPDATE name them.
// Callers only add values before or after, so a change of order here must be made in both
// statements.
std::vector<Variant> reminderValues(ProcSql& sql, const ProcedureCall& call)
{
    const QString man = textParam(call, "@RemindManNo").trimmed();
    if (man.isEmpty()) refuse(QStringLiteral("提醒人不能为空！"));
    const Variant start = dateParam(call, "@StartDt"), time = dateParam(call, "@RemindTime");
    if (start.isEmpty()) refuse(QStringLiteral("提醒日期不能为空！"));
    if (time.isEmpty()) refuse(QStringLiteral("提醒时间不能为空！"));
    const QString cycle = textParam(call, "@RepeatCyc").trimmed();
    // The end day means something only for a repeating reminder; for a single one it is stored as
    // null even when given.
    const Variant end = cycle.isEmpty() ? Variant::null() : dateParam(call, "@EndDt");
    // Only the days are compared, so a reminder may end on the day it starts.
    if (!end.isEmpty() && end.toDateTime().date() < start.toDateTime().date()) refuse(QStringLiteral("结束日期不能小于提醒日期！"));
    const QString means = textParam(call, "@RemindMeans").trimmed();
    // A short message needs somewhere to go.
    if (QString(u',' + QString(means).remove(u' ') + u',').contains(QStringLiteral(",2,")) && employeeMobile(sql, man).trimmed().isEmpty())
        refuse(QStringLiteral("该提醒人没有手机号码，不能设置短信提醒！"));
    // Without any means given, "1" is stored. This matters to dueDocReminders, which passes over
    // rows with empty means.
    return {Variant(man), Variant(checkedText(call)), Variant(means.isEmpty() ? QStringLiteral("1") : means),
            cycle.isEmpty() ? Variant::null() : Variant(cycle), start, time, end};
}

// A reminder whose means include 2 has a short message to the reminded
// employee's mobile number: a repeating one today at its time, a single one
// on its day.
void keepReminderSms(ProcSql& sql, const Variant& id, ReminderChange change)
{
    auto row = sql.open(QStringLiteral("SELECT RemindManNo, RemindText, RemindMeans, RepeatCyc, StartDt, RemindTime FROM TAX062 WHERE ID = ?"), {id});
    if (!row->next()) {
        // With the row gone there is nothing to build a message from, so what was kept under this
        // ID is treated as deleted.
        keepReminderMessage(sql, QStringLiteral("TAX062"), id.toString(), ReminderChange::Deleted, false, {});
        return;
    }
    const bool sms = QString(u',' + row->value(2).toStringOr(QString()).remove(u' ') + u',').contains(QStringLiteral(",2,"));
    const bool repeats = !row->value(3).toStringOr(QString()).trimmed().isEmpty();
    // Day and time come from different columns. With a start on the 5th and a time of 09:30, a
    // single reminder gives the 5th at 09:30, and a repeating one saved on the 8th gives the 8th
    // at 09:30. The date part of RemindTime is ignored.
    const QDate day = repeats ? BusinessClock::currentDate() : row->getDateTime(4).date();
    const QTime at = row->getDateTime(5).time();
    const ReminderMessage m{employeeMobile(sql, row->getString(0)), row->getString(1).trimmed(),
                            DateTime::fromParts(day.year(), day.month(), day.day(), at.hour(), at.minute(), at.second())};
    // The message is already built from copies, so the cursor can be released before the next
    // statements run on the same connection.
    row.reset();
    keepReminderMessage(sql, QStringLiteral("TAX062"), id.toString(), change, sms, m);
}

std::unique_ptr<db::Cursor> addDocReminder(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    const QString type = textParam(call, "@RemindType").trimmed(), no = textParam(call, "@RelevancyNo").trimmed();
    if (type.isEmpty() || no.isEmpty()) refuse(QStringLiteral("所属文档:不能为空！"));
    requireRecord(sql, type, no);
    // Eleven values in column order: type and record number, the seven from reminderValues, then
    // who registered it and when.
    std::vector<Variant> values{Variant(type), Variant(no)};
    for (Variant& v : reminderValues(sql, call)) values.push_back(std::move(v));
    values.emplace_back(login ? login->handlerNo.trimmed() : textParam(call, "@RegManNo").trimmed());
    values.emplace_back(BusinessClock::now());
    sql.execute(QStringLiteral("INSERT INTO TAX062 (RemindType, RelevancyNo, RemindManNo, RemindText, RemindMeans, RepeatCyc, StartDt, RemindTime, "
                               "EndDt, RegManNo, RegTime) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                values);
    const auto id = sql.scalar(QStringLiteral("SELECT MAX(ID) FROM TAX062 WHERE RemindType = ? AND RelevancyNo = ?"), {type, no});
    // Comes after the insert because keepReminderSms reads the reminder back by its ID.
    if (id && !id->isEmpty()) keepReminderSms(sql, *id, ReminderChange::Added);
    call.param(QStringLiteral("@ID")).value = id ? *id : Variant::null();
    call.setReturnValue(0);
    return nullptr;
}

std::unique_ptr<db::Cursor> updateDocReminder(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const Variant id = Variant(qint64(intParam(call, "@ID")));
    // Ownership is settled before the fields are checked, so another person's reminder is refused
    // whatever values were sent. The registrar and the registration time are not among the updated
    // columns.
    requireOwnReminder(sql, call, id);
    std::vector<Variant> values = reminderValues(sql, call);
    values.push_back(id);
    sql.execute(QStringLiteral("UPDATE TAX062 SET RemindManNo = ?, RemindText = ?, RemindMeans = ?, RepeatCyc = ?, StartDt = ?, RemindTime = ?, "
                               "EndDt = ? WHERE ID = ?"),
                values);
    keepReminderSms(sql, id, ReminderChange::Changed);
    call.setReturnValue(0);
    return nullptr;
}

std::unique_ptr<db::Cursor> deleteDocReminders(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString type = textParam(call, "@RemindType").trimmed(), no = textParam(call, "@RelevancyNo").trimmed();
    const Variant& given = call.param(QStringLiteral("@ID")).value;
    std::vector<Variant> ids;
    // An ID that is missing or 0 selects all reminders of the record. Any other ID must also
    // belong to that record, or nothing is selected and the call still answers 0. The IDs are
    // collected first so that the cursor is closed before the deletes.
    for (auto rows = sql.open(QStringLiteral("SELECT ID FROM TAX062 WHERE RemindType = ? AND RelevancyNo = ?"), {type, no}); rows->next();)
        if (given.isEmpty() || given.toInt64() == 0 || rows->getInt64(0) == given.toInt64()) ids.emplace_back(rows->getInt64(0));
    for (const Variant& id : ids) {
        requireOwnReminder(sql, call, id);
        // Must precede the DELETE: keepReminderSms still finds the row here and passes its message
        // on together with the deletion.
        keepReminderSms(sql, id, ReminderChange::Deleted);
        sql.execute(QStringLiteral("DELETE FROM TAX062 WHERE ID = ?"), {id});
    }
    call.setReturnValue(0);
    return nullptr;
}

// The reminders of the employee due in [now, now + 60 s) of the server's clock.
std::unique_ptr<db::Cursor> dueDocReminders(const ProcedureCall& call)
{
    checkActingOperator(call, OperatorParam::HandlerNo, "@EmpNo");
    ProcSql sql(call.connection());
    const DateTime now = BusinessClock::now();
    // The window and the moments compared with it are all built as UTC, so clock times are
    // compared as they stand, without daylight-saving shifts.
    const QDateTime from = now.toQDateTime(Qt::UTC), to = from.addSecs(60);
    const QDate today = from.date();
    // The text column holds 600 characters because a prefix of 20, the bracketed minute and two
    // spaces, goes before a text of up to 500.
    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{column("ID", ftInteger), column("ContentText", ftString, 600),
                                                                         column("SignTime", ftDateTime), column("BlKindNo", ftString, 30)});
    auto rows = sql.open(QStringLiteral("SELECT ID, RemindText, RepeatCyc, StartDt, RemindTime, EndDt, RemindType FROM TAX062 "
                                        "WHERE RemindManNo = ? AND RemindMeans IS NOT NULL AND RemindMeans <> '' AND StartDt IS NOT NULL "
                                        "AND RemindTime IS NOT NULL ORDER BY ID"),
                         {Variant(textParam(call, "@EmpNo").trimmed())});
    while (rows->next()) {
        const QDate first = rows->getDateTime(3).date();
        const QTime at = rows->getDateTime(4).time();
        // A result other than 0 places the reminder on today; 0 leaves it on its first day, which
        // is how a single reminder is matched.
        const int cycle = ReminderCycleOn(today, first, rows->isNull(2) ? QString() : rows->getString(2));
        // The end day itself still counts, as only a later day is skipped. It is not looked at
        // when the cycle result is 0.
        if (cycle != 0 && !rows->isNull(5) && today > rows->getDateTime(5).date()) continue;
        const QDateTime moment(cycle != 0 ? today : first, at, Qt::UTC);
        // The start is included and the end is not. At 09:30:20 the window runs to 09:31:20, so a
        // reminder for 09:31:00 is due and one for 09:30:00 has passed. Two windows that meet
        // share no moment.
        if (moment < from || moment >= to) continue;
        out->addRow({Variant(rows->getInt64(0)),
                     Variant(u'[' + moment.toString(QStringLiteral("yyyy-MM-dd HH:mm")) + QStringLiteral("]  ") + rows->getString(1)),
                     Variant(DateTime::fromQDateTime(moment)), Variant(rows->getString(6).trimmed())});
    }
    call.setReturnValue(0);
    return out;
}

ProcedureParameter reminderParam(const char* name, TFieldType type, int size = 0) { return input(name, type, size); }

} // namespace

// The add and update definitions put their own parameters first and then the same seven fields,
// because both handlers read them through reminderValues. A field added there belongs in this
// shared list.
std::vector<ProcedureDefinition> docReminderProcedures()
{
    const auto fields = [](std::vector<ProcedureParameter> head) {
        for (ProcedureParameter p : {reminderParam("@RemindManNo", ftString, 30), reminderParam("@RemindText", ftString, 500),
                                     reminderParam("@RemindMeans", ftString, 20), reminderParam("@RepeatCyc", ftString, 30),
                                     reminderParam("@StartDt", ftDateTime), reminderParam("@RemindTime", ftDateTime), reminderParam("@EndDt", ftDateTime)})
            head.push_back(p);
        return head;
    };
    return {
        {QStringLiteral("AddDocReminder;1"),
         fields({returnValue(), input("@RemindType", ftString, 30), input("@RelevancyNo", ftString, 30), output("@ID", ftInteger)}), addDocReminder},
        {QStringLiteral("UpdateDocReminder;1"), fields({returnValue(), input("@ID", ftInteger)}), updateDocReminder},
        {QStringLiteral("DeleteDocReminders;1"),
         {returnValue(), input("@RemindType", ftString, 30), input("@RelevancyNo", ftString, 30), input("@ID", ftInteger)}, deleteDocReminders},
        {QStringLiteral("DueDocReminders;1"), {returnValue(), input("@EmpNo", ftString, 30)}, dueDocReminders},
    };
}

} // namespace orvia::procedures
