/*
 * Loads, narrows and walks the system tree inside a folding frame. The frame's data set and tree
 * nodes hold all the state, and these functions keep none of their own. A window loads first, then
 * filters, then adds the node without a system, since that node is built from the rows left by the
 * filter. Choosing a start node comes last, when the tree is complete.
 */
#include "modules/system/config/ProductSystemTree.h"

#include "framework/controls/TNavigateTreeView.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

#include <limits>

namespace orvia::modules::system {

namespace {

// Passed to LoadSystems in place of the operator, so the operator's own rights do not narrow the
// tree.
constexpr int SuperUser = 1;

// Nodes are searched in tree order and the first match wins; -1 stands for no match, which the
// callers test as below zero.
int nodeOfSystem(TSigleNaviTreeView& tree, const QString& id)
{
    for (int n : tree.Nodes().itemOrder())
        if (tree.GetNodeValue(n) == id) return n;
    return -1;
}

} // namespace

void LoadProductSystems(TSystemFoldingFrame& frame, const QString& productList, int kind)
{
    // Closed, the rows are read again: systems started or stopped meanwhile show.
    frame.TreeView_System->DataSet().Close();
    frame.LoadSystems(SuperUser, productList, kind);
}

void KeepProductSystems(TSystemFoldingFrame& frame, const QSet<QString>& ids)
{
    // This first entry keeps the list filled, so an empty set still gives a well-formed filter
    // instead of "ID in ()".
    QStringList quoted{sql::quotedLiteral(QString())};
    for (const QString& id : ids) quoted << sql::quotedLiteral(id);
    frame.SetFrameData(QStringLiteral("ID in (%1)").arg(quoted.join(u',')));
}

void AddUnsystemNode(TSystemFoldingFrame& frame, const QString& caption)
{
    TSigleNaviTreeView& tree = *frame.TreeView_System;
    if (tree.AddRootNode) return;
    // The tree is filled from its rows as filtered now, with the one row more.
    TADODataSet& systems = tree.DataSet();
    const char* const names[] = {"ID", "Code", "Name", "PID", "NoPath"};
    TClientDataSet rows;
    for (const char* n : names) rows.FieldDefs().Add(QString::fromLatin1(n), ftString, 200);
    rows.FieldDefs().Add(QStringLiteral("ListSn"), ftInteger, 0);
    rows.CreateDataSet();
    // A column the source rows lack is copied as null, so the row layout stays the same whatever
    // the query returned.
    auto value = [&](const char* n) {
        const TField* f = systems.FindField(QString::fromLatin1(n));
        return f ? f->Value() : Variant::null();
    };
    for (systems.First(); !systems.Eof(); systems.Next())
        rows.AppendRecord({value("ID"), value("Code"), value("Name"), value("PID"), value("NoPath"), value("ListSn")});
    // No PID makes it a top node, and the largest int as ListSn cannot be exceeded by a system's
    // number.
    rows.AppendRecord({Variant(QString::fromUtf16(UnsystemNode)), Variant::null(), Variant(caption), Variant::null(),
                       Variant(QStringLiteral("/-1/")), Variant(int64_t(std::numeric_limits<int>::max()))});
    tree.FillFromRows(rows);
}

QStringList ProductSystemNodes(TSystemFoldingFrame& frame)
{
    QStringList out;
    for (int n : frame.TreeView_System->Nodes().itemOrder()) out << frame.TreeView_System->GetNodeValue(n);
    return out;
}

QString ProductSystemParent(TSystemFoldingFrame& frame, const QString& id)
{
    TSigleNaviTreeView& tree = *frame.TreeView_System;
    const int n = nodeOfSystem(tree, id);
    const int parent = n < 0 ? -1 : tree.Nodes()[n].Parent;
    return parent < 0 ? QString() : tree.GetNodeValue(parent);
}

bool SelectProductSystem(TSystemFoldingFrame& frame, const QString& id)
{
    TSigleNaviTreeView& tree = *frame.TreeView_System;
    const int n = nodeOfSystem(tree, id);
    if (n < 0) return false;
    // Every ancestor is opened up to the top, or the chosen node could sit inside a closed branch.
    for (int p = tree.Nodes()[n].Parent; p >= 0; p = tree.Nodes()[p].Parent) tree.expand(tree.treeModel()->indexOf(p));
    tree.setCurrentIndex(tree.treeModel()->indexOf(n));
    return true;
}

QString ChooseSystemNode(TSystemFoldingFrame& frame, const QString& previous)
{
    TSigleNaviTreeView& tree = *frame.TreeView_System;
    const std::vector<int> order = tree.Nodes().itemOrder();
    if (order.empty()) return {};
    int chosen = previous.isEmpty() ? -1 : nodeOfSystem(tree, previous);
    if (chosen < 0) {
        if (order.size() < 2) {
            chosen = order.front();
        } else {
            // With nodes 0, 5 and 7 in order, where 7 is a child of 5, the second node is 5 and
            // the choice falls on 7.
            const int second = order.at(1);
            chosen = tree.Nodes().HasChildren(second) ? tree.Nodes()[second].Children.front() : second;
        }
    }
    const QString id = tree.GetNodeValue(chosen);
    SelectProductSystem(frame, id);
    return id;
}

} // namespace orvia::modules::system
