/*
 * Stores, changes, sends, confirms, publishes and deletes messages, and answers what the message
 * windows and reminders ask about them. messageProcedures ties each procedure name and its
 * parameter list to a handler, which works out who is calling, checks rights and input, and
 * reports a refusal by throwing EDatabaseError. The handlers share no state in memory: they meet
 * in the TDA tables, joined by InfoNo, and those that write do so within a transaction. Changes
 * pass through senderMessage, reading through mayReadMessage. Attachments can be saved before
 * their message exists, under a temporary number that newInfo later replaces with the real one.
 */
#include "database/procedures/messages/MessageProcedures.h"

#include "database/procedures/messages/OutsidePersonRange.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/OperatorRestriction.h"
#include "database/procedures/ProcedureSupport.h"
#include "domain/messages/SmsText.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"

#include <QHash>
#include <functional>
#include <QRegularExpression>

namespace orvia::procedures {

namespace {

using messages::PartyType;

constexpr int ReceiverHandle = 1; // TDA006.ReceiveManHandleType of a receiver
constexpr int ReaderHandle = 2;   // of a further reader
// The highest kind newInfo accepts. A bulletin can be sent without receiver rows: its publishing
// in TDA028 decides who it reaches, and TDA029 records who has read it.
constexpr int BulletinKind = 3;
// A client that has not reported in for this long is offline.
constexpr double OnlineSeconds = 180;

// Times go back to the client as text of 19 characters, which fits the length of 20 declared for
// the time outputs.
QString timeText(const DateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); }
// An empty value, such as the send time of a draft, gives an empty string instead of a formatted
// zero date.
QString timeText(const Variant& v) { return v.isEmpty() ? QString() : timeText(v.toDateTime()); }

// Folds a missing result, an empty value and blank text into one empty string, so that callers
// need only one test.
QString text(const std::optional<Variant>& v) { return v && !v->isEmpty() ? v->toString().trimmed() : QString(); }

// The party lists clients send: items "number" or "number#confirmation time", comma separated.
QStringList partyNumbers(const QString& list)
{
    // Keeps the order of first appearance and drops blanks and repeats: "7#x, 8,,7" gives 7 and 8.
    // The part after # is thrown away here, because writeParties takes confirmations from the
    // stored rows and not from the request.
    QStringList out;
    for (const QString& raw : list.split(u',', Qt::SkipEmptyParts)) {
        const QString no = raw.section(u'#', 0, 0).trimmed();
        if (!no.isEmpty() && !out.contains(no)) out << no;
    }
    return out;
}

// Who the call acts for: the logged-in operator's employee, or the server's own call.
struct Actor {
    // Empty for the server's own call; empNo then stays empty too.
    std::optional<OperatorLogin> login;
    QString empNo;
    // The missing login is tested first, so the right-hand side is reached only when there is a
    // login to ask.
    bool free() const { return !login || login->isSuperUser(); }
};

// Takes the identity from the login and not from a parameter, so an employee number named in a
// request can be compared with it. Both sides of such comparisons are trimmed.
Actor actorOf(const ProcedureCall& call)
{
    Actor a;
    a.login = requireClientLogin(call);
    if (a.login) a.empNo = a.login->handlerNo.trimmed();
    return a;
}

// The stored message the call names.
struct Message {
    // Both are trimmed when loaded, so the sender compares exactly with an actor's employee
    // number.
    QString infoNo, sender;
    int kind = 0;
    // Empty while the message is a draft; having a send time is what makes a message sent.
    Variant sendTime;
};

// Loads the header that most handlers start from, and throws when there is none, so callers never
// test for a missing message. A kind that is null in the table reads as 0.
Message messageOf(ProcSql& sql, const QString& infoNo)
{
    auto row = sql.open(QStringLiteral("SELECT InfoNo, SendManNo, InfoKind, SendTime FROM TDA002 WHERE InfoNo = ?"), {Variant(infoNo.trimmed())});
    // A blank number is refused whatever the query found. The result carries the number as stored,
    // and later statements bind that one.
    if (infoNo.trimmed().isEmpty() || !row->next()) throw EDatabaseError(QStringLiteral("消息“%1”不存在。").arg(infoNo.trimmed()));
    return {row->getString(0).trimmed(), row->value(1).toStringOr(QString()).trimmed(), row->value(2).isEmpty() ? 0 : int(row->getInt64(2)),
            row->value(3)};
}

// The message, when the actor sent it (the super user and the server act for anyone).
Message senderMessage(ProcSql& sql, const Actor& actor, const QString& infoNo)
{
    // Loading comes first, so an unknown number is reported as missing and not as belonging to
    // someone else.
    Message m = messageOf(sql, infoNo);
    if (!actor.free() && m.sender != actor.empNo) throw EDatabaseError(QStringLiteral("只有消息的发送人才能修改消息“%1”。").arg(m.infoNo));
    return m;
}

// Looks at both handle types, so receivers and further readers pass alike. Someone who is both has
// two rows, hence the test for more than 0 and not for exactly 1.
bool isParty(ProcSql& sql, const QString& infoNo, const QString& empNo)
{
    return sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TDA006 WHERE InfoNo = ? AND ReceiveManNo = ?"), {Variant(infoNo), Variant(empNo)})
               .value_or(Variant(0))
               .toInt() > 0;
}

// The departments the operator's message rights allow while the sending limit
// is on; nullopt: no limit.
std::optional<QStringList> allowedDepartments(ProcSql& sql, const Actor& actor)
{
    if (actor.free()) return std::nullopt;
    // The limit applies only while the setting holds exactly this text; a missing entry or another
    // value leaves sending unlimited.
    if (text(sql.scalar(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = ?"), {Variant(QStringLiteral("发送消息权限"))})) != u"启用")
        return std::nullopt;
    const int object = objectOfKind(sql.connection(), QStringLiteral("COLOOK"));
    // An empty list is not the same as nullopt: it allows no department at all, so checkEmployees
    // refuses every receiver, where nullopt would let them all pass.
    if (object <= 0) return QStringList();
    // The login is present here, since a call without one has already returned through free().
    return restrictionOfOperator(sql.connection(), actor.login->loginId, object).departments;
}

// Employee receivers exist, are not the sender, and lie in the permitted departments.
void checkEmployees(ProcSql& sql, const Actor& actor, const QString& sender, const QStringList& employees)
{
    // Read once ahead of the loop, because the limit depends on the actor and not on the receiver.
    const std::optional<QStringList> allowed = allowedDepartments(sql, actor);
    for (const QString& no : employees) {
        if (sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TAF074 WHERE EmpNo = ?"), {Variant(no)}).value_or(Variant(0)).toInt() == 0)
            throw EDatabaseError(QStringLiteral("收件人“%1”不是本系统的员工。").arg(no));
        if (no == sender) throw EDatabaseError(QStringLiteral("不能给自己发送消息！"));
        if (!allowed) continue;
        // One permitted department is enough: an employee active in A and B passes when only B is
        // allowed. Without an active department he is refused as long as the limit is on.
        auto depts = sql.open(QStringLiteral("SELECT DeptNo FROM TAF183 WHERE EmpNo = ? AND StopUseState = 1"), {Variant(no)});
        bool inside = false;
        while (depts->next()) inside = inside || allowed->contains(depts->getString(0).trimmed());
        if (!inside) throw EDatabaseError(QStringLiteral("您没有给员工“%1”所在部门发送消息的权限。").arg(no));
    }
}

// Outside receivers are persons in use within the operator's range.
void checkOutsidePersons(ProcSql& sql, const Actor& actor, const QStringList& persons)
{
    // Collects the refused persons first, so that one error names them all, whereas checkEmployees
    // stops at the first.
    const QStringList outside = personsOutsideRange(sql, outsidePersonRange(sql, actor.login), persons);
    if (!outside.isEmpty())
        throw EDatabaseError(QStringLiteral("外部人员“%1”不在您可以发送短信的范围内。").arg(outside.join(QStringLiteral("、"))));
}

// Replaces the parties of one handle type, keeping the confirmation each kept one has.
void writeParties(ProcSql& sql, const QString& infoNo, int handle, int type, const QStringList& numbers)
{
    // The stored confirmations must be read before the delete, as the rows are then rebuilt from
    // the list. With 5 (confirmed) and 6 stored, the list 5, 7 brings 5 back with its time, drops
    // 6 and adds 7 unconfirmed. An empty list leaves no party of this handle type. The caller
    // holds the transaction; without it a failure between delete and insert would lose parties.
    QHash<QString, Variant> confirmed;
    auto rows = sql.open(QStringLiteral("SELECT ReceiveManNo, AffirmTime FROM TDA006 WHERE InfoNo = ? AND ReceiveManHandleType = ?"),
                         {Variant(infoNo), Variant(handle)});
    while (rows->next()) confirmed.insert(rows->getString(0).trimmed(), rows->value(1));
    // Closes the cursor before the table it reads is changed.
    rows.reset();
    sql.execute(QStringLiteral("DELETE FROM TDA006 WHERE InfoNo = ? AND ReceiveManHandleType = ?"), {Variant(infoNo), Variant(handle)});
    for (const QString& no : numbers) {
        // A number that was not stored before gets null and so starts unconfirmed.
        const Variant at = confirmed.value(no, Variant::null());
        // IfBrowse 1 means unread, which is what unreadMessages selects on. A party that keeps its
        // confirmation is written back as read and is not reminded again.
        sql.execute(QStringLiteral("INSERT INTO TDA006 (InfoNo, ReceiveManNo, ReceiveManType, ReceiveManHandleType, AffirmTime, IfBrowse) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {Variant(infoNo), Variant(no), Variant(type), Variant(handle), at.isEmpty() ? Variant::null() : at, Variant(at.isEmpty() ? 1 : 0)});
    }
}

// The sender's values a short-message signature may carry.
messages::SenderSignature signatureOf(ProcSql& sql, const QString& empNo)
{
    // Whatever is not found stays empty; nothing here throws for a sender without a department,
    // company or number.
    messages::SenderSignature s;
    s.empNm = text(sql.scalar(QStringLiteral("SELECT EmpNm FROM TAF074 WHERE EmpNo = ?"), {Variant(empNo)}));
    // MIN settles on one name when the employee is active in several departments.
    s.deptNm = text(sql.scalar(QStringLiteral("SELECT MIN(D.DeptNm) FROM TAF183 E INNER JOIN TAF066 D ON D.DeptNo = E.DeptNo "
                                              "WHERE E.EmpNo = ? AND E.StopUseState = 1"),
                               {Variant(empNo)}));
    // Only the first row is used, so the order by company number decides which company signs for
    // an employee of several.
    auto com = sql.open(QStringLiteral("SELECT C.ChsCode, C.ComNm FROM TAF182 E INNER JOIN TAF022 C ON C.ComNo = E.ComNo "
                                       "WHERE E.EmpNo = ? AND E.Start1State = 1 ORDER BY E.ComNo"),
                        {Variant(empNo)});
    if (com->next()) {
        s.comShortName = com->value(0).toStringOr(QString()).trimmed();
        // ChsCode is preferred; the name in ComNm stands in when it is blank.
        if (s.comShortName.isEmpty()) s.comShortName = com->value(1).toStringOr(QString()).trimmed();
    }
    com.reset();
    s.mobileNo = text(sql.scalar(QStringLiteral("SELECT MIN(MessageReg) FROM VAX017_MobileNo WHERE ManNo = ?"), {Variant(empNo)}));
    return s;
}

// An empty result means that no number is registered, and queueShortMessages then passes the
// employee over. MIN picks one when there are several.
QString registeredMobile(ProcSql& sql, const QString& empNo)
{
    return text(sql.scalar(QStringLiteral("SELECT MIN(MessageReg) FROM VAX017_MobileNo WHERE ManNo = ?"), {Variant(empNo)}));
}

// Queues one short message per number of a batch. An employee's message goes
// to his registered number (none: he is skipped) and only to a party of the
// message, or, for a bulletin, to an employee at all.
int queueShortMessages(ProcSql& sql, const Message& m, const QString& batch, int type, const QString& smsText, int priority, int nickname)
{
    // Runs inside the caller's transaction. A refusal at a later item throws before the caller's
    // commit, so the messages queued for earlier items are not committed on their own.
    int queued = 0;
    for (const messages::NumberItem& item : messages::numberItems(batch)) {
        QString person = item.person, mobile = item.mobile;
        if (type == int(PartyType::Employee)) {
            // A bulletin's readers need not have rows in TDA006, so isParty would refuse them;
            // being an employee is the test instead.
            const bool known = m.kind == BulletinKind
                                   ? sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TAF074 WHERE EmpNo = ?"), {Variant(person)}).value_or(Variant(0)).toInt() > 0
                                   : isParty(sql, m.infoNo, person);
            if (!known) throw EDatabaseError(QStringLiteral("“%1”不是消息“%2”的收件人，不能给他发送短信。").arg(person, m.infoNo));
            // Overwrites any number the item carried, so a request cannot steer an employee's
            // message to another phone.
            mobile = registeredMobile(sql, person);
        } else if (type == int(PartyType::OutsidePerson)) {
            // The number kept for the person, not one a request names.
            if (!isParty(sql, m.infoNo, person))
                throw EDatabaseError(QStringLiteral("“%1”不是消息“%2”的收件人，不能给他发送短信。").arg(person, m.infoNo));
            mobile = text(sql.scalar(QStringLiteral("SELECT MobileNo FROM TAD007 WHERE CustManNo = ?"), {Variant(person)}));
        } else if (type == int(PartyType::PhoneNumber) && mobile.isEmpty()) {
            // An item with only one part holds the phone number as its person; it is then stored
            // as both the receiver and the number.
            mobile = person;
        }
        // Comes before the counter, so a person without a number uses up no message number and is
        // not counted.
        if (mobile.isEmpty()) continue;
        const QString no = QString::number(drawCounter(sql.connection(), QStringLiteral("inc|tda003")));
        // SendResult 0 marks the message as waiting: getServerState counts it and deleteInfo may
        // still remove it. With PlanSendTime null it is due at once.
        sql.execute(QStringLiteral("INSERT INTO TDA003 (MessageNo, InfoNo, ReceiveManNo, ReceiveManType, MobileNo, SendText, SendPriority, "
                                   "IfSendNike, SendResult, PlanSendTime) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, NULL)"),
                    {Variant(no), Variant(m.infoNo), Variant(person), Variant(type), Variant(mobile), Variant(smsText), Variant(priority),
                     Variant(nickname)});
        ++queued;
    }
    return queued;
}

// Returns the text as given, untrimmed, so surrounding blanks count towards the limit. The size is
// in UTF-16 units: 8000 pass, 8001 are refused, and a character outside the basic plane counts as
// two.
QString checkedText(const ProcedureCall& call)
{
    const QString t = textParam(call, "@InfoText");
    if (t.trimmed().isEmpty()) throw EDatabaseError(QStringLiteral("消息正文不能为空！"));
    if (t.size() > 8000) throw EDatabaseError(QStringLiteral("消息正文字数限制在8000"));
    return t;
}

// A title of the text's first 30 characters without its line breaks.
QString titleOf(const QString& given, const QString& infoText)
{
    // The 30 characters are cut before the line breaks go, so the title can be shorter: one
    // carriage return and line feed among them leave 28. A given title is not cut to 30, only to
    // the 100 at the end.
    QString t = given.trimmed().isEmpty() ? infoText.left(30) : given.trimmed();
    t.remove(u'\r');
    t.remove(u'\n');
    return t.left(100);
}

// The pattern is compiled once and spans the whole text: 32 hex digits, four hyphens and two
// braces, 38 characters. Message numbers are decimal counter values, so the two forms cannot be
// confused.
const QRegularExpression& temporaryNumber()
{
    static const QRegularExpression re(QStringLiteral("^\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}$"));
    return re;
}

// An attachment number a client writes under: a message it sent, or a
// temporary number (a GUID in braces) of one it is writing.
void checkAttachmentOwner(ProcSql& sql, const Actor& actor, const QString& infoNo)
{
    // No message is stored under a temporary number, so the lookup in senderMessage would refuse
    // it as missing.
    if (temporaryNumber().match(infoNo).hasMatch()) return;
    senderMessage(sql, actor, infoNo);
}

// Checks the request before the transaction opens, so those refusals draw no message number. The
// header, parties, attachments, bill link and short messages then stand or fall with one commit.
std::unique_ptr<db::Cursor> newInfo(const ProcedureCall& call)
{
    const Actor actor = actorOf(call);
    ProcSql sql(call.connection());
    const int kind = intParam(call, "@InfoKind");
    if (kind < 0 || kind > BulletinKind) throw EDatabaseError(QStringLiteral("消息类别“%1”无效。").arg(kind));
    const QString infoText = checkedText(call);
    QString sender = textParam(call, "@SendManNo").trimmed();
    // An operator is the sender whatever the request says. Only the super user or the server may
    // name another, and a blank name falls back to the actor's own number. The server has none, so
    // it must name a sender or be refused by the next check.
    if (!actor.free() || sender.isEmpty()) sender = actor.empNo;
    if (sender.isEmpty()) throw EDatabaseError(QStringLiteral("没有发送人，不能保存消息。"));
    // A sender type from the request counts only for the super user and the server, and only above
    // 0; otherwise the sender is an employee.
    const int senderType = actor.free() && intParam(call, "@SendManType") > 0 ? intParam(call, "@SendManType") : int(PartyType::Employee);
    // When this is off the message is stored as a draft, to be sent later by sendInfo.
    const bool send = intParam(call, "@IFSend") != 0;
    const QStringList receivers = partyNumbers(textParam(call, "@ReManList"));
    // Without receivers the type is -1, which skips both receiver checks below and is never
    // stored, because writeParties then has nothing to insert.
    const int receiverType = receivers.isEmpty() ? -1 : intParam(call, "@ReManType");
    if (!receivers.isEmpty() && (receiverType < 1 || receiverType > 3)) throw EDatabaseError(QStringLiteral("收件人类别无效。"));
    // A draft may still lack receivers, as sendInfo checks again before it gives a send time.
    if (send && kind != BulletinKind && receivers.isEmpty()) throw EDatabaseError(QStringLiteral("没有收件人，不能发送消息！"));
    if (receiverType == int(PartyType::Employee)) checkEmployees(sql, actor, sender, receivers);
    if (receiverType == int(PartyType::OutsidePerson)) checkOutsidePersons(sql, actor, receivers);
    QString parent;
    // These kinds reply to or forward an earlier message, so the parent has to exist, and an
    // operator must be its sender or one of its parties. Other kinds ignore @ParentInfoNo.
    if (kind == 1 || kind == 2) {
        parent = textParam(call, "@ParentInfoNo").trimmed();
        const Message p = messageOf(sql, parent);
        if (!actor.free() && p.sender != actor.empNo && !isParty(sql, p.infoNo, actor.empNo))
            throw EDatabaseError(QStringLiteral("您不是消息“%1”的发送人或收件人，不能回复或转发它。").arg(parent));
    }
    const QString attachNo = textParam(call, "@AttachInfoNo").trimmed();
    // Only the temporary form is accepted: with a real message number here, the update of TDA010
    // below would take that message's attachments away and give them to the new one.
    if (!attachNo.isEmpty() && !temporaryNumber().match(attachNo).hasMatch())
        throw EDatabaseError(QStringLiteral("附件编号“%1”无效。").arg(attachNo));
    const QString blKind = textParam(call, "@BlKindNo").trimmed();
    const QString blNo = textParam(call, "@BlNo").trimmed();
    // The comparison is true when exactly one of the two is blank; both blank simply means that no
    // bill is linked.
    if (blKind.isEmpty() != blNo.isEmpty()) throw EDatabaseError(QStringLiteral("单据种类和单据号须同时给出。"));
    if (!blKind.isEmpty() &&
        sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TAS030 WHERE BlKindNo = ?"), {Variant(blKind)}).value_or(Variant(0)).toInt() == 0)
        throw EDatabaseError(QStringLiteral("保存单据消息关联信息失败：单据种类“%1”不存在。").arg(blKind));
    // Cut to the nine characters the parameter is declared with. The short-message text, its
    // priority and the nickname mark are derived from the same string.
    const QString inscribe = textParam(call, "@InfoInscribeSet").trimmed().left(9);
    // One reading of the clock serves both times, so a message sent on saving has equal RegTime
    // and SendTime.
    const DateTime now = BusinessClock::now();

    db::Transaction tx(call.connection());
    // m describes the new message before its row exists, so the later steps and queueShortMessages
    // can use it without loading it again.
    Message m{QString::number(drawCounter(call.connection(), QStringLiteral("inc|tda002"))), sender, kind, send ? Variant(now) : Variant::null()};
    sql.execute(QStringLiteral("INSERT INTO TDA002 (InfoNo, InfoKind, ParentInfoNo, InfoTitle, SendManNo, SendManType, InfoText, RegTime, "
                               "SendTime, StopUseState, InfoTypeNo, InscribeSet, IfNeedRevert) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?)"),
                {Variant(m.infoNo), Variant(kind), parent.isEmpty() ? Variant::null() : Variant(parent),
                 Variant(titleOf(textParam(call, "@InfoTitle"), infoText)), Variant(sender), Variant(senderType), Variant(infoText), Variant(now),
                 m.sendTime, textParam(call, "@InfoTypeNo").trimmed().isEmpty() ? Variant::null() : Variant(textParam(call, "@InfoTypeNo").trimmed()),
                 Variant(inscribe), Variant(intParam(call, "@IfNeedRevert") != 0)});
    // The rows are marked unread even for a draft. It stays hidden all the same, because
    // unreadMessages compares SendTime with a cutoff and a null never passes.
    writeParties(sql, m.infoNo, ReceiverHandle, receiverType, receivers);
    // Hands the attachments saved while the message was being written over to its real number.
    if (!attachNo.isEmpty()) sql.execute(QStringLiteral("UPDATE TDA010 SET InfoNo = ? WHERE InfoNo = ?"), {Variant(m.infoNo), Variant(attachNo)});
    if (!blKind.isEmpty())
        sql.execute(QStringLiteral("INSERT INTO TDA021 (InfoNo, RelevancyBlNo, RelevancyBlKindNo) VALUES (?, ?, ?)"),
                    {Variant(m.infoNo), Variant(blNo), Variant(blKind)});
    const QString numbers = textParam(call, "@ReManCallList");
    if (!numbers.trimmed().isEmpty()) {
        // A bulletin's short messages go to employees, whatever type its receivers have or if it
        // has none.
        const int smsType = kind == BulletinKind ? int(PartyType::Employee) : receiverType;
        // Built once, as the text depends on the sender and the receiver type but not on the
        // single receiver.
        const QString smsText = messages::smsText(inscribe, m.infoNo, signatureOf(sql, sender), infoText, smsType);
        const int nickname = messages::inscribeOn(inscribe, 6) ? 1 : 0;
        for (const QString& batch : messages::numberBatches(numbers))
            queueShortMessages(sql, m, batch, smsType, smsText, messages::smsPriority(inscribe), nickname);
    }
    tx.commit();
    // Filled only after the commit, so a call that failed does not hand out the number of a
    // message that was not stored.
    call.param(QStringLiteral("@InfoNo")).value = Variant(m.infoNo);
    call.param(QStringLiteral("@SendTime")).value = Variant(timeText(m.sendTime));
    call.param(QStringLiteral("@RegTime")).value = Variant(timeText(now));
    call.setReturnValue(0);
    return nullptr;
}

// A message no receiver has confirmed yet.
void requireUnconfirmed(ProcSql& sql, const QString& infoNo)
{
    // Counts receivers only, so the confirmation of a further reader does not lock the message.
    if (sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TDA006 WHERE InfoNo = ? AND ReceiveManHandleType = 1 AND AffirmTime IS NOT NULL"),
                   {Variant(infoNo)})
            .value_or(Variant(0))
            .toInt() > 0)
        throw EDatabaseError(QStringLiteral("该消息已有收件人确认，不能再修改！"));
}

// Rewrites the header and, on request, the receivers of a message nobody among its receivers has
// confirmed. Its kind, sender, parent and bill link stay as they were.
std::unique_ptr<db::Cursor> editInfo(const ProcedureCall& call)
{
    const Actor actor = actorOf(call);
    ProcSql sql(call.connection());
    const Message m = senderMessage(sql, actor, textParam(call, "@InfoNo"));
    const QString infoText = checkedText(call);
    requireUnconfirmed(sql, m.infoNo);
    // In this call @InfoKind says whether the receivers are to be replaced; it is not compared
    // with the stored kind or saved. With a value other than 1 the receiver list in the request
    // has no effect.
    const bool withReceivers = intParam(call, "@InfoKind") == 1;
    const QStringList receivers = partyNumbers(textParam(call, "@ReManList"));
    const int receiverType = receivers.isEmpty() ? -1 : intParam(call, "@ReManType");
    if (withReceivers && receiverType == int(PartyType::Employee)) checkEmployees(sql, actor, m.sender, receivers);
    const DateTime now = BusinessClock::now();
    // Clearing the time turns a sent message back into a draft, which sendInfo can then send again
    // with a new time.
    const bool clear = intParam(call, "@ClearTimeSign") != 0;
    db::Transaction tx(call.connection());
    // The argument for %1 is a fixed piece of SQL or nothing, while the request's values are
    // bound. It sits ahead of WHERE and adds no placeholder, so the order of the bound values
    // holds in both cases.
    sql.execute(QStringLiteral("UPDATE TDA002 SET InfoText = ?, InfoTitle = ?, InscribeSet = ?, InfoTypeNo = ?, IfNeedRevert = ?, RegTime = ?%1 "
                               "WHERE InfoNo = ?")
                    .arg(clear ? QStringLiteral(", SendTime = NULL") : QString()),
                {Variant(infoText), Variant(titleOf(QString(), infoText)), Variant(textParam(call, "@InfoInscribeSet").trimmed().left(9)),
                 textParam(call, "@InfoTypeNo").trimmed().isEmpty() ? Variant::null() : Variant(textParam(call, "@InfoTypeNo").trimmed()),
                 Variant(intParam(call, "@IfNeedRevert") != 0), Variant(now), Variant(m.infoNo)});
    // An empty list removes all receivers, after which sendInfo refuses the message until it has
    // some again, unless it is a bulletin.
    if (withReceivers) writeParties(sql, m.infoNo, ReceiverHandle, receiverType, receivers);
    tx.commit();
    // When not cleared, the time loaded at the start is still the stored one, since the update
    // then leaves SendTime alone.
    call.param(QStringLiteral("@SendTime")).value = Variant(clear ? QString() : timeText(m.sendTime));
    call.param(QStringLiteral("@RegTime")).value = Variant(timeText(now));
    call.setReturnValue(0);
    return nullptr;
}

// Removes the rows that hang on the message first and its header last, under one commit, so no
// half-deleted message is left behind.
std::unique_ptr<db::Cursor> deleteInfo(const ProcedureCall& call)
{
    const Actor actor = actorOf(call);
    ProcSql sql(call.connection());
    const Message m = senderMessage(sql, actor, textParam(call, "@InfoNo"));
    db::Transaction tx(call.connection());
    // The names are literals from this list, so they can go into the statement text; a table name
    // cannot be bound as a value. A new table keyed by InfoNo has to be added here.
    for (const char* table : {"TDA006", "TDA010", "TDA021", "TDA028", "TDA029"})
        sql.execute(QStringLiteral("DELETE FROM %1 WHERE InfoNo = ?").arg(QLatin1String(table)), {Variant(m.infoNo)});
    // Short messages the gateway has not taken go with it; those sent stay on record.
    sql.execute(QStringLiteral("DELETE FROM TDA003 WHERE InfoNo = ? AND (SendResult IS NULL OR SendResult = 0)"), {Variant(m.infoNo)});
    sql.execute(QStringLiteral("DELETE FROM TDA002 WHERE InfoNo = ?"), {Variant(m.infoNo)});
    tx.commit();
    call.setReturnValue(0);
    return nullptr;
}

// Gives a draft its send time. Calling it again changes nothing: a message that has a time keeps
// it, and the call returns the stored one.
std::unique_ptr<db::Cursor> sendInfo(const ProcedureCall& call)
{
    const Actor actor = actorOf(call);
    ProcSql sql(call.connection());
    Message m = senderMessage(sql, actor, textParam(call, "@InfoNo"));
    // Further readers do not count here, so a message that has only readers cannot be sent.
    if (m.kind != BulletinKind &&
        sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TDA006 WHERE InfoNo = ? AND ReceiveManHandleType = 1"), {Variant(m.infoNo)})
                .value_or(Variant(0))
                .toInt() == 0)
        throw EDatabaseError(QStringLiteral("没有收件人，不能发送消息！"));
    if (m.sendTime.isEmpty()) {
        m.sendTime = Variant(BusinessClock::now());
        db::Transaction tx(call.connection());
        sql.execute(QStringLiteral("UPDATE TDA002 SET SendTime = ? WHERE InfoNo = ?"), {m.sendTime, Variant(m.infoNo)});
        // Raises the unread mark for the parties that have not confirmed; those that have are not
        // reminded again.
        sql.execute(QStringLiteral("UPDATE TDA006 SET IfBrowse = 1 WHERE InfoNo = ? AND AffirmTime IS NULL"), {Variant(m.infoNo)});
        tx.commit();
    }
    call.param(QStringLiteral("@SendTime")).value = Variant(timeText(m.sendTime));
    call.setReturnValue(0);
    return nullptr;
}

// Despite its name, StopUseState 1 means in use: newInfo stores 1 and pendingBulletins asks for 1.
// With @IfUsed 0 a bulletin leaves that list while its rows stay.
std::unique_ptr<db::Cursor> setInfoUsed(const ProcedureCall& call)
{
    const Actor actor = actorOf(call);
    ProcSql sql(call.connection());
    const Message m = senderMessage(sql, actor, textParam(call, "@InfoNo"));
    db::Transaction tx(call.connection());
    sql.execute(QStringLiteral("UPDATE TDA002 SET StopUseState = ? WHERE InfoNo = ?"), {Variant(intParam(call, "@IfUsed") != 0), Variant(m.infoNo)});
    tx.commit();
    call.setReturnValue(0);
    return nullptr;
}

// A receiver or reader confirms for himself; a bulletin is marked read by him.
std::unique_ptr<db::Cursor> affirmInfo(const ProcedureCall& call)
{
    const Actor actor = actorOf(call);
    ProcSql sql(call.connection());
    const Message m = messageOf(sql, textParam(call, "@InfoNo"));
    const QString who = textParam(call, "@ReManNo").trimmed();
    // Tests the login and not free(), so even the super user confirms only for himself; the
    // server's own call may name anyone.
    if (actor.login && who != actor.empNo) throw EDatabaseError(QStringLiteral("只能确认自己收到的消息。"));
    const DateTime now = BusinessClock::now();
    db::Transaction tx(call.connection());
    Variant at;
    // The party rows take precedence: a bulletin's direct receiver is confirmed in TDA006 and gets
    // no read mark in TDA029.
    if (isParty(sql, m.infoNo, who)) {
        // Fills only empty times, so a second confirmation keeps the first time, which is read
        // back below and returned.
        sql.execute(QStringLiteral("UPDATE TDA006 SET AffirmTime = ? WHERE InfoNo = ? AND ReceiveManNo = ? AND AffirmTime IS NULL"),
                    {Variant(now), Variant(m.infoNo), Variant(who)});
        // A statement of its own, because the unread mark must also go from rows whose time was
        // already set.
        sql.execute(QStringLiteral("UPDATE TDA006 SET IfBrowse = 0 WHERE InfoNo = ? AND ReceiveManNo = ?"), {Variant(m.infoNo), Variant(who)});
        // MAX yields a single value when the person is both receiver and reader and the two rows
        // hold different times.
        at = sql.scalar(QStringLiteral("SELECT MAX(AffirmTime) FROM TDA006 WHERE InfoNo = ? AND ReceiveManNo = ?"), {Variant(m.infoNo), Variant(who)})
                 .value_or(Variant());
    } else if (m.kind == BulletinKind && !m.sendTime.isEmpty()) {
        // Keeps one read mark per employee and bulletin. The mark has no time, so a repeated call
        // returns the current time and not that of the first reading.
        if (sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TDA029 WHERE EmpNo = ? AND InfoNo = ?"), {Variant(who), Variant(m.infoNo)})
                .value_or(Variant(0))
                .toInt() == 0)
            sql.execute(QStringLiteral("INSERT INTO TDA029 (EmpNo, InfoNo) VALUES (?, ?)"), {Variant(who), Variant(m.infoNo)});
        at = Variant(now);
    } else {
        // A bulletin that is still a draft ends here too for someone who is not a party, as it has
        // no send time.
        throw EDatabaseError(QStringLiteral("您不是消息“%1”的收件人或查看人，不能确认。").arg(m.infoNo));
    }
    tx.commit();
    call.param(QStringLiteral("@AffirmTime")).value = Variant(timeText(at));
    call.setReturnValue(0);
    return nullptr;
}

// Makes the handler for receivers and for further readers from one body. The closure keeps only
// the pointer to the parameter name, so the caller must pass a string that lives as long as the
// handler, such as a literal.
ProcedureBody partyList(int handle, const char* listParam)
{
    return [handle, listParam](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
        const Actor actor = actorOf(call);
        ProcSql sql(call.connection());
        const Message m = senderMessage(sql, actor, textParam(call, "@InfoNo"));
        const QStringList numbers = partyNumbers(textParam(call, listParam));
        // Readers are employees by definition, and their procedure declares no @ReManType to ask
        // for. An empty receiver list gets type 0, which skips both checks and leaves only the
        // clearing.
        const int type = handle == ReaderHandle ? int(PartyType::Employee) : (numbers.isEmpty() ? 0 : intParam(call, "@ReManType"));
        if (type == int(PartyType::Employee)) checkEmployees(sql, actor, m.sender, numbers);
        if (type == int(PartyType::OutsidePerson)) checkOutsidePersons(sql, actor, numbers);
        db::Transaction tx(call.connection());
        // The list given becomes the whole list for this handle type. That holds for
        // RDA006_AddLookMans as well: readers it does not name are removed.
        writeParties(sql, m.infoNo, handle, type, numbers);
        tx.commit();
        call.setReturnValue(0);
        return nullptr;
    };
}

// Queues short messages for a stored message with the text from the request, without adding a
// signature as newInfo does. Only the message's sender may do so, apart from the super user and
// the server.
std::unique_ptr<db::Cursor> sendNode(const ProcedureCall& call)
{
    const Actor actor = actorOf(call);
    ProcSql sql(call.connection());
    const Message m = senderMessage(sql, actor, textParam(call, "@InfoNo"));
    const QString smsText = textParam(call, "@InfoText");
    if (smsText.trimmed().isEmpty()) throw EDatabaseError(QStringLiteral("短信内容不能为空。"));
    int type = intParam(call, "@ReManType");
    // Overrides the type asked for, so a bulletin's call passes the range check below even if it
    // names none.
    if (m.kind == BulletinKind) type = int(PartyType::Employee);
    if (type < 1 || type > 3) throw EDatabaseError(QStringLiteral("短信接收人类别无效。"));
    int priority = intParam(call, "@SendPriLeveled");
    // A priority outside 0 to 9 falls back to the default instead of failing the call.
    if (priority < 0 || priority > 9) priority = messages::DefaultSmsPriority;
    db::Transaction tx(call.connection());
    // Text beyond 1000 characters is cut off without an error.
    queueShortMessages(sql, m, textParam(call, "@ReManCallList"), type, smsText.left(1000), priority, intParam(call, "@IFSendNike") != 0 ? 1 : 0);
    tx.commit();
    call.setReturnValue(0);
    return nullptr;
}

// Saves one attachment under its number. An existing one with that number is deleted first, so
// saving again replaces it, and the shared transaction keeps the old one if the insert fails.
std::unique_ptr<db::Cursor> saveAttach(const ProcedureCall& call)
{
    const Actor actor = actorOf(call);
    ProcSql sql(call.connection());
    const QString infoNo = textParam(call, "@InfoNo").trimmed();
    checkAttachmentOwner(sql, actor, infoNo);
    const QString name = textParam(call, "@AttachName").trimmed();
    if (name.isEmpty()) throw EDatabaseError(QStringLiteral("附件名称不能为空。"));
    const Variant bytes = call.param(QStringLiteral("@AttachText")).value;
    db::Transaction tx(call.connection());
    sql.execute(QStringLiteral("DELETE FROM TDA010 WHERE InfoNo = ? AND AttachNo = ?"), {Variant(infoNo), Variant(intParam(call, "@AttachNo"))});
    // The size is counted from the bytes received and not taken from the request. Missing contents
    // are stored as an empty array of size 0, not as null.
    sql.execute(QStringLiteral("INSERT INTO TDA010 (InfoNo, AttachNo, AttachName, FileSize, UpLoadPath, AttachText) VALUES (?, ?, ?, ?, ?, ?)"),
                {Variant(infoNo), Variant(intParam(call, "@AttachNo")), Variant(name), Variant(int64_t(bytes.isEmpty() ? 0 : bytes.toBytes().size())),
                 Variant(textParam(call, "@UpLoadPath")), bytes.isEmpty() ? Variant(QByteArray()) : Variant(bytes.toBytes())});
    tx.commit();
    call.setReturnValue(0);
    return nullptr;
}

std::unique_ptr<db::Cursor> deleteAttach(const ProcedureCall& call)
{
    const Actor actor = actorOf(call);
    ProcSql sql(call.connection());
    const QString infoNo = textParam(call, "@InfoNo").trimmed();
    checkAttachmentOwner(sql, actor, infoNo);
    const QString list = textParam(call, "@AttachNoList").trimmed();
    db::Transaction tx(call.connection());
    // A blank list means all attachments of the message, not none.
    if (list.isEmpty()) sql.execute(QStringLiteral("DELETE FROM TDA010 WHERE InfoNo = ?"), {Variant(infoNo)});
    // Does nothing for a blank list. partyNumbers serves here as a plain list splitter, so "1,2,2"
    // deletes 1 and 2.
    for (const QString& no : partyNumbers(list))
        sql.execute(QStringLiteral("DELETE FROM TDA010 WHERE InfoNo = ? AND AttachNo = ?"), {Variant(infoNo), Variant(Variant(no).toInt())});
    tx.commit();
    call.setReturnValue(0);
    return nullptr;
}

// A bulletin's publishing P reaches the employee named by the parameter: it
// is for everybody, or for a department on his active department's path
// (paths compared whole, "/1/" is not "/12/"), found once however many match.
constexpr char BulletinReaches[] = "(P.ExamineDept IS NULL OR P.ExamineDept = '' OR EXISTS (SELECT 1 FROM TAF183 E INNER JOIN TAF066 ED ON "
                                   "ED.DeptNo = E.DeptNo INNER JOIN TAF066 D ON ',' + P.ExamineDept + ',' LIKE '%,' + D.DeptNo + ',%' AND "
                                   "ED.NoPath LIKE '%/' + D.DeptNo + '/%' WHERE E.EmpNo = ? AND E.StopUseState = 1))";

// Whether the actor may read what a message carries: its sender, a receiver
// or reader of it, an employee a sent bulletin is published to (the whole of
// his department's path compared); the super user and the server's own calls
// read any. What lies under a temporary number is read by no client.
bool mayReadMessage(ProcSql& sql, const Actor& actor, const QString& infoNo)
{
    if (actor.free()) return true;
    // A login without an employee number must stop here; further down, its empty number would
    // equal that of a message whose sender is blank.
    if (actor.empNo.isEmpty() || temporaryNumber().match(infoNo).hasMatch()) return false;
    auto row = sql.open(QStringLiteral("SELECT SendManNo, InfoKind, SendTime FROM TDA002 WHERE InfoNo = ?"), {Variant(infoNo)});
    if (!row->next()) return false;
    if (row->value(0).toStringOr(QString()).trimmed() == actor.empNo || isParty(sql, infoNo, actor.empNo)) return true;
    // Past this point only a sent bulletin can still be readable, through its publishing; a draft
    // bulletin has no send time and is refused.
    if (row->value(1).isEmpty() || row->getInt64(1) != 3 || row->value(2).isEmpty()) return false;
    // The bound values follow the placeholders: the message number first, then the employee inside
    // BulletinReaches.
    return sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TDA028 P WHERE P.InfoNo = ? AND P.IfPublish = 1 AND %1").arg(QLatin1String(BulletinReaches)),
                      {Variant(infoNo), Variant(actor.empNo)})
               .value_or(Variant(0))
               .toInt() > 0;
}

// Joins the right to read and the trimmed number, so both attachment queries get their number only
// after the check.
QString readableMessage(ProcSql& sql, const Actor& actor, const ProcedureCall& call)
{
    const QString infoNo = textParam(call, "@InfoNo").trimmed();
    if (!mayReadMessage(sql, actor, infoNo)) throw EDatabaseError(QStringLiteral("无权查看消息“%1”的附件。").arg(infoNo));
    return infoNo;
}

// The attachments of a message without their bytes, by number.
std::unique_ptr<db::Cursor> attachList(const ProcedureCall& call)
{
    const Actor actor = actorOf(call);
    ProcSql sql(call.connection());
    const QString infoNo = readableMessage(sql, actor, call);
    // Values are placed by position, so these columns, the SELECT list and the addRow call must
    // keep the same order.
    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{column("InfoNo", ftString, 50), column("AttachNo", ftInteger),
                                                                         column("AttachName", ftString, 255), column("UpLoadPath", ftString, 500),
                                                                         column("FileSize", ftLargeint)});
    auto rows = sql.open(QStringLiteral("SELECT InfoNo, AttachNo, AttachName, UpLoadPath, FileSize FROM TDA010 WHERE InfoNo = ? ORDER BY AttachNo"),
                         {Variant(infoNo)});
    while (rows->next()) out->addRow({rows->value(0), rows->value(1), rows->value(2), rows->value(3), rows->value(4)});
    call.setReturnValue(0);
    return out;
}

// One attachment's bytes; no row when it is not stored.
std::unique_ptr<db::Cursor> attachContents(const ProcedureCall& call)
{
    const Actor actor = actorOf(call);
    ProcSql sql(call.connection());
    const QString infoNo = readableMessage(sql, actor, call);
    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{column("AttachText", ftBlob)});
    auto row = sql.open(QStringLiteral("SELECT AttachText FROM TDA010 WHERE InfoNo = ? AND AttachNo = ?"), {Variant(infoNo), Variant(intParam(call, "@AttachNo"))});
    // A stored null comes back as empty bytes in a row, which keeps an empty attachment apart from
    // one that is not stored.
    if (row->next()) out->addRow({row->isNull(0) ? Variant(QByteArray()) : Variant(row->getBytes(0))});
    call.setReturnValue(0);
    return out;
}

// Whether a short message of the message reached the person, for those who may read the message.
std::unique_ptr<db::Cursor> isSmsSent(const ProcedureCall& call)
{
    const Actor actor = actorOf(call);
    ProcSql sql(call.connection());
    const QString infoNo = textParam(call, "@InfoNo").trimmed();
    if (!mayReadMessage(sql, actor, infoNo)) throw EDatabaseError(QStringLiteral("无权查看消息“%1”的短信。").arg(infoNo));
    // Only a result of 1 counts as sent; messages still waiting with 0 or null do not.
    const int sent = sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TDA003 WHERE InfoNo = ? AND ReceiveManNo = ? AND SendResult = 1"),
                                {Variant(infoNo), Variant(textParam(call, "@ManNo").trimmed())})
                         .value_or(Variant(0))
                         .toInt();
    call.param(QStringLiteral("@Sent")).value = Variant(sent > 0 ? 1 : 0);
    call.setReturnValue(0);
    return nullptr;
}

// What the message windows ask of a stored message the operator may read:
// whether it is there, whether no receiver has confirmed it yet, and the
// departments a bulletin is published to (numbers and names). A message he
// may not read is not there for him.
std::unique_ptr<db::Cursor> messageFacts(const ProcedureCall& call)
{
    const Actor actor = actorOf(call);
    ProcSql sql(call.connection());
    const QString infoNo = textParam(call, "@InfoNo").trimmed();
    // Decides every output: when it is false no details are read, so an unknown message and a
    // forbidden one give the same answer.
    const bool readable = !infoNo.isEmpty() && mayReadMessage(sql, actor, infoNo);
    const auto count = [&](const char* statement) {
        return sql.scalar(QString::fromLatin1(statement), {Variant(infoNo)}).value_or(Variant(0)).toInt();
    };
    call.param(QStringLiteral("@Exists")).value = Variant(readable ? 1 : 0);
    // Also 0 when the message is not readable, so a caller must look at @Exists before taking 0 as
    // a confirmation. Rows of either handle type count.
    call.param(QStringLiteral("@Unaffirmed")).value =
        Variant(readable && count("SELECT COUNT(*) FROM TDA006 WHERE InfoNo = ? AND AffirmTime IS NOT NULL") == 0 ? 1 : 0);
    QString depts;
    QStringList names;
    if (readable) {
        depts = text(sql.scalar(QStringLiteral("SELECT ExamineDept FROM TDA028 WHERE InfoNo = ?"), {Variant(infoNo)}));
        // Commas around both sides make whole numbers match: ",12,3," contains ",3," but not
        // ",2,". A bulletin for everybody has no departments listed and gives no names.
        auto rows = sql.open(QStringLiteral("SELECT D.DeptNm FROM TAF066 D, TDA028 P WHERE P.InfoNo = ? AND "
                                            "',' + P.ExamineDept + ',' LIKE '%,' + D.DeptNo + ',%' ORDER BY D.NoPath"),
                             {Variant(infoNo)});
        while (rows->next()) names << rows->value(0).toStringOr(QString()).trimmed();
    }
    call.param(QStringLiteral("@ExamineDept")).value = Variant(depts);
    call.param(QStringLiteral("@DeptNames")).value = Variant(names.join(u','));
    call.setReturnValue(0);
    return nullptr;
}

// The employee a reminder source reads for: the operator himself (the super
// user and the server's own calls for anyone).
QString remindedEmployee(const ProcedureCall& call)
{
    // Naming another employee is refused, not quietly replaced by the operator's own number.
    const Actor actor = actorOf(call);
    const QString emp = textParam(call, "@EmpNo").trimmed();
    if (!actor.free() && emp != actor.empNo) throw EDatabaseError(QStringLiteral("只能查看自己的消息提醒。"));
    return emp;
}

// A reminder source's rows, read for the employee the call names.
ProcedureBody reminderSource(std::function<std::unique_ptr<db::Cursor>(ProcSql&, const QString& emp)> rows)
{
    // Puts the employee check in front of a query, so a reminder source cannot be registered
    // through here without it. The query is moved into the closure because the handler outlives
    // this call.
    return [rows = std::move(rows)](const ProcedureCall& call) {
        const QString emp = remindedEmployee(call);
        ProcSql sql(call.connection());
        call.setReturnValue(0);
        return rows(sql, emp);
    };
}

// His unread messages of the last 30 days, newest first.
std::unique_ptr<db::Cursor> unreadMessages(ProcSql& sql, const QString& emp)
{
    // Returns the same four columns as pendingBulletins, so both sources can be read alike; ID and
    // ContentText both hold the message number. Confirming through affirmInfo clears IfBrowse and
    // so takes the message off this list.
    return sql.open(QStringLiteral("SELECT R.InfoNo AS ID, R.InfoNo AS ContentText, M.SendTime AS SignTime, 'COLOOK' AS BlKindNo FROM TDA006 R "
                                   "INNER JOIN TDA002 M ON M.InfoNo = R.InfoNo WHERE R.ReceiveManNo = ? AND R.IfBrowse = 1 AND "
                                   "R.ReceiveManType = 1 AND M.SendManType = 1 AND M.SendTime > ? ORDER BY M.SendTime DESC"),
                    {Variant(emp), Variant(BusinessClock::now().addDays(-30))});
}

// The sent bulletins published to him that he has not read, each once.
std::unique_ptr<db::Cursor> pendingBulletins(ProcSql& sql, const QString& emp)
{
    // The employee is bound three times: to leave out his own bulletins, inside BulletinReaches,
    // and for his read marks. The reach is tested with EXISTS, so several matching departments do
    // not repeat a bulletin, and affirmInfo's row in TDA029 takes it off the list.
    return sql.open(QStringLiteral("SELECT M.InfoNo AS ID, M.InfoNo AS ContentText, M.SendTime AS SignTime, 'TDA002_2' AS BlKindNo FROM TDA002 M "
                                   "INNER JOIN TDA028 P ON P.InfoNo = M.InfoNo WHERE M.SendManNo <> ? AND M.InfoKind = 3 AND "
                                   "M.SendTime IS NOT NULL AND M.SendManType = 1 AND M.StopUseState = 1 AND P.IfPublish = 1 AND %1 AND NOT EXISTS "
                                   "(SELECT 1 FROM TDA029 R WHERE R.EmpNo = ? AND R.InfoNo = M.InfoNo) ORDER BY M.SendTime DESC")
                        .arg(QLatin1String(BulletinReaches)),
                    {Variant(emp), Variant(emp), Variant(emp)});
}

// The employees he sent messages to today.
std::unique_ptr<db::Cursor> todaysAddressees(const ProcedureCall& call)
{
    // Works for the login's own employee and takes no parameter. The range includes the start of
    // today and excludes the start of tomorrow, so a message sent exactly at midnight belongs to
    // one day only.
    const Actor actor = actorOf(call);
    ProcSql sql(call.connection());
    const DateTime start = BusinessClock::today();
    call.setReturnValue(0);
    return sql.open(QStringLiteral("SELECT DISTINCT R.ReceiveManNo AS EmpNo FROM TDA006 R INNER JOIN TDA002 M ON M.InfoNo = R.InfoNo "
                                   "WHERE M.SendManNo = ? AND M.SendManType = 1 AND M.SendTime >= ? AND M.SendTime < ?"),
                    {Variant(actor.empNo), Variant(start), Variant(start.addDays(1))});
}

// Creates or changes the publishing of a message. Updating an existing row keeps it at one row per
// message, which messageFacts relies on when it reads a single value.
std::unique_ptr<db::Cursor> savePublish(const ProcedureCall& call)
{
    const Actor actor = actorOf(call);
    ProcSql sql(call.connection());
    const Message m = senderMessage(sql, actor, textParam(call, "@InfoNo"));
    // Trimming and joining again matters: BulletinReaches looks for a number directly between
    // commas, so "3, 12" has to be stored as "3,12". An empty list publishes to everybody.
    QStringList depts = partyNumbers(textParam(call, "@ExamineDept"));
    const Variant valid = call.param(QStringLiteral("@VolidDt")).value;
    // A serial below 1 holds no day, only a time or nothing, and is stored as null like an empty
    // value.
    const Variant until = valid.isEmpty() || valid.toDateTime().serial() < 1 ? Variant::null() : valid;
    const int publish = intParam(call, "@IfPublish") != 0 ? 1 : 0;
    db::Transaction tx(call.connection());
    const bool there = sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TDA028 WHERE InfoNo = ?"), {Variant(m.infoNo)}).value_or(Variant(0)).toInt() > 0;
    if (there)
        sql.execute(QStringLiteral("UPDATE TDA028 SET ExamineDept = ?, VolidDt = ?, IfPublish = ? WHERE InfoNo = ?"),
                    {Variant(depts.join(u',')), until, Variant(publish), Variant(m.infoNo)});
    else
        sql.execute(QStringLiteral("INSERT INTO TDA028 (InfoNo, ExamineDept, VolidDt, IfPublish) VALUES (?, ?, ?, ?)"),
                    {Variant(m.infoNo), Variant(depts.join(u',')), until, Variant(publish)});
    tx.commit();
    call.setReturnValue(0);
    return nullptr;
}

// The operator's frequent contacts become the list given, in one transaction.
std::unique_ptr<db::Cursor> setContacts(const ProcedureCall& call)
{
    const Actor actor = actorOf(call);
    ProcSql sql(call.connection());
    // A logged-in operator, the super user included, changes only his own list; @RegManNo counts
    // for the server's own call alone.
    const QString me = actor.login ? actor.empNo : textParam(call, "@RegManNo").trimmed();
    const QStringList contacts = partyNumbers(textParam(call, "@ContactList"));
    // All numbers are checked before the delete, so one unknown employee leaves the old list as it
    // was.
    for (const QString& no : contacts)
        if (sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TAF074 WHERE EmpNo = ?"), {Variant(no)}).value_or(Variant(0)).toInt() == 0)
            throw EDatabaseError(QStringLiteral("“%1”不是本系统的员工。").arg(no));
    db::Transaction tx(call.connection());
    sql.execute(QStringLiteral("DELETE FROM TDA024 WHERE RegManNo = ?"), {Variant(me)});
    // The owner's own number is left out without an error.
    for (const QString& no : contacts)
        if (no != me) sql.execute(QStringLiteral("INSERT INTO TDA024 (RegManNo, RelevancyEmpNoList) VALUES (?, ?)"), {Variant(me), Variant(no)});
    tx.commit();
    call.setReturnValue(0);
    return nullptr;
}

// Who of the employees takes his messages as short messages now: his newest
// client's transmit mark for being online (reported in within three minutes)
// or offline. With @IfSendNote 1 (the sender asks for a copy) an employee who
// never ran a client takes it too; forwarding (0) needs his mark.
std::unique_ptr<db::Cursor> getSendNoteList(const ProcedureCall& call)
{
    requireClientLogin(call);
    ProcSql sql(call.connection());
    const bool copy = intParam(call, "@IfSendNote") != 0;
    const double now = BusinessClock::now().serial();
    QStringList out;
    for (const QString& no : partyNumbers(textParam(call, "@ReManNos"))) {
        // Newest check-in first; only the first row is read, so older clients of the same employee
        // have no say.
        auto row = sql.open(QStringLiteral("SELECT OnlineMark, CheckInTime, OnlineTransmitInfoMark, OfflineTransmitInfoMark FROM TDA013 "
                                           "WHERE EmpNo = ? ORDER BY CheckInTime DESC"),
                            {Variant(no)});
        // Holds only for an employee without a row. Once there is one, its mark decides in both
        // modes, so a mark of 0 keeps him off the list even when a copy is asked for.
        bool takes = copy;
        if (row->next()) {
            // Serials count days, so the difference times 86400 gives seconds: 0.002 days are
            // 172.8 seconds, still online, and 0.0021 days are 181.44, offline. A client that
            // signed off or has no check-in time is offline at once.
            const bool online = !row->value(0).isEmpty() && row->getInt64(0) == 1 && !row->value(1).isEmpty() &&
                                (now - row->getDateTime(1).serial()) * 86400.0 <= OnlineSeconds;
            // Columns 2 and 3 of the query are the online and the offline mark; an empty mark
            // counts as no.
            const Variant mark = row->value(online ? 2 : 3);
            takes = !mark.isEmpty() && mark.toInt() == 1;
        }
        if (takes) out << no;
    }
    call.param(QStringLiteral("@SetNoteList")).value = Variant(out.join(u','));
    call.setReturnValue(0);
    return nullptr;
}

// Tells a client whether the short-message gateway is marked as running, how many messages wait
// and how long the oldest has waited.
std::unique_ptr<db::Cursor> getServerState(const ProcedureCall& call)
{
    requireClientLogin(call);
    ProcSql sql(call.connection());
    const QString state = text(sql.scalar(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = ?"), {Variant(QString::fromUtf8(SmsGatewayStateKey))}));
    const DateTime now = BusinessClock::now();
    // Messages planned for later are not waiting yet and stay out. The waiting time starts at the
    // planned time or, without one, when the message was registered; the outer join still counts
    // rows whose message is not found.
    auto waiting = sql.open(QStringLiteral("SELECT COUNT(*), MIN(COALESCE(S.PlanSendTime, M.RegTime)) FROM TDA003 S LEFT OUTER JOIN TDA002 M "
                                           "ON M.InfoNo = S.InfoNo WHERE (S.SendResult IS NULL OR S.SendResult = 0) AND "
                                           "(S.PlanSendTime IS NULL OR S.PlanSendTime <= ?)"),
                            {Variant(now)});
    int count = 0, seconds = 0;
    if (waiting->next()) {
        count = int(waiting->getInt64(0));
        // Half a day of waiting gives 43200. With an empty queue MIN is null and the 0 stays; a
        // start later than now is also held at 0.
        if (!waiting->value(1).isEmpty()) seconds = std::max(0, int((now.serial() - waiting->getDateTime(1).serial()) * 86400.0));
    }
    // Only the exact text 0 reports the gateway as stopped; a missing entry or another value
    // reports 1.
    call.param(QStringLiteral("@ServerState")).value = Variant(state == u"0" ? 0 : 1);
    call.param(QStringLiteral("@WaitNum")).value = Variant(count);
    call.param(QStringLiteral("@WaitTime")).value = Variant(seconds);
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

// The handlers fetch parameters by name, so a name here must match the one its handler uses.
// Adding a parameter means changing both places.
std::vector<ProcedureDefinition> messageProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("RDA002_NewInfo"),
                   {returnValue(), input("@ParentInfoNo", ftString, 50), input("@InfoKind", ftInteger), input("@SendManNo", ftString, 20),
                    input("@ReManList", ftMemo), input("@ReManType", ftInteger), input("@InfoText", ftMemo), input("@SendManType", ftInteger),
                    input("@IFSend", ftInteger), input("@InfoInscribeSet", ftString, 9), input("@AttachInfoNo", ftString, 50),
                    output("@InfoNo", ftString, 50), output("@SendTime", ftString, 20), output("@RegTime", ftString, 20),
                    input("@InfoTypeNo", ftString, 20), input("@IfNeedRevert", ftBoolean), input("@InfoTitle", ftString, 100),
                    input("@BlKindNo", ftString, 30), input("@BlNo", ftString, 50), input("@ReManCallList", ftMemo)},
                   newInfo});
    // There is no title parameter here, which is why editInfo derives the title from the text
    // again, replacing one given at creation.
    out.push_back({QStringLiteral("RDA002_EditInfo"),
                   {returnValue(), input("@InfoNo", ftString, 50), input("@InfoText", ftMemo), input("@ReManList", ftMemo),
                    input("@ReManType", ftInteger), input("@ClearTimeSign", ftInteger), input("@InfoKind", ftInteger),
                    input("@InfoInscribeSet", ftString, 9), output("@SendTime", ftString, 20), output("@RegTime", ftString, 20),
                    input("@InfoTypeNo", ftString, 20), input("@IfNeedRevert", ftBoolean)},
                   editInfo});
    out.push_back({QStringLiteral("RDA002_DeleteInfo"), {returnValue(), input("@InfoNo", ftString, 50)}, deleteInfo});
    out.push_back({QStringLiteral("RDA002_SendInfo"), {returnValue(), input("@InfoNo", ftString, 50), output("@SendTime", ftString, 20)}, sendInfo});
    out.push_back({QStringLiteral("RDA002_SetInfoUsed"), {returnValue(), input("@InfoNo", ftString, 50), input("@IfUsed", ftInteger)}, setInfoUsed});
    out.push_back({QStringLiteral("RDA006_AffirmInfo"),
                   {returnValue(), input("@InfoNo", ftString, 50), input("@ReManNo", ftString, 20), output("@AffirmTime", ftString, 20)},
                   affirmInfo});
    // Declares no @ReManType; partyList does not ask for it with ReaderHandle.
    out.push_back({QStringLiteral("RDA006_AddLookMans"), {returnValue(), input("@InfoNo", ftString, 50), input("@LookMansList", ftMemo)},
                   partyList(ReaderHandle, "@LookMansList")});
    out.push_back({QStringLiteral("RDA006_EditReManList"),
                   {returnValue(), input("@InfoNo", ftString, 50), input("@ReManType", ftInteger), input("@ReManList", ftMemo)},
                   partyList(ReceiverHandle, "@ReManList")});
    out.push_back({QStringLiteral("RDA003_SendNode"),
                   {returnValue(), input("@InfoNo", ftString, 50), input("@InfoText", ftMemo), input("@ReManCallList", ftMemo),
                    input("@ReManType", ftInteger), input("@IFSendNike", ftInteger), input("@SendPriLeveled", ftInteger)},
                   sendNode});
    out.push_back({QStringLiteral("RDA010_SAVEATTACH"),
                   {returnValue(), input("@InfoNo", ftString, 50), input("@AttachNo", ftInteger), input("@AttachName", ftString, 255),
                    input("@FileSize", ftInteger), input("@UpLoadPath", ftString, 500), input("@AttachText", ftBlob)},
                   saveAttach});
    out.push_back({QStringLiteral("RDA003_IsSmsSent"),
                   {returnValue(), input("@InfoNo", ftString, 50), input("@ManNo", ftString, 50), output("@Sent", ftInteger)}, isSmsSent});
    out.push_back({QStringLiteral("RDA002_MessageFacts"),
                   {returnValue(), input("@InfoNo", ftString, 50), output("@Exists", ftInteger), output("@Unaffirmed", ftInteger),
                    output("@ExamineDept", ftMemo), output("@DeptNames", ftMemo)},
                   messageFacts});
    out.push_back({QStringLiteral("RDA002_UnreadMessages"), {returnValue(), input("@EmpNo", ftString, 20)}, reminderSource(unreadMessages)});
    out.push_back({QStringLiteral("RDA002_PendingBulletins"), {returnValue(), input("@EmpNo", ftString, 20)}, reminderSource(pendingBulletins)});
    out.push_back({QStringLiteral("RDA002_TodaysAddressees"), {returnValue()}, todaysAddressees});
    out.push_back({QStringLiteral("RDA010_AttachList"), {returnValue(), input("@InfoNo", ftString, 50)}, attachList});
    out.push_back({QStringLiteral("RDA010_GetAttach"), {returnValue(), input("@InfoNo", ftString, 50), input("@AttachNo", ftInteger)}, attachContents});
    out.push_back({QStringLiteral("RDA010_DeleteAttach"), {returnValue(), input("@InfoNo", ftString, 50), input("@AttachNoList", ftMemo)}, deleteAttach});
    out.push_back({QStringLiteral("RDA028_SavePublish"),
                   {returnValue(), input("@InfoNo", ftString, 50), input("@ExamineDept", ftMemo), input("@IfPublish", ftInteger),
                    input("@VolidDt", ftDateTime)},
                   savePublish});
    out.push_back({QStringLiteral("RDA024_SetContacts"), {returnValue(), input("@RegManNo", ftString, 20), input("@ContactList", ftMemo)}, setContacts});
    out.push_back({QStringLiteral("RDA013_GetSendNoteList"),
                   {returnValue(), input("@IfSendNote", ftInteger), input("@ReManNos", ftMemo), output("@SetNoteList", ftMemo)},
                   getSendNoteList});
    out.push_back({QStringLiteral("RDA004_GetServerState"),
                   {returnValue(), output("@ServerState", ftInteger), output("@WaitNum", ftInteger), output("@WaitTime", ftInteger)},
                   getServerState});
    return out;
}

} // namespace orvia::procedures
