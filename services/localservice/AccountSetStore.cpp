/*
 * Creates, lists, removes, backs up and restores account sets, each a PostgreSQL database or an
 * SQLite file in the data folder. Public names pass through find, which gives the stored spelling,
 * or checkName, which limits new ones to what can stand unquoted in SQL and in file names. New
 * data is built under another name or registered last, so list shows finished account sets.
 * Backups are written as ".part" files and get a digest before their final name; restore checks
 * digest and content in a temporary copy before it touches the live account set.
 */
#include "services/localservice/AccountSetStore.h"
#include "platform/core/BusinessClock.h"
#include "services/localservice/DurableFile.h"

#include "database/procedures/PasswordVerifier.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/schema/SchemaInstaller.h"
#include "database/seed/DemoOrigin.h"
#include "platform/core/Exceptions.h"
#include "platform/db/sql/SqlTranslator.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUuid>
#include <cstdio>

#include <sqlite3.h>

namespace orvia::service {

namespace {

// An open SQLite handle that closes itself.
class SqliteHandle {
public:
    // SQLite can hand back a handle even when opening fails. It must be closed here, after its
    // message is read, because the destructor does not run for a constructor that throws.
    SqliteHandle(const QString& file, int flags)
    {
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db, flags, nullptr) != SQLITE_OK) {
            const QString why = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
            sqlite3_close(m_db);
            m_db = nullptr;
            throw EDatabaseError(QStringLiteral("无法打开数据库文件“%1”：%2").arg(QFileInfo(file).fileName(), why));
        }
        // Statements wait up to five seconds for another connection's lock before they fail as
        // busy.
        sqlite3_busy_timeout(m_db, 5000);
    }
    ~SqliteHandle() { sqlite3_close(m_db); }
    SqliteHandle(const SqliteHandle&) = delete;
    SqliteHandle& operator=(const SqliteHandle&) = delete;
    sqlite3* get() const { return m_db; }
    QString error() const { return QString::fromUtf8(sqlite3_errmsg(m_db)); }

    // The first column of the first row of a statement without parameters.
    QString scalar(const char* sql) const
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) != SQLITE_OK)
            throw EDatabaseError(QStringLiteral("备份文件不是有效的账套：") + error());
        QString out;
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw EDatabaseError(QStringLiteral("备份文件不是有效的账套：") + error());
        return out;
    }
    void exec(const char* sql) const
    {
        char* err = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            // The message belongs to SQLite, so it is copied before sqlite3_free releases it.
            const QString why = QString::fromUtf8(err ? err : "");
            sqlite3_free(err);
            throw EDatabaseError(why);
        }
    }

private:
    sqlite3* m_db = nullptr;
};

// Copies a whole database with SQLite's backup API; the destination changes
// in one transaction, so a failure leaves it as it was.
void copyDatabase(const SqliteHandle& from, const SqliteHandle& to)
{
    sqlite3_backup* b = sqlite3_backup_init(to.get(), "main", from.get(), "main");
    if (!b) throw EDatabaseError(to.error());
    int rc;
    do {
        // Copies 256 pages a step. A busy or locked database is tried again after 20 ms with no
        // limit on the attempts, so a lock that is never released keeps the caller here.
        rc = sqlite3_backup_step(b, 256);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(20);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    // Finishing comes before the check, so the backup object is released on failure too, and an
    // incomplete copy is rolled back in the destination.
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) throw EDatabaseError(QString::fromUtf8(sqlite3_errstr(rc)));
}

QString bareName(const QString& name) { return name.trimmed(); }

// The verifier row of the super user of an account set.
QString superUserVerifier(db::Connection& c)
{
    // Empty when the super user has no verifier row, which createLike takes as a refusal.
    procedures::ProcSql sql(c);
    const auto v = sql.scalar(QStringLiteral("SELECT Verifier FROM TAQ005_Verifier WHERE LoginID = 1"));
    return v ? v->toString() : QString();
}

} // namespace

