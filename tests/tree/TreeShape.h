#pragma once
// Writes a tree's shape as text ("A(A1,A2),B") for the tests.

#include "platform/ui/tree/TreeNodes.h"

#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace orvia::test {

inline QString shapeOf(const TTreeNodes& nodes, const std::vector<int>& level)
{
    QStringList parts;
    for (int n : level) {
        QString part = nodes[n].Text;
        if (!nodes[n].Children.empty())
            part += QLatin1Char('(') + shapeOf(nodes, nodes[n].Children) + QLatin1Char(')');
        parts << part;
    }
    return parts.join(QLatin1Char(','));
}

inline QString shapeOf(const TTreeNodes& nodes) { return shapeOf(nodes, nodes.Roots()); }

// States in item order, as digits (-1 written as "-").
inline QString statesOf(const TTreeNodes& nodes)
{
    QString out;
    for (int n : nodes.itemOrder())
        out += nodes[n].State == csNoBox ? QStringLiteral("-") : QString::number(int(nodes[n].State));
    return out;
}

} // namespace orvia::test
