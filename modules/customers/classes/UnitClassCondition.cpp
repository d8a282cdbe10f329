/*
 * Turns an ordered list of tree nodes into one SQL condition, adding an AND group for a dimension
 * with checked nodes. The walk collects small functions instead of text, because a group's opening
 * must be written before its terms and values must be appended at the place where they stand in
 * the SQL. A root closes the group before it, so the nodes of a dimension must follow their own
 * root directly; otherwise they would join another dimension's group.
 */
#include "modules/customers/classes/UnitClassCondition.h"

#include "modules/customers/common/CustomerRoutines.h"

#include <QHash>

namespace orvia::modules::customers {

namespace {

// Table and column names that differ between the variants. The class table holds the paths, the
// link table pairs units with classes. They are fixed constants and go into the SQL as text, while
// keys are bound.
struct Names {
    const char *classTable, *classKey, *path, *linkTable, *linkUnit, *linkClass;
};

// Matches the class anywhere in a path, so classes below it match as well. Key 12 gives "%/12/%";
// the slashes keep it from matching 112 or 120.
QString containsPath(const QString& key) { return QStringLiteral("%/") + likePrefix(key + u'/'); }
QString endsPath(const QString& key)
{
    // Only the closing wildcard is chopped off, the escapes stay. Key 12 gives "%/12/", which
    // matches a path that ends in this class.
    QString p = likePrefix(QStringLiteral("/") + key + u'/');
    p.chop(1);
    return u'%' + p;
}

} // namespace

TSqlCondition UnitClassCondition(const std::vector<TClassNode>& nodes, TClassVariant variant, const QString& unitColumn)
{
    const Names n = variant == TClassVariant::Customers ? Names{"TAD011", "CustClsNo", "ClsNoPath", "TAD010", "CustNo", "CustClsNo"}
                                                        : Names{"TAF040", "SplClsNo", "NoPath", "TAF041", "SplNo", "SplClsNo"};
    const QString classTable = QLatin1String(n.classTable), classKey = QLatin1String(n.classKey), path = QLatin1String(n.path),
                  links = QLatin1String(n.linkTable), linkUnit = QLatin1String(n.linkUnit), linkClass = QLatin1String(n.linkClass);
    QHash<QString, QString> parentOf;
    // The "-3" nodes share one id and would overwrite each other in the hash.
    for (const TClassNode& node : nodes)
        if (node.id != u"-3") parentOf.insert(node.id, node.parentId);
    // An id that is not in the list does not count as a root.
    const auto isRoot = [&](const QString& id) { return parentOf.contains(id) && parentOf.value(id).isEmpty(); };

    TSqlCondition r;
    // Lets each group start with AND and leaves a valid condition when nothing is checked.
    r.sql(QStringLiteral("1=1"));
    // One group per dimension: its classes (P) and its unclassified nodes (U), each a list of alternatives.
    std::vector<std::function<void(TSqlCondition&)>> classes, unclassified;
    bool rootChecked = false;
    // Writes the collected group and resets the state for the next dimension, even when nothing is
    // written. With one class and one "-3" node checked the shape is AND (unit IN (... 1=2 OR path
    // LIKE ...) OR (1=2 OR ...)); the 1=2 lets every term begin with OR.
    const auto close = [&] {
        if (!rootChecked && (!classes.empty() || !unclassified.empty())) {
            r.sql(QStringLiteral(" AND ("));
            if (!classes.empty()) {
                r.sql(QStringLiteral("%1 IN (SELECT %2 FROM %3 WHERE %4 IN (SELECT %5 FROM %6 WHERE 1=2")
                          .arg(unitColumn, linkUnit, links, linkClass, classKey, classTable));
                for (auto& term : classes) term(r);
                r.sql(QStringLiteral("))"));
            }
            if (!classes.empty() && !unclassified.empty()) r.sql(QStringLiteral(" OR "));
            if (!unclassified.empty()) {
                r.sql(QStringLiteral("(1=2"));
                for (auto& term : unclassified) term(r);
                r.sql(QStringLiteral(")"));
            }
            r.sql(QStringLiteral(")"));
        }
        classes.clear();
        unclassified.clear();
        rootChecked = false;
    };
    for (const TClassNode& node : nodes) {
        if (node.id.isEmpty()) continue;
        if (node.id != u"-3" && node.parentId.isEmpty()) {
            close();
            rootChecked = node.checked;
            continue;
        }
        // A checked root lifts the restriction for its whole dimension, so the nodes below it are
        // not collected.
        if (!node.checked || rootChecked) continue;
        if (node.id != u"-3") {
            // Copies what it needs, as it runs later in close(), when the locals of this round are
            // gone.
            classes.push_back([=](TSqlCondition& c) {
                c.sql(QStringLiteral(" OR %1 LIKE ").arg(path)).value(Variant(containsPath(node.id))).sql(QStringLiteral(" ESCAPE '\\'"));
            });
            continue;
        }
        const QString p = node.parentId;
        if (!isRoot(p)) {
            // Units of the class itself, not of a class below it.
            unclassified.push_back([=](TSqlCondition& c) {
                c.sql(QStringLiteral(" OR %1 IN (SELECT %2 FROM %3 WHERE %4 IN (SELECT %5 FROM %6 WHERE %7 LIKE ")
                          .arg(unitColumn, linkUnit, links, linkClass, classKey, classTable, path))
                    .value(Variant(endsPath(p)))
                    .sql(QStringLiteral(" ESCAPE '\\'))"));
            });
        } else {
            // Units of the root itself or of no class of the dimension.
            unclassified.push_back([=](TSqlCondition& c) {
                // For root 1 this takes units linked to 1 directly, plus units not linked to any
                // class whose path contains "/1/".
                c.sql(QStringLiteral(" OR (%1 IN (SELECT %2 FROM %3 WHERE %4 = ").arg(unitColumn, linkUnit, links, linkClass))
                    .value(Variant(p))
                    .sql(QStringLiteral(") OR %1 NOT IN (SELECT %2 FROM %3 WHERE %4 IN (SELECT %5 FROM %6 WHERE %7 LIKE ")
                             .arg(unitColumn, linkUnit, links, linkClass, classKey, classTable, path))
                    .value(Variant(containsPath(p)))
                    .sql(QStringLiteral(" ESCAPE '\\')))"));
            });
        }
    }
    // No root follows the last dimension, so its group is written here.
    close();
    return r;
}

} // namespace orvia::modules::customers
