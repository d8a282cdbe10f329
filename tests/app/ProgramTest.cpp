// The built program as a new user meets it: under a real X server, with HOME
// and the XDG folders in a new temporary folder, nothing typed but the
// password. Its script answers the windows by objectName (app/startup/UiScript.h).
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString readAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The first run's password, and the box that follows it.
const QString SetsThePassword = QStringLiteral("set editPassword secret1\nset editPassword2 secret1\nclick btnOK\nwait VQMessageBoxForm\n");
// The login of the system manager with that password.
const QString LogsIn = QStringLiteral("wait cbxServerName\nset cbxPassword secret1\nclick btnOK\n");

// The program started for a new user (HOME and the XDG folders in `dir`) under
// Xvfb, with the script's answers; `inside` runs first on the new display (a window manager).
QString runProgram(const QString& dir, const QString& scriptText, const QString& inside = {})
{
    QFile f(dir + QStringLiteral("/script"));
    if (!f.open(QIODevice::WriteOnly)) return QStringLiteral("no script");
    f.write(scriptText.toUtf8());
    f.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir);
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), dir + QStringLiteral("/cache"));
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.remove(QStringLiteral("ORVIA_CONFIG_DIR"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("ORVIA_UI_SCRIPT"), dir + QStringLiteral("/script"));
    QProcess orvia;
    orvia.setProcessEnvironment(env);
    orvia.setProcessChannelMode(QProcess::MergedChannels);
    if (inside.isEmpty())
        orvia.start(QStringLiteral("xvfb-run"), {QStringLiteral("-a"), QStringLiteral(ORVIA_PROGRAM)});
    else
        orvia.start(QStringLiteral("xvfb-run"), {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1440x900x24"),
                                                 QStringLiteral("sh"), QStringLiteral("-c"), inside + QStringLiteral(" & sleep 1; exec \"$0\""),
                                                 QStringLiteral(ORVIA_PROGRAM)});
    if (!orvia.waitForStarted(10000)) return QStringLiteral("xvfb-run did not start");
    if (!orvia.waitForFinished(120000)) {
        orvia.kill();
        orvia.waitForFinished();
        return QStringLiteral("no end: ") + QString::fromUtf8(orvia.readAll());
    }
    const QString output = QString::fromUtf8(orvia.readAll());
    return orvia.exitCode() == 0 ? output : QStringLiteral("exit code %1: %2").arg(orvia.exitCode()).arg(output);
}

// How much of the window's place on the X screen (`picture`, with its
// rectangle in picture.rect) shows what the window painted (`own`, its own
// grab): 1 when every pixel agrees; a window mapped but never painted shows
// black or what lay beneath it.
double paintedShare(const QString& picture, const QString& own)
{
    const QStringList r = readAll(picture + QStringLiteral(".rect")).split(u' ', Qt::SkipEmptyParts);
    const QImage screen(picture), window(own);
    if (r.size() != 4 || screen.isNull() || window.isNull()) return 0;
    const QImage place = screen.copy(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt());
    const int w = std::min(place.width(), window.width()), h = std::min(place.height(), window.height());
    if (w <= 0 || h <= 0) return 0;
    long same = 0, black = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QColor a = place.pixelColor(x, y), b = window.pixelColor(x, y);
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 24) ++same;
            if (a.value() < 8) ++black;
        }
    return black == long(w) * h ? 0 : double(same) / (double(w) * h);
}

TEST(Program, ANewUserGoesFromTheFirstRunThroughTheLoginToTheMainWindow)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString dir = home.path();
    const QString output = runProgram(dir, QStringLiteral("wait FirstRunDialog\n"
                                                         "set editPassword short\n"
                                                         "set editPassword2 short\n"
                                                         "click btnOK\n"
                                                         "wait labelTip\n"
                                                         ) + SetsThePassword + QStringLiteral(
                                                         "click btnOK\n"
                                                         "wait cbxServerName\n"
                                                         "title cbxSuiteName %1/login.txt\n"
                                                         "set cbxPassword secret1\n"
                                                         "click btnOK\n"
                                                         "wait MainForm\n"
                                                         "title MainForm %1/title.txt\n"
                                                         "report %1/report.txt\n"
                                                         "quit\n")
                                              .arg(dir));
    EXPECT_FALSE(output.startsWith(u"exit code") || output.startsWith(u"no ")) << output.toStdString();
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

// Nine code tables opened from the menu beside 客户管理: ten windows, as many as may be open at once.
const QString NineMoreWindows = [] {
    QString lines;
    for (const char* entry : {"行政区域编码设置", "客户分类编码", "供应商分类编码", "职务编码设置", "客户人员角色编码设置",
                              "外部人员分类编码表", "区域级别编码设置", "业务工作种类编码设置", "信誉设置"})
        lines += QStringLiteral("menu MainForm %1\npause 300\n").arg(QString::fromUtf8(entry));
    return lines;
}();

