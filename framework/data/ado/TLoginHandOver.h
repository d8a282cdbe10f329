#pragma once
// Logs a client process in again when the data server answers "尚未登录": the
// server was restarted and has forgotten the process's login. The login code
// installs one with what its login sent (the LoginID and the password's digest)
// or one that asks the user; a hand-over never keeps the clear password. The
// request that was refused is then sent once more under its first GUID, so a
// write the server did before it went away is answered, not run again.

#include <QString>
#include <memory>

namespace orvia {

class TADOConnection;

class TLoginHandOver {
public:
    virtual ~TLoginHandOver() = default;
    // Sends the login again for `connection`'s process; true when it was accepted.
    virtual bool LoginAgain(const TADOConnection& connection) = 0;
};

// The hand-over of connections that have none of their own (one login serves
// every connection of a process on its account set).
void SetProcessLoginHandOver(std::shared_ptr<TLoginHandOver> handOver);
std::shared_ptr<TLoginHandOver> ProcessLoginHandOver();

// A hand-over that repeats "LoginVerify;1" with the LoginID and the password
// digest the accepted login sent.
class TLoginVerifyHandOver final : public TLoginHandOver {
public:
    TLoginVerifyHandOver(int loginId, QString passwordDigest)
        : m_loginId(loginId), m_digest(std::move(passwordDigest)) {}
    bool LoginAgain(const TADOConnection& connection) override;

private:
    int m_loginId;
    QString m_digest;
};

} // namespace orvia
