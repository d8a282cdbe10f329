/*
 * Drives a TPopupCombo with key and mouse events and checks its text, chosen index, list and
 * focus. An item is one string that may hold two parts split by a tab; by default the part after
 * the tab is both shown and returned as the value. The combo keeps the focus while its panel is
 * open, so keys are sent to the combo and it moves the mark in the list. CloseUp(true) takes the
 * marked row as the choice. Entered texts form a separate history, stored through Settings under a
 * key.
 */
#include "platform/ui/PopupCombo.h"

#include "platform/core/Settings.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

// A shown and active window with the combo focused by the time the constructor returns. The plain
// edit after the combo is where the focus goes when the combo is left.
struct ComboWindow : QWidget {
    ComboWindow()
    {
        auto* layout = new QVBoxLayout(this);
        combo = new TPopupCombo(this);
        next = new QLineEdit(this);
        layout->addWidget(combo);
        layout->addWidget(next);
        // A code before the tab and a name after it; the rows show the names.
        combo->setItems({QStringLiteral("01\t采购部"), QStringLiteral("02\t销售部"), QStringLiteral("03\t财务部")});
        resize(300, 200);
        show();
        activateWindow();
        (void)QTest::qWaitForWindowActive(this);
        // Comes after the wait, since the application's focus widget is only set in an active
        // window.
        combo->setFocus();
    }
    TPopupCombo* combo;
    QLineEdit* next;
};

// Types text of any script, a key press and release per character.
void typeText(QWidget* w, const QString& text)
{
    for (const QChar ch : text) {
        // Chinese characters have no Qt key code, so the character travels as the event's text.
        // One QChar goes into each event, which suits characters that need a single UTF-16 unit.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

} // namespace

TEST(PopupCombo, PanelOpensWithoutTakingFocusAndKeysDriveTheList)
{
    ComboWindow w;
    int changes = 0;
    QObject::connect(w.combo, &TPopupCombo::valueChanged, [&] { ++changes; });
    w.combo->DropDown();
    ASSERT_TRUE(w.combo->isDroppedDown());
    // Keys reach the list through the combo, so a panel that took the focus or the activation
    // would break typing.
    EXPECT_EQ(QApplication::focusWidget(), w.combo);
    EXPECT_EQ(QApplication::activeWindow(), &w);
    QTest::keyClick(w.combo, Qt::Key_Down);
    QTest::keyClick(w.combo, Qt::Key_Down);
    // Nothing was chosen, so the first Down marks row 0 and the second row 1.
    EXPECT_EQ(w.combo->panel()->list()->currentRow(), 1);
    QTest::keyClick(w.combo, Qt::Key_Return);
    EXPECT_FALSE(w.combo->isDroppedDown());
    EXPECT_EQ(w.combo->text(), QStringLiteral("销售部"));
    EXPECT_EQ(w.combo->ItemIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), w.next) << "Enter takes the choice and moves on";
    // Moving the mark signals nothing; the one change comes from Enter taking the row.
    EXPECT_EQ(changes, 1);
}

TEST(PopupCombo, EscapeKeepsTheOldChoiceAndClickingARowTakesIt)
{
    ComboWindow w;
    w.combo->setItemIndex(0);
    w.combo->DropDown();
    // Marks row 1, which Escape then drops: the index stays 0.
    QTest::keyClick(w.combo, Qt::Key_Down);
    QTest::keyClick(w.combo, Qt::Key_Escape);
    EXPECT_FALSE(w.combo->isDroppedDown());
    EXPECT_EQ(w.combo->ItemIndex(), 0);

    w.combo->DropDown();
    auto* list = w.combo->panel()->list();
    const QRect row = list->visualItemRect(2);
    // visualItemRect() is in viewport coordinates, so the click goes to the viewport and not to
    // the list widget.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_FALSE(w.combo->isDroppedDown());
    EXPECT_EQ(w.combo->text(), QStringLiteral("财务部"));
    // A click takes the row but stays in the combo, unlike Enter, which moves on.
    EXPECT_EQ(QApplication::focusWidget(), w.combo);
}

