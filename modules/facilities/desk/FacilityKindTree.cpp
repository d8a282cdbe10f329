/*
 * Fills the kind-and-class tree from the database and reads kinds and ticked paths back out of it.
 * The path ties these together: its first segment names the kind, and the whole of it serves
 * callers as a prefix.
 */
#include "modules/facilities/desk/FacilityKindTree.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

#include <QSet>

namespace orvia::modules::facilities {

void LoadFacilityKindTree(TSigleNaviTreeView& tree, TADOConnection& connection, const QString& kindNo)
{
    // Kept by node value, since node indexes may change when the rows are replaced.
    QSet<QString> ticked;
    for (int node = 0; node < tree.Nodes().Count(); ++node)
        if (tree.IsNodeChecked(node)) ticked.insert(tree.GetNodeValue(node));
    bills::SqlArgs args;
    QString sql = QStringLiteral("SELECT No AS ID, ParentNo AS PID, code AS Code, name AS Name, selectPath AS NoPath, ListSn FROM VDG001_all");
    if (!kindNo.trimmed().isEmpty()) {
        sql += QStringLiteral(" WHERE NoPath LIKE :Path");
        // The slash after the number keeps kind 1 from taking in /Kind10/.
        args.emplace_back(QStringLiteral("Path"), Variant(QStringLiteral("/Kind%1/%").arg(kindNo.trimmed())));
    }
    auto rows = bills::openRows(connection, sql + QStringLiteral(" ORDER BY NoPath, ListSn"), args);
    tree.SetMutilCheck(true);
    tree.FillFromRows(*rows);
    for (int node = 0; node < tree.Nodes().Count(); ++node)
        if (ticked.contains(tree.GetNodeValue(node)) && !tree.IsNodeChecked(node)) tree.SetNodeChecked(node, true);
    tree.expandAll();
}

QString FacilityNodeKind(const TNavigateTreeView& tree, int node)
{
    // A leading slash leaves section 0 empty: /Kind3/12/ gives Kind3, then 3.
    const QString head = tree.GetNodePath(node).section(u'/', 1, 1);
    return head.startsWith(QLatin1String("Kind")) ? head.mid(4) : QString();
}

QStringList TickedFacilityPaths(const TNavigateTreeView& tree)
{
    QStringList paths;
    for (int node = 0; node < tree.treeModel()->nodes().Count(); ++node)
        if (tree.IsNodeChecked(node)) paths << tree.GetNodePath(node);
    return paths;
}

} // namespace orvia::modules::facilities
