#pragma once
// The rebate lines a return gives back to its source bill (a purchase return
// to its receipt, a sales return to its delivery). Each line names the source
// line it gives back by the source's kind, number and row mark; what the
// source lines hold back so far is their AddupUntreadSum, kept as increments
// inside the save and never past a source line's amount. The last return of
// a source (its goods all back with it) gives back all the source's rebate
// that is left.

#include "framework/data/ado/TCustomADODataSet.h"

namespace orvia::modules::stock_receipts {

// Where a kind of return keeps its rebate lines and what it gives them back to.
struct TReturnRebateSide {
    QString sourceKind; // the source bill's kind
    QString goodsTable; // goods lines of both source and return
    QString rebateTable; // rebate lines of both source and return
    static TReturnRebateSide PurchaseReturns() { return {QStringLiteral("TBC001"), QStringLiteral("TBC002"), QStringLiteral("TBC021")}; }
    static TReturnRebateSide SalesReturns() { return {QStringLiteral("TBC003"), QStringLiteral("TBC004"), QStringLiteral("TBC022")}; }
};

// The source lines' rebate given back as the return leaves them (the return's stored lines out, its
// current ones in), inside the save; nothing for a return of no source bill of the side's kind.
void WriteBackReturnRebates(const TReturnRebateSide& side, TCustomADODataSet& master, TDataSet& rebates);
// The 1-based number of the first line that would give back more than its source line holds still,
// else 0. Reads the source lines by kind, number and each line's source mark.
int FirstRebateAboveSource(const TReturnRebateSide& side, TADOConnection& connection, TDataSet& master, TDataSet& rebates);
// The last return of a source (its goods all back with this one) whose rebates are not all given back.
bool NeedsRemainingRebates(const TReturnRebateSide& side, TADOConnection& connection, TDataSet& master, TDataSet& lines,
                           TDataSet& rebates);
// Every source rebate line with money left (counting what this return gave back when last stored): the
// return's line for it gets what is left, or a new line does.
void FillRemainingRebates(const TReturnRebateSide& side, TADOConnection& connection, TDataSet& master, TDataSet& rebates);

} // namespace orvia::modules::stock_receipts
