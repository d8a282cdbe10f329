#pragma once
// The server's side of the opening-stock bill (kind TBC023), each in the
// transaction of the client's batch: "OpeningStockAudit;1" switches a bill's
// audit mark from the mark the client saw and books its stock (or takes it
// back) with it, so two clients cannot book a bill twice; "CheckOpeningStock;1"
// refuses a change or delete of an audited bill or of a company whose opening
// month is closed (mode "MODIFY", "DELETE", queued first) and, once the rows
// are written (mode "SAVE"), a product that another bill of the company and
// depot already holds. "OpeningEntrySummary;1" moves the company-and-product
// total (TBC020) of an opening entry (TBC019) by increments inside the entry's
// save: "OUT" takes the stored entry's quantity and its share of the cost out,
// before the entry is changed or deleted; "IN" adds the stored entry's
// quantity and the cost typed for it, once it is written.

#include "database/procedures/ProcedureRegistry.h"
#include "database/procedures/ProcedureSupport.h"

#include <vector>

namespace orvia::procedures {

// Whether the company's opening month (that of its StartAccountDt) was closed.
bool openingMonthClosed(ProcSql& sql, const QString& company);

std::vector<ProcedureDefinition> openingStockProcedures();

} // namespace orvia::procedures
