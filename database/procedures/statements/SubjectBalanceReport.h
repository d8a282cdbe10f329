#pragma once
// The subject balance report read from vouchers: "RCC003;1" (@BeginDate,
// @EndDate, @ComNo a list of companies, @SubjectNo a list of subjects by
// number or code, each taking in those below it, @WithUnposted, @ByCompany,
// @ByMonth, @Levels the deepest subject level the report groups by).
//
// One row per voucher row of the months, and before the rows of each group
// (company when grouped by company, month when grouped by month, and the
// subject at the deepest level) an opening row whose VoucherNo is "期初":
// BeginLendSum/BeginLoadSum the group's balance at the start of its period
// and EndLendSum that balance signed (debit positive). A voucher row's
// EndLendSum is its signed effect on the balance, so that a running sum down
// the group gives the closing balance. YearLendSum/YearLoadSum are what the
// year of the last month moved: the opening row carries the year before the
// group's period, each voucher row its own amounts. Only companies the
// operator may see; the parameters are values, never SQL.
//
// "RCC001_Balance;1" (@BeginDate, @EndDate, @ComNo, @SubjectNo, @PartyKind
// "WLDW", "YG", "GS" or empty for all, @Parties a list of settlement parties
// as the party lookup gives them ("kind_number"), @WithUnposted, @ByCompany,
// @Levels 0 for no subject group): the same rows for the current-account
// subjects (CACalcMark), grouped by settlement party (SquareManNo its kind
// followed by its number), each group opening on what the vouchers before
// the first month left to the party.
//
// "RCC025;1" (@BeginDate, @EndDate, @ComNo, @CalcProjNo a list of auxiliary
// items, each taking in those below it, @SubjectNo, @WithUnposted,
// @ByCompany, @ByMonth, @Levels the deepest subject level or 0, @ItemLevels
// the deepest item level, @ColumnsOnly): the same rows for the voucher rows
// kept by auxiliary item, grouped by item (CalcProjNo<n>), month, subject and
// company, each group opening on the company's stored item openings and the
// vouchers from their month on. A company without item openings, or whose
// openings begin after the first month, is refused.

#include "database/procedures/ProcedureSupport.h"

#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> subjectBalanceReportProcedures();

} // namespace orvia::procedures
