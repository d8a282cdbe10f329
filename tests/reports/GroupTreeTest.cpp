// The group tree built over result rows, and its three sorts.

#include "tests/reports/ReportRows.h"

#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::testing;

namespace {

const Variant Null = Variant::null();

// The first spelling met names the group, so "ABC" joins "abc". The group xyz comes up last in the
// rows and therefore stands first.
TEST(GroupTree, GroupsByValueTextBlindToCaseAndPutsNewChildrenFirst)
{
    BuiltReport r;
    r.rows = reportRows(QStringLiteral("Cust:s,Item:s"),
                        {{"abc", "A"}, {"ABC", "B"}, {"abc", "C"}, {"xyz", "D"}});
    r.build(QStringLiteral("Cust"));
    TGroupNode& root = r.root();
    EXPECT_EQ(childTexts(root), (QStringList{"xyz", "abc"}));
    TGroupNode& abc = BuiltReport::group(root, "ABC");
    EXPECT_EQ(childTexts(abc, r.rows.get(), "Item"), (QStringList{"C", "B", "A"}));
    // Numbering: the root takes count + 1, groups the numbers after it, rows their own ID.
    EXPECT_EQ(root.ID, 5);
    EXPECT_EQ(abc.ID, 6);
    EXPECT_EQ(BuiltReport::group(root, "xyz").ID, 7);
    EXPECT_EQ(abc.Child(0)->ID, 3);
    // Group levels count from 1 at the root, while rows all share the constant DetailLevel however
    // deep their group lies.
    EXPECT_EQ(root.GetLevel(), 1);
    EXPECT_EQ(abc.GetLevel(), 2);
    EXPECT_EQ(abc.Child(0)->GetLevel(), TRecordNode::DetailLevel);
    EXPECT_EQ(abc.Child(0)->GetNodeKind(), 2);
}

// Nulls go in front when ascending and to the end when descending. Numbers are ordered by value:
// as text, 10 would come before 2.5.
TEST(GroupTree, SortsRowsWithNullsFirstAndNegativesInNumericOrder)
{
    struct Case {
        const char* column;
        std::vector<Variant> values;
        bool ascending;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"V:i", {5, Null, -2, 0, -10}, true, {"", "-10", "-2", "0", "5"}},
        {"V:i", {5, Null, -2, 0, -10}, false, {"5", "0", "-2", "-10", ""}},
        {"V:f", {2.5, -0.25, 10.0}, true, {"-0.25", "2.5", "10"}},
        {"V:s", {"b", "A", Null, "c"}, true, {"", "A", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        BuiltReport r;
        std::vector<std::vector<Variant>> rows;
        // All rows carry the same group value, so they become siblings below one node and the sort
        // works on a single list.
        for (const Variant& v : c.values)
            rows.push_back({"g", v});
        r.rows = reportRows(QStringLiteral("G:s,") + c.column, rows);
        r.build(QStringLiteral("G"));
        SortNodeRows(r.root(), c.ascending, QStringLiteral("V"), *r.rows);
        EXPECT_EQ(childTexts(BuiltReport::group(r.root(), "g"), r.rows.get(), "V"), c.expected);
    }
}

TEST(GroupTree, SortsGroupsByAggregateWithNullsBetween)
{
    struct Case {
        std::vector<Variant> sums;
        bool ascending;
        QStringList expected;
    };
    // Ascending, a null sum falls between -1 and 3. That order happens to equal the built one, so
    // it is the descending case that shows groups moving.
    const std::vector<Case> cases = {
        {{3, Null, -1}, true, {"g2", "g1", "g0"}},
        {{3, Null, -1}, false, {"g0", "g1", "g2"}},
        {{Null, Null, Null}, true, {"g2", "g1", "g0"}}, // nothing to order: as built
    };
    for (const Case& c : cases) {
        BuiltReport r;
        std::vector<std::vector<Variant>> rows;
        for (size_t i = 0; i < c.sums.size(); ++i)
            rows.push_back({QStringLiteral("g%1").arg(i), c.sums[i]});
        r.rows = reportRows(QStringLiteral("G:s,V:i"), rows);
        r.aggregates.Add<TVariant>(QStringLiteral("V"));
        r.build(QStringLiteral("G"));
        SortGroupsByValue(r.root(), c.ascending, 0);
        EXPECT_EQ(childTexts(r.root()), c.expected);
        if (c.sums[0].isEmpty())
            continue;
        // The child list and ChildIndex are two views of the same nodes; a sort that moved only
        // one of them would leave lookups by position disagreeing.
        for (int i = 0; i < r.root().ChildIndex.Count(); ++i) // the index follows the new order
            EXPECT_EQ(r.root().ChildIndex.Node(i), r.root().Child(i));
    }
}

TEST(GroupTree, LevelSortOrdersByTextOrKeepsAPrescribedOrder)
{
    BuiltReport r;
    r.rows = reportRows(QStringLiteral("G:s,H:s"), {{"b", "y"}, {"A", "x"}, {"c", "z"}, {"b", "w"}});
    r.build(QStringLiteral("G,H"));
    // The level names the groups being ordered, not their parent: 2 orders the G groups below the
    // root, 3 the H groups below each G.
    SortGroupLevel(r.root(), true, 2);
    EXPECT_EQ(childTexts(r.root()), (QStringList{"A", "b", "c"}));
    SortGroupLevel(r.root(), false, 3);
    EXPECT_EQ(childTexts(BuiltReport::group(r.root(), "b")), (QStringList{"y", "w"}));
    SortGroupLevel(r.root(), false, 2);
    EXPECT_EQ(childTexts(r.root()), (QStringList{"c", "b", "A"}));

    BuiltReport fixed;
    fixed.rows = reportRows(QStringLiteral("G:s"), {{"b"}, {"a"}, {"c"}});
    fixed.build(QStringLiteral("G"));
    // With OrderFixed the texts are no longer compared. Ascending gives the order in which the
    // values first appeared in the rows, b, a, c, and descending gives its reverse.
    fixed.root().OrderFixed = true;
    const QStringList asBuilt = {"c", "a", "b"};
    SortGroupLevel(fixed.root(), true, 2);
    EXPECT_EQ(childTexts(fixed.root()), (QStringList{"b", "a", "c"})); // the index order, kept
    SortGroupLevel(fixed.root(), false, 2);
    EXPECT_EQ(childTexts(fixed.root()), asBuilt);
}

TEST(GroupTree, ExpandToDepthOpensLevelsAndClosesTheLast)
{
    BuiltReport r;
    r.rows = reportRows(QStringLiteral("G:s,H:s,K:s"), {{"a", "x", "1"}});
    r.build(QStringLiteral("G,H,K"));
    TGroupNode& g = BuiltReport::group(r.root(), "a");
    TGroupNode& h = BuiltReport::group(g, "x");
    TGroupNode& k = BuiltReport::group(h, "1");
    k.Expanded = true;
    // Depth 2 opens the root and g, the levels 1 and 2, and closes h at level 3. The walk ends
    // there, so the flag set on k beforehand survives.
    TRecordNode::ExpandToDepth(r.root(), 2);
    EXPECT_TRUE(r.root().Expanded);
    EXPECT_TRUE(g.Expanded);
    EXPECT_FALSE(h.Expanded);
    EXPECT_TRUE(k.Expanded); // deeper flags stay
}

TEST(GroupTree, ValuesOutsideTheArrayAreNullAndIgnored)
{
    TGroupNode g(QStringLiteral("x"), QStringLiteral("G"));
    // Two values make 0 and 1 the valid positions. Writing to position 2 is dropped without an
    // error, and reading at -1 or 2 gives null.
    g.SetValueCount(2);
    SetNodeValue(g, 1, 7);
    SetNodeValue(g, 2, 9);
    EXPECT_TRUE(g.GetValue(-1).isNull());
    EXPECT_TRUE(g.GetValue(2).isNull());
    EXPECT_EQ(g.GetValue(1).toInt(), 7);
    // Zeros fill both sides of the point, so numbers of different length line up as text. For
    // negative numbers text order is not numeric order: such a key for -2 would stand before the
    // one for -10.
    EXPECT_EQ(PaddedNumberKey(-2.5), QStringLiteral("-00000000000000000002.50000000000000000000"));
}

} // namespace
