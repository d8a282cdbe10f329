#pragma once
// The stock balance reports' procedures: what a company holds of each
// product at the end of a cut-off day, where it is and how old it is.
//
// What the numbers mean:
// - The depot stock (DepotQieCunNum, DepotQieCunSum) is what the stock
//   movement lines (TBC030) booked up to and including the cut-off day,
//   quantity and cost.
// - Lent out and borrowed in are the lending bills' lines up to that day (a
//   bill held back, "MAK", counts nothing), a return taking its quantity off:
//   external lend-outs TBC009 less their returns TBC009_2, internal ones
//   TBC009_3 less TBC009_4, linked ones TBC009_5 less TBC009_6, borrow-ins
//   TBC005 and TBC005_3 less their returns TBC005_2 and TBC005_4. A return
//   that only records a sale of the lent goods counts as a return: sold goods
//   are lent no more. Their amounts are the quantity at the depot stock's
//   cost price (at its current cost price while the depot holds none).
// - The book stock (QieCunNum, QieCunSum) is what the company owns: the depot
//   stock and what it lent out, less what it borrowed in; its price is the
//   amount over the quantity.
// - The stock age (AverageDate) is the quantity-weighted days in stock of the
//   receipts still in stock: the depot stock (and, as chosen, what is lent
//   out internally, externally or to linked companies) is taken from the
//   latest goods that came in (transfers between depots bring nothing new)
//   back to older ones, each receipt's share weighted by its days to the
//   cut-off day. "RFinanceStock_3" lists those receipts; their weights add
//   up to the stock age times the quantity.
//
//   "RBC001_06_Ex" (@UpperDate, @ComNo, @Where, @FprdclsSQL, @DistDepot,
//   @EntrailsLen, @ExteriorLen, @LinkLen): a row per company, product (and
//   depot, with @DistDepot) holding anything. @ComNo is the chosen companies,
//   comma-separated (empty: all, "/": none); @Where terms over ComNo,
//   DepotNo, PrdWithinNo, PrdBrdNo, PrdCatenaNo, ClsNo, BlKindNo and
//   BlProcStateNo of the lines counted; @FprdclsSQL the product-class level
//   text (ReportLevelColumns.h). The rows are cut to the companies of the
//   operator's restriction of the report "CHTJReport".
//   "RFinanceStock_3" (@ComNo, @DepotNo, @PrdWithinNo, @UpperDate,
//   @SepDepotStNum): the receipts the quantity is taken from, latest first:
//   BlKindNo, BlNo, OperationDt, InDepotNum, InDepotDate (days in stock) and
//   AverageDate (the quantity times the days).

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> stockBalanceProcedures();

} // namespace orvia::procedures
