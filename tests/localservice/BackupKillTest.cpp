/*
 * Times one whole backup made by a child service process, then starts that process twenty more
 * times and kills it a little later into the backup each round. The fixture's own store creates
 * the account set, names the files and restores them; the child works on the same folders and
 * database and does the writing. Its stderr tells when it is ready, and the backup request goes
 * over the socket. A round may leave no file under the final name, but each one found at the end
 * must restore and give back the full row count.
 */
#include "ServiceFixture.h"
#include "platform/core/Gbk.h"
#include "platform/net/BlockingSocket.h"
#include "services/localservice/ServiceRecord.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

namespace orvia::testing {
namespace {

// orvia-service as its own process, killed with SIGKILL in the middle of a
// backup: whatever ".bak" it leaves must restore to the whole account set.
class BackupKillTest : public ServiceTest {
protected:
    // Both the number of rows filled in and the number expected after a restore. At 150 characters
    // each they hold about 6 MB, which gives a backup some length for the kills to fall into.
    static constexpr int Rows = 40000;

    void SetUp() override
    {
        ServiceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        acc = createAccountSet(QStringLiteral("big"));
        auto c = db::Connection::open(store->settingsOf(acc));
        c->executeScript(QStringLiteral("CREATE TABLE KillFill (n INTEGER, pad VARCHAR(200))"));
        // Both branches write 150 times 'x' per row. arg() replaces %1 only: in '%.150c' a dot
        // follows the percent sign, so that text reaches SQLite's printf unchanged.
        c->executeScript(isPg() ? QStringLiteral("INSERT INTO KillFill SELECT g, repeat('x', 150) FROM generate_series(1, %1) g").arg(Rows)
                                : QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) "
                                                 "INSERT INTO KillFill SELECT n, printf('%.150c', 'x') FROM s")
                                      .arg(Rows));
    }

    // A separate service process over the same folders and database server.
    void startProgram(QProcess& p, const QString& socket)
    {
        const service::AccountSetStoreConfig c = storeConfig();
        QStringList args{QStringLiteral("--unix-socket"), socket, QStringLiteral("--backup-folder"), c.backupFolder,
                         QStringLiteral("--data-folder"), c.dataFolder, QStringLiteral("--system-database"), c.systemDatabase};
        if (m_pg)
            args << QStringLiteral("--pg-host") << m_pg->host << QStringLiteral("--pg-port") << QString::number(m_pg->port)
                 << QStringLiteral("--pg-user") << m_pg->user;
        // setProcessEnvironment replaces the whole environment, so the copy keeps PATH and the
        // rest for the child. The password travels as libpq's PGPASSWORD and stays out of the
        // argument list.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (m_pg && !m_pg->password.isEmpty()) env.insert(QStringLiteral("PGPASSWORD"), m_pg->password);
        p.setProcessEnvironment(env);
        // waitForReadyRead watches the current read channel only; without this the loop below
        // would wait on stdout and miss the message.
        p.setReadChannel(QProcess::StandardError);
        p.start(QStringLiteral(ORVIA_SERVICE_PROGRAM), args);
        ASSERT_TRUE(p.waitForStarted(10000));
        // It says so once it listens.
        QByteArray said;
        while (!said.contains("listening") && p.waitForReadyRead(30000)) said += p.readAllStandardError();
        ASSERT_TRUE(said.contains("listening")) << said.toStdString();
    }
    // Returns the socket without reading from it: the timing run waits on it for the answer, the
    // kill rounds drop it.
    static BlockingSocket sendBackup(const QString& socket, const QString& suite, const QString& file)
    {
        service::ServiceRecord r;
        r.command = QStringLiteral("CLIENTBACKUPSUITE");
        r.parameter1 = suite;
        BlockingSocket s = BlockingSocket::connectTo(SocketAddress{socket, 0}, 5000);
        s.writeAll(r.encodeWith(toGbk(file)), 5000);
        return s;
    }
    QStringList backups() const { return QDir(store->backupFolder()).entryList({QStringLiteral("*.bak")}, QDir::Files); }

    QString acc;
};

TEST_P(BackupKillTest, AKilledBackupNeverLeavesAPartialBak)
{
    // How long one whole backup takes here: the kills are spread over it.
    const QString socket = m_dir.filePath(QStringLiteral("kill.sock"));
    qint64 whole = 0;
    {
        QProcess p;
        startProgram(p, socket);
        QElapsedTimer t;
        t.start();
        const QString file = store->newBackupFile(acc, service::BackupReason::User);
        BlockingSocket s = sendBackup(socket, acc, QFileInfo(file).fileName());
        char answer[200] = {};
        s.readSome(answer, sizeof answer - 1, 60000);
        whole = t.elapsed();
        ASSERT_TRUE(QFileInfo::exists(file)) << fromGbk(QByteArray(answer), GbkInvalid::Replace).toStdString();
        p.kill();
        p.waitForFinished();
        // Removed so that the timing run's backup is not among those restored at the end. The
        // socket file goes too, because a killed process cannot unlink it and a later bind to that
        // path would fail.
        QFile::remove(file);
        QFile::remove(socket);
    }
    int cutShort = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        QProcess p;
        startProgram(p, socket);
        const QString file = store->newBackupFile(acc, service::BackupReason::User);
        sendBackup(socket, acc, QFileInfo(file).fileName());
        // With whole at 400 ms, round 0 waits 1 ms, round 10 waits 200 and round 19 waits 380.
        // Multiplying before dividing keeps the integer steps even.
        QThread::msleep(std::max<qint64>(1, whole * round / 20));
        p.kill();
        p.waitForFinished();
        QFile::remove(socket);
        if (!QFileInfo::exists(file)) ++cutShort;
    }
    EXPECT_GT(cutShort, 0) << "no kill fell inside a backup";
    // Let a pg_dump left behind by its killed parent finish its ".part".
    QThread::msleep(isPg() ? 2000 : 0);
    for (const QString& bak : backups()) {
        SCOPED_TRACE(bak.toStdString());
        store->restore(acc, bak);
        auto c = db::Connection::open(store->settingsOf(acc));
        auto rows = c->query(QStringLiteral("SELECT count(*) FROM KillFill"));
        ASSERT_TRUE(rows->next());
        EXPECT_EQ(rows->getString(0).toInt(), Rows);
    }
}

ORVIA_BOTH_BACKENDS(BackupKillTest);

} // namespace
} // namespace orvia::testing
