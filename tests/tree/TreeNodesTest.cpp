// Building trees from rows in any order, and how checks spread by each rule.
#include "TreeShape.h"

#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::test;

namespace {

TTreeRow keyRow(const char* id, const char* pid, const char* text)
{
    TTreeRow r;
    r.ID = Variant(id);
    r.PID = pid ? Variant(pid) : Variant::null();
    r.Text = QString::fromUtf8(text);
    return r;
}

TTreeRow pathRow(const char* id, const char* path, const char* text)
{
    TTreeRow r;
    r.ID = Variant(id);
    r.NoPath = QString::fromLatin1(path);
    r.Text = QString::fromUtf8(text);
    return r;
}

// 1 华东 (11 上海 (111 浦东, 112 徐汇), 12 江苏), 2 华南, 12x is no child of 1.
const QString regions = QStringLiteral("华东(上海(浦东,徐汇),江苏),华南");

} // namespace

TEST(TreeBuild, RowsOutOfOrderBuildTheSameShapeByParentKeyAndByPath)
{
    const std::vector<TTreeRow> byKey{keyRow("111", "11", "浦东"), keyRow("12", "1", "江苏"),
                                      keyRow("11", "1", "上海"),   keyRow("2", nullptr, "华南"),
                                      keyRow("112", "11", "徐汇"), keyRow("1", "", "华东")};
    TTreeNodes nodes;
    nodes.Build(byKey, TTreeNodes::Link::ByParentKey);
    // Roots and siblings keep the order of their rows.
    EXPECT_EQ(shapeOf(nodes), QStringLiteral("华南,华东(江苏,上海(浦东,徐汇))"));

    const std::vector<TTreeRow> byPath{pathRow("111", "/1/11/111/", "浦东"), pathRow("112", "/1/11/112/", "徐汇"),
                                       pathRow("11", "/1/11/", "上海"),       pathRow("1", "/1/", "华东"),
                                       pathRow("12", "/1/12/", "江苏"),       pathRow("2", "/2/", "华南")};
    nodes.Build(byPath, TTreeNodes::Link::ByPath);
    EXPECT_EQ(shapeOf(nodes), QStringLiteral("华东(上海(浦东,徐汇),江苏),华南"));
    EXPECT_EQ(nodes.NodeIDPath(nodes.FindNodeByID("112")), QStringLiteral("/1/11/112/"));
}

TEST(TreeBuild, PathsMatchWholeKeysAndStrayOrLoopingParentsBecomeRoots)
{
    TTreeNodes nodes;
    // "/12/" is no child of "/1/", and a missing parent path makes a root.
    nodes.Build({pathRow("1", "/1/", "一"), pathRow("12", "/12/", "十二"), pathRow("121", "/12/1/", "十二之一"),
                 pathRow("9", "/8/9/", "孤儿")},
                TTreeNodes::Link::ByPath);
    EXPECT_EQ(shapeOf(nodes), QStringLiteral("一,十二(十二之一),孤儿"));

    // a -> b -> c -> a loops; d hangs below c; e names itself.
    nodes.Build({keyRow("a", "c", "A"), keyRow("b", "a", "B"), keyRow("c", "b", "C"), keyRow("d", "c", "D"),
                 keyRow("e", "e", "E"), keyRow("f", "zz", "F")},
                TTreeNodes::Link::ByParentKey);
    EXPECT_EQ(nodes.Count(), 6);
    EXPECT_EQ(shapeOf(nodes), QStringLiteral("A(B(C(D))),E,F"));
}