AccountSetStore::AccountSetStore(AccountSetStoreConfig config) : m_config(std::move(config))
{
    // What a create or restore killed half-way left behind goes at the start.
    if (m_config.dataFolder.isEmpty()) return;
    // An empty folder name is skipped above because QDir would take it for the current directory.
    // The Hidden flag is needed since the work files of install and restore begin with a dot. The
    // trailing star also catches their "-wal", "-shm" and "-journal" companions.
    const QDir folder(m_config.dataFolder);
    for (const QString& left : folder.entryList({QStringLiteral(".*.creating*"), QStringLiteral(".*.restoring*")},
                                                QDir::Files | QDir::Hidden))
        QFile::remove(folder.filePath(left));
}

bool AccountSetStore::isPlainName(const QString& name)
{
    // One letter and up to 62 more characters, within PostgreSQL's limit of 63 bytes for a name.
    // install and remove put names into DROP DATABASE without quotes, so widening this pattern
    // means quoting there first.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,62}$"));
    return plain.match(name).hasMatch();
}

void AccountSetStore::checkName(const QString& name)
{
    if (!isPlainName(name)) throw EDatabaseError(QStringLiteral("账套名由字母、数字、下划线组成，且以字母开头。"));
    static const QStringList reserved{QStringLiteral("VQSystem"), QStringLiteral("postgres"), QStringLiteral("template0"),
                                      QStringLiteral("template1"), QStringLiteral("master")};
    // Compared without case, because PostgreSQL folds unquoted names: "Master" is refused like
    // "master".
    for (const QString& r : reserved)
        if (name.compare(r, Qt::CaseInsensitive) == 0) throw EDatabaseError(QStringLiteral("“%1”是系统保留的名称，不能作为账套名。").arg(name));
}

namespace {
// The file in the backup root that names the sub-folder in use.
const QString CurrentFolderFile = QStringLiteral(".orvia-backup-folder");
} // namespace

BackupRoot AccountSetStore::backupRoot() const
{
    QString folder = m_config.backupFolder;
    if (folder.isEmpty()) folder = QDir(m_config.dataFolder).filePath(QStringLiteral("backup"));
    return BackupRoot(folder);
}

// The result ends with "/", which backupPath and newBackupFile need when they join it with a file
// name. The root itself is used when no sub-folder was chosen, the note is empty, or the chosen
// folder no longer resolves.
QString AccountSetStore::backupFolder() const
{
    const BackupRoot root = backupRoot();
    const QString top = root.folder();
    QFile chosen(top + u'/' + CurrentFolderFile);
    if (chosen.open(QIODevice::ReadOnly)) {
        const QString sub = QString::fromUtf8(chosen.readAll()).trimmed();
        try {
            if (!sub.isEmpty()) return root.resolveFolder(sub) + u'/';
        } catch (const Exception&) {
            // Gone or moved out of the root: the root serves.
        }
    }
    return top + u'/';
}

void AccountSetStore::setBackupFolder(const QString& clientPath)
{
    const BackupRoot root = backupRoot();
    const QString real = root.resolveFolder(clientPath);
    // Stored relative to the root, so the choice still holds when the root is moved. With root
    // "/srv/b" and choice "/srv/b/week", the root has 6 characters and mid(7) gives "week".
    // Choosing the root stores an empty text, which backupFolder reads as the root.
    const QString relative = real == root.folder() ? QString() : real.mid(root.folder().size() + 1);
    writeFileDurably(root.folder() + u'/' + CurrentFolderFile, relative.toUtf8());
}

QString AccountSetStore::sqliteFile(const QString& name) const
{
    return QDir(m_config.dataFolder).filePath(name + QStringLiteral(".db"));
}

// Dereferences the optional PostgreSQL settings, so call it on the PostgreSQL path alone.
db::ConnectionSettings AccountSetStore::pgSettings(const QString& database) const
{
    db::ConnectionSettings s = *m_config.postgres;
    s.backend = db::Backend::PostgreSQL;
    s.database = database;
    return s;
}

