// Print permits are taken, used and given back on the server, in one
// transaction each, so that a bill granted one more print is printed once
// however many workstations try at the same moment:
// - "ClaimPrintPermits" takes the permits of the bills a job is about to print
//   (a bill without a permit row has never been printed and gets one, set to
//   0; a bill whose permit is not 0 has it set to 0; a bill at 0 is refused,
//   unless the product has switched the print permit check off for the kind's
//   object, operation 207 in TAS179). The claim is kept under a key of its own.
// - "ConfirmPrint" writes the print records of a claim for the logged-in
//   operator, never for one the client names; without a claim it records the
//   numbers given (a print that no permit governs, a report's).
// - "ReleasePrintPermits" puts a claim's permits back as they were after a job
//   that failed or was cancelled.
// - "GrantPrintAdmissions" grants one more print to the given bills at 0,
//   for an operator who holds the print operation on the kind.

#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QSet>
#include <QUuid>

namespace orvia::procedures {

namespace {

constexpr int PrintHandle = 207;

// The numbers of the list, each once, in their order; an empty list names the
// one bill without a number (a document printed outside any bill).
QStringList billNumbers(const QString& list)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString& part : list.split(u',')) {
        const QString n = sql::literalText(part.trimmed());
        if (seen.contains(n)) continue;
        seen.insert(n);
        out << n;
    }
    if (out.size() > 1) out.removeAll(QString());
    return out;
}

// The products of the client as comma text ("'A','B'" or "A,B").
std::vector<Variant> productNumbers(const QString& list)
{
    std::vector<Variant> out;
    for (const QString& part : list.split(u',', Qt::SkipEmptyParts))
        if (const QString p = sql::literalText(part.trimmed()).trimmed(); !p.isEmpty()) out.emplace_back(p);
    return out;
}

bool printCheckSwitchedOff(ProcSql& sql, const QString& kind, const QString& products)
{
    const int object = objectOfKind(sql.connection(), kind);
    std::vector<Variant> args = productNumbers(products);
    if (object < 0 || args.empty()) return false;
    QStringList marks;
    for (size_t i = 0; i < args.size(); ++i) marks << QStringLiteral("?");
    args.emplace_back(object);
    return sql.open(QStringLiteral("SELECT 1 FROM TAS179 WHERE PrdNo IN (%1) AND ObjectNo = ? AND HandleNo = '207'")
                        .arg(marks.join(u',')),
                    args)
        ->next();
}

int loginIdOf(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    return login ? login->loginId : 0;
}

std::unique_ptr<db::Cursor> claimPermits(const ProcedureCall& call)
{
    const int loginId = loginIdOf(call);
    ProcSql sql(call.connection());
    const QString kind = textParam(call, "@BlKindNo").trimmed();
    const QStringList numbers = billNumbers(textParam(call, "@BlNoList"));
    const bool switchedOff = printCheckSwitchedOff(sql, kind, textParam(call, "@PrdNo"));
    const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QStringList claimed, refused;
    for (const QString& no : numbers) {
        Variant prior = Variant::null();
        bool taken = true;
        if (!no.isEmpty()) {
            // The write comes first: of two jobs claiming one permit, the second
            // waits for the first and then finds the mark at 0. A permit given
            // back is 1, one more print, whatever other value it held.
            if (sql.execute(QStringLiteral("UPDATE TAF198 SET AdmissMark = 0 WHERE BlKindNo = ? AND BlNo = ? "
                                           "AND (AdmissMark <> 0 OR AdmissMark IS NULL)"),
                            {kind, no}) == 1) {
                prior = Variant(1);
            } else if (!sql.scalar(QStringLiteral("SELECT 1 FROM TAF198 WHERE BlKindNo = ? AND BlNo = ?"), {kind, no})) {
                sql.execute(QStringLiteral("INSERT INTO TAF198 (BlKindNo, BlNo, AdmissMark) VALUES (?, ?, 0)"), {kind, no});
            } else {
                // Printed and not granted again since.
                taken = switchedOff;
                prior = Variant(0);
            }
        }
        if (!taken) {
            refused << no;
            continue;
        }
        claimed << no;
        sql.execute(QStringLiteral("INSERT INTO PrintPermitClaim (ClaimKey, LoginID, BlKindNo, BlNo, PriorMark) VALUES (?, ?, ?, ?, ?)"),
                    {key, loginId, kind, no, prior});
    }
    call.param(QStringLiteral("@ClaimKey")).value = claimed.isEmpty() ? Variant(QString()) : Variant(key);
    call.param(QStringLiteral("@Claimed")).value = Variant(claimed.join(u','));
    call.param(QStringLiteral("@Refused")).value = Variant(refused.join(u','));
    call.setReturnValue(refused.isEmpty() ? 0 : 1);
    return nullptr;
}

