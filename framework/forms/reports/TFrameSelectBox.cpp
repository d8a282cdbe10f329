/*
 * Lets the user choose fields, order the chosen ones and tick the summary levels of the current
 * one. The TSelectItems object holds the state and the list boxes only show it: a row stands for
 * the item at the same place once items with Tag -1 are left out. Moves therefore change the items
 * first and then call RefreshLists, which refills both boxes and shows the levels of the first
 * chosen field. m_filling is raised while code refills a box or sets ticks, so that the signals
 * are not taken for user input. InitItems has to come first.
 */
#include "framework/forms/reports/TFrameSelectBox.h"

#include "framework/controls/LevelNumerals.h"
#include "framework/controls/TSelectItems.h"
#include "framework/forms/MessageRoutines.h"
#include "framework/forms/query/TFrameSelectFixedBox.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QDropEvent>
#include <QGridLayout>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia {

namespace {

QAction* makeAction(QWidget* owner, const char* name, const QString& hint)
{
    auto* a = new QAction(hint, owner);
    a->setObjectName(QString::fromLatin1(name));
    a->setToolTip(hint);
    owner->addAction(a);
    return a;
}

// With Depth 3 and OffIndex 0 a plain field gets 3 - 0 + 1 = 4 entries and a MultiDim one gets 3.
// A negative Depth means no entries.
int entryCount(const TSelectItem& item)
{
    if (item.Depth < 0)
        return 0;
    return item.Depth - item.OffIndex + (item.MultiDim ? 0 : 1);
}

QString entryCaption(const TSelectItem& item, int entry)
{
    return item.IsDateGroup ? TSelectItem::GetPeriodCaption(entry) : LevelSummaryCaption(entry);
}

// Row of the month among the date entries, counted from 0 after year and quarter.
constexpr int MonthEntry = 2;

} // namespace

TFrameSelectBox::TFrameSelectBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSelectBox"));
    lbUnselect = new QListWidget(this);
    lbUnselect->setObjectName(QStringLiteral("lbUnselect"));
    lbUnselect->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbSelected = new QListWidget(this);
    lbSelected->setObjectName(QStringLiteral("lbSelected"));
    lbSelected->setSelectionMode(QAbstractItemView::ExtendedSelection);
    clbLevel = new QListWidget(this);
    clbLevel->setObjectName(QStringLiteral("clbLevel"));
    clbLevel->hide();
    actRight = makeAction(this, "actRight", QStringLiteral("右移"));
    actLeft = makeAction(this, "actLeft", QStringLiteral("左移"));
    actUp = makeAction(this, "actUp", QStringLiteral("上移"));
    actDown = makeAction(this, "actDown", QStringLiteral("下移"));
    actSelectAll = makeAction(this, "actSelectAll", QStringLiteral("全部右移"));
    actUnSelectAll = makeAction(this, "actUnSelectAll", QStringLiteral("全部左移"));
    auto* buttons = new QVBoxLayout;
    for (QAction* a : {actRight, actLeft, actUnSelectAll, actUp, actDown}) {
        auto* b = new QToolButton(this);
        b->setDefaultAction(a);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    auto* grid = new QGridLayout(this);
    grid->addWidget(lbUnselect, 0, 0);
    grid->addLayout(buttons, 0, 1);
    grid->addWidget(lbSelected, 0, 2);
    grid->addWidget(clbLevel, 0, 3);
    connect(actRight, &QAction::triggered, this, &TFrameSelectBox::actRightExecute);
    connect(actLeft, &QAction::triggered, this, &TFrameSelectBox::actLeftExecute);
    connect(actUp, &QAction::triggered, this, &TFrameSelectBox::actUpExecute);
    connect(actDown, &QAction::triggered, this, &TFrameSelectBox::actDownExecute);
    // Runs the ordinary move on the whole list, so the level limit and the Fixed rule apply here
    // too. With an empty list actRight stays off and nothing happens.
    connect(actSelectAll, &QAction::triggered, this, [this] {
        lbUnselect->selectAll();
        UpdateActions();
        if (actRight->isEnabled())
            actRightExecute();
    });
    connect(actUnSelectAll, &QAction::triggered, this, [this] {
        lbSelected->selectAll();
        UpdateActions();
        if (actLeft->isEnabled())
            actLeftExecute();
    });
    // A refill changes the current row while boxes and items do not match yet, so the level list
    // waits until RefreshLists calls lbSelectedClick itself.
    connect(lbSelected, &QListWidget::currentRowChanged, this, [this] {
        if (!m_filling)
            lbSelectedClick();
    });
    connect(lbSelected, &QListWidget::itemSelectionChanged, this, &TFrameSelectBox::UpdateActions);
    connect(lbUnselect, &QListWidget::itemSelectionChanged, this, &TFrameSelectBox::UpdateActions);
    // Chosen entries are dragged to another place of the chosen list.
    lbSelected->setDragEnabled(true);
    lbSelected->setAcceptDrops(true);
    lbSelected->viewport()->setAcceptDrops(true);
    lbSelected->setDragDropMode(QAbstractItemView::DragDrop);
    // Drag events arrive at the viewport, not at the list widget, so the filter has to sit there.
    lbSelected->viewport()->installEventFilter(this);
    connect(lbSelected, &QListWidget::itemDoubleClicked, this, [this] { actLeftExecute(); });
    connect(lbUnselect, &QListWidget::itemDoubleClicked, this, [this] { actRightExecute(); });
    // itemChanged also fires when code sets a tick; without the guard, filling the level list
    // would run the user's check on each entry.
    connect(clbLevel, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!m_filling)
            clbLevelClickCheck(clbLevel->row(item));
    });
    UpdateActions();
}

