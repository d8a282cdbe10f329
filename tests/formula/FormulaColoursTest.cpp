// The pieces of a formula coloured in its edit, offscreen: each piece in the
// colour of its kind, the caret where it was, no change reported.
#include "framework/forms/formula/ColourFormulaText.h"

#include <QSignalSpy>
#include <QTextBlock>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace orvia;
using orvia::formula::TViewItem;

namespace {

QColor colourAt(QTextEdit& edit, int position)
{
    // QTextCursor::charFormat answers the format of the character before the cursor, so the cursor
    // goes one past the character asked for: position 0 is read from 1.
    QTextCursor c(edit.document());
    c.setPosition(position + 1);
    return c.charFormat().foreground().color();
}

TEST(FormulaColoursTest, EachPieceTakesTheColourOfItsKindAndTheCaretStays)
{
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("管理支出 + 12*科目发生额('6601')"));
    QTextCursor caret = edit.textCursor();
    caret.setPosition(3);
    caret.setPosition(6, QTextCursor::KeepAnchor);
    edit.setTextCursor(caret);
    // The spies start after the text and selection are set, so they count only what the colouring
    // itself emits.
    QSignalSpy changed(&edit, &QTextEdit::textChanged);
    QSignalSpy moved(&edit, &QTextEdit::selectionChanged);
    // The text has 23 characters. The call's name takes 10 to 14 and its last number, 8, covers
    // the bracket at 15 to 22, coloured apart as position 16 shows. The last item begins at 30,
    // past the end, and must do no harm.
    const std::vector<TViewItem> items{{3, 0, 4, 0, {}, {}}, {5, 5, 1, 0, {}, {}}, {4, 7, 2, 0, {}, {}}, {1, 10, 5, 8, {}, {}}, {0, 30, 4, 0, {}, {}}};
    ColourFormulaText(edit, items);
    const struct {
        int at;
        QColor colour;
    } expected[] = {{0, QColor(0, 0, 255)}, {5, QColor(0, 0, 0x7B)}, {8, QColor(255, 0, 0)}, {10, QColor(0, 0, 255)}, {16, QColor(0x84, 0x82, 0)}};
    for (const auto& e : expected) EXPECT_EQ(colourAt(edit, e.at), e.colour) << e.at;
    EXPECT_EQ(edit.textCursor().anchor(), 3);
    EXPECT_EQ(edit.textCursor().position(), 6);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("管理支出 + 12*科目发生额('6601')"));
}

} // namespace
