/*
 * Lists the applications registered in the component folder and keeps local files at the edition
 * the download service offers. Both download paths look the resource up in the service's list,
 * compare its edition with the one in the update.ini beside the file, fetch on a difference and
 * only then record the new edition. Host, port and the user interface hooks are shared by the
 * whole process, and the host has to be set before a download starts. DownloadResource turns
 * exceptions from listing and fetching into false, while UpgradeApplicationFile lets them through.
 */
#include "framework/data/servicelinks/AppCentre.h"
#include "platform/core/Guarded.h"

#include "platform/core/CommaText.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Settings.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QXmlStreamReader>
#include <atomic>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace orvia {

namespace {

Guarded<QString> g_host;
Guarded<int> g_port{DownloadServicePort};
// Set on the first successful connection and not cleared afterwards, not even when host or port
// change.
std::atomic<bool> g_serviceAnswered{false};

// A default one stands for no match: its texts are empty and its edition is 0.
struct Resource {
    QString ResourceNo, ResourceName, ShowName;
    int EditionNo = 0;
    bool found = false;
};

// Takes the first row whose field matches, ignoring case. An EditionNo that is not a number reads
// as 0.
Resource findResource(const DataPacket& list, const QString& field, const QString& value)
{
    for (int r = 0; r < int(list.rows.size()); ++r) {
        if (list.value(r, field).compare(value, Qt::CaseInsensitive) != 0) continue;
        return {list.value(r, QStringLiteral("ResourceNo")), list.value(r, QStringLiteral("ResourceName")),
                list.value(r, QStringLiteral("ShowName")), list.value(r, QStringLiteral("EditionNo")).toInt(), true};
    }
    return {};
}

std::unique_ptr<TDownload> downloadClient()
{
    auto d = std::make_unique<TDownload>(downloadServiceHost());
    d->port = downloadServicePort();
    return d;
}

DataPacket sourceList(const QString& kind, const QString& customer, const QString& filter)
{
    return downloadClient()->GetSourceList(kind, customer, filter);
}

void fetch(const QString& kind, const QString& customer, const QString& verb, const DownloadItem& item)
{
    // Owned here so that the window lives until DownloadFiles returns; without a window hook the
    // transfer gets a null pointer.
    std::unique_ptr<DownloadProgress> window = appCentreUi().window ? appCentreUi().window() : nullptr;
    downloadClient()->DownloadFiles(kind, customer, window.get(), verb, {item});
}

QString editionFile(const QString& file) { return QFileInfo(file).dir().filePath(QStringLiteral("update.ini")); }

// A single short try to reach the download service; one success lets every
// later check go on.
void testDownloadService()
{
    QTcpSocket socket;
    socket.connectToHost(downloadServiceHost(), quint16(downloadServicePort()));
    if (socket.waitForConnected(1000)) g_serviceAnswered = true;
    socket.abort();
}

// Turns a kind into the filter text for the service's list. An unknown kind gives a control
// character that no entry uses, so DownloadResource can stop before it asks the service.
QString kindFilter(const QString& kind)
{
    static const QHash<QString, QString> filters{{QStringLiteral("1"), QStringLiteral("D\\A")}, {QStringLiteral("2"), QStringLiteral("D\\C")},
                                                 {QStringLiteral("3"), QStringLiteral("B")},    {QStringLiteral("4"), QStringLiteral("A")},
                                                 {QStringLiteral("5"), QStringLiteral("C")},    {QStringLiteral("6"), QStringLiteral("E")}};
    return filters.value(kind, QStringLiteral("\x01"));
}

} // namespace

QString comFolder()
{
    const QString fallback = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                                 .filePath(QStringLiteral("Varnel软件/Com"));
    QString folder = Settings::instance().stringValue(AppCentreSettingsKey, u"ComFolder", fallback);
    QDir().mkpath(folder);
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder;
}

QString downloadServiceHost()
{
    return g_host.get();
}
void setDownloadServiceHost(const QString& host)
{
    g_host.set(host);
}
int downloadServicePort()
{
    return g_port.get();
}
void setDownloadServicePort(int port)
{
    g_port.set(port);
}

AppCentreUi& appCentreUi()
{
    static AppCentreUi ui;
    return ui;
}