// Keeps the pointer without owning it and replaces MaxLevels with the program-wide limit. The
// boxes stay as they are until RefreshLists runs.
void TFrameSelectBox::InitItems(TSelectItems* items)
{
    m_items = items;
    MaxLevels = SummaryLevelMax();
}

// Highlights and the current row are lost here: the first chosen row becomes current, so a caller
// that wants another one sets it afterwards.
void TFrameSelectBox::RefreshLists()
{
    if (!m_items)
        return;
    m_filling = true;
    m_items->SortList(true);
    // Runs after the sort but before the boxes are filled, so a Tag changed here still decides
    // what is listed.
    if (OnBeforeRefresh)
        OnBeforeRefresh(*m_items);
    lbSelected->clear();
    lbUnselect->clear();
    // Skipping Tag -1 must match the same test in currentChosen, highlighted and the move methods,
    // or rows would point at the wrong items.
    for (TSelectItem* item : m_items->SelectedItems())
        if (item->Tag != -1)
            lbSelected->addItem(item->Caption);
    for (TSelectItem* item : m_items->UnselectedItems())
        if (item->Tag != -1)
            lbUnselect->addItem(item->Caption);
    if (OnAfterRefresh)
        OnAfterRefresh(*this);
    m_filling = false;
    lbSelected->setCurrentRow(lbSelected->count() > 0 ? 0 : -1);
    // setCurrentRow stays silent when the row does not change, as with -1 on an empty list, so the
    // level list is updated by a direct call.
    lbSelectedClick();
    UpdateActions();
}

// Chooses a field from code. Unlike actRightExecute it tests neither the level limit nor Fixed; a
// name that is not found changes nothing.
void TFrameSelectBox::SelectItem(const QString& fieldName)
{
    if (!m_items)
        return;
    if (TSelectItem* item = m_items->Find(fieldName)) {
        item->SetSelected(true);
        RefreshLists();
    }
}

void TFrameSelectBox::UnselectItem(const QString& fieldName)
{
    if (!m_items)
        return;
    if (TSelectItem* item = m_items->Find(fieldName)) {
        item->SetSelected(false);
        RefreshLists();
    }
}

