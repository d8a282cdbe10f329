#include "app/console/ConsoleInterface.h"

#include <optional>

#include "app/console/TTCPClientConnect.h"
#include "framework/data/datamodules/Workstation.h"
#include "platform/core/CommaText.h"
#include "platform/core/Gbk.h"

namespace orvia {

namespace {

using service::ServiceRecord;

ServiceRecord record(const QString& command, const QString& argument = {}, bool withAddress = true)
{
    ServiceRecord r;
    r.command = command;
    r.parameter1 = argument;
    if (withAddress) r.clientAddress = CurrentLocalIP();
    return r;
}

QString sendText(const ServiceRecord& r, const QString& data)
{
    QByteArray stream = r.encodeWith(toGbk(data));
    QString result;
    GetServiceClient().SendStream(stream, false, result);
    return result;
}

QString sendRecord(const ServiceRecord& r) { return GetServiceClient().SendCommand(r); }

} // namespace

QString SendConsoleRequest(const QString& command, const QString& argument, const QString& data)
{
    if (!ServiceProgramReady) return {};
    return sendText(record(command, argument), data);
}

QString SendConsoleCommand(const QString& command)
{
    if (!ServiceProgramReady) return QStringLiteral("0");
    return sendRecord(record(command));
}

void GetSuiteNameList(QStringList& list)
{
    list.clear();
    if (!ServiceProgramReady) return;
    list = fromCommaText(sendRecord(record(QStringLiteral("GETSUITENMLIST"))));
    list.removeAll(QString());
}

void GetProductList(QStringList& list, bool option)
{
    list.clear();
    if (!ServiceProgramReady) return;
    ServiceRecord r = record(QStringLiteral("GETPRDLIST"));
    r.parameter2 = option ? QStringLiteral("1") : QStringLiteral("0");
    const QString answer = sendRecord(r);
    if (!answer.isEmpty()) list = answer.split(u',');
}

QString ClientCreateSuite(const QString& product, const QString& suiteName, bool demo)
{
    if (!ServiceProgramReady) return {};
    return sendText(record(QStringLiteral("CLIENTCREATESUITE"), suiteName),
                    product + u';' + (demo ? QStringLiteral("0") : QStringLiteral("1")));
}

QString ClientCreateSuite(const QString& product, const QString& suiteName, bool demo, const QString& superUserPassword)
{
    if (!ServiceProgramReady) return {};
    return sendText(record(QStringLiteral("CLIENTCREATESUITE"), suiteName),
                    product + u';' + (demo ? QStringLiteral("0") : QStringLiteral("1")) + u';' + superUserPassword);
}

QString ClientBackupSuite(const QString& suiteName, const QString& backupFile)
{
    if (!ServiceProgramReady) return {};
    return sendText(record(QStringLiteral("CLIENTBACKUPSUITE"), suiteName), backupFile);
}

QString DeleteSuite(const QString& suiteName)
{
    if (!ServiceProgramReady) return {};
    return sendText(record(QStringLiteral("DELETESUITE"), suiteName), {});
}

QString ClientRestoreSuite(const QString& suiteName, const QString& backupFile)
{
    if (!ServiceProgramReady) return {};
    return sendText(record(QStringLiteral("CLIENTRESTORESUITE"), suiteName), backupFile);
}

void ClientUpdate(const QString& database, QByteArray& script, QString& message)
{
    message.clear();
    if (!ServiceProgramReady) return;
    QByteArray stream = record(QStringLiteral("CLIENTUPDATE"), database).encodeWith(script);
    QString count;
    GetServiceClient().SendStream(stream, true, count);
    script = stream;
    TranslateUpdateAnswer(script, message);
}

void ClientDatabaseState(QString& answer)
{
    if (!ServiceProgramReady) {
        answer = QStringLiteral("Varnel软件服务端服务已停用");
        return;
    }
    answer = sendRecord(record(QStringLiteral("CLIENTDATABASESTATE")));
}

void WriteLoginInfo(const QString& serverName, const QString& loginName, const QString& password, const QString& loginType,
                    QString& answer)
{
    answer.clear();
    if (!ServiceProgramReady) return;
    ServiceRecord r = record(QStringLiteral("WRITELOGININFO"), serverName);
    r.parameter2 = password;
    r.parameter3 = loginName;
    r.parameter4 = loginType;
    answer = sendRecord(r);
}

void ReadLoginInfo(QString& serverName, QString& loginName, QString& password, QString& loginType)
{
    if (!ServiceProgramReady) return;
    const QStringList items = sendRecord(record(QStringLiteral("READLOGININFO"))).split(u';');
    if (items.size() < 4) return;
    serverName = items[0];
    loginName = items[1];
    loginType = items[2];
    password = items[3];
}

void GetDBConnStr(const QString& database, QString& connectionString)
{
    connectionString.clear();
    if (!ServiceProgramReady) return;
    connectionString = sendText(record(QStringLiteral("GETDBCONNSTR"), database), {});
}

void GetVersionInfo(const QString& name, QString& answer)
{
    answer.clear();
    if (!ServiceProgramReady) return;
    answer = sendText(record(QStringLiteral("GETVERSIONINFO"), name), {});
}

void CheckDBConn(const QString& password, const QString& loginName, const QString& serverName, const QString& loginType,
                 const QString& wait, QString& answer)
{
    answer.clear();
    if (!ServiceProgramReady) return;
    ServiceRecord r = record(QStringLiteral("CHECKDBCONN"), serverName, false);
    r.clientAddress = wait;
    r.parameter2 = loginType;
    r.parameter3 = loginName;
    r.parameter4 = password;
    answer = sendRecord(r);
}

bool IfUsedSuit(const QString& suiteName)
{
    if (!ServiceProgramReady) return false;
    return sendText(record(QStringLiteral("IFUSEDSUIT"), suiteName), {}) == u"1";
}

void GetBackupFileName(const QString& suiteName, int reason, QString& fileName)
{
    fileName.clear();
    if (!ServiceProgramReady) return;
    ServiceRecord r = record(QStringLiteral("GETBACKUPFILENAME"), suiteName, false);
    r.parameter3 = QString::number(reason);
    r.parameter4 = QStringLiteral("1899-12-30");
    fileName = sendRecord(r);
}

void GetBackupFilePath(QString& path)
{
    path.clear();
    if (!ServiceProgramReady) return;
    path = sendText(record(QStringLiteral("GETBACKUPFILEPATH")), {});
}

namespace {

// Block mode: the record and data out, the answer's bytes back.
// The bytes of a block answer; none when the service answered with a text in
// their place (its refusal) or not at all (the refusal stays empty).
std::optional<QByteArray> blockAnswer(const ServiceRecord& r, const QByteArray& data, QString& refusal)
{
    QByteArray stream = r.encodeWith(data);
    QString count;
    GetServiceClient().SendStream(stream, true, count);
    bool ok = false;
    count.toLongLong(&ok);
    if (ok) return stream;
    refusal = count;
    return std::nullopt;
}

QByteArray sendBlock(const ServiceRecord& r, const QByteArray& data)
{
    QString refusal;
    return blockAnswer(r, data, refusal).value_or(QByteArray());
}

} // namespace

void ClientGetDisk(QString& answer)
{
    answer.clear();
    if (!ServiceProgramReady) return;
    answer = sendRecord(record(QStringLiteral("CLIENTGETDISK")));
}

void ClientGetSubFolder(const QString& path, QString& answer)
{
    answer.clear();
    if (!ServiceProgramReady) return;
    answer = sendText(record(QStringLiteral("CLIENTGETSUBFOLDER")), path);
}

void ClientGetFile(const QString& mask, QString& answer)
{
    answer.clear();
    if (!ServiceProgramReady) return;
    answer = sendText(record(QStringLiteral("CLIENTGETFILE")), mask);
}

void ClientApplicationPath(QString& answer)
{
    answer.clear();
    if (!ServiceProgramReady) return;
    answer = sendRecord(record(QStringLiteral("CLIENTAPPLICAPATH")));
}

bool SaveBackupPath(const QString& path)
{
    if (!ServiceProgramReady) return false;
    return sendRecord(record(QStringLiteral("SAVEBACKUPPATH"), path)) == u"1";
}

void GetServerConfig(const QString& path, QByteArray& stream)
{
    stream.clear();
    if (!ServiceProgramReady) return;
    stream = sendBlock(record(QStringLiteral("CLIENTGETSERVERCFG")), toGbk(path));
}

void SaveServerConfig(const QByteArray& stream, QString& answer)
{
    answer.clear();
    if (!ServiceProgramReady) return;
    QByteArray data = record(QStringLiteral("CLIENTSAVESERVERCFG")).encodeWith(stream);
    GetServiceClient().SendStream(data, false, answer);
}

BackupFolderListing ClientBackupFiles(const QString& folder)
{
    BackupFolderListing out;
    if (!ServiceProgramReady) return out;
    const QStringList lines = fromGbk(sendBlock(record(QStringLiteral("CLIENTBACKUPFILES")), toGbk(folder)), GbkInvalid::Replace)
                                  .split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(u'\t');
        if (i == 0) {
            out.freeBytes = f.value(0).toLongLong();
            out.folder = f.value(1);
            continue;
        }
        if (f.size() < 3) continue;
        out.files.append({f[0], f[1].toLongLong(), QDateTime::fromString(f[2], QStringLiteral("yyyy-MM-dd hh:mm:ss"))});
    }
    return out;
}

