// Opening the main window after the login: the menu batch (systems and objects,
// rights, started systems, common menu, menu definition) over loopback TCP to
// a real data server, the actions, the menu tree, the main menu bar and the
// system page, for an account set of 2,000 objects in 40 systems. The yardstick
// is reading the same system and object rows with the driver alone in this
// process; "x_driver" is the ratio. "SuperUser" builds every action, "Operator"
// gets the server's rights list and started systems (he holds half the objects).

#include "bench/support/WidgetBenchMain.h"
#include "app/mainwindow/TMainForm.h"
#include "database/procedures/AccountSetProcedures.h"
#include "database/schema/SchemaInstaller.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/data/transport/DataServerClient.h"
#include "platform/core/Settings.h"
#include "protocol/TextCipher.h"
#include "protocol/TransportSettings.h"
#include "services/dataserver/DataServer.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace orvia;

namespace {

// An object's number leaves room for 100 objects per system, so ObjectsPerSystem may not exceed
// 100: a 101st object of system 1 would get 10201, which is already the first object of system 2.
constexpr int Systems = 40;
constexpr int ObjectsPerSystem = 50;

// Holds the account set and the data server that both benchmarks share. The folder is declared
// first so that it is destroyed last, after the server and the direct connection working on files
// in it are gone.
struct Setup {
    QTemporaryDir dir;
    db::ConnectionSettings settings;
    dataserver::DataServerConfig config;
    std::unique_ptr<db::Connection> direct;
    std::unique_ptr<dataserver::DataServer> server;

