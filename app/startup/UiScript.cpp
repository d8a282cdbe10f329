#include "app/startup/UiScript.h"
#include "app/mainwindow/TvqMainForm.h"
#include "platform/ui/Action.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTextStream>
#include <QWidget>
#include <cstdio>

namespace orvia {

namespace {

QWidget* shownWidget(const QString& name)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        if (top->objectName() == name) return top;
        for (QWidget* w : top->findChildren<QWidget*>(name))
            if (w->isVisible()) return w;
    }
    return nullptr;
}

void writeFile(const QString& file, const QString& text)
{
    QFile f(file);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(text.toUtf8());
}

// What the X server shows of the whole screen (its root window, with every
// window as the window manager placed it), not what the widget would paint:
// a window mapped but never painted shows here as black or as what lay
// beneath it. Beside the picture, the window's rectangle on the screen.
void saveScreen(QWidget& w, const QString& file)
{
    QScreen* screen = w.window()->screen();
    if (!screen) return;
    screen->grabWindow(0).save(file);
    const QRect inner(w.window()->mapToGlobal(QPoint(0, 0)), w.window()->size());
    writeFile(file + QStringLiteral(".rect"), QStringLiteral("%1 %2 %3 %4\n").arg(inner.x()).arg(inner.y()).arg(inner.width()).arg(inner.height()));
}

} // namespace

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

UiScript::UiScript(const QString& file, const QElapsedTimer& sinceStart) : m_sinceStart(sinceStart)
{
    QFile f(file);
    if (f.open(QIODevice::ReadOnly)) m_lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, [this] { step(); });
    m_timer.start();
    m_waiting.start();
}

UiScript* UiScript::fromEnvironment(const QElapsedTimer& sinceStart)
{
    const QString file = qEnvironmentVariable("ORVIA_UI_SCRIPT");
    if (file.isEmpty()) return nullptr;
    return new UiScript(file, sinceStart);
}

void UiScript::step()
{
    while (m_at < m_lines.size()) {
        const QString line = m_lines[m_at].trimmed();
        const QString verb = line.section(u' ', 0, 0);
        const QString name = line.section(u' ', 1, 1);
        const QString rest = line.section(u' ', 2);
        if (verb.isEmpty() || verb.startsWith(u'#')) {
            ++m_at;
            continue;
        }
        if (verb == u"quit") {
            m_timer.stop();
            // Closing ends the login dialog's wait as well as the message loop.
            // Closing one window may free others: each is looked at only while it lives.
            QList<QPointer<QWidget>> tops;
            for (QWidget* top : QApplication::topLevelWidgets()) tops << top;
            for (const QPointer<QWidget>& top : tops) {
                if (!top) continue;
                // A script's end is no operator's answer to "leave the program?".
                if (auto* main = qobject_cast<TvqMainForm*>(top.data())) main->ConfirmClose = false;
                if (top && top->isVisible()) top->close();
            }
            QApplication::exit(0);
            return;
        }
        if (verb == u"pause") {
            // The program runs on meanwhile (its windows paint, its timers fire).
            if (m_waiting.elapsed() < name.toInt()) return;
            ++m_at;
            m_waiting.restart();
            continue;
        }
        if (verb == u"report") {
            m_report << QStringLiteral("rss_mb %1").arg(residentMegabytes(), 0, 'f', 1);
            writeFile(name, m_report.join(u'\n') + u'\n');
            ++m_at;
            m_waiting.restart();
            continue;
        }
        if (verb == u"gone") {
            // Until no widget of that name is shown (a window closed by the pointer, say).
            if (shownWidget(name)) {
                if (m_waiting.elapsed() > 60000) {
                    std::fprintf(stderr, "orvia: the script waited in vain for %s to go\n", name.toUtf8().constData());
                    QApplication::exit(3);
                }
                return;
            }
            ++m_at;
            m_waiting.restart();
            continue;
        }
        QWidget* w = shownWidget(name);
        if (!w) {
            if (m_waiting.elapsed() > 60000) {
                std::fprintf(stderr, "orvia: the script waited in vain for %s\n", name.toUtf8().constData());
                QApplication::exit(3);
            }
            return; // try again at the next tick
        }
        if (verb == u"wait") {
            m_report << QStringLiteral("%1_ms %2").arg(name).arg(m_sinceStart.elapsed());
        } else if (verb == u"set") {
            if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(rest);
            else if (auto* c = qobject_cast<QComboBox*>(w)) c->setEditText(rest);
        } else if (verb == u"click") {
            if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                ++m_at;
                m_waiting.restart();
                b->click(); // may run a modal window: the next steps run from inside it
                return;
            }
        } else if (verb == u"shot") {
            w->window()->grab().save(rest);
        } else if (verb == u"menu") {
            // The window's menu entry of that caption, as a click on it in the menu tree.
            for (TAction* a : w->window()->findChildren<TAction*>())
                if (a->text() == rest && a->isVisible()) {
                    ++m_at;
                    m_waiting.restart();
                    // Run once this step is over: a modal window it opens (a notice, a
                    // query) runs the next steps from its own loop.
                    QTimer::singleShot(0, a, [a] { a->Execute(); });
                    return;
                }
        } else if (verb == u"screen") {
            saveScreen(*w, rest);
        } else if (verb == u"place") {
            // The widget's middle on the screen, for a pointer driven from outside.
            const QPoint middle = w->mapToGlobal(w->rect().center());
            writeFile(rest, QStringLiteral("%1 %2\n").arg(middle.x()).arg(middle.y()));
        } else if (verb == u"title") {
            writeFile(rest, w->window()->windowTitle());
        }
        ++m_at;
        m_waiting.restart();
    }
    m_timer.stop();
}

} // namespace orvia
