#include "framework/dialogs/SelectListBoxes.h"

#include <QListWidget>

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

} // namespace orvia
