/*
 * Counts component levels downward from a product and collects the products above it. depth
 * recurses depth first: m_depths keeps finished results, so a shared component is walked once,
 * while m_path and m_onPath hold the products still open. ancestors is static and works on the
 * links alone.
 */
#include "domain/production/BomLayers.h"

namespace orvia {

EBomCycle::EBomCycle(const QStringList& p)
    : Exception(QStringLiteral("物料清单中有循环引用：%1").arg(p.join(QStringLiteral(" → ")))), path(p)
{
}

namespace production {

// The links are held by reference, so they must outlive this object.
BomLayers::BomLayers(const BomLinks& links, std::function<bool(const QString&)> counts) : m_links(links), m_counts(std::move(counts)) {}

int BomLayers::depth(const QString& product)
{
    if (auto known = m_depths.constFind(product); known != m_depths.constEnd()) return *known;
    if (m_onPath.contains(product)) {
        // With A, B, C open and B met again, the lead-in A is cut and the path reads B, C, B.
        QStringList cycle = m_path.mid(m_path.indexOf(product));
        cycle << product;
        throw EBomCycle(cycle);
    }
    const auto found = m_links.constFind(product);
    if (found == m_links.constEnd() || found->isEmpty()) return m_depths[product] = 0;
    m_path << product;
    m_onPath.insert(product);
    // Components that do not count still leave 1; a counted component of depth 1 gives 2.
    int result = 1;
    for (const QString& component : *found) {
        // A bought component is walked too: a cycle through it is still a cycle.
        const int below = depth(component);
        if (m_counts(component)) result = std::max(result, below + 1);
    }
    // Closing the product lets another branch reach it again without being taken for a cycle.
    m_onPath.remove(product);
    m_path.removeLast();
    return m_depths[product] = result;
}

QSet<QString> BomLayers::ancestors(const BomLinks& links, const QString& product)
{
    QHash<QString, QStringList> parents;
    for (auto it = links.constBegin(); it != links.constEnd(); ++it)
        for (const QString& component : it.value()) parents[component] << it.key();
    QSet<QString> out;
    QStringList todo{product};
    while (!todo.isEmpty()) {
        const QString at = todo.takeLast();
        // Skipping parents already collected also ends the walk when the links run in a circle.
        for (const QString& parent : parents.value(at))
            if (parent != product && !out.contains(parent)) {
                out.insert(parent);
                todo << parent;
            }
    }
    return out;
}

} // namespace production
} // namespace orvia
