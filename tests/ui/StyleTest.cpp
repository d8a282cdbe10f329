/*
 * Tests the colour arithmetic, the button and edit styles, the title panel, the wait box and the
 * loading form. Tables of cases cover the calculations and the text splitting, while drawing is
 * judged by counting pixels of a known colour in a grabbed image. The tests on pasting and on
 * waiting windows start from an active form whose line edit has the focus, and the waiting windows
 * must leave that focus alone. Wait box and loading form are reached through shared accessors, so
 * each test ends by checking that they are gone.
 */
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/TitlePanel.h"
#include "platform/ui/style/StyleColours.h"
#include "platform/ui/style/TButtonStyle.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace orvia;

namespace {

// The function pointer lets darkening and lightening share one table, since both take a base
// colour and an amount.
struct ColourCase {
    const char* what;
    QColor (*apply)(const QColor&, int);
    QColor base;
    int amount;
    QColor expected;
};

QColor rgb(int r, int g, int b) { return QColor(r, g, b); }

// The pixels of the image that lie within `tolerance` of the colour.
int pixelsNear(const QImage& image, const QColor& colour, int tolerance)
{
    // Each channel is compared on its own and the limit itself still counts, so tolerance 1
    // accepts 128 to 130 for a red of 129.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance &&
                std::abs(c.blue() - colour.blue()) <= tolerance)
                ++n;
        }
    return n;
}

// A window with one line edit that has the focus.
struct ActiveForm {
    QWidget form;
    // The initializer uses the form's address, so form has to stay declared above. The form owns
    // the edit as its child and deletes it; this pointer must not.
    QLineEdit* edit = new QLineEdit(&form);
    ActiveForm()
    {
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(edit);
        // The window has to be shown and active before setFocus, otherwise the edit would not
        // become the application's focus widget.
        form.show();
        form.activateWindow();
        QTest::qWaitForWindowActive(&form);
        edit->setFocus();
    }
};

} // namespace

TEST(StyleColours, TableOfShades)
{
    // The expected values fit a rule where each channel takes its share of the amount, cut to a
    // whole number. For 192, 197, 220 the sum is 609, and at 200 the shares are 63, 64 and 72,
    // which leaves 129, 133, 148. Green shows the cut: its share is 64.69, and rounding would give
    // 132. Black has no sum to divide by, so lightening by 130 adds 43 to each channel.
    const ColourCase cases[] = {
        {"disabled caption over the default normal colour", darkenColour, rgb(192, 197, 220), 200, rgb(129, 133, 148)},
        {"inactive tab caption", darkenColour, colourFromBgr(0xDFDFDF), 340, rgb(110, 110, 110)},
        {"darkening more than the channel sum stops at 0", darkenColour, rgb(10, 20, 30), 200, rgb(0, 0, 0)},
        {"black darkens to black", darkenColour, rgb(0, 0, 0), 200, rgb(0, 0, 0)},
        {"lightening keeps the hue", lightenColour, rgb(100, 50, 50), 100, rgb(150, 75, 75)},
        {"lightening stops at 255", lightenColour, rgb(250, 250, 250), 130, rgb(255, 255, 255)},
        {"black lightens towards grey", lightenColour, rgb(0, 0, 0), 130, rgb(43, 43, 43)},
    };
    for (const ColourCase& c : cases)
        EXPECT_EQ(c.apply(c.base, c.amount), c.expected) << c.what;
    // The default normal colour is the base of the table's first row, so the same result is
    // expected here.
    EXPECT_EQ(disabledCaptionColour(TButtonColours{}.normal), rgb(129, 133, 148));
    // The highest byte is blue and the lowest red: D6 is 214, B1 is 177 and 9B is 155, hence red
    // 155, green 177, blue 214.
    EXPECT_EQ(colourFromBgr(0xD6B19B), rgb(155, 177, 214));
    // Row 5 of the range 0 to 10 is half way, so half of 130 is expected. Where first and last row
    // are equal there is no span to divide by, and the full amount comes back.
    EXPECT_EQ(gradientStep(5, 0, 10, 130), 65);
    EXPECT_EQ(gradientStep(1, 0, 4, 130), 32) << "32.5 rounds half to even";
    EXPECT_EQ(gradientStep(3, 3, 3, 130), 130) << "a one-row gradient";
}