// Tests the columns present before the new one is added, which is why the callers here pass
// MaxLevels - 1. With MaxLevels 10 they pass 9: 9 columns still allow a tenth, 10 are refused and
// the message names 9 + 1 = 10 levels.
bool TFrameSelectBox::CanAddLevel(int highest)
{
    if (m_items && highest < m_items->SelectedColumnCount()) {
        ShowMsg(QStringLiteral("只允许同时汇总%1级").arg(highest + 1), 0);
        return false;
    }
    return true;
}

// Null without items, without a current row, or when the row lies beyond the listed items.
TSelectItem* TFrameSelectBox::currentChosen() const
{
    if (!m_items)
        return nullptr;
    const auto chosen = m_items->SelectedItems();
    std::vector<TSelectItem*> listed;
    for (TSelectItem* i : chosen)
        if (i->Tag != -1)
            listed.push_back(i);
    const int row = lbSelected->currentRow();
    return row >= 0 && row < int(listed.size()) ? listed[size_t(row)] : nullptr;
}

// Uses m_items without testing it, so callers check it first. The items come back in row order.
std::vector<TSelectItem*> TFrameSelectBox::highlighted(QListWidget* box, bool chosen) const
{
    std::vector<TSelectItem*> listed;
    for (TSelectItem* i : chosen ? m_items->SelectedItems() : m_items->UnselectedItems())
        if (i->Tag != -1)
            listed.push_back(i);
    std::vector<TSelectItem*> out;
    for (int r = 0; r < box->count() && r < int(listed.size()); ++r)
        if (box->item(r)->isSelected())
            out.push_back(listed[size_t(r)]);
    return out;
}

// Turns a row of the level list into the flag number the item stores. For a MultiDim field that is
// no date group, Depth 3 and OffIndex 0 give rows 0 to 2 but flags 1 to 3; otherwise row and flag
// are equal.
int TFrameSelectBox::flagOf(const TSelectItem& item, int entry) const { return item.MultiDim && !item.IsDateGroup ? entry + 1 : entry; }

// This does more than display: a field with no level ticked gets a default one written into its
// item. Without a current field, or with Depth -1, the level list stays hidden.
void TFrameSelectBox::lbSelectedClick()
{
    clbLevel->hide();
    TSelectItem* item = currentChosen();
    if (!item || item->Depth == -1)
        return;
    m_filling = true;
    clbLevel->clear();
    const int n = entryCount(*item);
    bool any = false;
    for (int k = 0; k < n; ++k) {
        auto* entry = new QListWidgetItem(entryCaption(*item, k), clbLevel);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        const bool on = item->GetPeriodChecked(flagOf(*item, k));
        entry->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        any = any || on;
    }
    // A date field takes the month, or its last entry if it has fewer than three: 5 entries give
    // min(2, 4) = 2, and 2 entries give min(2, 1) = 1. Other fields take the first level.
    if (!any && n > 0) {
        const int entry = item->IsDateGroup ? std::min(MonthEntry, n - 1) : 0;
        item->SetPeriodChecked(flagOf(*item, entry), true);
        clbLevel->item(entry)->setCheckState(Qt::Checked);
    }
    m_filling = false;
    clbLevel->show();
}

