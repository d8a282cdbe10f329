// The main window's own caption strip, offscreen.

#include "app/mainwindow/TMainTitlePanel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace orvia::testing {
namespace {

// Puts a caption strip on a real offscreen window and checks what each does to the other. Owner
// builds a frameless window with the requested button flags, lays the panel above a stretch, shows
// the window and then has the panel update its buttons. The tests click the panel's own buttons
// and read the result on both sides: visibility, glyph and height on the panel, maximised or
// closed state on the window. The logo test needs no window, since it asks only static lookups.
struct Owner {
    explicit Owner(Qt::WindowFlags buttons)
    {
        window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint | buttons);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        title = new TMainTitlePanel(window.get());
        layout->addWidget(title);
        // The stretch takes the spare height of the window, so the panel keeps its own height and
        // the folding test can compare it with FullHeight() and CompactHeight.
        layout->addStretch(1);
        window->resize(900, 500);
        // isVisible() is true only while the ancestors are shown too, so without this call the
        // positive visibility checks in the tests would fail.
        window->show();
        title->UpdateButtons();
    }
    std::unique_ptr<QWidget> window;
    // Not owned here: the panel is a child of window, which deletes it, so the pointer is good
    // only as long as window lives.
    TMainTitlePanel* title = nullptr;
};

TEST(MainTitlePanelTest, TheWindowButtonsFollowTheBorderIconsOfTheWindow)
{
    const struct {
        Qt::WindowFlags flags;
        bool minimize, maximize;
    } cases[] = {
        {Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint, true, true},
        {Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint, true, false},
        {Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint, false, true},
        {Qt::WindowCloseButtonHint, false, false},
    };
    for (const auto& c : cases) {
        // A new window for each row, because the flags under test are given to the window's
        // constructor.
        Owner o(c.flags);
        EXPECT_EQ(o.title->MinimizeButton()->isVisible(), c.minimize);
        EXPECT_EQ(o.title->MaximizeButton()->isVisible(), c.maximize);
        EXPECT_TRUE(o.title->CloseButton()->isVisible());
        EXPECT_FALSE(o.title->HelpButton()->isVisible()) << "the help button is never shown";
        EXPECT_FALSE(o.title->EditHelpButton()->isVisible()) << "only after a help-editing login";
    }
}

