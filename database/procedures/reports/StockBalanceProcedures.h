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
//   "RBC017_02_Ex" (@UpperDate, @ComNo, @DepotNo, @PrdWithinNo, @SQLWhere,
//   @FprdclsSQL, @Horizontal, @CalcDepotAge, @FType, @FZeroPrd): the same
//   per company, depot and product, the chosen depots and products alone
//   (lists, empty: all); lent and borrowed goods only with @FType, the stock
//   age (AverageDays, over the depot stock) only with @CalcDepotAge; each
//   family's price its amount over its quantity. The rows are cut to the
//   operator's companies of "TBC017_02Report". With @Horizontal one row per
//   company and product, what each depot holds in the columns
//   "DepotNoQieCunNum", "DepotNoQieCunPrice", "DepotNoQieCunSum" + the
//   depot's number (each depot chosen, else each of TAF062), and no stock
//   age; @FZeroPrd changes nothing.
//   "RBC017_03" (@UpperDate, @ComNo, @DepotNo, @PrdWithinNo, @SQLWhere,
//   @FprdclsSQL, @FType): a row per receipt share of each depot's stock of a
//   product (with @FType 0 its lent goods too), with its share of the
//   receipt's cost, its days in stock (InDepotDate) and its weight
//   (AverageDate); cut to the companies of "TBC017_03Report".
//   "RBC003_07" (@BeginDate, @EndDate, @ComNo, @Where, @FprdclsSQL): the
//   capital the stock of each company and product ties up over the days.
//   The stock's value is the movement lines' cost (TBC030, the bills in the
//   states the terms name). ContriAmass is its capital-days: the value held
//   at the end of each day of the days, summed; Sum the capital put in: the
//   value held before the first day and the cost of what came in during the
//   days (a transfer's legs bring nothing new); DATENum their quotient, the
//   days a unit of that capital stayed on average. @ComNo one company ("%":
//   all, "/": none); cut to the companies of "TBC003_07Report".
//   "RFinanceStock_3" (@ComNo, @DepotNo, @PrdWithinNo, @UpperDate,
//   @SepDepotStNum): the receipts the quantity is taken from, latest first:
//   BlKindNo, BlNo, OperationDt, InDepotNum, InDepotDate (days in stock) and
//   AverageDate (the quantity times the days).
//   "RFinanceStock_4" (@Where): the lines behind the difference between the
//   book stock and the depots, per bill line: a booked bill's quantity not
//   yet taken into or out of a depot (UnReferNum once the bill is approved,
//   UnAuditNum before), a stock-in's or stock-out's quantity its keeper has
//   not confirmed (UnCheckNum), signed as they move the book stock, and their
//   sum (DiffSum); the terms may name SepDepotStNum, the depot's real-time
//   stock of the product. Cut to the operator's limits of "KCCYReport".

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> stockBalanceProcedures();

} // namespace orvia::procedures
