// The path graph of the approval set-up built from a path grid, with and
// without merging nodes, the hints of its links, and the bracket stripping
// and code-suffix trimming of the condition lists.
#include "modules/system/approval/TPopeExamineRule.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"

#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::modules::system;

namespace {

// Two paths of three levels: the same approver at level 1, level 2 of the
// first needs no approval, the same approver at level 3.
void fillGrid(TClientDataSet& grid, bool withRows = true)
{
    // The order of the fields matters: the rows below are written by index, so a field added or
    // moved here needs the same change in each row.
    for (const char* f : {"ObjectNo", "CondGroupNo", "N_DeptNo", "V_DeptNo", "N_Memo", "FN_1", "FV_1", "FN_2", "FV_2",
                          "FN_3", "FV_3"})
        grid.FieldDefs().Add(QString::fromLatin1(f), ftString, 100);
    grid.CreateDataSet();
    // The labels are set because the link hints are built from them: label 部门 and cell 属于 综合部
    // become （部门 属于 综合部）.
    grid.FieldByName(QStringLiteral("N_DeptNo")).SetDisplayLabel(QStringLiteral("部门"));
    grid.FieldByName(QStringLiteral("N_Memo")).SetDisplayLabel(QStringLiteral("备注"));
    if (!withRows) return;
    // An N_ or FN_ cell holds the text shown and the V_ or FV_ cell beside it the code. FV_2 of -1
    // goes with 无需审批, the level that needs no approval, and 全部 stands for a condition that
    // restricts nothing.
    const char* rows[][11] = {
        {"2201", "11", "属于 综合部", "11※01", "全部", "张三(经理（代）)", "2", "无需审批", "-1", "李四", "1"},
        {"2201", "12", "属于 采购部", "11※02", "包含 急", "张三(经理（代）)", "2", "王五", "3", "李四", "1"},
    };
    for (const auto& row : rows) {
        grid.Append();
        for (int i = 0; i < 11; ++i) grid.Fields(i).SetValue(QString::fromUtf8(row[i]));
        grid.Post();
    }
    // Leaves the cursor on path 11, so a test that wants another current row has to move it
    // itself.
    grid.First();
}

// Gives each node as ID:Name:ListSn:XPos,YPos:PID in the order of the dataset, so the expected
// lists check the order of creation too. PID may name several parents, as 1,3 does for a merged
// node.
QStringList nodeRows(TClientDataSet& nodes)
{
    QStringList out;
    for (nodes.First(); !nodes.Eof(); nodes.Next())
        out << QStringLiteral("%1:%2:%3:%4,%5:%6")
                   .arg(nodes.FieldByName(QStringLiteral("ID")).AsString(), nodes.FieldByName(QStringLiteral("Name")).AsString(),
                        nodes.FieldByName(QStringLiteral("ListSn")).AsString(), nodes.FieldByName(QStringLiteral("XPos")).AsString(),
                        nodes.FieldByName(QStringLiteral("YPos")).AsString(), nodes.FieldByName(QStringLiteral("PID")).AsString());
    return out;
}

// Gives each link as FromID>ToID:CondHint, again in dataset order.
QStringList linkRows(TClientDataSet& links)
{
    QStringList out;
    for (links.First(); !links.Eof(); links.Next())
        out << links.FieldByName(QStringLiteral("FromID")).AsString() + u'>' + links.FieldByName(QStringLiteral("ToID")).AsString() +
                   u':' + links.FieldByName(QStringLiteral("CondHint")).AsString();
    return out;
}

// Path 11 has 全部 as its memo condition, so its hint names the department alone; path 12 restricts
// both fields and joins them with 并且.
const QString HintA = QStringLiteral("（部门 属于 综合部）");
const QString HintB = QStringLiteral("（部门 属于 采购部） 并且 （备注 包含 急）");

TEST(ApprovalPathGraph, MergedNodesShareApproversAndSkipLevelsWithoutApproval)
{
    TClientDataSet grid, nodes, links;
    fillGrid(grid);
    // Moves to path 12 before the build, which has to walk all rows and then return here; a cursor
    // left on the first or last walked row by chance would be told apart only for the first.
    grid.Next();
    TPopeExamineRule::BuildPathGraph(nodes, links, true, QString(), 2201, grid);
    EXPECT_EQ(grid.FieldByName(QStringLiteral("CondGroupNo")).AsString(), QStringLiteral("12")) << "the grid's row is kept";
    // 张三 and 李四 get one node each for both paths, and the bracketed part of 张三's name is gone. The
    // level without approval has no node, and its number 2 stays unused. 李四 therefore has two
    // parents: 1 for path 11, which skips level 2, and 3 for path 12, which passes 王五.
    EXPECT_EQ(nodeRows(nodes), (QStringList{QStringLiteral("0:开始:0:1,1:"), QStringLiteral("1:张三:1:2,1:0"),
                                            QStringLiteral("3:王五:2:3,2:1"), QStringLiteral("4:李四:3:4,1:1,3")}));
    // Both paths run over 0>1, so that link carries both hints, joined by 并且 on a line of its own.
    // After 张三 they part: 1>4 belongs to path 11 and 1>3>4 to path 12.
    EXPECT_EQ(linkRows(links), (QStringList{QStringLiteral("0>1:") + HintA + QStringLiteral("\n 并且\n") + HintB,
                                            QStringLiteral("1>3:") + HintB, QStringLiteral("1>4:") + HintA,
                                            QStringLiteral("3>4:") + HintB}));
}

TEST(ApprovalPathGraph, UnmergedPathsHaveNodesOfTheirOwn)
{
    TClientDataSet grid, nodes, links;
    fillGrid(grid);
    TPopeExamineRule::BuildPathGraph(nodes, links, false, QString(), 2201, grid);
    // Without merging, each path keeps its own row, seen in YPos 1 and 2, and the level without
    // approval is a node like the others. IDs run level by level across the paths, so path 11 is
    // 1, 3, 5 and path 12 is 2, 4, 6.
    EXPECT_EQ(nodeRows(nodes), (QStringList{QStringLiteral("0:开始:0:1,1:"), QStringLiteral("1:张三:1:2,1:0"),
                                            QStringLiteral("2:张三:1:2,2:0"), QStringLiteral("3:无需审批:2:3,1:1"),
                                            QStringLiteral("4:王五:2:3,2:2"), QStringLiteral("5:李四:3:4,1:3"),
                                            QStringLiteral("6:李四:3:4,2:4")}));
    EXPECT_EQ(linkRows(links), (QStringList{QStringLiteral("0>1:") + HintA, QStringLiteral("0>2:") + HintB,
                                            QStringLiteral("1>3:") + HintA, QStringLiteral("2>4:") + HintB,
                                            QStringLiteral("3>5:") + HintA, QStringLiteral("4>6:") + HintB}));
}

TEST(ApprovalPathGraph, AnEmptyGridGivesNoNodeAndNoLink)
{
    TClientDataSet grid, nodes, links;
    fillGrid(grid, false);
    TPopeExamineRule::BuildPathGraph(nodes, links, true, QString(), 2201, grid);
    // Even the start node is left out, but both datasets are opened, so a caller can read them
    // without a check for Active first.
    EXPECT_TRUE(nodes.Active() && nodes.IsEmpty());
    EXPECT_TRUE(links.Active() && links.IsEmpty());
}

TEST(ApprovalPathGraph, BracketsAndCodeSuffixesGo)
{
    // Covers ASCII and full-width brackets, a nested pair that has to go as a whole, a closing
    // bracket without an opening one, which stays, and an opening one that is not closed, which is
    // dropped.
    const std::pair<const char*, const char*> texts[] = {
        {"张三(经理),李四（副（代）理）", "张三,李四"}, {"无括号", "无括号"}, {"多)余", "多)余"}, {"(", ""}};
    for (const auto& t : texts)
        EXPECT_EQ(TPopeExamineRule::StripBracketed(QString::fromUtf8(t.first)), QString::fromUtf8(t.second)) << t.first;

    TClientDataSet rows;
    rows.FieldDefs().Add(QStringLiteral("FIELDDISPLAYNAME"), ftString, 50);
    rows.FieldDefs().Add(QStringLiteral("CondFieldValueNm"), ftString, 50);
    rows.FieldDefs().Add(QStringLiteral("CondField"), ftString, 50);
    rows.CreateDataSet();
    // A name with the suffix, one that is nothing but the suffix and so ends up empty, and one
    // without it that must stay unchanged.
    for (const char* name : {"部门编码", "编码", "日期"}) {
        rows.Append();
        rows.Fields(0).SetValue(QString::fromUtf8(name));
        rows.Post();
    }
    TPopeExamineRule::TrimCodeSuffix(rows);
    TPopeExamineRule::FormatPathConditionColumns(rows);
    // Appending left the cursor on the last row, so row 1 here shows that the two calls end on the
    // first.
    EXPECT_EQ(rows.RecNo(), 1);
    QStringList names;
    for (rows.First(); !rows.Eof(); rows.Next()) names << rows.Fields(0).AsString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("部门"), QString(), QStringLiteral("日期")}));
    EXPECT_EQ(rows.Fields(0).DisplayLabel(), QStringLiteral("条件"));
    EXPECT_EQ(rows.Fields(1).DisplayLabel(), QStringLiteral("条件值"));
    EXPECT_FALSE(rows.Fields(2).Visible());
}

} // namespace
