#pragma once
// "ConfirmPlanPrices;1" (@Rows, @SquareManNo): the confirmed price of plan
// lines and the supplier they are bought from. @Rows names each line by its
// plan and row mark with its new price and reference price ("BlNo|RowMark|
// Price|ConsultPrc", rows joined by ";", an empty price for none). Every line
// or none: a line orders took from, or a plan checked since the list was read,
// refuses the whole write with phrase 8188; for an operator who holds "确认价格".

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

// The operation "确认价格" of the purchase plans' object.
inline constexpr int ConfirmPlanPriceHandle = 2204;

std::vector<ProcedureDefinition> planConfirmationProcedures();

} // namespace orvia::procedures
