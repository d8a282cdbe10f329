#pragma once
// The header fields of a dynamic report with value columns of its own: a
// bracketed tree of names kept in TAF220.FieldNameList, such as
// [收入[本月][累计]][支出] (收入 with the children 本月 and 累计, then the leaf
// 支出). Each leaf is one value column per month, titled by its path
// ("收入|本月"). Names hold no bracket and are never blank: a blank name
// would be written "[]" and read back as the end of a group.
//
//     THeaderFieldTree tree = THeaderFieldTree::Parse("[A[B][C]][D]");
//     tree.LeafPaths();          // A|B, A|C, D
//     tree.Depth();              // 2
//     tree.Text();               // "[A[B][C]][D]"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace orvia {

class THeaderFieldTree {
public:
    struct Node {
        QString Name;
        std::vector<Node> Children;
    };

    static THeaderFieldTree Parse(const QString& fieldNameList);
    // The list text of the tree (what FieldNameList stores).
    QString Text() const;
    // One path per leaf, top to bottom, names joined by "|".
    QStringList LeafPaths() const;
    // The deepest nesting (0 for an empty tree).
    int Depth() const;
    bool IsEmpty() const { return m_roots.empty(); }

    // A node by its path of child positions from the top ({0, 1}: the second child of the first top node).
    using Path = std::vector<int>;
    const Node* At(const Path& path) const;
    // The message refusing a name; nullopt when it may be used.
    static std::optional<QString> NameRefused(const QString& name);
    // Each edit raises orvia::Exception with that message for a refused name,
    // and answers the path of the node it made or changed.
    Path AddRoot(const QString& name);
    Path AddChild(const Path& parent, const QString& name);
    void Rename(const Path& path, const QString& name);
    // The node and all its descendants.
    void Remove(const Path& path);

    const std::vector<Node>& Roots() const { return m_roots; }

private:
    Node* at(const Path& path);
    std::vector<Node> m_roots;
};

} // namespace orvia
