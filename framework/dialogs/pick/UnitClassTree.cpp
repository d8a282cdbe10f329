/*
 * Fills a tree view from a class query and a map from unit to class paths from an assignment
 * query, then decides by path comparison whether a unit belongs to the current node. Load builds
 * both and must run before Passes can narrow anything. Choose locates a node through find and
 * makes it current, and Passes reads that current node from the view at every call, so the choice
 * is stored nowhere else.
 */
#include "framework/dialogs/pick/UnitClassTree.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QStandardItemModel>
#include <QTreeView>
#include <algorithm>
#include <vector>

namespace orvia::pick {

namespace {
constexpr int IdRole = Qt::UserRole + 1;
constexpr int PathRole = Qt::UserRole + 2;
constexpr int UnassignedRole = Qt::UserRole + 3;
// Shared by all the "未分类" nodes, so this ID alone does not identify one; find also needs the
// parent's class ID.
const QString UnassignedId = QStringLiteral("-1");

void addUnassignedNodes(QStandardItem* parent)
{
    // Children come first, before this parent gets its own extra node, so the recursion does not
    // walk into the node added below.
    for (int i = 0; i < parent->rowCount(); ++i) addUnassignedNodes(parent->child(i));
    // A class without children gets no "未分类" node, since choosing the class itself already gives
    // its own units.
    if (parent->rowCount() == 0 || parent->data(UnassignedRole).toBool()) return;
    auto* none = new QStandardItem(QStringLiteral("未分类"));
    none->setData(UnassignedId, IdRole);
    // The node carries its parent's path, so Passes can compare paths without climbing the tree.
    none->setData(parent->data(PathRole), PathRole);
    none->setData(true, UnassignedRole);
    parent->appendRow(none);
}
} // namespace

// The model is a child of the view and goes with it. This needs m_view to be declared before
// m_model, as members are initialised in declaration order.
UnitClassTree::UnitClassTree(const QString& objectName, QString treeSql, QString assignmentSql, QWidget* parent)
    : m_view(new QTreeView(parent)), m_model(new QStandardItemModel(m_view)), m_treeSql(std::move(treeSql)),
      m_assignmentSql(std::move(assignmentSql))
{
    m_view->setObjectName(objectName);
    m_view->setHeaderHidden(true);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setModel(m_model);
}

void UnitClassTree::Load(TADOConnection& connection)
{
    // Clearing deletes the old items and resets the current index, so Passes lets every unit
    // through until a node is chosen again.
    m_model->clear();
    m_pathsOfUnit.clear();
    struct Row {
        QStandardItem* item;
        QString parent;
        QString listSn;
    };
    // Items are collected before any is attached, because after sorting a child may come before
    // its parent.
    std::vector<Row> rows;
    QHash<QString, QStandardItem*> byId;
    QHash<QString, QString> pathOf;
    auto classes = bills::openRows(connection, m_treeSql);
    for (classes->First(); !classes->Eof(); classes->Next()) {
        const QString id = classes->FieldByName(QStringLiteral("ID")).AsString().trimmed();
        const QString path = classes->FieldByName(QStringLiteral("NoPath")).AsString().trimmed();
        auto* item = new QStandardItem(classes->FieldByName(QStringLiteral("Name")).AsString());
        item->setData(id, IdRole);
        item->setData(path, PathRole);
        byId.insert(id, item);
        pathOf.insert(id, path);
        const TField& sn = classes->FieldByName(QStringLiteral("ListSn"));
        rows.push_back({item, classes->FieldByName(QStringLiteral("PID")).AsString().trimmed(),
                        sn.IsNull() ? QString() : sn.AsString().trimmed()});
    }
    // Siblings by ListSn: no number first, numbers by value, other texts as texts.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        // Two rows without a number compare as equal, and the stable sort then leaves them in
        // query order.
        if (a.listSn.isEmpty() || b.listSn.isEmpty()) return a.listSn.isEmpty() && !b.listSn.isEmpty();
        bool na = false;
        bool nb = false;
        const qlonglong x = a.listSn.toLongLong(&na);
        const qlonglong y = b.listSn.toLongLong(&nb);
        // Compared by value "9" is less than "10"; compared as texts it would be the other way
        // round.
        return na && nb ? x < y : a.listSn < b.listSn;
    });
    // Appending in sorted order puts the children of every parent in that order too. A row whose
    // PID is empty, unknown or its own ID becomes a top row.
    for (const Row& r : rows) {
        QStandardItem* parent = r.parent.isEmpty() ? nullptr : byId.value(r.parent, nullptr);
        if (parent && parent != r.item) parent->appendRow(r.item);
        else m_model->appendRow(r.item);
    }
    // Runs once all classes are attached, since it depends on final child counts and must append
    // its node last.
    for (int i = 0; i < m_model->rowCount(); ++i) addUnassignedNodes(m_model->item(i));

    auto assigned = bills::openRows(connection, m_assignmentSql);
    for (assigned->First(); !assigned->Eof(); assigned->Next()) {
        // An assignment to a class that was not read, or that has no path, is dropped. A unit left
        // with no path at all counts as being in no class.
        const QString path = pathOf.value(assigned->FieldByName(QStringLiteral("ID")).AsString().trimmed());
        if (!path.isEmpty())
            m_pathsOfUnit[assigned->FieldByName(QStringLiteral("UnitNo")).AsString().trimmed()].append(path);
    }
}

