/*
 * Hands operators' passwords to two stored procedures as MD5 digests, so the typed text itself is
 * not passed on. Neither of the two calls tests the length; the caller runs CheckPasswordLength
 * first, on the plain text, because a digest no longer shows how long it was. Nothing is trimmed
 * here, so a space at either end becomes part of the password.
 */
#include "modules/system/operators/OperatorPasswords.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Settings.h"
#include "protocol/TextCipher.h"

namespace orvia::modules::system {

void CheckPasswordLength(const QString& password)
{
    // size() counts UTF-16 units, spaces included: "abc12" with five throws, "abc123" with six
    // passes.
    if (password.size() < 6) throw EDatabaseError(QStringLiteral("密码不能为空，且不能少于6位！"));
}

void SetOperatorPasswordOf(TADOConnection& connection, int loginId, const QString& password)
{
    TADOStoredProc proc;
    proc.Prepare(connection, QStringLiteral("SetOperatorPassword;1"));
    proc.Parameters().ParamByName(QStringLiteral("@LoginID")).SetValue(loginId);
    proc.Parameters().ParamByName(QStringLiteral("@OldPassword")).SetValue(QString());
    proc.Parameters().ParamByName(QStringLiteral("@NewPassword")).SetValue(GetMD5String(password));
    proc.ExecProc();
    // @Result is filled by ExecProc, so it is read after the call; a code without a case of its
    // own, 3 for instance, ends as the general failure.
    switch (proc.Parameters().ParamByName(QStringLiteral("@Result")).Value.toInt()) {
    case 0:
        return;
    case 1:
        throw EDatabaseError(QStringLiteral("操作员%1不存在。").arg(loginId));
    case 2:
        throw EDatabaseError(QStringLiteral("自己的密码请在修改密码窗口中修改。"));
    case 4:
        throw EDatabaseError(QStringLiteral("只有超级用户才能修改其他操作员的密码。"));
    default:
        throw EDatabaseError(QStringLiteral("修改密码失败。"));
    }
}

void AddOperatorsFor(TADOConnection& connection, const QString& employees, const QString& password)
{
    TADOStoredProc proc;
    proc.Prepare(connection, QStringLiteral("RAQ005_AddOperators;1"));
    proc.Parameters().ParamByName(QStringLiteral("@EmpList")).SetValue(employees);
    proc.Parameters().ParamByName(QStringLiteral("@Password")).SetValue(GetMD5String(password));
    proc.ExecProc();
}

QString InitialOperatorPassword()
{
    return Settings::instance().stringValue(u"Operator", u"InitialPassword");
}

} // namespace orvia::modules::system