std::unique_ptr<db::Connection> AccountSetStore::pgAdmin() const
{
    // Connects to the "postgres" database, because a database cannot be dropped or renamed through
    // a connection to itself.
    return db::Connection::open(pgSettings(QStringLiteral("postgres")));
}

db::ConnectionSettings AccountSetStore::settingsOf(const QString& name) const
{
    // PostgreSQL folds the unquoted names it was created with.
    if (isPostgres()) return pgSettings(name.toLower());
    db::ConnectionSettings s;
    s.backend = db::Backend::SQLite;
    s.file = sqliteFile(name);
    s.create = false;
    return s;
}

db::ConnectionSettings AccountSetStore::systemSettings() const
{
    if (isPostgres()) return pgSettings(m_config.systemDatabase.toLower());
    db::ConnectionSettings s;
    s.backend = db::Backend::SQLite;
    s.file = sqliteFile(m_config.systemDatabase);
    return s;
}

void AccountSetStore::ensureSystemDatabase()
{
    if (isPostgres()) {
        auto admin = pgAdmin();
        procedures::ProcSql sql(*admin);
        // The catalogue holds the folded name, so the lookup must be in lower case; a mixed-case
        // name would not be found, and the creation would fail on the existing database.
        if (!sql.scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {m_config.systemDatabase.toLower()}))
            schema::createPostgresDatabase(*admin, m_config.systemDatabase);
    } else {
        QDir().mkpath(m_config.dataFolder);
    }
    auto sys = schema::openSystemDatabase(systemSettings());
    // The data server reads the list of account sets (its outbox visits each), nothing else here.
    if (isPostgres() && !m_config.serverRole.isEmpty())
        sys->executeScript(QStringLiteral("GRANT SELECT ON TAS000 TO %1").arg(sql::sqlIdentifier(m_config.serverRole, sql::SqlDialect::PostgreSQL)));
}

// PostgreSQL names come from the TAS000 register, in the case they were created with; SQLite has
// no register, and the files themselves are the list. There "Shop1.db" counts as "Shop1", while
// "a.b.db" is left out because "a.b" is no plain name.
QStringList AccountSetStore::list() const
{
    QStringList names;
    if (isPostgres()) {
        auto sys = schema::openSystemDatabase(systemSettings());
        procedures::ProcSql sql(*sys);
        auto rows = sql.open(QStringLiteral("SELECT SuiteName FROM TAS000 ORDER BY SuiteName"));
        while (rows->next()) names << rows->getString(0);
        return names;
    }
    const QFileInfoList files = QDir(m_config.dataFolder).entryInfoList({QStringLiteral("*.db")}, QDir::Files, QDir::Name);
    for (const QFileInfo& f : files) {
        const QString name = f.completeBaseName();
        if (isPlainName(name) && name.compare(m_config.systemDatabase, Qt::CaseInsensitive) != 0) names << name;
    }
    return names;
}

// Ignores case and outer blanks and returns the stored spelling, so " shop1 " finds "Shop1". Use
// the result for file paths and register rows: a file system may tell the two spellings apart, and
// the DELETE in registerName compares exactly.
std::optional<QString> AccountSetStore::find(const QString& name) const
{
    for (const QString& n : list())
        if (n.compare(bareName(name), Qt::CaseInsensitive) == 0) return n;
    return std::nullopt;
}

void AccountSetStore::registerName(const QString& name, bool add)
{
    // For SQLite, creating or deleting the file already changes what list returns.
    if (!isPostgres()) return;
    auto sys = schema::openSystemDatabase(systemSettings());
    procedures::ProcSql sql(*sys);
    if (add)
        sql.execute(QStringLiteral("INSERT INTO TAS000 (SuiteName, CreatedAt) VALUES (?, ?)"), {name, BusinessClock::now()});
    else
        sql.execute(QStringLiteral("DELETE FROM TAS000 WHERE SuiteName = ?"), {name});
}

