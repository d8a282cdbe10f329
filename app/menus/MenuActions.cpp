/*
 * Keeps an object's number and code on a QAction as the dynamic properties "ObjectNo" and "Hint",
 * which the two readers look up by the same names.
 */
#include "app/menus/MenuActions.h"

#include <QVariant>

namespace orvia {

int menuObjectNo(const QAction* action) { return action ? action->property("ObjectNo").toInt() : 0; }

QString menuObjectCode(const QAction* action) { return action ? action->property("Hint").toString() : QString(); }

TAction* NewMenuAction(int objectNo, const QString& name, TActionList& list, const QString& code,
                       const QString& noCodeSuffix)
{
    const QString trimmed = code.trimmed();
    // A code of blanks alone counts as none: "Bill" with the suffix "none" becomes "Bill(none)".
    const QString caption = trimmed.isEmpty() ? name + u'(' + noCodeSuffix + u')' : name;
    TAction* action = list.addAction(QStringLiteral("Act%1_%2").arg(list.objectName()).arg(objectNo), caption);
    action->setProperty("ObjectNo", objectNo);
    action->setProperty("Hint", trimmed);
    action->setToolTip(caption);
    return action;
}

} // namespace orvia
