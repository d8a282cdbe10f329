/*
 * Decides what a session may run before login and slows repeated login attempts. checkLoginStep
 * compares the command, and the SQL text or procedure name in part 2, with the few permitted
 * steps. takeLoginTurn reads the operator from a login call's parameters and holds a throttle turn
 * for that operator and peer address.
 */
#include "services/dataserver/LoginGate.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureRegistry.h"
#include "platform/core/Exceptions.h"
#include "database/procedures/PeerLoginThrottle.h"
#include "platform/core/BusinessClock.h"
#include "protocol/OperatorListTexts.h"
#include "protocol/PackText.h"
#include "protocol/TParameters.h"

#include <QDateTime>

namespace orvia::dataserver {

namespace {

// Looked up as every call is, so that each spelling the registry accepts for
// the login procedure is the login procedure here too.
bool isLoginProcedure(const QString& name)
{
    const procedures::ProcedureRegistry& registry = procedures::ProcedureRegistry::instance();
    const procedures::ProcedureDefinition* login = registry.find(QStringLiteral("LoginVerify;1"));
    // Definitions are compared, not names; testing login first keeps an unknown name from matching
    // when both lookups give null.
    return login && registry.find(name) == login;
}

bool isLoginStep(const ParsedRequest& r)
{
    const QString& c = r.command;
    if (c == u"Conn.Open") return true;
    if (c == u"DataSet.Open" || c == u"DataSet.GetParams" || c == u"Query.Open") return isOperatorListSql(r.text(2));
    if (c == u"Store.SetName" || c == u"Store.Excute") return isLoginProcedure(r.text(2));
    return false;
}

} // namespace

void checkLoginStep(const ParsedRequest& r)
{
    if (!isLoginStep(r)) throw EDatabaseError(procedures::notLoggedInMessage());
}

std::unique_ptr<procedures::PeerLoginThrottle::Turn> takeLoginTurn(const ParsedRequest& r, const procedures::ClientLogin& client)
{
    procedures::PeerLoginThrottle* throttle = client.peerThrottle();
    // Only the execution takes a turn; Store.SetName on the login procedure passes without one.
    if (!throttle || r.command != u"Store.Excute" || !isLoginProcedure(r.text(2))) return nullptr;
    int loginId = 0;
    try {
        TParameters params;
        ParamsFromPackText(r.text(3), params);
        const TParameter* id = params.FindParam(QStringLiteral("@LoginID"));
        // A call without @LoginID is throttled as operator 0.
        loginId = id ? id->Value.toInt() : 0;
    } catch (const Exception&) {
        return nullptr; // the procedure itself says what is wrong with its values
    }
    const QString peer = client.peerAddress();
    if (const auto why = throttle->refusal(peer, loginId, BusinessClock::machineTime().toMSecsSinceEpoch()))
        throw EDatabaseError(*why);
    // The turn may still not be obtained after refusal() found no reason, hence the second check;
    // the returned object must live as long as the request.
    auto turn = std::make_unique<procedures::PeerLoginThrottle::Turn>(*throttle, peer, loginId);
    if (!turn->taken()) throw EDatabaseError(QStringLiteral("登录尝试过于频繁，请稍后再试。"));
    return turn;
}

} // namespace orvia::dataserver
