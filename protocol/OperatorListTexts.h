#pragma once
// The statements by which a client reads the operator list before its process
// has logged in (the login dialog's list, the operator it names, the operator
// of an outside user id). They are the only SQL a data server runs for a
// process that has not logged in: it compares a request's text with these.

#include <QString>
#include <QStringList>

namespace orvia {

// The operators in use with their employee code and name, the super user always among them.
inline const QString& operatorListSql()
{
    static const QString text = QStringLiteral(
        "SELECT dbo.TAQ005.HandlerNo, dbo.TAF074.EmpCode, dbo.TAF074.EmpNm,dbo.TAQ005.LoginID FROM dbo.TAQ005 LEFT OUTER JOIN "
        "dbo.TAF074 ON dbo.TAF074.EmpNo = dbo.TAQ005.HandlerNo where TAF074.StopUseState <> 0 and TAF074.StopUseState  is Not "
        "Null or TAQ005.LoginID = 1");
    return text;
}

// The row of that list whose employee code is the parameter :EmpCode.
inline const QString& operatorByCodeSql()
{
    static const QString text = QStringLiteral("SELECT * FROM (") + operatorListSql() + QStringLiteral(") T WHERE EmpCode = :EmpCode");
    return text;
}

// The operator in use whose outside user id is the parameter :ExteriorUserID.
inline const QString& operatorByExteriorIdSql()
{
    static const QString text = QStringLiteral(
        "select TAQ005.LoginID,dbo.TAQ005.HandlerNo,dbo.TAQ005.ExteriorUserID,dbo.TAF074.EmpCode,dbo.TAF074.EmpNm from "
        "TAQ005 Left Join  TAF074 ON dbo.TAF074.EmpNo = dbo.TAQ005.HandlerNo where (TAF074.StopUseState <> 0 and "
        "TAF074.StopUseState  is Not Null or TAQ005.LoginID = 1) and dbo.TAQ005.ExteriorUserID = :ExteriorUserID");
    return text;
}

// Whether a text is one of them, with its parameter written by name or, as a
// dataset sends it, as "?".
inline bool isOperatorListSql(const QString& text)
{
    static const QStringList texts = [] {
        QStringList all{operatorListSql(), operatorByCodeSql(), operatorByExteriorIdSql()};
        all << QString(operatorByCodeSql()).replace(QStringLiteral(":EmpCode"), QStringLiteral("?"))
            << QString(operatorByExteriorIdSql()).replace(QStringLiteral(":ExteriorUserID"), QStringLiteral("?"));
        return all;
    }();
    return texts.contains(text.trimmed());
}

} // namespace orvia
