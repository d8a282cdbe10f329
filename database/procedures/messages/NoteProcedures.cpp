/*
 * Keeps the short messages in TDA001, which holds two kinds of rows: conversations, whose messages
 * share an InfoNo and count up in Sn, and single notes, which have no Sn and carry their reply in
 * the same row. Each procedure first settles whom the call acts for, then checks the text and that
 * person's part in the row, and only then opens a transaction for its writes. Reads take no
 * transaction and hand back a cursor limited to that person's rows. A conversation message is
 * confirmed by its receiver, a note by its sender once it has been answered. The list at the end
 * ties procedure names and parameters to these functions.
 */
#include "database/procedures/messages/NoteProcedures.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

// Counted in QString units (UTF-16), so a character outside the basic plane counts as two. A text
// of exactly 8000 passes, 8001 is refused.
constexpr int MaxText = 8000;

// The employee the call acts as; the server's own calls name him in @EmpNo.
QString personOf(const ProcedureCall& call)
{
    // With a client login the person comes from the session and @EmpNo is ignored, so a client
    // cannot act for someone else by filling it in. The number is trimmed because the callers
    // compare it with trimmed column values.
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    const QString me = login ? login->handlerNo.trimmed() : textParam(call, "@EmpNo").trimmed();
    if (me.isEmpty()) throw EDatabaseError(QStringLiteral("当前操作员没有对应的员工，不能收发短信息。"));
    return me;
}

QString checkedText(const ProcedureCall& call, const char* param)
{
    // Trimming serves only the test for emptiness: a text of blanks is refused, but leading and
    // trailing blanks of a real text are stored as typed.
    const QString text = textParam(call, param);
    if (text.trimmed().isEmpty()) throw EDatabaseError(QStringLiteral("消息正文不能为空！"));
    if (text.size() > MaxText) throw EDatabaseError(QStringLiteral("消息正文字数限制在8000"));
    return text;
}

// The highest Sn of a conversation and its two people. This one row decides who may act, to whom a
// reply goes and whether the message can still be changed.
struct LastMessage {
    int sn = 0;
    QString sender, receiver;
    bool confirmed = false;
};

// The conversation's last message, when the person is one of its two people.
LastMessage lastOf(ProcSql& sql, const QString& infoNo, const QString& me)
{
    // Descending order makes the first row the last message, so only that one is read. Sn IS NOT
    // NULL keeps single notes out.
    auto rows = sql.open(QStringLiteral("SELECT Sn, SendManNo, ReceiveManNo, AffirmTime FROM TDA001 WHERE InfoNo = ? AND Sn IS NOT NULL ORDER BY Sn DESC"),
                         {Variant(infoNo.trimmed())});
    if (infoNo.trimmed().isEmpty() || !rows->next()) throw EDatabaseError(QStringLiteral("会话“%1”不存在。").arg(infoNo.trimmed()));
    // Confirmed is taken from AffirmTime, not from AffirmMark, so every statement that confirms or
    // reopens a message has to set the time.
    LastMessage last{int(rows->getInt64(0)), rows->value(1).toStringOr(QString()).trimmed(), rows->value(2).toStringOr(QString()).trimmed(),
                     !rows->value(3).isEmpty()};
    // Looking at the last message is enough to know both people, since a reply only swaps or keeps
    // the pair set by the first message.
    if (last.sender != me && last.receiver != me) throw EDatabaseError(QStringLiteral("您不是该会话的参与人，不能处理它。"));
    return last;
}

void confirmToMe(ProcSql& sql, const QString& infoNo, const QString& me, const DateTime& now)
{
    // Confirms everything this person has received in the conversation, not just the last message.
    // The test on AffirmTime keeps the time of an earlier confirmation, and a repeated call
    // changes nothing.
    sql.execute(QStringLiteral("UPDATE TDA001 SET AffirmMark = 1, AffirmTime = ? WHERE InfoNo = ? AND ReceiveManNo = ? AND AffirmTime IS NULL"),
                {Variant(now), Variant(infoNo), Variant(me)});
}