// The box already shows the new tick while the item still holds the old state. A refused tick is
// taken back in the box and the item is left untouched.
void TFrameSelectBox::clbLevelClickCheck(int entry)
{
    TSelectItem* item = currentChosen();
    QListWidgetItem* e = clbLevel->item(entry);
    if (!item || !e)
        return;
    const bool checked = e->checkState() == Qt::Checked;
    auto setCheck = [this](QListWidgetItem* it, bool on) {
        m_filling = true;
        it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        m_filling = false;
    };
    if (checked && !CanAddLevel(MaxLevels - 1)) {
        setCheck(e, false);
        return;
    }
    // Outside date groups the ticks must be a single level or an unbroken run from the first.
    // Without a gap, ticked row k equals the count so far: rows 0 and 1 pass, rows 0 and 2 fail
    // because k is 2 when the count is 1, and row 2 alone passes as a single tick.
    if (checked && !item->IsDateGroup) {
        int count = 0;
        bool gapless = true;
        for (int k = 0; k < clbLevel->count(); ++k) {
            const bool on = clbLevel->item(k)->checkState() == Qt::Checked;
            if (on) {
                if (k != count)
                    gapless = false;
                ++count;
            }
        }
        if (count > 1 && !gapless) {
            setCheck(e, false);
            ShowMsgBox(this, QStringLiteral("只能单选某个级别，或从第一级开始连续选择！"), QStringLiteral("提示"), MB_OK, 0);
            return;
        }
    }
    // Clearing a level also clears the later ones, which keeps the run unbroken: clearing row 1 of
    // 0, 1, 2 leaves row 0. Date periods are free of both rules.
    if (!checked && !item->IsDateGroup)
        for (int k = entry + 1; k < clbLevel->count(); ++k) {
            setCheck(clbLevel->item(k), false);
            item->SetPeriodChecked(flagOf(*item, k), false);
        }
    item->SetPeriodChecked(flagOf(*item, entry), checked);
}

// Stops at the first field the level limit refuses; those moved before it stay moved, and Fixed
// ones are passed over.
void TFrameSelectBox::actRightExecute()
{
    if (!m_items)
        return;
    const auto moving = highlighted(lbUnselect, false);
    if (moving.empty())
        return;
    int firstRow = lbUnselect->count();
    for (int r = 0; r < lbUnselect->count(); ++r)
        if (lbUnselect->item(r)->isSelected()) {
            firstRow = r;
            break;
        }
    std::vector<TSelectItem*> moved;
    for (TSelectItem* item : moving) {
        if (!CanAddLevel(MaxLevels - 1))
            break;
        if (item->Fixed)
            continue;
        item->SetSelected(true);
        moved.push_back(item);
    }
    RefreshLists();
    // Every moved field shows its levels once, which gives it its default level.
    std::vector<TSelectItem*> listed;
    for (TSelectItem* i : m_items->SelectedItems())
        if (i->Tag != -1)
            listed.push_back(i);
    for (size_t r = 0; r < listed.size(); ++r)
        if (std::find(moved.begin(), moved.end(), listed[r]) != moved.end()) {
            lbSelected->setCurrentRow(int(r));
            // Needed after setCurrentRow, which stays silent if this row was already current.
            lbSelectedClick();
        }
    lbSelected->setCurrentRow(lbSelected->count() - 1);
    // Moving rows 2 and 3 of 5 away leaves 3 rows, so min(2, 2) = 2 makes the former row 4
    // current.
    if (lbUnselect->count() > 0)
        lbUnselect->setCurrentRow(std::min(firstRow, lbUnselect->count() - 1));
    lbSelectedClick();
}

void TFrameSelectBox::actLeftExecute()
{
    if (!m_items)
        return;
    const auto moving = highlighted(lbSelected, true);
    if (moving.empty())
        return;
    // The whole highlight is tested before an item is changed, so one Fixed field stops the move
    // and nothing is left half done.
    for (TSelectItem* item : moving)
        if (item->Fixed) {
            ShowMsg(item->Caption + QStringLiteral("是固定汇总条件，不能移动"), 0);
            return;
        }
    int firstRow = 0;
    for (int r = 0; r < lbSelected->count(); ++r)
        if (lbSelected->item(r)->isSelected()) {
            firstRow = r;
            break;
        }
    for (TSelectItem* item : moving)
        item->SetSelected(false);
    RefreshLists();
    if (lbSelected->count() > 0)
        lbSelected->setCurrentRow(std::min(firstRow, lbSelected->count() - 1));
    lbSelectedClick();
}

