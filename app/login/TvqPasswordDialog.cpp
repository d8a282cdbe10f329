/*
 * Two dialogs that ask the logged-in operator for his password again: one changes it, the other
 * covers the screen until it is entered. Both work on the data module passed in, using its login
 * data, its Permission object and its DBConn. In the first, change() throws at the first failed
 * check and BitBtn1Click turns that into a message and a log entry. In the second, UnlockGranted
 * links the password check to the close query, so the window closes only after a correct password.
 */
#include "app/login/TvqPasswordDialog.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/ado/TLoginHandOver.h"
#include "framework/data/bills/OperationLog.h"
#include "framework/data/datamodules/TDM.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/MessageBox.h"
#include "protocol/TextCipher.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace orvia {

namespace {

// Thrown by change() with the text to show, and caught in BitBtn1Click.
ORVIA_EXCEPTION(EPasswordError, Exception)

QLineEdit* passwordEdit(QWidget* parent, const char* name)
{
    // The parent owns the edit. Both dialogs use this helper, so their password boxes hide the
    // input alike.
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setEchoMode(QLineEdit::Password);
    e->setMinimumWidth(180);
    return e;
}

} // namespace

// Keeps a reference to the data module, which must therefore outlive the dialog.
TvqPasswordDialog::TvqPasswordDialog(TDM& dm, QWidget* parent) : TvqDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("vqPasswordDialog"));
    setWindowTitle(QStringLiteral("密码修改"));
    setDataModule(&dm);
    resize(360, 220);
    auto* grid = new QGridLayout(ClientArea());
    grid->setContentsMargins(24, 16, 24, 8);
    LabelUser = new QLabel(QStringLiteral("当前登录用户：") + dm.LoginInfo.HandlerNm, ClientArea());
    LabelUser->setObjectName(QStringLiteral("LabelUser"));
    QFont bold = LabelUser->font();
    bold.setBold(true);
    LabelUser->setFont(bold);
    grid->addWidget(LabelUser, 0, 0, 1, 2);
    cbxPasswordOld = passwordEdit(ClientArea(), "cbxPasswordOld");
    cbxPasswordNew = passwordEdit(ClientArea(), "cbxPasswordNew");
    cbxPasswordNew2 = passwordEdit(ClientArea(), "cbxPasswordNew2");
    grid->addWidget(new QLabel(QStringLiteral("旧密码："), ClientArea()), 1, 0);
    grid->addWidget(cbxPasswordOld, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("新密码："), ClientArea()), 2, 0);
    grid->addWidget(cbxPasswordNew, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("确认密码："), ClientArea()), 3, 0);
    grid->addWidget(cbxPasswordNew2, 3, 1);
    Label3 = new QLabel(QStringLiteral("大写锁定已打开"), ClientArea());
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setStyleSheet(QStringLiteral("color: rgb(128,128,0);"));
    Label3->hide();
    grid->addWidget(Label3, 4, 1);
    // The base dialog's cancel button is reused under a new object name; just the confirm button
    // is added.
    BitBtn2 = btnCancel();
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn1 = AddButton(QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    setKeyPreview(true);
}

// Writes one record through the database connection, for failed and successful changes alike. It
// can throw, so both callers wrap it in a try of their own.
void TvqPasswordDialog::log(const QString& note)
{
    TOperationLogByDB writer(&m_dm.DBConn);
    writer.SetBlKindNo(QStringLiteral("MMXG"));
    writer.SetBlNo(QStringLiteral(""));
    writer.SetOperation(QStringLiteral("修改密码"));
    writer.SetNote(note);
    writer.Write();
}

