#pragma once
// The automatic selection of an out-account window, for one settlement
// person: the bills of each page split by orientation ("1" or any other),
// and bills of equal amounts paired greedily in list order — within a page
// (a sale with its return), between the pages (a sale with its receipt, a
// goods receipt with its invoice and its payment). When the pages balance
// each other as a whole, every bill of the person is matched.

#include "platform/core/Currency.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace orvia::modules::ledger {

struct MatchEntry {
    QString key;
    Currency sum;
    bool matched = false;
};

struct MatchTree {
    std::vector<MatchEntry> ones, others;
    // Σ Sum of the "1" bills − Σ Sum of the others.
    Currency balance;
    void Add(const QString& key, const QString& orientation, const Currency& sum);
    bool Empty() const { return ones.empty() && others.empty(); }
    void MarkAll();
    QStringList MatchedKeys() const;
};

// Pairs each unmatched entry of `a`, in order, with the first unmatched entry of
// `b` of the same Sum (both become matched when `mark`); true when any pair was found.
bool MatchLists(std::vector<MatchEntry>& a, std::vector<MatchEntry>& b, bool mark);
void MatchWithinTree(MatchTree& tree);
void MatchAcrossTrees(MatchTree& a, MatchTree& b);

// Business bills and the fund bills settling them.
void MatchBusinessWithFunds(MatchTree& business, MatchTree& funds);
// Goods receipts, their invoices and the fund bills settling them.
void MatchPurchases(MatchTree& purchases, MatchTree& invoices, MatchTree& funds);

} // namespace orvia::modules::ledger
