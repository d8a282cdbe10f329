// The approval set-up's writes. The engine acts on the flows (TAW026), the
// levels of each bill kind (TAW031) and who may register changes during an
// approval (TAW035), so the client does not write them: these procedures do,
// for an operator who may change the kind's set-up (the super user, or an
// administrator of a system the kind's object lies in).
#include "database/procedures/AccountSetProcedures.h"

#include "database/procedures/approvalsetup/DefinitionProcedures.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/RightsAdministration.h"
#include "database/procedures/approvalsetup/SetupRight.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

// The call's bill kind (@BlKindNo), after its set-up right is checked.
QString checkedKind(const ProcedureCall& call)
{
    const QString kind = textParam(call, "@BlKindNo").trimmed();
    const std::optional<Variant> object =
        ProcSql(call.connection()).scalar(QStringLiteral("SELECT ObjectNo FROM TAS030 WHERE BlKindNo = ?"), {kind});
    if (!object) throw EDatabaseError(QStringLiteral("单据种类“%1”不存在。").arg(kind));
    requireSetupRight(call, object->isNull() ? 0 : object->toInt(), kind);
    return kind;
}

// One level of a kind: its own name and whether it is in use. The levels
// exist for every kind; the set-up only changes them.
std::unique_ptr<db::Cursor> saveExamineLevel(const ProcedureCall& call)
{
    const QString kind = checkedKind(call);
    ProcSql sql(call.connection());
    const int level = intParam(call, "@LayNo");
    if (!sql.scalar(QStringLiteral("SELECT 1 FROM TAW031 WHERE BlKindNo = ? AND LayNo = ?"), {kind, level}))
        throw EDatabaseError(QStringLiteral("单据种类“%1”没有审批层次%2。").arg(kind).arg(level));
    sql.execute(QStringLiteral("UPDATE TAW031 SET UserCustomName = ?, StopUseState = ? WHERE BlKindNo = ? AND LayNo = ?"),
                {textParam(call, "@UserCustomName").trimmed(), intParam(call, "@StopUseState") ? 1 : 0, kind, level});
    call.setReturnValue(0);
    return nullptr;
}

// Who may register changes of the kind's bills during an approval: the list
// replaces the kind's rows.
std::unique_ptr<db::Cursor> saveExamineEditRights(const ProcedureCall& call)
{
    const QString kind = checkedKind(call);
    ProcSql sql(call.connection());
    sql.execute(QStringLiteral("DELETE FROM TAW035 WHERE BlkindNo = ?"), {kind});
    for (const QString& employee : commaList(textParam(call, "@EmpNoList")))
        sql.execute(QStringLiteral("INSERT INTO TAW035 (BlkindNo, ExamineManNo) VALUES (?, ?)"), {kind, employee});
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> approvalSetupProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("SaveExamineLevel"),
                   {returnValue(), input("@BlKindNo", ftString, 30), input("@LayNo", ftInteger),
                    input("@UserCustomName", ftString, 100), input("@StopUseState", ftInteger)},
                   saveExamineLevel});
    out.push_back({QStringLiteral("SaveExamineEditRights"),
                   {returnValue(), input("@BlKindNo", ftString, 30), input("@EmpNoList", ftString, 8000)},
                   saveExamineEditRights});
    for (auto make : {approvalDefinitionReads, approvalDefinitionWrites})
        for (ProcedureDefinition& def : make()) out.push_back(std::move(def));
    return out;
}

} // namespace orvia::procedures
