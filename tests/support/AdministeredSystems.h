#pragma once
// Systems for tests of who administers what: Q1 with Q13 below it, and Q12
// beside it, whose number starts like Q1's. The purchase receipts are filed
// in Q13, the sales invoices in Q12.

#include "database/procedures/ProcedureSupport.h"
#include "database/seed/AccountSetSeed.h"

namespace orvia::testing {

inline void fileObjectsInAdministeredSystems(db::Connection& db)
{
    procedures::ProcSql sql(db);
    sql.execute(QStringLiteral("INSERT INTO TAF201 (SysNo, SysName, NoPath, StopUseState) VALUES "
                               "('Q1', 'Stock', '/Q1/', 1), ('Q12', 'Sales', '/Q12/', 1), ('Q13', 'Sub', '/Q1/Q13/', 1)"));
    const int receipts = seed::seeded::PurchaseReceiptObject, invoices = seed::seeded::SalesInvoiceObject;
    sql.execute(QStringLiteral("DELETE FROM TAS067 WHERE ObjectNo IN (?, ?)"), {receipts, invoices});
    sql.execute(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo) VALUES (?, 'Q13'), (?, 'Q12')"), {receipts, invoices});
}

} // namespace orvia::testing
