/*
 * Sets which employees keep which accounts, as rows of TAC010 pairing one account with one
 * employee. The procedure checks the operator's right, turns two comma lists into distinct keys,
 * and lets setKeepers add or replace pairs according to the mode. Modes, empty lists and unknown
 * keys are all checked before the first row changes.
 */
#include "database/procedures/cash/AccountKeepers.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

// Splits a list into trimmed keys, with or without single quotes, keeping the first spelling of
// each: "'A1', a1,,B2" gives A1 and B2.
QStringList keys(const QString& commaList)
{
    QStringList out;
    for (QString key : commaList.split(u',', Qt::SkipEmptyParts)) {
        key = key.trimmed();
        // The length test keeps a lone quote from counting as both the opening and the closing
        // one.
        if (key.size() >= 2 && key.startsWith(u'\'') && key.endsWith(u'\'')) key = key.mid(1, key.size() - 2).trimmed();
        if (!key.isEmpty() && !out.contains(key, Qt::CaseInsensitive)) out << key;
    }
    return out;
}

// The values of @Replace. Mode 1 makes the given employees the only keepers of each given account;
// mode 2 makes the given accounts the only ones of each given employee.
enum Mode { AddMissing = 0, AccountsExactly = 1, EmployeesExactly = 2 };

void setKeepers(ProcSql& sql, const QStringList& accounts, const QStringList& employees, int mode)
{
    if (mode < AddMissing || mode > EmployeesExactly) throw EDatabaseError(QStringLiteral("设置失败：@Replace只能是0、1或2！"));
    const bool replace = mode == AccountsExactly;
    // The list that defines the new content may be empty, and then it clears: mode 1 without
    // employees strips the accounts of their keepers, mode 2 without accounts strips the employees
    // of their accounts.
    if (accounts.isEmpty() && mode != EmployeesExactly) throw EDatabaseError(QStringLiteral("请选择账户！"));
    if (employees.isEmpty() && mode != AccountsExactly) throw EDatabaseError(QStringLiteral("请选择账户管理员！"));
    for (const QString& account : accounts)
        if (!sql.scalar(QStringLiteral("SELECT AccountNo FROM TAC009 WHERE AccountNo = ?"), {Variant(account)}))
            throw EDatabaseError(QStringLiteral("设置失败：账户%1不存在！").arg(account));
    for (const QString& employee : employees)
        if (!sql.scalar(QStringLiteral("SELECT EmpNo FROM TAF074 WHERE EmpNo = ?"), {Variant(employee)}))
            throw EDatabaseError(QStringLiteral("设置失败：员工%1不存在！").arg(employee));
    // Mode 2 only removes here; the loop below adds what is missing. With A1 and A2 kept and A2
    // and A3 given, A1 is deleted, A2 stays untouched and A3 is added.
    if (mode == EmployeesExactly)
        for (const QString& employee : employees) {
            auto kept = sql.open(QStringLiteral("SELECT ID, AccountNo FROM TAC010 WHERE EmpNo = ?"), {Variant(employee)});
            std::vector<Variant> gone;
            while (kept->next())
                if (!accounts.contains(kept->getString(1).trimmed(), Qt::CaseInsensitive)) gone.push_back(Variant(kept->getInt64(0)));
            kept.reset();
            for (const Variant& id : gone) sql.execute(QStringLiteral("DELETE FROM TAC010 WHERE ID = ?"), {id});
        }
    for (const QString& account : accounts) {
        if (replace) sql.execute(QStringLiteral("DELETE FROM TAC010 WHERE AccountNo = ?"), {Variant(account)});
        for (const QString& employee : employees) {
            // Mode 1 needs no lookup, as the account's rows were just deleted and the employee
            // keys are distinct. The other modes skip existing pairs, which leaves their ContlMark
            // as it is.
            if (!replace && sql.scalar(QStringLiteral("SELECT ID FROM TAC010 WHERE AccountNo = ? AND EmpNo = ?"), {Variant(account), Variant(employee)}))
                continue;
            sql.execute(QStringLiteral("INSERT INTO TAC010 (AccountNo, EmpNo, ContlMark) VALUES (?, ?, 1)"), {Variant(account), Variant(employee)});
        }
    }
}

} // namespace

std::vector<ProcedureDefinition> accountKeeperProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("SetAccountKeepers"),
                   {returnValue(), input("@AccountList", ftString, 8000), input("@EmpList", ftString, 8000), input("@Replace", ftInteger)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       requireHandleOnKind(call, QStringLiteral("TAC010"), 203);
                       ProcSql sql(call.connection());
                       setKeepers(sql, keys(textParam(call, "@AccountList")), keys(textParam(call, "@EmpList")), intParam(call, "@Replace"));
                       // Reached only when nothing was refused, since each refusal leaves as an
                       // exception.
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    return out;
}

} // namespace orvia::procedures
