/*
 * Builds the common pieces of dialogs: coloured grounds set through the palette, and a button row
 * that fills from the right. The button panel has to exist before buttons are added, since they go
 * into its layout.
 */
#include "framework/forms/DialogParts.h"

#include "platform/ui/Components.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>

namespace orvia::dialogparts {

void setGround(QWidget* widget, const QColor& colour)
{
    // Without this a plain child widget does not paint its Window colour.
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
}

QFrame* whitePanel(QWidget* parent, const QString& name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    setTag(panel, -1);
    setGround(panel, Qt::white);
    return panel;
}

QFrame* buttonPanel(QWidget* parent, int height)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("panButton"));
    panel->setFixedHeight(height);
    setGround(panel, QColor(210, 210, 210));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 1, 11, 1);
    row->setSpacing(11);
    // The stretch stands first and takes the spare width, so buttons appended later stay at the
    // right in the order they were added.
    row->addStretch(1);
    return panel;
}

QPushButton* addButton(QFrame* panel, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, panel);
    button->setObjectName(name);
    button->setFixedSize(81, 20);
    // The panel must have a layout, such as the one buttonPanel gives it.
    panel->layout()->addWidget(button);
    return button;
}

} // namespace orvia::dialogparts
