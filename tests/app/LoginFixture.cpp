#include "LoginFixture.h"
#include "app/console/TTCPClientConnect.h"
#include "app/login/LoginGlobals.h"
#include "framework/data/transport/DataServerClient.h"
#include "framework/data/transport/RemoteOps.h"
#include "platform/core/Settings.h"

namespace orvia::testing {

void LoginTest::SetUp()
{
    ServiceTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    loginGlobals() = LoginGlobals{};
    loginGlobals().ServicePort = service->port();
    SetRemoteMode();
    presenting = std::make_unique<ScopedMessagePresenter>(&boxes);
    // What an earlier test's login remembered.
    for (const char* name : {"ServerName", "SuiteName", "UserName"})
        Settings::instance().remove(u"\\Software\\Karvo\\TARNO\\", QString::fromLatin1(name));
    acc = createAccountSet(QStringLiteral("ACC"));
}

void LoginTest::TearDown()
{
    dialog.reset();
    dm.reset();
    presenting.reset();
    GetServiceClient().RelayThroughDataServer = false;
    ServiceProgramReady = false;
    ServiceTest::TearDown();
}

TLoginForm& LoginTest::newDialog()
{
    dialog.reset();
    dm.reset();
    dm = std::make_unique<TDM>();
    dialog = std::make_unique<TLoginForm>();
    dialog->SetDataModule(dm.get());
    dialog->Initialize();
    dialog->cbxServerName->setEditText(QStringLiteral("127.0.0.1：%1").arg(server->port()));
    dialog->cbxSuiteName->setEditText(acc);
    dialog->show();
    return *dialog;
}

void LoginTest::logIn(const QString& user, const QString& password)
{
    dialog->cbxUserName->setEditText(user);
    dialog->cbxPassword->setText(password);
    dialog->btnOK->click();
}

QStringList LoginTest::shownTexts() const
{
    QStringList out;
    for (const MessageRequest& r : boxes.requests) out << r.text;
    return out;
}

} // namespace orvia::testing
