#include "modules/system/config/ProductSystemTree.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QHash>
#include <QSet>
#include <QTreeWidget>

namespace orvia::modules::system {

void LoadProductSystemTree(QTreeWidget& tree, TADOConnection& connection, const QString& productNo,
                           const std::function<bool(const QString& sysNo)>& wanted)
{
    tree.clear();
    auto* root = new QTreeWidgetItem(&tree, {QStringLiteral("全部系统")});
    root->setData(0, SystemIdRole, QStringLiteral("0"));
    TADODataSet ds;
    ds.SetConnection(&connection);
    ds.SetCommandText(QStringLiteral("SELECT SysNo, ParentSysNo, SysName, NoPath, ISNULL(StopUseState, 0) AS StopUseState, "
                                     "ISNULL(IfDisplayInMenu, 0) AS IfDisplayInMenu FROM TAF201 WHERE PrdNo = %1 ORDER BY NoPath, ListSn")
                          .arg(sql::quotedLiteral(productNo)));
    ds.Open();
    QSet<QString> closed; // stopped or hidden, with everything below
    QHash<QString, QTreeWidgetItem*> nodes;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const QString sys = ds.FieldByName(QStringLiteral("SysNo")).AsString().trimmed();
        const QString parent = ds.FieldByName(QStringLiteral("ParentSysNo")).AsString().trimmed();
        if (!ds.FieldByName(QStringLiteral("StopUseState")).AsInteger() || !ds.FieldByName(QStringLiteral("IfDisplayInMenu")).AsInteger() ||
            (!parent.isEmpty() && closed.contains(parent))) {
            closed.insert(sys);
            continue;
        }
        if (wanted && !wanted(sys)) continue;
        auto* item = new QTreeWidgetItem(nodes.value(parent, root), {ds.FieldByName(QStringLiteral("SysName")).AsString().trimmed()});
        item->setData(0, SystemIdRole, sys);
        item->setData(0, SystemParentRole, nodes.contains(parent) ? parent : QStringLiteral("0"));
        item->setData(0, SystemPathRole, ds.FieldByName(QStringLiteral("NoPath")).AsString().trimmed());
        nodes.insert(sys, item);
    }
    tree.expandAll();
}

QTreeWidgetItem* ChooseSystemNode(QTreeWidget& tree, const QString& previous)
{
    QList<QTreeWidgetItem*> order;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) order << *it;
    if (order.isEmpty()) return nullptr;
    for (QTreeWidgetItem* n : order)
        if (!previous.isEmpty() && n->data(0, SystemIdRole).toString() == previous) return n;
    if (order.size() < 2) return order.first();
    return order.at(1)->childCount() > 0 ? order.at(1)->child(0) : order.at(1);
}

} // namespace orvia::modules::system
