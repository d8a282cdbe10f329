/*
 * Turns bar-separated column names into a flat list in which a parent comes before its children,
 * and joins a group path and a title back into such a name.
 */
#include "modules/reports/budget/columns/ColumnHeaderTree.h"

namespace orvia::modules::budget {

std::vector<HeaderNode> BuildHeaderTree(const QStringList& columnNames)
{
    std::vector<HeaderNode> nodes;
    const auto find = [&](const QString& title) -> const HeaderNode* {
        for (const HeaderNode& n : nodes)
            if (n.name == title) return &n;
        return nullptr;
    };
    int counter = 0;
    for (const QString& name : columnNames) {
        const QStringList parts = name.split(u'|');
        for (int i = 0; i < parts.size(); ++i) {
            if (find(parts[i])) continue;
            const HeaderNode* parent = i > 0 ? find(parts[i - 1]) : nullptr;
            const QString id = QString::number(++counter);
            // The node is complete before push_back can move the vector, so parent is still valid
            // here. For "A|B", B gets id 2, pid 1, noPath "/1/2/" and namePath "/A/B/".
            nodes.push_back({id, parts[i], parent ? parent->id : QStringLiteral("-1"), (parent ? parent->noPath : QStringLiteral("/")) + id + u'/',
                             (parent ? parent->namePath : QStringLiteral("/")) + parts[i] + u'/'});
        }
    }
    return nodes;
}

QString ComposeColumnName(const QString& groupNamePath, const QString& title)
{
    QString group = QString(groupNamePath).replace(u'/', u'|');
    // The leading bar goes; the trailing one stays to join the title.
    if (!group.isEmpty()) group.remove(0, 1);
    return group + title.trimmed();
}

} // namespace orvia::modules::budget
