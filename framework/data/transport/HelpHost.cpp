/*
 * Keeps one process-wide state for the help service, which TestHelpHostOnline sets by a single
 * probe of the configured host.
 */
#include "framework/data/transport/HelpHost.h"

#include "framework/data/transport/DataServerClient.h"
#include "platform/core/Settings.h"

#include <atomic>

namespace orvia {

namespace {

std::atomic<HelpHostState>& state()
{
    static std::atomic<HelpHostState> s{HelpHostState::Unknown};
    return s;
}

} // namespace

HelpHostState HelpHostOnlineState() { return state().load(); }
void SetHelpHostOnlineState(HelpHostState s) { state().store(s); }

void TestHelpHostOnline()
{
    state().store(HelpHostState::Offline);
    try {
        const QString host = Settings::instance().stringValue(u"\\Software\\Karvo\\Help\\", u"HelpHost").trimmed();
        if (host.isEmpty()) return;
        // SplitHostPort fills in DataServerPort() when no port is named, and that value can be
        // changed, so a missing port is detected here and HelpHostPort used instead.
        const bool portGiven = host.contains(u':') && !host.startsWith(u'/');
        const SocketAddress address = SplitHostPort(host);
        if (ProbeDataServer(address.host, portGiven ? address.port : HelpHostPort)) state().store(HelpHostState::Online);
    } catch (...) {
        // A host text that names nothing leaves the service offline.
    }
}

} // namespace orvia
