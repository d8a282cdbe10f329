/*
 * Chooses, from the kind of change, the wish to be reminded and the message already linked,
 * whether a scheduled message is inserted, rewritten in place or removed. The client procedure
 * first checks the record and who is asking, takes the number through employeeMobile and then
 * calls keepReminderMessage inside its own transaction. keepReminderMessage opens none itself, so
 * other callers must hold one too, or a message and its link could part on a failure.
 */
#include "database/procedures/messages/ReminderMessages.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/Numbering.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

constexpr int ReminderPriority = 7;

// The message of the record's newest link, when it still waits in TDA004.
QString linkedMessage(ProcSql& sql, const QString& kind, const QString& recordId)
{
    // Only the first row, the link with the highest ID, is looked at. If its message is gone,
    // older links are not tried and the record counts as having none.
    auto link = sql.open(QStringLiteral("SELECT MessageNo FROM TDA017 WHERE RelevancyBlNo = ? AND RelevancyBlKindNo = ? ORDER BY ID DESC"),
                         {Variant(recordId), Variant(kind)});
    if (!link->next()) return {};
    const QString no = link->getString(0).trimmed();
    link.reset();
    return sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TDA004 WHERE MessageNo = ?"), {Variant(no)}).value_or(Variant(0)).toInt() > 0 ? no
                                                                                                                                       : QString();
}

std::vector<Variant> messageValues(const ReminderMessage& m)
{
    // The order serves both statements: these are the second to fifth values of the INSERT and the
    // first four of the UPDATE. The text is cut to 500 characters, and the send moment is split
    // into a date text and a time text, so half past nine is stored as 09:30:00 in its own column.
    return {Variant(m.mobile), Variant(m.text.left(500)), Variant(m.sendAt.toString(QStringLiteral("yyyy-MM-dd"))),
            Variant(m.sendAt.toString(QStringLiteral("hh:mm:ss")))};
}

void add(ProcSql& sql, const QString& kind, const QString& recordId, const ReminderMessage& m)
{
    // The drawn number, as text, is what joins the two rows, so both inserts must use the same
    // one. With the four message values and the priority it makes the six bound values; SendResult
    // starts at 0.
    const QString no = QString::number(drawCounter(sql.connection(), QStringLiteral("inc|tda003")));
    std::vector<Variant> values{Variant(no)};
    for (Variant& v : messageValues(m)) values.push_back(std::move(v));
    values.push_back(Variant(ReminderPriority));
    sql.execute(QStringLiteral("INSERT INTO TDA004 (MessageNo, CalledNo, InfoText, SendDt, SendTime, SendPriLeveled, SendResult) "
                               "VALUES (?, ?, ?, ?, ?, ?, 0)"),
                values);
    sql.execute(QStringLiteral("INSERT INTO TDA017 (MessageNo, RelevancyBlNo, RelevancyBlKindNo) VALUES (?, ?, ?)"),
                {Variant(no), Variant(recordId), Variant(kind)});
}

void remove(ProcSql& sql, const QString& no)
{
    sql.execute(QStringLiteral("DELETE FROM TDA004 WHERE MessageNo = ?"), {Variant(no)});
    sql.execute(QStringLiteral("DELETE FROM TDA017 WHERE MessageNo = ?"), {Variant(no)});
}