QStringList ClientDeleteBackups(const QStringList& files)
{
    if (!ServiceProgramReady || files.isEmpty()) return {};
    QStringList deleted = fromCommaText(sendText(record(QStringLiteral("CLIENTDELETEBACKUP")), toCommaText(files)));
    deleted.removeAll(QString());
    return deleted;
}

bool ClientExportBackup(const QString& file, QByteArray& bytes, QString& refusal)
{
    bytes.clear();
    refusal.clear();
    std::optional<QByteArray> answer;
    if (ServiceProgramReady) answer = blockAnswer(record(QStringLiteral("CLIENTEXPORTBACKUP")), toGbk(file), refusal);
    if (!answer) {
        if (refusal.isEmpty()) refusal = QStringLiteral("无法连接或未知错误");
        return false;
    }
    bytes = *answer;
    return true;
}

namespace {
// The lines of a block answer, each cut at its tabs.
QList<QStringList> tabLines(const QByteArray& bytes)
{
    QList<QStringList> out;
    for (const QString& l : fromGbk(bytes, GbkInvalid::Replace).split(u'\n', Qt::SkipEmptyParts)) out << l.split(u'\t');
    return out;
}
} // namespace

ProductCatalogue ClientProducts()
{
    ProductCatalogue out;
    if (!ServiceProgramReady) return out;
    for (const QStringList& f : tabLines(sendBlock(record(QStringLiteral("CLIENTGETPRODUCTS")), {}))) {
        if (f.value(0) == u"C") out.classes.append({f.value(1), f.value(2), f.value(3)});
        else if (f.value(0) == u"P") out.products.append({f.value(1), f.value(2), f.value(3), f.value(4), f.value(5), f.value(6)});
    }
    return out;
}

