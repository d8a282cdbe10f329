/*
 * Paints NullText over an ordinary line edit, so the prompt is never part of text() and cannot be
 * read back as a value.
 */
#include "modules/help/THintDBEdit.h"

#include <QPainter>

namespace orvia::help {

THintDBEdit::THintDBEdit(QWidget* parent) : QLineEdit(parent) {}

bool THintDBEdit::PromptShown() const { return text().isEmpty() && !NullText.isEmpty() && !hasFocus(); }

void THintDBEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (!PromptShown()) return;
    QPainter painter(this);
    painter.setPen(QColor(128, 128, 128));
    painter.setFont(font());
    const QRect area = rect().adjusted(3, 1, -1, -1);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, NullText);
}

void THintDBEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // The prompt depends on the focus, so the edit is painted again when that changes.
    update();
}

void THintDBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    update();
}

} // namespace orvia::help
