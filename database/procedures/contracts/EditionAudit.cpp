/*
 * Marks the newest edition of a bill's detail rows as audited, or takes that mark back, through
 * one registered procedure. The right on the bill's kind is tested before the transaction opens;
 * inside it the edition number is compared with the largest one stored, and the update itself
 * tests the old state. Each refusal is thrown, so it leaves before the commit.
 */
#include "database/procedures/contracts/EditionAudit.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

[[noreturn]] void refuse(const QString& text) { throw EDatabaseError(text); }

std::unique_ptr<db::Cursor> auditBillEdition(const ProcedureCall& call)
{
    const QString kind = textParam(call, "@BlKindNo").trimmed(), no = textParam(call, "@BlNo").trimmed();
    const QString table = textParam(call, "@TableMark").trimmed();
    const int editionSn = intParam(call, "@EditionSn");
    const bool audit = intParam(call, "@Audit") != 0;
    requireHandleOnKind(call, kind, EditionAuditHandle);
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    // A contract's change and its audit wait for each other.
    if (kind.startsWith(QLatin1String("TBC046")))
        sql.execute(QStringLiteral("UPDATE TBC046 SET BlNo = BlNo WHERE BlKindNo = ? AND BlNo = ?"), {Variant(kind), Variant(no)});
    // An aggregate without grouping gives one row even when nothing matches, and COALESCE turns
    // its null into 0, so the dereference has a value.
    const Variant newest = *sql.scalar(
        QStringLiteral("SELECT COALESCE(MAX(EditionSn), 0) FROM TAS097 WHERE BlKindNo = ? AND BlNo = ? AND ParticularTableMark = ?"),
        {Variant(kind), Variant(no), Variant(table)});
    // An older edition is refused, such as 2 when 3 is the largest stored. A newest of 0 means
    // that no edition exists, and this is refused even when the caller passes 0.
    if (newest.toInt() == 0 || editionSn != newest.toInt()) refuse(QStringLiteral("只能审定最新的变更！"));
    int changed = 0;
    if (audit)
        changed = sql.execute(QStringLiteral("UPDATE TAS097 SET AuditState = 1, AuditManNo = ?, AuditTime = ? WHERE BlKindNo = ? AND BlNo = ? "
                                             "AND ParticularTableMark = ? AND EditionSn = ? AND COALESCE(AuditState, 0) = 0"),
                              {login ? Variant(login->handlerNo.trimmed()) : Variant::null(), Variant(BusinessClock::now()), Variant(kind),
                               Variant(no), Variant(table), Variant(editionSn)});
    else
        changed = sql.execute(QStringLiteral("UPDATE TAS097 SET AuditState = 0, AuditManNo = NULL, AuditTime = NULL WHERE BlKindNo = ? "
                                             "AND BlNo = ? AND ParticularTableMark = ? AND EditionSn = ? AND AuditState = 1"),
                              {Variant(kind), Variant(no), Variant(table), Variant(editionSn)});
    // The old state stands in the WHERE clause of both updates, so no changed row means the
    // edition was not in the state the change starts from.
    if (changed == 0) refuse(audit ? QStringLiteral("该变更已审定！") : QStringLiteral("该变更未审定！"));
    tx.commit();
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> editionAuditProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("AuditBillEdition"),
                   {returnValue(), input("@BlKindNo", ftString, 30), input("@BlNo", ftString, 30), input("@TableMark", ftString, 30),
                    input("@EditionSn", ftInteger), input("@Audit", ftInteger)},
                   auditBillEdition});
    return out;
}

} // namespace orvia::procedures
