#pragma once
// The client classes over a seeded account set of each backend, through a
// real data server on loopback (remote path) and through the same executor
// in this process (local path).

#include "tests/support/ServerFixture.h"
#include "framework/data/ado/TADOConnection.h"
#include "framework/data/ado/TCustomADODataSet.h"

#include <QStringList>
#include <functional>

namespace orvia::testing {

enum class Path { Remote, Local };
inline constexpr Path BothPaths[] = {Path::Remote, Path::Local};
inline const char* pathName(Path p) { return p == Path::Remote ? "remote path" : "local path"; }

class ClientTest : public ServerTest {
protected:
    void SetUp() override;
    void TearDown() override;
    bool serverRequiresLogin() const override { return true; }
    bool seededAccountSet() const override { return true; }

    // A connection of the path whose process has not logged in yet.
    std::unique_ptr<TADOConnection> connect(Path path);
    // A connection of the path whose process is logged in as a seeded operator
    // (by default the ordinary one; the super user is LoginID 1).
    std::unique_ptr<TADOConnection> loggedIn(Path path, int loginId = 2);
    // SQL straight on the account set, outside the components.
    void direct(const QString& sql);
    Variant scalar(const QString& sql);
    // Requests sent since the last call of sent(), in order.
    QStringList sent();

    std::unique_ptr<db::Connection> suite;
    std::shared_ptr<QStringList> m_seen = std::make_shared<QStringList>();
};

// The message of what the work raises; empty when it raises nothing.
inline QString thrownMessage(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace orvia::testing
