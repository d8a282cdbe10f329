/*
 * Flat rows with a parent and a path are turned into navigation trees, and what is checked or
 * selected there into SQL conditions. The shape of a tree is compared as an indented outline. The
 * area conditions are run against a temporary SQLite database, so that the rows they keep are
 * compared and not just their wording. In each test the options are set before the fill, and
 * checks, clicks and conditions come after it.
 */
#include "framework/controls/TNavigateTreeView.h"

#include "platform/db/DataSet.h"
#include "platform/db/drivers/Driver.h"

#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

// A null pid or listSn becomes a NULL field; the other texts must be given.
struct AreaRow {
    const char* id;
    const char* pid;
    const char* name;
    const char* path;
    const char* listSn;
};

// Rows of a code tree as its query delivers them, in NoPath order.
void fillRows(TDataSet& rows, std::initializer_list<AreaRow> list)
{
    // The fields must exist before CreateDataSet, and the values appended below follow this order.
    // The dataset passed in must not have these fields yet.
    rows.CreateField("ID", ftString, 20);
    rows.CreateField("PID", ftString, 20);
    rows.CreateField("Name", ftString, 40);
    rows.CreateField("NoPath", ftString, 100);
    rows.CreateField("ListSn", ftString, 10);
    rows.CreateDataSet();
    for (const AreaRow& r : list)
        rows.AppendRecord({QString::fromUtf8(r.id), r.pid ? Variant(QString::fromUtf8(r.pid)) : Variant::null(),
                           QString::fromUtf8(r.name), QString::fromUtf8(r.path),
                           r.listSn ? Variant(QString::fromLatin1(r.listSn)) : Variant::null()});
}

// The tree as indented lines "name[state]".
QStringList outline(const TNavigateTreeView& tree, bool states = false)
{
    // Roots and children are walked in their stored order, so the outline shows sorting and
    // nesting together. The state is the tree's own number: 1 unchecked, 2 partly checked, 3
    // checked, -1 without a box.
    QStringList out;
    const TTreeNodes& nodes = tree.treeModel()->nodes();
    std::function<void(int, int)> walk = [&](int n, int depth) {
        QString line = QString(depth * 2, QLatin1Char(' ')) + tree.Record(n)->Name;
        if (states) line += QStringLiteral("[%1]").arg(tree.StateIndex(n));
        out << line;
        for (int c : nodes[n].Children) walk(c, depth + 1);
    };
    for (int r : nodes.Roots()) walk(r, 0);
    return out;
}

int nodeNamed(const TNavigateTreeView& tree, const QString& name)
{
    const TTreeNodes& nodes = tree.treeModel()->nodes();
    // The first node in numbering order wins. The name 未分类 occurs under several parents, so such a
    // node is better reached through its parent's Children. The -1 for no match must not be used
    // as a node index.
    for (int n = 0; n < nodes.Count(); ++n)
        if (tree.Record(n)->Name == name) return n;
    return -1;
}

// The area tree: paths with a quote and an underscore, a row whose parent is
// not on the chain before it, ListSn out of order.
struct AreaTree {
    TDataSet rows;
    TSigleNaviTreeView tree;
    explicit AreaTree(bool checks)
    {
        fillRows(rows, {{"1", nullptr, "华东", "/1/", "2"},
                        {"11", "1", "上海", "/1/11/", "2"},
                        {"12", "1", "江苏", "/1/12/", "1"},
                        {"2", nullptr, "华北", "/2/", "1"},
                        {"a_b", "2", "北京", "/2/a_b/", "1"},
                        {"o'k", "9", "孤儿", "/9/o'k/", "1"},
                        {"3", nullptr, "西南", "/3/", nullptr}});
        tree.AddRootNode = true;
        tree.AddUnTypeNode = true;
        tree.FirstUnType = true;
        tree.AddUnTypeText = QStringLiteral("未分类");
        tree.SetMutilCheck(checks);
        tree.FillFromRows(rows);
    }
};