TEST(PopupCombo, ItemsMapDisplayAndValue)
{
    TPopupCombo combo;
    combo.setItems({QStringLiteral("7\t张三")});
    EXPECT_EQ(combo.rowText(combo.Items()[0]), QStringLiteral("张三"));
    combo.setItemIndex(0);
    EXPECT_EQ(combo.text(), QStringLiteral("张三"));
    EXPECT_EQ(combo.Value(), QStringLiteral("张三"));

    // With the mapping on the combo shows the part before the tab, while Value() still gives the
    // part after it.
    combo.setMapList(true);
    combo.setItemIndex(0);
    EXPECT_EQ(combo.text(), "7");
    EXPECT_EQ(combo.Value(), QStringLiteral("张三"));
    combo.setValue(QStringLiteral("张三"));
    EXPECT_EQ(combo.ItemIndex(), 0);
    combo.setValue(QStringLiteral("李四")); // not an item: nothing shown
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.text(), "");
    EXPECT_EQ(combo.DisplayToValue("7"), QStringLiteral("张三"));
    EXPECT_EQ(combo.ValueToDisplay(QStringLiteral("张三")), "7");
}

TEST(PopupCombo, PanelWidthFollowsComboAndBar)
{
    ComboWindow w;
    w.combo->setFixedWidth(100);
    w.combo->ShowNewItem = w.combo->ShowQueryItem = w.combo->ShowRefreshItem = false;
    w.combo->DropDown();
    // The panel isn't simply as wide as the combo: 100 for the combo gives 120 here.
    EXPECT_EQ(w.combo->panel()->width(), 120);
    EXPECT_FALSE(w.combo->panel()->bar()->isVisible());
    w.combo->CloseUp(false);

    w.combo->setDropDownWidth(500);
    w.combo->DropDown();
    // The requested width is limited: 500 becomes 400.
    EXPECT_EQ(w.combo->panel()->width(), 400);
    w.combo->CloseUp(false);

    // Zero withdraws the request, and the width is worked out again from the combo and the bar.
    w.combo->setDropDownWidth(0);
    w.combo->ShowNewItem = w.combo->ShowQueryItem = w.combo->ShowRefreshItem = true;
    w.combo->DropDown();
    // The combo is still 100 wide; the bar's three buttons now need at least 180, with the query
    // button at 60 and the refresh button at 119.
    EXPECT_GE(w.combo->panel()->width(), 180);
    EXPECT_EQ(w.combo->panel()->refreshButton()->x(), 119);
    EXPECT_EQ(w.combo->panel()->queryButton()->x(), 60);
}

TEST(PopupCombo, ListOnlyStyleSelectsByTypingAndRefusesFreeText)
{
    ComboWindow w;
    w.combo->setStyle(TPopupCombo::TComboStyle::csDropDownList);
    w.combo->setItems({QStringLiteral("苹果"), "banana", "Cherry", "blueberry"});
    QTest::keyClicks(w.combo, "b");
    EXPECT_EQ(w.combo->text(), "banana");
    // A repeated key is a new search from the present row and not a search for "bb": banana is
    // followed by blueberry, the next row with that first letter.
    QTest::keyClicks(w.combo, "b");
    EXPECT_EQ(w.combo->text(), "blueberry");
    QTest::keyClicks(w.combo, "z"); // begins no row: unchanged
    EXPECT_EQ(w.combo->text(), "blueberry");
    QTest::keyClick(w.combo, Qt::Key_Backspace);
    EXPECT_EQ(w.combo->text(), "blueberry");
}

