// The condition groups of a query page found from where its controls stand:
// cells by rows of captions, the texts of the chosen conditions, hiding,
// disabling, clearing, a user layout's order and blank cells, and the
// date pickers of one condition coupled.

#include "framework/controls/TDatePickerBetween.h"
#include "framework/forms/reports/TControlGroup.h"
#include "platform/ui/Edits.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>

#include <gtest/gtest.h>

using namespace orvia;

namespace {

template <class W> W* place(W* w, int x, int y, int width = 80, int height = 20)
{
    w->setGeometry(x, y, width, height);
    return w;
}

// 日期 from … 到 to, 客户 [edit] on the first row; a long check box and 备注 [edit] on the
// second; a store box of its own on the right; a captionless box that makes no condition.
struct QueryPage {
    QWidget page;
    QDateEdit* from = place(new QDateEdit(QDate(2024, 1, 1), &page), 60, 8);
    QDateEdit* to = nullptr;
    TEdit* customer = nullptr;
    QCheckBox* finished = nullptr;
    TEdit* note = nullptr;
    QueryPage()
    {
        page.resize(1000, 200);
        place(new QLabel(QStringLiteral("日期:"), &page), 10, 10, 40);
        place(new QLabel(QStringLiteral("到"), &page), 170, 10, 16);
        to = place(new QDateEdit(QDate(2024, 1, 31), &page), 190, 8);
        place(new QLabel(QStringLiteral("客户："), &page), 320, 10, 40);
        customer = place(new TEdit(&page), 370, 8);
        customer->setText(QStringLiteral("张三"));
        finished = place(new QCheckBox(QStringLiteral("包含已完成单据"), &page), 10, 40, 150);
        finished->setChecked(true);
        place(new QLabel(QStringLiteral("备注"), &page), 320, 40, 30);
        note = place(new TEdit(&page), 360, 38);
        auto* store = place(new QGroupBox(QStringLiteral("仓库"), &page), 600, 5, 150, 60);
        place(new TEdit(store), 10, 20)->setText(QStringLiteral("A01"));
        auto* bare = place(new QGroupBox(&page), 800, 5, 150, 60);
        place(new TEdit(bare), 10, 20);
    }
};

QStringList captions(const TControlGroup& groups)
{
    QStringList out;
    for (int i = 0; i < groups.GetGroupCount(); ++i)
        out << groups.GetCaption(i);
    return out;
}

TEST(ConditionGroups, CellsByRowsOfCaptionsAndTheTextsOfTheChosenConditions)
{
    QueryPage q;
    TControlGroup groups;
    groups.SetContainer(&q.page);
    EXPECT_EQ(captions(groups), (QStringList{"日期", "客户", "包含已完成单据", "备注", "仓库"}));
    ASSERT_EQ(groups.GetGroup(0)->size(), 4u); // the caption, both pickers and the "到" between them
    EXPECT_EQ(groups.GetGroup(0)->at(0).first, PadPosition(10));
    EXPECT_EQ(groups.GetGroup(9), nullptr);
    EXPECT_EQ(groups.GetCaption(-1), QString());

    EXPECT_EQ(groups.GetConditionText(0), QStringLiteral("\r\n日期: 从 2024-01-01  到 2024-01-31\r\n客户: 张三\r\n包含已完成单据: 是"
                                                         "\r\n备注: \r\n仓库: A01"));
    EXPECT_EQ(groups.GetConditionText(3, 1), QStringLiteral("张三"));
    // Only the start of a range: "大于等于".
    q.to->hide();
    EXPECT_EQ(groups.GetConditionText(3, 0), QStringLiteral("大于等于 2024-01-01"));
    q.to->show();

    groups.DisableGroups(QStringLiteral("1,x,9,-1"));
    EXPECT_FALSE(q.customer->isEnabled());
    EXPECT_EQ(groups.GetConditionText(1), QStringLiteral(",日期,包含已完成单据,备注,仓库"));
    EXPECT_EQ(groups.GetConditionText(2), QStringLiteral("\r\n客户: 张三"));
    groups.ClearGroups(QStringLiteral("1,2"));
    EXPECT_TRUE(q.customer->text().isEmpty());
    EXPECT_FALSE(q.finished->isChecked());
    groups.HideGroups(QStringLiteral("3"));
    EXPECT_TRUE(q.note->isHidden());
    EXPECT_FALSE(groups.GetConditionText(0).contains(QStringLiteral("备注")));
    groups.ShowGroups(QStringLiteral("3"));
    EXPECT_FALSE(q.note->isHidden());
}

TEST(ConditionGroups, ALayoutsOrderAndItsBlankCellsAndLineBreaks)
{
    QueryPage q;
    TControlGroup groups;
    groups.SetContainer(&q.page);
    groups.ReorderByList({QStringLiteral("客户"), QStringLiteral("日期")});
    EXPECT_EQ(captions(groups), (QStringList{"客户", "日期", "包含已完成单据", "备注", "仓库"}));
    // Three columns: a line break after one cell of a row fills the row.
    groups.InsertLayoutCells(&q.page, {QStringLiteral("空格"), QStringLiteral("客户"), QStringLiteral("换行"), QStringLiteral("日期")}, true);
    EXPECT_EQ(captions(groups), (QStringList{"空格", "客户", "换行", "日期", "包含已完成单据", "备注", "仓库"}));
    // A new layout first takes the old cells away; a line break at the start of a row is a whole row.
    groups.InsertLayoutCells(&q.page, {QStringLiteral("客户"), QStringLiteral("日期"), QStringLiteral("包含已完成单据"),
                                       QStringLiteral("换行"), QStringLiteral("备注")},
                             true);
    EXPECT_EQ(captions(groups), (QStringList{"客户", "日期", "包含已完成单据", "换行", "换行", "换行", "备注", "仓库"}));
    EXPECT_EQ(groups.GetConditionText(1), QStringLiteral(",客户,日期,包含已完成单据,备注,仓库")); // cells are no conditions
}

TEST(ConditionGroups, TheDatePickersOfAConditionAreCoupledAndEmptyBoxesGiveWay)
{
    QueryPage q;
    TControlGroup groups;
    groups.SetContainer(&q.page);
    PairDatePickers(&q.page, groups);
    EXPECT_EQ(q.page.findChildren<TDatePickerBetween*>().size(), 1);

    QWidget strip;
    strip.resize(600, 80);
    auto* empty = place(new QGroupBox(QStringLiteral("甲"), &strip), 10, 0, 100, 60);
    place(new TEdit(empty), 5, 20)->hide();
    auto* next = place(new QGroupBox(QStringLiteral("乙"), &strip), 120, 0, 100, 60);
    place(new TEdit(next), 5, 20);
    TControlGroup::CompactGroupBoxes(&strip);
    EXPECT_TRUE(empty->isHidden());
    EXPECT_EQ(next->x(), 10);
}

TEST(ConditionGroups, PositionsArePaddedAndTextsCountDoubleBytes)
{
    EXPECT_EQ(PadPosition(42), QStringLiteral("0000000042"));
    EXPECT_EQ(PadPosition(-5), QStringLiteral("0000000000"));
    EXPECT_EQ(PadPosition(2147483647), QStringLiteral("2147483647"));
    EXPECT_EQ(DoubleByteLength(QStringLiteral("含挂起a")), 7);
}

} // namespace