// Runs a condition against a real SQLite table of areas and gives the IDs it keeps.
QSet<QString> matching(const TSqlCondition& condition, bool literal)
{
    // Declared before the connection, so that the cursor and the connection are closed before the
    // directory is deleted.
    QTemporaryDir dir;
    db::ConnectionSettings settings;
    settings.file = dir.path() + QStringLiteral("/areas.db");
    auto connection = db::Connection::open(settings);
    connection->executeScript(QStringLiteral(
        "CREATE TABLE TAD004 (AdminAreaNo TEXT, NoPath TEXT);"
        "CREATE TABLE Units (UnitNo TEXT, AreaNo TEXT);"));
    // Two rows are near misses: axb would match a_b if the underscore acted as a LIKE wildcard,
    // and 13 begins with 1 but does not lie below /1/.
    const char* areas[][2] = {{"1", "/1/"},      {"11", "/1/11/"}, {"12", "/1/12/"},    {"2", "/2/"},
                              {"a_b", "/2/a_b/"}, {"axb", "/2/axb/"}, {"o'k", "/9/o'k/"}, {"3", "/3/"},
                              {"13", "/13/"}};
    for (const auto& a : areas)
        connection->execute(QStringLiteral("INSERT INTO TAD004 VALUES (?, ?)"),
                            std::vector<Variant>{Variant(QString::fromUtf8(a[0])), Variant(QString::fromUtf8(a[1]))});
    // One unit per area, and one without an area.
    for (const auto& a : areas)
        connection->execute(QStringLiteral("INSERT INTO Units VALUES (?, ?)"),
                            std::vector<Variant>{Variant(QStringLiteral("U") + QString::fromUtf8(a[0])), Variant(QString::fromUtf8(a[0]))});
    connection->execute(QStringLiteral("INSERT INTO Units VALUES ('Unone', NULL)"));
    // The literal form runs as it stands. The other carries names such as :NaviV1, each replaced
    // by a question mark, and its values are bound by position. Params must therefore list them in
    // the order in which the names occur in the text, one for each occurrence.
    QString where = literal ? condition.LiteralText() : condition.Text();
    std::vector<Variant> params;
    if (!literal) {
        where.replace(QRegularExpression(QStringLiteral(":NaviV\\d+")), QStringLiteral("?"));
        for (const auto& [name, value] : condition.Params()) params.push_back(value);
    }
    QSet<QString> out;
    auto cursor = connection->query(QStringLiteral("SELECT UnitNo FROM Units WHERE ") + where, params);
    while (cursor->next()) out << cursor->value(0).toString();
    return out;
}

QSet<QString> units(std::initializer_list<const char*> ids)
{
    QSet<QString> out;
    for (const char* id : ids) out << QString::fromUtf8(id);
    return out;
}

} // namespace