// Under a window manager, as a user meets them: the box of the first run, the
// question that follows the login's 确认, the query window 客户管理 opens
// from its timer a moment after it shows, and the notice that an eleventh
// window may not open are painted where the window manager put them. The pictures stay beside the script (scripts/screens keeps them).
TEST(Program, UnderAWindowManagerTheBoxesAndTheQueryWindowArePaintedOnTheScreen)
{
    if (QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("command -v openbox >/dev/null")}) != 0)
        GTEST_FAIL() << "openbox is missing (scripts/deps installs it)";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString dir = qEnvironmentVariable("ORVIA_SCREENS_DIR", home.path());
    QDir().mkpath(dir);
    QTemporaryDir user;
    const QString output = runProgram(user.path(), QString(QStringLiteral("wait FirstRunDialog\n"
                                                                   ) + SetsThePassword + QStringLiteral(
                                                                   "pause 1000\n"
                                                                   "screen VQMessageBoxForm %1/wm-first-run-box.png\n"
                                                                   "shot VQMessageBoxForm %1/wm-first-run-box.own.png\n"
                                                                   "click btnOK\n"
                                                                   ) + LogsIn + QStringLiteral(
                                                                   "wait WelcomeForm\n"
                                                                   "pause 1000\n"
                                                                   "screen WelcomeForm %1/wm-after-login-box.png\n"
                                                                   "shot WelcomeForm %1/wm-after-login-box.own.png\n"
                                                                   "click BtnNo\n"
                                                                   "wait MainForm\n"
                                                                   "menu MainForm 客户管理\n"
                                                                   "wait VQQueryTemplateDlg\n"
                                                                   "pause 1000\n"
                                                                   "screen VQQueryTemplateDlg %1/wm-customers-query.png\n"
                                                                   "shot VQQueryTemplateDlg %1/wm-customers-query.own.png\n"
                                                                   "click btnCancel\n"
                                                                   "wait TAF071Form\n"
                                                                   ) + NineMoreWindows + QStringLiteral(
                                                                   "menu MainForm 员工客户表\n"
                                                                   "wait VQMessageBoxForm\n"
                                                                   "pause 1000\n"
                                                                   "screen VQMessageBoxForm %1/wm-ten-windows-box.png\n"
                                                                   "shot VQMessageBoxForm %1/wm-ten-windows-box.own.png\n"
                                                                   "click btnOK\n"
                                                                   "quit\n"))
                                                        .arg(dir),
                                     QStringLiteral("openbox"));
    EXPECT_FALSE(output.startsWith(u"exit code") || output.startsWith(u"no ")) << output.toStdString();
    for (const char* name : {"wm-first-run-box", "wm-after-login-box", "wm-customers-query", "wm-ten-windows-box"}) {
        const QString picture = dir + u'/' + QString::fromLatin1(name);
        EXPECT_GT(paintedShare(picture + QStringLiteral(".png"), picture + QStringLiteral(".own.png")), 0.9) << name;
    }
}

} // namespace

namespace {

// With a real pointer under a window manager: the pointer passes over "帮助中心"
// (whose menu opens as it is pointed at) on its way to the tab strip's close
// button beside it, and the click there closes the current tab.
TEST(Program, TheTabStripsCloseButtonClosesTheTabTheUserIsOn)
{
    if (QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("command -v openbox xdotool >/dev/null")}) != 0)
        GTEST_FAIL() << "openbox or xdotool is missing (scripts/deps installs them)";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString dir = home.path();
    const QString pointer = QStringLiteral("(while [ ! -s %1/help.txt ]; do sleep 0.2; done; read hx hy < %1/help.txt; read x y < %1/close.txt; "
                                           "xdotool mousemove $((hx-60)) $hy; sleep 0.3; xdotool mousemove $hx $hy; sleep 0.5; "
                                           "xdotool mousemove $x $y; sleep 0.3; xdotool click 1)")
                                .arg(dir);
    const QString output = runProgram(dir, QStringLiteral("wait FirstRunDialog\n"
                                                         ) + SetsThePassword + QStringLiteral(
                                                         "click btnOK\n"
                                                         ) + LogsIn + QStringLiteral(
                                                         "wait WelcomeForm\n"
                                                         "click BtnNo\n"
                                                         "wait MainForm\n"
                                                         "menu MainForm 客户管理\n"
                                                         "wait VQQueryTemplateDlg\n"
                                                         "click btnCancel\n"
                                                         "wait TAF071Form\n"
                                                         "place SpeedButton2 %1/close.txt\n"
                                                         "place LabelHelp %1/help.txt\n"
                                                         "gone TAF071Form\n"
                                                         "quit\n")
                                              .arg(dir),
                                      QStringLiteral("openbox & ") + pointer);
    // The script ends only once 客户管理's form is gone (else it stops with code 3).
    EXPECT_FALSE(output.startsWith(u"exit code") || output.startsWith(u"no ")) << output.toStdString();
}

} // namespace
