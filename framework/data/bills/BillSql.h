#pragma once
// Statements of the bill routines on a module's connection, with their values
// as parameters (":name" marks), never pasted into the text. A command inside
// a transaction of the connection waits in its update queue.

#include "framework/data/ado/TADOConnection.h"
#include "framework/data/ado/TCustomADODataSet.h"

#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace orvia::bills {

using SqlArgs = std::vector<std::pair<QString, Variant>>;

// An open dataset of the rows of the text.
std::unique_ptr<TADODataSet> openRows(TADOConnection& connection, const QString& text, const SqlArgs& args = {});
// Runs a statement that returns no rows.
void execute(TADOConnection& connection, const QString& text, const SqlArgs& args = {});
// Calls a procedure with named input values; returns it, so outputs can be read.
std::unique_ptr<TADOStoredProc> callProcedure(TADOConnection& connection, const QString& name, const SqlArgs& args);

// The name itself when it is a plain identifier; raises otherwise, so that
// table and field names given by callers cannot change a statement.
const QString& identifier(const QString& name);

} // namespace orvia::bills
