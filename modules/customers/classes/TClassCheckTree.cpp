/*
 * Shows the customer or supplier classes as a tree of check boxes and turns the checks into an SQL
 * condition on units. Reload builds the nodes from one query; a change of a check runs through
 * nodeChanged, which spreads it and then tells the listeners. Nodes flattens the tree into ids,
 * parent ids and checks, and both HasChecked and Condition work on that list, so no second copy of
 * the state is kept.
 */
#include "modules/customers/classes/TClassCheckTree.h"

#include "framework/data/bills/BillSql.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "platform/db/Field.h"
#include "platform/ui/tree/CheckCascade.h"

#include <QHash>
#include <QTreeWidgetItemIterator>

namespace orvia::modules::customers {

namespace {

// The id stored under UserRole is what Nodes and SetClassChecked read back. The state is set
// explicitly because Qt draws no check box for an item without one.
QTreeWidgetItem* checkable(const QString& text, const QString& id)
{
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, Qt::UserRole, id);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    return item;
}

} // namespace

TClassCheckTree::TClassCheckTree(TADOConnection& connection, TClassVariant variant, QWidget* parent)
    : QTreeWidget(parent), m_connection(connection), m_variant(variant)
{
    setHeaderHidden(true);
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { nodeChanged(item); });
    Reload();
}

void TClassCheckTree::Reload()
{
    // Also holds back ChecksChanged, so a reload clears the checks without telling listeners; the
    // caller has to refresh what depends on them.
    const QSignalBlocker quiet(this);
    clear();
    const QString sql = m_variant == TClassVariant::Customers
                            ? QStringLiteral("SELECT CustClsNo AS NodeNo, CustClsName AS NodeName, ParentClsNo AS ParentNo FROM TAD011 "
                                             "ORDER BY ListSn, CustClsNo")
                            : QStringLiteral("SELECT SplClsNo AS NodeNo, SplClsName AS NodeName, ParentClsNo AS ParentNo FROM TAF040 "
                                             "ORDER BY ListSn, SplClsNo");
    auto rows = bills::openRows(m_connection, sql);
    QHash<QString, QTreeWidgetItem*> items;
    // Linking waits for a second pass because the order by ListSn may bring a class ahead of its
    // parent.
    QList<std::pair<QString, QString>> pending;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString no = fieldText(*rows, QStringLiteral("NodeNo"));
        items.insert(no, checkable(fieldText(*rows, QStringLiteral("NodeName")), no));
        pending.append({no, fieldText(*rows, QStringLiteral("ParentNo"))});
    }
    for (const auto& link : pending) {
        QTreeWidgetItem* item = items.value(link.first);
        // A class whose parent is empty, unknown or the class itself becomes a root.
        if (QTreeWidgetItem* p = items.value(link.second); p && p != item) p->addChild(item);
        else addTopLevelItem(item);
    }
    // A class with sub-classes ends with "未分类": the units of that very class.
    for (QTreeWidgetItem* item : std::as_const(items))
        if (item->childCount() > 0) item->addChild(checkable(QStringLiteral("未分类"), QStringLiteral("-3")));
    if (topLevelItemCount() > 0) topLevelItem(0)->setExpanded(true);
}

void TClassCheckTree::nodeChanged(QTreeWidgetItem* item)
{
    if (!item) return;
    // The cascade comes before the signal, so a listener that asks for Condition sees the spread
    // checks.
    CascadeItemCheck(item);
    emit ChecksChanged();
}

// The parent's id goes along because all "未分类" nodes share the id "-3"; only the parent tells
// whose units are meant. A partly checked node counts as unchecked.
std::vector<TClassNode> TClassCheckTree::Nodes() const
{
    std::vector<TClassNode> nodes;
    // The iterator takes only a non-const tree; nothing is changed through it.
    for (QTreeWidgetItemIterator it(const_cast<TClassCheckTree*>(this)); *it; ++it) {
        QTreeWidgetItem* parent = (*it)->parent();
        nodes.push_back({(*it)->data(0, Qt::UserRole).toString(), parent ? parent->data(0, Qt::UserRole).toString() : QString(),
                         (*it)->checkState(0) == Qt::Checked});
    }
    return nodes;
}

bool TClassCheckTree::HasChecked() const
{
    for (const TClassNode& node : Nodes())
        if (node.checked) return true;
    return false;
}

TSqlCondition TClassCheckTree::Condition(const QString& unitColumn) const { return UnitClassCondition(Nodes(), m_variant, unitColumn); }

// Setting the state raises itemChanged, so the change takes the same path as a click. The first
// node with the id is used, so "-3" reaches just the first "未分类". False means no such class.
bool TClassCheckTree::SetClassChecked(const QString& classNo, bool checked)
{
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == classNo) {
            (*it)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
            return true;
        }
    return false;
}

} // namespace orvia::modules::customers
