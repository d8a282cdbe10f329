#pragma once
// The current-account adjustment bill (TCB005 with its parts in TCB006)
// re-states one open entry. Saved, the bill holds the entry (its AdjustBN)
// while its parts add up exactly to the entry's amount; confirmed ("END"),
// the entry is set off by a reversing entry of the bill, the two grouped
// and settled, and each part becomes an open entry of its own party and type
// with the entry's direction. Taken back ("REA"), the bill's entries go and
// the entry is open again, unless a part is verified, paid or adjusted
// meanwhile; deleted, the bill lets every entry it holds go. The split bill
// (kind TCB005_1) is the same bill whose parts all keep the entry's party
// and type, differing only in their other type and amount.

#include "database/procedures/ProcedureRegistry.h"
#include "platform/db/drivers/Driver.h"

#include <QString>

namespace orvia::procedures {
class ProcSql;
}

namespace orvia::procedures::current {

// Whether the kind is the adjustment bill or its split variant.
bool isAdjustmentKind(const QString& blKindNo);
// The confirmed bill's entries; nothing when they are there already. Answers the first part's CANo.
QString writeAdjustmentEntries(db::Connection& connection, const QString& billNo);
// The confirmed bill's entries taken out, the adjusted entry open again.
void removeAdjustmentEntries(db::Connection& connection, const QString& billNo);
// After the bill's write: the rule over its parts, the entry held by it.
void checkAdjustmentSaved(ProcSql& sql, const QString& billNo);
// Before the bill's delete: refused once confirmed; the entries it holds let go.
void checkAdjustmentDelete(ProcSql& sql, const QString& billNo);
// Refuses a change of group `number` when it sets off an adjusted entry.
void refuseAdjustedGroup(ProcSql& sql, const QString& number);

} // namespace orvia::procedures::current

namespace orvia::procedures {

// "CA_ConfirmAdjustment;1" (@AdjustBlNo, @Confirm 1 confirm, 0 take back), one transaction.
std::vector<ProcedureDefinition> adjustmentProcedures();

} // namespace orvia::procedures
