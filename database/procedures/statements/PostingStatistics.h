#pragma once
// How far the business bills of a month are posted to vouchers: "RCC007;1"
// (@ComNo a list of companies, @YearMonth any day of the month, @Kind).
// Kind 0: per kind of bill (ProjectName) the counts of bills in force still
// unposted from earlier months (LastMonthNoOut), arising in the month
// (ThisMonthOccur), posted in the month (ThisMonthOut) and unposted at its
// end (ThisMonthNoOut); a bill counts as posted from the date of the voucher
// its posting link (TCC007) names. Kind 1: the bills of the month without a
// voucher; kind 2: those whose voucher lies in another month. Only companies
// the operator may see.

#include "database/procedures/ProcedureSupport.h"

#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> postingStatisticsProcedures();

} // namespace orvia::procedures
