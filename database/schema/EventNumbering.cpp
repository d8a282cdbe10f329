/*
 * Renumbers, in one SQL statement, the events of customers who have a number twice; without TBD006
 * it does nothing.
 */
#include "database/schema/EventNumbering.h"

namespace orvia::schema {

void renumberDuplicateEvents(db::Connection& connection, const Schema& schema)
{
    if (!schema.table(QStringLiteral("TBD006"))) return;
    // Events of different days numbered 1, 1, 5 become 1, 2, 3; a customer with 1, 5 keeps them.
    connection.executeScript(QStringLiteral(
        "UPDATE TBD006 SET No = (SELECT COUNT(*) FROM TBD006 X WHERE X.CustNo = TBD006.CustNo AND "
        "(X.Dt < TBD006.Dt OR (X.Dt IS NULL AND TBD006.Dt IS NOT NULL) OR "
        "((X.Dt = TBD006.Dt OR (X.Dt IS NULL AND TBD006.Dt IS NULL)) AND X.BlNo <= TBD006.BlNo))) "
        "WHERE CustNo IN (SELECT CustNo FROM TBD006 WHERE No IS NOT NULL GROUP BY CustNo, No HAVING COUNT(*) > 1)"));
}

} // namespace orvia::schema
