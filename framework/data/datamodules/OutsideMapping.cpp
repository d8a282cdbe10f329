/*
 * Deletes or looks up the mapping rows of one record. Both routines take table and condition from
 * mappingWhere, so they address the same rows.
 */
#include "framework/data/datamodules/OutsideMapping.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/SqlRoutines.h"

namespace orvia {

namespace {

// Each text starts with the table name, to follow a FROM, and uses the marks :Kind and :No, so
// callers bind the same two values for either table.
QString mappingWhere(bool baseData)
{
    return baseData ? QStringLiteral("TAF341 WHERE BasedKind = :Kind AND WithinNo = :No")
                    : QStringLiteral("TBC040 WHERE BlKindNo = :Kind AND WithinBlNo = :No");
}

} // namespace

void DeleteOutsideNoMapping(const QString& kind, const QString& number, bool baseData, TADOConnection* connection)
{
    bills::execute(RoutineConnection(connection), QStringLiteral("DELETE FROM ") + mappingWhere(baseData),
                   {{QStringLiteral("Kind"), Variant(kind)}, {QStringLiteral("No"), Variant(number)}});
}

bool IsOutsideNoUnmapped(const QString& kind, const QString& number, bool baseData, TADOConnection* connection)
{
    auto rows = bills::openRows(RoutineConnection(connection), QStringLiteral("SELECT 1 AS Found FROM ") + mappingWhere(baseData),
                                {{QStringLiteral("Kind"), Variant(kind)}, {QStringLiteral("No"), Variant(number)}});
    return rows->IsEmpty();
}

} // namespace orvia
