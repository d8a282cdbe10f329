#pragma once
// A service program and a data server, both real and on loopback, over a
// store of account sets of each backend: a temporary folder on SQLite, the
// test cluster on PostgreSQL (with a system database and account-set names of
// the test's own, so that tests running in parallel never meet).

#include "../drivers/BackendFixture.h"
#include "framework/data/ado/TADOConnection.h"
#include "services/dataserver/DataServer.h"
#include "services/localservice/LocalService.h"

#include <QTemporaryDir>
#include <memory>

namespace orvia::testing {

// The super user's password of every account set the fixture creates.
inline const QString SuperUserPassword = QStringLiteral("secret1");

class ServiceTest : public ::testing::TestWithParam<db::Backend> {
protected:
    void SetUp() override;
    void TearDown() override;

    bool isPg() const { return GetParam() == db::Backend::PostgreSQL; }
    // A name no other test uses ("<stem>_<random>" on PostgreSQL).
    QString uniqueName(const QString& stem) const;
    service::AccountSetStoreConfig storeConfig() const;
    dataserver::DataServerConfig serverConfig() const;
    // A new seeded account set with SuperUserPassword; returns its name.
    QString createAccountSet(const QString& stem = QStringLiteral("acc"));
    // The connection string a client names an account set with.
    static QString connectionStringOf(const QString& accountSet);
    // The main connection of this process on an account set, opened.
    std::unique_ptr<TADOConnection> connectTo(const QString& accountSet);
    // The same, logged in as LoginID 1 or 2 (the relay then speaks for it).
    std::unique_ptr<TADOConnection> loggedInTo(const QString& accountSet, int loginId = 1);
    // One SQL statement straight on the account set's database.
    void direct(const QString& accountSet, const QString& sql);
    QString scalarText(const QString& accountSet, const QString& sql);

    QTemporaryDir m_dir;
    std::optional<db::ConnectionSettings> m_pg;
    QString m_systemDb;
    std::unique_ptr<service::AccountSetStore> store;
    std::unique_ptr<service::LocalService> service;
    std::unique_ptr<dataserver::DataServer> server;
};

// The same, with the client's service requests relayed through the data
// server (as the console sends them) and one account set "ACC".
class ConsoleRelayTest : public ServiceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QString acc;
};

} // namespace orvia::testing