TEST(PopupCombo, DisabledListStillFiresDropDownAndBarButtonsCallBack)
{
    ComboWindow w;
    int drops = 0, queries = 0;
    w.combo->OnDropDown = [&] { ++drops; };
    w.combo->OnQueryButtonClick = [&] { ++queries; };
    // The callback still runs but no panel opens, so a form can show something of its own instead.
    // Both calls count, as there is no open list to make the second one different.
    w.combo->DisableDropDownList = true;
    w.combo->DropDown();
    w.combo->DropDown();
    EXPECT_EQ(drops, 2);
    EXPECT_FALSE(w.combo->isDroppedDown());
    w.combo->DisableDropDownList = false;
    w.combo->DropDown();
    QTest::mouseClick(w.combo->panel()->queryButton(), Qt::LeftButton);
    EXPECT_EQ(queries, 1);
    // A click on the bar must leave the focus in the combo, as leaving it closes the list.
    EXPECT_EQ(QApplication::focusWidget(), w.combo);
}

TEST(PopupCombo, LeavingTheComboClosesTheList)
{
    ComboWindow w;
    w.combo->DropDown();
    // Marks row 0 without choosing it; the click into the other edit then takes it, where Escape
    // would have dropped it.
    QTest::keyClick(w.combo, Qt::Key_Down);
    QTest::mouseClick(w.next, Qt::LeftButton);
    EXPECT_FALSE(w.combo->isDroppedDown());
    EXPECT_EQ(w.combo->ItemIndex(), 0); // closing by leaving takes the choice
}

// ShowMatchText completes typed text from the first row beginning with it,
// the completed part selected; a list-only combo refuses a key that begins
// no row, a free-text one takes it as typed.
TEST(PopupCombo, MatchTextCompletesTypedTextFromTheRows)
{
    ComboWindow w;
    w.combo->setItems({"apple", "banana", "Blueberry", "cherry"});
    w.combo->ShowMatchText = true;
    // Text is the whole content after typing, selected the part that was filled in. Typing "bl"
    // passes through "banana" with "anana" selected; the "l" replaces that part, and "bl" then
    // completes to "Blueberry" in the row's own capitals.
    struct Case {
        TPopupCombo::TComboStyle style;
        const char* typed;
        const char* text;
        const char* selected;
    } cases[] = {
        {TPopupCombo::TComboStyle::csDropDown, "b", "banana", "anana"},
        {TPopupCombo::TComboStyle::csDropDown, "bl", "Blueberry", "ueberry"},
        {TPopupCombo::TComboStyle::csDropDown, "bx", "bx", ""},
        {TPopupCombo::TComboStyle::csDropDownList, "ch", "cherry", "erry"},
        {TPopupCombo::TComboStyle::csDropDownList, "x", "", ""},
    };
    for (const Case& c : cases) {
        w.combo->setStyle(c.style);
        // Empties the text as well, so each case types into an empty edit and not after the last
        // one's result.
        w.combo->setItemIndex(-1);
        QTest::keyClicks(w.combo, QString::fromLatin1(c.typed));
        EXPECT_EQ(w.combo->text(), QString::fromLatin1(c.text)) << c.typed;
        EXPECT_EQ(w.combo->selectedText(), QString::fromLatin1(c.selected)) << c.typed;
    }
    // Opened while the combo is still list-only from the last case; the style is then changed
    // under the open list, because clear() and free typing are wanted next.
    w.combo->DropDown();
    w.combo->setStyle(TPopupCombo::TComboStyle::csDropDown);
    w.combo->clear();
    QTest::keyClicks(w.combo, "ap");
    EXPECT_EQ(w.combo->panel()->list()->currentRow(), 0) << "the open list marks the row";
    EXPECT_EQ(w.combo->text(), "apple");
}

