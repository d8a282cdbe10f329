#pragma once
// Which rows of a picker's row set are candidates: the typed text (a substring
// of the row's search key, Latin letters without case), the in-use flag, the
// only IDs offered, the IDs already chosen, a tree node ("/ID/" in the row's
// path, so 12 never matches 112), values of narrowing fields, and a test of the
// picker's own. Every part is a set or a text, never a filter expression.

#include "framework/dialogs/pick/PickRowSet.h"

#include <QSet>
#include <functional>
#include <vector>

namespace orvia::pick {

class PickFilter {
public:
    QString Text;
    bool ShowStopped = false;
    // Empty: every ID.
    QSet<QString> MarkedIds;
    QSet<QString> ExcludedIds;
    // The node whose rows are wanted; empty, or the "all" node, for no node.
    QString PathNode;
    // The field holding the row's path ("NoPath"); the node matches when the path
    // holds "/node/". With PathIsKey the field holds the node's ID itself.
    QString PathField = QStringLiteral("NoPath");
    bool PathIsKey = false;
    // The node's own rows only: the path ends with "/node/" (not those below it).
    bool PathDirect = false;
    // PathNode is a whole path the row's path must begin with.
    bool PathIsPrefix = false;
    // field -> the values a row must hold one of (an empty set: no narrowing).
    std::vector<std::pair<QString, QSet<QString>>> ValueSets;
    std::function<bool(const PickRowSet&, int)> Accept;

    bool Matches(const PickRowSet& rows, int row) const;
    // The candidate rows in row-set order.
    std::vector<int> Apply(const PickRowSet& rows) const;

    // "/12/" for the node 12.
    static QString PathSegment(const QString& node);
    // The trimmed text upper-cased as the search keys are.
    static QString Needle(const QString& text);

private:
    struct Prepared {
        QString needle;
        QString segment;
        int pathColumn = -1;
        std::vector<std::pair<int, const QSet<QString>*>> sets;
    };
    Prepared prepare(const PickRowSet& rows) const;
    bool matches(const PickRowSet& rows, int row, const Prepared& p) const;
};

} // namespace orvia::pick
