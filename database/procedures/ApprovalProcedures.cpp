#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/BillKindRight.h"
#include "platform/core/BusinessClock.h"
#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"

#include "database/procedures/PlainName.h"
#include "database/procedures/ProtectedTables.h"
#include "database/procedures/approvalsetup/ExamineRouting.h"
#include "platform/core/DateTime.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> approvalProcedures()
{
    std::vector<ProcedureDefinition> out;

    // Who may approve each operation of a bill: one row per (operation,
    // employee). The levels of a kind with approval flows go by its
    // definitions (ExamineRouting.h); every other operation, and every level of
    // a kind not yet set up, by the operators holding its right on the object.
    out.push_back({QStringLiteral("GetObjectAllOperatorEmpList"),
                   {returnValue(), input("@BlKindNo", ftString, 30), input("@BlNo", ftString, 30)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       call.setReturnValue(0);
                       const QString kind = textParam(call, "@BlKindNo").trimmed();
                       const std::optional<RoutedApprovers> routed =
                           routeBill(call.connection(), kind, textParam(call, "@BlNo").trimmed());
                       auto holders = ProcSql(call.connection())
                                          .open(QStringLiteral(
                                                    "SELECT TAQ001.HandleNo AS Handleno, TAQ005.HandlerNo AS Emp FROM TAQ001 "
                                                    "INNER JOIN TAQ005 ON TAQ005.LoginID = TAQ001.LoginID "
                                                    "INNER JOIN TAS030 ON TAS030.ObjectNo = TAQ001.ObjectNo "
                                                    "WHERE TAS030.BlKindNo = ? ORDER BY TAQ001.HandleNo, TAQ001.ID"),
                                                {kind});
                       if (!routed) return holders;
                       auto out = std::make_unique<RowsCursor>(
                           std::vector<db::ColumnInfo>{column("Handleno", ftString, 20), column("Emp", ftString, 20)});
                       QStringList levels;
                       for (int level : routed->levels) levels << QString::number(level);
                       while (holders->next())
                           if (!levels.contains(holders->getString(0).trimmed()))
                               out->addRow({holders->getString(0).trimmed(), holders->getString(1).trimmed()});
                       holders.reset();
                       for (const auto& row : routed->rows) out->addRow({row.first, row.second});
                       return out;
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
                           const QString table = clientTableName(
                               call.connection(),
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
    // Older engine: puts the kind's approval order (TAW011_Order) in place for a
    // bill, replacing any earlier one. 1 when the kind has no order.
    out.push_back({QStringLiteral("Paw_InsertExamineOrder"),
                   {returnValue(), input("@ExamineBlKindNo", ftString, 30), input("@BillNo", ftString, 30)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       ProcSql sql(call.connection());
                       const QString kind = textParam(call, "@ExamineBlKindNo");
                       const QString bill = textParam(call, "@BillNo");
                       if (!sql.scalar(QStringLiteral("SELECT ID FROM TAW011_Order WHERE BlKindNo = ?"), {kind})) {
                           call.setReturnValue(1);
                           return nullptr;
                       }
                       sql.execute(QStringLiteral("DELETE FROM TAW003 WHERE BlTypeNo = ? AND BlNo = ?"), {kind, bill});
                       sql.execute(QStringLiteral("DELETE FROM TAW004 WHERE BlTypeNo = ? AND BlNo = ?"), {kind, bill});
                       for (const char* table : {"TAW003", "TAW004"})
                           sql.execute(QStringLiteral("INSERT INTO %1 (BlTypeNo, BlNo, ExamineManNo, ExamineLayNo) "
                                                      "SELECT BlKindNo, ?, ExamineManNo, ExamineLayNo FROM TAW011_Order "
                                                      "WHERE BlKindNo = ? ORDER BY ExamineLayNo, ID")
                                           .arg(QString::fromLatin1(table)),
                                       {bill, kind});
                       call.setReturnValue(0);
                       return nullptr;
                   }});

    // Older engine: an approver's answer ("YES" or "NO") with the time. An
    // approver whose answer row was taken away by a cancel gets it back from the
    // bill's order. 1 when he is no approver of the bill.
    out.push_back({QStringLiteral("Paw_Examine"),
                   {returnValue(), input("@BillNo", ftString, 30), input("@BlTypeNo", ftString, 30),
                    input("@ExamineManNo", ftString, 20), input("@ExamineResultNo", ftString, 10)},
                   forLoggedInOperator(OperatorParam::HandlerNo, "@ExamineManNo",
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       ProcSql sql(call.connection());
                       const QString bill = textParam(call, "@BillNo");
                       const QString kind = textParam(call, "@BlTypeNo");
                       const QString man = textParam(call, "@ExamineManNo");
                       const QString answer = textParam(call, "@ExamineResultNo");
                       if (answer != u"YES" && answer != u"NO") {
                           call.setReturnValue(1);
                           return nullptr;
                       }
                       const Variant now = BusinessClock::now();
                       int64_t n = sql.execute(QStringLiteral("UPDATE TAW004 SET ExamineResultNo = ?, ExamineTime = ? "
                                                              "WHERE BlTypeNo = ? AND BlNo = ? AND ExamineManNo = ?"),
                                               {answer, now, kind, bill, man});
                       if (n == 0)
                           n = sql.execute(QStringLiteral("INSERT INTO TAW004 (BlTypeNo, BlNo, ExamineManNo, ExamineLayNo, "
                                                          "ExamineResultNo, ExamineTime) SELECT BlTypeNo, BlNo, ExamineManNo, "
                                                          "ExamineLayNo, ?, ? FROM TAW003 WHERE BlTypeNo = ? AND BlNo = ? "
                                                          "AND ExamineManNo = ?"),
                                           {answer, now, kind, bill, man});
                       call.setReturnValue(n == 0 ? 1 : 0);
                       return nullptr;
                   })});
    // A client draws numbers of, and approves, only the kinds its operator holds a right on.
    requireRightOnKindOfEach(out);
    return out;
}

} // namespace orvia::procedures
