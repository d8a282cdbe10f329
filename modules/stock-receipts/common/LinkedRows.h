#pragma once
// A return stored merged to one line per product is shown, while it is edited,
// split again into one row per source line it gave back, as its links hold them.

#include "platform/db/DataSet.h"

#include <QStringList>

namespace orvia::modules::stock_receipts {

// Replaces the rows of `detail` by one per row of `split` (a link with its source line: the
// fields of `copied`, "Num" the link's quantity, "Price", "Taxrate", "PrdWithinNo", and
// "AddupOutInNum", what the depot moved of the bill's stored line of the product); a link
// of no quantity gives no row. Each row's amounts are its quantity at the price; `shownOut`
// takes the row's share of what the depot moved, handed out in link order, none getting
// more than its quantity; `shownCost` shows the split's `cost`.
void SplitRowsByLinks(TDataSet& detail, TDataSet& split, const QStringList& copied, const QString& shownOut,
                      const QString& shownCost, const QString& cost);

} // namespace orvia::modules::stock_receipts