// Checks the name, makes the database and lets fill put in the data; an exception from fill undoes
// the whole creation. The duplicate check ignores case, since "Shop1" and "SHOP1" would be the
// same database in PostgreSQL.
void AccountSetStore::install(const QString& name, const std::function<void(db::Connection&)>& fill)
{
    checkName(name);
    ensureSystemDatabase();
    if (find(name)) throw EDatabaseError(QStringLiteral("数据库中存在相同的账套名，请重新输入"));
    if (isPostgres()) {
        {
            auto admin = pgAdmin();
            schema::createPostgresDatabase(*admin, name);
        }
        try {
            auto c = schema::openAccountSet(settingsOf(name));
            fill(*c);
            if (!m_config.serverRole.isEmpty()) schema::securePostgresAccountSet(*c, m_config.serverRole, m_config.verifierRole);
            c.reset();
            // Registered last, so the name appears in list once the data and the access rights are
            // in place.
            registerName(name, true);
        } catch (...) {
            // A failure of the clean-up is swallowed, so that the rethrow below reports the error
            // that caused it.
            try {
                pgAdmin()->executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
            } catch (...) {
            }
            throw;
        }
        return;
    }
    // Built under a temporary name, so that a failure leaves no half account set behind.
    const QString part = QDir(m_config.dataFolder).filePath(QStringLiteral(".%1.creating").arg(name));
    QFile::remove(part);
    try {
        db::ConnectionSettings s;
        s.backend = db::Backend::SQLite;
        s.file = part;
        {
            auto c = schema::openAccountSet(s);
            fill(*c);
            // Moves everything from the write-ahead log into the main file, which is then complete
            // by itself. Without it, removing "-wal" below could lose data. The connection closes
            // at the end of this block, before the file is renamed.
            c->executeScript(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        }
        for (const char* suffix : {"-wal", "-shm"}) QFile::remove(part + QLatin1String(suffix));
        // QFile::rename does not overwrite, so a file that took the name in the meantime makes
        // this fail and is kept. Both paths lie in the data folder, so no copy between disks is
        // needed.
        if (!QFile::rename(part, sqliteFile(name))) throw EDatabaseError(QStringLiteral("无法创建账套文件。"));
    } catch (...) {
        // The empty suffix stands for the database file itself.
        for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(part + QLatin1String(suffix));
        throw;
    }
}

void AccountSetStore::create(const QString& name, const seed::SeedOptions& options)
{
    install(name, [&](db::Connection& c) { seed::seedAccountSet(c, options); });
}

// Makes two account sets: first the origin, whose name is derived from the demo's, then the demo,
// which is seeded with a reference to it.
void AccountSetStore::createDemo(const QString& name, const seed::SeedOptions& options)
{
    seed::SeedOptions demo = options;
    demo.demo = true;
    const QString origin = seed::demoOriginAccountSet(name);
    checkName(name);
    // install checks the name again, but by then the origin would have been built for nothing.
    if (find(name)) throw EDatabaseError(QStringLiteral("数据库中存在相同的账套名，请重新输入"));
    // Outside the try block: if this fails, install has already cleaned up after itself and there
    // is no origin to remove.
    create(origin, demo);
    try {
        install(name, [&](db::Connection& c) {
            seed::seedAccountSet(c, demo);
            seed::seedDemoOrigin(c, origin);
        });
    } catch (...) {
        // No origin is left behind without the demo that names it.
        try {
            remove(origin);
        } catch (const std::exception&) {
        }
        throw;
    }
}

// The new super user signs in with the password of the one in passwordFrom, yet the password
// itself is not needed: its stored verifier is copied.
void AccountSetStore::createLike(const QString& name, const QString& passwordFrom, bool demo)
{
    const auto from = find(passwordFrom);
    if (!from) throw EDatabaseError(QStringLiteral("账套名不正确！"));
    QString verifier;
    {
        auto c = db::Connection::open(settingsOf(*from));
        verifier = superUserVerifier(*c);
    }
    // Checked before install starts; an empty verifier would otherwise replace the random
    // password, and the new account set would have no usable one.
    if (verifier.isEmpty()) throw EDatabaseError(QStringLiteral("当前账套的系统管理员没有密码，不能创建账套。"));
    install(name, [&](db::Connection& c) {
        seed::SeedOptions options;
        // Replaced at once by the creating super user's verifier.
        options.superUserPassword = QUuid::createUuid().toString();
        options.demo = demo;
        seed::seedAccountSet(c, options);
        procedures::ProcSql(c).execute(QStringLiteral("UPDATE TAQ005_Verifier SET Verifier = ? WHERE LoginID = 1"), {verifier});
    });
}

// Makes no backup of its own; a caller who wants one has to take it first.
void AccountSetStore::remove(const QString& name)
{
    const auto found = find(name);
    if (!found) throw EDatabaseError(QStringLiteral("账套名不正确！"));
    if (isPostgres()) {
        // Dropped before it is unregistered: if the drop fails, the name stays listed and the
        // removal can be repeated. IF EXISTS lets that repeat succeed when the database went but
        // the register row stayed.
        pgAdmin()->executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(*found));
        registerName(*found, false);
        return;
    }
    const QString file = sqliteFile(*found);
    for (const char* suffix : {"-wal", "-shm"}) QFile::remove(file + QLatin1String(suffix));
    if (!QFile::remove(file)) throw EDatabaseError(QStringLiteral("无法删除账套文件。"));
}

