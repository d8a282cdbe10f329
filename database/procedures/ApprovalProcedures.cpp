#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ProcedureSupport.h"

#include "database/procedures/PlainName.h"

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
    // Of the bills whose approval is finished ("@BillList", comma list), those
    // whose approval may still be taken back: the ones their kind's main table
    // still shows as "REA", in list order.
    out.push_back({QStringLiteral("RAW024"),
                   {returnValue(), input("@BlKindNo", ftString, 30), input("@BillList", ftString, 8000),
                    output("@OutList", ftString, 8000)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       ProcSql sql(call.connection());
                       const QString kind = textParam(call, "@BlKindNo");
                       const QStringList bills = textParam(call, "@BillList").split(u',', Qt::SkipEmptyParts);
                       QStringList ready;
                       if (!bills.isEmpty()) {
                           const QString table = plainIdentifier(
                               sql.scalar(QStringLiteral("SELECT TableName FROM TAS003 WHERE BlKindNo = ?"), {kind})
                                   .value_or(Variant())
                                   .toString());
                           for (const QString& bill : bills) {
                               auto state = sql.scalar(
                                   QStringLiteral("SELECT BlProcStateNo FROM %1 WHERE BlNo = ?").arg(table), {bill.trimmed()});
                               if (state && state->toString().trimmed() == u"REA") ready << bill.trimmed();
                           }
                       }
                       call.param(QStringLiteral("@OutList")).value = ready.join(u',');
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    return out;
}

} // namespace orvia::procedures
