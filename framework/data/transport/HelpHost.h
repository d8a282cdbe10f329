#pragma once
// Whether the maker's help service answers: the help windows ask once, while
// the state is still unknown, and then offer their online pages or not. The
// host is a setting ("\Software\Karvo\Help\", HelpHost: a host name, or
// "host:port"); without a port the service's own 5847 is probed.

namespace orvia {

inline constexpr int HelpHostPort = 5847;

enum class HelpHostState { Unknown = 0, Online = 1, Offline = 2 };

HelpHostState HelpHostOnlineState();
void SetHelpHostOnlineState(HelpHostState state);

// Marks the state offline, then probes the host (at most 1000 ms to connect):
// online when it connects. Never raises; without a host it stays offline.
void TestHelpHostOnline();

} // namespace orvia