// Chooses a free name and creates nothing, so two calls with no backup in between can return the
// same path. The prefix tells why the backup was made; a user's own has none.
QString AccountSetStore::newBackupFile(const QString& name, BackupReason reason, const QDateTime& when, const QString& inFolder) const
{
    checkName(name.trimmed());
    QString prefix;
    switch (reason) {
    case BackupReason::BeforeDelete: prefix = QStringLiteral("DEL_"); break;
    case BackupReason::BeforeRestore: prefix = QStringLiteral("RST_"); break;
    case BackupReason::Plan: prefix = QStringLiteral("PLN_"); break;
    case BackupReason::User: break;
    }
    const QString stem = prefix + name.trimmed() + u'_' + when.toString(QStringLiteral("yyyyMMddhhmm"));
    QString folder = inFolder.isEmpty() ? backupFolder() : inFolder;
    if (!folder.endsWith(u'/')) folder += u'/';
    QString file = stem + QStringLiteral(".bak");
    // The stamp ends at the minute, so a second backup within the same minute gets a number: after
    // "DEL_Shop1_<stamp>.bak" comes "DEL_Shop1_<stamp>_2.bak". A ".part" file also reserves its
    // name, as a backup may still be writing it.
    for (int order = 2; QFileInfo::exists(folder + file) || QFileInfo::exists(folder + file + QStringLiteral(".part")); ++order)
        file = stem + u'_' + QString::number(order) + QStringLiteral(".bak");
    return folder + file;
}

// Turns what the client typed into a path. A bare name is taken in the current backup folder; text
// with a slash of either kind must resolve inside the backup root. Both forms then go through the
// same file name check.
QString AccountSetStore::backupPath(const QString& clientText) const
{
    const QString invalid = QStringLiteral("备份文件“%1”无效：只能是备份目录中的一个 .bak 文件名。").arg(clientText);
    static const QRegularExpression bare(QStringLiteral("^[A-Za-z0-9_\\-][A-Za-z0-9_.\\-]{0,199}\\.[Bb][Aa][Kk]$"));
    QString folder = backupFolder();
    QString text = clientText.trimmed();
    const bool full = text.contains(u'/') || text.contains(u'\\');
    if (full) {
        // A full path: it must lie inside the backup root once resolved.
        const BackupRoot root = backupRoot();
        // A first test on the text alone; whether the path really lies in the root is decided by
        // resolve below.
        const bool rooted = text.startsWith(QStringLiteral("B:"), Qt::CaseInsensitive) || text.startsWith(root.folder() + u'/') ||
                            text.startsWith(folder);
        if (!rooted) throw EDatabaseError(invalid);
        QString real;
        try {
            real = root.resolve(text);
        } catch (const Exception&) {
            throw EDatabaseError(invalid);
        }
        const QFileInfo info(real);
        // The folder and name now come from the resolved path, so the check below applies to the
        // file that will really be used.
        folder = info.absolutePath() + u'/';
        text = info.fileName();
    }
    // The pattern allows dots inside a name, so ".." needs its own test: "a..bak" matches the
    // pattern and is refused here. The first character cannot be a dot, and the ending may be in
    // either case.
    if (text.contains(QStringLiteral("..")) || !bare.match(text).hasMatch()) throw EDatabaseError(invalid);
    return folder + text;
}

