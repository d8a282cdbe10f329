/*
 * Runs three customer-side writes that each change many rows, and hands them to the registry as
 * definitions. Each handler takes its input by parameter name, settles who is calling and what he
 * may do, and only then opens its transaction. The target kind is written only inside the running
 * operation that covers the units, while the link import is called alone and so asks for the
 * operator's right itself. The message handler resolves its whole receiver list before it stores
 * anything. Rows that need a number draw it from a named counter inside the same transaction as
 * their inserts.
 */
#include "database/procedures/customers/CustomerProcedures.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/ProtectedTables.h"
#include "database/procedures/WriteRights.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"

#include <cmath>

namespace orvia::procedures {

namespace {

// Splits at commas, trims each piece and drops the blank ones, so "A1, ,B2" gives "A1" and "B2".
// Order and duplicates stay, and a blank text gives an empty list, which callers test for.
QStringList elements(const QString& list)
{
    QStringList out;
    for (const QString& item : list.split(u',', Qt::SkipEmptyParts))
        if (!item.trimmed().isEmpty()) out << item.trimmed();
    return out;
}

// The batch runs the operation the write belongs to; with its record numbers
// given, the keys written are among them.
void requireOperation(const char* kind, int handleNo, const QStringList& keys)
{
    // Without a rights context, or with one that does not check, the call passes. Otherwise both
    // the handle number and the kind must match, the kind without regard to case.
    WriteRights* rights = WriteRights::current();
    if (!rights || !rights->checks()) return;
    const OperationEntry* op = rights->operation();
    if (!op || op->handleNo != handleNo || op->blKindNo.compare(QLatin1String(kind), Qt::CaseInsensitive) != 0)
        throw EDatabaseError(QStringLiteral("该设置须在“%1”的操作之中进行。").arg(QLatin1String(kind)));
    // An operation that lists no record numbers accepts any key. One that lists them must contain
    // each key exactly as written, case included.
    for (const QString& key : keys)
        if (!op->billNos.isEmpty() && !op->billNos.contains(key))
            throw EDatabaseError(QStringLiteral("记录“%1”不在本次操作之中。").arg(key));
}

// The operator holds the operation (the procedure is its whole transaction).
void requireRight(const char* kind, int handleNo)
{
    WriteRights* rights = WriteRights::current();
    if (!rights || !rights->checks()) return;
    const RightsSnapshot& r = rights->rightsNow();
    // A kind that resolves to no object is refused just like a right the operator does not hold.
    const int object = r.objectOfKind(QLatin1String(kind));
    if (object <= 0 || !r.holds(object, handleNo)) throw EDatabaseError(noOperationRightMessage(r.objectName(object), r.handleName(handleNo)));
}

std::unique_ptr<db::Cursor> setTargetKind(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    const QStringList units = elements(textParam(call, "@Units"));
    const QString kind = textParam(call, "@Kind").trimmed();
    const int mode = intParam(call, "@Mode");
    // Set before the early return below, so an unknown kind or an empty unit list answers 0 and
    // writes nothing.
    call.setReturnValue(0);
    ProcSql sql(call.connection());
    // Two kinds of nothing are told apart here: no row means the kind does not exist, while a row
    // with a null list means a kind without managers, which is open to every operator.
    const std::optional<Variant> managers = sql.scalar(QStringLiteral("SELECT ManageManList FROM TAF072 WHERE DCustKindNo = ?"), {Variant(kind)});
    if (!managers || units.isEmpty()) return nullptr;
    // Whole elements: an operator "1" does not manage a kind of "11".
    const QStringList list = elements(managers->isNull() ? QString() : managers->toString());
    if (login && !login->isSuperUser() && !list.isEmpty() && !list.contains(login->handlerNo.trimmed()))
        throw EDatabaseError(QStringLiteral("当前用户不是该目标客户种类的管理员，不能进行设置！"));
    // Checks every unit, not just the first, against the operation's record numbers before any row
    // is touched.
    requireOperation("TAF071", 203, units);
    std::vector<Variant> args;
    for (const QString& u : units) args.push_back(Variant(u));
    db::Transaction tx(call.connection());
    if (mode == 2) {
        // The kind goes in front of the units because its mark comes first in the statement.
        // Cancelling removes only links to this kind; a unit linked to another kind keeps that
        // link.
        std::vector<Variant> withKind{Variant(kind)};
        withKind.insert(withKind.end(), args.begin(), args.end());
        sql.execute(QStringLiteral("DELETE FROM TAF073 WHERE DCustKindNo = ? AND CAUnitNo IN (%1)").arg(parameterMarks(int(units.size()))), withKind);
    } else {
        // A unit has one target kind: the new one takes the place of any other.
        sql.execute(QStringLiteral("DELETE FROM TAF073 WHERE CAUnitNo IN (%1)").arg(parameterMarks(int(units.size()))), args);
        // Runs after the delete above has cleared the units' old rows, in the same transaction, so
        // a unit moved from kind K1 to K2 ends with the K2 row alone.
        for (const QString& unit : units)
            sql.execute(QStringLiteral("INSERT INTO TAF073 (DCustKindNo, CAUnitNo) VALUES (?, ?)"), {Variant(kind), Variant(unit)});
    }
    tx.commit();
    return nullptr;
}

std::unique_ptr<db::Cursor> importEmpCustLinks(const ProcedureCall& call)
{
    requireClientLogin(call);
    call.setReturnValue(0);
    // The count starts at 0 so that the early return below already answers it. That return also
    // comes before the right is asked for, so an account set without deliveries gets 0 whatever
    // the operator's rights.
    call.param(QStringLiteral("@Count")).value = Variant(0);
    // The sales deliveries are the sales subsystem's; an account set without them has nothing to import.
    if (!hasOwnTable(call.connection(), QStringLiteral("TBC003"))) return nullptr;
    requireRight("TAD006", 201);
    const DateTime from = call.param(QStringLiteral("@From")).value.toDateTime();
    const DateTime to = call.param(QStringLiteral("@To")).value.toDateTime();
    // Whole days: from the start of the first to the start of the day after the last.
    const DateTime start = DateTime::fromQDate(from.date());
    // The end is exclusive: days 1 to 3 are searched from day 1 at 00:00 up to, but not including,
    // day 4 at 00:00, which keeps deliveries made late on day 3.
    const DateTime end = DateTime::fromQDate(to.date().addDays(1));
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    // Grouping gives one row per salesman and unit however many deliveries they share, with the
    // latest operation time as the start of the link. Pairs already in TAD006 are left out, so a
    // second run over the same days does not link them again.
    auto pairs = sql.open(QStringLiteral("SELECT S.EmpNo, S.CAUnitNo, MAX(S.OperationDt) AS OperationDt FROM TBC003 S "
                                         "WHERE S.bldt >= ? AND S.bldt < ? AND S.SquareManTypeNo = 'WLDW' "
                                         "AND S.EmpNo IS NOT NULL AND S.CAUnitNo IS NOT NULL "
                                         "AND NOT EXISTS (SELECT 1 FROM TAD006 L WHERE L.EmpNo = S.EmpNo AND L.CustNo = S.CAUnitNo) "
                                         "GROUP BY S.EmpNo, S.CAUnitNo ORDER BY S.EmpNo, S.CAUnitNo"),
                          {Variant(start), Variant(end)});
    struct Pair {
        Variant emp, unit, started;
    };
    std::vector<Pair> found;
    while (pairs->next()) found.push_back({pairs->value(0), pairs->value(1), pairs->value(2)});
    // The pairs are copied out and the cursor is released before the inserts use the same
    // connection. The size of the list is also needed beforehand, to draw all the numbers at once.
    pairs.reset();
    if (!found.empty()) {
        // One draw reserves the whole block, and the result is taken as its last number. With 3
        // pairs and a result of 50, number starts at 47 and the rows get 48, 49 and 50. The step
        // is skipped for an empty list, so no draw of zero is made.
        int64_t number = drawCounter(call.connection(), QStringLiteral("inc|tad006"), int64_t(found.size())) - int64_t(found.size());
        // The employee is passed twice, once for the link and once for the department lookup. Of
        // several departments in state 1 the lowest number is taken; with none, MIN yields null
        // and the link is stored without a department.
        for (const Pair& p : found)
            sql.execute(QStringLiteral("INSERT INTO TAD006 (BlNo, EmpNo, CustNo, DeptNo, Start1Dt, AutoMark) VALUES (?, ?, ?, "
                                       "(SELECT MIN(D.DeptNo) FROM TAF183 D WHERE D.EmpNo = ? AND D.StopUseState = 1), ?, 1)"),
                        {Variant(++number), p.emp, p.unit, p.emp, p.started});
    }
    tx.commit();
    call.param(QStringLiteral("@Count")).value = Variant(int(found.size()));
    return nullptr;
}

// When a short message is to go: the day of @SendDate at the time of day of
// @SendTime; Null (at once) without a day.
Variant scheduledTime(const ProcedureCall& call)
{
    const Variant day = call.param(QStringLiteral("@SendDate")).value;
    // A day serial below 1 counts as no day, so a time given alone does not schedule anything.
    if (day.isEmpty() || day.toDateTime().serial() < 1) return Variant::null();
    const Variant time = call.param(QStringLiteral("@SendTime")).value;
    const double timeOfDay = time.isEmpty() ? 0 : time.toDateTime().serial() - std::floor(time.toDateTime().serial());
    // The whole part of a serial is the day and the fraction the time. A day of 45000.75 with a
    // time of 2.5 gives 45000 + 0.5, noon of that day; without a time it is midnight.
    return Variant(DateTime(std::floor(day.toDateTime().serial()) + timeOfDay));
}

// "RDA002_InterfaceSendMess;1": a message of the operator to each receiver
// of the list. "*" + number is a short message, stored unsent in TDA003 for a
// gateway to take (at @SendDate/@SendTime when given); the number is an
// employee's, whose short-message number is looked up, or a mobile number
// itself. "#" + employee number is an internal message, put at once into his
// box (TDA006). The sender is the operator's own employee: only the super
// user sends in another's name.
std::unique_ptr<db::Cursor> interfaceSendMess(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    const QString text = textParam(call, "@InfoText");
    const QStringList receivers = elements(textParam(call, "@ReManList"));
    if (text.trimmed().isEmpty()) throw EDatabaseError(QStringLiteral("短信内容不能为空。"));
    if (receivers.isEmpty()) throw EDatabaseError(QStringLiteral("没有接收人，不能发送。"));
    ProcSql sql(call.connection());
    struct Receiver {
        bool shortMessage;
        QString man, mobile;
    };
    // Receivers are resolved completely before the transaction starts, so one bad entry refuses
    // the whole message before anything is written or a number is drawn.
    std::vector<Receiver> out;
    for (const QString& r : receivers) {
        // The first character is the marker and the rest the number: "*1001" is a short message to
        // 1001, while "*" alone or "1001" without a marker is refused.
        const QString rest = r.mid(1).trimmed();
        if ((!r.startsWith(u'*') && !r.startsWith(u'#')) || rest.isEmpty()) throw EDatabaseError(QStringLiteral("接收人“%1”无效。").arg(r));
        const bool employee = sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TAF074 WHERE EmpNo = ?"), {Variant(rest)}).value_or(Variant(0)).toInt() > 0;
        if (r.startsWith(u'#')) {
            if (!employee) throw EDatabaseError(QStringLiteral("接收人“%1”不是本系统的员工。").arg(rest));
            out.push_back({false, rest, {}});
            continue;
        }
        QString mobile = rest;
        if (employee) {
            // MIN settles on one number when several are registered. With none it still returns a
            // row, holding null, which becomes the empty text refused below.
            mobile = sql.scalar(QStringLiteral("SELECT MIN(MessageReg) FROM VAX017_MobileNo WHERE ManNo = ?"), {Variant(rest)})
                         .value_or(Variant()).toStringOr(QString()).trimmed();
            if (mobile.isEmpty()) throw EDatabaseError(QStringLiteral("员工“%1”没有登记手机号，不能发送短信。").arg(rest));
        }
        out.push_back({true, employee ? rest : mobile, mobile});
    }
    QString sender = textParam(call, "@SendManNo").trimmed();
    // The given sender stands only for the super user or when there is no login. A super user who
    // leaves it empty sends under his own number.
    if (login && (sender.isEmpty() || !login->isSuperUser())) sender = login->handlerNo.trimmed();
    const Variant sendAt = scheduledTime(call);
    const DateTime now = BusinessClock::now();
    db::Transaction tx(call.connection());
    // One number joins the message head in TDA002 with all its receiver rows.
    const QString no = QString::number(drawCounter(call.connection(), QStringLiteral("inc|tda002")));
    bool internal = false;
    // A single internal receiver is enough to mark the head as sent now, since that message is
    // delivered at once. The short messages of the same list still keep their planned time in
    // their own rows.
    for (const Receiver& r : out) internal = internal || !r.shortMessage;
    sql.execute(QStringLiteral("INSERT INTO TDA002 (InfoNo, InfoKind, SendManNo, SendManType, InfoText, RegTime, SendTime) VALUES (?, 0, ?, 1, ?, ?, ?)"),
                {Variant(no), Variant(sender), Variant(text), Variant(now), internal ? Variant(now) : sendAt});
    for (const Receiver& r : out) {
        if (r.shortMessage)
            sql.execute(QStringLiteral("INSERT INTO TDA003 (InfoNo, ReceiveManNo, ReceiveManType, MobileNo, SendResult, PlanSendTime) VALUES (?, ?, ?, ?, 0, ?)"),
                        {Variant(no), Variant(r.man), Variant(r.man == r.mobile ? 3 : 1), Variant(r.mobile), sendAt});
        else
            sql.execute(QStringLiteral("INSERT INTO TDA006 (InfoNo, ReceiveManNo, ReceiveManType, ReceiveManHandleType, IfBrowse) VALUES (?, ?, 1, 1, 1)"),
                        {Variant(no), Variant(r.man)});
    }
    tx.commit();
    call.param(QStringLiteral("@InfoNo")).value = Variant(no);
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

// The handlers fetch parameters by these names, so a name changed here must be changed in its
// handler too.
std::vector<ProcedureDefinition> customerProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("SetTargetKind"),
                   {returnValue(), input("@Units", ftString, 8000), input("@Kind", ftString, 20), input("@Mode", ftInteger)},
                   setTargetKind});
    out.push_back({QStringLiteral("ImportEmpCustLinks"),
                   {returnValue(), input("@From", ftDateTime), input("@To", ftDateTime), output("@Count", ftInteger)},
                   importEmpCustLinks});
    out.push_back({QStringLiteral("RDA002_InterfaceSendMess"),
                   {returnValue(), input("@SendManNo", ftString, 20), input("@InfoText", ftString, 8000), input("@ReManList", ftString, 1000),
                    input("@SendDate", ftDateTime), input("@SendTime", ftDateTime), input("@SendDateTime", ftString, 20),
                    output("@InfoNo", ftString, 50)},
                   interfaceSendMess});
    return out;
}

} // namespace orvia::procedures