QString ClientChangeProduct(const QString& suiteName, const QString& groupingNo)
{
    if (!ServiceProgramReady) return {};
    return sendText(record(QStringLiteral("CLIENTCHANGEPRODUCT"), suiteName), groupingNo);
}

QList<QStringList> ClientSuiteInfo(const QString& suiteName)
{
    if (!ServiceProgramReady) return {};
    return tabLines(sendBlock(record(QStringLiteral("CLIENTSUITEINFO"), suiteName), {}));
}

bool MatchesWildcard(const QString& pattern, const QString& text)
{
    const auto upper = [](QString s) {
        for (QChar& c : s)
            if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
        return s;
    };
    const QString p = upper(pattern);
    const QString t = upper(text);
    // Iterative match with the last star remembered.
    qsizetype pi = 0, ti = 0, star = -1, mark = 0;
    while (pi < p.size()) {
        if (p[pi] == u'*') {
            star = pi++;
            mark = ti;
        } else if (ti < t.size() && (p[pi] == u'?' || p[pi] == t[ti])) {
            ++pi;
            ++ti;
        } else if (star >= 0) {
            pi = star + 1;
            ti = ++mark;
            if (ti > t.size()) return false;
        } else {
            return false;
        }
    }
    return true; // the pattern is used up
}

void TranslateUpdateAnswer(const QByteArray& answer, QString& message)
{
    const QString text = fromGbk(answer, GbkInvalid::Replace);
    if (text == u"###1###") message = QStringLiteral("无法创建管道！");
    else if (text == u"###2###")
        message = QStringLiteral("无法创建升级进程！请检查服务器是否安装了SQL SERVER客户端相关组件！");
    else if (MatchesWildcard(QStringLiteral("*SQL Server 不存在或访问被拒绝*"), text))
        message = QStringLiteral("无法找到指定的数据库服务器。");
    else if (MatchesWildcard(QStringLiteral("*用户*登录失败*"), text))
        message = QStringLiteral("数据库登陆失败，请确认密码是否正确。");
    else if (MatchesWildcard(QStringLiteral("*无法打开登录*中请求的数据库*"), text))
        message = QStringLiteral("无法打开数据库，请确认数据库名是否正确。");
    else if (MatchesWildcard(QStringLiteral("*消息 *，级别 *，状态 *，服务器 *，行 *"), text) ||
             MatchesWildcard(QStringLiteral("*服务器: *消息 *，级别 *，状态 *，行 *"), text))
        message = QStringLiteral("数据库升级失败，请将错误日志\"Update.log\"反馈给开发商。");
    else
        message = QStringLiteral("OK");
}

} // namespace orvia
