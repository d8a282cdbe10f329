#pragma once
// The column headings of a column-list statement, read from its text
// "[期初数][本年[本月][累计]]": a bracket pair holding only a name is a figure
// column (a leaf), one holding a name and further pairs a heading over them.
// Leaves are numbered 1, 2, ... from the left; that number is the column of
// a stored figure.

#include <QString>
#include <vector>

namespace orvia::modules::statements {

struct StatementHeaderNode {
    int id = 0;        // from 1 in reading order
    int level = 1;     // 1 at the top
    QString name;
    bool leaf = false;
    int parent = 0;    // 0 at the top
    QString path;      // "|1|4|": the enclosing headings, outermost first; empty at the top
    int beginCol = 0;  // the first leaf's offset within the parent
    int rowSpan = 1;   // heading rows the node covers
    int colSpan = 1;   // leaf columns it covers
    int firstCol = 0;  // offset of its first leaf from the first figure column
};

struct StatementHeaderTree {
    std::vector<StatementHeaderNode> nodes;
    int depth = 1;  // heading rows
    int leaves = 0; // figure columns

    // Raises for text outside brackets or brackets that do not pair.
    static StatementHeaderTree Parse(const QString& columnList);
};

} // namespace orvia::modules::statements
