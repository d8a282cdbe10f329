#pragma once
// The mutual-exclusion and dependency rules of objects (TAS086) and of their
// operations (TAS087): a rule names other objects (DependObjectNo, a comma
// list) and a kind (MutexDependConnects) that says how many of them must be in
// use for the rule to hold. The per-product rebuild on the server and the
// standard form on the client judge rules by this one routine.

#include <QSet>
#include <QString>

#include <vector>

namespace orvia::switches {

// Kinds of rule; any other value always holds.
enum ObjectRuleKind {
    AnyDependInUse = 1,
    EveryDependInUse = 2,
    NotEveryDependInUse = 3,
    NoDependInUse = 4,
};

// The object numbers in use for the product, kept in lower case so that the
// lookup ignores case.
class ObjectsInUse {
public:
    void Add(const QString& objectNo) { m_objects.insert(objectNo.trimmed().toLower()); }
    bool Contains(const QString& objectNo) const { return m_objects.contains(objectNo.trimmed().toLower()); }

private:
    QSet<QString> m_objects;
};

// Whether a rule of the kind over the comma list holds. An empty list makes
// kinds 1 and 2 fail and so kinds 3 and 4 hold.
bool ObjectRuleHolds(int kind, const QString& dependObjectNos, const ObjectsInUse& inUse);

struct ObjectRule {
    int kind = 0;
    QString dependObjectNos;
};

// The object whose rules count only together: a verdict of every one of its
// rows is that of its rules walked in order while they still hold.
inline constexpr int CombinedRuleObjectNo = 2016;

// Walks the rules in order and keeps the running verdict while it is true;
// kinds outside 1 to 4 leave it unchanged.
bool CombinedObjectRuleHolds(const std::vector<ObjectRule>& rules, const ObjectsInUse& inUse);

} // namespace orvia::switches
