#pragma once
// Until its client process has logged in, a session runs only the login
// steps: opening its connection, the parameter refresh and call of
// "LoginVerify;1", and reads of the operator list (TAQ005 and TAF074, and no
// other table nor database function, known from the translator's parse as for
// the table policy).
// The questions without a session (server name, server time, the relay to
// the service program) are not sessions' requests and are not gated.

#include "services/dataserver/RequestFrame.h"

#include <QString>

namespace orvia::sql {
class SqlTranslator;
}

namespace orvia::dataserver {

// Raises EDatabaseError with the not-logged-in message unless `request` is
// one of the login steps; called for the sessions of a process that has not
// logged in.
void checkLoginStep(const ParsedRequest& request, const sql::SqlTranslator& translator);

} // namespace orvia::dataserver