// The old password is verified first, so a wrong one is reported before any fault in the new one.
// The checks on the new password come before the procedure call and need no server.
void TvqPasswordDialog::change()
{
    const TLoginInfo& info = m_dm.LoginInfo;
    switch (m_dm.Permission->LoginVerify(info.LoginID, cbxPasswordOld->text())) {
    case LoginNoSuchOperator: throw EPasswordError(QStringLiteral("用户名输入有误"));
    case LoginWrongPassword: throw EPasswordError(QStringLiteral("密码不正确"));
    case LoginOperatorDisabled: throw EPasswordError(QStringLiteral("该用户名已失效"));
    case LoginCallFailed: throw EPasswordError(QStringLiteral("无法连接或未知错误"));
    default: break;
    }
    // An empty password is caught here too. Five characters are refused and six pass.
    if (cbxPasswordNew->text().size() < 6) throw EPasswordError(QStringLiteral("新密码不能为空，且不能少于6位！"));
    if (cbxPasswordNew->text() != cbxPasswordNew2->text()) throw EPasswordError(QStringLiteral("新密码和确认密码不符，请检查。"));
    TADOStoredProc proc;
    proc.SetConnection(&m_dm.DBConn);
    proc.SetProcedureName(QStringLiteral("SetOperatorPassword;1"));
    TParameters& p = proc.Parameters();
    p.Refresh();
    p.ParamByName(QStringLiteral("@LoginID")).SetValue(info.LoginID);
    // The procedure receives the GetMD5String results, not the typed texts. The old one goes along
    // as well, and result 2 is reported as a wrong password just like the check above.
    p.ParamByName(QStringLiteral("@OldPassword")).SetValue(GetMD5String(cbxPasswordOld->text()));
    p.ParamByName(QStringLiteral("@NewPassword")).SetValue(GetMD5String(cbxPasswordNew->text()));
    proc.ExecProc();
    const int result = p.ParamByName(QStringLiteral("@Result")).Value.toInt();
    if (result == 2) throw EPasswordError(QStringLiteral("密码不正确"));
    // 0 means success. Other codes appear in the message, so a result of 5 ends it with （5）.
    if (result != 0) throw EPasswordError(QStringLiteral("密码未能修改（%1）。").arg(result));
    // A data server started again logs the process in with the password it has now.
    SetProcessLoginHandOver(std::make_shared<TLoginVerifyHandOver>(info.LoginID, GetMD5String(cbxPasswordNew->text())));
}

void TvqPasswordDialog::BitBtn1Click()
{
    try {
        change();
    } catch (const Exception& e) {
        MessageBox(this, QStringLiteral("验证不通过。\n\r\n\r") + e.message(), QStringLiteral("密码"), MB_ICONINFORMATION);
        // The user has already seen the real error, so a failure to log it is dropped. The dialog
        // stays open for another try.
        try {
            log(QStringLiteral("错误提示：") + e.message());
        } catch (const Exception&) {
        }
        return;
    }
    ShowMessage(QStringLiteral("密码修改成功"));
    // The password is already changed at this point. A logging error is shown, but the dialog
    // still ends with mrOk.
    try {
        log(QStringLiteral("密码修改成功"));
    } catch (const Exception& e) {
        MessageBox(this, e.message(), QStringLiteral("密码"), MB_ICONINFORMATION);
    }
    setModalResult(mrOk);
}

