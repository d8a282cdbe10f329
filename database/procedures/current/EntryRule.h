#pragma once
// The one rule of current-account entries (TCC010): NoVerifySum is the open
// part of Sum, of the same sign and never larger. Every writer of entries goes
// through here: the pool's entries of saved bills, hand entries and the
// recomputation of verification groups.
//
// An entry that is verified (in a group), paid (PayBN) or adjusted (AdjustBN)
// keeps its amount, party, company, type and direction: a bill save that
// would change them is refused with the entry named; its other edits pass.

#include "platform/db/drivers/Driver.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace orvia::procedures {
class ProcSql;
struct OperatorLogin;
}

namespace orvia::procedures::current {

// The bill's entry, made or brought in step with the bill; answers its CANo.
QString writeBillEntry(db::Connection& connection, const QString& blKindNo, const QString& blNo);
// Takes the bill's entries out; refused while one of them is verified, paid or adjusted.
void removeBillEntries(db::Connection& connection, const QString& blKindNo, const QString& blNo);

// A new entry key: digits only, from the counter "TCC010".
QString newEntryNo(db::Connection& connection);

// Recomputes the open amounts of the members of the groups `numbers`:
// operationType 2 sets every member back to its own amount; 1 settles a
// balanced group whole and, in an unbalanced one, the smaller side whole and
// the larger side oldest first by (OperationDt, CANo), what is left open
// staying on the newest entries.
void calcNoVerifySum(ProcSql& sql, const QStringList& numbers, int operationType);

// Rewrites the header (TCC009) of a group from its members, or removes it
// when the group has none; answers whether the group balances.
bool writeGroupHeader(ProcSql& sql, const QString& number, const QString& operatorNo);

// The companies the operator may work in for `objectNo`: nullopt when not restricted.
std::optional<QStringList> companiesOfOperator(db::Connection& connection, const std::optional<OperatorLogin>& login,
                                               int objectNo);

// The strict integer list of a comma list ("3, 5,7"); raises EDatabaseError naming a bad item.
std::vector<int64_t> idList(const QString& text, const QString& what);

} // namespace orvia::procedures::current
