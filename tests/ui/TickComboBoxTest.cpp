/*
 * Drives one tick box on a shown window, first by mouse and then through its setters, with state
 * and a running signal count carried from step to step, so reordering steps changes the later
 * expectations.
 */
#include "platform/ui/TickComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace orvia;

// Clicks in the open list tick and untick items and leave it open; the box
// names what is ticked, or its null text while nothing is.
TEST(TickComboBox, ClicksTickSeveralItemsAndTheBoxNamesThem)
{
    TTickComboBox box;
    box.SetItems({{"B1", "海牌"}, {"B2", "山牌"}, {"B3", "河牌"}}, {"B3"});
    box.resize(200, 24);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_EQ(box.TickedValues(), QStringList{"B3"});
    EXPECT_EQ(box.placeholderText(), QStringLiteral("河牌"));
    // QComboBox draws its placeholder only while no item is current, so the index must stay -1 for
    // the ticked names to show.
    EXPECT_EQ(box.currentIndex(), -1);

    // Attached after SetItems, so the count starts at zero with B3 already ticked.
    QSignalSpy changes(&box, &TTickComboBox::TickedChanged);
    box.showPopup();
    QAbstractItemView* list = box.view();
    ASSERT_TRUE(list->isVisible());
    // Row 0 is B1, unticked, and row 2 is B3, ticked, so the same click is tried in both
    // directions.
    for (int row : {0, 2}) {
        const QRect at = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
    }
    EXPECT_TRUE(list->isVisible()) << "the list stays open between clicks";
    EXPECT_EQ(box.TickedValues(), QStringList{"B1"}) << "B1 ticked, B3 unticked";
    EXPECT_EQ(changes.count(), 2);
    box.hidePopup();

    box.SetTickedValues({"B2", "B1"});
    EXPECT_EQ(box.TickedValues(), (QStringList{"B1", "B2"})) << "in list order";
    EXPECT_EQ(box.placeholderText(), QStringLiteral("海牌,山牌"));
    EXPECT_EQ(changes.count(), 3);
    box.SetTickedValues({"B1", "B2"});
    EXPECT_EQ(changes.count(), 3) << "no change, no signal";
    box.SetTickedValues({});
    EXPECT_EQ(box.placeholderText(), QStringLiteral("<全  部>"));
    box.SetItems({{"B2", "山牌"}}, {"B2"});
    EXPECT_EQ(box.TickedTexts(), QStringList{"山牌"});
    // The fourth signal came from clearing the ticks above.
    EXPECT_EQ(changes.count(), 4) << "new items send nothing";
}