// AutoDropDown opens the list on a character key; AllowClearKey lets Delete
// or Backspace clear a list-only choice; Sorted keeps the items sorted and
// ItemHeight sets the rows.
TEST(PopupCombo, AutoDropDownClearKeySortedAndItemHeight)
{
    ComboWindow w;
    w.combo->setStyle(TPopupCombo::TComboStyle::csDropDownList);
    w.combo->setItemIndex(1);
    QTest::keyClick(w.combo, Qt::Key_Delete);
    EXPECT_EQ(w.combo->ItemIndex(), 1) << "kept without AllowClearKey";
    int changes = 0;
    QObject::connect(w.combo, &TPopupCombo::valueChanged, [&] { ++changes; });
    w.combo->AllowClearKey = true;
    QTest::keyClick(w.combo, Qt::Key_Backspace);
    EXPECT_EQ(w.combo->ItemIndex(), -1);
    EXPECT_TRUE(w.combo->text().isEmpty());
    // Clearing counts as one change of value, although both the index and the text are reset.
    EXPECT_EQ(changes, 1);
    w.combo->ShowMatchText = true;
    w.combo->setItemIndex(2);
    // Moving the cursor leaves nothing selected, which is the state where Delete must not clear
    // the choice.
    w.combo->setCursorPosition(0);
    QTest::keyClick(w.combo, Qt::Key_Delete);
    EXPECT_EQ(w.combo->ItemIndex(), 2) << "with ShowMatchText only a wholly selected text is cleared";
    w.combo->selectAll();
    QTest::keyClick(w.combo, Qt::Key_Delete);
    EXPECT_EQ(w.combo->ItemIndex(), -1);

    // Back to the plain mode, so that the character below goes through the list search and not
    // through completion.
    w.combo->ShowMatchText = false;
    w.combo->AutoDropDown = true;
    QTest::keyClick(w.combo, Qt::Key_Delete);
    EXPECT_FALSE(w.combo->isDroppedDown()) << "Delete opens nothing";
    // A key press alone is enough: the list opens on the press and the same character then selects
    // its row.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("销"));
    QApplication::sendEvent(w.combo, &typed);
    EXPECT_TRUE(w.combo->isDroppedDown());
    EXPECT_EQ(w.combo->text(), QStringLiteral("销售部")) << "the key is typed into the open list";
    w.combo->CloseUp(false);

    w.combo->setSorted(true);
    w.combo->setItems({"c", "B", "a"});
    // Sorting ignores case: by character code "B" would come before "a".
    EXPECT_EQ(w.combo->Items(), (QStringList{"a", "B", "c"}));
    w.combo->setItemHeight(30);
    w.combo->DropDown();
    EXPECT_EQ(w.combo->panel()->list()->visualItemRect(0).height(), 30);
    w.combo->CloseUp(false);
    w.combo->setItemHeight(0);
    // Zero returns to the height derived from the font, plus two pixels.
    EXPECT_EQ(w.combo->rowHeight(), QFontMetrics(w.combo->font()).height() + 2);
}

