// The header field tree of dynamic reports: the bracketed list to leaf paths
// and back, and the edits of the tree's dialog.

#include "framework/data/formula/HeaderFieldTree.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

using namespace orvia;

namespace {

// A node with children has no path of its own: "[A[B][C]][D]" gives A|B, A|C and D, while a
// childless D stands as itself. Text() must give the list back unchanged, so parsing and writing
// are held to be exact inverses, down to the empty list with depth 0.
TEST(HeaderFieldTree, ListsReadToLeafPathsAndBack)
{
    const struct {
        const char* list;
        const char* paths;
        int depth;
    } cases[] = {
        {"[A[B][C]][D]", "A|B,A|C,D", 2},
        {"[收入[本月][累计]][支出]", "收入|本月,收入|累计,支出", 2},
        {"[A[B[C]]]", "A|B|C", 3},
        {"[A]", "A", 1},
        {"", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const THeaderFieldTree tree = THeaderFieldTree::Parse(QString::fromUtf8(c.list));
        EXPECT_EQ(tree.LeafPaths().join(u','), QString::fromUtf8(c.paths));
        EXPECT_EQ(tree.Depth(), c.depth);
        EXPECT_EQ(tree.Text(), QString::fromUtf8(c.list));
    }
}

TEST(HeaderFieldTree, EditsChangeTheTreeAndRefuseBracketsAndBlankNames)
{
    THeaderFieldTree tree = THeaderFieldTree::Parse(QStringLiteral("[A[B][C]][D]"));
    // Nodes are addressed by child positions from the root, counted from zero: {0, 0} is B under
    // A. The name is trimmed before it is stored, so " B2 " goes in as B2.
    tree.Rename({0, 0}, QStringLiteral(" B2 "));
    EXPECT_EQ(tree.Text(), QStringLiteral("[A[B2][C]][D]"));
    tree.AddChild({1}, QStringLiteral("E")); // a leaf becomes a parent
    EXPECT_EQ(tree.LeafPaths(), QStringList({"A|B2", "A|C", "D|E"}));
    tree.Remove({0}); // its children go with it
    EXPECT_EQ(tree.Text(), QStringLiteral("[D[E]]"));

    for (const char* name : {"x[y", "z]", "", "   "}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(tree.AddRoot(QString::fromLatin1(name)), Exception);
        EXPECT_THROW(tree.Rename({0}, QString::fromLatin1(name)), Exception);
    }
    // The eight refused edits above must leave the tree as it was, so a name is checked before
    // anything changes.
    EXPECT_EQ(tree.Text(), QStringLiteral("[D[E]]"));

    THeaderFieldTree empty;
    empty.AddRoot(QStringLiteral("收入"));
    EXPECT_EQ(empty.Text(), QStringLiteral("[收入]"));
}

} // namespace