struct ClaimedBill {
    QString kind, no;
    Variant prior;
};

// The bills of the caller's own claim; another login's key finds nothing.
std::vector<ClaimedBill> claimOf(ProcSql& sql, const QString& key, int loginId)
{
    std::vector<ClaimedBill> out;
    auto rows = sql.open(QStringLiteral("SELECT BlKindNo, BlNo, PriorMark FROM PrintPermitClaim WHERE ClaimKey = ? AND LoginID = ? ORDER BY ID"),
                         {key, loginId});
    while (rows->next())
        out.push_back({rows->getString(0).trimmed(), rows->isNull(1) ? QString() : rows->getString(1).trimmed(), rows->value(2)});
    if (out.empty()) throw EDatabaseError(QStringLiteral("打印许可“%1”不存在或已经结束。").arg(key));
    sql.execute(QStringLiteral("DELETE FROM PrintPermitClaim WHERE ClaimKey = ? AND LoginID = ?"), {key, loginId});
    return out;
}

std::unique_ptr<db::Cursor> confirmPrint(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    ProcSql sql(call.connection());
    const QString key = textParam(call, "@ClaimKey").trimmed();
    QString when = textParam(call, "@PrintTime").trimmed();
    if (when.isEmpty()) when = BusinessClock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    std::vector<ClaimedBill> bills;
    if (!key.isEmpty()) {
        bills = claimOf(sql, key, login ? login->loginId : 0);
    } else {
        const QString kind = textParam(call, "@BlKindNo").trimmed();
        for (const QString& no : billNumbers(textParam(call, "@BlNoList"))) bills.push_back({kind, no, {}});
    }
    const QString man = login ? login->handlerNo : QString();
    for (const ClaimedBill& b : bills)
        sql.execute(QStringLiteral("INSERT INTO TAF199 (BlKindNo, BlNo, PrintManNo, PrintTime) VALUES (?, ?, ?, ?)"),
                    {b.kind, b.no, man, when});
    call.setReturnValue(int(bills.size()));
    return nullptr;
}

std::unique_ptr<db::Cursor> releasePermits(const ProcedureCall& call)
{
    const int loginId = loginIdOf(call);
    ProcSql sql(call.connection());
    for (const ClaimedBill& b : claimOf(sql, textParam(call, "@ClaimKey").trimmed(), loginId)) {
        if (b.no.isEmpty()) continue;
        if (b.prior.isEmpty())
            sql.execute(QStringLiteral("DELETE FROM TAF198 WHERE BlKindNo = ? AND BlNo = ? AND AdmissMark = 0"), {b.kind, b.no});
        else
            sql.execute(QStringLiteral("UPDATE TAF198 SET AdmissMark = ? WHERE BlKindNo = ? AND BlNo = ? AND AdmissMark = 0"),
                        {b.prior, b.kind, b.no});
    }
    call.setReturnValue(0);
    return nullptr;
}

std::unique_ptr<db::Cursor> grantPermits(const ProcedureCall& call)
{
    const QString kind = textParam(call, "@BlKindNo").trimmed();
    requireHandleOnKind(call, kind, PrintHandle);
    ProcSql sql(call.connection());
    int64_t granted = 0;
    for (const QString& no : billNumbers(textParam(call, "@BlNoList")))
        if (!no.isEmpty())
            granted += sql.execute(QStringLiteral("UPDATE TAF198 SET AdmissMark = 1 WHERE BlKindNo = ? AND BlNo = ? AND AdmissMark = 0"),
                                   {kind, no});
    call.setReturnValue(int(granted));
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> printPermitProcedures()
{
    return {
        {QStringLiteral("ClaimPrintPermits"),
         {returnValue(), input("@BlKindNo", ftString, 30), input("@BlNoList", ftString, 8000), input("@PrdNo", ftString, 400),
          output("@ClaimKey", ftString, 40), output("@Claimed", ftString, 8000), output("@Refused", ftString, 8000)},
         claimPermits},
        {QStringLiteral("ConfirmPrint"),
         {returnValue(), input("@ClaimKey", ftString, 40), input("@BlKindNo", ftString, 30), input("@BlNoList", ftString, 8000),
          input("@PrintTime", ftString, 30)},
         confirmPrint},
        {QStringLiteral("ReleasePrintPermits"), {returnValue(), input("@ClaimKey", ftString, 40)}, releasePermits},
        {QStringLiteral("GrantPrintAdmissions"),
         {returnValue(), input("@BlKindNo", ftString, 30), input("@BlNoList", ftString, 8000)},
         grantPermits},
    };
}

} // namespace orvia::procedures
