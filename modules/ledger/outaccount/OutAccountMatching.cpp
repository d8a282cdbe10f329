/*
 * Pairs bills by amount for one person. Add sorts bills into two lists and keeps their net
 * balance; the Match functions for whole windows try a whole-balance match before pairing single
 * amounts, setting matched flags that later steps skip, and MatchedKeys collects the result. The
 * order of steps decides which bill pairs with which.
 */
#include "modules/ledger/outaccount/OutAccountMatching.h"

namespace orvia::modules::ledger {

void MatchTree::Add(const QString& key, const QString& orientation, const Currency& sum)
{
    if (orientation.trimmed() == QStringLiteral("1")) {
        ones.push_back({key, sum});
        balance += sum;
    } else {
        others.push_back({key, sum});
        balance -= sum;
    }
}

void MatchTree::MarkAll()
{
    for (auto* list : {&ones, &others})
        for (MatchEntry& e : *list) e.matched = true;
}

QStringList MatchTree::MatchedKeys() const
{
    QStringList keys;
    for (const auto* list : {&ones, &others})
        for (const MatchEntry& e : *list)
            if (e.matched) keys << e.key;
    return keys;
}

namespace {
MatchEntry* firstUnmatched(std::vector<MatchEntry>& list, const Currency& sum)
{
    // The pointer stays valid because no list grows during matching.
    for (MatchEntry& e : list)
        if (!e.matched && e.sum == sum) return &e;
    return nullptr;
}
} // namespace

bool MatchLists(std::vector<MatchEntry>& a, std::vector<MatchEntry>& b, bool mark)
{
    bool found = false;
    for (MatchEntry& e : a) {
        if (e.matched) continue;
        MatchEntry* other = firstUnmatched(b, e.sum);
        if (!other) continue;
        found = true;
        if (!mark) break;
        // Both are marked at once, so one bill is not used twice: 50 and 50 against a single 50
        // leaves the second 50 unmatched.
        e.matched = other->matched = true;
    }
    return found;
}

void MatchWithinTree(MatchTree& tree) { MatchLists(tree.ones, tree.others, true); }

void MatchAcrossTrees(MatchTree& a, MatchTree& b)
{
    MatchLists(a.ones, b.others, true);
    MatchLists(a.others, b.ones, true);
}

void MatchBusinessWithFunds(MatchTree& business, MatchTree& funds)
{
    if (!business.Empty() && !funds.Empty()) {
        // Bills of 100 against fund bills of 60 and 40 in the other orientation balance as 100 and
        // -100, so they are matched although no single amounts agree.
        if (business.balance == -funds.balance) {
            business.MarkAll();
            funds.MarkAll();
            return;
        }
        MatchWithinTree(business);
        MatchWithinTree(funds);
        MatchAcrossTrees(business, funds);
        return;
    }
    for (MatchTree* t : {&business, &funds})
        if (!t->Empty()) MatchWithinTree(*t);
}

namespace {
// A goods receipt with an invoice of its orientation and a fund bill of the other, all of one Sum.
void matchThreeWays(std::vector<MatchEntry>& purchases, std::vector<MatchEntry>& invoices, std::vector<MatchEntry>& funds)
{
    for (MatchEntry& p : purchases) {
        if (p.matched) continue;
        MatchEntry* invoice = firstUnmatched(invoices, p.sum);
        MatchEntry* fund = firstUnmatched(funds, p.sum);
        // Nothing is marked unless both partners exist, which leaves the entry free for the
        // pairings that follow.
        if (invoice && fund) p.matched = invoice->matched = fund->matched = true;
    }
}
} // namespace

void MatchPurchases(MatchTree& p, MatchTree& i, MatchTree& f)
{
    const bool all = !p.Empty() && !i.Empty() && !f.Empty();
    // Invoices carry the sign of the receipts and funds the opposite one, e.g. 80, 80 and -80.
    if (all && p.balance == i.balance && p.balance == -f.balance) {
        for (MatchTree* t : {&p, &i, &f}) t->MarkAll();
        return;
    }
    for (MatchTree* t : {&p, &i, &f})
        if (!t->Empty()) MatchWithinTree(*t);
    // Triples come before pairs, since a pair could take the receipt that would have completed a
    // triple.
    if (all) {
        matchThreeWays(p.others, i.others, f.ones);
        matchThreeWays(p.ones, i.ones, f.others);
    }
    if (!p.Empty() && !i.Empty()) {
        MatchLists(p.ones, i.ones, true);
        MatchLists(p.others, i.others, true);
    }
    if (!p.Empty() && !f.Empty()) {
        MatchLists(f.ones, p.others, true);
        MatchLists(f.others, p.ones, true);
    }
    if (!i.Empty() && !f.Empty()) {
        MatchLists(f.ones, i.others, true);
        MatchLists(f.others, i.ones, true);
    }
}

} // namespace orvia::modules::ledger
