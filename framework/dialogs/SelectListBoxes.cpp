#include "framework/dialogs/SelectListBoxes.h"

#include <QListWidget>
#include <algorithm>

namespace orvia {

void FillListBox(QListWidget* box, const TSelectItems& items, TSelectItems::TView view,
                 const std::function<bool(const TSelectItem&)>& bold)
{
    box->clear();
    for (int i = 0; TSelectItem* item = items.ItemOf(view, i); ++i) {
        auto* entry = new QListWidgetItem(item->Caption, box);
        if (bold && bold(*item)) {
            QFont f = box->font();
            f.setBold(true);
            entry->setFont(f);
        }
    }
}

QList<TSelectItem*> ChosenItems(const QListWidget* box, const TSelectItems& items, TSelectItems::TView view)
{
    QList<TSelectItem*> out;
    for (int i = 0; i < box->count(); ++i)
        if (box->item(i)->isSelected())
            if (TSelectItem* item = items.ItemOf(view, i)) out << item;
    return out;
}

void SelectItemsInBox(QListWidget* box, const TSelectItems& items, TSelectItems::TView view,
                      const QList<TSelectItem*>& chosen)
{
    box->clearSelection();
    for (int i = 0; i < box->count(); ++i)
        if (chosen.contains(items.ItemOf(view, i))) {
            box->item(i)->setSelected(true);
            box->setCurrentRow(i, QItemSelectionModel::Current);
        }
}

namespace {

// The entries the view shows, in order.
std::vector<TSelectItem*> viewEntries(const TSelectItems& items, TSelectItems::TView view)
{
    std::vector<TSelectItem*> shown;
    for (int i = 0; TSelectItem* item = items.ItemOf(view, i); ++i) shown.push_back(item);
    return shown;
}

// The chosen entries close up into one block placed before the `at`-th entry
// that is not chosen; items the filter hides keep their places in the model.
void placeBlock(TSelectItems& items, TSelectItems::TView view, const std::vector<TSelectItem*>& shown,
                const QList<TSelectItem*>& chosen, size_t at)
{
    std::vector<TSelectItem*> rest, block;
    for (TSelectItem* i : shown) (chosen.contains(i) ? block : rest).push_back(i);
    rest.insert(rest.begin() + std::min(at, rest.size()), block.begin(), block.end());
    auto& list = items.list(view == TSelectItems::TView::Selected);
    size_t k = 0;
    for (auto& slot : list)
        if (std::find(shown.begin(), shown.end(), slot) != shown.end()) slot = rest[k++];
}

} // namespace

bool MoveBlock(TSelectItems& items, TSelectItems::TView view, const QList<TSelectItem*>& chosen, int delta)
{
    if (chosen.isEmpty() || view == TSelectItems::TView::UnVisible) return false;
    const std::vector<TSelectItem*> shown = viewEntries(items, view);
    int first = -1, last = -1;
    for (int i = 0; i < int(shown.size()); ++i)
        if (chosen.contains(shown[size_t(i)])) {
            if (first < 0) first = i;
            last = i;
        }
    const int t = delta < 0 ? first - 1 : last + 1;
    if (first < 0 || t < 0 || t >= int(shown.size())) return false;
    // Beside the entry at t: before it going up, after it going down.
    size_t at = 0;
    for (int i = 0; i < t; ++i)
        if (!chosen.contains(shown[size_t(i)])) ++at;
    placeBlock(items, view, shown, chosen, delta > 0 ? at + 1 : at);
    return true;
}

bool MoveBlockTo(TSelectItems& items, TSelectItems::TView view, const QList<TSelectItem*>& chosen, int t)
{
    if (chosen.isEmpty() || view == TSelectItems::TView::UnVisible || t < 0) return false;
    const std::vector<TSelectItem*> shown = viewEntries(items, view);
    size_t at = 0;
    for (int i = 0; i < std::min(t, int(shown.size())); ++i)
        if (!chosen.contains(shown[size_t(i)])) ++at;
    placeBlock(items, view, shown, chosen, at);
    return true;
}

} // namespace orvia