QString AccountSetStore::pgProgram(const QString& name) const
{
    if (!m_config.pgBinFolder.isEmpty()) return QDir(m_config.pgBinFolder).filePath(name);
    const QString found = QStandardPaths::findExecutable(name);
    // If nothing is found, the bare name is returned, and runTool then reports that the program
    // could not be started.
    return found.isEmpty() ? name : found;
}

namespace {

// Runs a PostgreSQL tool with the connection in its environment (the
// password never on a command line); raises with its error output.
void runTool(const QString& program, const QStringList& args, const db::ConnectionSettings& pg)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGHOST"), pg.host);
    env.insert(QStringLiteral("PGPORT"), QString::number(pg.port));
    // An empty user or password is not set, so a value already in the service's own environment
    // stays in force.
    if (!pg.user.isEmpty()) env.insert(QStringLiteral("PGUSER"), pg.user);
    if (!pg.password.isEmpty()) env.insert(QStringLiteral("PGPASSWORD"), pg.password);
    p.setProcessEnvironment(env);
    // Merged, so that the readAll below returns the tool's error output along with its normal
    // output.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted(10000)) throw EDatabaseError(QStringLiteral("无法启动%1。").arg(QFileInfo(program).fileName()));
    // No time limit, since a large dump can take long; the calling thread is blocked until the
    // tool ends.
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        // The tool's own words are for whoever looks after the server.
        const QString tool = QFileInfo(program).fileName();
        std::fprintf(stderr, "orvia-service: %s: %s\n", tool.toUtf8().constData(), p.readAll().trimmed().constData());
        throw EDatabaseError(QStringLiteral("%1执行失败（退出码%2），详细原因已记入服务程序的日志。").arg(tool).arg(p.exitCode()));
    }
}

// What our own checks find wrong with a backup file, said to the user as it
// stands; the words of SQLite or of the PostgreSQL tools go to the log.
ORVIA_EXCEPTION(EBackupDamaged, EDatabaseError)

QString damagedBackupMessage(const Exception& e)
{
    const QString refused = QStringLiteral("备份文件已损坏或不是账套备份，账套未改变");
    // Own findings go to the user, as does a message without three Latin letters in a row, which
    // is taken for one of the Chinese texts here. "disk I/O error" contains "disk", so it is
    // logged and the user gets the general sentence.
    if (dynamic_cast<const EBackupDamaged*>(&e) || !e.message().contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}"))))
        return refused + QStringLiteral("：") + e.message();
    std::fprintf(stderr, "orvia-service: restore refused: %s\n", e.message().toUtf8().constData());
    return refused + QStringLiteral("。详细原因已记入服务程序的日志。");
}

// The length and SHA-256 of a backup, kept beside it, so that a file cut
// short or changed since is refused before it is restored.
QString digestFileOf(const QString& backup) { return backup + QStringLiteral(".sha256"); }

// Gives the size, a blank, the 64 hex digits and a line end. The file name is not part of it, so a
// digest taken from the ".part" file still fits after the rename. The file is hashed as a stream,
// not loaded whole.
QByteArray digestLine(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) throw EDatabaseError(QStringLiteral("无法读取备份文件。"));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f)) throw EDatabaseError(QStringLiteral("无法读取备份文件。"));
    return QByteArray::number(f.size()) + ' ' + hash.result().toHex() + '\n';
}

