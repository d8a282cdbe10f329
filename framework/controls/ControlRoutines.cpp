#include "framework/controls/ControlRoutines.h"

#include "platform/ui/Form.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace orvia {

QWidget* FindParentByClass(const QWidget* control, const QMetaObject& cls)
{
    if (!control)
        return nullptr;
    for (QWidget* p = control->parentWidget(); p; p = p->parentWidget())
        if (p->metaObject()->inherits(&cls))
            return p;
    return nullptr;
}

void PlaceControlOver(const QWidget* control, QWidget* other)
{
    if (!control || !other)
        return;
    other->setVisible(true);
    other->setGeometry(control->geometry());
}

void HideButtonIfMenuEmpty(QWidget* control)
{
    QMenu* menu = nullptr;
    if (auto* tool = qobject_cast<QToolButton*>(control))
        menu = tool->menu();
    else if (auto* push = qobject_cast<QPushButton*>(control))
        menu = push->menu();
    if (!menu)
        return;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator() && a->isVisible())
            return;
    control->hide();
}

QString columnClassTableMark(const QWidget& grid, const QString& gridName)
{
    const QWidget* form = FindParentByClass<TForm>(&grid);
    return form ? form->objectName() + gridName : gridName;
}

} // namespace orvia
