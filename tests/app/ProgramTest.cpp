// The built program as a new user meets it: under a real X server, with HOME
// and the XDG folders in a new temporary folder, nothing typed but the
// password. Its script answers the windows by objectName (app/startup/UiScript.h).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString readAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(Program, ANewUserGoesFromTheFirstRunThroughTheLoginToTheMainWindow)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString dir = home.path();
    const QString script = dir + QStringLiteral("/script");
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("wait FirstRunDialog\n"
                               "set editPassword short\n"
                               "set editPassword2 short\n"
                               "click btnOK\n"
                               "wait labelTip\n"
                               "set editPassword secret1\n"
                               "set editPassword2 secret1\n"
                               "click btnOK\n"
                               "wait VQMessageBoxForm\n"
                               "click btnOK\n"
                               "wait cbxServerName\n"
                               "title cbxSuiteName %1/login.txt\n"
                               "set cbxPassword secret1\n"
                               "click btnOK\n"
                               "wait MainForm\n"
                               "title MainForm %1/title.txt\n"
                               "report %1/report.txt\n"
                               "quit\n")
                    .arg(dir)
                    .toUtf8());
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir);
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), dir + QStringLiteral("/cache"));
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.remove(QStringLiteral("ORVIA_CONFIG_DIR"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("ORVIA_UI_SCRIPT"), script);
    QProcess orvia;
    orvia.setProcessEnvironment(env);
    orvia.setProcessChannelMode(QProcess::MergedChannels);
    orvia.start(QStringLiteral("xvfb-run"), {QStringLiteral("-a"), QStringLiteral(ORVIA_PROGRAM)});
    ASSERT_TRUE(orvia.waitForStarted(10000));
    ASSERT_TRUE(orvia.waitForFinished(120000)) << orvia.readAll().toStdString();
    const QString output = QString::fromUtf8(orvia.readAll());
    EXPECT_EQ(orvia.exitCode(), 0) << output.toStdString();
    // The grid layouts went back before the data server stopped.
    EXPECT_FALSE(output.contains(u"表格布局保存失败")) << output.toStdString();

    EXPECT_EQ(readAll(dir + QStringLiteral("/login.txt")), u"欢迎使用VarnelR7管理软件");
    const QString title = readAll(dir + QStringLiteral("/title.txt"));
    EXPECT_TRUE(title.contains(u"账套：DEMO")) << title.toStdString();
    EXPECT_TRUE(title.contains(u"服务器：(LOCAL)")) << title.toStdString();
    EXPECT_TRUE(title.contains(u"操作员：系统管理员")) << title.toStdString();
    // The account sets live in the user's data folder, nowhere else.
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("/data/orvia/DEMO.db")));
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("/data/orvia/VQSystem.db")));
    EXPECT_TRUE(readAll(dir + QStringLiteral("/config/Karvo/Orvia.ini")).contains(u"ServerName"));
}

} // namespace
