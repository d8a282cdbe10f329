#include "database/procedures/AccountSetProcedures.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/SwitchProcedures.h"
#include "database/procedures/approvalsetup/SetupRight.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

// The operation that lets an operator other than the super user change the
// settings of a bill kind's object.
constexpr const char* BillKindSettingsHandle = "2366";

// The operation and cancel operation of each step, in the order of the step parameters.
constexpr const char* StepHandles[5][2] = {{"236", "237"}, {"223", "224"}, {"2324", "2325"}, {"2326", "2327"}, {"241", "242"}};

// A flag parameter ("@" + column); nullopt when left null.
std::optional<bool> flagParam(const ProcedureCall& call, const char* column)
{
    const QByteArray name = QByteArray("@") + column;
    if (call.param(QString::fromLatin1(name)).value.isEmpty()) return std::nullopt;
    return intParam(call, name.constData()) != 0;
}

// Saves the settings of one bill kind; a parameter left null keeps its
// column. The save decides what may be written: the prefix of a kind numbered
// by running serial alone is emptied, a prefix used by another kind is refused,
// the check and audit steps must be a leading part of their ladder. @UserIdntNo
// comes back as stored.
std::unique_ptr<db::Cursor> saveBillKindSettings(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString kind = textParam(call, "@BlKindNo").trimmed();
    auto row = sql.open(QStringLiteral("SELECT ObjectNo, NowBNPType, UserIdntNo FROM TAS030 WHERE BlKindNo = ?"), {kind});
    if (!row->next()) throw EDatabaseError(QStringLiteral("单据种类“%1”不存在。").arg(kind));
    const Variant objectNo = row->value(0);
    int mode = row->isNull(1) ? 3 : int(row->getInt64(1));
    QString prefix = row->getString(2).trimmed();

    // Suspending the kind's approval is part of changing its approval set-up
    // and needs that right; putting approval in force again is open to every
    // operator; every other setting needs the settings operation.
    const std::optional<bool> inForce = flagParam(call, "ExamineFlowIfInure");
    bool otherSettings = false;
    for (const char* name : {"@NowBNPType", "@UserIdntNo", "@ExamineFlowIfStart", "@AttachIfStart", "@IFNeedCheck",
                             "@IfNeedAudit", "@IfNeedAudit2", "@IfNeedAudit3", "@IfNeedClose", "@PrintPermit"})
        otherSettings = otherSettings || !call.param(QString::fromLatin1(name)).value.isEmpty();
    if (inForce && !*inForce) requireSetupRight(call, objectNo.isEmpty() ? 0 : objectNo.toInt(), kind);
    if (const auto login = requireClientLogin(call); login && !login->isSuperUser() && (otherSettings || !inForce)) {
        const bool granted = !objectNo.isEmpty() &&
                             sql.scalar(QStringLiteral("SELECT 1 FROM TAQ001 WHERE LoginID = ? AND ObjectNo = ? AND HandleNo = ?"),
                                        {login->loginId, objectNo, QString::fromLatin1(BillKindSettingsHandle)});
        if (!granted) throw EDatabaseError(QStringLiteral("您没有修改单据种类“%1”设置的权限。").arg(kind));
    }

    if (!call.param(QStringLiteral("@NowBNPType")).value.isEmpty()) mode = intParam(call, "@NowBNPType");
    if (mode < 1 || mode > 3) throw EDatabaseError(QStringLiteral("单号生成方式（%1）无效。").arg(mode));
    if (!call.param(QStringLiteral("@UserIdntNo")).value.isEmpty()) prefix = textParam(call, "@UserIdntNo").trimmed();
    if (mode == 1) prefix.clear();
    if (prefix.size() > 20) throw EDatabaseError(QStringLiteral("单据识别码不能超过20个字符。"));
    if (!prefix.isEmpty()) {
        auto other = sql.open(QStringLiteral("SELECT BlKindName FROM TAS030 WHERE UserIdntNo = ? AND BlKindNo <> ?"), {prefix, kind});
        if (other->next())
            throw EDatabaseError(QStringLiteral("单据识别码“%1”已被单据种类“%2”使用，请换一个。").arg(prefix, other->getString(0)));
    }
    sql.execute(QStringLiteral("UPDATE TAS030 SET UserIdntNo = ?, NowBNPType = ? WHERE BlKindNo = ?"), {prefix, mode, kind});

    for (const char* column : {"ExamineFlowIfStart", "ExamineFlowIfInure", "AttachIfStart"})
        if (const auto on = flagParam(call, column))
            sql.execute(QStringLiteral("UPDATE TAS030 SET %1 = ? WHERE BlKindNo = ?").arg(QString::fromLatin1(column)),
                        {Variant(*on ? 1 : 0), Variant(kind)});

    const char* steps[] = {"IFNeedCheck", "IfNeedAudit", "IfNeedAudit2", "IfNeedAudit3", "IfNeedClose"};
    std::optional<bool> given[5];
    bool anyStep = false;
    for (int i = 0; i < 5; ++i) {
        given[i] = flagParam(call, steps[i]);
        anyStep = anyStep || given[i].has_value();
    }
    if (anyStep) {
        if (!sql.scalar(QStringLiteral("SELECT 1 FROM TAS033 WHERE BlKindNo = ?"), {kind}))
            sql.execute(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck, IfNeedAudit, IfNeedAudit2, IfNeedAudit3, "
                                       "IfNeedClose) VALUES (?, 0, 0, 0, 0, 0)"),
                        {kind});
        auto now = sql.open(QStringLiteral("SELECT ISNULL(IFNeedCheck, 0), ISNULL(IfNeedAudit, 0), ISNULL(IfNeedAudit2, 0), "
                                           "ISNULL(IfNeedAudit3, 0), ISNULL(IfNeedClose, 0) FROM TAS033 WHERE BlKindNo = ?"),
                            {kind});
        now->next();
        bool ladder[4];
        for (int i = 0; i < 4; ++i) ladder[i] = given[i].value_or(now->getInt64(i) != 0);
        for (int i = 1; i < 4; ++i)
            if (ladder[i] && !ladder[i - 1])
                throw EDatabaseError(QStringLiteral("复核、审核须逐级启用：启用一级审核之前，须先启用它前面的各级。"));
        const bool removeRights = !call.param(QStringLiteral("@RemoveStepRights")).value.isEmpty() &&
                                  intParam(call, "@RemoveStepRights") != 0 && !objectNo.isEmpty();
        const bool wasOn[5] = {now->getInt64(0) != 0, now->getInt64(1) != 0, now->getInt64(2) != 0, now->getInt64(3) != 0,
                               now->getInt64(4) != 0};
        now.reset();
        for (int i = 0; i < 5; ++i) {
            if (!given[i]) continue;
            sql.execute(QStringLiteral("UPDATE TAS033 SET %1 = ? WHERE BlKindNo = ?").arg(QString::fromLatin1(steps[i])),
                        {Variant(*given[i] ? 1 : 0), Variant(kind)});
            // A step switched off takes away its operation and its cancel operation, with their restrictions.
            if (removeRights && wasOn[i] && !*given[i]) {
                const QString handle = QString::fromLatin1(StepHandles[i][0]), cancel = QString::fromLatin1(StepHandles[i][1]);
                sql.execute(QStringLiteral("DELETE FROM TAQ004 WHERE PopeNo IN (SELECT ID FROM TAQ001 WHERE ObjectNo = ? AND "
                                           "HandleNo IN (?, ?))"),
                            {objectNo, handle, cancel});
                sql.execute(QStringLiteral("DELETE FROM TAQ001 WHERE ObjectNo = ? AND HandleNo IN (?, ?)"), {objectNo, handle, cancel});
            }
        }
    }

    if (const auto permit = flagParam(call, "PrintPermit"); permit && !objectNo.isEmpty()) {
        const bool marked = sql.scalar(QStringLiteral("SELECT 1 FROM TAS085 WHERE ObjectNo = ? AND HandleNo = '207'"), {objectNo}).has_value();
        if (*permit && marked)
            sql.execute(QStringLiteral("DELETE FROM TAS085 WHERE ObjectNo = ? AND HandleNo = '207'"), {objectNo});
        else if (!*permit && !marked)
            sql.execute(QStringLiteral("INSERT INTO TAS085 (ObjectNo, HandleNo) VALUES (?, '207')"), {objectNo});
    }

    // Steps and approval decide operations of the product: its tables follow.
    if (const QString product = textParam(call, "@PrdNo").trimmed(); !product.isEmpty())
        rebuildProductSwitchTables(call.connection(), product);
    call.param(QStringLiteral("@UserIdntNo")).value = prefix;
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> billKindSettingsProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("SaveBillKindSettings"),
                   {returnValue(), input("@BlKindNo", ftString, 30), input("@NowBNPType", ftInteger),
                    output("@UserIdntNo", ftString, 20), input("@ExamineFlowIfStart", ftInteger),
                    input("@AttachIfStart", ftInteger), input("@IFNeedCheck", ftInteger), input("@IfNeedAudit", ftInteger),
                    input("@IfNeedAudit2", ftInteger), input("@IfNeedAudit3", ftInteger), input("@IfNeedClose", ftInteger),
                    input("@PrintPermit", ftInteger), input("@PrdNo", ftString, 20), input("@ExamineFlowIfInure", ftInteger),
                    input("@RemoveStepRights", ftInteger)},
                   saveBillKindSettings});
    return out;
}

} // namespace orvia::procedures
