#pragma once
// Logging a test's process in on the data server, as the login dialog does:
// the procedures that act for an operator take him from that login.

#include "database/procedures/PasswordVerifier.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "protocol/TextCipher.h"

namespace orvia::testing {

// The password the seed gives an operator (LoginID 1 the super user, 2 the ordinary one).
inline QString seededPassword(int loginId)
{
    const seed::SeedOptions seeded;
    return loginId == seed::seeded::SuperUserLoginId ? seeded.superUserPassword : seeded.operatorPassword;
}

// "LoginVerify;1" on the connection; returns its result code (0: logged in).
inline int logIn(TADOConnection& connection, int loginId, const QString& password)
{
    TADOStoredProc proc;
    proc.SetConnection(&connection);
    proc.SetProcedureName(QStringLiteral("LoginVerify;1"));
    proc.Parameters().Refresh();
    proc.Parameters().ParamByName(QStringLiteral("@LoginID")).SetValue(loginId);
    proc.Parameters().ParamByName(QStringLiteral("@Password")).SetValue(GetMD5String(password));
    proc.ExecProc();
    return proc.Parameters().ParamByName(QStringLiteral("@Result")).Value.toInt();
}

// Gives an account set without the seed an operator in use (employee number
// = his LoginID) with that password; an operator already there keeps his row.
inline void addOperator(db::Connection& db, int loginId, const QString& password)
{
    procedures::ProcSql sql(db);
    if (!sql.scalar(QStringLiteral("SELECT LoginID FROM TAQ005 WHERE LoginID = ?"), {loginId})) {
        const QString emp = QString::number(loginId);
        sql.execute(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpNm, StopUseState) VALUES (?, ?, 1)"), {emp, emp});
        sql.execute(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo) VALUES (?, ?, 3)"),
                    {loginId, emp});
    }
    procedures::setOperatorPassword(db, loginId, procedures::passwordDigest(password));
}

} // namespace orvia::testing
