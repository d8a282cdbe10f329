#include "platform/ui/Edits.h"
#include "platform/ui/style/TInputStyle.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

#include <mutex>

using namespace orvia;

namespace {

// The input-method framework's controller as the desktop runs it: the input
// method now on, and a record of what the program switched on.
class FakeController : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.fcitx.Fcitx.Controller1")
public:
    void SwitchByHand(const QString& name)
    {
        std::lock_guard lock(m_mutex);
        m_current = name;
    }
    QStringList Switched() const
    {
        std::lock_guard lock(m_mutex);
        return m_switched;
    }

public Q_SLOTS:
    QString CurrentInputMethod()
    {
        std::lock_guard lock(m_mutex);
        return m_current;
    }
    void SetCurrentIM(const QString& name)
    {
        std::lock_guard lock(m_mutex);
        m_current = name;
        m_switched << name;
    }

private:
    mutable std::mutex m_mutex;
    QString m_current = QStringLiteral("keyboard-us");
    QStringList m_switched;
};

// A bus of its own for the test, and the controller answering on it from a thread of its own.
class InputStyle : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) GTEST_SKIP() << "no dbus-daemon";
        m_daemon.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                                QStringLiteral("--print-address=1")});
        ASSERT_TRUE(m_daemon.waitForStarted());
        ASSERT_TRUE(m_daemon.waitForReadyRead(5000));
        const QString address = QString::fromLatin1(m_daemon.readLine()).trimmed();
        m_client = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, QStringLiteral("ime-client")));
        m_server = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, QStringLiteral("ime-server")));
        ASSERT_TRUE(m_client->isConnected());
        ASSERT_TRUE(m_server->isConnected());
        m_controller.moveToThread(&m_thread);
        m_thread.start();
        LastInputMethod().clear();
    }

    void TearDown() override
    {
        SetInputMethods(nullptr);
        LastInputMethod().clear();
        if (m_server) m_server->unregisterService(QString::fromLatin1(TBusInputMethods::Service));
        m_client.reset();
        m_server.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("ime-client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("ime-server"));
        m_thread.quit();
        m_thread.wait();
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.kill();
            m_daemon.waitForFinished();
        }
    }

    void startController()
    {
        ASSERT_TRUE(m_server->registerObject(QString::fromLatin1(TBusInputMethods::Path), &m_controller,
                                             QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(m_server->registerService(QString::fromLatin1(TBusInputMethods::Service)));
    }

    static void focus(QWidget* w, QEvent::Type type)
    {
        QFocusEvent e(type, Qt::TabFocusReason);
        QApplication::sendEvent(w, &e);
    }

    QProcess m_daemon;
    QThread m_thread;
    FakeController m_controller;
    std::unique_ptr<QDBusConnection> m_client, m_server;
};

} // namespace

// Leaving a styled edit remembers the input method on; entering a styled
// control on another form switches it on again. The first control entered
// leaves the input method alone; number edits and the edits inside date
// pickers are not styled; without the framework on the bus nothing is asked.
TEST_F(InputStyle, TheInputMethodChosenInOneFieldIsOnAgainInTheNext)
{
    {
        TBusInputMethods absent(QStringLiteral("ime-client"));
        EXPECT_TRUE(absent.Active().isEmpty()) << "the framework is not on the bus";
    }
    startController();
    TBusInputMethods methods(QStringLiteral("ime-client"));
    SetInputMethods(&methods);

    QWidget first;
    auto* name = new QLineEdit(&first);
    QWidget second;
    auto* memo = new QPlainTextEdit(&second);
    auto* number = new TNumEdit(&second);
    auto* date = new QDateEdit(&second);
    ASSERT_NE(CreateInputStyle(name), nullptr);
    SetInputStyles(&second);
    EXPECT_NE(memo->findChild<TInputStyle*>(), nullptr);
    EXPECT_EQ(number->findChild<TInputStyle*>(), nullptr) << "number edits are left alone";
    EXPECT_EQ(date->findChild<TInputStyle*>(), nullptr) << "a date picker has its own rule";

    focus(name, QEvent::FocusIn);
    EXPECT_TRUE(m_controller.Switched().isEmpty()) << "nothing remembered yet: nothing switched";
    m_controller.SwitchByHand(QStringLiteral("pinyin"));
    focus(name, QEvent::FocusOut);
    EXPECT_EQ(LastInputMethod(), QStringLiteral("pinyin"));

    // Another window's input method is on when the user comes to the second form.
    m_controller.SwitchByHand(QStringLiteral("keyboard-us"));
    focus(memo, QEvent::FocusIn);
    EXPECT_EQ(m_controller.Switched(), QStringList{"pinyin"});
    EXPECT_EQ(m_controller.CurrentInputMethod(), QStringLiteral("pinyin"));
    focus(memo, QEvent::FocusOut);
    focus(name, QEvent::FocusIn);
    EXPECT_EQ(m_controller.Switched(), QStringList{"pinyin"}) << "already on: not switched again";
}

#include "InputStyleTest.moc"
