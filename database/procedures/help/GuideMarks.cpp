/*
 * Records what an operator has read, knows or hides in the help, under the login of the session
 * and never under one passed as a parameter. Both procedures first obtain that login, which throws
 * when there is none, then look for an existing row before writing. Repeating a call therefore
 * leaves the tables as they were.
 */
#include "database/procedures/help/GuideMarks.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

// Gives a login ID above 0 or throws, so the callers need no check of their own before using it as
// a key.
int sessionLogin(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    if (!login || login->loginId <= 0) throw EDatabaseError(QStringLiteral("没有登录的操作员，不能记录。"));
    return login->loginId;
}

std::unique_ptr<db::Cursor> markInfoRead(const ProcedureCall& call)
{
    const QString handler = QString::number(sessionLogin(call));
    ProcSql sql(call.connection());
    for (const QString& part : textParam(call, "@InfoNos").split(u',', Qt::SkipEmptyParts)) {
        const QString infoNo = part.trimmed();
        // Splitting drops empty parts but not blank ones: in "7, ,9" the middle part becomes empty
        // only after trimming.
        if (infoNo.isEmpty()) continue;
        // Looked up anew for each part, so a notice listed twice finds the row its first mention
        // inserted.
        if (!sql.scalar(QStringLiteral("SELECT 1 FROM TAF346 WHERE HandlerID = ? AND InfoNo = ?"), {handler, infoNo}))
            sql.execute(QStringLiteral("INSERT INTO TAF346 (HandlerID, InfoNo) VALUES (?, ?)"), {handler, infoNo});
    }
    return nullptr;
}

std::unique_ptr<db::Cursor> setGuideMark(const ProcedureCall& call)
{
    const int login = sessionLogin(call);
    const int type = intParam(call, "@ProceedingType");
    if (type != 1 && type != 2) throw EDatabaseError(QStringLiteral("标记类型只能是1或2。"));
    const QString no = textParam(call, "@ProceedingNo").trimmed();
    if (no.isEmpty()) throw EDatabaseError(QStringLiteral("没有要标记的项目。"));
    ProcSql sql(call.connection());
    const bool there = sql.scalar(QStringLiteral("SELECT 1 FROM TAF339 WHERE LoginID = ? AND ProceedingType = ? AND ProceedingNo = ?"),
                                  {login, type, no})
                           .has_value();
    // Setting a mark that is there, or removing one that is not, falls through both branches and
    // writes nothing.
    if (intParam(call, "@Marked") != 0) {
        if (!there)
            sql.execute(QStringLiteral("INSERT INTO TAF339 (LoginID, ProceedingNo, ProceedingType) VALUES (?, ?, ?)"), {login, no, type});
    } else if (there) {
        sql.execute(QStringLiteral("DELETE FROM TAF339 WHERE LoginID = ? AND ProceedingType = ? AND ProceedingNo = ?"), {login, type, no});
    }
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> guideMarkProcedures()
{
    return {{QStringLiteral("MarkInfoRead"), {returnValue(), input("@InfoNos", ftMemo)}, markInfoRead},
            {QStringLiteral("SetGuideMark"),
             {returnValue(), input("@ProceedingType", ftInteger), input("@ProceedingNo", ftString, 20), input("@Marked", ftInteger)},
             setGuideMark}};
}

} // namespace orvia::procedures
