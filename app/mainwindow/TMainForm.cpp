#include "app/mainwindow/TMainForm.h"

#include "app/login/LoginGlobals.h"
#include "app/login/TvqPasswordDialog.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TDM.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Settings.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QVBoxLayout>

namespace orvia {

TMainForm::TMainForm(TDM& dm, QWidget* parent) : TvqRootForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("MainForm"));
    setDataModule(&dm);
    setWindowFlags(Qt::Window);
    resize(1024, 700);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("MainMenu"));
    QMenu* system = menu->addMenu(QStringLiteral("系统(&S)"));
    QAction* password = system->addAction(QStringLiteral("修改密码(&P)..."));
    password->setObjectName(QStringLiteral("ActChangePassword"));
    connect(password, &QAction::triggered, this, [this] { ChangePassword(); });
    QAction* lock = system->addAction(QStringLiteral("锁定(&L)"));
    lock->setObjectName(QStringLiteral("ActLock"));
    lock->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    connect(lock, &QAction::triggered, this, [this] { LockNow(); });
    system->addSeparator();
    QAction* quit = system->addAction(QStringLiteral("退出(&X)"));
    quit->setObjectName(QStringLiteral("ActExit"));
    connect(quit, &QAction::triggered, this, [this] { close(); });
    layout->setMenuBar(menu);
    m_welcome = new QLabel(this);
    m_welcome->setObjectName(QStringLiteral("labelWelcome"));
    m_welcome->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_welcome, 1);

    bool ok = false;
    m_idleMinutes = Settings::instance().value(u"\\Software\\Karvo\\Time_Option\\", u"LockMinutes", 0).toInt(&ok);
    if (!ok) m_idleMinutes = 0;
    IdleTimer.setSingleShot(true);
    connect(&IdleTimer, &QTimer::timeout, this, [this] { LockNow(); });
    if (m_idleMinutes > 0) {
        IdleTimer.setInterval(m_idleMinutes * 60000);
        IdleTimer.start();
        qApp->installEventFilter(this);
    }
}

TMainForm::~TMainForm()
{
    qApp->removeEventFilter(this);
    removeSession();
}

QString TMainForm::TitleText() const
{
    const TLoginInfo& info = m_dm.LoginInfo;
    return QStringLiteral("%1 - 操作员：%2 - 账套：%3 - 服务器：%4")
        .arg(GetVersionValue(QStringLiteral("ProductName")), info.HandlerNm, info.SuiteName, info.ServerName);
}

void TMainForm::SetPope()
{
    setWindowTitle(TitleText());
    m_welcome->setText(QStringLiteral("<h2>%1</h2><p>欢迎，%2。</p><p>账套 %3 · 服务器 %4</p>")
                           .arg(GetVersionValue(QStringLiteral("ProductName")).toHtmlEscaped(),
                                m_dm.LoginInfo.HandlerNm.toHtmlEscaped(), m_dm.LoginInfo.SuiteName.toHtmlEscaped(),
                                m_dm.LoginInfo.ServerName.toHtmlEscaped()));
}

void TMainForm::ChangePassword()
{
    TvqPasswordDialog dialog(m_dm, this);
    dialog.ShowModal();
}

void TMainForm::LockNow()
{
    if (!m_protect) m_protect = new TProtectForm(m_dm, this);
    if (m_protect->isVisible()) return;
    m_protect->cbxPassword->clear();
    m_protect->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    m_protect->ShowModal();
    if (m_idleMinutes > 0) IdleTimer.start();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        if (m_idleMinutes > 0 && !(m_protect && m_protect->isVisible())) IdleTimer.start();
        break;
    default: break;
    }
    return TvqRootForm::eventFilter(watched, event);
}

void TMainForm::removeSession()
{
    if (m_sessionRemoved || !m_dm.DBConn.Connected()) return;
    m_sessionRemoved = true;
    try {
        TADOStoredProc proc;
        proc.SetConnection(&m_dm.DBConn);
        proc.SetProcedureName(QStringLiteral("RAS069_1;1"));
        TParameters& p = proc.Parameters();
        p.Refresh();
        p.ParamByName(QStringLiteral("@ApplicationMark")).SetValue(loginGlobals().ApplicationMark);
        p.ParamByName(QStringLiteral("@HandlerNo")).SetValue(m_dm.LoginInfo.HandlerNm);
        p.ParamByName(QStringLiteral("@PrdNo")).SetValue(m_dm.ProductNoList);
        proc.ExecProc();
    } catch (const Exception&) {
        // The session stays listed; the next login of the operator offers to clear it.
    }
}

void TMainForm::FormClose(TCloseAction& action)
{
    TvqRootForm::FormClose(action);
    removeSession();
}

} // namespace orvia
