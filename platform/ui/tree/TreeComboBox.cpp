/*
 * Drops a tree of text and value pairs down from a combo box and keeps the chosen value in
 * m_value, apart from the combo's own current index. The nodes live in a standard item model with
 * their values under ValueRole, and lookups by value search that model. A pick in the list goes
 * through Choose, which may refuse it, while a value set by code goes through SetValue and emits
 * nothing. Both end in shown, which brings the displayed text in line with m_value.
 */
#include "platform/ui/tree/TreeComboBox.h"

#include <QHash>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>

namespace orvia {

namespace {

constexpr int ValueRole = Qt::UserRole + 1;

} // namespace

TTreeComboBox::TTreeComboBox(QWidget* parent) : QComboBox(parent), m_model(new QStandardItemModel(this))
{
    auto* tree = new QTreeView(this);
    tree->setHeaderHidden(true);
    tree->setItemsExpandable(true);
    tree->setRootIsDecorated(true);
    tree->setUniformRowHeights(true);
    setModel(m_model);
    setView(tree);
    // Twenty rows and room for a long path when dropped down.
    setMaxVisibleItems(20);
    tree->setMinimumWidth(300);
    // The private path of the list hands over the tree's own index, so the
    // text shown and the value agree for a node at any depth.
    connect(this, &QComboBox::activated, this, [this](int) {
        // The row passed by the signal counts within one parent only, so the view's index is read
        // instead. When Choose refuses, the combo has already moved to the clicked row, and shown
        // puts the old value back.
        const QModelIndex at = view()->currentIndex();
        QStandardItem* item = at.isValid() ? m_model->itemFromIndex(at) : nullptr;
        if (!item || !Choose(item->data(ValueRole).toString())) shown(itemOf(m_value));
    });
}

void TTreeComboBox::SetNodes(const std::vector<Node>& nodes, bool flat)
{
    // Clearing the model loses the current row, so the value is kept aside and looked up again at
    // the end. If its node is gone, the value becomes empty.
    const QString keep = m_value;
    m_model->clear();
    QHash<QString, QStandardItem*> byValue;
    if (!NullText.isEmpty()) {
        auto* none = new QStandardItem(NullText);
        none->setData(QString(), ValueRole);
        none->setEditable(false);
        m_model->appendRow(none);
    }
    for (const Node& n : nodes) {
        auto* item = new QStandardItem(n.text);
        item->setData(n.value, ValueRole);
        item->setEditable(false);
        // Only parents inserted so far are found here; a child that precedes its parent goes to
        // the top for now.
        QStandardItem* parent = flat || n.parent.isEmpty() ? nullptr : byValue.value(n.parent);
        (parent ? parent : m_model->invisibleRootItem())->appendRow(item);
        byValue.insert(n.value, item);
    }
    // A parent may come after its child: such a child moves below it.
    if (!flat)
        for (const Node& n : nodes) {
            QStandardItem* item = byValue.value(n.value);
            QStandardItem* parent = n.parent.isEmpty() ? nullptr : byValue.value(n.parent);
            if (!item || !parent || item->parent() == parent || item->parent()) continue;
            // Moving a node below its own descendant would close a loop. With A already under B
            // and B naming A as its parent, the walk up from A meets B, so B stays at the top.
            for (QStandardItem* up = parent; up; up = up->parent())
                if (up == item) parent = nullptr;
            if (!parent) continue;
            QList<QStandardItem*> row = m_model->invisibleRootItem()->takeRow(item->row());
            parent->appendRow(row);
        }
    // Has to follow the linking, since only then is it settled which nodes have children.
    if (LeavesOnly) {
        std::vector<QStandardItem*> open{m_model->invisibleRootItem()};
        while (!open.empty()) {
            QStandardItem* at = open.back();
            open.pop_back();
            for (int r = 0; r < at->rowCount(); ++r) {
                QStandardItem* child = at->child(r);
                if (child->hasChildren()) child->setSelectable(false);
                open.push_back(child);
            }
        }
    }
    m_value.clear();
    SetValue(keep);
}

int TTreeComboBox::NodeCount() const
{
    int count = 0;
    std::vector<const QStandardItem*> open{m_model->invisibleRootItem()};
    while (!open.empty()) {
        const QStandardItem* at = open.back();
        open.pop_back();
        count += at->rowCount();
        for (int r = 0; r < at->rowCount(); ++r) open.push_back(at->child(r));
    }
    return count;
}

QStandardItem* TTreeComboBox::itemOf(const QString& value) const
{
    // An empty value stands for no choice, so the NullText row is never returned from here.
    if (value.isEmpty()) return nullptr;
    const QModelIndexList found = m_model->match(m_model->index(0, 0), ValueRole, value, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : m_model->itemFromIndex(found.front());
}

void TTreeComboBox::shown(QStandardItem* item)
{
    // Keeps the index changes below from reaching listeners as if a user had made them.
    const QSignalBlocker quiet(this);
    if (!item) {
        setRootModelIndex(QModelIndex());
        setCurrentIndex(NullText.isEmpty() ? -1 : 0);
        return;
    }
    // The combo shows a row of its root: the node's parent for a moment.
    setRootModelIndex(item->parent() ? item->parent()->index() : QModelIndex());
    // If S21 is the first child of S2, the root is S2 at this point and the row is 0. Resetting
    // the root afterwards gives the list its whole tree back.
    setCurrentIndex(item->row());
    setRootModelIndex(QModelIndex());
}

void TTreeComboBox::SetValue(const QString& value)
{
    QStandardItem* item = itemOf(value);
    m_value = item ? value : QString();
    shown(item);
}

QString TTreeComboBox::TextOf(const QString& value) const
{
    const QStandardItem* item = itemOf(value);
    return item ? item->text() : QString();
}

bool TTreeComboBox::IsBranch(const QString& value) const
{
    const QStandardItem* item = itemOf(value);
    return item && item->hasChildren();
}

bool TTreeComboBox::Choose(const QString& value)
{
    if (value.isEmpty()) {
        if (NullText.isEmpty()) return false;
        m_value.clear();
        shown(nullptr);
        Q_EMIT valueChosen(QString());
        return true;
    }
    QStandardItem* item = itemOf(value);
    if (!item || (LeavesOnly && item->hasChildren())) return false;
    // Set before the signal, so that a handler calling Value() reads the new choice.
    m_value = value;
    shown(item);
    Q_EMIT valueChosen(value);
    return true;
}

void TTreeComboBox::showPopup()
{
    auto* tree = static_cast<QTreeView*>(view());
    setRootModelIndex(QModelIndex());
    tree->collapseAll();
    // The chosen node in sight, its branch open.
    if (QStandardItem* item = itemOf(m_value)) {
        for (QStandardItem* up = item->parent(); up; up = up->parent()) tree->expand(up->index());
        tree->setCurrentIndex(item->index());
    }
    QComboBox::showPopup();
}

} // namespace orvia