void checkDigest(const QString& backup)
{
    QFile kept(digestFileOf(backup));
    if (!kept.exists()) return; // a backup of an earlier version carries none
    // Compares the whole text byte for byte, so changing the format of digestLine would make
    // existing backups count as damaged. A digest that exists but cannot be opened also refuses
    // the backup.
    if (!kept.open(QIODevice::ReadOnly) || kept.readAll() != digestLine(backup))
        throw EBackupDamaged(QStringLiteral("备份文件不完整或已被改动（长度或校验值与备份时不符）"));
}

// A SQLite file as long as its header says (the page count is valid while
// its change counter matches): one cut short is refused even without its digest.
void checkSqliteLength(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return;
    const QByteArray head = f.read(100);
    // Returns without complaint when the file is no SQLite database; the copy and the checks in
    // restore deal with that.
    if (head.size() < 100 || !head.startsWith("SQLite format 3")) return;
    // Reads four header bytes as a big-endian number, going through quint8 so that bytes above 7F
    // are not sign-extended.
    const auto be32 = [&](int at) {
        return (quint32(quint8(head[at])) << 24) | (quint32(quint8(head[at + 1])) << 16) | (quint32(quint8(head[at + 2])) << 8) |
               quint32(quint8(head[at + 3]));
    };
    // The page size takes two bytes, too few for 65536, which is therefore stored as 1. The bytes
    // 10 00 give 4096.
    const quint32 pageSize = (quint32(quint8(head[16])) << 8 | quint8(head[17])) == 1 ? 65536 : (quint32(quint8(head[16])) << 8 | quint8(head[17]));
    if (be32(92) != be32(24) || be32(28) == 0) return;
    // With pages of 4096 bytes and a count of 10, the file needs at least 40960 bytes; a longer
    // one passes. The product is taken in 64 bits, because 4096 times 2,000,000 pages no longer
    // fits into 32.
    if (f.size() < qint64(pageSize) * qint64(be32(28))) throw EBackupDamaged(QStringLiteral("文件比其记录的长度短，已被截断"));
}

} // namespace

