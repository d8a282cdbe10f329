#include "platform/ui/HostWindow.h"

#include <QGuiApplication>
#include <climits>
#include <cerrno>
#include <cstdlib>
#include <dlfcn.h>
#include <signal.h>

namespace orvia {

namespace {

// Asks the X server for the window's attributes: no reply, no window. The
// calls come from the X library the desktop's platform plugin already
// loaded; without it (or them) the window cannot be asked for.
int x11WindowExists(long long handle)
{
#if QT_CONFIG(xcb)
    if (QGuiApplication::platformName() != u"xcb") return -1;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return -1;
    struct Cookie {
        unsigned int sequence;
    };
    using Request = Cookie (*)(xcb_connection_t*, quint32);
    using Reply = void* (*)(xcb_connection_t*, Cookie, void**);
    auto request = reinterpret_cast<Request>(dlsym(RTLD_DEFAULT, "xcb_get_window_attributes"));
    auto reply = reinterpret_cast<Reply>(dlsym(RTLD_DEFAULT, "xcb_get_window_attributes_reply"));
    if (!request || !reply) return -1;
    if (handle <= 0 || handle > 0xFFFFFFFFLL) return 0;
    void* error = nullptr;
    void* attributes = reply(connection, request(connection, quint32(handle)), &error);
    const bool exists = attributes != nullptr;
    std::free(attributes);
    std::free(error);
    return exists ? 1 : 0;
#else
    Q_UNUSED(handle);
    return -1;
#endif
}

bool processExists(long long handle)
{
    if (handle <= 0 || handle > INT_MAX) return false;
    // Signal 0 only asks: a process of another user answers "not permitted".
    return ::kill(pid_t(handle), 0) == 0 || errno == EPERM;
}

} // namespace

bool HostWindowExists(long long handle)
{
    if (handle <= 0) return false;
    const int window = x11WindowExists(handle);
    return window >= 0 ? window == 1 : processExists(handle);
}

} // namespace orvia
