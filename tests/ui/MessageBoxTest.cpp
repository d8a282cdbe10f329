/*
 * Tests message boxes in three ways: through the blocking messageBox() call, answered by a key
 * press queued beforehand; through a MessageBoxDialog shown without blocking, so that its buttons,
 * focus and size can be read; and through a presenter that answers in the dialog's place. The
 * flags combine a button set, an icon and a default button as in the Windows API, and the answer
 * is an ID code. A dialog test sets the text and style first, then shows the box and reads its
 * state.
 */
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

// Keeps the order in which visibleButtons() returns them, so a comparison checks the order of the
// buttons as well as which are shown.
QStringList visibleNames(const MessageBoxDialog& box)
{
    QStringList names;
    for (auto* b : box.visibleButtons())
        names << b->objectName();
    return names;
}

// Presses `key` on whatever has the focus once the box is up.
void pressWhenShown(int key)
{
    // Has to be called before messageBox(), which doesn't return until it is answered; the timer
    // fires inside its event loop. One call gives one key press, so each box needs its own.
    QTimer::singleShot(0, [key] {
        // A box may have no focused button, and then the key goes to the dialog itself.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeModalWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key(key));
    });
}

} // namespace

TEST(MessageBox, YesNoQuestionWithSecondDefaultAnswersNoOnEnter)
{
    pressWhenShown(Qt::Key_Return);
    EXPECT_EQ(messageBox(nullptr, QStringLiteral("确定要删除吗?"), captionHint(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2),
              IDNO);
}

TEST(MessageBox, EnterOnFirstDefaultAnswersYesAndOkCancelDefaultsToOk)
{
    pressWhenShown(Qt::Key_Return);
    EXPECT_EQ(messageBox(nullptr, "?", captionHint(), MB_YESNO | MB_ICONQUESTION), IDYES);
    pressWhenShown(Qt::Key_Return);
    EXPECT_EQ(messageBox(nullptr, "?", captionHint(), MB_OKCANCEL), IDOK);
    pressWhenShown(Qt::Key_Return);
    EXPECT_EQ(messageBox(nullptr, "?", captionHint(), MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
}

TEST(MessageBox, ButtonSetsOrderAndDefaultFocus)
{
    struct Case {
        // The button digit, icon and default button, combined with OR.
        unsigned flags;
        QStringList shown;
        // Empty when no button is expected to have the focus.
        QString focused;
    };
    const Case cases[] = {
        {MB_OK, {"btnOK"}, "btnOK"},
        {MB_OKCANCEL | MB_DEFBUTTON2, {"btnOK", "btnCancel"}, "btnCancel"},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {"btnAbort", "btnRetry", "btnIgnore"}, "btnIgnore"},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, {"btnYes", "btnNo", "btnCancel"}, "btnCancel"},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, {"btnYes", "btnNo"}, "btnNo"},
        {MB_RETRYCANCEL, {"btnRetry", "btnCancel"}, "btnRetry"},
        {0x6, {}, ""},
        {MB_YESNO | MB_DEFBUTTON3, {"btnYes", "btnNo"}, ""}, // beyond the shown buttons: none
    };
    for (const auto& c : cases) {
        // A new box for each case, so that no focus or hidden button carries over from the one
        // before.
        MessageBoxDialog box;
        box.SetText("text");
        box.SetStyle(c.flags);
        box.show();
        QApplication::processEvents();
        EXPECT_EQ(visibleNames(box), c.shown) << std::hex << c.flags;
        // The box is asked for its own focus widget, which is known even if the window system
        // hasn't activated the window. The cast gives null for anything but a button, and that
        // reads as an empty name.
        auto* focused = qobject_cast<QPushButton*>(box.focusWidget());
        EXPECT_EQ(focused ? focused->objectName() : QString(), c.focused) << std::hex << c.flags;
        box.hide();
    }
}

TEST(MessageBox, CustomCaptionsReplaceShownButtonsFromTheLeft)
{
    MessageBoxDialog box;
    // Captions go by position among the shown buttons: two captions for three buttons rename Yes
    // and No, and Cancel keeps its own text.
    box.setButtonCaptions(QStringLiteral("保存,放弃"));
    box.SetStyle(MB_YESNOCANCEL | MB_ICONASTERISK | MB_DEFBUTTON3);
    EXPECT_EQ(box.button("btnYes")->text(), QStringLiteral("保存"));
    EXPECT_EQ(box.button("btnNo")->text(), QStringLiteral("放弃"));
    EXPECT_EQ(box.button("btnCancel")->text(), QStringLiteral("取消"));
    // The flags as eight hex digits: 0x3 for the buttons, 0x40 for the icon and 0x200 for the
    // third default add up to 0x243.
    EXPECT_EQ(box.styleDigits(), QStringLiteral("00000243"));
}

