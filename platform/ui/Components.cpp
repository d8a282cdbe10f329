/*
 * Looks components up through Qt's object tree and meta-objects, so no registry has to be kept:
 * names come from objectName, classes from the chain of superclasses, tags from a dynamic
 * property. The searches cover the owner's descendants, not the owner itself.
 */
#include "platform/ui/Components.h"

#include <QMetaObject>
#include <QVariant>

namespace orvia {

namespace {
QString stripNamespace(const char* name)
{
    QString s = QString::fromLatin1(name);
    const int at = s.lastIndexOf(QLatin1String("::"));
    return at < 0 ? s : s.mid(at + 2);
}
} // namespace

int tagOf(const QObject* component)
{
    const QVariant v = component->property("Tag");
    return v.isValid() ? v.toInt() : 0;
}

void setTag(QObject* component, int tag) { component->setProperty("Tag", tag); }

QString className(const QObject* component) { return stripNamespace(component->metaObject()->className()); }

bool inheritsClass(const QObject* component, const QString& name)
{
    // A class declared without Q_OBJECT has no meta-object of its own, so the chain skips it and
    // its name never matches.
    for (const QMetaObject* m = component->metaObject(); m; m = m->superClass())
        if (stripNamespace(m->className()).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QObject* findComponent(const QObject* owner, const QString& name)
{
    // Unnamed objects have an empty objectName, so an empty name would match the first of them.
    if (name.isEmpty())
        return nullptr;
    for (QObject* o : owner->findChildren<QObject*>())
        if (o->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return o;
    return nullptr;
}

QList<QObject*> componentsOfClass(const QObject* owner, const QString& name)
{
    QList<QObject*> out;
    for (QObject* o : owner->findChildren<QObject*>())
        if (inheritsClass(o, name))
            out.append(o);
    return out;
}

// Tag 0 also finds the descendants whose tag was never set.
QList<QObject*> componentsWithTag(const QObject* owner, int tag)
{
    QList<QObject*> out;
    for (QObject* o : owner->findChildren<QObject*>())
        if (tagOf(o) == tag)
            out.append(o);
    return out;
}

} // namespace orvia
