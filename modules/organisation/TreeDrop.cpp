/*
 * Carries rows from a list to a tree through two event filters that agree only on a MIME type.
 * TRowDrag watches the list's viewport and packs the payload; TTreeDrop watches the tree's
 * viewport, asks its callbacks about the node under the pointer and passes the drop on. Each is a
 * child of the widget it serves and goes with it.
 */
#include "modules/organisation/TreeDrop.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeWidget>

namespace orvia::modules::organisation {

namespace {
constexpr int OpenPauseMs = 800;
constexpr int DragDistance = 5;
} // namespace

TRowDrag::TRowDrag(QWidget* viewport, const QString& mime, std::function<QByteArray()> payload)
    : QObject(viewport), m_mime(mime), m_payload(std::move(payload))
{
    viewport->installEventFilter(this);
}

// Presses are only noted and passed on, so the list still selects rows as usual. The distance is
// the sum of both axes: a move of 3 and 2 pixels gives 5 and starts nothing, 3 and 3 gives 6 and
// starts the drag.
bool TRowDrag::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) m_pressAt = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (event->type() != QEvent::MouseMove) return false;
    auto* move = static_cast<QMouseEvent*>(event);
    if (!(move->buttons() & Qt::LeftButton) || (move->position().toPoint() - m_pressAt).manhattanLength() <= DragDistance) return false;
    const QByteArray rows = m_payload ? m_payload() : QByteArray();
    if (rows.isEmpty()) return false;
    auto* drag = new QDrag(watched);
    auto* data = new QMimeData;
    data->setData(m_mime, rows);
    drag->setMimeData(data);
    // Runs until the drop or its cancellation. The drag owns the MIME data, and Qt disposes of the
    // drag itself.
    drag->exec(Qt::MoveAction);
    return true;
}

TTreeDrop::TTreeDrop(QTreeWidget* tree, const QString& mime, std::function<bool(QTreeWidgetItem*)> accepts,
                     std::function<void(QTreeWidgetItem*)> drop)
    : QObject(tree), m_tree(tree), m_mime(mime), m_accepts(std::move(accepts)), m_drop(std::move(drop))
{
    tree->setAcceptDrops(true);
    // The drops arrive at the viewport.
    tree->viewport()->setAcceptDrops(true);
    tree->viewport()->installEventFilter(this);
    m_openTimer.setSingleShot(true);
    m_openTimer.setInterval(OpenPauseMs);
    connect(&m_openTimer, &QTimer::timeout, this, [this] {
        if (m_openItem) m_openItem->setExpanded(true);
    });
}

// The target is null over empty space, and both callbacks must cope with that. Enter and move
// events end here, so the tree's own drag handling does not run.
bool TTreeDrop::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto* over = static_cast<QDragMoveEvent*>(event);
        QTreeWidgetItem* target = m_tree->itemAt(over->position().toPoint());
        if (over->mimeData()->hasFormat(m_mime) && m_accepts(target)) over->acceptProposedAction();
        else over->ignore();
        const bool folded = target && target->childCount() > 0 && !target->isExpanded();
        // Moving about within one folded node leaves the running timer alone, so the node opens
        // 800 ms after it was reached. Another node starts the count afresh, as does coming back
        // after a leave, which stopped the timer but kept m_openItem.
        if (!folded) m_openTimer.stop();
        else if (target != m_openItem || !m_openTimer.isActive()) m_openTimer.start();
        m_openItem = folded ? target : nullptr;
        return true;
    }
    if (event->type() == QEvent::DragLeave) m_openTimer.stop();
    if (event->type() == QEvent::Drop) {
        m_openTimer.stop();
        auto* drop = static_cast<QDropEvent*>(event);
        m_drop(m_tree->itemAt(drop->position().toPoint()));
        drop->acceptProposedAction();
        return true;
    }
    return false;
}

} // namespace orvia::modules::organisation
