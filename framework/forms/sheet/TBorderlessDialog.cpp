/*
 * Keeps a frameless modal dialog's drag state between press, move and release, and passes each
 * event on to QDialog.
 */
#include "framework/forms/sheet/TBorderlessDialog.h"

#include <QMouseEvent>

namespace orvia {

TBorderlessDialog::TBorderlessDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setModal(true);
    // Qt style sheets write the "::" of a namespace as "--".
    setStyleSheet(QStringLiteral("orvia--TBorderlessDialog { border: 1px solid #7a9cc6; background: #f4f7fb; }"));
}

void TBorderlessDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_windowStart = pos();
        m_cursorStart = event->globalPosition().toPoint();
    }
    QDialog::mousePressEvent(event);
}

void TBorderlessDialog::mouseMoveEvent(QMouseEvent* event)
{
    // Window at (100, 100), pressed at (150, 120), cursor now at (170, 110): it moves to (120,
    // 90).
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(m_windowStart + event->globalPosition().toPoint() - m_cursorStart);
    QDialog::mouseMoveEvent(event);
}

void TBorderlessDialog::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

} // namespace orvia
