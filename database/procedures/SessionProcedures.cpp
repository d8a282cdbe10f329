/*
 * Server-side handlers for procedures that clients call by name, covering sessions in TAS069,
 * presence rows in TDA013, the login address check and password changes. A handler takes its
 * operator from requireClientLogin, runs its SQL on the call's connection and answers through the
 * return value and output parameters; none returns a cursor. Registration comes first: removing by
 * mark and the two presence updates find their row by the mark stored then. The address check runs
 * from loginAddressAllowed through AddressListHolds to NormalizeIPAddress, whose EConvertError
 * becomes a refusal. The table at the end ties the names and parameter lists to the handlers.
 */
#include "database/procedures/SessionProcedures.h"
#include "platform/core/BusinessClock.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/PasswordVerifier.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"

#include <QRegularExpression>

namespace orvia::procedures {

namespace {

// These numbers go out unchanged as the procedure's return value, so callers depend on them and
// they cannot be renumbered here alone.
enum SessionAnswer { Registered = 0, OnlineElsewhere = 1, OnlineHere = 2 };

// The operator is online when a session of his is registered: on another
// computer (1), or on this one from an earlier run (2). Only an answer of 0
// registers this run.
std::unique_ptr<db::Cursor> registerSession(const ProcedureCall& call)
{
    const auto login = requireClientLogin(call);
    // A call without a login works on the rows of LoginID 0. @HandlerNo is only stored in the row
    // and does not choose the operator.
    const int loginId = login ? login->loginId : 0;
    ProcSql sql(call.connection());
    const QString computer = textParam(call, "@ComputerName");
    const QString product = textParam(call, "@PrdNo");
    auto rows = sql.open(QStringLiteral("SELECT ComputerName FROM TAS069 WHERE LoginID = ? AND PrdNo = ?"), {loginId, product});
    int answer = Registered;
    while (rows->next()) {
        // One row from another computer settles the answer, whatever was read before it. For
        // computer "pc1" and the rows "PC1", "PC2", the first gives OnlineHere, then the second
        // turns it into OnlineElsewhere and ends the loop.
        if (rows->getString(0).compare(computer, Qt::CaseInsensitive) != 0) {
            answer = OnlineElsewhere;
            break;
        }
        answer = OnlineHere;
    }
    // Ends the read before the INSERT uses the same connection.
    rows.reset();
    if (answer == Registered) {
        sql.execute(QStringLiteral("INSERT INTO TAS069 (ApplicationMark, LoginID, HandlerNm, ComputerName, IPAddress, "
                                   "HandleSys, PrdNo, VersionInfo, LoginTime) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {textParam(call, "@ApplicationMark"), loginId, textParam(call, "@HandlerNo"), computer,
                     call.client() ? call.client()->peerAddress() : textParam(call, "@IPAddress"),
                     textParam(call, "@HandleSys"), product, textParam(call, "@VersionInfo"), BusinessClock::now()});
    }
    call.setReturnValue(answer);
    return nullptr;
}

// An empty mark removes every session of the operator for the product; a mark
// removes that run's session.
std::unique_ptr<db::Cursor> removeSession(const ProcedureCall& call)
{
    const auto login = requireClientLogin(call);
    const int loginId = login ? login->loginId : 0;
    ProcSql sql(call.connection());
    const QString mark = textParam(call, "@ApplicationMark");
    // The product counts only for an empty mark. LoginID stands in both conditions, so a mark
    // belonging to another operator's session deletes nothing, and the call still answers 0.
    if (mark.isEmpty())
        sql.execute(QStringLiteral("DELETE FROM TAS069 WHERE LoginID = ? AND PrdNo = ?"), {loginId, textParam(call, "@PrdNo")});
    else
        sql.execute(QStringLiteral("DELETE FROM TAS069 WHERE LoginID = ? AND ApplicationMark = ?"), {loginId, mark});
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

// Whether the super user or an operator whose login is not limited to
// addresses, or one whose address list holds the address the data server sees.
bool loginAddressAllowed(db::Connection& connection, int loginId, const QString& peer)
{
    // Passed before any query, so neither the function's setting nor a missing address list can
    // shut this operator out.
    if (loginId == 1) return true;
    ProcSql sql(connection);
    const auto state = sql.scalar(QStringLiteral("SELECT StopUseState FROM TAS115 WHERE FunctionNo = '83'"));
    // A missing row and a NULL state count as off, just as 0 does, and then no address list is
    // read.
    if (!state || state->isNull() || state->toInt() == 0) return true;
    const auto list = sql.scalar(QStringLiteral("SELECT ipaddress FROM TAQ005 WHERE LoginID = ?"), {loginId});
    try {
        // An operator without a row in TAQ005 and an unknown peer address are both refused once
        // the function is on.
        return list && !peer.isEmpty() && AddressListHolds(list->toString(), peer);
    } catch (const EConvertError&) {
        // A part that is no number, in the peer or in an entry reached before a match, ends as a
        // refusal instead of an error for the caller.
        return false;
    }
}

namespace {

// LoginVerify refuses a login from outside the operator's list already; this
// answers the same question for a process logged in, and logs out a refused one.
std::unique_ptr<db::Cursor> checkLoginAddress(const ProcedureCall& call)
{
    const auto login = requireClientLogin(call);
    // Refused is the starting answer, so the early return for a call without a login leaves
    // @Allowed at 0. The return value is 0 either way; callers must read @Allowed.
    call.param(QStringLiteral("@Allowed")).value = 0;
    call.setReturnValue(0);
    if (!login) return nullptr;
    const bool allowed =
        loginAddressAllowed(call.connection(), login->loginId, call.client() ? call.client()->peerAddress() : QString());
    if (!allowed && call.client()) call.client()->record(std::nullopt);
    call.param(QStringLiteral("@Allowed")).value = allowed ? 1 : 0;
    return nullptr;
}

// @Result: 0 changed; 1 no such operator; 2 the old password is wrong; 3 the
// new digest is no digest; 4 another operator's password without being the super user.
std::unique_ptr<db::Cursor> setPassword(const ProcedureCall& call)
{
    // Every outcome leaves through here: the return value stays 0 and only @Result tells success
    // from refusal.
    auto answer = [&](int result) -> std::unique_ptr<db::Cursor> {
        call.param(QStringLiteral("@Result")).value = result;
        call.setReturnValue(0);
        return nullptr;
    };
    const auto login = requireClientLogin(call);
    int target = login ? login->loginId : 0;
    const QString asked = textParam(call, "@LoginID");
    if (!asked.trimmed().isEmpty()) target = intParam(call, "@LoginID");
    // A blank @LoginID means the caller himself. For login 7, blank gives target 7 and own is
    // true; "9" gives target 9 and own is false. A call without a login counts as own, so it has
    // to bring the old password.
    const bool own = !login || target == login->loginId;
    // Tested before the lookup, so an ordinary operator gets 4 whether or not the other LoginID
    // exists.
    if (!own && !login->isSuperUser()) return answer(4);
    // Lowercase only: the same digest in capitals is answered with 3.
    static const QRegularExpression digest(QStringLiteral("^[0-9a-f]{32}$"));
    const QString next = textParam(call, "@NewPassword");
    if (!digest.match(next).hasMatch()) return answer(3);
    ProcSql sql(call.connection());
    // Has to precede the password check, which answers 2 for a missing verifier as well; otherwise
    // an unknown operator could not be told from a wrong password.
    if (!sql.scalar(QStringLiteral("SELECT LoginID FROM TAQ005 WHERE LoginID = ?"), {target})) return answer(1);
    // The super user needs no old password for someone else, but does need it for his own.
    if (own) {
        const auto verifier = storedPasswordVerifier(call.connection(), target);
        if (!verifier || !checkPasswordVerifier(*verifier, textParam(call, "@OldPassword"))) return answer(2);
    }
    setOperatorPassword(call.connection(), target, next);
    return answer(0);
}

// The run's presence row (TDA013): a new run of an employee takes the
// forwarding marks of his last run and gives back the two transmit marks.
// The employee is the session's operator, the address the one the data
// server sees; only an in-process call names them itself.
std::unique_ptr<db::Cursor> registerOnline(const ProcedureCall& call)
{
    const auto login = requireClientLogin(call);
    const QString employee = login ? login->handlerNo : textParam(call, "@CurrEmpNo");
    const QString mark = textParam(call, "@ApplicationGUID").trimmed();
    // Set before the first return, so a call answered with 1 still gives back defined marks.
    call.param(QStringLiteral("@OnLineTrMark")).value = 0;
    call.param(QStringLiteral("@OffLineTrMark")).value = 0;
    if (mark.isEmpty() || employee.isEmpty()) {
        call.setReturnValue(1);
        return nullptr;
    }
    ProcSql sql(call.connection());
    // Kept in the order of the SELECT and the INSERT: online send, offline send, online transmit,
    // offline transmit. The two outputs at the end rely on this by reading places 2 and 3.
    int marks[4] = {0, 0, 0, 0};
    DateTime latest;
    bool found = false;
    auto rows = sql.open(QStringLiteral("SELECT CheckInTime, OnlineSendInfoMark, OfflineSendInfoMark, OnlineTransmitInfoMark, "
                                        "OfflineTransmitInfoMark FROM TDA013 WHERE EmpNo = ?"),
                         {employee});
    while (rows->next()) {
        const DateTime at = rows->isNull(0) ? DateTime() : rows->getDateTime(0);
        // Keeps the marks of the latest check-in. The first row is taken whatever its time, since
        // latest holds nothing real until then; on equal times the row read first stays. With
        // 09:00, 11:00 and 10:00 the second row's marks win and the third is skipped.
        if (found && at <= latest) continue;
        found = true;
        latest = at;
        // Column 0 is the check-in time, so mark i sits in column i + 1; NULL counts as 0.
        for (int i = 0; i < 4; ++i) marks[i] = rows->isNull(i + 1) ? 0 : int(rows->getInt64(i + 1));
    }
    rows.reset();
    // Must follow the read: a run registering again under the same mark would otherwise lose the
    // marks it is about to carry over. Deleting first leaves one row for the mark after the
    // INSERT; the employee's rows under other marks stay.
    sql.execute(QStringLiteral("DELETE FROM TDA013 WHERE ApplicationMark = ?"), {mark});
    sql.execute(QStringLiteral("INSERT INTO TDA013 (ApplicationMark, EmpNo, IPAddress, SysMark, OnlineMark, CheckInTime, "
                               "OnlineSendInfoMark, OfflineSendInfoMark, OnlineTransmitInfoMark, OfflineTransmitInfoMark) "
                               "VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, ?)"),
                {mark, employee, call.client() ? call.client()->peerAddress() : textParam(call, "@IPAddress"),
                 intParam(call, "@SysMark"), BusinessClock::now(), marks[0], marks[1], marks[2], marks[3]});
    call.param(QStringLiteral("@OnLineTrMark")).value = marks[2];
    call.param(QStringLiteral("@OffLineTrMark")).value = marks[3];
    call.setReturnValue(0);
    return nullptr;
}

// The run reports in: online again, as of now. Another operator's run is not his to report.
std::unique_ptr<db::Cursor> notifyOnline(const ProcedureCall& call)
{
    const auto login = requireClientLogin(call);
    ProcSql sql(call.connection());
    const QString mark = textParam(call, "@ApplicationGUID");
    const int64_t changed =
        login ? sql.execute(QStringLiteral("UPDATE TDA013 SET OnlineMark = 1, CheckInTime = ? WHERE ApplicationMark = ? AND EmpNo = ?"),
                            {BusinessClock::now(), mark, login->handlerNo})
              : sql.execute(QStringLiteral("UPDATE TDA013 SET OnlineMark = 1, CheckInTime = ? WHERE ApplicationMark = ?"),
                            {BusinessClock::now(), mark});
    // 1 means that no row matched: the mark is not registered, or it belongs to another employee.
    // No row is created here.
    call.setReturnValue(changed > 0 ? 0 : 1);
    return nullptr;
}

// One mark of the operator's own run: a forwarding mark, or OnlineMark (with
// the time of the change). The column is one of those five, never any other.
std::unique_ptr<db::Cursor> setOnlineMark(const ProcedureCall& call)
{
    // OnlineMark must stay first, because place 0 is what adds the check-in time below. The match
    // is case-sensitive.
    static const QStringList columns{QStringLiteral("OnlineMark"), QStringLiteral("OnlineSendInfoMark"),
                                     QStringLiteral("OfflineSendInfoMark"), QStringLiteral("OnlineTransmitInfoMark"),
                                     QStringLiteral("OfflineTransmitInfoMark")};
    const auto login = requireClientLogin(call);
    const qsizetype at = columns.indexOf(textParam(call, "@MarkName").trimmed(), 0);
    if (at < 0) throw EDatabaseError(QStringLiteral("没有标志“%1”。").arg(textParam(call, "@MarkName")));
    // The name put into the SQL text comes from the list, not from the parameter, since a column
    // name cannot be bound as an argument.
    const QString column = columns[at];
    // Any value but 0 is stored as 1, so 5 becomes 1.
    const int value = intParam(call, "@Value") ? 1 : 0;
    QString text = QStringLiteral("UPDATE TDA013 SET %1 = ?").arg(column);
    // Arguments must be added in the order of the question marks: value, time (OnlineMark only),
    // run mark, then employee (with a login only).
    std::vector<Variant> args{value};
    if (at == 0) {
        text += QStringLiteral(", CheckInTime = ?");
        args.push_back(BusinessClock::now());
    }
    text += QStringLiteral(" WHERE ApplicationMark = ?");
    args.push_back(textParam(call, "@ApplicationGUID"));
    if (login) {
        text += QStringLiteral(" AND EmpNo = ?");
        args.push_back(login->handlerNo);
    }
    const int64_t changed = ProcSql(call.connection()).execute(text, std::span<const Variant>(args));
    call.setReturnValue(changed > 0 ? 0 : 1);
    return nullptr;
}

} // namespace

QString NormalizeIPAddress(const QString& text)
{
    QStringList parts = text.split(u'.');
    if (!parts.isEmpty() && parts.last().trimmed().isEmpty()) parts.removeLast();
    QStringList out;
    for (const QString& p : parts) {
        bool ok = false;
        // Base 10 keeps a leading zero from meaning octal: "010" is 10, not 8.
        const int n = p.trimmed().toInt(&ok, 10);
        if (!ok) throw EConvertError(QStringLiteral("“%1”不是有效的整数值").arg(p));
        out << QString::number(n);
    }
    return out.join(u'.');
}

bool AddressListHolds(const QString& list, const QString& address)
{
    QString wanted = address.trimmed();
    if (wanted.startsWith(u"::ffff:", Qt::CaseInsensitive)) wanted = wanted.sliced(7);
    if (wanted == u"::1") wanted = QStringLiteral("127.0.0.1");
    // Other IPv6 forms raise here, even for an empty list, so a caller must be ready for
    // EConvertError.
    wanted = NormalizeIPAddress(wanted);
    static const QRegularExpression braced(QStringLiteral("\\{([^}]*)\\}"));
    for (auto it = braced.globalMatch(list); it.hasNext();) {
        const QString entry = it.next().captured(1).trimmed();
        if (!entry.isEmpty() && NormalizeIPAddress(entry) == wanted) return true;
    }
    return false;
}

std::vector<ProcedureDefinition> sessionProcedures()
{
    // The handlers look parameters up by these names, so a rename must be made in both places.
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("RAS069;1"),
                   {returnValue(), input("@ApplicationMark", ftString, 200), input("@HandlerNo", ftString, 20),
                    input("@ComputerName", ftString, 50), input("@IPAddress", ftString, 20), input("@HandleSys", ftString, 50),
                    input("@PrdNo", ftString, 20), input("@VersionInfo", ftString, 20)},
                   registerSession});
    out.push_back({QStringLiteral("RAS069_1;1"),
                   {returnValue(), input("@ApplicationMark", ftString, 200), input("@HandlerNo", ftString, 50),
                    input("@PrdNo", ftString, 20)},
                   removeSession});
    out.push_back({QStringLiteral("RDA013_RegOnLine;1"),
                   {returnValue(), input("@ApplicationGUID", ftString, 50), input("@CurrEmpNo", ftString, 20),
                    input("@IPAddress", ftString, 50), input("@SysMark", ftInteger), output("@OnLineTrMark", ftInteger),
                    output("@OffLineTrMark", ftInteger)},
                   registerOnline});
    out.push_back({QStringLiteral("RDA013_NotifyOnLine;1"),
                   {returnValue(), input("@ApplicationGUID", ftString, 50), input("@IfReLogin", ftInteger)},
                   notifyOnline});
    out.push_back({QStringLiteral("RDA013_SetMark;1"),
                   {returnValue(), input("@ApplicationGUID", ftString, 50), input("@MarkName", ftString, 50),
                    input("@Value", ftInteger)},
                   setOnlineMark});
    // Takes no address from the caller: the handler uses the peer address of the connection.
    out.push_back({QStringLiteral("CheckLoginAddress;1"), {returnValue(), output("@Allowed", ftInteger)}, checkLoginAddress});
    out.push_back({QStringLiteral("SetOperatorPassword;1"),
                   {returnValue(), input("@LoginID", ftInteger), input("@OldPassword", ftString, 70),
                    input("@NewPassword", ftString, 70), output("@Result", ftInteger)},
                   setPassword});
    return out;
}

} // namespace orvia::procedures
