/*
 * Answers request records on a loopback or Unix socket and runs the backup plans in the
 * background. One thread accepts connections, each connection gets a thread for a single request
 * and reply, and one more thread ticks the scheduler. A request goes from serve(), which limits
 * its size and decides whether the command is allowed on this socket, to answer(), which picks the
 * command's branch and turns exceptions into reply text. The connections and the scheduler share
 * one account set store. stop() joins these threads before it returns.
 */
#include "services/localservice/LocalService.h"
#include "platform/core/BusinessClock.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/schema/SchemaInstaller.h"
#include "platform/core/CommaText.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Gbk.h"
#include "services/localservice/BackupPlan.h"
#include "services/localservice/DurableFile.h"
#include "services/localservice/ServiceRecord.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QStorageInfo>
#include <atomic>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

namespace orvia::service {

namespace {

// Replies take two forms: text ended by a line feed, or a block that starts with its length.
// block("abc") gives "3\nabc" and an empty block is "0\n". The length counts bytes, so two Chinese
// characters in GBK count as 4.
QByteArray line(const QString& text) { return toGbk(text) + '\n'; }
QByteArray block(const QByteArray& bytes) { return QByteArray::number(bytes.size()) + '\n' + bytes; }

// The rest of a request after its record: the data block as text.
QString dataText(const QByteArray& request)
{
    // sliced() needs at least ServiceRecord::Size bytes, which serve() has read in full before it
    // calls answer(). Bytes that are not GBK are replaced and raise nothing. The trimming makes
    // this unfit for data where outer blanks matter, such as a password.
    return fromGbk(QByteArrayView(request).sliced(ServiceRecord::Size), GbkInvalid::Replace).trimmed();
}

QString applicationFolderOf(const LocalServiceConfig& c)
{
    // The first folder that is set wins: the application folder, then the data folder, then the
    // backup root. It works from the configuration alone, with a short-lived store for the last
    // case, because the constructor calls it while the service is still being built.
    if (!c.applicationFolder.isEmpty()) return c.applicationFolder;
    if (!c.store.dataFolder.isEmpty()) return c.store.dataFolder;
    return AccountSetStore(c.store).backupRoot().folder();
}

QString tabLine(const QStringList& fields)
{
    QStringList clean;
    // Tabs separate fields and line feeds separate lines, so either one inside a value would shift
    // the columns for the reader. Each becomes a blank: "A", tab, "B" in one field is sent as "A
    // B".
    for (QString f : fields) clean << f.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
    return clean.join(u'\t');
}

// The product classes ("C" lines) and products ("P" lines) of the system database.
QString productLines(AccountSetStore& store)
{
    auto sys = schema::openSystemDatabase(store.systemSettings());
    procedures::ProcSql sql(*sys);
    QStringList lines;
    // The subquery leaves out classes that no product belongs to.
    auto classes = sql.open(QStringLiteral("SELECT ClsNo, ClsName, Exp FROM TAS121 WHERE ClsNo IN (SELECT PrdClsNo FROM TAS081) ORDER BY ListSn"));
    while (classes->next()) lines << tabLine({QStringLiteral("C"), classes->getString(0), classes->getString(1), classes->getString(2)});
    auto products = sql.open(QStringLiteral("SELECT MenuSuiteNo, MenuSuiteName, Descr, PrdClsNo, GroupingNo, PrdNo FROM TAS081 ORDER BY GroupingNo"));
    while (products->next()) {
        QStringList f{QStringLiteral("P")};
        // The six columns follow the "P" in the order of the SELECT, so a change to the column
        // list changes the line format and the loop's limit with it.
        for (int i = 0; i < 6; ++i) f << products->getString(i);
        lines << tabLine(f);
    }
    return lines.join(u'\n');
}

// Puts an account set on a product in one transaction: the product's script,
// the configuration row of its product number, every operator's first
// systems; then the product is marked as the default of its product number.
void changeProduct(AccountSetStore& store, const QString& suite, const QString& groupingNo)
{
    // The three values are copied out so that the block's handle on the system database ends
    // before the account set is opened.
    QString script, prdNo, menuSuiteNo;
    {
        auto sys = schema::openSystemDatabase(store.systemSettings());
        procedures::ProcSql sql(*sys);
        auto row = sql.open(QStringLiteral("SELECT SQLScript, PrdNo, MenuSuiteNo FROM TAS081 WHERE GroupingNo = ?"), {groupingNo});
        if (!row->next()) throw EDatabaseError(QStringLiteral("产品“%1”不存在。").arg(groupingNo));
        script = row->getString(0);
        prdNo = row->getString(1);
        menuSuiteNo = row->getString(2);
    }
    {
        auto conn = db::Connection::open(store.settingsOf(suite));
        db::Transaction tx(*conn);
        procedures::ProcSql sql(*conn);
        if (!script.trimmed().isEmpty()) sql.execute(script);
        const QString cfgNo = prdNo + QStringLiteral("菜单");
        const QString exp = prdNo + QStringLiteral("产品当前使用的菜单的分组编号");
        // The update returns the number of rows it changed; 0 means the setting does not exist yet
        // and is inserted. For product number "X" the row's key is "X菜单" and its value is the
        // grouping number.
        if (sql.execute(QStringLiteral("UPDATE TAS007 SET CfgText = ?, Exp = ? WHERE CfgNo = ?"), {groupingNo, exp, cfgNo}) == 0)
            sql.execute(QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText, Exp) VALUES (?, ?, ?)"), {cfgNo, groupingNo, exp});
        QStringList systems;
        // A top system has either NULL or an empty parent, and both must be tested because SQL
        // does not treat them as equal. Systems "01" and "02" are stored as "01,02". This runs
        // after the product's script, so it sees the menu that the script left, and the update has
        // no WHERE because it is meant for every row.
        auto top = sql.open(QStringLiteral("SELECT SysNo FROM TAF201 WHERE ParentSysNo IS NULL OR ParentSysNo = '' ORDER BY SysNo"));
        while (top->next()) systems << top->getString(0);
        sql.execute(QStringLiteral("UPDATE TAQ005 SET HandleStart1SysAggre = ?"), {systems.join(u',')});
        tx.commit();
    }
    auto sys = schema::openSystemDatabase(store.systemSettings());
    db::Transaction tx(*sys);
    procedures::ProcSql sql(*sys);
    // The mark lives in another database and so needs its own transaction. It comes after the
    // account set's commit, so a script that fails leaves the mark as it was. One statement sets
    // the chosen product and clears the others of the same PrdNo.
    sql.execute(QStringLiteral("UPDATE TAS081 SET UserDefaultMark = CASE WHEN MenuSuiteNo = ? THEN 1 ELSE 0 END WHERE PrdNo = ?"),
                {menuSuiteNo, prdNo});
    tx.commit();
}

// The editions of an account set with the menu name and menu number its configuration gives each.
QString editionLines(AccountSetStore& store, const QString& suite)
{
    auto conn = db::Connection::open(store.settingsOf(suite));
    procedures::ProcSql sql(*conn);
    QStringList lines;
    auto rows = sql.open(QStringLiteral("SELECT EditionNo, EditionSn FROM TAS135 ORDER BY EditionNo"));
    while (rows->next()) {
        const QString no = rows->getString(0);
        // Edition "1" is looked up under "1菜单名称" for the menu name and "1菜单" for the menu number.
        // A missing row gives an empty field, so every line keeps its four fields.
        const auto name = sql.scalar(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = ?"), {QString(no + QStringLiteral("菜单名称"))});
        const auto menu = sql.scalar(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = ?"), {QString(no + QStringLiteral("菜单"))});
        lines << tabLine(QStringList{no, name ? name->toString() : QString(), rows->getString(1), menu ? menu->toString() : QString()});
    }
    return lines.join(u'\n');
}

bool isLocalAddress(const SocketAddress& a)
{
    if (a.isUnix()) return true;
    if (a.host.compare(u"localhost", Qt::CaseInsensitive) == 0) return true;
    const QHostAddress host(a.host);
    return !host.isNull() && host.isLoopback();
}

} // namespace

// Holds the threads and what they share, and reaches the configuration, store and scheduler
// through owner. started has no lock, so start() and stop() must not run at the same time.
class LocalService::Impl {
public:
    explicit Impl(LocalService& owner) : owner(owner) {}

    // The connection's thread keeps a reference to its Conn, which is why conns is a std::list:
    // its elements stay where they are while others are added and erased.
    struct Conn {
        std::thread thread;
        std::atomic<bool> done{false};
    };

    LocalService& owner;
    ListeningSocket listener;
    std::atomic<bool> stopping{false};
    std::thread acceptThread;
    std::thread planThread;
    std::mutex planWait;
    std::condition_variable planWake;
    std::mutex connLock;
    std::list<Conn> conns;
    bool started = false;

    void acceptLoop()
    {
        while (!stopping) {
            // The wait is bounded so that the loop comes back to test stopping and to clear
            // finished connections even when nobody connects. In that case the socket is not open
            // and the round ends.
            BlockingSocket s = listener.accept(200);
            reap();
            if (!s.isOpen()) continue;
            std::lock_guard lock(connLock);
            Conn& c = conns.emplace_back();
            c.thread = std::thread([this, &c, sock = std::move(s)]() mutable {
                serve(sock);
                sock.close();
                // Set as the last step, so when reap() sees it the join only waits for the thread
                // to return. Joining a connection still in use would hold up new ones.
                c.done = true;
            });
        }
    }

    // Looks at the plans at once (a plan missed while the service was down
    // runs now) and then every tick.
    void planLoop()
    {
        for (;;) {
            try {
                owner.m_scheduler.runDue(BusinessClock::machineTime());
            } catch (const std::exception&) {
                // A failure to write the log must not end the scheduler.
            }
            std::unique_lock lock(planWait);
            // The predicate makes the wait return true only when stopping is set. A timeout
            // returns false and starts the next round, and a stray wake-up just goes on waiting.
            // As the predicate is also tested before the wait, a stop that arrives during a run
            // ends the loop right after it.
            if (planWake.wait_for(lock, std::chrono::milliseconds(owner.m_config.planTickMs), [this] { return stopping.load(); }))
                return;
        }
    }

    void reap()
    {
        std::lock_guard lock(connLock);
        for (auto it = conns.begin(); it != conns.end();) {
            if (it->done) {
                it->thread.join();
                it = conns.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Handles one request per connection: the fixed-size record, then as many data bytes as the
    // record announces, then the reply. A peer that wants to ask again has to connect again.
    void serve(BlockingSocket& s)
    {
        const int timeout = owner.m_config.ioTimeoutMs;
        try {
            QByteArray request(ServiceRecord::Size, '\0');
            s.readExact(request.data(), ServiceRecord::Size, timeout);
            const ServiceRecord r = ServiceRecord::decode(request);
            // The length comes from the peer and is checked before the buffer grows, so a negative
            // or huge number cannot reach resize(). A length of 0 is valid and skips the second
            // read.
            if (r.dataLength < 0 || r.dataLength > owner.m_config.maxDataBytes) {
                s.writeAll(line(QStringLiteral("ERROR")), timeout);
                return;
            }
            const qsizetype head = request.size();
            request.resize(head + qsizetype(r.dataLength));
            if (r.dataLength > 0) s.readExact(request.data() + head, qsizetype(r.dataLength), timeout);
            // Any program of any user on this machine can reach loopback TCP:
            // there only the login's own questions are answered. Everything else
            // comes through the data server's relay, which checks who asks, over
            // a Unix socket that only the service's own user can open.
            const bool mayAsk = owner.m_config.listen.isUnix() || isDirectCommand(r.command);
            s.writeAll(mayAsk ? owner.answer(request) : line(QString::fromUtf8(RelayOnlyText)), timeout);
            // Closes the sending side so that the peer sees the end of the reply.
            s.shutdownWrite();
        } catch (const Exception&) {
            // The peer went away or sent too little: only this connection ends.
        }
    }
};

// Normalises the command just as answer() does, by trimming and upper case. The two must stay
// alike: otherwise a spelling such as " getdbpass " could be judged here as one command and
// carried out there as another. A command added to this list becomes open to every program on the
// machine.
bool isDirectCommand(const QString& command)
{
    static const QStringList direct{QStringLiteral("GETSERVERNAME"), QStringLiteral("GETDBPASS"),
                                    QStringLiteral("GETSUITENMLIST"), QStringLiteral("GETVERSIONINFO"),
                                    QStringLiteral("GETSERVERTIME"), QStringLiteral("GETPRDLIST")};
    return direct.contains(command.trimmed().toUpper());
}

// The store and the scheduler are built from m_config because the parameter has been moved from by
// then. C++ initialises members in the order the class declares them, so m_config must be declared
// before m_store, and m_store before m_scheduler.
LocalService::LocalService(LocalServiceConfig config)
    : m_config(std::move(config)), m_store(m_config.store), m_scheduler(m_store, applicationFolderOf(m_config)),
      d(std::make_unique<Impl>(*this))
{
}

// The threads use this object's members, and destroying a std::thread that was not joined ends the
// process.
LocalService::~LocalService() { stop(); }

void LocalService::start()
{
    if (d->started) return;
    if (!isLocalAddress(m_config.listen))
        throw ESocketError(QStringLiteral("服务端只在本机回环地址或 Unix 套接字上等待连接（%1 不是）。").arg(m_config.listen.text()));
    // Listening comes before any thread starts. If it raises, started is still false and there is
    // nothing to join. A tick of 0 or less leaves the plan thread out, and plans then do not run
    // by themselves.
    d->listener.listen(m_config.listen);
    d->stopping = false;
    d->started = true;
    d->acceptThread = std::thread([this] { d->acceptLoop(); });
    if (m_config.planTickMs > 0) d->planThread = std::thread([this] { d->planLoop(); });
}

void LocalService::stop()
{
    if (!d->started) return;
    {
        // The flag is set under the lock the plan thread waits with. Without it the thread could
        // test the flag, find it false, and miss the notification before it starts to wait, which
        // would hold up the stop for a whole tick.
        std::lock_guard lock(d->planWait);
        d->stopping = true;
    }
    d->planWake.notify_all();
    if (d->planThread.joinable()) d->planThread.join();
    // The accept thread goes first, so that no connection can be added afterwards. The connection
    // threads never take connLock, so they can be joined while it is held; each one finishes its
    // current request.
    d->acceptThread.join();
    d->listener.close();
    std::lock_guard lock(d->connLock);
    for (Impl::Conn& c : d->conns) c.thread.join();
    d->conns.clear();
    d->started = false;
}

int LocalService::port() const { return d->listener.port(); }

SocketAddress LocalService::address() const
{
    if (m_config.listen.isUnix()) return m_config.listen;
    return SocketAddress{m_config.listen.host, port()};
}

// Compares the command trimmed and in upper case and runs the one branch that fits. For most
// commands parameter 1 is an account set name. Nothing in the branches needs its own error reply,
// since the handler at the end makes one from the exception.
QByteArray LocalService::answer(const QByteArray& request)
{
    ServiceRecord r;
    try {
        r = ServiceRecord::decode(request);
    } catch (const Exception&) {
        return line(QStringLiteral("ERROR"));
    }
    const QString c = r.command.trimmed().toUpper();
    const QString name = r.parameter1.trimmed();
    // Without a callback in the configuration, no account set counts as in use.
    const auto inUse = [&](const QString& n) { return m_config.accountSetInUse && m_config.accountSetInUse(n); };
    try {
        if (c == u"GETSERVERNAME")
            return line(m_config.serverName.isEmpty() ? QStringLiteral("NOSERVERNAME") : m_config.serverName);
        if (c == u"GETDBPASS") {
            // The answers tell three cases apart: NOPASS for a malformed or unknown name,
            // NOSQLSERVER when the lookup itself fails, and a fixed marker when the account set
            // exists. No password is sent.
            if (!AccountSetStore::isPlainName(name)) return line(QStringLiteral("NOPASS"));
            std::optional<QString> found;
            try {
                found = m_store.find(name);
            } catch (const Exception&) {
                return line(QStringLiteral("NOSQLSERVER"));
            }
            return line(found ? QString::fromLatin1(DataServerCredentialsMarker) : QStringLiteral("NOPASS"));
        }
        if (c == u"GETSYSLIST") {
            const auto found = m_store.find(name);
            if (!found) return line(QStringLiteral("ERROR"));
            auto conn = db::Connection::open(m_store.settingsOf(*found));
            procedures::ProcSql sql(*conn);
            QStringList systems;
            auto rows = sql.open(QStringLiteral("SELECT SysNo FROM TAF201 WHERE StopUseState = 1 ORDER BY ListSn, SysNo"));
            while (rows->next()) systems << rows->getString(0);
            return line(systems.join(u','));
        }
        if (c == u"GETSERVERTIME")
            return line(BusinessClock::machineTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        if (c == u"GETSUITENMLIST") {
            return line(toCommaText(m_store.list()));
        }
        if (c == u"GETPRDLIST") return line(QString::fromUtf8(ServiceProductLine));
        // Only the name "FileVersion", in any case, gets a version; other names get an empty line.
        if (c == u"GETVERSIONINFO")
            return line(name.compare(u"FileVersion", Qt::CaseInsensitive) == 0 ? QString::fromLatin1(ServiceVersion) : QString());
        if (c == u"CLIENTDATABASESTATE") {
            m_store.ensureSystemDatabase();
            return line(QStringLiteral("OK"));
        }
        if (c == u"CLIENTCREATESUITE") {
            // Data: product ";" demo flag ("0" demo), and from the console the
            // new super user's password as typed. Without one the new account
            // set's super user keeps the password of the super user who asked
            // (the relay names his account set in parameter 2).
            const QString data = fromGbk(QByteArrayView(request).sliced(ServiceRecord::Size), GbkInvalid::Replace);
            // "X;0;abc;def" has first = 1 and second = 3, which gives product "X", flag "0" and
            // password "abc;def": only the first two semicolons separate. With "X;1" second is -1,
            // so the flag is the rest, "1", and the password is empty. The text is not trimmed as
            // a whole because blanks belong to the password.
            const qsizetype first = data.indexOf(u';');
            const qsizetype second = first < 0 ? -1 : data.indexOf(u';', first + 1);
            const QString flag = first < 0 ? QString() : data.mid(first + 1, second < 0 ? -1 : second - first - 1).trimmed();
            const QString password = second < 0 ? QString() : data.mid(second + 1);
            // The product line picks the template: this service has the one of its own line.
            const QString productLine = data.left(first < 0 ? data.size() : first).trimmed();
            if (!productLine.isEmpty() && productLine != QString::fromUtf8(ServiceProductLine))
                return line(QStringLiteral("模板文件不存在，无法创建新账套！"));
            if (!password.isEmpty()) {
                if (password.size() < 6) return line(QStringLiteral("创建账套出错!\n系统管理员的密码不能少于6位。"));
                seed::SeedOptions options;
                options.superUserPassword = password;
                options.demo = flag == u"0";
                m_store.create(name, options);
                return line(QStringLiteral("创建账套成功!"));
            }
            const QString from = r.parameter2.trimmed();
            if (from.isEmpty()) return line(QStringLiteral("创建账套出错!\n没有可继承密码的系统管理员。"));
            m_store.createLike(name, from, flag == u"0");
            return line(QStringLiteral("创建账套成功!"));
        }
        if (c == u"IFUSEDSUIT") return line(inUse(name) ? QStringLiteral("1") : QStringLiteral("0"));
        if (c == u"GETBACKUPFILEPATH") return line(m_store.backupFolder());
        // The paths of the console: all inside the backup root.
        if (c == u"CLIENTGETDISK") return line(QString::fromUtf8(BackupRoot::DiskCaption));
        if (c == u"CLIENTGETSUBFOLDER") {
            const BackupRoot root = m_store.backupRoot();
            return line(toCommaText(root.subFolders(root.resolveFolder(dataText(request)))));
        }
        if (c == u"CLIENTGETFILE") {
            // A folder followed directly by a mask: D:\Backup\*.BAK.
            QString text = dataText(request);
            text.replace(u'\\', u'/');
            const qsizetype cut = text.lastIndexOf(u'/');
            const QString mask = text.mid(cut + 1);
            const BackupRoot root = m_store.backupRoot();
            return line(toCommaText(root.files(root.resolveFolder(cut < 0 ? QString() : text.left(cut + 1)), mask)));
        }
        if (c == u"SAVEBACKUPPATH") {
            m_store.setBackupFolder(name);
            return line(QStringLiteral("1"));
        }
        if (c == u"CLIENTAPPLICAPATH") return line(m_scheduler.applicationFolder());
        if (c == u"CLIENTGETSERVERCFG") {
            // Exactly the plan file or the log, named as the console names them.
            const QString path = dataText(request);
            // The client's text is only compared with the two known names and never opened as a
            // path.
            const QString file = path == m_scheduler.planClientPath() ? m_scheduler.planFile()
                                 : path == m_scheduler.logClientPath() ? m_scheduler.logFile()
                                                                       : QString();
            if (file.isEmpty()) return line(QStringLiteral("服务端只提供备份计划和备份日志，不提供“%1”。").arg(path));
            QFile f(file);
            // A file that cannot be opened, for instance because no plan was saved yet, gives an
            // empty block and no error.
            return block(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
        }
        if (c == u"CLIENTSAVESERVERCFG") {
            // Only the plan file is the console's to write, and only a valid one.
            if (!name.isEmpty() && name != m_scheduler.planClientPath())
                return line(QStringLiteral("服务端只保存备份计划，不保存“%1”。").arg(name));
            // The bytes go to parse() undecoded, since it picks the encoding from the declaration.
            const QByteArray bytes = QByteArray(request).sliced(ServiceRecord::Size);
            const ListDocument doc = ListDocument::parse(bytes, QStringLiteral("PlanList"));
            checkPlanDocument(doc);
            for (const ListItem& item : doc.items) {
                const QString base = item.value(QStringLiteral("BasePath")).trimmed();
                // The folder found is not used; the call matters for its exception. All checks
                // stand before the write, so a refused document leaves the present plan file as it
                // is.
                if (!base.isEmpty()) m_store.backupRoot().resolveFolder(base);
            }
            QDir().mkpath(m_scheduler.applicationFolder());
            // Writes the parsed document and not the received bytes, so the file has the service's
            // own layout and encoding whatever the client sent.
            writeFileDurably(m_scheduler.planFile(), doc.toBytes());
            return line(QStringLiteral("OK"));
        }
        // The backup files of a folder, for the console's file manager: a
        // block of lines, the first "free bytes <TAB> folder", then one
        // "name <TAB> size <TAB> last write" per ".bak".
        if (c == u"CLIENTBACKUPFILES") {
            const BackupRoot root = m_store.backupRoot();
            const QString asked = dataText(request);
            const QString folder = asked.isEmpty() ? QDir(m_store.backupFolder()).absolutePath() : root.resolveFolder(asked);
            QStringList lines;
            lines << QStringLiteral("%1\t%2").arg(QStorageInfo(folder).bytesAvailable()).arg(root.clientForm(folder, true));
            for (const QString& f : root.files(folder, QStringLiteral("*.bak"))) {
                const QFileInfo info(folder + u'/' + f);
                lines << QStringLiteral("%1\t%2\t%3").arg(f).arg(info.size()).arg(info.lastModified().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
            }
            return block(toGbk(lines.join(u'\n'), GbkUnencodable::Replace));
        }
        if (c == u"CLIENTDELETEBACKUP") {
            // Data: comma text of ".bak" files (bare names in the backup folder
            // in use, or full paths inside the root); answers those deleted.
            QStringList deleted;
            for (const QString& f : fromCommaText(dataText(request))) {
                const QString path = m_store.backupPath(f);
                // A file that could not be removed is missing from the answer, which is how the
                // console learns of it.
                if (QFile::remove(path)) deleted << f;
            }
            return line(toCommaText(deleted));
        }
        if (c == u"CLIENTGETPRODUCTS") return block(toGbk(productLines(m_store), GbkUnencodable::Replace));
        if (c == u"CLIENTCHANGEPRODUCT") {
            if (inUse(name)) return line(QStringLiteral("有用户正在使用该账套，不能切换产品。"));
            const auto found = m_store.find(name);
            if (!found) return line(QStringLiteral("账套名不正确！"));
            changeProduct(m_store, *found, dataText(request));
            return line(QStringLiteral("OK"));
        }
        if (c == u"CLIENTSUITEINFO") {
            const auto found = m_store.find(name);
            if (!found) return line(QStringLiteral("账套名不正确！"));
            return block(toGbk(editionLines(m_store, *found), GbkUnencodable::Replace));
        }
        if (c == u"CLIENTEXPORTBACKUP") {
            QFile f(m_store.backupPath(dataText(request)));
            if (!f.open(QIODevice::ReadOnly)) return line(QStringLiteral("备份文件不存在。"));
            return block(f.readAll());
        }
        if (c == u"GETBACKUPFILENAME") {
            bool ok = false;
            const int reason = r.parameter3.trimmed().toInt(&ok);
            // "2" gives BeforeRestore. An empty or non-numeric parameter, and a number outside 1
            // to 3, counts as a user's backup.
            const BackupReason why = !ok ? BackupReason::User
                                     : reason == 1 ? BackupReason::BeforeDelete
                                     : reason == 2 ? BackupReason::BeforeRestore
                                     : reason == 3 ? BackupReason::Plan
                                                   : BackupReason::User;
            return line(m_store.newBackupFile(name, why));
        }
        if (c == u"CLIENTBACKUPSUITE") {
            m_store.backup(name, dataText(request));
            return line(QStringLiteral("备份账套成功！"));
        }
        if (c == u"CLIENTRESTORESUITE") {
            if (inUse(name)) return line(QStringLiteral("有用户正在使用该账套，不能恢复。"));
            m_store.restore(name, dataText(request));
            return line(QStringLiteral("OK"));
        }
        if (c == u"DELETESUITE") {
            if (inUse(name)) return line(QStringLiteral("有用户正在使用该账套，不能删除。"));
            const auto found = m_store.find(name);
            if (!found) return line(QStringLiteral("账套名不正确！"));
            // A deletion starts with a backup, so that nothing is lost for good.
            m_store.backup(*found, m_store.newBackupFile(*found, BackupReason::BeforeDelete));
            // Reached only when the backup raised nothing: an exception there goes to the handler
            // below and the account set stays.
            m_store.remove(*found);
            return line(QStringLiteral("删除账套成功！"));
        }
        if (c == u"GETDBCONNSTR") {
            // No credential: the data server opens every database with its own.
            const bool system = name.compare(u"master", Qt::CaseInsensitive) == 0 ||
                                name.compare(m_store.config().systemDatabase, Qt::CaseInsensitive) == 0;
            const QString database = system ? m_store.config().systemDatabase : name;
            if (!system) AccountSetStore::checkName(database);
            return line(QStringLiteral("Provider=Orvia.DataServer;Initial Catalog=%1").arg(database));
        }
        if (c == u"READLOGININFO") {
            // Server name, login name, login type and (never) the password.
            const db::ConnectionSettings pg = m_store.config().postgres.value_or(db::ConnectionSettings{});
            const bool isPg = m_store.isPostgres();
            return line(QStringLiteral("%1;%2;%3;").arg(isPg ? pg.host : m_config.serverName, isPg ? pg.user : QString(),
                                                        isPg ? QStringLiteral("1") : QStringLiteral("0")));
        }
        if (c == u"WRITELOGININFO")
            return line(QStringLiteral("服务端的数据库登录由其启动参数设置（--pg-host、--pg-user，密码在 PGPASSWORD 或 ~/.pgpass 中），未作更改。"));
        if (c == u"CHECKDBCONN") {
            if (!m_store.isPostgres()) {
                m_store.ensureSystemDatabase();
                return line(QStringLiteral("OK"));
            }
            // Works on a copy, so what the client enters is used for this check alone. Parameter 2
            // is "1" when parameters 3 and 4 bring a login and password; the password is not
            // trimmed.
            db::ConnectionSettings s = *m_store.config().postgres;
            const QString host = r.parameter1.trimmed();
            // If the service's host is "db1", then an empty host, "(local)" and "DB1" all mean its
            // own server. "db2" is another one and needs both a login and a password that is not
            // empty.
            const bool otherServer = !host.isEmpty() && host.compare(u"(LOCAL)", Qt::CaseInsensitive) != 0 &&
                                     host.compare(s.host, Qt::CaseInsensitive) != 0;
            if (!host.isEmpty() && host.compare(u"(LOCAL)", Qt::CaseInsensitive) != 0) s.host = host;
            if (r.parameter2.trimmed() == u"1") {
                s.user = r.parameter3.trimmed();
                s.password = r.parameter4;
            }
            // The service's own password (given, or PGPASSWORD and ~/.pgpass,
            // which the driver falls back to) goes to its own server only.
            if (otherServer && (r.parameter2.trimmed() != u"1" || s.password.isEmpty()))
                return line(QStringLiteral("检查其他数据库服务器的连接时请选择数据库登录方式并输入登录名和密码。"));
            s.database = QStringLiteral("postgres");
            // The connection is opened only to see whether that raises; the handler below then
            // sends the driver's message.
            db::Connection::open(s);
            return line(QStringLiteral("OK"));
        }
        if (c == u"CLIENTUPDATE") {
            // Scripts from clients are never run: an account set is brought up
            // to date by the service's own numbered schema steps.
            const auto found = m_store.find(name);
            // Every reply of this command is a block: an empty one means success, and text is the
            // error.
            if (!found) return block(toGbk(QStringLiteral("无法打开登录“%1”中请求的数据库。").arg(name)));
            schema::openAccountSet(m_store.settingsOf(*found));
            return block(QByteArray());
        }
        return line(QStringLiteral("服务端不支持命令“%1”。").arg(r.command));
    } catch (const Exception& e) {
        // c is set before the try so that the handler can give each failure the form of its
        // command: a heading for a failed creation, a bare ERROR for GETDBPASS, a block for
        // CLIENTUPDATE, and the plain message for the rest.
        if (c == u"CLIENTCREATESUITE") return line(QStringLiteral("创建账套出错!\n") + e.message());
        if (c == u"GETDBPASS") return line(QStringLiteral("ERROR"));
        if (c == u"CLIENTUPDATE")
            return block(toGbk(QStringLiteral("消息 0，级别 16，状态 1，服务器 orvia-service，行 0\n") + e.message()));
        return line(e.message());
    }
}

} // namespace orvia::service
