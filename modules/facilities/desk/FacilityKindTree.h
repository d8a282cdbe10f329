#pragma once
// The kinds of facilities and their classes as one tree: a kind's node is
// "Kind" and its number, a class hangs under its parent; each node carries
// its ID, path and kind. Ticked nodes stay ticked across a reload.

#include <QString>
#include <QStringList>

namespace orvia {
class TADOConnection;
class TNavigateTreeView;
class TSigleNaviTreeView;
}

namespace orvia::modules::facilities {

// Fills the navigation tree with the kind's nodes (every kind when empty), by path and
// order, with check boxes and without root or unassigned nodes; a node's path is the
// one its facilities' paths begin with. No check event is raised.
void LoadFacilityKindTree(TSigleNaviTreeView& tree, TADOConnection& connection, const QString& kindNo = {});
// The kind of a node of that tree: the number after "Kind" at the head of its path.
QString FacilityNodeKind(const TNavigateTreeView& tree, int node);
// The paths of the ticked nodes, which the facilities under them have as the head of theirs.
QStringList TickedFacilityPaths(const TNavigateTreeView& tree);

} // namespace orvia::modules::facilities