    Setup()
    {
        Settings::useFile(dir.filePath(QStringLiteral("Orvia.ini")));
        reloadTransportKeys();
        procedures::registerAccountSetProcedures();
        // Port 0 lets the system pick a free port, so the address to connect to is taken from
        // serverText() after start().
        config.listen = SocketAddress{QStringLiteral("127.0.0.1"), 0};
        config.requireLogin = false;
        settings.file = dir.filePath(QStringLiteral("bench.db"));
        config.dataFolder = dir.path();
        direct = db::Connection::open(settings);
        schema::installAccountSet(*direct);
        seed::seedAccountSet(*direct);
        // One transaction covers the 5,040 inserts below, which would otherwise each be a commit
        // of their own.
        db::Transaction tx(*direct);
        for (int s = 1; s <= Systems; ++s) {
            const QString sys = QString::number(100 + s);
            direct->execute(QStringLiteral("INSERT INTO TAF201 (SysNo, SysName, NoPath, ListSn, StopUseState, IfDisplayInMenu) "
                                           "VALUES (?, ?, ?, ?, 1, 1)"),
                            std::vector<Variant>{Variant(sys), Variant(QStringLiteral("系统%1").arg(s)),
                                                 Variant(QStringLiteral("/%1/").arg(sys)), Variant(10 + s)});
            for (int o = 1; o <= ObjectsPerSystem; ++o) {
                // System 3 (SysNo 103) and its object 7 give 10307, with the code TB10307. The
                // same number links the rows in TAS030, TAS067 and TAQ001.
                const int object = 10000 + s * 100 + o;
                const QString code = QStringLiteral("TB%1").arg(object);
                direct->execute(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindCode, BlKindName, ObjectNo, StopUseState) "
                                               "VALUES (?, ?, ?, ?, 1)"),
                                std::vector<Variant>{Variant(code), Variant(code), Variant(QStringLiteral("单据%1").arg(object)),
                                                     Variant(object)});
                direct->execute(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (?, ?, ?)"),
                                std::vector<Variant>{Variant(object), Variant(sys), Variant(o)});
                // Even positions give login 2 a right on 25 objects in each system, 1,000 of the
                // 2,000 in all.
                if (o % 2 == 0)
                    direct->execute(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, ?, '104')"),
                                    std::vector<Variant>{Variant(object)});
            }
        }
        QStringList all;
        for (int s = 1; s <= Systems; ++s) all << QString::number(100 + s);
        // Writes "101,102,...,140" for login 2. Being an UPDATE, it relies on the seed having made
        // that login's row, and it must run after seedAccountSet.
        direct->execute(QStringLiteral("UPDATE TAQ005 SET HandleStart1SysAggre = ? WHERE LoginID = 2"),
                        std::vector<Variant>{Variant(all.join(u','))});
        // The commit comes before the server starts, because other connections do not see rows of
        // an open transaction.
        tx.commit();
        server = std::make_unique<dataserver::DataServer>(config);
        server->start();
        ConnectDataServer(server->serverText());
    }
    ~Setup()
    {
        // The clients let go of their connections while the server still runs; the server is
        // stopped after that.
        DisconnectDataClients();
        server->stop();
    }

    // The same rows read with the driver alone.
    double driverSeconds(int64_t times)
    {
        // Returns the total for all repetitions, not a mean, so the caller must pass the same
        // count as its own total covers. It reads over the connection that filled the tables, with
        // no server in between.
        const auto start = std::chrono::steady_clock::now();
        for (int64_t t = 0; t < times; ++t)
            for (const char* sql : {"SELECT SysNo, SysName, SysCode, ParentSysNo, NoPath, ListSn FROM TAF201",
                                    "SELECT ObjectNo, ObjectName, BlKindNo, SysNo, NoPath, ListSn, ObjectTypeNo FROM VAS030_01"}) {
                // Each column is fetched as text and handed to DoNotOptimize, so the compiler
                // cannot drop the reads whose values nobody uses.
                auto rows = direct->query(QString::fromLatin1(sql));
                while (rows->next())
                    for (int c = 0; c < rows->columnCount(); ++c) benchmark::DoNotOptimize(rows->getString(c));
            }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

Setup& setup()
{
    // Built on the first call, so installing and seeding happen once, ahead of the timed loop of
    // whichever benchmark runs first.
    static Setup s;
    return s;
}

void openMainWindow(benchmark::State& state, int loginId, const QString& password)
{
    // The data module, its connection and the login are set up once per run, outside the timed
    // loop. The loop then makes a new form each time on the same logged-in connection.
    Setup& s = setup();
    TDM dm;
    dm.LoginInfo.LoginID = loginId;
    dm.LoginInfo.HandlerNo = loginId == 1 ? QStringLiteral("0001") : QStringLiteral("0002");
    dm.DBConn.SetConnectionString(QStringLiteral("Provider=SQLOLEDB.1;Initial Catalog=bench;Data Source=(LOCAL)"));
    dm.DBConn.Open();
    TADOStoredProc login;
    login.SetConnection(&dm.DBConn);
    login.SetProcedureName(QStringLiteral("LoginVerify;1"));
    // Refresh fills the parameter list, so it has to come before the two ParamByName calls, which
    // look parameters up by name.
    login.Parameters().Refresh();
    login.Parameters().ParamByName(QStringLiteral("@LoginID")).SetValue(loginId);
    login.Parameters().ParamByName(QStringLiteral("@Password")).SetValue(GetMD5String(password));
    login.ExecProc();
    int64_t opened = 0;
    double spent = 0;
    int leaves = 0;
    for (auto _ : state) {
        // A second clock beside the framework's own, because the ratio below needs the summed
        // seconds as a plain number.
        const auto start = std::chrono::steady_clock::now();
        {
            // The inner block destroys the form before the clock is read, so closing the window
            // counts as part of the time, as does counting the menu entries.
            TMainForm main(dm);
            main.Permission = dm.Permission;
            main.SetPope();
            // Reset for each window, so the counter shows the entries of one menu and not a sum
            // over the iterations. Entries directly below the top level are counted, deeper ones
            // are not.
            leaves = 0;
            for (int i = 0; i < main.MenuTree()->topLevelItemCount(); ++i) leaves += main.MenuTree()->topLevelItem(i)->childCount();
        }
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++opened;
    }
    // Both figures are totals over the same number of rounds: 10 openings in 2 s against 10 driver
    // reads in 0.1 s give 20. The driver reads run after the loop and so stay out of the reported
    // time.
    state.counters["x_driver"] = spent / s.driverSeconds(opened);
    state.counters["menu_entries"] = leaves;
}

// Setup seeds without options of its own, so the passwords are taken from default SeedOptions here
// too.
void BM_MainWindowSuperUser(benchmark::State& s) { openMainWindow(s, 1, seed::SeedOptions().superUserPassword); }
void BM_MainWindowOperator(benchmark::State& s) { openMainWindow(s, 2, seed::SeedOptions().operatorPassword); }

} // namespace

BENCHMARK(BM_MainWindowSuperUser)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MainWindowOperator)->Unit(benchmark::kMillisecond)->MinTime(2.0);

ORVIA_WIDGET_BENCH_MAIN()
