/*
 * A push button that opens its menu at a fixed offset above itself, both on a click and when the
 * pointer enters, with PopupMenu as the common way.
 */
#include "modules/system/approval/HoverMenuButton.h"

#include <QGuiApplication>
#include <QMenu>

namespace orvia::modules::system {

THoverMenuButton::THoverMenuButton(const QString& caption, QMenu* menu, int above, QWidget* parent)
    : QPushButton(caption, parent), m_menu(menu), m_above(above)
{
    connect(this, &QPushButton::clicked, this, &THoverMenuButton::PopupMenu);
}

QPoint THoverMenuButton::MenuPosition() const { return mapToGlobal(QPoint(0, -m_above)); }

void THoverMenuButton::PopupMenu()
{
    // Does nothing without a menu or while disabled. The position is worked out at every opening,
    // so it follows a moved window.
    if (m_menu && isEnabled()) m_menu->popup(MenuPosition());
}

void THoverMenuButton::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    if (QGuiApplication::mouseButtons() == Qt::NoButton) PopupMenu();
}

} // namespace orvia::modules::system
