#pragma once
// Until its client process has logged in, a session runs only the login
// steps: opening its connection, the parameter refresh and call of
// "LoginVerify;1", and the operator list read by the statements the login
// dialog sends (OperatorListTexts.h), compared as texts: nothing a client
// writes before its login reaches the database as SQL of its own.
// The questions without a session (server name, server time, the relay to
// the service program) are not sessions' requests and are not gated.

#include "services/dataserver/RequestFrame.h"

namespace orvia::dataserver {

// Raises EDatabaseError with the not-logged-in message unless `request` is
// one of the login steps; called for the sessions of a process that has not
// logged in.
void checkLoginStep(const ParsedRequest& request);

} // namespace orvia::dataserver
