/*
 * Checks how tab captions are coloured, by grabbing the tab bar and taking the darkest pixel
 * inside a tab as its caption colour. A fixture builds a three-page tab widget, flat or as cards
 * and with a given tag, and each test then attaches a style and compares captions. Which tabs were
 * opened matters for the flat look with tag 1, so the order of grabs and page changes is part of
 * that test.
 */
#include "platform/ui/Components.h"
#include "platform/ui/style/TTabControlStyle.h"

#include <QImage>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

// The darkest pixel inside a tab: the core of its caption's strokes.
QColor darkestIn(const QImage& image, const QRect& area)
{
    // Clipping to the image keeps pixelColor inside its range. An area wholly outside leaves an
    // empty rectangle, the loops do not run and white is returned.
    const QRect r = area & image.rect();
    QColor darkest(255, 255, 255);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() + c.green() + c.blue() < darkest.red() + darkest.green() + darkest.blue()) darkest = c;
        }
    return darkest;
}

bool near(const QColor& a, const QColor& b, int tolerance = 6)
{
    // The tolerance is inclusive and applies to each channel separately, which absorbs slight
    // blending at the edges of strokes.
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

struct TabsFixture {
    QTabWidget tabs;
    // Document mode and tag are set before a test attaches the style, so the style finds them in
    // place.
    explicit TabsFixture(bool flat, int tag)
    {
        tabs.setDocumentMode(flat);
        setTag(&tabs, tag);
        // One hint for the whole widget, with its parts divided by bars in tab order; the first
        // test expects the second part on the second tab.
        tabs.setToolTip(QStringLiteral("基本信息|明细|附件"));
        for (const char* caption : {"基本信息", "明细", "附件"})
            tabs.addTab(new QWidget, QString::fromUtf8(caption));
        QFont f = tabs.font();
        f.setPixelSize(18);
        f.setBold(true);
        tabs.tabBar()->setFont(f);
        tabs.resize(420, 200);
        tabs.show();
    }
    QColor caption(int index)
    {
        const QImage image = tabs.tabBar()->grab().toImage();
        // The inset of 3 pixels on each side keeps a dark tab border from being taken for the
        // caption.
        return darkestIn(image, tabs.tabBar()->tabRect(index).adjusted(3, 3, -3, -3));
    }
};

} // namespace

TEST(TabStyle, UnvisitedFlatTabIsGreyUntilOpened)
{
    TabsFixture f(true, 1);
    TTabControlStyle* style = CreateTabControlStyle(&f.tabs);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->Style(), TTabControlStyle::FlatButtons);
    EXPECT_EQ(CreateTabControlStyle(&f.tabs), style) << "one style per control";
    EXPECT_TRUE(near(f.caption(2), QColor(128, 128, 128))) << "never opened";
    EXPECT_TRUE(near(f.caption(0), QColor(0, 0, 255))) << "the active caption";
    f.tabs.setCurrentIndex(2);
    // Going back to the first tab makes the third inactive again, so its black caption comes from
    // having been opened and not from being active.
    f.tabs.setCurrentIndex(0);
    EXPECT_TRUE(near(f.caption(2), QColor(0, 0, 0))) << "opened once";
    EXPECT_FALSE(near(f.caption(1), QColor(0, 0, 0)));
    // The first tab is listed though the test did not open it before, because it was current from
    // the start. The second was never opened and is absent.
    EXPECT_EQ(style->VisitedTabs(), (QStringList{QStringLiteral("基本信息"), QStringLiteral("附件")}));
    EXPECT_EQ(f.tabs.tabBar()->tabToolTip(1), QStringLiteral("明细")) << "one hint per tab";
}

TEST(TabStyle, WithoutTagOneEveryTabCountsAsOpened)
{
    TabsFixture f(true, 0);
    CreateTabControlStyle(&f.tabs);
    EXPECT_TRUE(near(f.caption(2), QColor(0, 0, 0)));
}

TEST(TabStyle, CardTabsShadeInactiveCaptionsAndSideTabsAreLeftAlone)
{
    TabsFixture f(false, 0);
    TTabControlStyle* style = CreateTabControlStyle(&f.tabs);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->Style(), TTabControlStyle::Tabs);
    // DFDFDF is 223 in each channel, 669 in sum. A third of 340, cut to 113, comes off each one
    // and leaves the 110 that the drawn caption must show.
    EXPECT_EQ(style->CaptionColour(1), darkenColour(colourFromBgr(0xDFDFDF), 340));
    EXPECT_TRUE(near(f.caption(1), QColor(110, 110, 110)));
    // The page area takes the page colour.
    const QImage page = f.tabs.grab().toImage();
    // Sampled at half the width and 10 pixels above the bottom edge, where the empty page covers
    // the widget.
    EXPECT_EQ(page.pixelColor(f.tabs.width() / 2, f.tabs.height() - 10), colourFromBgr(0xF9E8DB));

    QTabWidget side;
    side.setTabPosition(QTabWidget::West);
    // For tabs at the side the function returns null, so callers have to expect a missing style.
    EXPECT_EQ(CreateTabControlStyle(&side), nullptr);
}

TEST(TabStyle, TabSetActiveCaptionIsRed)
{
    QTabBar bar;
    for (const char* caption : {"一月", "二月"})
        bar.addTab(QString::fromUtf8(caption));
    QFont f = bar.font();
    f.setPixelSize(18);
    bar.setFont(f);
    // The bar has no layout to size it, so it gets a fixed width and the height it asks for.
    bar.resize(300, bar.sizeHint().height());
    bar.show();
    TTabControlStyle* style = CreateTabSetStyle(&bar);
    ASSERT_NE(style, nullptr);
    const QImage image = bar.grab().toImage();
    const QColor active = darkestIn(image, bar.tabRect(0).adjusted(8, 2, -8, -2));
    // Loose limits are enough to tell red from the black or grey of other captions, even where
    // thin strokes blend with the background.
    EXPECT_GT(active.red(), 150);
    EXPECT_LT(active.green(), 80);
    EXPECT_TRUE(near(darkestIn(image, bar.tabRect(1).adjusted(8, 2, -8, -2)), colourFromBgr(0x7F7F7F)));
}
