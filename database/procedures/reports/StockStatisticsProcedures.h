#pragma once
// The stock statistics reports' procedures. Each reads the lines its form put
// into the report's temporary table (@ViewName) and keeps those that meet the
// condition (@Where, report terms whose values are bound, never run), by day,
// bill and line:
//   "RBC013_02" (@Where, @ViewName): the stock-in lines;
//   "RBC015_02" (@Where, @ViewName): the stock-out lines;
//   "RBC013_04" (@Where, @ViewName): the stock-in lines with their inspection;
//   "RBC011_02_Ex" (@Where, @ViewName): the stock adjustment lines, a
//   decrease's quantity and cost negative;
//   "RBC007_02_Ex" (@Where, @ViewName): the transfer lines, what left (a
//   held transfer nothing), what arrived (once the in-depot confirmed) and
//   what is on the way between, each at its share of the cost taken out;
//   "RBC028" (@Where, @ViewName): the requisition lines, a return's
//   quantity and amounts negative;
//   "RBC028_02" (@Where, @ViewName): those of auxiliary materials;
//   "RBC001_02_Ex" (@Where, @ViewName): the receipt and purchase-return
//   lines, a return's quantities and amounts negative, each line's paid and
//   unpaid amount its share, by its amount, of its bill's current-account
//   amount and what of it is still open;
//   "RBC001_04" (@Where, @ViewName): those lines, for the purchase returns;
//   "RBC001_07" (@Where, @ViewName): the rebate rows of the receipts and
//   purchase returns, a return's negative;
//   "RBC003_08" (@Where, @ViewName): those of the sales and sales returns;
//   "RBC009_03" (@Where, @ViewName): the lend-out lines with what of each
//   is returned and still out, its latest return and its days lent;
//   "RBC009_03Ex" (@Where, @ViewName): those of the lend-returns;
//   "RBC005_03" (@Where, @ViewName): the borrow-in lines with what of each
//   is given back and still held;
//   "RBC009_02_Ex" (@Where, @ViewName): the lend-out lines with their tax,
//   what of each came back by a lend-return and what was sold or used out
//   of the loan;
//   "RBC003_02_Ex" (@Where, @CostFlag, @ViewName, @DateKind): the sales and
//   sales-return lines, a return negative, the margin and its rate on the
//   line's sale cost, or with @CostFlag on its accounted cost; each line's
//   received and open amount its share, by its amount, of its bill's
//   current-account amount; @DateKind 1 dates them by the bill's latest
//   verification, 0 by their business day; the rows of the sale cost within
//   the limits of the report "TBC003Report", of the accounted cost within
//   those of "TBC003_1Report".
//   "RBC001_03_Ex" (@Where, @ViewName, @BeginDate, @EndDate, @SettleWhere,
//   @Apport): the receipts and purchase returns as whole bills (the days in
//   the terms), a return's amounts negative, what of each is paid (PaySum)
//   and open (NOVerifySum) and its payment state moneyverifystateno (KYJ
//   paid, KBFJ partly, KWJ not); with @Apport what each party of
//   @SettleWhere paid is shared out over its receipts oldest first.
//   "RBC003_05_Ex" (@Where, @ViewName, @BeginDate, @EndDate, @SettleWhere,
//   @CostFlag, @Apport, @DateKind): the same of the sales and sales returns
//   (received ArriveSum, open NoVerifySum), cut to the limits of
//   "TBC003_05Report", with @CostFlag of "TBC003_05ExReport".
//   "RBC013_03" (@FromDate, @ToDate, @Where, @FPrdClsSQL, @StrColumns1):
//   the stock-in and stock-out lines of the days (VBC013_01, VBC015_01, the
//   states the terms name), each with what it took in (InDepotNum) or out
//   (OutDepotNum) and the balance after it (JieCunNum). A balance runs per
//   product, and per company, depot and storage place while @StrColumns1
//   (the group columns chosen) names them; JieCunKey tells the balance a row
//   belongs to. The lines before the first day make each balance's opening
//   row ("期初结存", nothing in or out) on that day; OrderField is "1" on an
//   opening row, "2" on a line, and "6" on the opening row of a balance no
//   line of the days moved. Cut to the companies of "TBC013_03Report".
//   "RBC017_01_" (@Where, @FprdclsSQL, @IsEmpty): per company and product,
//   the depot stock (SepDepotStNum, TBC017), the receipts and deliveries
//   saved but not yet in effect (TBC001UnREA, TBC003UnREA), what of the
//   sales orders' lines is neither delivered nor stopped before and after
//   their approval (TBB002UnREANum, TBB002REANum, their sum TBB002Num), what
//   of the approved purchase orders' lines is not yet received
//   (StateNoTotal), split by each order's current state into a column
//   "StateNo" + the state per state in use; the estimate CaleNum is the
//   depot stock with the receipts and purchase orders in and the deliveries
//   and sales orders out. Terms over ComNo, PrdWithinNo, PrdBrdNo,
//   PrdCatenaNo and ClsNo; cut to the companies of "TBC017_01Report".
// The lines' quantities are the bills' as saved; a bill counts in the states
// the form's terms name (the confirmation choice). Whatever the terms say,
// an operator sees only the companies, departments, employees and business
// types his restriction of the report's object allows.

#include "database/procedures/ProcedureRegistry.h"

#include "database/procedures/ProcedureSupport.h"
#include "domain/reports/ReportTerms.h"

#include <vector>

namespace orvia::procedures {

// What the operator may see of the report's object, as terms over the rows:
// the form sends his lists already, but a call that leaves them out or names
// others is cut here all the same. With `columns`, only the limits of the
// columns among them (a report of stock rows has no department).
void addOperatorLimits(const ProcedureCall& call, ProcSql& sql, const QString& reportCode, ReportTerms& terms,
                       const QStringList& columns = {});

std::vector<ProcedureDefinition> stockStatisticsProcedures();

} // namespace orvia::procedures
