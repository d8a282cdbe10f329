/*
 * Read-only text box that lets QTextEdit handle mouse events first and then calls the owner's
 * click handlers.
 */
#include "framework/controls/content/TRichEditEx.h"

#include <QFontMetrics>
#include <QMouseEvent>

namespace orvia {

TRichEditEx::TRichEditEx(QWidget* parent) : QTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setReadOnly(true);
    setUndoRedoEnabled(false);
    // Paragraphs are separated by a carriage return alone, as the blocks write them.
    document()->setDocumentMargin(2);
}

void TRichEditEx::mouseReleaseEvent(QMouseEvent* event)
{
    QTextEdit::mouseReleaseEvent(event);
    // Qt sends a release before and after the double-click event, so a left double click calls
    // OnClick on both sides of OnDblClick.
    if (event->button() == Qt::LeftButton && OnClick)
        OnClick();
}

void TRichEditEx::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTextEdit::mouseDoubleClickEvent(event);
    if (OnDblClick)
        OnDblClick();
}

int textHeightOf(const QFont& font) { return QFontMetrics(font).boundingRect(QStringLiteral("高")).height(); }

} // namespace orvia
