// The sort window: entries sorted by name from its title, ascending first,
// then descending, each with its key; dragging goes through the reorder frame.

#include "framework/forms/query/TVQTaxiDialog.h"

#include "framework/controls/lookup/TVQSelectListBox.h"

#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace orvia;

TEST(SortDialog, TheTitleSortsAscendingThenDescendingAndTheButtonTellsTheOrder)
{
    TVQTaxiDialog dialog(QStringLiteral("排序"), 243);
    // Each key is its text's rank, so a sorted list must read 1,2,3 or 3,2,1; any other sequence
    // means keys were separated from their texts.
    dialog.SetItems({"b", "A", "c"}, {"2", "1", "3"});
    dialog.show();
    // The clicks and the isVisible checks below need a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(dialog.btnAscSort->isHidden());
    EXPECT_TRUE(dialog.btnDescSort->isHidden());
    EXPECT_EQ(dialog.OrderListBox->parentWidget(), dialog.VQSelectListBox) << "the drag-reorder frame";

    // Each step is one click on the title, continuing from the order the step before left; the
    // third shows that descending turns back to ascending.
    const struct {
        const char* texts;
        const char* keys;
        bool ascending;
    } steps[] = {{"A,b,c", "1,2,3", true}, {"c,b,A", "3,2,1", false}, {"A,b,c", "1,2,3", true}};
    for (const auto& s : steps) {
        QTest::mouseClick(dialog.SelectListTitle, Qt::LeftButton, {}, QPoint(4, 8));
        EXPECT_EQ(dialog.Texts().join(u','), QString::fromLatin1(s.texts));
        EXPECT_EQ(dialog.Keys().join(u','), QString::fromLatin1(s.keys));
        EXPECT_EQ(dialog.SortedAscending(), s.ascending);
        EXPECT_EQ(dialog.btnAscSort->isVisible(), s.ascending);
        EXPECT_EQ(dialog.btnDescSort->isVisible(), !s.ascending);
    }
    // Three clicks left the list ascending, so this is the visible button, and pressing it turns
    // the order to descending.
    dialog.btnAscSort->click();
    EXPECT_EQ(dialog.Texts().join(u','), QStringLiteral("c,b,A")) << "the buttons do what the title does";

    // A new showing starts unsorted again.
    dialog.hide();
    // The list was descending when hidden; both buttons hidden again show that this order was
    // dropped.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(dialog.btnAscSort->isHidden());
    EXPECT_TRUE(dialog.btnDescSort->isHidden());
    QTest::mouseClick(dialog.SelectListTitle, Qt::LeftButton, {}, QPoint(4, 8));
    EXPECT_EQ(dialog.Texts().join(u','), QStringLiteral("A,b,c"));
}
