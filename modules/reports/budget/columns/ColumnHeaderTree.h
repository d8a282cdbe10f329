#pragma once
// The header groups a report's column names hold ("A|B|C": the column C
// under the group B under A), as the column window offers them for a
// parent: one node per title (a title met again anywhere is the same
// node), numbered in the order met, with paths of numbers and of titles.

#include <QString>
#include <QStringList>
#include <vector>

namespace orvia::modules::budget {

struct HeaderNode {
    QString id, name, pid, noPath, namePath;
};

// The nodes of the names, taken in their order (the columns' ListSn).
std::vector<HeaderNode> BuildHeaderTree(const QStringList& columnNames);
// The full name of a column titled `title` under the group of the title path ("/A/B/" and "C" give "A|B|C").
QString ComposeColumnName(const QString& groupNamePath, const QString& title);

} // namespace orvia::modules::budget
