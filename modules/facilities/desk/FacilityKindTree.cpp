#include "modules/facilities/desk/FacilityKindTree.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

#include <QHash>
#include <QSet>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace orvia::modules::facilities {

void LoadFacilityKindTree(QTreeWidget& tree, TADOConnection& connection, const QString& kindNo, bool checkable)
{
    QSet<QString> ticked;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked) ticked.insert((*it)->data(0, NodeId).toString());
    // The reload raises no tick of its own.
    const QSignalBlocker quiet(&tree);
    tree.clear();
    bills::SqlArgs args;
    QString sql = QStringLiteral("SELECT No, name, ParentNo, NoPath, RootID FROM VDG001_all");
    if (!kindNo.trimmed().isEmpty()) {
        sql += QStringLiteral(" WHERE NoPath LIKE :Path");
        args.emplace_back(QStringLiteral("Path"), Variant(QStringLiteral("/Kind%1/%").arg(kindNo.trimmed())));
    }
    auto rows = bills::openRows(connection, sql + QStringLiteral(" ORDER BY NoPath, ListSn"), args);
    QHash<QString, QTreeWidgetItem*> nodes;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString id = rows->Fields(0).AsString().trimmed();
        QTreeWidgetItem* parent = nodes.value(rows->Fields(2).AsString().trimmed());
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
        item->setText(0, rows->Fields(1).AsString().trimmed());
        item->setData(0, NodeId, id);
        item->setData(0, NodePath, rows->Fields(3).AsString().trimmed());
        item->setData(0, NodeKind, rows->Fields(4).AsString().trimmed());
        if (checkable) item->setCheckState(0, ticked.contains(id) ? Qt::Checked : Qt::Unchecked);
        nodes.insert(id, item);
    }
    tree.expandAll();
}

void LoadFacilityKindTree(TSigleNaviTreeView& tree, TADOConnection& connection, const QString& kindNo)
{
    QSet<QString> ticked;
    for (int node = 0; node < tree.Nodes().Count(); ++node)
        if (tree.IsNodeChecked(node)) ticked.insert(tree.GetNodeValue(node));
    bills::SqlArgs args;
    QString sql = QStringLiteral("SELECT No AS ID, ParentNo AS PID, code AS Code, name AS Name, selectPath AS NoPath, ListSn FROM VDG001_all");
    if (!kindNo.trimmed().isEmpty()) {
        sql += QStringLiteral(" WHERE NoPath LIKE :Path");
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
    const QString head = tree.GetNodePath(node).section(u'/', 1, 1);
    return head.startsWith(QLatin1String("Kind")) ? head.mid(4) : QString();
}

} // namespace orvia::modules::facilities