// Rearranges a copy of the order and then writes it back to the items. `position` must be an
// existing row; eventFilter passes the row under the cursor.
void TFrameSelectBox::MoveHighlightedTo(int position, bool chosen)
{
    if (!m_items)
        return;
    QListWidget* box = chosen ? lbSelected : lbUnselect;
    std::vector<TSelectItem*> listed;
    for (TSelectItem* i : chosen ? m_items->SelectedItems() : m_items->UnselectedItems())
        if (i->Tag != -1)
            listed.push_back(i);
    const int count = std::min(box->count(), int(listed.size()));
    std::vector<std::pair<TSelectItem*, bool>> entries; // item, highlighted
    for (int r = 0; r < count; ++r)
        entries.emplace_back(listed[size_t(r)], box->item(r)->isSelected());
    auto moveEntry = [&entries](int from, int to) {
        const auto entry = entries[size_t(from)];
        entries.erase(entries.begin() + from);
        entries.insert(entries.begin() + to, entry);
    };
    int target = position;
    // Entries above the target go down to it, nearest first, so the rows still to visit do not
    // shift. With A and B highlighted in A B C D, position 2 gives A C B D and then C A B D.
    for (int i = position - 1; i >= 0; --i)
        if (entries[size_t(i)].second)
            moveEntry(i, target--);
    target = position;
    // Entries below the target come up to it in turn. With C and D highlighted in A B C D,
    // position 1 gives A C B D and then A C D B.
    for (int i = position + 1; i < count; ++i)
        if (entries[size_t(i)].second)
            moveEntry(i, target++);
    if (chosen) {
        for (size_t r = 0; r < entries.size(); ++r)
            entries[r].first->Level = int(r) + 1; // the chosen order is the order of Level
    } else {
        // From the back: each entry goes just before the one that now follows it.
        for (size_t r = entries.size(); r-- > 1;)
            m_items->MoveTo(entries[r - 1].first, entries[r].first);
    }
    std::vector<TSelectItem*> marked;
    for (QListWidget* list : {lbSelected, lbUnselect})
        for (TSelectItem* item : highlighted(list, list == lbSelected))
            marked.push_back(item);
    RefreshLists();
    for (QListWidget* list : {lbSelected, lbUnselect}) {
        std::vector<TSelectItem*> now;
        for (TSelectItem* i : list == lbSelected ? m_items->SelectedItems() : m_items->UnselectedItems())
            if (i->Tag != -1)
                now.push_back(i);
        for (size_t r = 0; r < now.size() && int(r) < list->count(); ++r)
            list->item(int(r))->setSelected(std::find(marked.begin(), marked.end(), now[r]) != marked.end());
    }
    if (lbSelected->count() > 0) {
        int current = 0;
        for (int r = 0; r < lbSelected->count(); ++r)
            if (lbSelected->item(r)->isSelected()) {
                current = r;
                break;
            }
        // NoUpdate moves the current row without collapsing the highlight. As m_filling holds back
        // the level list here, the caller has to run lbSelectedClick afterwards, as eventFilter
        // does.
        m_filling = true;
        lbSelected->setCurrentRow(current, QItemSelectionModel::NoUpdate);
        m_filling = false;
    }
}

bool TFrameSelectBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != lbSelected->viewport())
        return QWidget::eventFilter(watched, event);
    // Over an entry that is not highlighted only; the drop gathers the highlighted ones there.
    // Entries of this list only (a drag from another widget of the program moves nothing here).
    auto ownDrag = [this](const QDropEvent* e) { return !e->source() || e->source() == lbSelected; };
    auto target = [this](const QPointF& at) {
        QListWidgetItem* under = lbSelected->itemAt(at.toPoint());
        return under && !under->isSelected() ? lbSelected->row(under) : -1;
    };
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // An enter is accepted at any place, since refusing it would stop the move events that
        // follow; the entry under the cursor is tested on moves.
        const bool over = ownDrag(drag) && (event->type() == QEvent::DragEnter || target(drag->position()) >= 0);
        over ? drag->acceptProposedAction() : drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const int row = target(drop->position());
        if (ownDrag(drop) && row >= 0) {
            MoveHighlightedTo(row, true);
            lbSelectedClick();
        }
        // The list view deletes the dragged rows itself when a drag ends as a move. Reporting no
        // action prevents that, since the boxes were already refilled from the items.
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void TFrameSelectBox::actUpExecute() { moveHighlighted(-1); }

