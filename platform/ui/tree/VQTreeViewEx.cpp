/*
 * Runs one tree in two modes held in m_selectType: 0 works with the selected row, 1 with check
 * boxes. FillTree gives out boxes by that mode and by LimitIDs, so both have to be set before it
 * runs. IDs are then read and set through the same methods in either mode. Selectable holds the
 * rule for which rows may be selected, and the colours and arrow keys follow it.
 */
#include "platform/ui/tree/VQTreeViewEx.h"

#include "platform/core/CommaText.h"
#include "platform/db/DataSet.h"

#include <QKeyEvent>
#include <QSet>
#include <unordered_map>

namespace orvia {

TVQTreeViewEx::TVQTreeViewEx(QWidget* parent) : TDBTreeView(parent)
{
    Nodes().Rule = TCheckRule::Select;
    OnChanging = [this](int node) { return Selectable(node); };
    treeModel()->OnGetNodeColors = [this](const TTreeNode& node, QColor& text, QColor&) {
        // The hook is given the node but Selectable needs its index, so the index is looked up by
        // ID.
        if (m_selectType == 0 && !Selectable(Nodes().FindNodeByID(node.ID))) text = QColor(128, 128, 128);
    };
}

void TVQTreeViewEx::SetSelectType(int type)
{
    // Any value other than 1 counts as 0.
    m_selectType = type == 1 ? 1 : 0;
    SetCheckBoxes(m_selectType == 1);
}

bool TVQTreeViewEx::Selectable(int node) const
{
    const TTreeNodes& nodes = treeModel()->nodes();
    // A negative index means no node; it passes here and never reaches the lookups below.
    if (node < 0) return true;
    if (!CanSelectParents && nodes.HasChildren(node)) return false;
    return LimitIDs.isEmpty() || TTreeNodes::InIDList(nodes[node].ID, LimitIDs);
}

void TVQTreeViewEx::FillTree()
{
    if (!DataSet || !DataSet->Active()) return;
    const auto rows = treeRowsFromDataSet(*DataSet, IDField, PIDField, DisplayField);
    std::unordered_map<QString, Variant> order;
    if (!SortField.isEmpty()) {
        const int id = DataSet->FieldByName(IDField).Index(), sort = DataSet->FieldByName(SortField).Index();
        // When an ID occurs twice, emplace keeps the sort value of its first row.
        for (int r = 0; r < DataSet->RecordCount(); ++r)
            order.emplace(DataSet->ValueAt(r, id).toStringOr(QString()).trimmed(), DataSet->ValueAt(r, sort));
    }
    treeModel()->rebuild([&](TTreeNodes& nodes) {
        nodes.Rule = TCheckRule::Select;
        // Parents are found wherever their rows are; a missing one makes a root.
        nodes.Build(rows, TTreeNodes::Link::ByParentKey);
        if (!order.empty())
            nodes.SortSiblings([&](int a, int b) { return Variant::compare(order[nodes[a].ID], order[nodes[b].ID]) < 0; });
        if (m_selectType != 1) {
            nodes.SetAllStates(csNoBox);
            return;
        }
        // Boxes go to the listed IDs themselves, not to their subtrees. With 12 below 1, 121 below
        // 12 and a limit of 121, this loop gives only 121 a box, and the next gives one to 12 and
        // 1. The climb may stop at an ancestor that has a box, since that one's own ancestors are
        // served by its turn or by an earlier climb.
        for (int n = 0; n < nodes.Count(); ++n)
            nodes.SetState(n, LimitIDs.isEmpty() || TTreeNodes::InIDList(nodes[n].ID, LimitIDs) ? csUnchecked : csNoBox);
        // A node with a box gives its box-less ancestors one.
        for (int n = 0; n < nodes.Count(); ++n)
            if (nodes[n].State != csNoBox)
                for (int p = nodes[n].Parent; p >= 0 && nodes[p].State == csNoBox; p = nodes[p].Parent)
                    nodes.SetState(p, csUnchecked);
    });
}

QStringList TVQTreeViewEx::listed(const QString& ids) const { return fromCommaText(ids); }

QString TVQTreeViewEx::collect(bool roots) const
{
    const TTreeNodes& nodes = treeModel()->nodes();
    if (m_selectType != 1) {
        // In selection mode the result is the one selected ID, whether roots or leaves were asked
        // for.
        const int n = SelectedNode();
        return n < 0 ? QString() : nodes[n].ID;
    }
    QStringList ids;
    for (int n : nodes.itemOrder()) {
        if (nodes[n].State != csChecked) continue;
        // For roots, a checked node counts when its parent is not fully checked; otherwise only
        // nodes without children count. If 1 and its leaves 11 and 12 are checked, the first way
        // gives 1 and the second 11,12.
        const bool take = roots ? (nodes[n].Parent < 0 || nodes[nodes[n].Parent].State != csChecked) : !nodes.HasChildren(n);
        if (take) ids << nodes[n].ID;
    }
    return ids.join(QLatin1Char(','));
}

QString TVQTreeViewEx::GetSelectedIDs() const { return collect(false); }

QString TVQTreeViewEx::GetCheckedRootIDs() const { return collect(true); }

void TVQTreeViewEx::SetSelectedIDs(const QString& ids)
{
    const QStringList list = listed(ids);
    const QSet<QString> wanted(list.begin(), list.end());
    TTreeNodes& nodes = Nodes();
    for (int n : nodes.itemOrder()) {
        if (!wanted.contains(nodes[n].ID)) continue;
        if (m_selectType != 1) {
            setCurrentIndex(treeModel()->indexOf(n));
        } else if (nodes[n].State != csNoBox) {
            // The check is set on this node alone and only the ancestors are recomputed, while
            // SetCheckedIDs also spreads it down the subtree.
            nodes.SetState(n, csChecked);
            nodes.RecomputeUp(n);
        }
    }
    treeModel()->statesChanged();
}

void TVQTreeViewEx::SetCheckedIDs(const QString& ids)
{
    TTreeNodes& nodes = Nodes();
    if (m_selectType != 1) {
        selectionModel()->clearSelection();
    } else {
        // Nodes without a box keep having none.
        for (int n = 0; n < nodes.Count(); ++n)
            if (nodes[n].State != csNoBox) nodes.SetState(n, csUnchecked);
    }
    const QStringList list = listed(ids);
    const QSet<QString> wanted(list.begin(), list.end());
    for (int n : nodes.itemOrder()) {
        if (!wanted.contains(nodes[n].ID)) continue;
        if (m_selectType != 1)
            setCurrentIndex(treeModel()->indexOf(n));
        else
            nodes.CheckNode(n, true);
    }
    treeModel()->statesChanged();
}

void TVQTreeViewEx::keyPressEvent(QKeyEvent* event)
{
    // Without selectable parents the arrows go from leaf to leaf.
    if (!CanSelectParents && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)) {
        const TTreeNodes& nodes = treeModel()->nodes();
        const std::vector<int> order = nodes.itemOrder();
        const int current = SelectedNode();
        auto it = std::find(order.begin(), order.end(), current);
        const int step = event->key() == Qt::Key_Down ? 1 : -1;
        // With no current row the start lies just outside the list, at -1 for Down and at the size
        // for Up, so the first step lands on the first or last node.
        std::ptrdiff_t i = it == order.end() ? (step > 0 ? -1 : std::ptrdiff_t(order.size())) : it - order.begin();
        for (i += step; i >= 0 && i < std::ptrdiff_t(order.size()); i += step)
            if (Selectable(order[size_t(i)])) {
                const int target = order[size_t(i)];
                // The order includes nodes in collapsed branches, so the target's ancestors are
                // opened before it becomes current.
                for (int p = nodes[target].Parent; p >= 0; p = nodes[p].Parent) expand(treeModel()->indexOf(p));
                setCurrentIndex(treeModel()->indexOf(target));
                break;
            }
        // The key is used up even when no selectable node lies that way; the selection then stays
        // where it was.
        event->accept();
        return;
    }
    TDBTreeView::keyPressEvent(event);
}

} // namespace orvia