TEST(TreeChecks, CheckingAParentSpreadsByTheLookupRule)
{
    TTreeNodes nodes;
    nodes.Build({keyRow("1", nullptr, "华东"), keyRow("11", "1", "上海"), keyRow("111", "11", "浦东"),
                 keyRow("112", "11", "徐汇"), keyRow("12", "1", "江苏"), keyRow("2", nullptr, "华南")},
                TTreeNodes::Link::ByParentKey);
    ASSERT_EQ(shapeOf(nodes), regions);
    const int east = nodes.FindNodeByID("1"), shanghai = nodes.FindNodeByID("11"), pudong = nodes.FindNodeByID("111"),
              xuhui = nodes.FindNodeByID("112");

    nodes.CheckNode(east, true);
    EXPECT_EQ(statesOf(nodes), QStringLiteral("222221")) << "the whole subtree is checked";
    EXPECT_EQ(nodes.CheckedRootIDs(), QStringList{"1"});
    EXPECT_EQ(nodes.CheckedText(), QStringLiteral("华东"));

    nodes.CheckNode(xuhui, false);
    EXPECT_EQ(statesOf(nodes), QStringLiteral("332121")) << "unchecking one child greys its parents";
    EXPECT_EQ(nodes.CheckedText(), QStringLiteral("浦东 江苏"));
    nodes.ClickNode(xuhui);
    EXPECT_EQ(statesOf(nodes), QStringLiteral("222221")) << "checking the last unchecked child checks the parents";

    // A node some of whose children have no box turns grey and checks only the others.
    nodes.SetAllStates(csUnchecked);
    nodes.SetState(pudong, csNoBox);
    nodes.CheckNode(shanghai, true);
    EXPECT_EQ(statesOf(nodes), QStringLiteral("33-211"));
    EXPECT_EQ(nodes.CheckedText(), QStringLiteral("徐汇"));
    nodes.ClickNode(shanghai); // a grey node is checked by a click: it stays grey
    EXPECT_EQ(statesOf(nodes), QStringLiteral("11-111")) << "a grey node with box-less children unchecks its subtree";
    EXPECT_EQ(nodes.CheckedText(), QString());
}

TEST(TreeChecks, TheSelectAndPlainRulesSpreadTheirOwnWay)
{
    struct Case {
        TCheckRule rule;
        const char* clicks; // IDs clicked in turn
        const char* noBox;  // ID without box, or ""
        const char* states; // afterwards, in item order
    };
    const std::vector<Case> cases{
        {TCheckRule::Select, "1", "", "222221"},
        {TCheckRule::Select, "1", "111", "33-221"}, // grey where a box is missing below
        {TCheckRule::Select, "1,1", "111", "11-111"},
        {TCheckRule::Select, "111", "111", "11-111"}, // no box: the click does nothing
        {TCheckRule::Select, "111", "", "332111"},
        {TCheckRule::Plain, "111", "", "332111"},
        {TCheckRule::Plain, "111,112", "", "322211"},
        {TCheckRule::Plain, "11,111", "", "331211"},
        {TCheckRule::Lookup, "1", "", "222221"},
        {TCheckRule::Lookup, "1", "111", "23-221"}, // the box-less grandchild greys only its parent
        {TCheckRule::Lookup, "111", "", "332111"},
        {TCheckRule::Lookup, "111,112", "", "322211"},
        {TCheckRule::Lookup, "1,112", "", "332121"},
        {TCheckRule::Adapter, "111", "", "223111"}, // 3 is checked, 2 partly
        {TCheckRule::Adapter, "111,112", "", "233311"},
        {TCheckRule::Adapter, "1", "", "333331"},
        {TCheckRule::Adapter, "1,1", "", "111111"},
    };
    for (const Case& c : cases) {
        TTreeNodes nodes;
        nodes.Build({keyRow("1", nullptr, "华东"), keyRow("11", "1", "上海"), keyRow("111", "11", "浦东"),
                     keyRow("112", "11", "徐汇"), keyRow("12", "1", "江苏"), keyRow("2", nullptr, "华南")},
                    TTreeNodes::Link::ByParentKey);
        nodes.Rule = c.rule;
        if (*c.noBox)
            nodes.SetState(nodes.FindNodeByID(c.noBox), csNoBox);
        for (const QString& id : QString::fromLatin1(c.clicks).split(','))
            nodes.ClickNode(nodes.FindNodeByID(id));
        EXPECT_EQ(statesOf(nodes), QString::fromLatin1(c.states))
            << "rule " << int(c.rule) << " clicks " << c.clicks << " no box " << c.noBox;
    }
}
