#pragma once
// Procedures that act for an operator, or answer about one, take him from the
// login of the client process that calls them: without a login they refuse,
// and an operator parameter that names someone else is refused unless the
// logged-in operator is the super user (who may act for and ask about
// others). Calls made by the server's own code carry no client and act as
// their parameters say.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

// What a client is told when it asks for more than the login steps before
// its process has logged in.
QString notLoggedInMessage();

// How a procedure names the operator it acts for.
enum class OperatorParam { None, LoginId, HandlerNo };

// The client's login; raises EDatabaseError when the client has none.
// nullopt for the server's own calls.
std::optional<OperatorLogin> requireClientLogin(const ProcedureCall& call);

// Checks the operator parameter against the client's login (an empty one
// becomes the logged-in operator) and raises EDatabaseError when he may not
// act as it says.
void checkActingOperator(const ProcedureCall& call, OperatorParam kind, const char* param = nullptr);

// The body behind that check.
ProcedureBody forLoggedInOperator(OperatorParam kind, const char* param, ProcedureBody body);

} // namespace orvia::procedures
