/*
 * Offers the procedures that write or remove a bill's entry in the pool, and one that logs an
 * operation. The pool procedures share one body, which reads the bill's kind and number and passes
 * them to the entry functions of the current namespace. The two exported functions do the same for
 * C++ callers that already have a connection. The log procedure stands apart: it stores a row and
 * tells the client through its return value whether its login instance has ended.
 */
#include "database/procedures/AccountSetProcedures.h"
#include "platform/core/BusinessClock.h"
#include "database/procedures/ActingOperator.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/current/EntryRule.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"

#include <optional>

namespace orvia::procedures {

namespace {

std::vector<ProcedureParameter> poolParameters()
{
    return {returnValue(), input("@BlKindNo", ftString, 30), input("@BlNo", ftString, 30), output("@CANo", ftString, 30)};
}

struct Bill {
    QString kind;
    QString number;
};

// Both parts are needed to name a bill, so a blank one raises an error before anything is written
// or removed.
Bill billOf(const ProcedureCall& call)
{
    Bill b{textParam(call, "@BlKindNo").trimmed(), textParam(call, "@BlNo").trimmed()};
    if (b.kind.isEmpty() || b.number.isEmpty()) throw EDatabaseError(QStringLiteral("转入往来需要单据种类和单据编号"));
    return b;
}

} // namespace

// The pool keeps one entry per bill by the entry rule: made from the bill,
// in step with it while nothing of it is verified, paid or adjusted.
QString enterBillPool(db::Connection& connection, const QString& blKindNo, const QString& blNo)
{
    return current::writeBillEntry(connection, blKindNo, blNo);
}

void removeBillPool(db::Connection& connection, const QString& blKindNo, const QString& blNo)
{
    current::removeBillEntries(connection, blKindNo, blNo);
}

namespace {

ProcedureBody poolBody(bool remove)
{
    // The flag is captured by value because the returned body runs after poolBody() has ended.
    return [remove](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
        const Bill b = billOf(call);
        if (remove) {
            removeBillPool(call.connection(), b.kind, b.number);
            // No entry is left to name after a removal, so the output is set to null instead of
            // keeping what the caller passed in.
            call.param(QStringLiteral("@CANo")).value = Variant::null();
        } else {
            call.param(QStringLiteral("@CANo")).value = enterBillPool(call.connection(), b.kind, b.number);
        }
        call.setReturnValue(0);
        return nullptr;
    };
}

// Records the entry with the client's logged-in operator; answers 1 when the
// login instance has been told to end.
std::unique_ptr<db::Cursor> writeLog(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    ProcSql sql(call.connection());
    const QString instance = textParam(call, "@LoginInstanceId");
    const Variant& when = call.param(QStringLiteral("@OperTime")).value;
    // An empty parameter is stored as NULL, not as empty text.
    auto text = [&](const char* name) {
        const Variant& v = call.param(QString::fromLatin1(name)).value;
        return v.isEmpty() ? Variant::null() : Variant(v.toString());
    };
    // Nothing waits for the row: inside a transaction it goes with what is sent next.
    sql.executeDeferred(QStringLiteral("INSERT INTO TAS060 (LoginInstanceId, LoginID, BlKindNo, BlNo, Operation, OperTime, Note) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {instance, login ? Variant(login->loginId) : Variant::null(), text("@BlKindNo"), text("@BlNo"),
                         text("@Operation"), when.isEmpty() ? Variant(BusinessClock::now()) : Variant(when.toDateTime()),
                         text("@Note")});
    // An empty instance id skips the query and counts as not ended. Otherwise a row in
    // TAS060_Ended is enough, whatever else it holds.
    const bool ended = !instance.isEmpty() &&
                       sql.scalar(QStringLiteral("SELECT LoginInstanceId FROM TAS060_Ended WHERE LoginInstanceId = ?"), {instance});
    call.setReturnValue(ended ? 1 : 0);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> poolProcedures()
{
    std::vector<ProcedureDefinition> out;
    // Entering and updating run the same body, since writeBillEntry() both makes the entry and
    // keeps it in step with the bill.
    out.push_back({QStringLiteral("CA_Etner;1"), poolParameters(), poolBody(false)});
    out.push_back({QStringLiteral("CA_Update;1"), poolParameters(), poolBody(false)});
    out.push_back({QStringLiteral("CA_Delete;1"), poolParameters(), poolBody(true)});
    out.push_back({QStringLiteral("RAS060;1"),
                   {returnValue(), input("@LoginInstanceId", ftString, 40), input("@BlKindNo", ftString, 30),
                    input("@BlNo", ftString, 30), input("@Operation", ftString, 100), input("@OperTime", ftDateTime),
                    input("@Note", ftString, 2000)},
                   writeLog});
    // This marks the log procedure only because it was pushed last; a definition added in between
    // would take the flag instead.
    out.back().confinedToItsTransaction = true;
    return out;
}

} // namespace orvia::procedures
