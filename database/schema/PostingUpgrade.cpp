/*
 * Deletes the rows that would break a unique key on BlKindNo and BlNo, keeping the lowest ID of
 * each pair; a step whose table is not in the schema does nothing.
 */
#include "database/schema/PostingUpgrade.h"

namespace orvia::schema {

void keepFirstPostingOfEachBill(db::Connection& connection, const Schema& schema)
{
    if (!schema.table(QStringLiteral("TCC007"))) return;
    // Rows with a null BlKindNo or BlNo equal no other row, so they stay.
    connection.execute(QStringLiteral("DELETE FROM TCC007 WHERE EXISTS (SELECT 1 FROM TCC007 F WHERE F.BlKindNo = TCC007.BlKindNo "
                                      "AND F.BlNo = TCC007.BlNo AND F.ID < TCC007.ID)"));
}

void keepFirstGatheringOfEachBill(db::Connection& connection, const Schema& schema)
{
    if (!schema.table(QStringLiteral("TCC013"))) return;
    connection.execute(QStringLiteral("DELETE FROM TCC013 WHERE EXISTS (SELECT 1 FROM TCC013 F WHERE F.BlKindNo = TCC013.BlKindNo "
                                      "AND F.BlNo = TCC013.BlNo AND F.ID < TCC013.ID)"));
}

} // namespace orvia::schema
