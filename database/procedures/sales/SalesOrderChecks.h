#pragma once
// The checks of a sales order's save that read what other bills did with it.
// The order's rule queues "CheckSalesOrderLines;1" (@BlNo, @Mode) inside its
// batch, so the server decides over the rows as the save leaves them and a
// refusal rolls the whole save back:
//   SAVE    after the rows of a modify: no goods line below what was
//           delivered of it (nor a service line below what was executed), no
//           executed line removed or given another product or service, and no
//           other company's sales bill on an ordinary order;
//   DELETE  before the rows go: no executed line, and no sales bill, lending
//           bill or purchase order made from the order.
// Tables the account set lacks are skipped.

#include "database/procedures/ProcedureRegistry.h"

#include <QString>

namespace orvia::procedures {

class ProcSql;

// The refusal's text, empty when the order passes.
QString salesOrderRefusal(ProcSql& sql, const QString& billNo, const QString& mode);

std::vector<ProcedureDefinition> salesOrderCheckProcedures();

} // namespace orvia::procedures