std::unique_ptr<db::Cursor> startConversation(const ProcedureCall& call)
{
    const QString me = personOf(call);
    const QString to = textParam(call, "@ReceiveManNo").trimmed();
    const QString text = checkedText(call, "@InfoText");
    ProcSql sql(call.connection());
    // The two people must differ: the other functions tell them apart by comparing sender and
    // receiver with the acting person.
    if (to == me) throw EDatabaseError(QStringLiteral("不能给自己发送短信息。"));
    if (sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TAF074 WHERE EmpNo = ?"), {Variant(to)}).value_or(Variant(0)).toInt() == 0)
        throw EDatabaseError(QStringLiteral("接收人“%1”不是本系统的员工。").arg(to));
    db::Transaction tx(call.connection());
    const QString no = QString::number(drawCounter(call.connection(), QStringLiteral("inc|message")));
    // The first message always gets Sn 1. The lists of conversations rely on it to find who
    // started one and when. AffirmTime stays null, which means unconfirmed.
    sql.execute(QStringLiteral("INSERT INTO TDA001 (InfoNo, Sn, SendManNo, ReceiveManNo, SendTime, InfoText) VALUES (?, 1, ?, ?, ?, ?)"),
                {Variant(no), Variant(me), Variant(to), Variant(BusinessClock::now()), Variant(text)});
    tx.commit();
    // Set after the commit, so a failed insert hands no conversation number back to the caller.
    call.param(QStringLiteral("@InfoNo")).value = Variant(no);
    call.setReturnValue(0);
    return nullptr;
}

std::unique_ptr<db::Cursor> reply(const ProcedureCall& call)
{
    const QString me = personOf(call);
    const QString no = textParam(call, "@InfoNo").trimmed();
    const QString text = checkedText(call, "@InfoText");
    ProcSql sql(call.connection());
    const LastMessage last = lastOf(sql, no, me);
    // The receiver is worked out, not asked for. If the last message went from A to B, B's reply
    // goes to A, and a further message by A goes to B again; the two need not take turns.
    const QString other = last.sender == me ? last.receiver : last.sender;
    const DateTime now = BusinessClock::now();
    db::Transaction tx(call.connection());
    // Answering counts as having read. With message 3 from A to B, B's reply confirms 3 and
    // becomes message 4, both with the same time and in one transaction, so neither is stored
    // without the other.
    confirmToMe(sql, no, me, now);
    sql.execute(QStringLiteral("INSERT INTO TDA001 (InfoNo, Sn, SendManNo, ReceiveManNo, SendTime, InfoText) VALUES (?, ?, ?, ?, ?, ?)"),
                {Variant(no), Variant(last.sn + 1), Variant(me), Variant(other), Variant(now), Variant(text)});
    tx.commit();
    call.setReturnValue(0);
    return nullptr;
}

std::unique_ptr<db::Cursor> confirm(const ProcedureCall& call)
{
    const QString me = personOf(call);
    const QString no = textParam(call, "@InfoNo").trimmed();
    ProcSql sql(call.connection());
    // Called for its checks alone: an unknown conversation or an outsider ends in an error instead
    // of an update that quietly touches no row.
    lastOf(sql, no, me);
    db::Transaction tx(call.connection());
    confirmToMe(sql, no, me, BusinessClock::now());
    tx.commit();
    call.setReturnValue(0);
    return nullptr;
}

// His own last message, not yet confirmed.
LastMessage ownLast(ProcSql& sql, const QString& no, const QString& me)
{
    // Once the other person has replied, his message is the last one, so the sender test below
    // also shuts out changes to anything already answered.
    const LastMessage last = lastOf(sql, no, me);
    if (last.sender != me) throw EDatabaseError(QStringLiteral("只能修改或撤回自己发出的最后一条短信息。"));
    if (last.confirmed) throw EDatabaseError(QStringLiteral("对方已确认，不能再修改或撤回。"));
    return last;
}

std::unique_ptr<db::Cursor> updateLast(const ProcedureCall& call)
{
    const QString me = personOf(call);
    const QString no = textParam(call, "@InfoNo").trimmed();
    const QString text = checkedText(call, "@InfoText");
    ProcSql sql(call.connection());
    const LastMessage last = ownLast(sql, no, me);
    db::Transaction tx(call.connection());
    sql.execute(QStringLiteral("UPDATE TDA001 SET InfoText = ? WHERE InfoNo = ? AND Sn = ?"), {Variant(text), Variant(no), Variant(last.sn)});
    tx.commit();
    call.setReturnValue(0);
    return nullptr;
}

// Withdrawn, the message he had answered waits for him again.
std::unique_ptr<db::Cursor> deleteLast(const ProcedureCall& call)
{
    const QString me = personOf(call);
    const QString no = textParam(call, "@InfoNo").trimmed();
    ProcSql sql(call.connection());
    const LastMessage last = ownLast(sql, no, me);
    db::Transaction tx(call.connection());
    // The Sn becomes free again: after message 4 is withdrawn, the next reply reads 3 as the last
    // and takes 4. Withdrawing message 1 removes the conversation altogether.
    sql.execute(QStringLiteral("DELETE FROM TDA001 WHERE InfoNo = ? AND Sn = ?"), {Variant(no), Variant(last.sn)});
    // Example: 3 went from A to B, 4 is B's reply. When B withdraws 4, message 3 is unconfirmed
    // again. Had B written 3 as well, the test on ReceiveManNo would leave A's confirmation of it
    // alone. With Sn 1 withdrawn, Sn 0 matches no row.
    sql.execute(QStringLiteral("UPDATE TDA001 SET AffirmMark = NULL, AffirmTime = NULL WHERE InfoNo = ? AND Sn = ? AND ReceiveManNo = ?"),
                {Variant(no), Variant(last.sn - 1), Variant(me)});
    tx.commit();
    call.setReturnValue(0);
    return nullptr;
}

// A single note's state: first unanswered, then replied, then confirmed by its sender, which
// closes it.
struct Note {
    QString sender, receiver;
    bool replied = false, confirmed = false;
};

Note noteOf(ProcSql& sql, const ProcedureCall& call)
{
    // Sn IS NULL matters here: without it the ID of a conversation message would be accepted and
    // its AffirmTime, which there belongs to the receiver, could be set by the sender.
    auto row = sql.open(QStringLiteral("SELECT SendManNo, ReceiveManNo, RevertTime, AffirmTime FROM TDA001 WHERE ID = ? AND Sn IS NULL"),
                        {Variant(intParam(call, "@ID"))});
    if (!row->next()) throw EDatabaseError(QStringLiteral("短信息不存在。"));
    return {row->value(0).toStringOr(QString()).trimmed(), row->value(1).toStringOr(QString()).trimmed(), !row->value(2).isEmpty(), !row->value(3).isEmpty()};
}

std::unique_ptr<db::Cursor> replyNote(const ProcedureCall& call)
{
    const QString me = personOf(call);
    ProcSql sql(call.connection());
    const Note note = noteOf(sql, call);
    if (note.receiver != me) throw EDatabaseError(QStringLiteral("只有短信息的接收人才能回复。"));
    // Until the sender confirms, the receiver may reply again; the new text and time replace the
    // earlier ones.
    if (note.confirmed) throw EDatabaseError(QStringLiteral("发送人已确认，不能再回复。"));
    const QString text = checkedText(call, "@RevertInfoText");
    db::Transaction tx(call.connection());
    sql.execute(QStringLiteral("UPDATE TDA001 SET RevertTime = ?, RevertInfoText = ? WHERE ID = ?"),
                {Variant(BusinessClock::now()), Variant(text), Variant(intParam(call, "@ID"))});
    tx.commit();
    call.setReturnValue(0);
    return nullptr;
}

std::unique_ptr<db::Cursor> affirmNote(const ProcedureCall& call)
{
    const QString me = personOf(call);
    ProcSql sql(call.connection());
    const Note note = noteOf(sql, call);
    if (note.sender != me) throw EDatabaseError(QStringLiteral("只有短信息的发送人才能确认。"));
    // Only an answered note can be confirmed, since the confirmation acknowledges the reply, not
    // the note itself.
    if (!note.replied) throw EDatabaseError(QStringLiteral("对方尚未回复，不能确认。"));
    if (note.confirmed) throw EDatabaseError(QStringLiteral("该短信息已经确认。"));
    db::Transaction tx(call.connection());
    sql.execute(QStringLiteral("UPDATE TDA001 SET AffirmTime = ? WHERE ID = ?"), {Variant(BusinessClock::now()), Variant(intParam(call, "@ID"))});
    tx.commit();
    call.setReturnValue(0);
    return nullptr;
}

// What the operator reads of notes and conversations: his own alone.
std::unique_ptr<db::Cursor> userNotes(const ProcedureCall& call)
{
    const QString me = personOf(call);
    ProcSql sql(call.connection());
    call.setReturnValue(0);
    // Notes and conversation messages are not told apart here; the rows come from the view in
    // order of sending.
    return sql.open(QStringLiteral("SELECT * FROM VDA001 WHERE ReceiveManNo = ? OR SendManNo = ? ORDER BY SendTime"), {Variant(me), Variant(me)});
}

// The people he started conversations with (@Sent 1) or who started them with him, in the days given.
std::unique_ptr<db::Cursor> conversationPeople(const ProcedureCall& call)
{
    const QString me = personOf(call);
    const bool sent = intParam(call, "@Sent") != 0;
    // Only these two fixed column names are put into the SQL text; the person and the dates go in
    // as parameters. With @Sent 1 the list shows receivers of conversations he began, with 0 the
    // senders of those begun with him.
    const QString other = sent ? QStringLiteral("ReceiveManNo") : QStringLiteral("SendManNo");
    const QString mine = sent ? QStringLiteral("SendManNo") : QStringLiteral("ReceiveManNo");
    ProcSql sql(call.connection());
    call.setReturnValue(0);
    // Sn = 1 picks the opening message, so later replies do not make someone a starter. @From is
    // included and @To is not: to cover 1 to 3 May, pass 1 May and 4 May at midnight. The outer
    // join keeps people without an employee row, with an empty name.
    return sql.open(QStringLiteral("SELECT DISTINCT E.EmpNm, N.%1 AS EmpNo FROM TDA001 N LEFT OUTER JOIN TAF074 E ON E.EmpNo = N.%1 "
                                   "WHERE N.Sn = 1 AND N.%2 = ? AND N.SendTime >= ? AND N.SendTime < ? ORDER BY N.%1")
                        .arg(other, mine),
                    {Variant(me), call.param(QStringLiteral("@From")).value, call.param(QStringLiteral("@To")).value});
}

// His conversations with one person, newest first, with who spoke last and whether it was confirmed.
std::unique_ptr<db::Cursor> conversationsWith(const ProcedureCall& call)
{
    const QString me = personOf(call);
    const QString person = textParam(call, "@Person").trimmed();
    const bool sent = intParam(call, "@Sent") != 0;
    ProcSql sql(call.connection());
    call.setReturnValue(0);
    // L is the opening message, R the one with the highest Sn; in a conversation of one message
    // both are the same row. The date range and the order go by the opening, so a fresh reply does
    // not move an old conversation up.
    return sql.open(
        QStringLiteral("SELECT L.InfoNo, L.SendTime, R.SendManNo AS LastSender, R.AffirmTime FROM TDA001 L LEFT OUTER JOIN TDA001 R ON R.InfoNo = "
                       "L.InfoNo AND R.Sn = (SELECT MAX(B.Sn) FROM TDA001 B WHERE B.InfoNo = L.InfoNo) WHERE L.Sn = 1 AND L.SendManNo = ? AND "
                       "L.ReceiveManNo = ? AND L.SendTime >= ? AND L.SendTime < ? ORDER BY L.SendTime DESC"),
        {Variant(sent ? me : person), Variant(sent ? person : me), call.param(QStringLiteral("@From")).value, call.param(QStringLiteral("@To")).value});
}

// The messages of a conversation he is one of the two people of, in their order.
std::unique_ptr<db::Cursor> conversationText(const ProcedureCall& call)
{
    const QString me = personOf(call);
    const QString infoNo = textParam(call, "@InfoNo").trimmed();
    ProcSql sql(call.connection());
    // The query below does not filter by person, so this check is what keeps a conversation closed
    // to anyone but its two people.
    lastOf(sql, infoNo, me);
    call.setReturnValue(0);
    return sql.open(QStringLiteral("SELECT E.EmpNm AS SendMan, N.SendTime, N.InfoText, N.Sn FROM TDA001 N LEFT OUTER JOIN TAF074 E ON E.EmpNo = "
                                   "N.SendManNo WHERE N.InfoNo = ? AND N.Sn IS NOT NULL ORDER BY N.Sn"),
                    {Variant(infoNo)});
}

} // namespace