TEST(ButtonStyle, ColoursFollowTheButtonAndDisabledCaptionIsEmbossed)
{
    QWidget form;
    auto* panel = new QWidget(&form);
    auto* onPanel = new QPushButton(QStringLiteral("确定"), panel);
    auto* frame = new QWidget(&form);
    frame->setProperty("isFrame", true);
    // Only the third colour differs from the rest, so reading 180 back as hot shows that the set
    // arrived with its colours in the right places.
    TButtonColours login{rgb(196, 196, 196), rgb(196, 196, 196), rgb(180, 180, 180), rgb(196, 196, 196)};
    SetButtonStyles(&form, login);
    EXPECT_EQ(buttonColoursOf(onPanel).hot, rgb(180, 180, 180)) << "buttons on panels are styled too";
    // Created after SetButtonStyles has run, so that call could not reach it and the defaults have
    // to show.
    auto* plain = new QPushButton(&form);
    EXPECT_EQ(buttonColoursOf(plain).normal, colourFromBgr(0xDCC5C0)) << "defaults without colours";

    // A disabled caption shows the darker copy in the colour derived from the normal colour.
    QPushButton button(QStringLiteral("删除单据"));
    // Small thin strokes are mostly blended edge pixels. A large bold font gives strokes with a
    // solid core, which the narrow tolerance below can find.
    QFont f = button.font();
    f.setPixelSize(22);
    f.setBold(true);
    button.setFont(f);
    button.resize(140, 40);
    CreateButtonStyle(&button);
    button.setEnabled(false);
    // This is the disabled colour derived from the default normal colour. The same button is
    // grabbed again when enabled, so pixels that match by chance are measured too and can be
    // weighed against this count.
    const int disabled = pixelsNear(button.grab().toImage(), rgb(129, 133, 148), 1);
    button.setEnabled(true);
    const int enabled = pixelsNear(button.grab().toImage(), rgb(129, 133, 148), 1);
    EXPECT_GT(disabled, 20) << "the solid strokes of the caption";
    EXPECT_GT(disabled, 5 * enabled) << "an enabled caption is drawn in its own colour";
}

TEST(EditStyle, PastesOneLineAndLeavesTheClipboard)
{
    ActiveForm window;
    CreateEditStyle(window.edit);
    // The second call must find the style already attached as a child of the edit and return it; a
    // second style could handle the same paste twice.
    EXPECT_EQ(CreateEditStyle(window.edit), window.edit->findChild<TEditStyle*>()) << "one style per edit";
    QClipboard* clipboard = QGuiApplication::clipboard();
    struct Case {
        QString clip, before, after;
    };
    // Line breaks vanish without a space in their place, whether written as \n or \r\n and also at
    // the end of the text. An empty clipboard leaves the edit as it was.
    const Case cases[] = {
        {QStringLiteral("a\nb"), QString(), QStringLiteral("ab")},
        {QStringLiteral("甲\r\n乙\r\n"), QStringLiteral("x"), QStringLiteral("x甲乙")},
        {QString(), QStringLiteral("keep"), QStringLiteral("keep")},
    };
    for (const Case& c : cases) {
        clipboard->setText(c.clip);
        // setText puts the cursor at the end, so the pasted text lands behind the existing one:
        // "x" becomes "x甲乙".
        window.edit->setText(c.before);
        QTest::keySequence(window.edit, QKeySequence::Paste);
        EXPECT_EQ(window.edit->text(), c.after) << c.clip.toStdString();
        EXPECT_EQ(clipboard->text(), c.clip) << "the clipboard is unchanged";
    }
    // Relies on the last row of the table having left "keep" in the edit, so that row has to stay
    // last.
    window.edit->setReadOnly(true);
    clipboard->setText(QStringLiteral("z"));
    QTest::keySequence(window.edit, QKeySequence::Paste);
    EXPECT_EQ(window.edit->text(), QStringLiteral("keep"));
}

