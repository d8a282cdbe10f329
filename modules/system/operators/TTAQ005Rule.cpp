#include "modules/system/operators/TTAQ005Rule.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "protocol/TextCipher.h"

namespace orvia::modules::system {

namespace {

TADOStoredProc& prepared(TADOStoredProc& proc, TADOConnection* connection, const QString& name)
{
    proc.SetConnection(connection);
    proc.SetProcedureName(name);
    proc.Parameters().Refresh();
    return proc;
}

} // namespace

TTAQ005Rule::TTAQ005Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                         TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, nullptr, list)
{
}

QString TTAQ005Rule::checkedDigest() const
{
    const QString typed = Password ? Password() : QString();
    if (typed.size() < 6) throw EDatabaseError(QStringLiteral("密码不能为空，且不能少于6位！"));
    return GetMD5String(typed);
}

void TTAQ005Rule::DoSave(int mode)
{
    TDatasetInfo* master = GetDatasetInfo(DatasetKind::Master);
    TDataSet& row = *master->DataSet;
    // Each procedure is one transaction of its own on the server; the
    // password's answer is read at once, so no queue is opened.
    TADOStoredProc proc;
    if (mode == SaveModes::Append) {
        const QString employee = row.FieldByName(QStringLiteral("HandlerNo")).AsString().trimmed();
        if (employee.isEmpty()) throw EDatabaseError(QStringLiteral("操作者不能为空！"));
        const QString digest = checkedDigest();
        prepared(proc, Connection(), QStringLiteral("RAQ005_AddOperators;1"));
        proc.Parameters().ParamByName(QStringLiteral("@EmpList")).SetValue(employee);
        proc.Parameters().ParamByName(QStringLiteral("@Password")).SetValue(digest);
        proc.ExecProc();
        return;
    }
    const int loginId = row.FieldByName(QStringLiteral("LoginID")).AsInteger();
    if (mode == SaveModes::Modify) {
        if (loginId == 1) throw EDatabaseError(QStringLiteral("超级用户的密码请在修改密码窗口中修改。"));
        prepared(proc, Connection(), QStringLiteral("SetOperatorPassword;1"));
        proc.Parameters().ParamByName(QStringLiteral("@LoginID")).SetValue(loginId);
        proc.Parameters().ParamByName(QStringLiteral("@OldPassword")).SetValue(QString());
        proc.Parameters().ParamByName(QStringLiteral("@NewPassword")).SetValue(checkedDigest());
        proc.ExecProc();
        const int result = proc.Parameters().ParamByName(QStringLiteral("@Result")).Value.toInt();
        if (result == 4) throw EDatabaseError(QStringLiteral("只有超级用户才能修改其他操作员的密码。"));
        if (result != 0) throw EDatabaseError(QStringLiteral("修改密码失败（%1）。").arg(result));
        return;
    }
    if (mode == SaveModes::Delete) {
        prepared(proc, Connection(), QStringLiteral("RAQ005_DeleteOperators;1"));
        proc.Parameters().ParamByName(QStringLiteral("@LoginIDList")).SetValue(QString::number(loginId));
        proc.ExecProc();
    }
}

} // namespace orvia::modules::system
