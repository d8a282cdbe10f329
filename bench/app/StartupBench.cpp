// The client's start as a user sees it: the built program from process start
// to the login dialog shown, and its resident memory once logged in to the
// embedded default (goals: under 1 s, under 150 MB). Each run is a new
// process on the offscreen platform over a data folder made once; the
// yardstick is the same program started only to print its version, so the
// "ratio" counter says how much the start of the client costs beyond a bare
// process start. The program's own times come from its UI script report.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Home {
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    Home()
    {
        env.insert(QStringLiteral("HOME"), dir.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.remove(QStringLiteral("ORVIA_CONFIG_DIR"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The first run, once: the demo account set with a chosen password.
        run(QStringLiteral("wait FirstRunDialog\nset editPassword secret1\nset editPassword2 secret1\nclick btnOK\n"
                           "wait VQMessageBoxForm\nclick btnOK\nwait cbxServerName\nquit\n"));
    }
    // Runs the program with a script; returns the report's values by name.
    QHash<QString, double> run(const QString& script, const QStringList& args = {})
    {
        const QString scriptFile = dir.filePath(QStringLiteral("script"));
        const QString reportFile = dir.filePath(QStringLiteral("report.txt"));
        QFile::remove(reportFile);
        QFile f(scriptFile);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(QString(script).replace(QStringLiteral("%1"), reportFile).toUtf8());
        f.close();
        QProcessEnvironment e = env;
        e.insert(QStringLiteral("ORVIA_UI_SCRIPT"), scriptFile);
        QProcess p;
        p.setProcessEnvironment(e);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QStringLiteral(ORVIA_PROGRAM), args);
        p.waitForFinished(60000);
        QHash<QString, double> values;
        QFile r(reportFile);
        if (r.open(QIODevice::ReadOnly))
            for (const QByteArray& line : r.readAll().split('\n'))
                if (line.contains(' ')) values.insert(QString::fromUtf8(line.split(' ')[0]), line.split(' ')[1].toDouble());
        return values;
    }
};

Home& home()
{
    static Home h;
    return h;
}

double g_yardstickSeconds = 0;

void BM_ProcessStartYardstick(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QProcess p;
        p.start(QStringLiteral(ORVIA_PROGRAM), {QStringLiteral("--version")});
        p.waitForFinished(10000);
        g_yardstickSeconds = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(g_yardstickSeconds);
    }
}
BENCHMARK(BM_ProcessStartYardstick)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_StartToLoginDialog(benchmark::State& state)
{
    Home& h = home();
    double shownMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const auto report = h.run(QStringLiteral("wait cbxServerName\nreport %1\nquit\n"));
        shownMs = report.value(QStringLiteral("cbxServerName_ms"));
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
    }
    state.counters["shown_ms"] = shownMs;
    state.counters["goal_ms"] = 1000;
    if (g_yardstickSeconds > 0) state.counters["ratio"] = (shownMs / 1000.0) / g_yardstickSeconds;
}
BENCHMARK(BM_StartToLoginDialog)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_ResidentMemoryAfterLogin(benchmark::State& state)
{
    Home& h = home();
    double rss = 0, loggedInMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const auto report = h.run(QStringLiteral("wait cbxServerName\nset cbxPassword secret1\nclick btnOK\nwait MainForm\n"
                                                 "report %1\nquit\n"));
        rss = report.value(QStringLiteral("rss_mb"));
        loggedInMs = report.value(QStringLiteral("MainForm_ms"));
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
    }
    state.counters["rss_mb"] = rss;
    state.counters["goal_mb"] = 150;
    state.counters["main_window_ms"] = loggedInMs;
}
BENCHMARK(BM_ResidentMemoryAfterLogin)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