std::unique_ptr<db::Cursor> keepWorkRecordReminder(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    ProcSql sql(call.connection());
    const QString id = textParam(call, "@RecordID").trimmed();
    const int operation = intParam(call, "@Operation");
    // Checked before the cast, so the switch in keepReminderMessage meets only its three named
    // changes.
    if (operation < 0 || operation > 2) throw EDatabaseError(QStringLiteral("操作“%1”无效。").arg(operation));
    const auto change = ReminderChange(operation);
    // A text that is no number converts to 0, so the lookup is then made for ID 0.
    auto row = sql.open(QStringLiteral("SELECT PerformManNo, RegManNo FROM TDF006 WHERE ID = ?"), {Variant(id.toLongLong())});
    const bool exists = row->next();
    const QString performer = exists ? row->value(0).toStringOr(QString()).trimmed() : QString();
    const QString registrar = exists ? row->value(1).toStringOr(QString()).trimmed() : QString();
    row.reset();
    // A deleted record's message goes with it; any other change needs the record and its people.
    if (!exists && change != ReminderChange::Deleted) throw EDatabaseError(QStringLiteral("工作记录“%1”不存在。").arg(id));
    if (exists && login && !login->isSuperUser()) {
        const QString me = login->handlerNo.trimmed();
        // An operator without a handler number is refused outright; otherwise his blank would
        // equal the blank performer or registrar of an incomplete record.
        if (me.isEmpty() || (me != performer && me != registrar))
            throw EDatabaseError(QStringLiteral("工作记录“%1”不是您的，不能设置它的短信提醒。").arg(id));
    }
    const Variant at = call.param(QStringLiteral("@SendAt")).value;
    // The number comes from the record's performer and not from the client, whoever of the two
    // people is calling. An empty @SendAt becomes a default DateTime, left for keepReminderMessage
    // to judge by its serial.
    ReminderMessage m{employeeMobile(sql, performer), textParam(call, "@InfoText"), at.isEmpty() ? DateTime() : at.toDateTime()};
    db::Transaction tx(call.connection());
    keepReminderMessage(sql, QStringLiteral("TDF006"), id, change, intParam(call, "@Remind") != 0, m);
    tx.commit();
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

QString employeeMobile(ProcSql& sql, const QString& empNo)
{
    // A blank number is answered without a query. MIN picks one number when the employee has
    // several, and yields a null row when he has none, so the value is tested as well as its
    // presence.
    if (empNo.trimmed().isEmpty()) return {};
    const auto v = sql.scalar(QStringLiteral("SELECT MIN(MessageReg) FROM VAX017_MobileNo WHERE ManNo = ?"), {Variant(empNo.trimmed())});
    return v && !v->isEmpty() ? v->toString().trimmed() : QString();
}

void keepReminderMessage(ProcSql& sql, const QString& sourceKind, const QString& recordId, ReminderChange change, bool remind,
                         const ReminderMessage& message)
{
    // Without a number to send to there is nothing to remind by.
    const bool wanted = remind && !message.mobile.trimmed().isEmpty() && message.sendAt.serial() > 0;
    // Read before anything is written, because an insert below would itself become the newest
    // link.
    const QString linked = linkedMessage(sql, sourceKind, recordId);
    switch (change) {
    case ReminderChange::Added:
        if (wanted) add(sql, sourceKind, recordId, message);
        break;
    case ReminderChange::Changed:
        if (!linked.isEmpty() && wanted) {
            std::vector<Variant> values = messageValues(message);
            values.push_back(Variant(linked));
            // The message keeps its number, so the link row needs no change. SendResult goes back
            // to 0, the value a new message starts with, while the priority stays as it was.
            sql.execute(QStringLiteral("UPDATE TDA004 SET CalledNo = ?, InfoText = ?, SendDt = ?, SendTime = ?, SendResult = 0 WHERE MessageNo = ?"),
                        values);
        } else if (!linked.isEmpty()) {
            // Reached when reminding is turned off, and equally when the number or the send time
            // is missing: an earlier message does not outlive the details it needs.
            remove(sql, linked);
        } else if (wanted) {
            add(sql, sourceKind, recordId, message);
        }
        break;
    case ReminderChange::Deleted:
        // The wish to remind plays no part here; the linked message goes even if the caller still
        // passes remind as true.
        if (!linked.isEmpty()) remove(sql, linked);
        break;
    }
}

std::vector<ProcedureDefinition> reminderMessageProcedures()
{
    return {{QStringLiteral("KeepReminderMessage"),
             {returnValue(), input("@RecordID", ftString, 50), input("@Operation", ftInteger), input("@Remind", ftInteger), input("@InfoText", ftMemo),
              input("@SendAt", ftDateTime)},
             keepWorkRecordReminder}};
}

} // namespace orvia::procedures
