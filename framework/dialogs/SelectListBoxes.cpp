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

bool MoveBlock(TSelectItems& items, TSelectItems::TView view, const QList<TSelectItem*>& chosen, int delta)
{
    if (chosen.isEmpty() || view == TSelectItems::TView::UnVisible) return false;
    std::vector<TSelectItem*> shown;
    for (int i = 0; TSelectItem* item = items.ItemOf(view, i); ++i) shown.push_back(item);
    int first = -1, last = -1;
    for (int i = 0; i < int(shown.size()); ++i)
        if (chosen.contains(shown[size_t(i)])) {
            if (first < 0) first = i;
            last = i;
        }
    const int t = delta < 0 ? first - 1 : last + 1;
    if (first < 0 || t < 0 || t >= int(shown.size())) return false;
    // The chosen entries close up into one block beside the entry at t.
    std::vector<TSelectItem*> rest, block;
    for (TSelectItem* i : shown) (chosen.contains(i) ? block : rest).push_back(i);
    auto at = std::find(rest.begin(), rest.end(), shown[size_t(t)]) - rest.begin();
    if (delta > 0) ++at;
    rest.insert(rest.begin() + at, block.begin(), block.end());
    // The entries the box shows take their new order in the model's list;
    // items the filter hides keep their places.
    auto& list = items.list(view == TSelectItems::TView::Selected);
    size_t k = 0;
    for (auto& slot : list)
        if (std::find(shown.begin(), shown.end(), slot) != shown.end()) slot = rest[k++];
    return true;
}

} // namespace orvia
