// The thumbnail panel: named after its key, the picture stretched to its room
// with its proportions kept, clicks on the picture reported, and one panel of
// an owner selected at a time.
#include "framework/pictures/TSysNoImgPanel.h"

#include <QLabel>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

// Shows TSysNoImgPanel widgets on a plain owner and checks what they display and how they react to
// the mouse. Solid-colour images of several shapes go in through SetPicture and are compared with
// the size of the label that shows them. Selection is a joint effort: a panel emits Click, the
// connected slot passes it to SelectOnly, and that leaves one panel of the owner selected.
QImage picture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB888);
    image.fill(QColor(200, 120, 40));
    return image;
}

TEST(SysNoImgPanelTest, ThePictureFitsItsRoomKeepingItsProportions)
{
    QWidget owner;
    owner.resize(400, 300);
    auto* panel = new TSysNoImgPanel(&owner, QStringLiteral("7"));
    panel->setGeometry(50, 5, 120, 80);
    panel->CaptionPanel()->setText(QStringLiteral("正面"));
    owner.show();
    EXPECT_EQ(panel->objectName(), QStringLiteral("Panel7"));
    EXPECT_EQ(panel->CaptionPanel()->objectName(), QStringLiteral("LabelPanel7"));
    EXPECT_EQ(panel->Image()->objectName(), QStringLiteral("Photo7"));
    EXPECT_TRUE(panel->Image()->pixmap().isNull()) << "it starts empty";
    // A wide, a tall and a square picture; 30x60 is there to check enlarging, the larger ones
    // shrinking.
    const struct {
        int w, h;
    } cases[] = {{400, 200}, {30, 60}, {1000, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        panel->SetPicture(picture(c.w, c.h));
        const QSize shown = panel->Image()->pixmap().size();
        const QSize room = panel->Image()->size();
        // One side must fill the label exactly while the two checks below keep the other from
        // overflowing.
        EXPECT_TRUE(shown.width() == room.width() || shown.height() == room.height()) << "stretched to one side of its room";
        EXPECT_LE(shown.width(), room.width());
        EXPECT_LE(shown.height(), room.height());
        // Whole-pixel sizes cannot keep the ratio exactly, hence the tolerance.
        EXPECT_NEAR(double(shown.width()) / shown.height(), double(c.w) / c.h, 0.1);
    }
    panel->SetPicture(QImage());
    EXPECT_TRUE(panel->Image()->pixmap().isNull());
}

TEST(SysNoImgPanelTest, AClickedPanelIsTheOnlySelectedOne)
{
    QWidget owner;
    owner.resize(400, 300);
    std::vector<TSysNoImgPanel*> panels;
    for (int i = 0; i < 3; ++i) {
        auto* p = new TSysNoImgPanel(&owner, QString::number(i + 1));
        p->setGeometry(5 + i * 125, 5, 120, 80);
        // The slot clears the other panels; without this connection a click would only be
        // reported.
        QObject::connect(p, &TSysNoImgPanel::Click, &owner, [&owner](TSysNoImgPanel* clicked) { SelectOnly(&owner, clicked); });
        panels.push_back(p);
    }
    int doubled = 0;
    QObject::connect(panels[2], &TSysNoImgPanel::DblClick, &owner, [&doubled](TSysNoImgPanel*) { ++doubled; });
    owner.show();
    for (TSysNoImgPanel* p : panels) EXPECT_FALSE(p->Selected());
    // The click goes to the inner label, not the panel, so the panel has to pass it on.
    QTest::mouseClick(panels[1]->Image(), Qt::LeftButton);
    EXPECT_TRUE(panels[1]->Selected());
    EXPECT_NE(panels[1]->frameStyle(), int(QFrame::NoFrame));
    QTest::mouseClick(panels[2]->Image(), Qt::LeftButton);
    EXPECT_FALSE(panels[1]->Selected());
    EXPECT_EQ(panels[1]->frameStyle(), int(QFrame::NoFrame));
    EXPECT_TRUE(panels[2]->Selected());
    QTest::mouseDClick(panels[2]->Image(), Qt::LeftButton);
    EXPECT_EQ(doubled, 1);
    // Clears a selection directly, without a click or SelectOnly, and leaves no panel selected.
    TSysNoImgPanel::SetSelected(panels[2], false);
    for (TSysNoImgPanel* p : panels) EXPECT_FALSE(p->Selected());
}

} // namespace
