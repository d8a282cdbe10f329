/*
 * Opens a button's menu on mouse entry through an event filter installed on the button.
 */
#include "modules/projects/common/HoverMenu.h"

#include <QEvent>
#include <QMenu>

namespace orvia::modules::projects {

namespace {

class THoverMenu : public QObject {
public:
    // The button is the parent and deletes the filter with itself, so the stored reference cannot
    // outlive it.
    THoverMenu(QToolButton& button, std::function<QMenu*()> menu) : QObject(&button), m_button(button), m_menu(std::move(menu)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The visibility test keeps a repeated entry from popping up an open menu again. A null
        // menu does nothing, and the event still goes on to the button.
        if (event->type() == QEvent::Enter)
            if (QMenu* menu = m_menu(); menu && !menu->isVisible()) menu->popup(m_button.mapToGlobal(QPoint(0, m_button.height())));
        return QObject::eventFilter(watched, event);
    }

private:
    QToolButton& m_button;
    std::function<QMenu*()> m_menu;
};

} // namespace

void DropMenuOnHover(QToolButton& button, std::function<QMenu*()> menu) { button.installEventFilter(new THoverMenu(button, std::move(menu))); }

} // namespace orvia::modules::projects
