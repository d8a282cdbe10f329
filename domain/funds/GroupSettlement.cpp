/*
 * Sorts the members into two sides by the sign of sum times orientation, then lets the smaller
 * total cover the larger side in the given order.
 */
#include "domain/funds/GroupSettlement.h"

#include <algorithm>

namespace orvia::funds {

std::vector<Currency> settledOpenAmounts(const std::vector<GroupMember>& members)
{
    struct Side {
        Currency size; // |sum|
        int side = 0;  // sign of sum x orientation
    };
    std::vector<Side> sides;
    Currency debit, credit;
    for (const GroupMember& m : members) {
        const Currency signedSum = m.orientation < 0 ? -m.sum : m.sum;
        Side s{m.sum < Currency() ? -m.sum : m.sum, signedSum > Currency() ? 1 : signedSum < Currency() ? -1 : 0};
        (s.side > 0 ? debit : credit) += s.size;
        sides.push_back(s);
    }
    const int larger = debit > credit ? 1 : debit < credit ? -1 : 0;
    Currency left = larger > 0 ? credit : debit;
    std::vector<Currency> open(members.size());
    for (size_t i = 0; i < members.size(); ++i) {
        if (sides[i].side == 0 || sides[i].side != larger) continue;
        const Currency covered = std::min(sides[i].size, left);
        // Debits of 100 and 50 against a credit of 120: the first is covered whole, the second by
        // 20, leaving 0 and 30 open. With equal totals the loop skips every member.
        left -= covered;
        const Currency rest = sides[i].size - covered;
        open[i] = members[i].sum < Currency() ? -rest : rest;
    }
    return open;
}

} // namespace orvia::funds
