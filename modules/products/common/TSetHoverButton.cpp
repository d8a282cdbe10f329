/*
 * Opens a menu of the form's own actions when the mouse enters or moves over the button, or on a
 * click; all three end in ShowPopup.
 */
#include "modules/products/common/TSetHoverButton.h"

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "platform/ui/Action.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMenu>

namespace orvia::modules::products {

TSetHoverButton::TSetHoverButton(QWidget* strip, const QList<QAction*>& entries)
    : QToolButton(strip), m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("SetBtn"));
    setText(QStringLiteral("设置"));
    // Without tracking, Qt sends move events only while a mouse button is held down.
    setMouseTracking(true);
    m_menu->setObjectName(QStringLiteral("SetPopupMenu"));
    // The menu shares the form's actions without owning them, so their enabled state and text
    // follow the form.
    m_menu->addActions(entries);
    connect(this, &QToolButton::clicked, this, &TSetHoverButton::ShowPopup);
}

void TSetHoverButton::ShowPopup()
{
    if (m_menu->isVisible()) return;
    // Reckons 20 pixels an entry: with three actions the menu's top lies 60 pixels above the
    // button's top.
    m_menu->popup(mapToGlobal(QPoint(0, -20 * int(m_menu->actions().size()))));
}

void TSetHoverButton::enterEvent(QEnterEvent* event)
{
    QToolButton::enterEvent(event);
    ShowPopup();
}

void TSetHoverButton::mouseMoveEvent(QMouseEvent* event)
{
    QToolButton::mouseMoveEvent(event);
    ShowPopup();
}

TSetHoverButton* AddSetHoverButton(TvqBaseCustomizeTableForm& form, std::initializer_list<const char*> actionNames)
{
    QList<QAction*> entries;
    // A name the form has no action for is left out of the menu.
    for (const char* name : actionNames)
        if (TAction* a = form.Action(QString::fromLatin1(name))) entries << a;
    QWidget* strip = form.LabCount()->parentWidget();
    auto* button = new TSetHoverButton(strip, entries);
    if (auto* bar = qobject_cast<QBoxLayout*>(strip->layout())) bar->addWidget(button);
    return button;
}

} // namespace orvia::modules::products
