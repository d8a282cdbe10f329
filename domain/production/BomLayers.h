#pragma once
// How many component levels lie below a product, over component links read
// once: 0 without components, 1 when no component counts as a made level,
// else one more than the deepest component that does. Every component is
// walked for cycles, whether it counts as a level or not: a product that
// contains itself at any depth is a cycle, reported with its path.
//
// The client's layer routine and the data server's bill-of-materials checks
// share this one definition.

#include "platform/core/Exceptions.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace orvia {

// A cycle of component links; `path` runs from the first product back to itself.
class EBomCycle : public Exception {
public:
    explicit EBomCycle(const QStringList& path);
    QStringList path;
};

namespace production {

using BomLinks = QHash<QString, QStringList>; // parent -> its components

class BomLayers {
public:
    // `counts` tells whether a component adds a level of its own (a part or a finished product).
    BomLayers(const BomLinks& links, std::function<bool(const QString&)> counts);

    // The levels below the product; raises EBomCycle.
    int depth(const QString& product);
    // Every product walked so far with its levels.
    const QHash<QString, int>& depths() const { return m_depths; }
    // The products whose bills contain the product at any depth (the product itself not among them).
    static QSet<QString> ancestors(const BomLinks& links, const QString& product);

private:
    const BomLinks& m_links;
    std::function<bool(const QString&)> m_counts;
    QHash<QString, int> m_depths;
    QSet<QString> m_onPath;
    QStringList m_path;
};

} // namespace production
} // namespace orvia
