#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ProcedureSupport.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> approvalProcedures()
{
    std::vector<ProcedureDefinition> out;

    // Who may approve each operation of a bill: one row per (operation, employee)
    // of the operators holding that operation's right on the bill kind's object.
    out.push_back({QStringLiteral("GetObjectAllOperatorEmpList"),
                   {returnValue(), input("@BlKindNo", ftString, 30), input("@BlNo", ftString, 30)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       call.setReturnValue(0);
                       return ProcSql(call.connection())
                           .open(QStringLiteral(
                                     "SELECT TAQ001.HandleNo AS Handleno, TAQ005.HandlerNo AS Emp FROM TAQ001 "
                                     "INNER JOIN TAQ005 ON TAQ005.LoginID = TAQ001.LoginID "
                                     "INNER JOIN TAS030 ON TAS030.ObjectNo = TAQ001.ObjectNo "
                                     "WHERE TAS030.BlKindNo = ? ORDER BY TAQ001.HandleNo, TAQ001.ID"),
                                 {textParam(call, "@BlKindNo")});
                   }});
    return out;
}

} // namespace orvia::procedures
