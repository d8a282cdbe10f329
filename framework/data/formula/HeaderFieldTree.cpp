/*
 * Turns a bracketed list of names into a tree, edits that tree by position paths, and writes it
 * back as text or as leaf paths. The edits pass names through checkedName before they store them,
 * because a bracket inside a name would be read as structure by Parse. Paths are plain positions
 * and nodes live by value in vectors, so an edit can make paths and node pointers held by a caller
 * stale.
 */
#include "framework/data/formula/HeaderFieldTree.h"

#include "platform/core/Exceptions.h"

#include <algorithm>

namespace orvia {

THeaderFieldTree THeaderFieldTree::Parse(const QString& fieldNameList)
{
    // A name followed by "[" opens a group; a name followed by "]" is a leaf;
    // a "]" with no name before it closes the innermost group.
    THeaderFieldTree tree;
    // The groups still open, innermost last. The pointers stay valid because nodes are added only
    // below the innermost open group, never to a vector that holds an open one.
    std::vector<Node*> open;
    QString name;
    int depth = 0;
    const auto add = [&](const QString& text) -> Node& {
        std::vector<Node>& siblings = open.empty() ? tree.m_roots : open.back()->Children;
        siblings.push_back(Node{text, {}});
        return siblings.back();
    };
    for (const QChar c : fieldNameList) {
        // At depth 0 the next character starts a new top node. For A[B][C], whose group name has
        // no bracket before it, this drops A from the open groups, so C becomes a top node.
        if (depth == 0)
            open.clear();
        if (c == u'[') {
            // In [A[B][C]][D] the second "[" finds the name A and opens it; the "[" before C finds
            // no name and just raises the depth.
            if (!name.isEmpty())
                open.push_back(&add(name));
            name.clear();
            ++depth;
        } else if (c == u']') {
            if (!name.isEmpty())
                add(name);
            else if (!open.empty())
                open.pop_back();
            name.clear();
            --depth;
        } else {
            name += c;
        }
    }
    return tree;
}

namespace {

void serialise(const THeaderFieldTree::Node& node, QString& text)
{
    text += u'[' + node.Name;
    for (const auto& child : node.Children)
        serialise(child, text);
    text += u']';
}

void leaves(const THeaderFieldTree::Node& node, const QString& prefix, QStringList& paths)
{
    const QString path = prefix.isEmpty() ? node.Name : prefix + u'|' + node.Name;
    if (node.Children.empty())
        paths << path;
    for (const auto& child : node.Children)
        leaves(child, path, paths);
}

int depthOf(const std::vector<THeaderFieldTree::Node>& nodes)
{
    int deepest = 0;
    for (const auto& node : nodes)
        deepest = std::max(deepest, 1 + depthOf(node.Children));
    return deepest;
}

} // namespace

QString THeaderFieldTree::Text() const
{
    QString text;
    for (const Node& node : m_roots)
        serialise(node, text);
    return text;
}

QStringList THeaderFieldTree::LeafPaths() const
{
    QStringList paths;
    for (const Node& node : m_roots)
        leaves(node, QString(), paths);
    return paths;
}

int THeaderFieldTree::Depth() const
{
    return depthOf(m_roots);
}

const THeaderFieldTree::Node* THeaderFieldTree::At(const Path& path) const
{
    // The cast only shares the walk; at changes nothing itself, and the caller gets a const node.
    return const_cast<THeaderFieldTree*>(this)->at(path);
}

THeaderFieldTree::Node* THeaderFieldTree::at(const Path& path)
{
    std::vector<Node>* level = &m_roots;
    // Stays null for an empty path, so the tree itself is never answered as a node.
    Node* node = nullptr;
    for (const int i : path) {
        if (i < 0 || size_t(i) >= level->size())
            return nullptr;
        node = &(*level)[size_t(i)];
        level = &node->Children;
    }
    return node;
}

std::optional<QString> THeaderFieldTree::NameRefused(const QString& name)
{
    if (name.contains(u'[') || name.contains(u']'))
        return QStringLiteral("字段名称中不能含有字符:‘[’和‘]’");
    if (name.trimmed().isEmpty())
        return QStringLiteral("字段名称不能为空。");
    return std::nullopt;
}

namespace {

QString checkedName(const QString& name)
{
    if (const auto refused = THeaderFieldTree::NameRefused(name))
        throw Exception(*refused);
    // Outer blanks are cut here, so an edited name is stored trimmed, while Parse keeps names as
    // written.
    return name.trimmed();
}

} // namespace

THeaderFieldTree::Path THeaderFieldTree::AddRoot(const QString& name)
{
    m_roots.push_back(Node{checkedName(name), {}});
    // The braces build a path with one position, not a vector of that size.
    return {int(m_roots.size()) - 1};
}

THeaderFieldTree::Path THeaderFieldTree::AddChild(const Path& parent, const QString& name)
{
    // Checked before the parent is looked up, so a refused name leaves the tree untouched and its
    // message comes first.
    const QString checked = checkedName(name);
    Node* node = at(parent);
    if (!node)
        throw Exception(QStringLiteral("请先选择一个字段。"));
    // A leaf that gets its first child becomes a group: LeafPaths then lists the child in its
    // place.
    node->Children.push_back(Node{checked, {}});
    Path path = parent;
    path.push_back(int(node->Children.size()) - 1);
    return path;
}

void THeaderFieldTree::Rename(const Path& path, const QString& name)
{
    const QString checked = checkedName(name);
    // A path that leads nowhere is ignored, but a refused name still raises.
    if (Node* node = at(path))
        node->Name = checked;
}

void THeaderFieldTree::Remove(const Path& path)
{
    if (path.empty() || !at(path))
        return;
    // at(path) has already proved every position valid, so the parent exists and the erase stays
    // in range. Later siblings move down by one: after {0} is removed, the former {1} is {0}.
    std::vector<Node>& siblings = path.size() == 1 ? m_roots : at(Path(path.begin(), path.end() - 1))->Children;
    siblings.erase(siblings.begin() + path.back());
}

} // namespace orvia