TEST(MainTitlePanelTest, TheMaximiseButtonRestoresAMaximisedWindowAndClosingClosesIt)
{
    Owner o(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // The glyph name follows the window's state: 18002 while it is normal, 18004 once maximised,
    // and 18002 again after the second click.
    EXPECT_EQ(o.title->MaximizeButton()->GlyphName(), u"VQTITLE18002");
    o.title->MaximizeButton()->click();
    EXPECT_TRUE(o.window->isMaximized());
    EXPECT_EQ(o.title->MaximizeButton()->GlyphName(), u"VQTITLE18004");
    o.title->MaximizeButton()->click();
    EXPECT_FALSE(o.window->isMaximized());
    EXPECT_EQ(o.title->MaximizeButton()->GlyphName(), u"VQTITLE18002");
    o.title->CloseButton()->click();
    // Closing a widget hides it without deleting it by default, so the window can still be asked
    // here.
    EXPECT_FALSE(o.window->isVisible());
}

TEST(MainTitlePanelTest, FoldingLeavesAThinStripWithTheExpandButtonAtItsLeft)
{
    Owner o(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    const int full = o.title->height();
    EXPECT_EQ(full, o.title->FullHeight());
    EXPECT_TRUE(o.title->LogoImage()->isVisible());

    o.title->FoldButton()->click();
    // Runs the pending layout work, so that the height and the x positions read below are those of
    // the folded strip.
    QApplication::processEvents();
    EXPECT_EQ(o.title->height(), TMainTitlePanel::CompactHeight);
    EXPECT_FALSE(o.title->NameLabel()->isVisible());
    EXPECT_FALSE(o.title->BottomPanel()->isVisible());
    EXPECT_FALSE(o.title->LogoImage()->isVisible());
    EXPECT_FALSE(o.title->FoldButton()->isVisible());
    // An assertion, because the position of a hidden expand button would prove nothing in the
    // comparisons below.
    ASSERT_TRUE(o.title->ExpandButton()->isVisible());
    for (QWidget* b : {static_cast<QWidget*>(o.title->MinimizeButton()), static_cast<QWidget*>(o.title->CloseButton())})
        EXPECT_LT(o.title->ExpandButton()->x(), b->x());

    o.title->ExpandButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(o.title->height(), full);
    EXPECT_TRUE(o.title->FoldButton()->isVisible());
    EXPECT_FALSE(o.title->ExpandButton()->isVisible());
    EXPECT_TRUE(o.title->NameLabel()->isVisible());
}

TEST(MainTitlePanelTest, HelpEditModeShowsTheEditHelpButtonBesideTheFoldButton)
{
    Owner o(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    int edits = 0;
    o.title->OnEditHelp = [&] { ++edits; };
    o.title->SetHelpEditMode(true);
    QApplication::processEvents();
    ASSERT_TRUE(o.title->EditHelpButton()->isVisible());
    // The cast holds only while the fold button's parent lays out its buttons in a QHBoxLayout.
    auto* layout = static_cast<QHBoxLayout*>(o.title->FoldButton()->parentWidget()->layout());
    // A widget missing from the layout has index -1, which can never equal the fold button's index
    // plus one, so this also proves that the edit-help button was inserted.
    EXPECT_EQ(layout->indexOf(o.title->EditHelpButton()), layout->indexOf(o.title->FoldButton()) + 1);
    o.title->EditHelpButton()->click();
    EXPECT_EQ(edits, 1);
}

TEST(MainTitlePanelTest, TheEditionPicksItsLogoWhateverItsCase)
{
    // "ORV" and "orv" must give the same picture, and an edition with no picture of its own, such
    // as "X", falls back to VQTITLE106.
    const struct {
        const char* edition;
        const char* picture;
    } cases[] = {{"ORV", "VQTITLE103"}, {"orv", "VQTITLE103"}, {"Erp", "VQTITLE101"}, {"", "VQTITLE106"}, {"X", "VQTITLE106"}};
    for (const auto& c : cases) {
        EXPECT_EQ(TMainTitlePanel::LogoPictureName(QString::fromUtf8(c.edition)), QString::fromLatin1(c.picture)) << c.edition;
        // The name alone is not enough: a picture must also be found under it.
        EXPECT_FALSE(TMainTitlePanel::Picture(QString::fromLatin1(c.picture)).isNull());
    }
    // The status area's logo is "LOGO" + the edition; an edition without one has none.
    EXPECT_FALSE(TMainTitlePanel::Picture(QStringLiteral("LOGOORV")).isNull());
    EXPECT_TRUE(TMainTitlePanel::Picture(QStringLiteral("LOGOXYZ")).isNull());
}

TEST(MainTitlePanelTest, TheNameLineAndTheLinkOverTheLogo)
{
    Owner o(Qt::WindowCloseButtonHint);
    o.title->SetNameText(QStringLiteral("  Orvia 企业版"));
    EXPECT_EQ(o.title->NameText(), u"  Orvia 企业版");
    QString opened;
    o.title->SiteAddress = QStringLiteral("https://orvia.invalid/");
    // The callback records the address in place of opening it, so the test can compare what the
    // panel passed on.
    o.title->OpenAddress = [&](const QString& a) { opened = a; };
    // A left-button release with no press before it is enough to open the link. sendEvent delivers
    // it before returning, so the event may live on the stack and opened is already set at the
    // check.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(o.title->LinkLabel(), &release);
    EXPECT_EQ(opened, u"https://orvia.invalid/");
}

} // namespace
} // namespace orvia::testing
