/*
 * Builds the asset type tree from VAC042 and translates between its nodes and type numbers. The
 * type number stored under Qt::UserRole in column 0 is the link: filling saves and restores the
 * current node by it, and the other two functions read or search it. Filling is silent, so a
 * caller whose list depends on the current node must refresh that list itself.
 */
#include "modules/assets/common/AssetTypeTree.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

#include <QSignalBlocker>
#include <QTreeWidget>

#include <map>
#include <vector>

namespace orvia::modules::assets {

void FillAssetTypeTree(QTreeWidget& tree, TADOConnection& connection)
{
    // Has to be read before the clear, which destroys the nodes.
    const QString before = CurrentTreeType(tree);
    const QSignalBlocker quiet(&tree);
    tree.clear();
    auto* root = new QTreeWidgetItem(&tree, {QStringLiteral("全部类型")});
    root->setData(0, Qt::UserRole, AllTypesNode);
    // The root is entered under its own key, so types without a parent find it the same way as
    // others find theirs.
    std::map<QString, QTreeWidgetItem*> nodes{{AllTypesNode, root}};
    struct Type {
        QString no, parent, caption;
    };
    std::vector<Type> types;
    auto rows = bills::openRows(connection, QStringLiteral("SELECT BankrollTypeNo, ParentTypeNo, BankrollTypeName, BankrollTypeCode "
                                                           "FROM VAC042 WHERE StopUseState = 1 ORDER BY Sn, NoPath"));
    for (; !rows->Eof(); rows->Next()) {
        const QString code = rows->Fields(3).AsString().trimmed();
        types.push_back({rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString().trimmed(),
                         rows->Fields(2).AsString().trimmed() + (code.isEmpty() ? QString() : QStringLiteral("(") + code + QStringLiteral(")"))});
    }
    // Parents before children whatever the order read: each pass places the types whose parent is placed.
    for (bool placed = true; placed;) {
        // With B (parent A) read before A (no parent), the first pass places A, the second B, and
        // the third places nothing and ends the loop.
        placed = false;
        for (const Type& t : types) {
            // Skips types placed in an earlier pass, and a repeated number, whose first placed row
            // stays.
            if (nodes.count(t.no)) continue;
            const QString parent = t.parent.isEmpty() ? AllTypesNode : t.parent;
            const auto p = nodes.find(parent);
            // A type whose parent is not among the rows read, for example a stopped one, stays out
            // of the tree along with its children.
            if (p == nodes.end()) continue;
            auto* node = new QTreeWidgetItem(p->second, {t.caption});
            node->setData(0, Qt::UserRole, t.no);
            nodes[t.no] = node;
            placed = true;
        }
    }
    auto* unsorted = new QTreeWidgetItem(root, {QStringLiteral("待分类")});
    unsorted->setData(0, Qt::UserRole, UnsortedNode);
    root->setExpanded(true);
    const auto again = nodes.find(before);
    // A type that is gone since the last filling falls back to the root.
    tree.setCurrentItem(before == UnsortedNode ? unsorted : again != nodes.end() ? again->second : root);
}

QString CurrentTreeType(const QTreeWidget& tree)
{
    const QTreeWidgetItem* node = tree.currentItem();
    return node ? node->data(0, Qt::UserRole).toString() : AllTypesNode;
}

bool SelectTreeType(QTreeWidget& tree, const QString& typeNo)
{
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == typeNo) {
            tree.setCurrentItem(*it);
            return true;
        }
    return false;
}

} // namespace orvia::modules::assets
