#pragma once
// Until its client process has logged in, a session runs only the login
// steps: opening its connection, the parameter refresh and call of
// "LoginVerify;1", and the operator list read by the statements the login
// dialog sends (OperatorListTexts.h), compared as texts: nothing a client
// writes before its login reaches the database as SQL of its own.
// The questions without a session (server name, server time, the relay to
// the service program) are not sessions' requests and are not gated.

#include "services/dataserver/RequestFrame.h"
#include "database/procedures/PeerLoginThrottle.h"

#include <memory>

namespace orvia::procedures {
class ClientLogin;
}

namespace orvia::dataserver {

// Raises EDatabaseError with the not-logged-in message unless `request` is
// one of the login steps; called for the sessions of a process that has not
// logged in.
void checkLoginStep(const ParsedRequest& request);

// For a request that calls the login procedure: raises EDatabaseError with
// the throttle's reason when the client's login throttle would refuse it now,
// else takes the turn of its operator from its address (held until the
// request ends), so that a guess held off or waiting costs no pooled
// database connection. None for other requests.
std::unique_ptr<procedures::PeerLoginThrottle::Turn> takeLoginTurn(const ParsedRequest& request,
                                                                   const procedures::ClientLogin& client);

} // namespace orvia::dataserver