TEST(NavigateTree, FillPutsTheRootFirstUnassignedLastAndOrphansUnderTheRoot)
{
    AreaTree f(false);
    // Siblings stand by ListSn: 华北 and 孤儿 both have 1 and keep the order of their rows, and 华东
    // follows with 2. An unassigned node closes each list of children, but a leaf such as 西南 or 北京
    // gets none.
    EXPECT_EQ(outline(f.tree), (QStringList{
                                   QStringLiteral("全部"),
                                   QStringLiteral("  西南"), // no ListSn sorts first
                                   QStringLiteral("  华北"),
                                   QStringLiteral("    北京"),
                                   QStringLiteral("    未分类"),
                                   QStringLiteral("  孤儿"), // its parent is not on the chain
                                   QStringLiteral("  华东"),
                                   QStringLiteral("    江苏"),
                                   QStringLiteral("    上海"),
                                   QStringLiteral("    未分类"),
                                   QStringLiteral("  未分类"),
                               }));
    const int unassigned = nodeNamed(f.tree, QStringLiteral("北京")) + 0;
    ASSERT_GE(unassigned, 0);
    // An unassigned child keeps its parent's path; the root has none.
    const TTreeNodes& nodes = f.tree.treeModel()->nodes();
    const int north = nodeNamed(f.tree, QStringLiteral("华北"));
    // The unassigned node is the last child, so back() finds it. Its ID is -1, while its path and
    // parent value lead to 华北 and tie it to that branch.
    const int child = nodes[north].Children.back();
    EXPECT_EQ(f.tree.Record(child)->ID, QStringLiteral("-1"));
    EXPECT_EQ(f.tree.GetNodePath(child), QStringLiteral("/2/"));
    EXPECT_EQ(f.tree.GetNodeParentValue(child).toString(), QStringLiteral("2"));
    EXPECT_EQ(f.tree.GetValues(), QStringLiteral("0")) << "the root is selected after a fill";

    // Without rows the root stands alone, with no unassigned node, and the condition filters
    // nothing.
    TDataSet empty;
    fillRows(empty, {});
    TSigleNaviTreeView bare;
    bare.AddRootNode = true;
    bare.AddUnTypeNode = true;
    bare.FirstUnType = true;
    bare.FillFromRows(empty);
    EXPECT_EQ(outline(bare), QStringList{QStringLiteral("全部")});
    EXPECT_EQ(bare.GetCondition("AreaNo", "AdminAreaNo", "NoPath", "TAD004").Text(), QStringLiteral(" (1=1) "));
}

TEST(NavigateTree, ChecksInTheTreesOwnNumbering)
{
    AreaTree f(true);
    const int east = nodeNamed(f.tree, QStringLiteral("华东"));
    const int shanghai = nodeNamed(f.tree, QStringLiteral("上海"));
    EXPECT_EQ(f.tree.StateIndex(east), 1);
    // 上海 is one of three children, beside 江苏 and the unassigned node, so checking it brings the
    // parent only to state 2.
    f.tree.SetNodeChecked(shanghai, true);
    EXPECT_EQ(f.tree.StateIndex(shanghai), 3);
    EXPECT_EQ(f.tree.StateIndex(east), 2) << "partly checked";
    EXPECT_EQ(f.tree.GetValues(), QStringLiteral("11"));
    // Every child checked: the parent alone stands for them.
    for (int c : f.tree.treeModel()->nodes()[east].Children) f.tree.SetNodeChecked(c, true);
    // The loop also checked the unassigned child, so none is left open and the parent turns to 3
    // by itself. Its single value 1 then replaces those of the children.
    EXPECT_EQ(f.tree.StateIndex(east), 3);
    EXPECT_EQ(f.tree.GetValues(), QStringLiteral("1"));
    f.tree.ClearChecks();
    EXPECT_EQ(f.tree.GetValues(), QString());
    f.tree.SetValues(QStringLiteral("12,a_b"));
    EXPECT_TRUE(f.tree.IsNodeChecked(nodeNamed(f.tree, QStringLiteral("江苏"))));
    EXPECT_TRUE(f.tree.IsNodeChecked(nodeNamed(f.tree, QStringLiteral("北京"))));

    // A node whose child has no box turns partly checked.
    TTreeNodes& nodes = f.tree.Nodes();
    const int west = nodeNamed(f.tree, QStringLiteral("华北"));
    // The unassigned node is last, so front() is 北京. Without a box it cannot count as checked, and
    // the parent ends in state 2 even though it was checked itself.
    nodes.SetState(nodes[west].Children.front(), csNoBox);
    f.tree.SetNodeChecked(west, true);
    EXPECT_EQ(f.tree.StateIndex(west), 2);
}