TEST(TitlePanel, HintPartsTable)
{
    QWidget form(nullptr, Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    TTitlePanel title(&form);
    struct Case {
        QString text, caption, sub, note;
    };
    // Only the first two underscores split the text, and later ones belong to the note: 甲_乙_丙_丁
    // gives 丙_丁 as its third part.
    const Case cases[] = {
        {QStringLiteral("销售订单"), QStringLiteral("销售订单"), "", ""},
        {QStringLiteral("销售订单_新增"), QStringLiteral("销售订单"), QStringLiteral("新增"), ""},
        {QStringLiteral("销售订单_新增_F2 新增"), QStringLiteral("销售订单"), QStringLiteral("新增"),
         QStringLiteral("F2 新增")},
        {QStringLiteral("甲_乙_丙_丁"), QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙_丁")},
        {QString(), "", "", ""},
    };
    // One panel serves all rows, so a row with empty parts also proves that texts from the row
    // before are cleared.
    for (const Case& c : cases) {
        title.SetTitleText(c.text);
        EXPECT_EQ(title.captionLabel()->text(), c.caption) << c.text.toStdString();
        EXPECT_EQ(title.subCaptionLabel()->text(), c.sub) << c.text.toStdString();
        EXPECT_EQ(title.noteLabel()->text(), c.note) << c.text.toStdString();
    }
}

TEST(TitlePanel, CentredTitleFontAndMaximizeGlyph)
{
    QWidget form(nullptr, Qt::Window | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(&form);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title = new TTitlePanel(&form);
    layout->addWidget(title);
    layout->addStretch();
    form.resize(400, 200);
    form.show();
    title->SetHintText(QStringLiteral(" 销售订单"));
    QLabel* hint = title->hintLabel();
    const int left = hint->geometry().left();
    // QRect::right() is the last pixel inside, hence the extra 1. In a strip of 400, a label over
    // pixels 100 to 299 leaves 100 on both sides. An odd remainder cannot be split evenly, so a
    // difference of 1 is allowed.
    const int right = title->width() - hint->geometry().right() - 1;
    EXPECT_LE(std::abs(left - right), 1) << "centred in the whole strip";

    QFont big = form.font();
    big.setPointSize(12);
    // The font changes after the labels exist: they have to follow the new size and still be bold.
    form.setFont(big);
    for (QLabel* l : {title->captionLabel(), title->subCaptionLabel(), hint}) {
        EXPECT_EQ(l->font().pointSize(), 12) << l->objectName().toStdString() << " panel " << title->font().pointSize();
        EXPECT_TRUE(l->font().bold());
    }

    title->UpdateButtons();
    EXPECT_FALSE(title->ShowsRestore());
    // click runs the handler before it returns, so the window state can be checked straight away.
    // The same button maximizes and restores.
    title->titleButton("MaximizeButton")->click();
    EXPECT_TRUE(form.isMaximized());
    EXPECT_TRUE(title->ShowsRestore());
    title->titleButton("MaximizeButton")->click();
    EXPECT_FALSE(form.isMaximized());
    EXPECT_FALSE(title->ShowsRestore());
}

TEST(WaitBox, OneBoxThatNeverTakesTheFocus)
{
    ActiveForm window;
    {
        WaitBoxScope outer(QStringLiteral("正在查询,请稍侯......"));
        TWaitBox* box = currentWaitBox();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isVisible());
        {
            WaitBoxScope inner(QStringLiteral("正在保存,请稍侯......"));
            EXPECT_EQ(currentWaitBox(), box) << "one box at a time";
            EXPECT_EQ(box->text(), QStringLiteral("正在保存,请稍侯......"));
        }
        // Leaving the inner scope brings back the outer text and keeps the box open; only the end
        // of the outer scope removes it.
        EXPECT_EQ(box->text(), QStringLiteral("正在查询,请稍侯......"));
        EXPECT_EQ(QApplication::activeWindow(), &window.form);
        EXPECT_EQ(QApplication::focusWidget(), window.edit);
    }
    EXPECT_EQ(currentWaitBox(), nullptr);

    // Work that throws still takes the box away.
    EXPECT_THROW(
        {
            WaitBoxScope wait;
            throw std::runtime_error("查询失败");
        },
        std::runtime_error);
    EXPECT_EQ(currentWaitBox(), nullptr);
}

TEST(WaitBox, LoadingFormIsShownOnce)
{
    ActiveForm window;
    ShowLoadingForm(QStringLiteral("系统正在初始化，请等待..."));
    TVQLoadDataFrm* first = loadingForm();
    ASSERT_NE(first, nullptr);
    ShowLoadingForm(QStringLiteral("正在打开对象，请等待..."));
    EXPECT_EQ(loadingForm(), first);
    // A second call while the form is up changes neither the form nor its text, unlike a nested
    // wait box, which shows the newer text.
    EXPECT_EQ(first->LoadingText(), QStringLiteral("系统正在初始化，请等待..."));
    int shown = 0;
    // loadingForm() can return only one form, so a stray second one would show up only in a search
    // of the top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TVQLoadDataFrm*>(w) && w->isVisible()) ++shown;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(QApplication::activeWindow(), &window.form);
    HideLoadingForm();
    EXPECT_EQ(loadingForm(), nullptr);
    HideLoadingForm(); // a second hide is harmless
}