void TFrameSelectBox::actDownExecute() { moveHighlighted(1); }

// If the leading end of the highlight would leave the list, nothing is swapped, not even entries
// that have room.
void TFrameSelectBox::moveHighlighted(int step)
{
    if (!m_items)
        return;
    std::vector<TSelectItem*> listed;
    for (TSelectItem* i : m_items->SelectedItems())
        if (i->Tag != -1)
            listed.push_back(i);
    std::vector<std::pair<TSelectItem*, int>> noted;
    for (int r = 0; r < lbSelected->count() && r < int(listed.size()); ++r)
        if (lbSelected->item(r)->isSelected())
            noted.emplace_back(listed[size_t(r)], r);
    if (noted.empty())
        return;
    // The chosen order is the order of Level: the entries take their new places by it.
    const int target = step < 0 ? noted.front().second - 1 : noted.back().second + 1;
    std::vector<TSelectItem*> order = listed;
    if (target >= 0 && target < int(order.size())) {
        // The leading entry swaps first, so that neighbours travel together. In A B C D, moving B
        // and C up swaps rows 1 and 0, then 2 and 1, giving B C A D; moving them down starts at
        // the back and gives A D B C.
        if (step < 0)
            for (const auto& n : noted)
                std::swap(order[size_t(n.second)], order[size_t(n.second - 1)]);
        else
            for (auto it = noted.rbegin(); it != noted.rend(); ++it)
                std::swap(order[size_t(it->second)], order[size_t(it->second + 1)]);
    }
    for (size_t r = 0; r < order.size(); ++r)
        order[r]->Level = int(r) + 1;
    RefreshLists();
    std::vector<TSelectItem*> now;
    for (TSelectItem* i : m_items->SelectedItems())
        if (i->Tag != -1)
            now.push_back(i);
    QStringList stuck;
    lbSelected->clearSelection();
    // An entry still on its old row is named, except on row 0. Moving rows 0 and 2 up aims at row
    // -1, so nothing swaps and row 2 is the one named.
    for (const auto& n : noted) {
        if (n.second != 0 && n.second < int(now.size()) && now[size_t(n.second)] == n.first)
            stuck << n.first->Caption;
    }
    for (const auto& n : noted) // the moved entries stay highlighted
        for (size_t r = 0; r < now.size(); ++r)
            if (now[r] == n.first)
                lbSelected->item(int(r))->setSelected(true);
    if (!stuck.isEmpty())
        ShowMsg(stuck.join(QStringLiteral("，")) + (step < 0 ? QStringLiteral("不能上移。") : QStringLiteral("不能下移。")), 0);
}

// Up goes off when the first row is highlighted and down when the last one is, the same ends at
// which moveHighlighted swaps nothing.
void TFrameSelectBox::UpdateActions()
{
    const bool chosenMarked = !lbSelected->selectedItems().isEmpty();
    actLeft->setEnabled(chosenMarked);
    actRight->setEnabled(!lbUnselect->selectedItems().isEmpty());
    actUp->setEnabled(chosenMarked && lbSelected->count() > 0 && !lbSelected->item(0)->isSelected());
    actDown->setEnabled(chosenMarked && lbSelected->count() > 0 && !lbSelected->item(lbSelected->count() - 1)->isSelected());
    actSelectAll->setEnabled(lbUnselect->count() > 0);
    actUnSelectAll->setEnabled(lbSelected->count() > 0);
}

} // namespace orvia
