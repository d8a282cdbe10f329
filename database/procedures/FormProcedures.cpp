#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ProcedureSupport.h"

namespace orvia::procedures {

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
    return out;
}

} // namespace orvia::procedures