// Writes the copy to a ".part" file, syncs it, stores its digest and then renames it. The account
// set can stay in use meanwhile, as pg_dump and SQLite's backup API both read a consistent state.
void AccountSetStore::backup(const QString& name, const QString& fileText)
{
    const auto found = find(name);
    if (!found) throw EDatabaseError(QStringLiteral("账套名不正确！"));
    const QString file = backupPath(fileText);
    const QString part = file + QStringLiteral(".part");
    QFile::remove(part);
    try {
        if (isPostgres()) {
            runTool(pgProgram(QStringLiteral("pg_dump")),
                    {QStringLiteral("-Fc"), QStringLiteral("--no-owner"), QStringLiteral("-f"), part, found->toLower()},
                    pgSettings(*found));
        } else {
            // Reading through SQLite includes what is still in the write-ahead log, which a plain
            // file copy would miss. Both handles close at the end of this block, before the file
            // is synced and hashed.
            SqliteHandle from(sqliteFile(*found), SQLITE_OPEN_READONLY);
            SqliteHandle to(part, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            copyDatabase(from, to);
            // One file, readable without its log.
            to.exec("PRAGMA journal_mode=DELETE");
        }
        // On the disk before it gets its name: a crash leaves a ".part" at worst.
        syncFile(part);
        const QByteArray digest = digestLine(part);
        // An earlier backup of this name has to go first, because QFile::rename does not
        // overwrite. Its digest goes too, so the old digest cannot end up beside the new file.
        QFile::remove(file);
        QFile::remove(digestFileOf(file));
        // The digest is whole on the disk before the backup takes its name: a crash
        // between the two leaves a digest without a backup, never a backup whose
        // digest is empty and refuses it.
        try {
            writeFileDurably(digestFileOf(file), digest);
        } catch (const Exception&) {
            throw EDatabaseError(QStringLiteral("无法写入备份文件的校验值。"));
        }
        if (!QFile::rename(part, file)) throw EDatabaseError(QStringLiteral("无法写入备份文件。"));
        syncFolder(QFileInfo(file).absolutePath());
    } catch (...) {
        QFile::remove(part);
        throw;
    }
}

// Replaces the content of an existing account set; it does not create one. The backup is first
// loaded into a temporary database and checked there, so a bad file is refused while the live data
// is still untouched.
void AccountSetStore::restore(const QString& name, const QString& fileText)
{
    const auto found = find(name);
    if (!found) throw EDatabaseError(QStringLiteral("账套名不正确！"));
    const QString file = backupPath(fileText);
    if (!QFileInfo::exists(file)) throw EDatabaseError(QStringLiteral("备份文件不存在。"));
    try {
        checkDigest(file);
        // This reads SQLite's file header, which a pg_dump archive does not have.
        if (!isPostgres()) checkSqliteLength(file);
    } catch (const Exception& e) {
        throw EDatabaseError(damagedBackupMessage(e));
    }

    if (isPostgres()) {
        // In lower case because CREATE DATABASE folds the unquoted name, while pgSettings passes
        // it on as it is. For "Shop1" it looks like "shop1_rst_4711".
        const QString temp = QStringLiteral("%1_rst_%2").arg(found->toLower()).arg(QRandomGenerator::global()->generate() % 1000000);
        pgAdmin()->executeScript(QStringLiteral("CREATE DATABASE %1").arg(temp));
        try {
            runTool(pgProgram(QStringLiteral("pg_restore")),
                    {QStringLiteral("--exit-on-error"), QStringLiteral("--single-transaction"), QStringLiteral("--no-owner"),
                     QStringLiteral("-d"), temp, file},
                    pgSettings(temp));
            // An account set, and one the schema can open.
            schema::openAccountSet(pgSettings(temp));
        } catch (const Exception& e) {
            try {
                pgAdmin()->executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(temp));
            } catch (...) {
            }
            throw EDatabaseError(damagedBackupMessage(e));
        }
        auto admin = pgAdmin();
        // Reached once the copy has been restored and opened. FORCE ends the sessions still using
        // the old database, which would otherwise block the drop. The register needs no change, as
        // the account set keeps its name.
        admin->executeScript(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(found->toLower()));
        admin->executeScript(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(temp, found->toLower()));
        return;
    }

    const QString temp = QDir(m_config.dataFolder).filePath(QStringLiteral(".%1.restoring").arg(*found));
    QFile::remove(temp);
    // Declared before the SQLite handles, so it is destroyed after them: the files are removed
    // once they are closed, on success and on every exception alike.
    struct Cleanup {
        QString file;
        ~Cleanup()
        {
            for (const char* suffix : {"", "-wal", "-shm", "-journal"}) QFile::remove(file + QLatin1String(suffix));
        }
    } cleanup{temp};
    try {
        SqliteHandle from(file, SQLITE_OPEN_READONLY);
        SqliteHandle copy(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        copyDatabase(from, copy);
        // The check runs on the copy, so the backup file is opened for reading only and stays as
        // it was.
        if (copy.scalar("PRAGMA integrity_check") != u"ok") throw EBackupDamaged(QStringLiteral("完整性检查未通过"));
        // A sound SQLite file can still be some other database; the TAQ005 table is what marks an
        // account set here.
        if (copy.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'TAQ005'") != u"1")
            throw EBackupDamaged(QStringLiteral("文件中没有账套的表"));
    } catch (const Exception& e) {
        throw EDatabaseError(damagedBackupMessage(e));
    }
    // The checked copy goes into the live file in one transaction of its own.
    SqliteHandle copy(temp, SQLITE_OPEN_READONLY);
    // Opened without the create flag, so a missing live file is an error and not a new, empty
    // database. This part is outside the try block because a failure here concerns the live file
    // and must not be reported as a damaged backup.
    SqliteHandle live(sqliteFile(*found), SQLITE_OPEN_READWRITE);
    copyDatabase(copy, live);
}

} // namespace orvia::service