// Builds the lock window: a white panel on a coloured background, with account set and user shown
// for information and the password as the one entry.
TProtectForm::TProtectForm(TDM& dm, QWidget* parent) : TvqDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("ProtectForm"));
    setWindowTitle(QStringLiteral("欢迎使用 TARNO"));
    setDataModule(&dm);
    // Hides the base dialog's buttons, so the lock offers no cancel.
    panButton()->hide();
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(58, 96, 150));
    setPalette(pal);
    Panel1 = new QWidget(ClientArea());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedSize(411, 265);
    // A child widget does not paint its palette's window colour unless this is set; the panel
    // would show the background through it.
    Panel1->setAutoFillBackground(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);
    auto* grid = new QGridLayout(Panel1);
    grid->setContentsMargins(36, 28, 36, 20);
    auto* title = new QLabel(QStringLiteral("系统已锁定，请输入密码解锁"), Panel1);
    QFont big = title->font();
    big.setPointSize(12);
    big.setBold(true);
    title->setFont(big);
    grid->addWidget(title, 0, 0, 1, 2);
    cbxSuiteName = new QLineEdit(dm.LoginInfo.SuiteName, Panel1);
    cbxSuiteName->setObjectName(QStringLiteral("cbxSuiteName"));
    // Disabled, because unlocking is for the operator who is logged in and not a way to switch
    // users.
    cbxSuiteName->setEnabled(false);
    cbxUserName = new QLineEdit(dm.LoginInfo.HandlerNm, Panel1);
    cbxUserName->setObjectName(QStringLiteral("cbxUserName"));
    cbxUserName->setEnabled(false);
    cbxPassword = passwordEdit(Panel1, "cbxPassword");
    grid->addWidget(new QLabel(QStringLiteral("账    套："), Panel1), 1, 0);
    grid->addWidget(cbxSuiteName, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("用 户 名："), Panel1), 2, 0);
    grid->addWidget(cbxUserName, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("密    码："), Panel1), 3, 0);
    grid->addWidget(cbxPassword, 3, 1);
    LabTip = new QLabel(Panel1);
    LabTip->setObjectName(QStringLiteral("LabTip"));
    LabTip->setStyleSheet(QStringLiteral("color: rgb(200,30,30);"));
    grid->addWidget(LabTip, 4, 1);
    btnOK = new QPushButton(QStringLiteral("确定"), Panel1);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    MinBtn = new QPushButton(QStringLiteral("最小化"), Panel1);
    MinBtn->setObjectName(QStringLiteral("MinBtn"));
    MinBtn->setFlat(true);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(MinBtn);
    row->addWidget(btnOK);
    grid->addLayout(row, 5, 0, 1, 2);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    // Minimises all visible top-level windows, the lock among them, so that it does not uncover
    // the application's other windows.
    connect(MinBtn, &QPushButton::clicked, this, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->showMinimized();
    });
    connect(cbxPassword, &QLineEdit::returnPressed, this, [this] { btnOKClick(); });
    // Brings the lock back to the front ten times a second while it is visible, in case another
    // window comes up over it.
    Timer1.setInterval(100);
    connect(&Timer1, &QTimer::timeout, this, [this] {
        if (isVisible()) raise();
    });
    // Clears the error tip after two seconds. A further wrong password restarts the wait, so the
    // newest tip gets its full time.
    Timer2.setInterval(2000);
    Timer2.setSingleShot(true);
    connect(&Timer2, &QTimer::timeout, this, [this] { LabTip->clear(); });
    // Kept as a callable that btnOKClick invokes; by default it ends the event loop with exit code
    // 0.
    Terminate = [] { QApplication::exit(0); };
}

void TProtectForm::FormShow()
{
    TvqDialog::FormShow();
    if (QScreen* s = screen()) {
        const QRect r = s->availableGeometry();
        // Covers the usable screen except for a strip of 30 pixels at the bottom. It is set before
        // the panel is placed, as that uses the new width and height.
        setGeometry(r.x(), r.y(), r.width(), r.height() - 30);
    }
    cbxPassword->setFocus();
    // Reset at each showing, so an earlier unlock does not let a reused window close.
    UnlockGranted = false;
    // Centred across, with a third of the spare height above. In a window of 1920 by 1010 the 411
    // by 265 panel lands at (755, 248).
    Panel1->move(qRound((width() - Panel1->width()) / 2.0), qRound((height() - Panel1->height()) / 3.0));
    Timer1.start();
}

void TProtectForm::btnOKClick()
{
    // Without a connection the password cannot be checked, so the application ends instead of
    // staying locked for good.
    if (!m_dm.DBConn.Connected()) {
        Terminate();
        return;
    }
    if (m_dm.Permission->Login(m_dm.LoginInfo.LoginID, cbxPassword->text()) != LoginAccepted) {
        LabTip->setText(QStringLiteral("密码不正确!"));
        Timer2.start();
        cbxPassword->clear();
        cbxPassword->setFocus();
        return;
    }
    // Has to be set before close(), because FormCloseQuery reads it and would otherwise refuse.
    UnlockGranted = true;
    Timer1.stop();
    setModalResult(mrOk);
    close();
}

// Refuses other ways of closing, such as the window system's close command, until the password has
// been accepted.
void TProtectForm::FormCloseQuery(bool& canClose) { canClose = UnlockGranted; }

void TProtectForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) return; // the lock does not give way to Esc
    TvqDialog::keyPressEvent(event);
}

} // namespace orvia
