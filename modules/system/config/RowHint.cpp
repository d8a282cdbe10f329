/*
 * Turns mouse events of the list's viewport into a delayed hint for its current row. Each real
 * move hides the old hint and restarts a single-shot timer; when that runs out, the text is
 * fetched, wrapped and shown. The last mouse position and the shown text tell whether anything is
 * pending or visible.
 */
#include "modules/system/config/RowHint.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

namespace orvia::modules::system {

// The view becomes the parent, so the hint is destroyed with it and the reference stays valid.
TRowHint::TRowHint(QAbstractItemView& view, std::function<QString()> textOfCurrent)
    : QObject(&view), m_view(view), m_text(std::move(textOfCurrent))
{
    m_rest.setSingleShot(true);
    m_rest.setInterval(RestMs);
    connect(&m_rest, &QTimer::timeout, this, [this] { show(); });
    view.viewport()->setMouseTracking(true);
    view.viewport()->installEventFilter(this);
}

QString TRowHint::Wrapped(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        QString line;
        for (const QChar c : paragraph) {
            // At 12 pixels a character and a width of 200, the 17th would reach 204 and starts a
            // new line. A character wider than the limit still gets a line of its own.
            if (!line.isEmpty() && metrics.horizontalAdvance(line + c) > width) {
                lines << line;
                line.clear();
            }
            line += c;
        }
        lines << line;
    }
    return lines.join(u'\n');
}

bool TRowHint::onCurrentRow(const QPoint& pos) const
{
    const QModelIndex at = m_view.indexAt(pos);
    return at.isValid() && at.row() == m_view.currentIndex().row();
}

void TRowHint::show()
{
    // The current row may have changed during the rest, by keyboard for instance, so it is tested
    // again.
    if (!onCurrentRow(m_pos)) return;
    const QString text = m_text ? m_text() : QString();
    if (text.isEmpty()) return;
    m_shown = Wrapped(text, QFontMetrics(QToolTip::font()), MaxWidth);
    m_shownAt = m_view.viewport()->mapToGlobal(m_pos) + QPoint(0, Below);
    QToolTip::showText(m_shownAt, m_shown, m_view.viewport(), QRect(), ShownMs);
}

void TRowHint::hide()
{
    m_rest.stop();
    if (m_shown.isEmpty()) return;
    m_shown.clear();
    QToolTip::hideText();
}

bool TRowHint::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        // A repeated event at the same point must neither restart the timer nor hide a hint just
        // shown.
        if (pos == m_pos && (m_rest.isActive() || !m_shown.isEmpty())) break;
        m_pos = pos;
        // Moving starts the rest anew; off the current row nothing is to come.
        hide();
        if (onCurrentRow(pos)) m_rest.start();
        break;
    }
    case QEvent::Leave: hide(); break;
    case QEvent::ToolTip:
        return true; // the row's hint stands for the list's own tooltips
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orvia::modules::system
