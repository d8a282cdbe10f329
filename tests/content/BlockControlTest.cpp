// The content block: text paragraphs, list entries and their keys, the
// sticky empty mark, the title buttons and where a list hint opens.
#include "framework/controls/content/VQBlockControl.h"

#include <QListWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace orvia;

TEST(BlockControl, TextBlocksGatherParagraphsAndListsKeepKeyedEntries)
{
    VQBlockControl block;
    block.show();
    // A new block is a text block until SetBlockType says otherwise, and adding an entry then
    // gives null.
    EXPECT_EQ(block.AddItem("k", "text"), nullptr) << "a text block takes no entries";
    block.SetText("第一段");
    // A second SetText adds a paragraph and does not replace the first.
    block.SetText("第二段");
    EXPECT_EQ(block.GetContentText(), QStringLiteral("第一段\r第二段")) << "one carriage return between paragraphs";
    // Line breaks are taken out of a caption, and the parts join without a blank.
    block.SetCaption("项目\r\n名称");
    EXPECT_EQ(block.Caption(), QStringLiteral("项目名称"));

    VQBlockControl list;
    list.SetBlockType(VQBlockControl::List);
    list.show();
    EXPECT_EQ(list.listColumnWidth(), 0) << "no entries, no column";
    list.SetText("kept only");
    EXPECT_EQ(list.GetContentText(), QString()) << "nothing selected: no entry text";
    list.AddItem("A", "甲");
    list.AddItem("B", "乙一");
    // A key may occur more than once: both entries of B stay in the list, and selecting B finds
    // the one at row 1.
    list.AddItem("B", "乙二");
    EXPECT_EQ(list.listView()->count(), 3);
    EXPECT_GT(list.listColumnWidth(), 0);
    EXPECT_EQ(list.GetKey(), QString()) << "no selected row gives ''";
    EXPECT_EQ(list.SelectedKey(), QString());
    list.SetSelectedKey("B");
    EXPECT_EQ(list.listView()->currentRow(), 1) << "the first entry of the key";
    EXPECT_EQ(list.GetKey(), "B");
    EXPECT_EQ(list.GetContentText(), QStringLiteral("乙一"));
    // Three entries, each one pixel higher than the font, plus 6 pixels for the whole list.
    EXPECT_EQ(list.GetContentHeight(), 3 * (QFontMetrics(list.listView()->font()).height() + 1) + 6);
    list.ClearItems();
    EXPECT_EQ(list.GetItem(0), nullptr);
}

TEST(BlockControl, EmptyStaysEmptyOnceSeen)
{
    VQBlockControl block;
    // The first call to IsEmpty fixes the answer. This block is asked before it has a key and
    // stays empty for good, while the second one gets its key first. Set the key before anything
    // asks.
    EXPECT_TRUE(block.IsEmpty());
    block.Key = "P01";
    EXPECT_TRUE(block.IsEmpty()) << "the mark is sticky";
    VQBlockControl filled;
    filled.Key = "P02";
    EXPECT_FALSE(filled.IsEmpty());
}

TEST(BlockControl, TitleButtonsFollowTheSwitchesAndTheMaximizedState)
{
    VQBlockControl block;
    // The block must be shown, because isVisible is false for the buttons of a hidden parent.
    block.show();
    int maximized = 0, restored = 0;
    block.OnMaximize = [&](VQBlockControl*) { ++maximized; };
    block.OnRestore = [&](VQBlockControl*) { ++restored; };
    EXPECT_TRUE(block.maximizeButton()->isVisible());
    EXPECT_FALSE(block.restoreButton()->isVisible());
    // A click changes the state, swaps the two buttons and calls the handler once.
    block.maximizeButton()->click();
    EXPECT_TRUE(block.Maximized());
    EXPECT_TRUE(block.restoreButton()->isVisible());
    EXPECT_FALSE(block.maximizeButton()->isVisible());
    block.restoreButton()->click();
    EXPECT_EQ(maximized, 1);
    EXPECT_EQ(restored, 1);

    block.SetSettingsButtonVisible(true);
    EXPECT_TRUE(block.settingsButton()->isVisible());
    EXPECT_EQ(block.maximizeButton()->x(), 44);
    block.SetMaxButtonVisible(false);
    EXPECT_FALSE(block.maximizeButton()->isVisible());
    // With the maximize button hidden the settings button moves to the left edge.
    EXPECT_EQ(block.settingsButton()->x(), 0);
    // The height is read before the bar is hidden, so the difference is exactly the bar's height.
    const int preferred = block.GetPreferredHeight();
    block.SetMoreBarVisible(false);
    EXPECT_EQ(block.GetPreferredHeight(), preferred - block.MoreBarHeight());
}

TEST(BlockControl, AListHintNearTheEdgesOpensLeftOfAndAboveTheMouse)
{
    const QSize window(800, 600), hint(250, 40);
    // The usual place is 17 right of and 16 below the mouse.
    EXPECT_EQ(VQBlockControl::hintPosition({100, 100}, hint, window), QPoint(117, 116));
    // 700 + 17 + 250 = 967 would pass the window's width of 800, so the hint is placed from the
    // right edge, at x = 533.
    EXPECT_EQ(VQBlockControl::hintPosition({700, 100}, hint, window), QPoint(800 - 250 - 17, 116));
    // Here the hint goes above the mouse, at y = 500 - 40 - 6 = 454.
    EXPECT_EQ(VQBlockControl::hintPosition({100, 500}, hint, window), QPoint(117, 500 - 40 - 6));
}
