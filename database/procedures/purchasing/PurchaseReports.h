#pragma once
// The result procedures of the purchase and rebate reports. Each takes its
// condition as terms (domain/reports/ReportTerms.h), never as SQL.
//
// Over the report form's temporary table (@Where, @ViewName), a row each:
// "RBA022_1;1" the rebate promises, "RBA022_2;1" their promised rebates,
// "RBA001_03;1" the purchase orders (@Apport), "RBA001_02_Ex;1" the order
// lines, "RBA004_02;1" the purchase invoices, "RPO_TBA006_1_Money;1" the
// rebates granted (@DateField "PDt" or "FDt" gives their month).
//
// Running balances, one row a movement in date order with the balance before
// and after it, and an opening row of a balance that stood before the first
// day ("期初余额"):
// "RBA003;1" (@FromDate, @ToDate, @Where, @ByMonth) what each settlement
// party delivered against what it invoiced;
// "PRO_TBA006_02_Ex;1" (@FromDate, @ToDate, @Where, @Levels) the rebates
// of each company, supplier and brand class;
// "PRO_VBC001_04_Ex;1" (@FromDate, @ToDate, @ComNo or "%", @TaxKind 0
// untaxed / 1 with tax, @States, @Levels) the receipt rebates of a company
// against its transfer-out bills;
// "PRO_TBA004_NewReport;1" (@FromDate, @Todate, @comno, @SquareManTypeNo,
// @squareManno, @RecManNo, @EmpNo, each "%" for any) what is owed to each
// settlement party and paid, EndMoney a bill's own amount (the report
// carries it on).

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> purchaseReportProcedures();

} // namespace orvia::procedures