TEST(NavigateTree, ConditionsMatchWholeKeysAndQuotesAsThemselves)
{
    AreaTree f(true);
    // The condition is built anew at each call, so it follows the checks made in between. With
    // nothing checked it still keeps to the branches of the tree: Uaxb is in because /2/axb/ lies
    // below 华北, though the tree has no such node, while U13 is out because no node covers /13/.
    const auto condition = [&] { return f.tree.GetCondition("AreaNo", "AdminAreaNo", "NoPath", "TAD004"); };
    // Nothing checked: the whole tree, the unassigned node giving the units without an area.
    for (bool literal : {false, true})
        EXPECT_EQ(matching(condition(), literal),
                  units({"U1", "U11", "U12", "U2", "Ua_b", "Uaxb", "Uo'k", "U3", "Unone"}))
            << condition().LiteralText().toStdString();

    // Node 1 brings in its whole subtree, U1, U11 and U12. The key a_b keeps Ua_b without Uaxb, as
    // the underscore stands for itself, and the quote in o'k works in both forms of the condition.
    f.tree.SetValues(QStringLiteral("a_b,o'k,1"));
    for (bool literal : {false, true})
        EXPECT_EQ(matching(condition(), literal), units({"U1", "U11", "U12", "Ua_b", "Uo'k"}))
            << condition().LiteralText().toStdString();
    EXPECT_FALSE(condition().Text().contains(QStringLiteral("o'k"))) << "paths travel as parameters";

    // A single choice: the selected subtree ("/1/" does not reach "/13/").
    AreaTree single(false);
    single.tree.SetValues(QStringLiteral("1"));
    EXPECT_EQ(matching(single.tree.GetCondition("AreaNo", "AdminAreaNo", "NoPath", "TAD004"), false),
              units({"U1", "U11", "U12"}));
    single.tree.SetValues(QStringLiteral("a_b"));
    EXPECT_EQ(matching(single.tree.GetCondition("AreaNo", "AdminAreaNo", "NoPath", "TAD004"), false), units({"Ua_b"}));
}

TEST(NavigateTree, SeveralDimensionsOneChoicePerGroupAndExists)
{
    TDataSet rows;
    // The rows without a parent, A and B, each head a group, and each group gets an unassigned
    // node of its own.
    fillRows(rows, {{"A", nullptr, "按行业", "/A/", "1"},
                    {"A1", "A", "制造", "/A/A1/", "1"},
                    {"A2", "A", "零售", "/A/A2/", "2"},
                    {"B", nullptr, "按规模", "/B/", "2"},
                    {"B1", "B", "大型", "/B/B1/", "1"}});
    TMutilNaviTreeView tree;
    tree.SetMutilCheck(true);
    tree.AddUnTypeNode = true;
    tree.DMultiSelect = false;
    tree.FillFromRows(rows);
    EXPECT_EQ(outline(tree, true),
              (QStringList{QStringLiteral("按行业[1]"), QStringLiteral("  制造[1]"), QStringLiteral("  零售[1]"),
                           QStringLiteral("  未分类[1]"), QStringLiteral("按规模[1]"), QStringLiteral("  大型[1]"),
                           QStringLiteral("  未分类[1]")}));
    TTreeNodes& nodes = tree.Nodes();
    // The first two clicks choose A1 and B1. The third takes A2 in the first group, which drops A1
    // and leaves B1 alone.
    tree.treeModel()->clickNode(nodeNamed(tree, QStringLiteral("制造")));
    tree.treeModel()->clickNode(nodeNamed(tree, QStringLiteral("大型")));
    tree.treeModel()->clickNode(nodeNamed(tree, QStringLiteral("零售")));
    EXPECT_EQ(tree.GetValues(), QStringLiteral("A2,B1")) << "one choice per group, other groups kept";
    (void)nodes;

    // The text refers to VI.EmpNo, so the surrounding query must know its main table as VI. There
    // is one path parameter for each choice, A2 and B1, hence two below.
    const TSqlCondition c = tree.GetNotExistsCondition("EmpNo", "EmpNo", "TAF025", "EmpClsNo", "NoPath", "TAF026", 1);
    EXPECT_TRUE(c.LiteralText().startsWith(QStringLiteral("(1=1) and ( EXISTS (SELECT TAF025.EmpNo FROM TAF025 where "
                                                          "TAF025.EmpNo = VI.EmpNo and TAF025.EmpClsNo in (select "
                                                          "EmpClsNo from TAF026 where (TAF026.NoPath = '/A/A2/')")))
        << c.LiteralText().toStdString();
    EXPECT_EQ(c.Params().size(), 2u);

    TMutilNaviTreeView emptyTree;
    emptyTree.SetMutilCheck(true);
    emptyTree.FillFromRows(rows);
    EXPECT_EQ(emptyTree.GetNotExistsCondition("EmpNo", "EmpNo", "TAF025", "EmpClsNo", "NoPath", "TAF026", 1).Text(),
              QStringLiteral(" (1=1) "));
}