// Rebuilds the dataset from the table below. LoadApplicationList writes fields by these names, so
// a name changed here has to change there too.
void CreateApplicationListFields(TDataSet& ds)
{
    ds.Close();
    TFieldDefs& defs = ds.FieldDefs();
    defs.Clear();
    const struct {
        const char* name;
        int size; // 0: integer
    } fields[] = {{"ApplicationNo", 50}, {"GUID", 50},        {"Name", 100},         {"FileName", 1000},    {"LinkName", 1000},
                  {"ComType", 20},       {"Memo", 1000},      {"ServerName", 100},   {"SysNo", 100},        {"SuiteName", 100},
                  {"DBType", 0},         {"DBCustType", 0},   {"GroupNo", 1000},     {"ICO", 500},          {"FactNo", 100},
                  {"UserNo", 100},       {"ItemHint", 100},   {"IfOnlineUsed", 100}, {"IfPublish", 100},    {"Exp", 1000},
                  {"IfStart", 0},        {"CloudOporatorNo", 50}, {"CloudOporatorName", 50}, {"APPID", 50}};
    for (const auto& f : fields)
        defs.Add(QString::fromLatin1(f.name), f.size ? ftString : ftInteger, f.size);
    ds.CreateDataSet();
}

void LoadApplicationList(TDataSet& list, QString& Title, const QString& Kind, const QString& Group, bool Clear)
{
    // With a filter on, the loop below would see and delete only the matching rows.
    list.SetFiltered(false);
    if (Clear)
        while (!list.IsEmpty()) {
            list.First();
            list.Delete();
        }
    // Clearing comes before this test, so another kind with Clear set leaves an empty list.
    if (Kind != u"0") return;
    QFile file(comFolder() + QStringLiteral("RegInf"));
    if (!file.open(QIODevice::ReadOnly)) return;
    QXmlStreamReader r(&file);
    if (!r.readNextStartElement()) return;
    while (r.readNextStartElement()) {
        const auto a = r.attributes();
        if (r.name() == u"Tilte") {
            Title = a.value(QStringLiteral("Text")).toString();
        } else if (r.name() == u"Com") {
            list.Append();
            for (const char* name : {"GUID", "Name", "FileName", "Memo"})
                list.FieldByName(QString::fromLatin1(name)).SetAsString(a.value(QString::fromLatin1(name)).toString());
            list.FieldByName(QStringLiteral("ComType")).SetAsString(QStringLiteral("1"));
            list.FieldByName(QStringLiteral("GroupNo")).SetAsString(a.value(QStringLiteral("Group")).toString());
            // Absent or empty attributes leave these two fields unset, while the fields above
            // receive an empty text.
            for (const char* name : {"ICO", "FactNo"})
                if (!a.value(QString::fromLatin1(name)).isEmpty())
                    list.FieldByName(QString::fromLatin1(name)).SetAsString(a.value(QString::fromLatin1(name)).toString());
            list.Post();
        }
        // Moves past the end of this element; otherwise the next readNextStartElement would stop
        // at that end and the loop would finish after one entry.
        r.skipCurrentElement();
    }
}

// Brings one application file to the listed edition, finding it by file name. True means a
// download took place; false covers no connection, an equal edition and a locked file the user
// gave up on.
bool UpgradeApplicationFile(const QString& File)
{
    testDownloadService();
    if (!g_serviceAnswered) return false;
    const QString name = QFileInfo(File).fileName();
    const Resource res = findResource(sourceList(QStringLiteral("A1"), QString(), QString()), QStringLiteral("ResourceName"), name);
    QString verb = QStringLiteral("下载");
    if (QFileInfo::exists(File)) {
        verb = QStringLiteral("升级");
        bool ok = false;
        const int local = ReadEditionIni(File, res.ResourceNo).toInt(&ok);
        // A missing or non-numeric record counts as 0. Any difference leads to a download, even to
        // a lower number: recorded 7 and listed 5 still fetches.
        if ((ok ? local : 0) == res.EditionNo) return false;
        while (IsFileLocked(File)) {
            QList<qint64> instances;
            const QString centre = QString::fromUtf16(AppCentreName);
            // The count includes this process. Below 2 there is no other instance the user could
            // close, so the upgrade ends; otherwise each Retry tests the lock again, and a missing
            // hook counts as Cancel.
            if (CountRunningInstances(QCoreApplication::applicationFilePath(), instances) < 2) {
                if (appCentreUi().message)
                    appCentreUi().message(QStringLiteral("无法升级“") + res.ShowName + QStringLiteral("”,重新启用") + centre +
                                          QStringLiteral("才能正常升级。"));
                return false;
            }
            const QString text = QStringLiteral("无法升级“") + res.ShowName + QStringLiteral("”,请关闭其他已打开的") + centre +
                                 QStringLiteral("，再重试。");
            if (!appCentreUi().retryOrCancel || !appCentreUi().retryOrCancel(text)) return false;
        }
    }
    // The edition is recorded only after the fetch, so an exception keeps the old record and the
    // next call tries again.
    fetch(QStringLiteral("A1"), QString(), verb, {res.ResourceNo, name, res.ShowName, File});
    WriteEditionIni(File, res.ResourceNo, QString::number(res.EditionNo));
    return true;
}

