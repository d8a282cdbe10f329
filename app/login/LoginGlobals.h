#pragma once
// What the login leaves for the rest of the run: where the service program
// is, the host program (none on this platform), this run's online-session
// mark and the values of the last successful login, which the main window
// uses to remove the session at exit and to restart with the same login.

#include <QString>

namespace orvia {

struct LoginGlobals {
    QString ServiceHost;
    // The service program's port; 5848 unless a test or a server says otherwise.
    int ServicePort = 5848;
    long long HostWindowHandle = 0;
    bool ExteriorLogin = false;
    QString ApplicationMark;
    QString LoginServerName;
    QString LoginSuiteName;
    QString LoginUserName;
    QString LoginPassword;
    QString LoginProductNumbers;
    // The embedded default: the data server inside this process, reached for
    // a server text of "(local)" (or none) through this socket path.
    QString EmbeddedServerText;
    // Whether creating an account set from the login needs no super user
    // (the embedded default's own folder, created in this process).
    bool EmbeddedCreate = false;
};

LoginGlobals& loginGlobals();

// The program's version values (what another system reads from its file's version block).
QString GetVersionValue(const QString& name);

} // namespace orvia