// With title bands the groups are drawn across the tree in their colour with
// a light line below, have no check box, and fold and unfold on a click.
TEST(NavigateTree, GroupsAsTitleBandsFoldOnAClick)
{
    TDataSet rows;
    fillRows(rows, {{"A", nullptr, "按行业", "/A/", "1"},
                    {"A1", "A", "制造", "/A/A1/", "1"},
                    {"B", nullptr, "按规模", "/B/", "2"},
                    {"B1", "B", "大型", "/B/B1/", "1"}});
    TMutilNaviTreeView tree;
    tree.SetMutilCheck(true);
    // This takes effect at once, before there are any rows: CheckRoot and the root decoration are
    // switched off, and the fill then gives both groups state -1.
    tree.SetAddPanTitle(true);
    EXPECT_FALSE(tree.CheckRoot);
    EXPECT_FALSE(tree.rootIsDecorated());
    tree.PanColor = QColor(200, 220, 250);
    tree.FillFromRows(rows);
    EXPECT_EQ(outline(tree, true), (QStringList{QStringLiteral("按行业[-1]"), QStringLiteral("  制造[1]"),
                                                QStringLiteral("按规模[-1]"), QStringLiteral("  大型[1]")}));
    // Without a size, and shown and expanded, the tree would have no usable rectangles for the
    // rows measured below.
    tree.resize(240, 200);
    tree.show();
    tree.expandAll();
    const QModelIndex group = tree.treeModel()->indexOf(nodeNamed(tree, QStringLiteral("按行业")));
    const QModelIndex child = tree.treeModel()->indexOf(nodeNamed(tree, QStringLiteral("制造")));
    const QImage shot = tree.viewport()->grab().toImage();
    const QRect band = tree.visualRect(group);
    const QRect line = tree.visualRect(child);
    // Three pixels from the right edge lie beyond the caption, so the colour there tells whether
    // the band fills the width. bottom() is the last pixel row inside the band, where the light
    // line runs.
    EXPECT_EQ(shot.pixelColor(tree.viewport()->width() - 3, band.top() + 2), QColor(200, 220, 250)) << "across the tree";
    EXPECT_EQ(shot.pixelColor(tree.viewport()->width() - 3, band.bottom()), QColor(235, 235, 255));
    EXPECT_NE(shot.pixelColor(tree.viewport()->width() - 3, line.top() + 2), QColor(200, 220, 250)) << "a node is no band";

    // The signal is raised directly, without a mouse event. The first click folds the group and
    // makes it current, the second unfolds it.
    emit tree.clicked(group);
    EXPECT_FALSE(tree.isExpanded(group));
    EXPECT_EQ(tree.currentIndex(), group);
    emit tree.clicked(group);
    EXPECT_TRUE(tree.isExpanded(group));
    emit tree.clicked(child);
    EXPECT_TRUE(tree.isExpanded(group)) << "a node below a band folds nothing";
}
