#pragma once
// The financial statements valued on the server from the general ledger.
//
// "CalcStatement;1" (@TemplateNo, @ComNo, @YearMonth): every item of the
// template for the company and month, in tree order with its level: an
// item's figure is its formula's, or the sum of its children each signed by
// its direction, or, for a leaf without a formula, the sum of its data
// sources' subjects (TAC029), each by its TAC030 procedure; a label item has none. Sum is the month's figure (the
// balance at its end in the balance sheet, the month's amount otherwise);
// YearSum the year's (the balance at the end of the year before in the
// balance sheet, the year to date otherwise). A formula that cannot be
// valued, or items that refer to one another in a ring, fail the call with why.
//
// "RAC070_1;1", "RAC070_2;1", "RAC070_3;1" (@TemplateNo, @ComNo a list,
// @BeginMonth, @EndMonth, @Kind, @FromData): the balance sheet, the income and
// the cash-flow statement of a template over the companies the operator may
// see and a run of months. Kind 1 the statement: per item the year before
// (Beginning), the year to the last month (Ending) and per month its own,
// quarter-to-date and year-to-date columns ("yyyyMM", "_M", "_Y"), from the
// ledger or, with @FromData, from the companies' stored statements (every
// company with every month stored). Kind 2 the working paper: the figure
// before adjustment, the adjustment vouchers' and the offsets' debits and
// credits, the adjusted and the consolidated figure.
//
// "CheckAdjustVoucher;1" (@AdjVoucherBN), queued in the save of an
// adjustment voucher: refuses debits unequal to credits (to the cent), a row
// whose item is not of its template, and a company outside the operator's
// rights on the vouchers.
//
// "StoreStatement;1" (same parameters): that statement valued and stored (TAC070/
// TAC071) in place of the template's, company's and month's before.
// "CalcStatementData;1" (@TemplateNo, @ComNo, @BeginDate, @EndDate): the
// month-end rebuild: every month of the range valued and stored so, under
// the general ledger's closing right; one transaction.
// "DeleteStatementData;1" (@TemplateNo and @ComNo lists, @BeginDate, @EndDate):
// those statements removed before they are stored again, under the same right.
// "CarryOverStatements;1" (@NewTemplateNo): the statements of the template
// before it carried into it through the item map (TCC029), each new item the
// sum of its old items per column; the months carried are replaced, so that
// a second run gives the same figures; one transaction.
//
// "ReplaceStatementData;1" (@TemplateNo, @ComNo, @YearMonth, @Figures as lines
// "item<TAB>column<TAB>sum"): one company-month replaced by the figures given,
// all checked before anything is written; one transaction. @TemplateNo is a
// template, or a user report (TAF220) with its own items (TAF221).
// "RAC061;1" (@TemplateNo the target, @SourceTemplateNo): the target's items
// (formulas, links, data sources, item map) replaced by copies of the
// source's under new numbers, parents, paths and CELL references renumbered.
//
// "CheckItemFormula;1" (@Expressions): refuses a formula that cannot be read
// ("公式设置错误！" and why), queued where the formula is stored.
//
// "CheckStatementRecord;1" (@Kind TAC061 or TAC028, @Key, @Mode APPEND, MODIFY
// or DELETE), queued in a save's batch: refuses a template starting in or
// before the general ledger's last closed month, and the delete of a
// template or item offset vouchers use or of an item with items below it.
//
// The get-data functions statements offer (TAF224), over posted vouchers
// and the stored balances, a subject taking in those below it and named by
// its number or its code (a list sums them):
// "GetSubjectBalance;1" the balance at @EndDate on each subject's own side;
// "GetSubjectAmount;1" what @BeginDate to @EndDate booked to each subject's own side.

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> statementProcedures();

} // namespace orvia::procedures
