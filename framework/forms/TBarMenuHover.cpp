/*
 * Opens tool bar menus on hover along two paths that share m_hover: the event filter reacts to a
 * button's own mouse moves, and a timer polls the pointer for the times when an open menu takes
 * those moves. Whichever path sees a new button first records it, so the other does not open it
 * again. A separate small filter pops a menu above a single button.
 */
#include "framework/forms/TBarMenuHover.h"

#include "platform/ui/DrawnMenu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace orvia {

TBarMenuHover::TBarMenuHover(QWidget* form, std::function<QList<QToolBar*>()> bars)
    : QObject(form), m_form(form), m_bars(std::move(bars))
{
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, [this] { Poll(QCursor::pos()); });
    m_timer.start();
}

bool TBarMenuHover::opensMenu(const QToolButton* b)
{
    return b && b->isVisible() && b->menu();
}

void TBarMenuHover::WatchButtons()
{
    for (QToolBar* bar : m_bars())
        for (QToolButton* b : bar->findChildren<QToolButton*>()) {
            // Removing first keeps one filter on the button when WatchButtons runs again.
            b->removeEventFilter(this);
            b->installEventFilter(this);
            // Without tracking, a widget gets move events only while a mouse button is held down.
            b->setMouseTracking(true);
            if (b->menu()) SetMenuOwnerDraw(b->menu());
        }
}

void TBarMenuHover::Poll(const QPoint& globalPos)
{
    for (QToolBar* bar : m_bars()) {
        if (!bar || !bar->isVisible() || !bar->isEnabled() || !bar->rect().contains(bar->mapFromGlobal(globalPos)))
            continue;
        // The step is not repeated while it runs (a menu's opening may take long).
        m_timer.stop();
        for (QToolButton* b : bar->findChildren<QToolButton*>()) {
            if (!b->isVisible() || b == m_hover || !b->rect().contains(b->mapFromGlobal(globalPos))) continue;
            // A button without a menu is recorded too, so moving onto it closes the open menu, and
            // going back to the previous button opens that one's menu again.
            m_hover = b;
            // A menu still open closes before the next one opens.
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            if (b->menu()) open(b);
            break;
        }
        m_timer.start();
    }
}

bool TBarMenuHover::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove)
        if (auto* b = qobject_cast<QToolButton*>(watched); opensMenu(b) && b != m_hover) {
            // Recorded before the menu opens, so events during the opening find the button already
            // handled.
            m_hover = b;
            open(b);
        }
    return QObject::eventFilter(watched, event);
}

void TBarMenuHover::open(QToolButton* b)
{
    SetMenuOwnerDraw(b->menu());
    b->setToolTip(QString());
    b->menu()->popup(b->mapToGlobal(QPoint(0, b->height())));
}

namespace {

class MenuAboveHover : public QObject {
public:
    // The button owns the filter, so the reference to it stays valid; the menu may be destroyed
    // earlier, which the QPointer notices.
    MenuAboveHover(QAbstractButton& button, QMenu& menu) : QObject(&button), m_button(button), m_menu(&menu) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_button && event->type() == QEvent::Enter && m_menu && m_button.isEnabled()) {
            int shown = 0;
            // Three visible entries and a separator count as 3 and put the menu 60 pixels above
            // the button's top.
            for (const QAction* a : m_menu->actions()) shown += a->isVisible() && !a->isSeparator() ? 1 : 0;
            m_menu->popup(m_button.mapToGlobal(QPoint(-5, -20 * shown)));
        }
        return false;
    }

private:
    QAbstractButton& m_button;
    QPointer<QMenu> m_menu;
};

} // namespace

void PopMenuAboveOnHover(QAbstractButton& button, QMenu& menu)
{
    SetMenuOwnerDraw(&menu);
    button.installEventFilter(new MenuAboveHover(button, menu));
}

} // namespace orvia
