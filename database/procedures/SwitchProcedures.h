#pragma once
// Function switches on the server: starting and stopping functions, system
// switches and systems (the super user's alone), the approval operations a
// function switches off (TAS088), and the per-product switch tables
// (TAS178 to TAS182) rebuilt for one product in the caller's transaction.

#include "database/procedures/ProcedureRegistry.h"

#include <QString>
#include <optional>

namespace orvia::procedures {

// Why the function may not be started now (a controlling function or switch,
// or one further up, is not in use), or nullopt when it may. The walk up the
// controlling links ends at a link already seen, so a cycle in the data ends it.
std::optional<QString> controllingFunctionRefusal(db::Connection& connection, const QString& functionNo);

// Rewrites the TAS088 rows of the function from its TAS119 rows that match its
// state now and name an approval operation.
void rebuildFunctionExamineHandles(db::Connection& connection, const QString& functionNo);

// Rebuilds TAS178 to TAS182 for the product (a plain product number) inside
// the caller's transaction: the product's rows are replaced, those of other
// products stay. Concurrent rebuilds of one product wait for each other.
void rebuildProductSwitchTables(db::Connection& connection, const QString& productNo);

// Whether the function (or system switch) is in use now, as the client's
// function-state reader sees it.
bool functionInUse(db::Connection& connection, const QString& functionNo);

// Raises `message` unless the call comes from the super user (the server's
// own calls pass).
void requireSuperUserFor(const ProcedureCall& call, const QString& message);

std::vector<ProcedureDefinition> switchProcedures();

} // namespace orvia::procedures