// Texts entered join the list as its history: on top, newest first, with the
// most-recently-used mode; merged below the items without it. A text may be
// refused; the history is kept for the user and can be cleared.
TEST(PopupCombo, EnteredTextsJoinTheListAsItsHistory)
{
    // Static, because Settings is left pointing at the file in this directory after the test ends.
    static QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Set before the combo exists, so that the history is read from and written to the temporary
    // file and not the user's own settings.
    Settings::useFile(dir.filePath("Orvia.ini"));
    ComboWindow w;
    TPopupCombo* c = w.combo;
    // A reference into the combo, so the settings below and the texts checked later are the
    // combo's own.
    THistoryList& h = c->HistoryList();
    h.Enabled = true;
    h.MRUEnabled = true;
    // Names the stored list; a second combo with the same key reads the same texts.
    h.Key = QStringLiteral("PopupComboTest");
    // The second parameter carries the verdict back: false keeps the text out of the history.
    c->OnAddHistoryItem = [](const QString& value, bool& accept) { accept = value != QStringLiteral("拒绝"); };
    c->AddHistoryItem(QStringLiteral("  其它部门\t"), true);
    c->AddHistoryItem(QStringLiteral("拒绝"), true);
    c->AddHistoryItem(QStringLiteral(" "), true);
    EXPECT_EQ(h.Texts, QStringList{QStringLiteral("其它部门")}) << "trimmed; refused and empty texts left out";
    typeText(c, QStringLiteral("人事部"));
    // Leaving the combo is what enters the typed text; until then it isn't in the history.
    w.next->setFocus();
    EXPECT_EQ(h.Texts, (QStringList{QStringLiteral("其它部门"), QStringLiteral("人事部")})) << "a typed text on leaving";

    c->setFocus();
    c->DropDown();
    TPopupList* list = c->panel()->list();
    // Reads the rows as shown. It keeps one list pointer through several openings, so it depends
    // on the panel reusing its list.
    const auto rows = [list] {
        QStringList out;
        for (int r = 0; r < list->count(); ++r) out << list->rowText(r);
        return out;
    };
    // Texts is stored oldest first, while the list shows it newest first and above the three
    // items.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("人事部"), QStringLiteral("其它部门"), QStringLiteral("采购部"),
                                   QStringLiteral("销售部"), QStringLiteral("财务部")}));
    EXPECT_EQ(list->rows()->topCount(), 2);
    // Row 1 is a history row. Row numbers in the open list are therefore not item indexes while
    // history rows stand on top.
    list->setCurrentRow(1);
    c->CloseUp(true);
    EXPECT_EQ(c->text(), QStringLiteral("其它部门"));
    EXPECT_EQ(c->ItemIndex(), -1) << "no item shows that text";
    EXPECT_EQ(h.Texts, (QStringList{QStringLiteral("人事部"), QStringLiteral("其它部门")})) << "a chosen text moves to the end";
    // This limits what is shown and not what is kept: both texts are still in the history when it
    // is merged further down.
    h.MRUMaxSize = 1;
    c->DropDown();
    EXPECT_EQ(rows().first(), QStringLiteral("其它部门"));
    EXPECT_EQ(list->rows()->topCount(), 1) << "only the newest shown";
    c->CloseUp(false);

    // The texts are kept for the user.
    TPopupCombo again;
    again.HistoryList().Key = QStringLiteral("PopupComboTest");
    // A new combo holds none of the stored texts until it is told to load them.
    again.LoadHistory();
    EXPECT_EQ(again.HistoryList().Texts, h.Texts);

    // Without the recent mode the texts the items lack follow them.
    h.MRUEnabled = false;
    c->AddHistoryItem(QStringLiteral("销售部"), true);
    c->DropDown();
    // Three texts are in the history, but one of them is also an item and isn't repeated: three
    // items plus two texts make five rows, the texts now oldest first.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("采购部"), QStringLiteral("销售部"), QStringLiteral("财务部"),
                                   QStringLiteral("人事部"), QStringLiteral("其它部门")}));
    c->CloseUp(false);
    c->ClearHistory();
    // Loading again replaces the texts this combo already held, which shows that the stored copy
    // was cleared too.
    again.LoadHistory();
    EXPECT_TRUE(again.HistoryList().Texts.isEmpty());
}

// With two columns a row shows its text and the other part of its item; a
// text maps to that part, and a text no item has stays itself.
TEST(PopupCombo, TwoColumnsShowBothPartsOfAnItem)
{
    ComboWindow w;
    TPopupCombo* c = w.combo;
    EXPECT_EQ(c->ValueToDisplay(QStringLiteral("销售部")), QStringLiteral("销售部"));
    c->TwoColumnDisplay = true;
    EXPECT_EQ(c->ValueToDisplay(QStringLiteral("销售部")), QStringLiteral("02"));
    // The two directions differ when nothing matches: a text without an item gives an empty result
    // here, while DisplayToValue below hands its argument back.
    EXPECT_EQ(c->ValueToDisplay(QStringLiteral("人事部")), QString());
    EXPECT_EQ(c->DisplayToValue(QStringLiteral("02")), QStringLiteral("销售部"));
    EXPECT_EQ(c->DisplayToValue(QStringLiteral("09")), QStringLiteral("09"));
    c->resize(240, c->height());
    // Draws the open list and counts dark pixels in the right half of row 0, which is where the
    // second column appears. A pixel with a grey value below 128 counts as ink, so this expects
    // dark text on a light background. Names in the first column must stay in the left half for
    // the count of 0 to hold.
    const auto inkRight = [c](bool two) {
        c->TwoColumnDisplay = two;
        c->DropDown();
        TPopupList* list = c->panel()->list();
        const QImage shot = list->viewport()->grab().toImage();
        const QRect row = list->visualItemRect(0);
        int ink = 0;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left() + row.width() / 2 + 1; x < row.right(); ++x) ink += qGray(shot.pixel(x, y)) < 128;
        c->CloseUp(false);
        return ink;
    };
    EXPECT_GT(inkRight(true), 0) << "the code in the second column";
    EXPECT_EQ(inkRight(false), 0);
}

