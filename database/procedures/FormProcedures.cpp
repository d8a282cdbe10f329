#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ActingOperator.h"
#include "database/procedures/OperatorRights.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"
#include "platform/db/drivers/Driver.h"

#include <QStringList>
#include <algorithm>

namespace orvia::procedures {

namespace {

// The columns of TAF337 an object's layout texts are kept in: the query
// panel's condition places and the report's offered summary conditions.
const QStringList& individuationColumns()
{
    static const QStringList columns{QStringLiteral("QueryCondIndividuation"), QStringLiteral("TotalCondIndividuation")};
    return columns;
}

// Whether the operator holds an operation of the object that carries its
// configure action (the action the forms show to let him arrange them).
bool mayConfigure(const ProcedureCall& call, const QString& objectNo)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    if (!login || login->isSuperUser())
        return true;
    const int object = objectNo.toInt();
    const auto rights = readRights(call.connection(), login->loginId);
    auto handles = ProcSql(call.connection())
                       .open(QStringLiteral("SELECT H.HandleNo, N.ButtonMark FROM TAS053 H INNER JOIN TAQ003 N "
                                            "ON N.HandleNo = H.HandleNo WHERE H.ObjectNo = ?"),
                             {Variant(object)});
    while (handles->next()) {
        const QStringList marks = handles->isNull(1) ? QStringList() : handles->getString(1).split(u',');
        const bool configures = std::any_of(marks.begin(), marks.end(), [](const QString& m) {
            return m.trimmed().compare(u"ActConfigure", Qt::CaseInsensitive) == 0;
        });
        if (configures && rights->holds(object, handles->getString(0).trimmed().toInt()))
            return true;
    }
    return false;
}

// One layout text of an object written, its row made when it has none.
void saveObjectIndividuation(const ProcedureCall& call)
{
    const QString objectNo = textParam(call, "@ObjectNo").trimmed();
    const QString asked = textParam(call, "@ColumnName").trimmed();
    const auto column = std::find_if(individuationColumns().begin(), individuationColumns().end(),
                                     [&asked](const QString& c) { return c.compare(asked, Qt::CaseInsensitive) == 0; });
    if (column == individuationColumns().end())
        throw EDatabaseError(QStringLiteral("对象的布局中没有“%1”。").arg(asked));
    if (objectNo.isEmpty())
        throw EDatabaseError(QStringLiteral("没有指定对象。"));
    if (!mayConfigure(call, objectNo))
        throw EDatabaseError(QStringLiteral("当前操作员没有配置对象%1的权限。").arg(objectNo));
    const Variant text(textParam(call, "@Text"));
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TAF337 WHERE ObjectNo = ?"), {Variant(objectNo)}))
        sql.execute(QStringLiteral("UPDATE TAF337 SET ") + *column + QStringLiteral(" = ? WHERE ObjectNo = ?"),
                    {text, Variant(objectNo)});
    else
        sql.execute(QStringLiteral("INSERT INTO TAF337 (ObjectNo, ") + *column + QStringLiteral(") VALUES (?, ?)"),
                    {Variant(objectNo), text});
    tx.commit();
}

} // namespace

std::vector<ProcedureDefinition> formProcedures()
{
    std::vector<ProcedureDefinition> out;
    // The operation bar of an object: one row per configured handle with its
    // parent handle, caption (the object's alias first), the action names of
    // the handle, drop-down type, side, column break and order.
    out.push_back({QStringLiteral("GetButtonLayoutData"),
                   {returnValue(), input("@ObjectNo", ftString, 20)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       call.setReturnValue(0);
                       return ProcSql(call.connection())
                           .open(QStringLiteral(
                                     "SELECT TAS053.ID, TAS053.PHandleNo, TAS053.HandleNo, "
                                     "COALESCE(TAS053.HandleAlias, TAS053.HandleName, TAQ003.HandleName) AS HandleName, "
                                     "TAQ003.ButtonMark, TAS053.ButtonType, TAS053.IfRightList, "
                                     "TAS053.IfListHandleColumnbreak, TAS053.ListSn FROM TAS053 "
                                     "LEFT OUTER JOIN TAQ003 ON TAQ003.HandleNo = TAS053.HandleNo "
                                     "WHERE TAS053.ObjectNo = ? ORDER BY TAS053.ListSn, TAS053.ID"),
                                 {Variant(textParam(call, "@ObjectNo").trimmed().toInt())});
                   }});
    out.push_back({QStringLiteral("SaveObjectIndividuation"),
                   {returnValue(), input("@ObjectNo", ftString, 20), input("@ColumnName", ftString, 40),
                    input("@Text", ftString, 8000)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       saveObjectIndividuation(call);
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    return out;
}

} // namespace orvia::procedures
