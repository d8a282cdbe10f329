#pragma once
// The price records of a price-list kind change only through these, each in
// one transaction, for the super user or a manager of the kind (an employee of
// its ManageManList) who holds the price operation on the price lists' object:
//
// "SetKindProducts;1" (@Kind, @Added, @Removed): comma lists of product
//   numbers. The kinds of the kind's depot (or all general kinds) are locked
//   first; an added product that another kind of the same depot, or another
//   general kind, holds is refused naming both kinds; a product gets at most
//   one record of a kind.
// "SaveKindPrices;1" (@Kind, @Rows): one line per product, "PrdNo" then
//   tab-separated "PrcN=value" pairs; only the kind's own price items are
//   written, an empty value as 0, every price to the cent. A line naming a
//   product the kind does not hold, an item not the kind's or a value that is
//   not a number refuses the whole call. The text is parsed, never run.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

inline constexpr int PriceListPriceHandle = 2312;

std::vector<ProcedureDefinition> priceListProcedures();

} // namespace orvia::procedures
