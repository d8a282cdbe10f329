/*
 * Keeps the rows that tie a duty to its holder, by replacing an employee's whole set or by taking
 * single duties from him. Both operations check the employee before opening their operation scope
 * and commit as the last step, so an exception on the way never reaches the commit. A replacement
 * works in a fixed order: note what others hold, delete the employee's own rows, then take over or
 * insert duty by duty.
 */
#include "modules/organisation/duties/DutyHolders.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QSet>

namespace orvia::modules::organisation {

namespace {

QString checkedEmployee(const QString& empNo)
{
    // A number made of blanks counts as no choice, and the exception comes before a scope has been
    // opened.
    const QString emp = empNo.trimmed();
    if (emp.isEmpty()) throw Exception(QStringLiteral("请先选择责任人!"));
    return emp;
}

} // namespace

void AssignDuties(TADOConnection& connection, const QString& empNo, const QStringList& duties, int objectNo)
{
    const QString emp = checkedEmployee(empNo);
    const Variant now(GetServerDateTime(&connection));
    TOperationScope tx(connection, TOperation::OfObject(objectNo, 203));
    // Read before the first write: the batch's writes reach the server together at its end.
    QSet<QString> held;
    for (auto rows = bills::openRows(connection, QStringLiteral("SELECT DutyNo FROM TAX042 WHERE EmpNo <> :Emp"),
                                     {{QStringLiteral("Emp"), Variant(emp)}});
         !rows->Eof(); rows->Next())
        held.insert(rows->Fields(0).AsString().trimmed());
    // His duties that stay are written again below; the others become free.
    bills::execute(connection, QStringLiteral("DELETE FROM TAX042 WHERE EmpNo = :Emp"), {{QStringLiteral("Emp"), Variant(emp)}});
    TBillNumber numbers(&connection, QStringLiteral("TAX042"), 1);
    for (const QString& raw : duties) {
        const QString duty = raw.trimmed();
        if (duty.isEmpty()) continue;
        // A takeover rewrites the existing row, which keeps its RegNo; only a duty missing from
        // the set draws a new number. If he had D1 and D2 and is given D2 and D3, with D3 held by
        // a colleague, his two rows are deleted, D2 is inserted anew and D3's row changes its
        // EmpNo.
        if (held.contains(duty)) {
            bills::execute(connection, QStringLiteral("UPDATE TAX042 SET EmpNo = :Emp, DistributeTime = :Now WHERE DutyNo = :Duty"),
                           {{QStringLiteral("Emp"), Variant(emp)}, {QStringLiteral("Now"), now}, {QStringLiteral("Duty"), Variant(duty)}});
            continue;
        }
        Variant regNo;
        numbers.GetSaveBillNo(1, regNo);
        bills::execute(connection,
                       QStringLiteral("INSERT INTO TAX042 (RegNo, DutyNo, EmpNo, DistributeTime) VALUES (:RegNo, :Duty, :Emp, :Now)"),
                       {{QStringLiteral("RegNo"), Variant(regNo.toStringOr(QString()))}, {QStringLiteral("Duty"), Variant(duty)},
                        {QStringLiteral("Emp"), Variant(emp)}, {QStringLiteral("Now"), now}});
        held.insert(duty); // a duty listed twice is written once
    }
    tx.commit();
}

void RemoveDuties(TADOConnection& connection, const QString& empNo, const QStringList& duties, int objectNo)
{
    const QString emp = checkedEmployee(empNo);
    TOperationScope tx(connection, TOperation::OfObject(objectNo, 203));
    for (const QString& raw : duties)
        if (const QString duty = raw.trimmed(); !duty.isEmpty())
            bills::execute(connection, QStringLiteral("DELETE FROM TAX042 WHERE DutyNo = :Duty AND EmpNo = :Emp"),
                           {{QStringLiteral("Duty"), Variant(duty)}, {QStringLiteral("Emp"), Variant(emp)}});
    tx.commit();
}

} // namespace orvia::modules::organisation
