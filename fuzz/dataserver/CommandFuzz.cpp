// The data server's command layer over arbitrary requests that carry a valid
// seal: the target seals what it is given, so nothing is refused at the door,
// and runs it as a connection would against an account set in memory (a
// SQLite file on a memory file system). Every request must get an answer
// message ("RETURN", "ERROR" or a refusal); an exception that escapes, a
// crash, a hang or a large allocation is a fault.
//
// Input: one byte choosing the command, then the request's parts separated by
// 0xFF (a byte no GBK text holds). The session key and connection string of
// the account set come first unless the command byte's top bit asks for the
// input's own.
#include "database/procedures/AccountSetProcedures.h"
#include "database/schema/SchemaInstaller.h"
#include "platform/core/Settings.h"
#include "protocol/DataPack.h"
#include "protocol/PackSeal.h"
#include "services/dataserver/DataServer.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace orvia;
using namespace orvia::dataserver;

namespace {

// Without "TransmitDataPack": it would reach out to the network.
const char16_t* const Commands[] = {
    u"Conn.Open",         u"DataSet.Open",  u"DataSet.GetParams", u"DataSet.UpDataPatch", u"Command.GetParams",
    u"Command.Excute",    u"Query.Open",    u"Query.Excute",      u"Store.SetName",       u"Store.Excute",
    u"BatchDataSet.Open", u"BatchDataSet.UpData", u"GetDataServerName",
};

const QByteArray SessionKey = "{6F9619FF-8B86-D011-B42D-00C04FC964FF}*DBConn*1";
const QByteArray ConnectionString = "Provider=SQLOLEDB.1;Initial Catalog=Fuzz;Data Source=(LOCAL)";

std::unique_ptr<QTemporaryDir> g_folder;
std::unique_ptr<DataServer> g_server;

[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "command fuzz: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A memory file system when there is one: the account set lives in memory.
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/orvia-fuzz-XXXXXX")
                                                                    : QDir::tempPath() + QStringLiteral("/orvia-fuzz-XXXXXX");
    g_folder = std::make_unique<QTemporaryDir>(base);
    // The built-in keys; never the settings of whoever runs the fuzzer.
    Settings::useFile(g_folder->filePath(QStringLiteral("Orvia.ini")));
    procedures::registerAccountSetProcedures();
    db::ConnectionSettings s;
    s.file = g_folder->filePath(QStringLiteral("Fuzz.db"));
    schema::openAccountSet(s);
    DataServerConfig config;
    config.dataFolder = g_folder->path();
    // Past the login gate, so that the commands themselves are reached.
    config.requireLogin = false;
    config.limits.poolSize = 2;
    g_server = std::make_unique<DataServer>(config);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 64 * 1024) return 0;
    const uint8_t choice = data[0];
    const QString command = QString::fromUtf16(Commands[(choice & 0x7F) % std::size(Commands)]);
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    std::vector<QByteArray> parts;
    if (!(choice & 0x80)) {
        parts.push_back(SessionKey);
        parts.push_back(ConnectionString);
    }
    if (!rest.isEmpty())
        for (const QByteArray& p : rest.split('\xff')) parts.push_back(p);
    std::vector<QByteArrayView> views(parts.begin(), parts.end());

    QByteArray answer;
    try {
        answer = g_server->answerRequest(SealDataPack(BuildDataPack(command, views)));
    } catch (...) {
        fault("an exception escaped the server: the connection would close unanswered");
    }
    try {
        std::vector<QByteArrayView> answerParts;
        const QString kind = CreateDataPack(answer).Unpack(&answerParts);
        if (kind != u"RETURN" && kind != u"ERROR" && kind != u"TRANSERORR") fault("an answer of an unknown kind");
        if (kind == u"TRANSERORR") fault("a request sealed here was refused by the seal");
    } catch (const Exception&) {
        fault("an answer that is no message");
    }
    return 0;
}
