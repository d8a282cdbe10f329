/*
 * Builds a tree in one pass over the rows, keeping a map from key to node so that each row finds
 * its parent among the rows read before it.
 */
#include "modules/organisation/KeyTree.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

#include <QTreeWidget>

#include <map>

namespace orvia::modules::organisation {

static_assert(KeyRole == Qt::UserRole);

QTreeWidgetItem* FillKeyTree(QTreeWidget* tree, TADOConnection& connection, const QString& rowsSql, const QString& rootText)
{
    tree->clear();
    auto* top = new QTreeWidgetItem(tree, QStringList{rootText});
    top->setData(0, KeyRole, QStringLiteral("-1"));
    std::map<QString, QTreeWidgetItem*> items;
    for (auto rows = bills::openRows(connection, rowsSql); !rows->Eof(); rows->Next()) {
        const QString key = rows->Fields(0).AsString().trimmed(), up = rows->Fields(2).AsString().trimmed();
        // A child read before its parent would land under the root and stay there, hence the path
        // order. A null parent key reads as empty text and normally ends at the root too.
        const auto parent = items.find(up);
        auto* item = new QTreeWidgetItem(parent != items.end() ? parent->second : top, QStringList{rows->Fields(1).AsString().trimmed()});
        item->setData(0, KeyRole, key);
        items[key] = item;
    }
    top->setExpanded(true);
    return top;
}

} // namespace orvia::modules::organisation
