/*
 * Shows a list whose selected rows can be dragged to another place within it. The frame filters
 * the events of the list's viewport and handles drags and drops itself, so the view's own drop
 * code does not run. AcceptsDrop judges the row under the pointer both while dragging and at the
 * drop, and MoveSelectedTo then reorders the items.
 */
#include "framework/controls/lookup/TVQSelectListBox.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace orvia {

namespace {

// Rows of a fixed height, as the field-layout dialogs are laid out for.
class TFixedRowHeight : public QStyledItemDelegate {
public:
    TFixedRowHeight(int height, QObject* parent) : QStyledItemDelegate(parent), m_height(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The width still comes from the base delegate; only the height is fixed.
        return {QStyledItemDelegate::sizeHint(option, index).width(), m_height};
    }

private:
    int m_height;
};

} // namespace

TVQSelectListBox::TVQSelectListBox(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("VQSelectListBox"));
    resize(217, 259);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_box = new QListWidget(this);
    m_box->setObjectName(QStringLiteral("SelectBox"));
    m_box->setFrameShape(QFrame::NoFrame);
    m_box->setItemDelegate(new TFixedRowHeight(13, m_box));
    m_box->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_box->setDragEnabled(true);
    m_box->setAcceptDrops(true);
    m_box->setDragDropMode(QAbstractItemView::DragDrop);
    m_box->setDefaultDropAction(Qt::MoveAction);
    // An item view receives its drag and drop events on the viewport, so a filter on the list
    // itself would miss them.
    m_box->viewport()->installEventFilter(this);
    layout->addWidget(m_box);
}

bool TVQSelectListBox::AcceptsDrop(QObject* source, int row) const
{
    if (source != m_box || m_box->selectedItems().isEmpty()) return false;
    // A selected row is no target, since it is among the rows being moved; the empty area arrives
    // as -1 and is refused too.
    return row >= 0 && row < m_box->count() && !m_box->item(row)->isSelected();
}

void TVQSelectListBox::MoveSelectedTo(int target)
{
    const auto move = [this](int from, int to) {
        // Taking an item out loses its selection, so it is selected again after the insert.
        QListWidgetItem* item = m_box->takeItem(from);
        m_box->insertItem(to, item);
        item->setSelected(true);
    };
    int dest = target;
    // Rows above the target land just after it. Going upwards keeps the rows not yet visited in
    // place: A B C D E with A and C selected and target 3 (D) becomes B D A C E.
    for (int i = target - 1; i >= 0; --i)
        if (m_box->item(i)->isSelected()) move(i, dest--);
    // If rows came from above, those from below follow them after the target. Otherwise they go
    // before it: A B C D E with only D selected and target 1 becomes A D B C E.
    dest = dest < target ? target + 1 : target;
    for (int i = target + 1; i < m_box->count(); ++i)
        if (m_box->item(i)->isSelected()) move(i, dest++);
}

bool TVQSelectListBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_box->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // The drag enter and move events both derive from QDropEvent, so one cast serves for
            // position and source.
            auto* e = static_cast<QDropEvent*>(event);
            const QModelIndex at = m_box->indexAt(e->position().toPoint());
            if (AcceptsDrop(e->source(), at.isValid() ? at.row() : -1))
                e->acceptProposedAction();
            else
                e->ignore();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* e = static_cast<QDropEvent*>(event);
            const QModelIndex at = m_box->indexAt(e->position().toPoint());
            if (AcceptsDrop(e->source(), at.isValid() ? at.row() : -1)) MoveSelectedTo(at.row());
            // After a move action the list that started the drag would remove its selected rows,
            // which are the ones just placed.
            e->setDropAction(Qt::IgnoreAction); // the rows were moved here, not by the view
            e->accept();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace orvia