// Owner-drawn rows and text are the form's drawing; typed characters that
// follow each other within the pause search the rows together.
TEST(PopupCombo, OwnerDrawnRowsAreSearchedByTheCharactersTyped)
{
    ComboWindow w;
    TPopupCombo* c = w.combo;
    c->setStyle(TPopupCombo::TComboStyle::csOwnerDrawFixed);
    QList<int> drawn;
    // Records which rows are drawn and blackens the left half of each, a mark that can be looked
    // for in the picture.
    c->OnDrawItem = [&drawn](QPainter& p, int index, const QRect& rect, bool) {
        drawn << index;
        p.fillRect(rect.adjusted(0, 0, -rect.width() / 2, 0), Qt::black);
    };
    qint64 now = 0;
    // Replaces the combo's clock, so the test moves time by changing a number and needn't sleep.
    c->Clock = [&now] { return now; };
    c->setItemIndex(2);
    const QImage edit = c->grab().toImage();
    EXPECT_TRUE(drawn.contains(2)) << "the edit shows the kept item";
    // Six pixels from the left is inside the half filled by the callback, so it must be pure
    // black.
    EXPECT_EQ(qGray(edit.pixel(6, c->height() / 2)), 0);
    // Forgets the drawing of the edit, so that what follows is only what was drawn from here on.
    drawn.clear();
    c->DropDown();
    // Grabbing paints the rows at once, without waiting for the window system to expose the panel.
    c->panel()->list()->viewport()->grab();
    EXPECT_TRUE(drawn.contains(0) && drawn.contains(1)) << "the rows";
    typeText(c, QStringLiteral("销"));
    EXPECT_EQ(c->panel()->list()->currentRow(), 1);
    // Still within the pause, so the "x" is added to the earlier character; the search fails and
    // the mark stays.
    now += 500;
    typeText(c, QStringLiteral("x"));
    EXPECT_EQ(c->panel()->list()->currentRow(), 1) << "\"销x\" begins no row";
    // One past the pause drops the collected characters. Otherwise the search would be for all
    // three together and find nothing.
    now += TPopupCombo::SearchPause + 1;
    typeText(c, QStringLiteral("财"));
    EXPECT_EQ(c->panel()->list()->currentRow(), 2) << "after the pause a new search";
    c->CloseUp(true);
    EXPECT_EQ(c->ItemIndex(), 2);
}

// In a free-text combo the open list shows the row the typed text begins;
// Backspace takes the text back and the row follows.
TEST(PopupCombo, TheOpenListFollowsTheTypedText)
{
    ComboWindow w;
    TPopupCombo* c = w.combo;
    c->setItems({"Alpha", "Beta", "Bravo"});
    c->DropDown();
    QTest::keyClicks(c, "br");
    // Without ShowMatchText the typed text is left as it is; only the mark moves, and "br" finds
    // "Bravo" regardless of case.
    EXPECT_EQ(c->text(), "br");
    EXPECT_EQ(c->panel()->list()->currentRow(), 2);
    QTest::keyClicks(c, "x");
    EXPECT_EQ(c->panel()->list()->currentRow(), -1) << "no row begins with brx";
    // Two steps back, from "brx" over "br" to "b", whose first row is "Beta" at index 1.
    QTest::keyClick(c, Qt::Key_Backspace);
    QTest::keyClick(c, Qt::Key_Backspace);
    EXPECT_EQ(c->text(), "b");
    EXPECT_EQ(c->panel()->list()->currentRow(), 1);
    QTest::keyClick(c, Qt::Key_Escape);
    // Escape brings back the text from before the list was opened, here an empty one; QString
    // treats null and empty as equal.
    EXPECT_EQ(c->text(), QString());
}
