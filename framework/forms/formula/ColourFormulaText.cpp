/*
 * Paints a formula's view items into a text edit by merging foreground colours over their
 * character ranges. The caller supplies the items, whose positions must refer to the text the edit
 * holds at that moment; the text itself is not changed.
 */
#include "framework/forms/formula/ColourFormulaText.h"

#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextEdit>

namespace orvia {

QColor FormulaItemColour(int kind)
{
    switch (kind) {
    case 1:
    case 2:
    case 3: return QColor(0, 0, 255);
    case 4: return QColor(255, 0, 0);
    case 5: return QColor(0, 0, 0x7B);
    default: return QColor(0, 0, 0);
    }
}

QColor FormulaArgumentColour() { return QColor(0x84, 0x82, 0x00); }

void ColourFormulaText(QTextEdit& edit, const std::vector<formula::TViewItem>& items)
{
    // No change or selection event while the pieces are coloured; the caret goes back, also after a failure.
    const QSignalBlocker quiet(edit);
    const QSignalBlocker quietDocument(edit.document());
    // Locals are destroyed in reverse order, so the caret is put back while both signal blockers
    // still hold.
    struct Restore {
        QTextEdit& edit;
        QTextCursor kept;
        ~Restore()
        {
            edit.setTextCursor(kept);
            edit.setUpdatesEnabled(true);
        }
    } restore{edit, edit.textCursor()};
    edit.setUpdatesEnabled(false);
    // characterCount includes the final paragraph separator: "A+1" counts 4, giving a length of 3.
    const int length = edit.document()->characterCount() - 1;
    const auto paint = [&](int from, int count, const QColor& colour) {
        if (count <= 0 || from < 0 || from >= length) return;
        QTextCursor c(edit.document());
        c.setPosition(from);
        c.setPosition(std::min(from + count, length), QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setForeground(colour);
        c.mergeCharFormat(format);
    };
    for (const formula::TViewItem& v : items) {
        paint(v.Start, v.NameLength, FormulaItemColour(v.Kind));
        if (v.Kind == 1 || v.Kind == 2) paint(v.Start + v.NameLength, v.ArgLength, FormulaArgumentColour());
    }
}

} // namespace orvia
