#include "platform/ui/DrawnMenu.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

// The darkest grey level inside the rectangle, and the first column holding a pixel that is not the ground.
struct Ink {
    int darkest = 255;
    int firstColumn = -1;
};

Ink inkIn(const QImage& image, const QRect& r, QColor ground)
{
    Ink ink;
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c == ground) continue;
            ink.darkest = std::min(ink.darkest, qGray(c.rgb()));
            if (ink.firstColumn < 0) ink.firstColumn = x;
        }
    return ink;
}

} // namespace

// The menu paints its own look: white ground, the highlighted item filled in
// light blue with black text, grey text for disabled items and for those whose
// help context is -1, a separator as a grey line, captions 5 pixels in.
TEST(DrawnMenu, ItemsAreDrawnInTheMenusOwnColours)
{
    TDrawnMenu menu;
    QAction* chosen = menu.addAction(QStringLiteral("&Append"));
    QAction* plain = menu.addAction(QStringLiteral("Brand"));
    QAction* separator = menu.addSeparator();
    QAction* noHelp = menu.addAction(QStringLiteral("Class"));
    noHelp->setProperty(TDrawnMenu::HelpContextProperty, -1);
    QAction* disabled = menu.addAction(QStringLiteral("Set"));
    disabled->setEnabled(false);
    menu.addAction(QStringLiteral("Hidden"))->setVisible(false);
    menu.resize(menu.sizeHint());
    menu.setActiveAction(chosen);
    const QImage image = menu.grab().toImage();

    const QRect highlighted = menu.actionGeometry(chosen);
    EXPECT_EQ(image.pixelColor(highlighted.left(), highlighted.top()), TDrawnMenu::HighlightColour());
    EXPECT_EQ(image.pixelColor(highlighted.right(), highlighted.bottom()), TDrawnMenu::HighlightColour());
    const QRect line = menu.actionGeometry(separator);
    EXPECT_EQ(image.pixelColor(line.center().x(), line.top() + line.height() / 2), TDrawnMenu::GreyColour());
    EXPECT_EQ(image.pixelColor(line.center().x(), line.top()), QColor(Qt::white));

    const struct {
        QAction* action;
        QColor ground;
        bool black;
    } items[] = {{chosen, TDrawnMenu::HighlightColour(), true},
                 {plain, Qt::white, true},
                 {noHelp, Qt::white, false},
                 {disabled, Qt::white, false}};
    for (const auto& item : items) {
        SCOPED_TRACE(item.action->text().toStdString());
        const QRect r = menu.actionGeometry(item.action);
        ASSERT_FALSE(r.isEmpty());
        EXPECT_EQ(image.pixelColor(r.right() - 1, r.top() + 1), item.ground);
        const Ink ink = inkIn(image, r.adjusted(1, 1, -1, -1), item.ground);
        ASSERT_GE(ink.firstColumn, 0) << "the caption is drawn";
        // Drawn from 5 pixels in; a glyph's smoothed edge may reach one pixel further left.
        EXPECT_GE(ink.firstColumn, r.left() + 4);
        EXPECT_LE(ink.firstColumn, r.left() + 8);
        if (item.black) EXPECT_LT(ink.darkest, 60);
        else EXPECT_GE(ink.darkest, 110) << "grey, never black";
    }
}

// The menus that share the drawing differ where their owners ask: the frame
// of the highlighted item, the separator's reach, the caption's indent and
// whether a highlighted item of help context -1 turns black.
TEST(DrawnMenu, EachMenuKindKeepsItsOwnDetails)
{
    const QColor window = QApplication::palette().color(QPalette::Window);
    const struct {
        const char* kind;
        MenuDrawing drawing;
        QColor frame;
        int separatorInset;
        int separatorRaise;
        int captionLeft;
        bool highlightedHelplessBlack;
    } kinds[] = {{"operate bar", MenuDrawing::OperateBar(), window, 2, 1, 5, false},
                 {"pop-up", MenuDrawing::Popup(), TDrawnMenu::HighlightColour(), 0, 0, 5, true},
                 {"period", MenuDrawing::Period(), window, 0, 0, 10, true}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        QMenu menu;
        QAction* chosen = menu.addAction(QStringLiteral("Append"));
        chosen->setProperty(TDrawnMenu::HelpContextProperty, -1);
        QAction* separator = menu.addSeparator();
        QAction* plain = menu.addAction(QStringLiteral("Brand"));
        SetMenuOwnerDraw(&menu, k.drawing);
        menu.resize(menu.sizeHint());
        menu.setActiveAction(chosen);
        const QImage image = menu.grab().toImage();

        const QRect r = menu.actionGeometry(chosen);
        EXPECT_EQ(image.pixelColor(r.left(), r.top()), k.frame);
        EXPECT_EQ(image.pixelColor(r.left() + 1, r.top() + 1), TDrawnMenu::HighlightColour());
        const Ink chosenInk = inkIn(image, r.adjusted(1, 1, -1, -1), TDrawnMenu::HighlightColour());
        if (k.highlightedHelplessBlack) EXPECT_LT(chosenInk.darkest, 60);
        else EXPECT_GE(chosenInk.darkest, 110) << "grey, never black";

        const QRect line = menu.actionGeometry(separator);
        const int y = line.top() + line.height() / 2 - k.separatorRaise;
        EXPECT_EQ(image.pixelColor(line.left() + k.separatorInset, y), TDrawnMenu::GreyColour());
        if (k.separatorInset > 0) EXPECT_EQ(image.pixelColor(line.left() + k.separatorInset - 1, y), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(line.center().x(), y + 1), QColor(Qt::white));

        const QRect p = menu.actionGeometry(plain);
        const Ink ink = inkIn(image, p.adjusted(1, 1, -1, -1), Qt::white);
        EXPECT_GE(ink.firstColumn, p.left() + k.captionLeft - 1);
        EXPECT_LE(ink.firstColumn, p.left() + k.captionLeft + 3);
    }
}