// ResourceNo decides the lookup when given, else ResourceName. File is both input and output: an
// empty one is set to Folder plus the listed name. True means the file is at the listed edition;
// Changed tells whether it had to be fetched, and is also true when the fetch failed, so test the
// result first.
bool DownloadResource(const QString& Customer, const QString& Kind, const QString& ResourceNo, const QString& ResourceName,
                      QString Folder, bool& Changed, QString& File)
{
    if (!Folder.endsWith(u'/')) Folder += u'/';
    Changed = false;
    const QString filter = kindFilter(Kind);
    if (filter == u"\x01") return false;
    Resource res;
    try {
        const DataPacket list = sourceList(QStringLiteral("A2"), Customer, filter);
        res = ResourceNo.isEmpty() ? findResource(list, QStringLiteral("ResourceName"), ResourceName)
                                   : findResource(list, QStringLiteral("ResourceNo"), ResourceNo);
    } catch (const Exception&) {
        return false;
    }
    if (res.ResourceName.isEmpty()) return false;
    if (File.isEmpty()) File = Folder + res.ResourceName;
    QDir().mkpath(QFileInfo(File).path());
    const QString recorded = ReadEditionIni(File, res.ResourceNo);
    // Compared as text here, so a recorded 07 differs from 7 and is fetched again.
    Changed = !QFileInfo::exists(File) || recorded.isEmpty() || recorded != QString::number(res.EditionNo);
    if (!Changed) return true;
    try {
        fetch(QStringLiteral("A2"), Customer, QStringLiteral("下载"), {res.ResourceNo, res.ResourceName, res.ShowName, File});
    } catch (const Exception&) {
        return false;
    }
    WriteEditionIni(File, res.ResourceNo, QString::number(res.EditionNo));
    return true;
}

void DownloadResources(const QString& Customer, const QString& Names, const QString& Folder)
{
    for (const QString& name : fromCommaText(Names)) {
        bool changed = false;
        // Must start empty for each name, as a path left from the last one would be used again.
        QString file;
        DownloadResource(Customer, QStringLiteral("4"), QString(), name, Folder, changed, file);
    }
}

bool IsFileLocked(const QString& File)
{
    if (!QFileInfo::exists(File)) return false;
    const int fd = ::open(QFile::encodeName(File).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;
    // The lock is tried without waiting and given up again by close. flock is advisory: a program
    // that merely has the file open is not noticed.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return locked;
}

int CountRunningInstances(const QString& ExePath, QList<qint64>& list)
{
    int count = 0;
    const QString wanted = QFileInfo(ExePath).absoluteFilePath();
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid) continue;
        // The link is empty for processes this user may not inspect, so those are not counted.
        const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
        if (!exe.isEmpty() && exe.compare(wanted, Qt::CaseInsensitive) == 0) {
            list.append(pid);
            ++count;
        }
    }
    return count;
}

QString ReadEditionIni(const QString& File, const QString& ResourceNo)
{
    if (ResourceNo.isEmpty()) return {};
    QSettings ini(editionFile(File), QSettings::IniFormat);
    return ini.value(QStringLiteral("Parameter/") + ResourceNo).toString();
}

void WriteEditionIni(const QString& File, const QString& ResourceNo, const QString& Value)
{
    if (ResourceNo.isEmpty()) return;
    QSettings ini(editionFile(File), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Parameter/") + ResourceNo, Value);
    ini.sync();
}

bool OpenComApplication(const QString& GUID)
{
    if (GUID == u"HomePage") return false;
    QFile file(comFolder() + QStringLiteral("RegInf"));
    if (!file.open(QIODevice::ReadOnly)) return false;
    QXmlStreamReader r(&file);
    if (!r.readNextStartElement()) return false;
    while (r.readNextStartElement()) {
        // The GUID must match exactly, case included, unlike the resource lookup above.
        if (r.name() == u"Com" && r.attributes().value(QStringLiteral("GUID")) == GUID)
            throw Exception(QStringLiteral("无法打开\"%1\"：此系统不能在窗口中运行组件应用程序。")
                                .arg(r.attributes().value(QStringLiteral("Name")).toString()));
        r.skipCurrentElement();
    }
    return false;
}

} // namespace orvia
