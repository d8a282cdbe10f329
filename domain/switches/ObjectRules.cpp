/*
 * Judges object rules by counting how many of the listed objects are in use; the combined form
 * applies that judgement to rules in order and stops at the first that fails.
 */
#include "domain/switches/ObjectRules.h"

#include <QStringList>

namespace orvia::switches {

bool ObjectRuleHolds(int kind, const QString& dependObjectNos, const ObjectsInUse& inUse)
{
    QStringList objects;
    for (const QString& o : dependObjectNos.split(u',', Qt::SkipEmptyParts))
        if (!o.trimmed().isEmpty()) objects << o.trimmed();
    int used = 0;
    for (const QString& o : objects)
        if (inUse.Contains(o)) ++used;
    const bool any = used > 0;
    // Without the check for an empty list, 0 == 0 would make it count as fully in use.
    const bool every = !objects.isEmpty() && used == objects.size();
    switch (kind) {
    case AnyDependInUse: return any;
    case EveryDependInUse: return every;
    case NotEveryDependInUse: return !every;
    case NoDependInUse: return !any;
    default: return true;
    }
}

bool CombinedObjectRuleHolds(const std::vector<ObjectRule>& rules, const ObjectsInUse& inUse)
{
    bool holds = true;
    for (const ObjectRule& r : rules) {
        if (!holds) break;
        if (r.kind >= AnyDependInUse && r.kind <= NoDependInUse) holds = ObjectRuleHolds(r.kind, r.dependObjectNos, inUse);
    }
    return holds;
}

} // namespace orvia::switches
