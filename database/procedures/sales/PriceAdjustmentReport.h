#pragma once
// "RBB018;1", the price-adjustment profit and loss ("商品调价损益表"): per
// product row of a planned-price bill, what the new planned price makes on
// the stock of its depot, and the stock movements of that product in that
// depot while the price holds (from its change date to the end date, or to
// the next bill's change date, within the report's days).
//
// Parameters, by position after the return value:
//   @FromDate     the report's first day;
//   @DeptLevels   the profit-and-loss department levels the form groups by,
//   @PrdLevels    the product-class levels, each as the report framework's
//                 level text: only its level lines are read (which path
//                 element goes into which column); the text is never run;
//   @StockWhere   the movements' condition, terms (domain/reports/ReportTerms.h)
//                 over BlKindNo, BlNo, OperationDt, ComNo, DepotNo,
//                 PrdWithinNo, BlProcStateNo;
//   @AdjustWhere  the planned-price rows' condition, terms over BlKindNo,
//                 BlNo, OperationTypeNo, ComNo, DepotNo, OperationDt (the
//                 change date), PALDeptNo, PALEmpNo, PrdWithinNo, BlProcStateNo;
//   @TJBlNo       a part of the planned-price bill's number (empty: any).
//
// Rows: the bill row itself first (Tag 0): the stock it recorded (QCCHNum,
// QMCHNum) and what the new price makes on it (TJCSSumYi = (untaxed planned
// price - cost price) x stock, as the bill shows it). Then a row per
// movement (Tag 1), each carrying what it adds: a receipt (returns
// negative) its quantity (JHNum) and its planned value less its cost
// (JHCSSumYi); a sale (returns negative) its quantity (XHNum) and the share
// of the profit or loss still held that leaves with it (XSZCSumYi: the
// quantity times what is held per unit held, or the bill's price difference
// while nothing is held). QMCHNum and SumYiJC of a movement are its change,
// so a group's sums are its opening stock and result, what came and went,
// and what is left. The stock bills read are the receipts (TBC001,
// TBC001_2, TBC001_3, TBC001_4) and the sales bills (TBC003, TBC003_2,
// TBC003_3, TBC003_5) where their tables are in the account set; the other
// transfers in and out (QTZRSumYi, QTZCSumYi) have no bills with lines here
// and stay 0.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

ProcedureDefinition priceAdjustmentReportProcedure();

} // namespace orvia::procedures
