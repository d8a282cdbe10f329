/*
 * Moves items between a list of hidden and a list of shown entries, and reorders them by buttons,
 * by dragging or from texts the owner rearranged. A button move or a drop resolves the highlighted
 * rows to items of m_items, changes the model, rebuilds both boxes with FillListBoxes and
 * highlights the same items in their new rows. The items must be fetched before the rebuild, which
 * drops the highlighting. In sorted mode a transfer or a drop sorts the receiving list again.
 * Drags are handled in eventFilter, so the list widgets do not rearrange rows themselves.
 */
#include "framework/forms/query/TFrameSelectVisibleBox.h"

#include "framework/dialogs/SelectListBoxes.h"

#include <QAction>
#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia {

namespace {

using V = TSelectItems::TView;

QAction* frameAction(QWidget* owner, const char* name, const QString& text, const QString& hint)
{
    auto* a = new QAction(text, owner);
    a->setObjectName(QString::fromLatin1(name));
    a->setToolTip(hint);
    owner->addAction(a);
    return a;
}

} // namespace

TFrameSelectVisibleBox::TFrameSelectVisibleBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrameSelectVisibleBox"));
    resize(420, 147);
    m_items.SelectedOrderMode = 1;
    m_items.UnselectedOrderMode = 1;
    actLeft = frameAction(this, "actLeft", QStringLiteral("<"), QStringLiteral("左移"));
    actRight = frameAction(this, "actRight", QStringLiteral(">"), QStringLiteral("右移"));
    actUp = frameAction(this, "actUp", QStringLiteral("↑"), QStringLiteral("上移"));
    actDown = frameAction(this, "actDown", QStringLiteral("↓"), QStringLiteral("下移"));
    actSelectAll = frameAction(this, "actSelectAll", QStringLiteral(">>"), QStringLiteral("全部右移"));
    actUnSelectAll = frameAction(this, "actUnSelectAll", QStringLiteral("<<"), QStringLiteral("全部左移"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    Label1 = new QLabel(QStringLiteral("显示条件:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("显示列:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    lbUnselect = new QListWidget(this);
    lbUnselect->setObjectName(QStringLiteral("lbUnselect"));
    lbSelected = new QListWidget(this);
    lbSelected->setObjectName(QStringLiteral("lbSelected"));
    for (QListWidget* l : {lbUnselect, lbSelected}) l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* buttons = new QVBoxLayout;
    // Paired with order by index: a button added or moved in one array needs the same change in
    // the other, and in the loop's bound.
    const char* names[] = {"IncAllBtn", "SpeedButton3", "SpeedButton5", "SpeedButton4", "SpeedButton1", "SpeedButton2"};
    QAction* order[] = {actSelectAll, actRight, actUnSelectAll, actLeft, actUp, actDown};
    for (int i = 0; i < 6; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(names[i]));
        b->setDefaultAction(order[i]);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Label2, 0, 2);
    grid->addWidget(lbUnselect, 1, 0);
    grid->addLayout(buttons, 1, 1);
    grid->addWidget(lbSelected, 1, 2);

    connect(actRight, &QAction::triggered, this, [this] { move(true); });
    connect(actLeft, &QAction::triggered, this, [this] { move(false); });
    connect(actSelectAll, &QAction::triggered, this, [this] {
        lbUnselect->selectAll();
        move(true);
    });
    connect(actUnSelectAll, &QAction::triggered, this, [this] {
        // The whole list goes through one call of move, so MayTakeOut judges all shown entries
        // together and refuses all or none.
        lbSelected->selectAll();
        move(false);
    });
    // One handler serves both directions: -1 is bound to actUp, 1 to actDown. When MoveBlock
    // reports no move, the boxes and their highlighting stay untouched.
    for (int delta : {-1, 1})
        connect(delta < 0 ? actUp : actDown, &QAction::triggered, this, [this, delta] {
            const QList<TSelectItem*> chosen = ChosenItems(lbSelected, m_items, V::Selected);
            if (!MoveBlock(m_items, V::Selected, chosen, delta)) return;
            FillListBoxes();
            SelectItemsInBox(lbSelected, m_items, V::Selected, chosen);
        });
    connect(lbUnselect, &QListWidget::itemDoubleClicked, actRight, &QAction::trigger);
    connect(lbSelected, &QListWidget::itemDoubleClicked, actLeft, &QAction::trigger);
    for (QListWidget* l : {lbUnselect, lbSelected}) {
        // Entries are dragged to another place of their own list.
        l->setDragEnabled(true);
        l->setAcceptDrops(true);
        l->viewport()->setAcceptDrops(true);
        l->setDragDropMode(QAbstractItemView::DragDrop);
        // Drag events are delivered to a scroll area's viewport, not to the list itself, so the
        // filter sits there and eventFilter compares viewports.
        l->viewport()->installEventFilter(this);
        connect(l, &QListWidget::itemSelectionChanged, this, &TFrameSelectVisibleBox::UpdateActions);
        connect(l, &QListWidget::itemClicked, this, [this, l] {
            if (OnListClick) OnListClick(l);
        });
    }
    UpdateActions();
}

// Turns the source's meaning round: with A unselected and B selected in the source, A ends in
// lbSelected and B in lbUnselect. Items are matched by field name, and an unselected item that is
// not visible was not copied, so Find gives nothing and it is passed over.
void TFrameSelectVisibleBox::SetItems(const TSelectItems& source)
{
    m_items.Clear();
    for (int i = 0; i < source.Count(); ++i) {
        const TSelectItem& s = source.Item(i);
        if (!s.Visible) continue;
        TSelectItem& c = m_items.Add();
        c.FieldName = s.FieldName;
        c.Caption = s.Caption;
        c.Level = s.Level;
        c.Tag = s.Tag;
        c.GroupName = s.GroupName;
        c.Fixed = s.Fixed;
    }
    for (TSelectItem* s : source.UnselectedItems())
        if (TSelectItem* c = m_items.Find(s->FieldName)) c->SetSelected(true);
    FillListBoxes();
}

void TFrameSelectVisibleBox::FillListBoxes()
{
    std::function<bool(const TSelectItem&)> bold;
    if (m_sorted) bold = [](const TSelectItem& item) { return item.Level == 0; };
    FillListBox(lbSelected, m_items, V::Selected, bold);
    FillListBox(lbUnselect, m_items, V::Unselected, bold);
    UpdateActions();
}

// Switching sorted mode off keeps the order reached so far; the order from before the sort is not
// restored.
void TFrameSelectVisibleBox::SetSorted(bool on)
{
    if (m_sorted == on) return;
    m_sorted = on;
    if (on) {
        m_items.SortList(true);
        m_items.SortList(false);
    }
    FillListBoxes();
}

// Rows are settled from the top, so with distinct captions the item for row i lies at i or below
// it. With items A B C and texts C A B, row 0 brings C to the front and rows 1 and 2 already
// match. Items are found by caption, first match, so captions must differ within a list.
void TFrameSelectVisibleBox::ApplyListOrder(int which)
{
    QListWidget* box = which == 0 ? lbSelected : lbUnselect;
    const V view = which == 0 ? V::Selected : V::Unselected;
    for (int i = 0; i < box->count(); ++i) {
        TSelectItem* item = nullptr;
        for (int k = 0; TSelectItem* candidate = m_items.ItemOf(view, k); ++k)
            if (candidate->Caption == box->item(i)->text()) {
                item = candidate;
                break;
            }
        if (item) MoveBlockTo(m_items, view, {item}, i);
    }
    FillListBoxes();
}

void TFrameSelectVisibleBox::MoveChosenTo(QListWidget* box, int row)
{
    const V view = box == lbSelected ? V::Selected : V::Unselected;
    const QList<TSelectItem*> chosen = ChosenItems(box, m_items, view);
    if (chosen.isEmpty() || !MoveBlockTo(m_items, view, chosen, row)) return;
    // A drop then counts only among equal order numbers. With A, B, C numbered 0, 1, 1, dropping C
    // on A still ends as A C B.
    if (m_sorted) m_items.SortList(view == V::Selected);
    FillListBoxes();
    SelectItemsInBox(box, m_items, view, chosen);
}

bool TFrameSelectVisibleBox::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    QListWidget* box = watched == lbSelected->viewport() ? lbSelected : watched == lbUnselect->viewport() ? lbUnselect : nullptr;
    if (!box || (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop))
        return QWidget::eventFilter(watched, event);
    auto* drop = static_cast<QDropEvent*>(event);
    // Only within one list, and never onto a highlighted entry.
    QListWidgetItem* under = box->itemAt(drop->position().toPoint());
    // Entering the list needs no entry under the pointer, because a refused enter would end the
    // drag for this list. Moving and dropping do need one, which also keeps under from being null
    // at the drop below.
    const bool accepted = drop->source() == box && (type == QEvent::DragEnter || (under && !under->isSelected()));
    if (!accepted) {
        drop->ignore();
        return true;
    }
    // The lists are refilled from the model: the box itself moves nothing.
    drop->setDropAction(Qt::CopyAction);
    // After a move action the source list would delete its highlighted rows when the drag ends,
    // and by then MoveChosenTo has refilled and highlighted them anew.
    drop->accept();
    if (type == QEvent::Drop) MoveChosenTo(box, box->row(under));
    return true;
}

// Both owner questions come before any change, so a refusal leaves model and boxes as they were.
// MayTakeOut is asked only when entries leave the shown list.
void TFrameSelectVisibleBox::move(bool toShown)
{
    if (MayChange && !MayChange()) return;
    QListWidget* from = toShown ? lbUnselect : lbSelected;
    QListWidget* to = toShown ? lbSelected : lbUnselect;
    const QList<TSelectItem*> chosen = ChosenItems(from, m_items, toShown ? V::Unselected : V::Selected);
    if (chosen.isEmpty()) return;
    if (!toShown && MayTakeOut && !MayTakeOut(chosen)) return;
    // Remembered before the refill so that the cursor can stay near its place. If the last of 5
    // rows is moved away, first is 4 and the cursor goes to row 3, the new last one.
    const int first = from->row(from->selectedItems().front());
    for (TSelectItem* item : chosen) item->SetSelected(toShown);
    // Only the receiving list needs sorting; taking entries out does not disturb the order of the
    // rest.
    if (m_sorted) m_items.SortList(toShown);
    FillListBoxes();
    if (from->count()) from->setCurrentRow(std::min(first, from->count() - 1));
    // The moved entries are highlighted where they arrived, so the opposite action can take them
    // straight back.
    SelectItemsInBox(to, m_items, toShown ? V::Selected : V::Unselected, chosen);
    UpdateActions();
}

void TFrameSelectVisibleBox::UpdateActions()
{
    const bool left = !lbSelected->selectedItems().isEmpty();
    actLeft->setEnabled(left);
    actRight->setEnabled(!lbUnselect->selectedItems().isEmpty());
    // left has to be tested first: with no rows, item(0) is null.
    actUp->setEnabled(left && !lbSelected->item(0)->isSelected());
    actDown->setEnabled(left && !lbSelected->item(lbSelected->count() - 1)->isSelected());
    actSelectAll->setEnabled(lbUnselect->count() > 0);
    actUnSelectAll->setEnabled(lbSelected->count() > 0);
}

} // namespace orvia
