#include "database/procedures/AccountSetProcedures.h"
#include "platform/core/BusinessClock.h"
#include "database/procedures/ActingOperator.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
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

Bill billOf(const ProcedureCall& call)
{
    Bill b{textParam(call, "@BlKindNo").trimmed(), textParam(call, "@BlNo").trimmed()};
    if (b.kind.isEmpty() || b.number.isEmpty()) throw EDatabaseError(QStringLiteral("转入往来需要单据种类和单据编号"));
    return b;
}

// The bill's net amount as its list shows it (a delivery's lines less its
// rebates); none for a kind whose amount the pool does not take from a list.
std::optional<Variant> netAmountOf(ProcSql& sql, const QString& blKindNo, const QString& blNo)
{
    const auto listedIn = [&](const char* prefix) { return blKindNo.startsWith(QLatin1String(prefix), Qt::CaseInsensitive); };
    const QString view = listedIn("TBC003") ? QStringLiteral("VBC003") : listedIn("TBC001") ? QStringLiteral("VBC001") : QString();
    if (view.isEmpty()) return std::nullopt;
    const auto sum = sql.scalar(QStringLiteral("SELECT TxSum FROM %1 WHERE BlKindNo = ? AND BlNo = ?").arg(view), {blKindNo, blNo});
    if (!sum) return std::nullopt;
    return sum->isNull() ? Variant(Currency()) : Variant(sum->toCurrency());
}

} // namespace

// The bill's pool entry: kept when it is there (its time of change renewed),
// else made with a new entry number. It carries the bill's net amount and
// what of it is open: a changed amount moves the open amount by as much, so
// what was settled stays settled.
QString enterBillPool(db::Connection& connection, const QString& blKindNo, const QString& blNo)
{
    ProcSql sql(connection);
    const DateTime now = BusinessClock::now();
    const std::optional<Variant> amount = netAmountOf(sql, blKindNo, blNo);
    if (const auto no = sql.scalar(QStringLiteral("SELECT CANo FROM TCC010 WHERE BlKindNo = ? AND BlNo = ? ORDER BY ID"),
                                   {blKindNo, blNo})) {
        sql.execute(QStringLiteral("UPDATE TCC010 SET ChangeTime = ? WHERE BlKindNo = ? AND BlNo = ?"), {now, blKindNo, blNo});
        if (amount)
            sql.execute(QStringLiteral("UPDATE TCC010 SET NoVerifySum = CASE WHEN NoVerifySum IS NULL OR Sum IS NULL THEN ? "
                                       "ELSE NoVerifySum + ? - Sum END, Sum = ? WHERE BlKindNo = ? AND BlNo = ?"),
                        {*amount, *amount, *amount, blKindNo, blNo});
        return no->toString();
    }
    const QString caNo = QStringLiteral("CA") + QString::number(drawCounter(connection, QStringLiteral("pool|cano")))
                                                    .rightJustified(8, u'0');
    const Variant sum = amount ? *amount : Variant::null();
    sql.execute(QStringLiteral("INSERT INTO TCC010 (BlKindNo, BlNo, CANo, EnterTime, ChangeTime, Sum, NoVerifySum) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {blKindNo, blNo, caNo, now, now, sum, sum});
    return caNo;
}

void removeBillPool(db::Connection& connection, const QString& blKindNo, const QString& blNo)
{
    ProcSql(connection).execute(QStringLiteral("DELETE FROM TCC010 WHERE BlKindNo = ? AND BlNo = ?"), {blKindNo, blNo});
}

namespace {

ProcedureBody poolBody(bool remove)
{
    return [remove](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
        const Bill b = billOf(call);
        if (remove) {
            removeBillPool(call.connection(), b.kind, b.number);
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
    const bool ended = !instance.isEmpty() &&
                       sql.scalar(QStringLiteral("SELECT LoginInstanceId FROM TAS060_Ended WHERE LoginInstanceId = ?"), {instance});
    call.setReturnValue(ended ? 1 : 0);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> poolProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("CA_Etner;1"), poolParameters(), poolBody(false)});
    out.push_back({QStringLiteral("CA_Update;1"), poolParameters(), poolBody(false)});
    out.push_back({QStringLiteral("CA_Delete;1"), poolParameters(), poolBody(true)});
    out.push_back({QStringLiteral("RAS060;1"),
                   {returnValue(), input("@LoginInstanceId", ftString, 40), input("@BlKindNo", ftString, 30),
                    input("@BlNo", ftString, 30), input("@Operation", ftString, 100), input("@OperTime", ftDateTime),
                    input("@Note", ftString, 2000)},
                   writeLog});
    out.back().confinedToItsTransaction = true;
    return out;
}

} // namespace orvia::procedures
