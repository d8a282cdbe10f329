/*
 * Opens a button's menu when the pointer moves over it, using an event filter that disarms itself
 * on opening and arms again when the pointer leaves.
 */
#include "framework/controls/TMenuOnHover.h"

#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace orvia {

TMenuOnHover::TMenuOnHover(QPushButton* button) : QObject(button), m_button(button)
{
    // Without tracking, Qt sends moves only while a mouse button is held, and those are ignored
    // below.
    button->setMouseTracking(true);
    button->installEventFilter(this);
}

bool TMenuOnHover::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_button) return false;
    if (event->type() == QEvent::Leave) {
        m_armed = true;
    } else if (event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        QMenu* menu = m_button->menu();
        if (m_armed && move->buttons() == Qt::NoButton && menu && m_button->isEnabled() && !menu->isVisible()) {
            m_armed = false;
            menu->popup(Place ? Place() : m_button->mapToGlobal(QPoint(0, m_button->height())));
        }
    }
    return false;
}

} // namespace orvia
