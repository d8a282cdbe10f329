// The windows that keep the outside data origins, on both backends: the
// origin dialog's defaults, its refusals (names and account sets unique, also
// on a change) and its numbers; the settings form linking bill kinds to the
// chosen origin (ticked kinds, or the current one), relinking a linked kind
// in place and losing an origin's links with the origin.
#include "tests/modules/exchange/OutsideImportFixture.h"

#include "modules/exchange/origins/TSetOutConnFrm.h"
#include "modules/exchange/origins/TTAF340Form.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTcpServer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

using namespace orvia;
using namespace orvia::modules::exchange;
using namespace orvia::testing;

namespace {

class OriginWindowsTest : public OutsideImportTest {
protected:
    QString originDatabase(const QString& no)
    {
        return text(QStringLiteral("SELECT DataOriginSuiteNmName FROM TAF340 WHERE DataOriginNo = '%1'").arg(no));
    }
    QString linkOf(const char* kind) { return text(QStringLiteral("SELECT DataOriginNo FROM TAF343 WHERE BlKindNo = '%1'").arg(QLatin1String(kind))); }
    // Fills the dialog and presses 确定: the message shown, empty when none.
    QString confirm(TSetOutConnFrm& dialog, const QString& name, const QString& database)
    {
        dialog.OriginDataName->setText(name);
        dialog.SuiteNm->setText(database);
        dialog.DBType->setCurrentIndex(dialog.DBType->findData(QStringLiteral("3")));
        boxes.requests.clear();
        dialog.btnOk->click();
        return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
    }
};

TEST_P(OriginWindowsTest, TheOriginDialogKeepsNamesAndAccountSetsUniqueAndNumbersNewOrigins)
{
    const QString fresh = makeAccountSet(QStringLiteral("second"));
    const QString taken = originDatabase(originNo);
    TSetOutConnFrm dialog;
    dialog.setDataModule(dm.get());
    int shown = 0;
    dialog.runModal = [&](TSetOutConnFrm& d) {
        ++shown;
        EXPECT_EQ(d.txtServerName->text(), QStringLiteral("(LOCAL)"));
        EXPECT_TRUE(d.Sql->isChecked()) << "a new origin logs in with a name";
        const struct {
            QString name, database;
            const char16_t* message; // empty: saved
        } cases[] = {
            {QStringLiteral("来源 origin"), fresh, u"该名称已经存在，请重新输入！"},
            {QStringLiteral("O'Brien 来源"), taken, u"该账套已经存在，请重新输入！"},
            {QStringLiteral("O'Brien 来源"), QStringLiteral("nowhere"), u"无法连接数据库！"},
            {QStringLiteral(""), fresh, u"来源数据名称不能为空！"},
            {QStringLiteral("O'Brien 来源"), fresh, u""},
            // Saved once, the window changes that origin: its name stays unique too.
            {QStringLiteral("来源 origin"), fresh, u"该名称已经存在，请重新输入！"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name.toStdString() + " / " + c.database.toStdString());
            const QString got = confirm(d, c.name, c.database);
            if (*c.message) EXPECT_TRUE(got.contains(QString::fromUtf16(c.message))) << got.toStdString();
            else EXPECT_EQ(got, QString());
            EXPECT_TRUE(d.btnOk->isVisible() || !d.isVisible()) << "a refused 确定 keeps the fields open";
        }
        return mrCancel;
    };
    EXPECT_TRUE(dialog.Execute(TSetOutConnFrm::New, &dm->DBConn, QString()));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(dialog.Mode(), int(TSetOutConnFrm::Modify));
    // Numbered by the counter after the fixture's origin, the name stored with its quote.
    EXPECT_EQ(dialog.OriginNo(), QString::number(originNo.toInt() + 1));
    EXPECT_EQ(text(QStringLiteral("SELECT OriginDataName FROM TAF340 WHERE DataOriginNo = '%1'").arg(dialog.OriginNo())),
              QStringLiteral("O'Brien 来源"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF340 WHERE StopUseState = 1")), 2);

    // An origin that logs in as the server's own account opens so; its password never comes back.
    direct(QStringLiteral("UPDATE TAF340 SET LoginType = '1' WHERE DataOriginNo = '%1'").arg(originNo));
    dialog.runModal = [&](TSetOutConnFrm& d) {
        EXPECT_TRUE(d.win->isChecked());
        EXPECT_EQ(d.OriginDataName->text(), QStringLiteral("来源 origin"));
        EXPECT_EQ(d.SuiteNm->text(), taken);
        EXPECT_EQ(d.txtPassword->text(), QString());
        EXPECT_EQ(d.GetDBTypeCode(), QStringLiteral("3"));
        boxes.requests.clear();
        d.btnLoginTest->click();
        EXPECT_FALSE(boxes.requests.isEmpty());
        if (!boxes.requests.isEmpty()) EXPECT_EQ(boxes.requests.last().text, QStringLiteral("测试成功！"));
        return mrCancel;
    };
    EXPECT_FALSE(dialog.Execute(TSetOutConnFrm::Modify, &dm->DBConn, originNo)) << "nothing saved";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF340_Credential WHERE DataOriginNo = '%1'").arg(originNo)), 1);
}

TEST_P(OriginWindowsTest, TheSettingsFormLinksTheTickedOrCurrentKindsAndForgetsTheLinksOfADeletedOrigin)
{
    const QString second = makeOrigin(QStringLiteral("second"));
    auto form = make<TTAF340Form>(900, 600);
    ASSERT_TRUE(form->VAS030Dt.Active());
    for (const char* kind : {"TBC001", "TBC001_2", "TBC003", "TBC003_2", "TCB001_1", "TCB001_2"})
        EXPECT_TRUE(form->VAS030Dt.Locate(QStringLiteral("BlKindNo"), Variant(QString::fromLatin1(kind)))) << kind;
    EXPECT_FALSE(form->VAS030Dt.Locate(QStringLiteral("BlKindNo"), Variant(QStringLiteral("TBB001")))) << "not importable";
    EXPECT_FALSE(form->ResultGrid()->isVisible());
    EXPECT_TRUE(form->SetBlConn->isVisible());

    // In the origin window the user takes an origin by its row.
    QString take;
    int windows = 0;
    form->runOriginWindow = [&](TvqRootForm& window) {
        ++windows;
        EXPECT_EQ(window.Caption(), QStringLiteral("单据连接设置窗"));
        EXPECT_TRUE(form->SetDS->isVisibleTo(&window));
        EXPECT_TRUE(form->datasetResult.Locate(QStringLiteral("DataOriginNo"), Variant(take)));
        form->Button1->click();
        return window.ModalResult();
    };
    const auto linkTo = [&](const QString& origin, const char* current, QStringList ticked) {
        ASSERT_TRUE(form->VAS030Dt.Locate(QStringLiteral("BlKindNo"), Variant(QString::fromLatin1(current))));
        for (const QString& kind : ticked) form->KindChoice()->Select(Variant(kind));
        take = origin;
        form->SetBlConn->click();
    };
    linkTo(originNo, "TBC001", {});
    EXPECT_EQ(linkOf("TBC001"), originNo) << "no tick: the current kind";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF343")), 1);
    EXPECT_EQ(form->VAS030Dt.FieldByName(QStringLiteral("BlKindNo")).AsString(), QStringLiteral("TBC001")) << "the row stays current";
    EXPECT_EQ(form->VAS030Dt.FieldByName(QStringLiteral("OriginDataName")).AsString(), QStringLiteral("来源 origin"));

    linkTo(second, "TBC001_2", {QStringLiteral("TBC003"), QStringLiteral("TCB001_1")});
    EXPECT_EQ(linkOf("TBC003"), second);
    EXPECT_EQ(linkOf("TCB001_1"), second);
    EXPECT_EQ(linkOf("TBC001_2"), QString()) << "the current row unticked is not linked";
    linkTo(second, "TBC001", {QStringLiteral("TBC001")});
    EXPECT_EQ(linkOf("TBC001"), second);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF343 WHERE BlKindNo = 'TBC001'")), 1) << "relinked in place";
    EXPECT_EQ(windows, 3);
    EXPECT_TRUE(form->SetDS->parentWidget() == form->SetDSPage) << "the panel came home";

    // Deleting an origin: cancelled, nothing goes; confirmed, its links go with it.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("DataOriginNo"), Variant(second)));
    boxes.answers = {IDCANCEL};
    form->ButtonDelete->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF343 WHERE DataOriginNo = '%1'").arg(second)), 3);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("DataOriginNo"), Variant(second)));
    boxes.answers = {IDOK};
    form->ButtonDelete->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF343")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF340")), 1);
    EXPECT_EQ(form->datasetResult.RecordCount(), 1);

