#pragma once
// The row procedures of the seeded custom report kinds. Each refuses an
// operator who is not among the kind's viewers (TAQ017, object type 7: his
// employee number in ExamineManList, or the list "-1"; the super user sees
// every kind), whatever window or request asks for the rows.
//
// "RAS105_SalesByCustomer" (@BeginDt, @EndDt, @CAUnitNm): kind "RK3581", the
//     sales bills' goods lines with their customer and month. A report that
//     groups asks for its groups instead: @GroupFields (a comma list of
//     CAUnitNo, CAUnitNm, YearMonth, PrdWithinNo) and @SumFields (of Num,
//     TxSum) give one row per group with those fields, each sum exact (as the
//     report adds money) and "RowCount"; @GroupKeys
//     with them (a JSON list of groups, each the list of its group values, null
//     for none) gives only the lines of those groups, in the lines' order. Any
//     other name is refused.
// "RAS105_StockList" (@DepotNo, @PrdWithinNo): kind "RK3582", the stock per
//     company, depot and product

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

// Wraps a kind's row procedure in the viewer check.
ProcedureBody forKindViewers(const QString& kindNo, ProcedureBody body);

std::vector<ProcedureDefinition> customReportKindProcedures();

} // namespace orvia::procedures
