/*
 * Takes the client from its arguments to its exit code: it settles which server to use, drives a
 * login dialog by polling, and then runs one main window after another for as long as a restart is
 * asked for. One data module on the stack is shared by all dialogs and main windows, and
 * loginGlobals carries the login's values from one login to the next. When no server or a local
 * one is named, an embedded server runs in this process; it has to start before the login dialog
 * and stop after the last data client has gone.
 */
#include "app/startup/StartClient.h"

#include "app/accountsets/FirstRunDialog.h"
#include "app/accountsets/TOperateSuiteFrm.h"
#include "app/console/TTCPClientConnect.h"
#include "app/desktop/TPictrueMenu.h"
#include "app/login/LoginGlobals.h"
#include "app/login/TLoginForm.h"
#include "app/mainwindow/TMainForm.h"
#include "app/startup/CommandLine.h"
#include "app/startup/EmbeddedDefault.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/checks/CheckNotice.h"
#include "framework/forms/MessageRoutines.h"
#include "framework/forms/TMenuFormulaDlg.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/registry/TTraceReportData.h"
#include "framework/data/transport/DataServerClient.h"
#include "platform/core/Settings.h"
#include "protocol/OperatorListTexts.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <cstdio>

namespace orvia {

namespace {

// Finds the operator whose external ID was given for a login of type 3. The query runs on the
// caller's connection, which must already be connected; with no matching row the result is an
// empty string, and a failing query throws to the caller.
QString LookupExteriorUser(const QString& exteriorId, TADOConnection& connection)
{
    TADODataSet ds;
    ds.SetConnection(&connection);
    ds.SetCommandText(operatorByExteriorIdSql());
    ds.Parameters().ParamByName(QStringLiteral("ExteriorUserID")).SetValue(exteriorId);
    ds.Open();
    ds.First();
    return ds.Eof() ? QString() : ds.FieldByName(QStringLiteral("EmpCode")).AsString();
}

// The first run of the embedded default; false when the user left.
bool firstRun(EmbeddedDefault& embedded)
{
    FirstRunDialog dialog;
    if (dialog.ShowModal() != mrOk) return false;
    // A failure here is not caught locally: it reaches the handler around the embedded start in
    // StartClient, which shows the message and ends with exit code 1.
    embedded.createDemo(dialog.Password());
    // Default options are read only for the operator password shown below.
    // EmbeddedDefault::createDemo also begins with default options and changes just the super
    // user's password; if it ever set another operator password, this message would have to
    // follow.
    const seed::SeedOptions seeded;
    QStringList operators;
    for (const seed::seeded::DemoOperator& o : seed::seeded::DemoOperators)
        operators << QStringLiteral("%1演示操作员：%2").arg(QString::fromUtf8(o.area), QString::fromLatin1(o.code));
    // The three-argument arg() replaces %1, %2 and %3 in one pass, so a percent sign inside a
    // password or an operator line is not taken for another placeholder.
    messageBox(nullptr,
               QStringLiteral("系统数据库和演示账套“%1”已创建。\n\n系统管理员：ADMIN，密码为您刚才设置的密码。\n"
                              "%2\n演示操作员的初始密码：%3（只显示这一次，请登录后修改）。")
                   .arg(QString::fromLatin1(DemoAccountSet), operators.join(u'\n'), seeded.operatorPassword),
               QStringLiteral("首次运行"), MB_OK | MB_ICONINFORMATION);
    return true;
}

} // namespace

int StartClient(const QStringList& arguments)
{
    QApplication::setApplicationDisplayName(QString());
    QCoreApplication::setApplicationName(QStringLiteral("orvia"));
    qApp->setProperty("Title", QStringLiteral("Orvia ERPⅡ"));

    // Declared before the embedded server and the windows, so it is destroyed after them. Dialogs
    // and main windows hold its address or a reference to it.
    TDM dm;
    SetRemoteMode();
    TMenuFormulaDlg::SetPictureMenuPainter(TPictrueMenu::PaintProductMenu);
    // The business checks tell the user through the program's message box.
    checks::SetNoticePresenter([](const QString& text, const QString& caption, unsigned flags) {
        return ShowMsgBoxEx(text, caption, flags, 0);
    });
    TCommandLine line = ParseCommandLine(CommandLineText(arguments));
    if (!line.Password.isEmpty())
        std::fprintf(stderr, "orvia: 命令行中的密码（aPassword=）已忽略：密码不能出现在命令行中。\n");
    // Whatever the command line held is replaced here, after the warning above has looked at it.
    // From now on line.Password can only be the one handed over by a restart.
    line.Password = TakeRestartPassword();
    QString loginType = DecideLoginType(line);
    // Anything but \"2\" or \"3\" falls back to \"1\", so a type of \"7\" gives the ordinary
    // dialog, and the branches below need to handle just three cases.
    if (loginType != u"2" && loginType != u"3") loginType = QStringLiteral("1");

    // No server named anywhere: the data server and the service program run in this process.
    const QString savedServer = Settings::instance().stringValue(u"\\Software\\Karvo\\TARNO\\", u"ServerName");
    // A server on the command line takes precedence over the saved one; the embedded default is
    // chosen from the result of both.
    const QString server = line.ServerName.isEmpty() ? savedServer : line.ServerName;
    std::unique_ptr<EmbeddedDefault> embedded;
    bool filledByFirstRun = false; // the demo account set was made just now
    if (server.trimmed().isEmpty() || IsLocalServerText(server)) {
        embedded = std::make_unique<EmbeddedDefault>();
        try {
            // Must come before firstRun(), which reads the account set store that start() creates.
            embedded->start();
            if (embedded->firstRun()) {
                // Leaving the first-run dialog is no error, hence exit code 0. The destructor of
                // the embedded default stops its servers on this return.
                if (!firstRun(*embedded)) return 0;
                filledByFirstRun = true;
            }
        } catch (const Exception& e) {
            messageBox(nullptr, e.message(), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
            return 1;
        }
        loginGlobals().EmbeddedServerText = embedded->serverText();
        loginGlobals().EmbeddedCreate = true;
    }

    auto dialog = std::make_unique<TLoginForm>();
    dialog->SetDataModule(&dm);
    dialog->setProperty("LoginType", loginType);
    dialog->Initialize();
    if (embedded) {
        // What the user has not chosen yet: this machine, its first account set, the super user.
        const QStringList sets = embedded->store().list();
        // Fills a box only while it is blank, so a choice Initialize() has already put there is
        // kept.
        const auto preset = [](QComboBox* box, const QString& value) {
            if (box->currentText().trimmed().isEmpty()) box->setEditText(value);
        };
        preset(dialog->cbxServerName, QStringLiteral("(local)"));
        // Right after the first run the demo set is named outright, since the first entry of the
        // list need not be it.
        preset(dialog->cbxSuiteName, filledByFirstRun || sets.isEmpty() ? QString::fromLatin1(DemoAccountSet) : sets.first());
        preset(dialog->cbxUserName, QStringLiteral("ADMIN"));
    }
    // The opposite of preset: a value from the command line overwrites the box, and an empty one
    // leaves it alone.
    const auto fill = [&](QComboBox* box, const QString& value) {
        if (!value.isEmpty()) box->setEditText(value);
    };
    if (loginType == u"1") {
        fill(dialog->cbxServerName, line.ServerName);
        fill(dialog->cbxSuiteName, line.SuiteName);
        fill(dialog->cbxUserName, line.UserName);
        if (!line.Password.isEmpty()) dialog->cbxPassword->setText(line.Password);
        dialog->show();
    } else {
        // Types 2 and 3 write server and account set directly, even when empty, and do so before
        // LockServerAndSuite() is called.
        dialog->cbxServerName->setEditText(line.ServerName);
        loginGlobals().ServiceHost = line.HostName;
        dialog->cbxSuiteName->setEditText(line.SuiteName);
        if (loginType == u"2") {
            if (line.ParentHandle > 0) loginGlobals().HostWindowHandle = line.ParentHandle;
            if (!line.UserName.isEmpty()) {
                dialog->cbxUserName->setEditText(line.UserName);
                dialog->cbxPassword->setText(line.Password);
            }
            if (dialog->cbxUserName->currentText().isEmpty()) dialog->cbxUserName->setEditText(QStringLiteral("ADMIN"));
            dialog->LockServerAndSuite();
            dialog->show();
        } else {
            loginGlobals().ExteriorLogin = true;
            dialog->LockServerAndSuite();
            // Type 3 logs in without showing the dialog first. The operator lookup uses dm.DBConn,
            // so it waits until ConnectServer() has succeeded. A lookup that throws leaves the
            // user name box unchanged, one without a match empties it, and OK is pressed in either
            // case.
            if (dialog->ConnectServer()) {
                try {
                    dialog->cbxUserName->setEditText(LookupExteriorUser(line.ExteriorID, dm.DBConn));
                } catch (const Exception&) {
                }
                dialog->cbxPassword->setText(line.Password);
                dialog->btnOKClick();
            }
            // A refused login without a host shows the dialog for another try.
            if (dialog->ModalResult() == mrNone) dialog->show();
        }
    }
    if (line.FromSAAS == u"1" && dialog->btnOK->isEnabled()) dialog->btnOK->setFocus();
    // The create-account-set button: in the embedded default's own folder the
    // new set gets a super-user password of its own; on a server only the
    // super user of the account set in the box may create one, and he is asked
    // for his password before anything is read or made.
    dialog->CreateAccountSet = [&](TLoginForm& form) -> QString {
        // The returned text is the new set's name, or empty when nothing was created. The lambda
        // refers to locals of StartClient, so it may only be called while that function runs.
        if (!embedded) {
            bool ok = false;
            const QString password = QInputDialog::getText(&form, QStringLiteral("创建账套"), QStringLiteral("系统管理员密码："),
                                                           QLineEdit::Password, QString(), &ok);
            // The flag tells a cancelled prompt from an empty password: the latter still goes on
            // to the login check.
            if (!ok) return {};
            if (dm.Permission->Login(1, password) != LoginAccepted) {
                messageBox(&form, QStringLiteral("密码不正确"), QStringLiteral("口令"), MB_ICONINFORMATION);
                return {};
            }
        }
        ServiceProgramReady = true;
        SuiteOperation = QStringLiteral("new");
        TOperateSuiteFrm operate(&form);
        operate.Initialize();
        // The new set takes the product of the set in the box; the choice is not offered here.
        if (!embedded) {
            QString groupingNo, menuName;
            TLoginForm::ReadMenuSuiteTexts(dm.DBConn, groupingNo, menuName);
            operate.MenuName->setText(menuName);
            operate.PresetGroupingNo = groupingNo;
        }
        operate.btnSelMenu->hide();
        if (embedded) {
            // The returned text is the outcome shown to the user: empty when the password dialog
            // was cancelled, otherwise a success or an error message. Errors are returned as text,
            // not thrown.
            operate.CreateSuite = [&](const QString&, const QString& name, bool demo) -> QString {
                FirstRunDialog ask(&operate);
                ask.LabelCaption()->setText(QStringLiteral("新账套的系统管理员密码"));
                ask.labelIntro->setText(QStringLiteral("请为账套“%1”的系统管理员（ADMIN）设置登录密码，至少6位。").arg(name));
                if (ask.ShowModal() != mrOk) return {};
                seed::SeedOptions options;
                options.superUserPassword = ask.Password();
                options.demo = demo;
                try {
                    embedded->store().create(name, options);
                } catch (const Exception& e) {
                    return QStringLiteral("创建账套出错!\n") + e.message();
                }
                return QStringLiteral("创建账套成功!");
            };
        }
        if (operate.ShowModal() != mrOk || operate.ResultText.isEmpty()) return {};
        messageBox(&form, operate.ResultText, QStringLiteral("提示"), MB_ICONINFORMATION);
        // Success is recognised by the beginning of the message, so this prefix and the text
        // returned by CreateSuite must be changed together.
        return operate.ResultText.startsWith(QStringLiteral("创建账套成功")) ? operate.SuiteName->text() : QString();
    };
    dialog->CreatSuiteBtn->show();

    // The dialog is never run modally: its work runs inside this loop.
    const auto waitFor = [](TLoginForm& form) {
        // Events are handled in short rounds with a pause of 1 ms, which keeps the loop from using
        // a whole processor core. A dialog that already has a result, as after a direct press of
        // OK, returns at once.
        while (form.ModalResult() == mrNone) {
            QApplication::processEvents(QEventLoop::AllEvents);
            QThread::msleep(1);
            // A dialog closed without a result would keep this loop running for ever, so it counts
            // as cancelled. For the same reason a dialog still awaiting an answer must be visible
            // before waitFor is called.
            if (!form.isVisible() && form.ModalResult() == mrNone) form.setModalResult(mrCancel);
        }
    };
    const auto mainWindow = [&dm](TLoginForm& form) {
        // Creating the main window takes place while the login dialog is still open; the disabled
        // button prevents a second press meanwhile.
        form.btnOK->setEnabled(false);
        auto main = std::make_unique<TMainForm>(dm);
        main->AskWelcomeQuestion = true;
        main->Permission = dm.Permission;
        main->SetPope();
        main->Initialize();
        dm.TraceReportData = std::make_unique<TTraceReportData>();
        return main;
    };
    waitFor(*dialog);

    std::unique_ptr<TMainForm> main;
    // Any result other than OK leaves main null, which the code below takes as the user leaving.
    if (dialog->ModalResult() == mrOk) main = mainWindow(*dialog);
    dialog->hide();
    dialog.reset();
    if (!main) {
        if (embedded) embedded->stop();
        return 0;
    }
    main->show();
    int code = QApplication::exec();
    // "重新登陆": the same operator logs in again without being asked for his password.
    while (main->RestartRequested) {
        // The old main window is destroyed before the next login starts, while the data module and
        // any embedded server stay alive.
        main.reset();
        auto again = std::make_unique<TLoginForm>();
        again->SetDataModule(&dm);
        again->setProperty("LoginType", loginType);
        again->Initialize();
        // Shown before OK is pressed, so that a refused login stays on screen for another try
        // instead of being cancelled by waitFor.
        again->show();
        LogInAgain(*again);
        waitFor(*again);
        if (again->ModalResult() == mrOk) main = mainWindow(*again);
        again->hide();
        again.reset();
        // The loop condition dereferences main, so a cancelled login has to leave here. The exit
        // code of the last message loop is kept.
        if (!main) break;
        main->show();
        code = QApplication::exec();
    }
    main.reset();
    // The grid layouts the closed windows left go back while the data server still runs.
    try {
        // A failed save is reported but does not skip the shutdown steps that follow.
        dm.SaveUserData();
    } catch (const std::exception& e) {
        messageBox(nullptr, QString::fromUtf8(e.what()), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
    }
    // Clients disconnect first, while an embedded server can still answer them; only then is it
    // stopped.
    DisconnectDataClients();
    if (embedded) embedded->stop();
    return code;
}

// All four boxes are filled before btnOKClick(), which is called directly and needs no user event.
// The outcome is left in the dialog's ModalResult for the caller to wait on.
void LogInAgain(TLoginForm& dialog)
{
    const LoginGlobals& g = loginGlobals();
    dialog.cbxServerName->setEditText(g.LoginServerName);
    dialog.cbxSuiteName->setEditText(g.LoginSuiteName);
    dialog.cbxUserName->setEditText(g.LoginUserName);
    dialog.cbxPassword->setText(g.LoginPassword);
    dialog.btnOKClick();
}

} // namespace orvia
