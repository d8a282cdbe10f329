#pragma once
// How a verification group of current-account entries settles its members: a
// balanced group whole; in an unbalanced one the smaller side whole and the
// larger side oldest first, what is left open staying on the newest entries.
// The verification writes these open amounts; the ledgers that read the open
// amounts of an earlier day settle the members of that day the same way.

#include "platform/core/Currency.h"

#include <vector>

namespace orvia::funds {

struct GroupMember {
    Currency sum;        // the entry's own amount, signed as stored
    int orientation = 1; // 1 debit, -1 credit
};

// The open amount of each member, signed like its sum; members in the order
// the group settles them (oldest first).
std::vector<Currency> settledOpenAmounts(const std::vector<GroupMember>& members);

} // namespace orvia::funds
