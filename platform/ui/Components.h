#pragma once
// Finding a form's components by name, class and Tag. A component's Name is
// its objectName; its Tag an integer kept in the "Tag" property (0 when unset).

#include <QList>
#include <QObject>
#include <QString>

namespace orvia {

int tagOf(const QObject* component);
void setTag(QObject* component, int tag);

// The class name without namespace ("TDBEdit" for orvia::TDBEdit).
QString className(const QObject* component);
// Whether the component's class, or one of its bases, has that name.
bool inheritsClass(const QObject* component, const QString& name);

// Components below `owner` (any depth), in creation order.
QObject* findComponent(const QObject* owner, const QString& name);
QList<QObject*> componentsOfClass(const QObject* owner, const QString& name);
QList<QObject*> componentsWithTag(const QObject* owner, int tag);

} // namespace orvia
