#pragma once
// Statements of the query stores: one list of named values serves several
// statements, each taking the values its text names.

#include "framework/data/bills/BillSql.h"

namespace orvia::querysql {

// The values whose ":name" stands in the text.
bills::SqlArgs argsOf(const QString& text, const bills::SqlArgs& args);
void execute(TADOConnection& connection, const QString& text, const bills::SqlArgs& args);

} // namespace orvia::querysql