    // Without any origin the new-origin dialog comes first; cancelled, the origin window does not open.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("DataOriginNo"), Variant(originNo)));
    boxes.answers = {IDOK};
    form->Action(QStringLiteral("actDelete"))->Execute();
    EXPECT_EQ(form->datasetResult.RecordCount(), 0);
    EXPECT_FALSE(form->ButtonDelete->isEnabled());
    int dialogs = 0;
    form->runConnectionWindow = [&](TSetOutConnFrm&) {
        ++dialogs;
        return mrCancel;
    };
    form->SetBlConn->click();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(windows, 3);
}

} // namespace

// "测试连接" tells the real reason: a SQL Server origin that signs on through
// Windows is refused in plain words (the choice stays offered); one with its own
// login is checked for its server text and login name and then signed on over
// TCP, where a server that is not there or hangs up is told with what the
// connection said; an account set that cannot be opened says why.
TEST_P(OriginWindowsTest, TheConnectionTestTellsTheRealReason)
{
    // A port nothing listens on, and a server that takes the connection and hangs up at once.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const int hangUpPort = ntohs(address.sin_port);
    std::thread hangUp([listener] {
        for (int peer; (peer = ::accept(listener, nullptr, nullptr)) >= 0;) ::close(peer);
    });
    const auto stopHangUp = qScopeGuard([&] {
        ::shutdown(listener, SHUT_RDWR);
        ::close(listener);
        hangUp.join();
    });

    const QString unreachable = QStringLiteral("无法连接数据库！\r\n");
    const struct {
        const char* type;
        bool windows;
        QString server, login, database;
        QString said;  // the whole message, or its start when `reason` is set
        bool reason;   // a reason follows the start
    } cases[] = {
        {"1", true, QStringLiteral("(LOCAL)"), QString(), QStringLiteral("erp"),
         QStringLiteral("本服务端不能用 Windows 身份验证连接 SQL Server 数据库，请改用 SQL Server 身份验证。"), false},
        {"1", false, QStringLiteral("(LOCAL)"), QString(), QStringLiteral("erp"), QStringLiteral("请输入 SQL Server 的登录名。"), false},
        {"1", false, QStringLiteral("erp; DROP TABLE TAF340"), QStringLiteral("sa"), QStringLiteral("erp"),
         QStringLiteral("数据库服务器“erp; DROP TABLE TAF340”无效：请写服务器名或地址，可带端口（名称,端口）或实例（名称\\实例）。"), false},
        {"1", false, QStringLiteral("127.0.0.1,70000"), QStringLiteral("sa"), QStringLiteral("erp"),
         QStringLiteral("数据库服务器的端口“70000”无效。"), false},
        {"1", false, QStringLiteral("127.0.0.1,%1").arg(closedPort), QStringLiteral("sa"), QStringLiteral("erp"), unreachable, true},
        {"1", false, QStringLiteral("127.0.0.1:%1").arg(hangUpPort), QStringLiteral("sa"), QStringLiteral("erp"), unreachable, true},
        {"3", false, QStringLiteral("(LOCAL)"), QString(), QStringLiteral("nowhere"), unreachable, true},
    };
    TSetOutConnFrm dialog;
    dialog.setDataModule(dm.get());
    QStringList said;
    dialog.runModal = [&](TSetOutConnFrm& d) {
        EXPECT_TRUE(d.win->isVisibleTo(&d)) << "Windows 身份验证 stays offered";
        for (const auto& c : cases) {
            d.OriginDataName->setText(QStringLiteral("测试来源"));
            d.txtServerName->setText(c.server);
            d.SuiteNm->setText(c.database);
            d.DBType->setCurrentIndex(d.DBType->findData(QString::fromLatin1(c.type)));
            (c.windows ? d.win : d.Sql)->setChecked(true);
            d.txtLoginName->setText(c.login);
            if (!c.windows) d.txtPassword->setText(QStringLiteral("pw'1"));
            boxes.requests.clear();
            d.btnLoginTest->click();
            said << (boxes.requests.isEmpty() ? QString() : boxes.requests.last().text);
        }
        return mrCancel;
    };
    dialog.Execute(TSetOutConnFrm::New, &dm->DBConn, QString());
    ASSERT_EQ(said.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].server.toStdString());
        if (!cases[i].reason) {
            EXPECT_EQ(said[i], cases[i].said);
            continue;
        }
        EXPECT_TRUE(said[i].startsWith(cases[i].said)) << said[i].toStdString();
        EXPECT_GT(said[i].size(), cases[i].said.size()) << "the reason follows";
        EXPECT_FALSE(said[i].contains(QStringLiteral("pw'1"))) << "the password is not told";
    }
}

ORVIA_BOTH_BACKENDS(OriginWindowsTest);