bool UnitClassTree::Passes(const QString& unit) const
{
    const QModelIndex at = m_view->currentIndex();
    if (!at.isValid()) return true;
    const QStandardItem* node = m_model->itemFromIndex(at);
    const QStandardItem* parent = node->parent();
    // Keys were stored trimmed, so the unit is trimmed as well. An unknown unit yields an empty
    // list.
    const QStringList paths = m_pathsOfUnit.value(unit.trimmed());
    const QString path = node->data(PathRole).toString();
    if (!node->data(UnassignedRole).toBool()) {
        // A dimension keeps every unit.
        if (!parent) return true;
        // A class path is expected to begin with the path of the class above it. With paths like
        // "/1/3/", a unit in "/1/3/7/" passes for that class and one in "/1/4/" does not. One
        // matching assignment is enough.
        return std::any_of(paths.begin(), paths.end(), [&](const QString& p) { return p.startsWith(path); });
    }
    // "未分类" of a dimension: in no class of the dimension; deeper: in the parent class itself.
    if (parent && !parent->parent())
        return std::none_of(paths.begin(), paths.end(), [&](const QString& p) { return p.startsWith(path); });
    // The match is exact here, so a unit assigned just to a class further down does not pass.
    return paths.contains(path);
}

QStandardItem* UnitClassTree::find(const QString& classId, const QString& unassignedOf) const
{
    // When a parent class is given, classId is ignored and the search goes for "未分类" nodes.
    const bool unassigned = !unassignedOf.isEmpty();
    // The -1 asks for all hits rather than the first, because the wanted "未分类" node may be any of
    // several with the same ID.
    const QModelIndexList hits = m_model->match(m_model->index(0, 0), IdRole, unassigned ? UnassignedId : classId, -1,
                                                Qt::MatchExactly | Qt::MatchRecursive);
    for (const QModelIndex& hit : hits) {
        QStandardItem* item = m_model->itemFromIndex(hit);
        if (!unassigned) return item;
        if (item->parent() && item->parent()->data(IdRole).toString() == unassignedOf) return item;
    }
    return nullptr;
}

// When no node matches, the result is false and the current choice stays as it was.
bool UnitClassTree::Choose(const QString& classId, const QString& unassignedOf)
{
    QStandardItem* item = find(classId, unassignedOf);
    if (!item) return false;
    m_view->setCurrentIndex(item->index());
    return true;
}

} // namespace orvia::pick
