/*
 * Carries out a save of the operator register on the master dataset's current row. An append goes
 * by employee number, while a new password and a deletion go by login id. Both password paths take
 * the typed text through checkedPassword first.
 */
#include "modules/system/operators/TTAQ005Rule.h"

#include "modules/system/operators/OperatorPasswords.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::system {

TTAQ005Rule::TTAQ005Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                         TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, nullptr, list)
{
}

QString TTAQ005Rule::checkedPassword() const
{
    // An unset callback counts as an empty password, because calling an empty std::function would
    // throw.
    const QString typed = Password ? Password() : QString();
    CheckPasswordLength(typed);
    return typed;
}

void TTAQ005Rule::DoSave(int mode)
{
    TDatasetInfo* master = GetDatasetInfo(DatasetKind::Master);
    TDataSet& row = *master->DataSet;
    // Each procedure is one transaction of its own on the server; the
    // password's answer is read at once, so no queue is opened.
    if (mode == SaveModes::Append) {
        const QString employee = row.FieldByName(QStringLiteral("HandlerNo")).AsString().trimmed();
        if (employee.isEmpty()) throw EDatabaseError(QStringLiteral("操作者不能为空！"));
        AddOperatorsFor(*Connection(), employee, checkedPassword());
        return;
    }
    const int loginId = row.FieldByName(QStringLiteral("LoginID")).AsInteger();
    if (mode == SaveModes::Modify) {
        // This test comes before checkedPassword, so login 1 gets this message whatever was typed.
        if (loginId == 1) throw EDatabaseError(QStringLiteral("超级用户的密码请在修改密码窗口中修改。"));
        SetOperatorPasswordOf(*Connection(), loginId, checkedPassword());
        return;
    }
    if (mode == SaveModes::Delete) {
        TADOStoredProc proc;
        proc.SetConnection(Connection());
        proc.SetProcedureName(QStringLiteral("RAQ005_DeleteOperators;1"));
        // Refresh asks the server for the procedure's parameters, so it needs the connection and
        // name set before it and must precede ParamByName.
        proc.Parameters().Refresh();
        proc.Parameters().ParamByName(QStringLiteral("@LoginIDList")).SetValue(QString::number(loginId));
        proc.ExecProc();
    }
}

} // namespace orvia::modules::system
