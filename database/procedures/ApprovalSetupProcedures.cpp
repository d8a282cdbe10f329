// The approval set-up's writes. The engine acts on the flows (TAW026), the
// levels of each bill kind (TAW031) and who may register changes during an
// approval (TAW035), so the client does not write them: these procedures do,
// for an operator who may change the kind's set-up (the super user, or an
// administrator of a system the kind's object lies in).
#include "database/procedures/AccountSetProcedures.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/RightsAdministration.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

void requireSetupRight(const ProcedureCall& call, int objectNo, const QString& what)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    if (login && (objectNo <= 0 || !administersObject(call.connection(), *login, objectNo)))
        throw EDatabaseError(QStringLiteral("您没有修改“%1”审批设置的权限。").arg(what));
}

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

// Names a flow of the object, or adds one (@GroupingNo empty or -1: a number
// drawn from the counter "TAW026" comes back). Names are unique per object.
std::unique_ptr<db::Cursor> saveExamineFlow(const ProcedureCall& call)
{
    const int objectNo = intParam(call, "@ObjectNo");
    requireSetupRight(call, objectNo, objectName(call.connection(), objectNo));
    const QString name = textParam(call, "@GroupingName").trimmed();
    if (name.isEmpty()) throw EDatabaseError(QStringLiteral("审批流程名称不能为空。"));
    QString number = textParam(call, "@GroupingNo").trimmed();
    const bool adding = number.isEmpty() || number == u"-1";
    ProcSql sql(call.connection());
    if (!adding && !sql.scalar(QStringLiteral("SELECT 1 FROM TAW026 WHERE ObjectNo = ? AND GroupingNo = ?"), {objectNo, number}))
        throw EDatabaseError(QStringLiteral("审批流程“%1”不存在。").arg(number));
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TAW026 WHERE ObjectNo = ? AND GroupingName = ? AND GroupingNo <> ?"),
                   {objectNo, name, adding ? QString() : number}))
        throw EDatabaseError(QStringLiteral("审批流程名称“%1”已存在。").arg(name));
    if (adding) {
        number = QString::number(drawCounter(call.connection(), QStringLiteral("TAW026")));
        sql.execute(QStringLiteral("INSERT INTO TAW026 (ObjectNo, GroupingNo, GroupingName) VALUES (?, ?, ?)"),
                    {objectNo, number, name});
    } else {
        sql.execute(QStringLiteral("UPDATE TAW026 SET GroupingName = ? WHERE ObjectNo = ? AND GroupingNo = ?"),
                    {name, objectNo, number});
    }
    call.param(QStringLiteral("@GroupingNo")).value = number;
    call.setReturnValue(0);
    return nullptr;
}

std::unique_ptr<db::Cursor> deleteExamineFlow(const ProcedureCall& call)
{
    const int objectNo = intParam(call, "@ObjectNo");
    requireSetupRight(call, objectNo, objectName(call.connection(), objectNo));
    ProcSql(call.connection())
        .execute(QStringLiteral("DELETE FROM TAW026 WHERE ObjectNo = ? AND GroupingNo = ?"),
                 {objectNo, textParam(call, "@GroupingNo").trimmed()});
    call.setReturnValue(0);
    return nullptr;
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
    out.push_back({QStringLiteral("SaveExamineFlow"),
                   {returnValue(), input("@ObjectNo", ftInteger), output("@GroupingNo", ftString, 20),
                    input("@GroupingName", ftString, 100)},
                   saveExamineFlow});
    out.push_back({QStringLiteral("DeleteExamineFlow"),
                   {returnValue(), input("@ObjectNo", ftInteger), input("@GroupingNo", ftString, 20)},
                   deleteExamineFlow});
    out.push_back({QStringLiteral("SaveExamineLevel"),
                   {returnValue(), input("@BlKindNo", ftString, 30), input("@LayNo", ftInteger),
                    input("@UserCustomName", ftString, 100), input("@StopUseState", ftInteger)},
                   saveExamineLevel});
    out.push_back({QStringLiteral("SaveExamineEditRights"),
                   {returnValue(), input("@BlKindNo", ftString, 30), input("@EmpNoList", ftString, 8000)},
                   saveExamineEditRights});
    return out;
}

} // namespace orvia::procedures
