#pragma once
// The host program a client runs inside: the handle its command line names is
// the host's window on an X11 desktop, and the host's process everywhere
// else (a Wayland or offscreen session has no foreign window ids).

namespace orvia {

// Whether the host the handle names still exists; a handle that names
// nothing (0, or a number that can be no window or process) does not.
bool HostWindowExists(long long handle);

} // namespace orvia
