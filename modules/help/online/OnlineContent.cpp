#include "modules/help/online/OnlineContent.h"

#include "framework/data/transport/HelpHost.h"

namespace orvia::help {

namespace {
std::unique_ptr<IOnlineContent>& provider()
{
    static std::unique_ptr<IOnlineContent> p;
    return p;
}
} // namespace

void RegisterOnlineContentProvider(std::unique_ptr<IOnlineContent> p) { provider() = std::move(p); }

IOnlineContent* OnlineContentProvider() { return provider().get(); }

bool HelpServiceReachable()
{
    if (HelpHostOnlineState() == HelpHostState::Unknown) TestHelpHostOnline();
    return HelpHostOnlineState() == HelpHostState::Online;
}

bool OnlineContentAvailable() { return provider() && HelpServiceReachable(); }

} // namespace orvia::help
