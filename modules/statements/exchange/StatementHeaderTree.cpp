/*
 * Reads a bracketed column list into a flat vector of headings and figure columns, with the spans
 * and offsets needed to lay them out. One scan creates the nodes in reading order; two later
 * passes work on the finished vector, because the depth and a heading's leaves are known only at
 * the end.
 */
#include "modules/statements/exchange/StatementHeaderTree.h"

#include "platform/core/Exceptions.h"

namespace orvia::modules::statements {

StatementHeaderTree StatementHeaderTree::Parse(const QString& columnList)
{
    StatementHeaderTree tree;
    std::vector<int> open; // the headings enclosing the scan
    QString name;
    // True while the last bracket's kind is undecided: another "[" makes it a heading, a "]" makes
    // it a leaf.
    bool pending = false;
    const auto fail = [&] { throw Exception(QStringLiteral("报表栏目“%1”格式不正确。").arg(columnList)); };
    const auto add = [&](bool leaf) {
        StatementHeaderNode n;
        n.id = int(tree.nodes.size()) + 1;
        n.level = int(open.size()) + 1;
        n.name = name.trimmed();
        n.leaf = leaf;
        n.parent = open.empty() ? 0 : open.back();
        if (!open.empty()) {
            n.path = QStringLiteral("|");
            for (const int id : open) n.path += QString::number(id) + u'|';
        }
        tree.nodes.push_back(n);
        if (leaf) ++tree.leaves;
        return n.id;
    };
    for (const QChar c : columnList) {
        if (c == u'[') {
            if (pending) open.push_back(add(false));
            else if (!name.trimmed().isEmpty()) fail();
            name.clear();
            pending = true;
            tree.depth = std::max(tree.depth, int(open.size()) + 1);
        } else if (c == u']') {
            if (pending) add(true);
            else if (open.empty()) fail();
            else open.pop_back();
            name.clear();
            pending = false;
        } else if (pending) {
            name += c;
        } else if (!c.isSpace()) {
            fail(); // text outside a pair
        }
    }
    if (!open.empty() || pending) fail();
    // Spans, then each node's place under its parent and from the first figure column.
    for (StatementHeaderNode& n : tree.nodes) {
        if (n.leaf) {
            // A leaf reaches down to the last heading row: at level 1 of depth 2 it covers 2 rows.
            n.rowSpan = tree.depth - n.level + 1;
            n.colSpan = 1;
            continue;
        }
        // The bars on both sides keep id 1 from matching inside "|11|".
        const QString key = u'|' + QString::number(n.id) + u'|';
        n.colSpan = 0;
        for (const StatementHeaderNode& m : tree.nodes)
            if (m.leaf && m.path.contains(key)) ++n.colSpan;
        n.rowSpan = 1;
    }
    // Parents precede their children, so a parent's firstCol is ready here. In "[A][B[C][D]]" B
    // starts at 1 and D at 1 + 1 = 2.
    for (StatementHeaderNode& n : tree.nodes) {
        n.beginCol = 0;
        for (const StatementHeaderNode& m : tree.nodes)
            if (m.parent == n.parent && m.id < n.id) n.beginCol += m.colSpan;
        n.firstCol = n.beginCol + (n.parent ? tree.nodes[size_t(n.parent - 1)].firstCol : 0);
    }
    return tree;
}

} // namespace orvia::modules::statements
