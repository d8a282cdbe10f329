/*
 * Builds the two lists with the move buttons between them and keeps both in step with the
 * selection model m_items. The model holds the truth: a move reads the selected entries as items,
 * changes the model, refills both boxes from it and then selects the moved items again. Each
 * selection change and each refill ends in updateActions, so the buttons follow what is possible
 * at that moment. Which list the up and down actions serve is fixed at construction.
 */
#include "framework/dialogs/TTwoListFieldDialog.h"

#include "framework/dialogs/SelectListBoxes.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia {

TTwoListFieldDialog::TTwoListFieldDialog(QWidget* parent, const TNames& names)
    : TForm(parent), m_upDownOnChosen(names.upDownOnChosen)
{
    auto* outer = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    outer->addLayout(lists, 1);
    // The column goes into the layout at once, so the order of the calls sets the order on screen:
    // left list, buttons, right list.
    auto makeList = [this, lists](const char* name, const QString& caption) {
        auto* column = new QVBoxLayout;
        column->addWidget(new QLabel(caption, this), 0, Qt::AlignHCenter);
        auto* list = new QListWidget(this);
        list->setObjectName(QLatin1String(name));
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        column->addWidget(list, 1);
        lists->addLayout(column, 1);
        connect(list, &QListWidget::itemSelectionChanged, this, [this] { updateActions(); });
        return list;
    };
    lbUnselect = makeList("lbUnselect", names.leftCaption);
    QList<QPair<QAction*, const char*>> buttons;
    auto action = [this, &buttons](const char* name, const QString& hint, const char* glyph) {
        auto* a = new QAction(hint, this);
        a->setObjectName(QLatin1String(name));
        buttons << qMakePair(a, glyph);
        return a;
    };
    actToChosen = action(names.toChosen, QStringLiteral("右移"), "›");
    actToAvailable = action(names.toAvailable, QStringLiteral("左移"), "‹");
    actSelectAll = action("actSelectAll", QStringLiteral("全部右移"), "»");
    actUnSelectAll = action("actUnSelectAll", QStringLiteral("全部左移"), "«");
    actUp = action("actUp", QStringLiteral("上移"), "▲");
    actDown = action("actDown", QStringLiteral("下移"), "▼");
    auto* column = new QVBoxLayout;
    column->addStretch();
    for (const auto& [a, glyph] : buttons) {
        auto* b = new QToolButton(this);
        b->setDefaultAction(a);
        a->setIconText(QString::fromUtf8(glyph)); // the button shows the glyph, the hint says what it does
        b->setToolTip(a->text());
        b->setFixedSize(28, 24);
        column->addWidget(b);
    }
    column->addStretch();
    lists->addLayout(column);
    lbSelected = makeList("lbSelected", names.rightCaption);
    m_bottom = new QHBoxLayout;
    outer->addLayout(m_bottom);

    connect(actToChosen, &QAction::triggered, this, [this] { move(true); });
    connect(actToAvailable, &QAction::triggered, this, [this] { move(false); });
    // move works on the selected entries, so moving all of them means selecting all first. The
    // check skips the refill when there is nothing to move.
    connect(actSelectAll, &QAction::triggered, this, [this] {
        lbUnselect->selectAll();
        if (!lbUnselect->selectedItems().isEmpty()) move(true);
    });
    connect(actUnSelectAll, &QAction::triggered, this, [this] {
        lbSelected->selectAll();
        if (!lbSelected->selectedItems().isEmpty()) move(false);
    });
    connect(actUp, &QAction::triggered, this, [this] { moveBlock(-1); });
    connect(actDown, &QAction::triggered, this, [this] { moveBlock(1); });
    connect(lbUnselect, &QListWidget::itemDoubleClicked, actToChosen, &QAction::trigger);
    connect(lbSelected, &QListWidget::itemDoubleClicked, actToAvailable, &QAction::trigger);
    m_items.UnselectedOrderMode = 1; // an item moved back goes to the end
    updateActions();
}

// The closing updateActions is needed because two of the actions depend on the number of entries,
// and adding entries sends no selection signal. move and moveBlock call this method virtually, so
// an heir's version runs for them too.
void TTwoListFieldDialog::fillLists()
{
    FillListBox(lbUnselect, m_items, TSelectItems::TView::Unselected);
    FillListBox(lbSelected, m_items, TSelectItems::TView::Selected);
    updateActions();
}

void TTwoListFieldDialog::updateActions()
{
    auto any = [](QListWidget* b) { return !b->selectedItems().isEmpty(); };
    actToChosen->setEnabled(any(lbUnselect));
    actToAvailable->setEnabled(any(lbSelected));
    actSelectAll->setEnabled(lbUnselect->count() > 0);
    actUnSelectAll->setEnabled(lbSelected->count() > 0);
    QListWidget* ordered = m_upDownOnChosen ? lbSelected : lbUnselect;
    // any() must come first: an empty list has no selection, so item(0) is not reached when it
    // would be null. With rows 0 and 2 of four selected, up is off because row 0 cannot rise, and
    // down stays on.
    actUp->setEnabled(any(ordered) && !ordered->item(0)->isSelected());
    actDown->setEnabled(any(ordered) && !ordered->item(ordered->count() - 1)->isSelected());
}

void TTwoListFieldDialog::move(bool toChosen)
{
    QListWidget* source = toChosen ? lbUnselect : lbSelected;
    const auto from = toChosen ? TSelectItems::TView::Unselected : TSelectItems::TView::Selected;
    const auto to = toChosen ? TSelectItems::TView::Selected : TSelectItems::TView::Unselected;
    // Items and row are taken before anything changes, since fillLists rebuilds the boxes and
    // their entries no longer tell what was selected.
    const QList<TSelectItem*> items = ChosenItems(source, m_items, from);
    const int first = source->selectedItems().isEmpty() ? 0 : source->row(source->selectedItems().first());
    for (TSelectItem* item : items) item->SetSelected(toChosen);
    fillLists();
    // The entry at the first moved place stays current; the moved items are selected where they went.
    if (source->count() > 0) {
        // The source has shrunk, so the old row may lie past its end. If the last two of five
        // entries move away, three remain and row 3 is clamped to row 2.
        const int row = std::clamp(first, 0, source->count() - 1);
        source->setCurrentRow(row);
        source->item(row)->setSelected(true);
    }
    SelectItemsInBox(toChosen ? lbSelected : lbUnselect, m_items, to, items);
}

// Shifts the selected items by delta places, -1 for up and 1 for down, in the list that up and
// down serve. When MoveBlock answers false, the boxes and their selection are left as they are.
void TTwoListFieldDialog::moveBlock(int delta)
{
    QListWidget* box = m_upDownOnChosen ? lbSelected : lbUnselect;
    const auto view = m_upDownOnChosen ? TSelectItems::TView::Selected : TSelectItems::TView::Unselected;
    const QList<TSelectItem*> items = ChosenItems(box, m_items, view);
    if (!MoveBlock(m_items, view, items, delta)) return;
    fillLists();
    // Selecting the items again after the refill lets repeated clicks carry the same block
    // further.
    SelectItemsInBox(box, m_items, view, items);
}

} // namespace orvia