TEST(MessageBox, CloseCommandEndsOnlyBoxesThatOfferCancelOrOnlyOk)
{
    {
        // The close command does not end a Yes/No question; Escape answers No.
        MessageBoxDialog box;
        box.SetStyle(MB_YESNO | MB_ICONQUESTION);
        box.show();
        EXPECT_FALSE(box.close());
        EXPECT_TRUE(box.isVisible());
        QTest::keyClick(&box, Qt::Key_Escape);
        EXPECT_FALSE(box.isVisible());
        EXPECT_EQ(box.result(), IDNO);
    }
    {
        MessageBoxDialog box;
        box.SetStyle(MB_OK);
        box.show();
        EXPECT_TRUE(box.close());
        // Closing an OK box gives IDCANCEL and not IDOK, so a caller can tell it from a press of
        // the button.
        EXPECT_EQ(box.result(), IDCANCEL);
    }
    {
        MessageBoxDialog box; // a button digit with no buttons must still close
        box.SetStyle(0x6);
        box.show();
        EXPECT_TRUE(box.close());
        EXPECT_EQ(box.result(), IDCANCEL);
    }
    {
        MessageBoxDialog box;
        box.SetStyle(MB_YESNOCANCEL);
        box.show();
        // Where Cancel is offered Escape answers Cancel, although the box has a No button too.
        QTest::keyClick(&box, Qt::Key_Escape);
        EXPECT_FALSE(box.isVisible());
        EXPECT_EQ(box.result(), IDCANCEL);
    }
}

TEST(MessageBox, LongTextScrollsBeyondTwentyLinesAndShortTextKeepsMinimumSize)
{
    // Joins n lines with n - 1 breaks, so no empty line at the end adds to the count.
    auto lines = [](int n) {
        QStringList l;
        for (int i = 0; i < n; ++i)
            l << QStringLiteral("第%1行").arg(i + 1);
        return l.join('\n');
    };
    MessageBoxDialog twenty, twentyOne, word;
    twenty.SetText(lines(20));
    twentyOne.SetText(lines(21));
    word.SetText("OK");
    for (auto* b : {&twenty, &twentyOne, &word}) {
        b->SetStyle(MB_OK);
        b->show();
    }
    auto* edit20 = twenty.findChild<QTextEdit*>("redtMessage");
    auto* edit21 = twentyOne.findChild<QTextEdit*>("redtMessage");
    EXPECT_EQ(edit20->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(edit21->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(edit21->isEnabled()); // so that it can be scrolled
    // The message area stops growing at twenty lines; the twenty-first is reached by scrolling.
    EXPECT_EQ(edit20->height(), edit21->height());
    EXPECT_EQ(word.width(), MessageBoxDialog::MinWidth);
    EXPECT_GE(word.height(), MessageBoxDialog::MinHeight);
}

TEST(MessageBox, EveryLineShowsWhateverBreaksTheTextUses)
{
    // The box is sized for its lines: the laid-out text must fit the message
    // area, or the last line is cut off below it.
    const QString breaks[] = {QStringLiteral("\n"), QStringLiteral("\n\r"), QStringLiteral("\r\n"), QStringLiteral("\r")};
    for (const QString& brk : breaks) {
        // A small box, and the tallest one that has no scroll bar to reach a line cut off at the
        // end.
        for (int count : {3, 20}) {
            QStringList l;
            for (int i = 0; i < count; ++i) l << QStringLiteral("第%1行的说明").arg(i + 1);
            MessageBoxDialog box;
            box.SetText(l.join(brk));
            box.SetStyle(MB_OK);
            box.show();
            // Lets the pending layout and resize events run, so that the heights below are the
            // final ones.
            QApplication::processEvents();
            auto* edit = box.findChild<QTextEdit*>("redtMessage");
            // Makes the break readable in a failure message; it works on a copy, as replace()
            // changes the string in place.
            const auto name = QString(brk).replace('\n', "\\n").replace('\r', "\\r").toStdString();
            EXPECT_EQ(edit->document()->blockCount(), count) << name;
            EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << name << " " << count;
            EXPECT_LE(edit->document()->size().height(), edit->viewport()->height()) << name << " " << count;
            EXPECT_TRUE(edit->toPlainText().endsWith(QStringLiteral("第%1行的说明").arg(count))) << name;
        }
    }
}

TEST(MessageBox, PresenterSeamAnswersAndRecords)
{
    // Declared before the scope, so it is destroyed after it and stays valid for as long as it is
    // installed.
    RecordingMessagePresenter fake;
    // Answers are used from the front, one per request: the first call gets IDYES, the second
    // IDCANCEL.
    fake.answers = {IDYES, IDCANCEL};
    ScopedMessagePresenter scope(&fake);
    EXPECT_EQ(messageBox(nullptr, "a", captionHint(), MB_YESNO), IDYES);
    EXPECT_EQ(messageBox(nullptr, "b", captionError(), MB_OKCANCEL, MessageBoxKind::Own, "x,y"), IDCANCEL);
    EXPECT_EQ(messageBox(nullptr, "c", captionHint()), IDOK); // queue empty: the fallback
    // Stops the test before the indexing below if a request wasn't recorded.
    ASSERT_EQ(fake.requests.size(), 3);
    EXPECT_EQ(fake.requests[1].caption, QStringLiteral("错误"));
    EXPECT_EQ(fake.requests[1].buttonCaptions, "x,y");
    EXPECT_EQ(fake.requests[0].caption, QStringLiteral("提示"));
}
