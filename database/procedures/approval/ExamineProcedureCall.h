#pragma once
// Calls of the account set's procedures by name on a connection, with their
// parameter list as the registry declares it (as a parameter refresh gives it).

#include "database/procedures/ProcedureRegistry.h"

#include <utility>
#include <vector>

namespace orvia::approval {

struct ProcedureResult {
    std::vector<procedures::ProcedureParameter> parameters; // after the call
    std::unique_ptr<db::Cursor> rows;                       // null when it has none
    // The value of a parameter by name (ignoring case); unassigned when missing.
    Variant value(const QString& name) const;
};

// Named inputs; parameters not given are null.
ProcedureResult callByName(db::Connection& connection, const QString& procedure,
                           const std::vector<std::pair<QString, Variant>>& inputs);
// Inputs by position after the return value.
ProcedureResult callByPosition(db::Connection& connection, const QString& procedure, const std::vector<Variant>& inputs);

} // namespace orvia::approval
