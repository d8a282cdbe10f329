/*
 * Carries the name of the active input method from one control to the next. TInputStyle filters
 * focus events: leaving a control stores the name in LastInputMethod(), entering one activates the
 * stored name if another is on. Both go through InputMethods(), which gives either the object set
 * by SetInputMethods or a bus client making blocking calls with a time limit. SetInputStyles
 * attaches the filters to the controls below an owner.
 */
#include "platform/ui/style/TInputStyle.h"

#include "platform/ui/Edits.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDBusConnectionInterface>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace orvia {

namespace {

// A framework that does not answer must not hold the user up.
constexpr int AnswerMilliseconds = 300;

// One slot shared by InputMethods() and SetInputMethods(); while it is null the bus client is
// used.
IInputMethods*& chosenMethods()
{
    static IInputMethods* methods = nullptr;
    return methods;
}

bool styledKind(QWidget* w)
{
    // Ruled out before the general tests, so a number edit that is also a line edit gets no style.
    if (qobject_cast<TNumEdit*>(w) || qobject_cast<TIntEdit*>(w)) return false;
    // The edit inside a combo or a date picker belongs to that control, which has its own rule.
    if (QWidget* parent = w->parentWidget(); parent && (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent)))
        return false;
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)
           || qobject_cast<QAbstractItemView*>(w);
}

// The session bus when the desktop names one; never a bus started for the program.
QString sessionBusIfAny()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return {};
    return QDBusConnection::sessionBus().name();
}

} // namespace

TBusInputMethods::TBusInputMethods() : TBusInputMethods(sessionBusIfAny()) {}

TBusInputMethods::TBusInputMethods(const QString& connectionName) : m_connection(connectionName) {}

bool TBusInputMethods::present()
{
    // The name is empty when the environment gives no session bus; the client then does nothing
    // for good.
    if (m_connection.isEmpty()) return false;
    const QDBusConnection bus(m_connection);
    if (!bus.isConnected() || !bus.interface()) return false;
    // The timer is invalid until the first question, so the first call asks the bus. For the next
    // 5000 ms the stored answer is used, so a framework started meanwhile is noticed only after
    // that.
    if (!m_asked.isValid() || m_asked.hasExpired(5000)) {
        m_present = bus.interface()->isServiceRegistered(QString::fromLatin1(Service));
        m_asked.start();
    }
    return m_present;
}

bool TBusInputMethods::ask(const QString& method, const QVariantList& arguments, QString* answer)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(Service), QString::fromLatin1(Path),
                                                       QString::fromLatin1(Interface), method);
    call.setArguments(arguments);
    // Blocks the calling thread. Entering a control can make two such calls, Active and Activate,
    // so a silent framework may cost about 600 ms there.
    const QDBusMessage reply = QDBusConnection(m_connection).call(call, QDBus::Block, AnswerMilliseconds);
    // Errors and timeouts end here with the answer untouched, which makes Active() return an empty
    // name.
    if (reply.type() != QDBusMessage::ReplyMessage) return false;
    if (answer && !reply.arguments().isEmpty()) *answer = reply.arguments().front().toString();
    return true;
}

QString TBusInputMethods::Active()
{
    QString name;
    if (present()) ask(QStringLiteral("CurrentInputMethod"), {}, &name);
    return name;
}

void TBusInputMethods::Activate(const QString& name)
{
    if (present() && !name.isEmpty()) ask(QStringLiteral("SetCurrentIM"), {name});
}

IInputMethods& InputMethods()
{
    static TBusInputMethods bus;
    return chosenMethods() ? *chosenMethods() : bus;
}

// Keeps the bare pointer and takes no ownership: the object must live until another one or null is
// set.
void SetInputMethods(IInputMethods* methods) { chosenMethods() = methods; }

QString& LastInputMethod()
{
    static QString last;
    return last;
}

TInputStyle::TInputStyle(QWidget* control) : QObject(control)
{
    setObjectName(QStringLiteral("InputStyle"));
    control->installEventFilter(this);
}

bool TInputStyle::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // An empty name means nothing has been remembered yet, so there is nothing to switch to.
        if (!LastInputMethod().isEmpty() && InputMethods().Active() != LastInputMethod())
            InputMethods().Activate(LastInputMethod());
    } else if (event->type() == QEvent::FocusOut) {
        // An empty answer does not overwrite the name remembered earlier.
        if (const QString active = InputMethods().Active(); !active.isEmpty()) LastInputMethod() = active;
    }
    return QObject::eventFilter(watched, event);
}

TInputStyle* CreateInputStyle(QWidget* control)
{
    if (!control || !styledKind(control)) return nullptr;
    if (auto* style = control->findChild<TInputStyle*>(QString(), Qt::FindDirectChildrenOnly)) return style;
    return new TInputStyle(control);
}

void SetInputStyles(QWidget* owner)
{
    if (!owner) return;
    // Goes through all levels below the owner. A grid's editor is a child of the viewport, whose
    // parent is the view, hence the test on the grandparent.
    for (QWidget* w : owner->findChildren<QWidget*>()) {
        // A grid's inner editors are its own.
        if (w->parentWidget() && qobject_cast<QAbstractItemView*>(w->parentWidget()->parentWidget())) continue;
        CreateInputStyle(w);
    }
}

} // namespace orvia
