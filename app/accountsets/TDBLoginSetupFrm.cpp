#include "app/accountsets/TDBLoginSetupFrm.h"

#include "app/console/ConsoleInterface.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvia {

TDBLoginSetupFrm::TDBLoginSetupFrm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("DBLoginSetupFrm"));
    setWindowTitle(QStringLiteral("数据库登陆"));
    resize(420, 300);
    auto* grid = new QGridLayout(ClientArea());
    grid->setContentsMargins(20, 14, 20, 8);
    grid->addWidget(new QLabel(QStringLiteral("数据库服务器："), ClientArea()), 0, 0);
    txtServerName = new QLineEdit(QStringLiteral("(LOCAL)"), ClientArea());
    txtServerName->setObjectName(QStringLiteral("txtServerName"));
    grid->addWidget(txtServerName, 0, 1);
    GroupBox1 = new QGroupBox(QStringLiteral("数据库连接方式"), ClientArea());
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* box = new QGridLayout(GroupBox1);
    // The two logins of the service program's databases: login type "0" is
    // the account sets as files of the machine (no database login), "1" a
    // PostgreSQL login with name and password.
    win = new QRadioButton(QStringLiteral("本机数据文件（无需数据库登录）"), GroupBox1);
    win->setObjectName(QStringLiteral("win"));
    win->setChecked(true);
    Sql = new QRadioButton(QStringLiteral("PostgreSQL 用户名和密码登录"), GroupBox1);
    Sql->setObjectName(QStringLiteral("Sql"));
    box->addWidget(win, 0, 0, 1, 2);
    box->addWidget(new QLabel(QStringLiteral("（服务端与数据库安装在同一台机器上时，建议使用本方式）"), GroupBox1), 1, 0, 1, 2);
    box->addWidget(Sql, 2, 0, 1, 2);
    box->addWidget(new QLabel(QStringLiteral("（服务端与数据库安装在不同机器上时，只能使用本方式）"), GroupBox1), 3, 0, 1, 2);
    labelLoginName = new QLabel(QStringLiteral("用户名："), GroupBox1);
    txtLoginName = new QLineEdit(GroupBox1);
    txtLoginName->setObjectName(QStringLiteral("txtLoginName"));
    labelPassword = new QLabel(QStringLiteral("密码："), GroupBox1);
    txtPassword = new QLineEdit(GroupBox1);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    box->addWidget(labelLoginName, 4, 0);
    box->addWidget(txtLoginName, 4, 1);
    box->addWidget(labelPassword, 5, 0);
    box->addWidget(txtPassword, 5, 1);
    grid->addWidget(GroupBox1, 1, 0, 1, 2);
    btnCancel2 = btnCancel();
    btnCancel2->disconnect(this);
    btnOk = AddButton(QStringLiteral("btnOk"), QStringLiteral("确定"));
    btnSetup = AddButton(QStringLiteral("btnSetup"), QStringLiteral("设置"));
    btnLoginTest = AddButton(QStringLiteral("btnLoginTest"), QStringLiteral("测试连接"));
    btnLoginTest->setToolTip(QStringLiteral("测试数据库连接"));
    btnSetup->setToolTip(QStringLiteral("设置数据库连接"));
    connect(btnLoginTest, &QPushButton::clicked, this, [this] { btnLoginTestClick(); });
    connect(btnSetup, &QPushButton::clicked, this, [this] { btnSetupClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel2, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(win, &QRadioButton::toggled, this, [this] { applyAuthentication(); });
}

void TDBLoginSetupFrm::FormCreate()
{
    TvqDialog::FormCreate();
    LoadSettings();
    setLocked(true);
}

void TDBLoginSetupFrm::LoadSettings()
{
    QString server, login, password, type;
    ReadLoginInfo(server, login, password, type);
    txtServerName->setText(server);
    txtLoginName->setText(login);
    txtPassword->setText(password);
    (type == u"0" ? win : Sql)->setChecked(true);
    applyAuthentication();
}

void TDBLoginSetupFrm::applyAuthentication()
{
    const bool sql = Sql->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(labelLoginName), static_cast<QWidget*>(txtLoginName),
                       static_cast<QWidget*>(labelPassword), static_cast<QWidget*>(txtPassword)})
        w->setVisible(sql);
}

void TDBLoginSetupFrm::setLocked(bool locked)
{
    m_locked = locked;
    btnSetup->setVisible(locked);
    btnOk->setVisible(!locked);
    btnCancel2->setVisible(!locked);
    txtServerName->setEnabled(!locked);
    GroupBox1->setEnabled(!locked);
    applyAuthentication();
}

void TDBLoginSetupFrm::btnLoginTestClick()
{
    QString answer;
    CheckDBConn(txtPassword->text(), txtLoginName->text(), txtServerName->text(), loginType(), QStringLiteral("2"), answer);
    ShowMessage(answer.compare(u"OK", Qt::CaseInsensitive) == 0 ? QStringLiteral("测试连接成功！") : QStringLiteral("连接失败：") + answer);
}

QString TDBLoginSetupFrm::loginType() const { return Sql->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); }

void TDBLoginSetupFrm::btnSetupClick() { setLocked(false); }

void TDBLoginSetupFrm::btnOkClick()
{
    QString answer;
    CheckDBConn(txtPassword->text(), txtLoginName->text(), txtServerName->text(), loginType(), QStringLiteral("2"), answer);
    if (answer.compare(u"OK", Qt::CaseInsensitive) != 0) {
        ShowMessage(QStringLiteral("设置失败：") + answer);
        return;
    }
    QString written;
    WriteLoginInfo(txtServerName->text(), txtLoginName->text(), txtPassword->text(), loginType(), written);
    // Only a service program that took the login says so.
    if (written.compare(u"OK", Qt::CaseInsensitive) != 0) {
        ShowMessage(QStringLiteral("设置失败：") + written);
        return;
    }
    ShowMessage(QStringLiteral("设置成功!"));
    setLocked(true);
}

void TDBLoginSetupFrm::btnCancelClick()
{
    LoadSettings();
    setLocked(true);
}

} // namespace orvia
