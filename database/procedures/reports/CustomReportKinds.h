#pragma once
// The row procedures of the seeded custom report kinds. Each refuses an
// operator who is not among the kind's viewers (TAQ017, object type 7: his
// employee number in ExamineManList, or the list "-1"; the super user sees
// every kind), whatever window or request asks for the rows.
//
// "RAS105_SalesByCustomer" (@BeginDt, @EndDt, @CAUnitNm): kind "RK3581", the
//     sales bills' goods lines with their customer and month
// "RAS105_StockList" (@DepotNo, @PrdWithinNo): kind "RK3582", the stock per
//     company, depot and product

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

// Wraps a kind's row procedure in the viewer check.
ProcedureBody forKindViewers(const QString& kindNo, ProcedureBody body);

std::vector<ProcedureDefinition> customReportKindProcedures();

} // namespace orvia::procedures
