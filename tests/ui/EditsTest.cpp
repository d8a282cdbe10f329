/*
 * Checks the edit controls and the number formatter with no dataset behind them. Keys and pastes
 * go to a focused control in a real window, and the tests then compare the text shown with the
 * value the control reports, since the two may differ. An empty control must report null and not
 * zero. Refused quotes are read from a recording message presenter, so no box has to be closed by
 * hand.
 */
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

// Provides an active window, so that focus changes take effect. Tests that need another control
// add it to this layout and use an edit here to take the focus away.
struct TwoEdits : QWidget {
    TwoEdits()
    {
        auto* layout = new QVBoxLayout(this);
        first = new TEdit(this);
        second = new TEdit(this);
        layout->addWidget(first);
        layout->addWidget(second);
        show();
        activateWindow();
        (void)QTest::qWaitForWindowActive(this);
    }
    TEdit* first;
    TEdit* second;
};

} // namespace

TEST(QuoteGuard, PasteIntoGuardedEditDropsQuotesAndShowsRefusal)
{
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter scope(&boxes);
    TwoEdits w;
    w.first->setQuoteGuard(true);
    QStringList seenByLaterHandler;
    // Connected after the guard was switched on, this handler must see the cleaned text, and only
    // once: the raw a'b never reaches it.
    QObject::connect(w.first, &QLineEdit::textEdited, [&] { seenByLaterHandler << w.first->text(); });
    w.first->setFocus();
    QApplication::clipboard()->setText("a'b");
    QTest::keyClick(w.first, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.first->text(), "ab");
    // The cursor ends behind the two remaining characters, so typing goes on at the right place.
    EXPECT_EQ(w.first->cursorPosition(), 2);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("不允许输入单引号!"));
    EXPECT_EQ(boxes.requests[0].caption, QStringLiteral("错误"));
    EXPECT_EQ(boxes.requests[0].flags, MB_OK);
    EXPECT_EQ(seenByLaterHandler, QStringList({"ab"}));

    // Typing a quote is refused the same way; other text passes.
    QTest::keyClicks(w.first, "c'd");
    // The keys arrive one by one: c and d are added to ab, while the quote between them raises the
    // second message.
    EXPECT_EQ(w.first->text(), "abcd");
    EXPECT_EQ(boxes.requests.size(), 2);
}

TEST(QuoteGuard, UnguardedEditsAndTextSetByProgramKeepQuotes)
{
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter scope(&boxes);
    TwoEdits w;
    w.first->setQuoteGuard(true);
    // The guard acts on user input only. Qt does not emit textEdited for setText.
    w.first->setText("O'Neil"); // a stored value is shown as it is
    EXPECT_EQ(w.first->text(), "O'Neil");
    w.second->setFocus();
    QTest::keyClicks(w.second, "x'y");
    EXPECT_EQ(w.second->text(), "x'y");
    EXPECT_TRUE(boxes.requests.isEmpty());
}

TEST(DisplayFormat, FormatsNumbersByPattern)
{
    struct Case {
        const char* format;
        double value;
        const char* expected;
    };
    // The table fixes the rounding and padding rules. 2.5 under "0" gives 3, so halves go away
    // from zero; -0.004 rounds to 0.00 without a minus sign; "#" drops an unneeded digit, so 0.5
    // gives .5, while "0" pads, so 7 gives 007.
    const Case cases[] = {
        {"#,##0.00", 1234.5, "1,234.50"},     {"#,##0.00", -1234567.891, "-1,234,567.89"},
        {"0.00", 0.005, "0.01"},              {"0.00", -0.004, "0.00"},
        {"#,##0.####", 1234.5, "1,234.5"},    {"#,##0.####", 2, "2"},
        {"0", 2.5, "3"},                      {"#.##", 0.5, ".5"},
        {"000", 7, "007"},                    {"0.00元", 12, "12.00元"},
        {"", 0.1, "0.1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFloat(c.format, c.value), QString::fromUtf8(c.expected)) << c.format << " " << c.value;
}

TEST(NumEdit, ShowsFormatUnfocusedAndPlainNumberWhileEditing)
{
    TwoEdits w;
    auto* num = new TNumEdit(&w);
    w.layout()->addWidget(num);
    // A child made after its window was shown starts out hidden, and a hidden widget cannot take
    // the focus needed next.
    num->show();
    num->setDisplayFormat("#,##0.00");
    num->setValue(1234.5);
    EXPECT_EQ(num->text(), "1,234.50");
    num->setFocus();
    EXPECT_EQ(num->text(), "1234.5");
    num->selectAll();
    QTest::keyClicks(num, "99.25");
    // The value is read from the text while the edit still has the focus, so nobody has to leave
    // it first.
    EXPECT_DOUBLE_EQ(num->value().toDouble(), 99.25);
    w.first->setFocus();
    EXPECT_EQ(num->text(), "99.25");
    num->setValue(Variant::null());
    EXPECT_TRUE(num->value().isNull());
    // Null shows as an empty edit, not as 0.00.
    EXPECT_EQ(num->text(), "");
}

TEST(IntEdit, RefusesNonDigitsAndGivesNullWhenEmpty)
{
    TwoEdits w;
    auto* edit = new TIntEdit(&w);
    w.layout()->addWidget(edit);
    edit->show();
    edit->setFocus();
    // The minus sign and the digits pass and the letter is dropped, which leaves -123.
    QTest::keyClicks(edit, "-12a3");
    EXPECT_EQ(edit->text(), "-123");
    EXPECT_EQ(edit->value().toInt(), -123);
    edit->clear();
    EXPECT_TRUE(edit->value().isNull());
}

TEST(DateEdit, CanBeEmptiedAndSetAgain)
{
    TwoEdits w;
    auto* date = new TDateEdit(&w);
    w.layout()->addWidget(date);
    date->show();
    EXPECT_TRUE(date->value().isNull());
    // Trimmed, so that a date edit showing only blanks counts as empty.
    EXPECT_EQ(date->text().trimmed(), "");
    date->setValue(Variant(DateTime::fromDate(2024, 2, 29)));
    EXPECT_EQ(date->text(), "2024-02-29");
    EXPECT_EQ(date->value().toDateTime().date(), QDate(2024, 2, 29));
    date->setFocus();
    date->selectAll();
    // Delete on the selected text clears the whole date and the value becomes null again.
    QTest::keyClick(date, Qt::Key_Delete);
    EXPECT_TRUE(date->value().isNull());
}

TEST(RadioGroup, ValuesStandForItems)
{
    TRadioGroup group(QStringLiteral("性别"));
    group.setItems({QStringLiteral("男"), QStringLiteral("女")});
    // Values pair with items by position, so "F" selects index 1.
    group.setValues({"M", "F"});
    int changes = 0;
    QObject::connect(&group, &TRadioGroup::itemIndexChanged, [&] { ++changes; });
    group.setValue("F");
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_EQ(group.Value(), "F");
    // A value that is not in the list clears the selection: the index becomes -1 and Value returns
    // an empty string.
    group.setValue("X");
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_EQ(group.Value(), "");
    // One signal came from selecting index 1 and one from going back to -1.
    EXPECT_EQ(changes, 2);
}