std::vector<ProcedureDefinition> noteProcedures()
{
    std::vector<ProcedureDefinition> out;
    // Parameter names must match those the functions read, and each entry declares @EmpNo because
    // every function starts by settling the person, using it when there is no client login.
    out.push_back({QStringLiteral("RDA001_StartConversation"),
                   {returnValue(), input("@ReceiveManNo", ftString, 20), input("@InfoText", ftMemo), output("@InfoNo", ftString, 50), input("@EmpNo", ftString, 20)},
                   startConversation});
    out.push_back({QStringLiteral("RDA001_Reply"), {returnValue(), input("@InfoNo", ftString, 50), input("@InfoText", ftMemo), input("@EmpNo", ftString, 20)}, reply});
    out.push_back({QStringLiteral("RDA001_Confirm"), {returnValue(), input("@InfoNo", ftString, 50), input("@EmpNo", ftString, 20)}, confirm});
    out.push_back({QStringLiteral("RDA001_UpdateLast"),
                   {returnValue(), input("@InfoNo", ftString, 50), input("@InfoText", ftMemo), input("@EmpNo", ftString, 20)}, updateLast});
    out.push_back({QStringLiteral("RDA001_DeleteLast"), {returnValue(), input("@InfoNo", ftString, 50), input("@EmpNo", ftString, 20)}, deleteLast});
    out.push_back({QStringLiteral("RDA001_ReplyNote"),
                   {returnValue(), input("@ID", ftInteger), input("@RevertInfoText", ftMemo), input("@EmpNo", ftString, 20)}, replyNote});
    out.push_back({QStringLiteral("RDA001_UserNotes"), {returnValue(), input("@EmpNo", ftString, 20)}, userNotes});
    out.push_back({QStringLiteral("RDA001_People"),
                   {returnValue(), input("@Sent", ftInteger), input("@From", ftDateTime), input("@To", ftDateTime), input("@EmpNo", ftString, 20)},
                   conversationPeople});
    out.push_back({QStringLiteral("RDA001_Conversations"),
                   {returnValue(), input("@Person", ftString, 20), input("@Sent", ftInteger), input("@From", ftDateTime), input("@To", ftDateTime),
                    input("@EmpNo", ftString, 20)},
                   conversationsWith});
    out.push_back({QStringLiteral("RDA001_ConversationText"), {returnValue(), input("@InfoNo", ftString, 50), input("@EmpNo", ftString, 20)},
                   conversationText});
    out.push_back({QStringLiteral("RDA001_AffirmNote"), {returnValue(), input("@ID", ftInteger), input("@EmpNo", ftString, 20)}, affirmNote});
    return out;
}

} // namespace orvia::procedures
