#pragma once
// The account sets a service program keeps: SQLite files <name>.db in its data
// folder, or databases of the same name on its PostgreSQL server, listed there
// in the system database. It creates them (schema and seed), backs them up
// (SQLite's online backup API, or pg_dump -Fc) into its backup folder under a
// temporary name renamed when complete, restores them into a temporary copy
// that is checked before it replaces the account set, and deletes them.
//
// Names from clients are checked here: an account-set name is a plain
// identifier, and a backup file is a bare file name inside the backup folder
// (or that folder's own full path of it, as GETBACKUPFILENAME hands it out).

#include "database/seed/AccountSetSeed.h"
#include "services/localservice/BackupRoot.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/drivers/Driver.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvia::service {

struct AccountSetStoreConfig {
    // SQLite: the folder of the account-set files and of the system database.
    QString dataFolder;
    // PostgreSQL: the server and the service's own credentials (database ignored).
    std::optional<db::ConnectionSettings> postgres;
    // PostgreSQL: the role the data server connects as and the role of the
    // password verifiers; when set, each account set created is handed to them
    // (schema::securePostgresAccountSet: the service's user must be a superuser
    // or a member of both).
    QString serverRole;
    QString verifierRole;
    // Where backups go; "<dataFolder>/backup" when empty (PostgreSQL: required).
    QString backupFolder;
    // The system database: the product tables and, on PostgreSQL, the list of account sets.
    QString systemDatabase = QStringLiteral("VQSystem");
    // The PostgreSQL programs (pg_dump, pg_restore); found on PATH when empty.
    QString pgBinFolder;
};

// Why a backup is made; the file name's prefix says it.
enum class BackupReason { User = 4, Plan = 3, BeforeDelete = 1, BeforeRestore = 2 };

class AccountSetStore {
public:
    explicit AccountSetStore(AccountSetStoreConfig config);

    const AccountSetStoreConfig& config() const { return m_config; }
    bool isPostgres() const { return m_config.postgres.has_value(); }
    // The backup folder in use, ending with "/"; created when missing. It is
    // the configured folder (the backup root) or a sub-folder of it chosen
    // with setBackupFolder.
    QString backupFolder() const;
    BackupRoot backupRoot() const;
    // Makes a folder inside the backup root the one in use (kept in the root,
    // so that it outlasts the service); raises for anything else.
    void setBackupFolder(const QString& clientPath);

    // Raises EDatabaseError with the user's text unless the name is a letter
    // followed by letters, digits and "_" (at most 63), and not the system database.
    static void checkName(const QString& name);
    static bool isPlainName(const QString& name);

    // The account sets, sorted, in the case they were created with.
    QStringList list() const;
    // Whether it exists (names compare without regard to case); the stored spelling.
    std::optional<QString> find(const QString& name) const;

    // Creates the system database when it is missing.
    void ensureSystemDatabase();
    // A new account set with the schema and the seed; raises when it exists.
    void create(const QString& name, const seed::SeedOptions& seed);
    // A demo account set, and beside it the account set it imports from (a demo too), registered in it
    // as its outside origin; raises when either exists.
    void createDemo(const QString& name, const seed::SeedOptions& seed);
    // A new account set whose super user keeps the password of the super user of `passwordFrom`.
    void createLike(const QString& name, const QString& passwordFrom, bool demo = false);
    void remove(const QString& name);

    // The full path of a new backup file: prefix by reason ("DEL", "RST",
    // "PLN"; none for a user's backup), the name, the time as yyyyMMddhhmm and,
    // when that file exists already, an order number.
    // In `folder` (a real folder inside the backup root) when given, else in the backup folder in use.
    QString newBackupFile(const QString& name, BackupReason reason, const QDateTime& when = BusinessClock::now().toQDateTime(),
                          const QString& folder = {}) const;
    // The path of a ".bak" file that a client's text names: a bare name in the
    // backup folder in use, or a full path inside the backup root (as
    // GETBACKUPFILENAME and the folder browser give them); raises
    // EDatabaseError for anything else.
    QString backupPath(const QString& clientText) const;
    // Backs up into the named file: written as "<file>.part", flushed to the
    // disk and only then renamed, so that a ".bak" is always complete.
    void backup(const QString& name, const QString& fileText);
    // Restores the backup into a temporary copy, checks it, then puts it in
    // place of the account set; on any failure the account set is unchanged.
    void restore(const QString& name, const QString& fileText);

    // The connection settings of an account set (its database must exist).
    db::ConnectionSettings settingsOf(const QString& name) const;
    db::ConnectionSettings systemSettings() const;

private:
    db::ConnectionSettings pgSettings(const QString& database) const;
    std::unique_ptr<db::Connection> pgAdmin() const;
    QString sqliteFile(const QString& name) const;
    void registerName(const QString& name, bool add);
    void install(const QString& name, const std::function<void(db::Connection&)>& fill);
    QString pgProgram(const QString& name) const;

    AccountSetStoreConfig m_config;
};

} // namespace orvia::service
