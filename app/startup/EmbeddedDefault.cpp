#include "app/startup/EmbeddedDefault.h"

#include "database/schema/DemoCalendar.h"
#include "database/schema/declarations/BankDeclaration.h"
#include "platform/core/Exceptions.h"
#include "platform/db/drivers/Driver.h"
#include "platform/net/ServiceThread.h"
#include "services/bankcom/BankComService.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace orvia {

namespace {

QString privateSocketFolder()
{
    QByteArray base = qgetenv("XDG_RUNTIME_DIR");
    struct stat st{};
    if (base.isEmpty() || ::stat(base.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & 0077) != 0)
        base = "/tmp";
    QByteArray pattern = base + "/orvia-service-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw ESocketError(QStringLiteral("无法创建服务端的私有目录：") + QString::fromLocal8Bit(std::strerror(errno)));
    return QString::fromLocal8Bit(pattern);
}

} // namespace

EmbeddedDefault::EmbeddedDefault(QString dataFolder) : m_dataFolder(std::move(dataFolder)) {}

EmbeddedDefault::~EmbeddedDefault() { stop(); }

QString EmbeddedDefault::defaultDataFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("orvia"));
}

void EmbeddedDefault::start()
{
    if (m_server) return;
    QDir().mkpath(m_dataFolder);
    // The account sets are the user's own.
    QFile::setPermissions(m_dataFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    service::AccountSetStoreConfig storeConfig;
    storeConfig.dataFolder = m_dataFolder;
    m_store = std::make_unique<service::AccountSetStore>(storeConfig);

    m_socketFolder = privateSocketFolder();
    service::LocalServiceConfig serviceConfig;
    serviceConfig.listen = SocketAddress{m_socketFolder + QStringLiteral("/service.sock"), 0};
    serviceConfig.store = storeConfig;
    m_service = std::make_unique<service::LocalService>(serviceConfig);
    m_service->start();

    dataserver::DataServerConfig config;
    config.dataFolder = m_dataFolder;
    config.serviceProgram = m_service->address();
    m_server = std::make_unique<dataserver::EmbeddedDataServer>(config);
    m_server->start();
    startDemoBank();
}

void EmbeddedDefault::startDemoBank()
{
    if (m_bank || !m_store->list().contains(QString::fromLatin1(DemoAccountSet))) return;
    namespace decl = schema::declarations;
    // The bank's transactions fall on the days the demo's records hold them: moved as the demo's calendar moved those.
    int months = 0;
    try {
        auto demo = db::Connection::open(m_store->settingsOf(QString::fromLatin1(DemoAccountSet)));
        auto row = demo->query(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'DemoMonths'"));
        if (row->next()) months = row->getString(0).trimmed().toInt();
    } catch (const Exception&) {
        // A demo set that cannot be read keeps the days as written.
    }
    const auto demoBank = [months] {
        auto bank = std::make_unique<BankComService>();
        for (const decl::DemoBankAccount& a : decl::DemoBankAccounts)
            bank->ledger().addAccount(QString::fromLatin1(a.accounts), QString::fromUtf8(a.name), a.openingFen);
        const schema::DemoCalendar calendar(months);
        QString accounts;
        for (const decl::DemoBankAccount& a : decl::DemoBankAccounts)
            if (std::string_view(a.accountNo) == decl::DemoBankTransactionAccount) accounts = QString::fromLatin1(a.accounts);
        for (const decl::DemoBankTransaction& t : decl::DemoBankTransactions)
            bank->ledger().addTransaction(accounts, QString::fromLatin1(t.drcrf), QString::fromLatin1(t.voucher), t.fen,
                                          QString::fromLatin1(t.otherAccounts), QString::fromUtf8(t.otherName), QString::fromUtf8(t.summary),
                                          QDateTime::fromString(calendar.moved(Variant(QString::fromLatin1(t.time))).toString(),
                                                                QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        return bank;
    };
    const QHostAddress host(QString::fromLatin1(decl::DemoBankComHost));
    try {
        m_bank = std::make_unique<ServiceThread>(demoBank, host, quint16(decl::DemoBankComPort));
    } catch (const Exception&) {
        // The usual port is taken (another client runs its demo's bank): this demo's bank runs on a
        // free port, and the demo's bank link names that one, so it reaches the bank beside it.
        try {
            m_bank = std::make_unique<ServiceThread>(demoBank, host, quint16(0));
        } catch (const Exception&) {
            m_bank.reset();
            return;
        }
    }
    try {
        auto demo = db::Connection::open(m_store->settingsOf(QString::fromLatin1(DemoAccountSet)));
        const Variant port(QString::number(m_bank->port()));
        demo->execute(QStringLiteral("UPDATE TAS007 SET CfgText = ? WHERE CfgNo = 'TCB013_PORT'"), std::span<const Variant>(&port, 1));
    } catch (const Exception&) {
        // A demo set that cannot be written keeps the port it names.
    }
}

void EmbeddedDefault::stop()
{
    m_bank.reset();
    if (m_server) m_server->stop();
    m_server.reset();
    if (m_service) m_service->stop();
    m_service.reset();
    if (!m_socketFolder.isEmpty()) QDir(m_socketFolder).removeRecursively();
    m_socketFolder.clear();
}

bool EmbeddedDefault::firstRun() const { return m_store->list().isEmpty(); }

void EmbeddedDefault::createDemo(const QString& superUserPassword)
{
    m_store->ensureSystemDatabase();
    seed::SeedOptions options;
    options.superUserPassword = superUserPassword;
    // The first run's account set is the one users try the system in: it gets the modules' demo rows,
    // and an account set beside it to try an import from.
    m_store->createDemo(QString::fromLatin1(DemoAccountSet), options);
    startDemoBank();
}

} // namespace orvia
