/*
 * Keeps a read-only text edit as high as its wrapped text needs: setText and each resize both end
 * in fitHeight, which measures the document at the viewport's current width.
 */
#include "modules/help/THelpTextBox.h"

#include <QTextBlock>
#include <QTextCursor>

namespace orvia::help {

void SetRichEditLineSpacing(QTextEdit& edit, int rule)
{
    QTextCursor all(edit.document());
    all.select(QTextCursor::Document);
    QTextBlockFormat spacing;
    // Rule 0 single, 1 one and a half lines, 2 double.
    spacing.setLineHeight(rule == 2 ? 200 : rule == 1 ? 150 : 100, QTextBlockFormat::ProportionalHeight);
    // Merging changes only the line height; the blocks' other formatting stays.
    all.mergeBlockFormat(spacing);
    if (QWidget* parent = edit.parentWidget(); parent && parent->focusPolicy() != Qt::NoFocus) parent->setFocus();
}

THelpTextBox::THelpTextBox(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
}

void THelpTextBox::setText(const QString& text)
{
    setPlainText(text);
    SetRichEditLineSpacing(*this, 1);
    fitHeight();
}

void THelpTextBox::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    fitHeight();
}

void THelpTextBox::fitHeight()
{
    document()->setTextWidth(viewport()->width());
    // A document 40 high without margins gives 42.
    const int height = int(document()->size().height()) + contentsMargins().top() + contentsMargins().bottom() + 2;
    // setFixedHeight brings another resizeEvent and so another fitHeight; the comparison ends that
    // loop once the height has settled.
    if (height != this->height()) setFixedHeight(height);
}

} // namespace orvia::help
