/*
 * Lets the operator spread a grid's columns over three lists (shown, side and hidden) and writes
 * the result back as column visibility, order and field tags. LoadFromGridEh copies the columns
 * into the model m_items; buttons, double clicks and drops change that model, and the lists are
 * then refilled from it. An item's Selected state means it is not shown, and a Tag of -1 means it
 * is hidden. SetFixedFields has to come before the load and SetGroups after it, as they feed and
 * read the loaded items. Confirming only closes the dialog; the grid changes when ApplyToGridEh is
 * called.
 */
#include "framework/dialogs/DialogFilterColumn.h"

#include "framework/dialogs/MoveChooser.h"

#include "framework/dialogs/SelectListBoxes.h"
#include "framework/dialogs/TSetColGroupFrm.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QAction>
#include <QCheckBox>
#include <QDropEvent>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia {

namespace {

// Names are compared in upper case. ROWNO has to stay first, because ApplyToGridEh takes the
// entries after it as the mark columns.
const QStringList kSystemFields = {QStringLiteral("ROWNO"), QStringLiteral("VQRESULTMARK"), QStringLiteral("MARK"),
                                   QStringLiteral("CHECK"), QStringLiteral("MASTERMARK")};

// A caption as a comma text entry: quoted when it holds a blank, comma or quote.
QString commaEntry(const QString& caption)
{
    if (!caption.contains(QLatin1Char(' ')) && !caption.contains(QLatin1Char(',')) && !caption.contains(QLatin1Char('"')))
        return caption;
    // Inner quotes are doubled so the entry can be told apart from its enclosing quotes: a"b
    // becomes "a""b".
    return QLatin1Char('"') + QString(caption).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

// Returns the list and hands its titled panel back through the reference, since the panel is what
// goes into the layout.
QListWidget* TDialogFilterColumn::makeList(const char* name, const QString& caption, QWidget* parent, QWidget*& panel)
{
    panel = new QWidget(parent);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(caption, panel);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* list = new QListWidget(panel);
    list->setObjectName(QLatin1String(name));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    column->addWidget(list, 1);
    // updateActions reads all three lists and the actions, so the selection must not change before
    // the constructor has made them; the lists are empty until then.
    connect(list, &QListWidget::itemSelectionChanged, this, [this] { updateActions(); });
    // Entries are dragged between and within the lists; the dialog does the moves itself.
    list->setDragEnabled(true);
    list->setAcceptDrops(true);
    list->setDragDropMode(QAbstractItemView::DragDrop);
    // An item view gets its drag events on the viewport, so the filter sits there and
    // listOfViewport finds the list again.
    list->viewport()->installEventFilter(this);
    return list;
}

TDialogFilterColumn::TDialogFilterColumn(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("DialogFilterColumn"));
    setCaption(QStringLiteral("设置显示字段"));
    resize(647, 424);
    auto* outer = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    outer->addLayout(lists, 1);
    QWidget* panel = nullptr;
    lbUnselect = makeList("lbUnselect", QStringLiteral("显示字段"), this, panel);
    lists->addWidget(panel, 1);

    auto action = [this](const char* name, const QString& hint) {
        auto* a = new QAction(hint, this);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(hint);
        return a;
    };
    actSelect = action("actSelect", QStringLiteral("右移"));
    actUnselect = action("actUnselect", QStringLiteral("左移"));
    actUp = action("actUp", QStringLiteral("上移"));
    actDown = action("actDown", QStringLiteral("下移"));
    actSelectAll = action("actSelectAll", QStringLiteral("全部右移"));
    actUnSelectAll = action("actUnSelectAll", QStringLiteral("全部左移"));
    actVisSelect = action("actVisSelect", QStringLiteral("隐藏"));
    actUnVisselect = action("actUnVisselect", QStringLiteral("取消隐藏"));
    actVisSelectAll = action("actVisSelectAll", QStringLiteral("全部隐藏"));
    actUnVisSelectAll = action("actUnVisSelectAll", QStringLiteral("全部取消隐藏"));
    actVisUp = action("actVisUp", QStringLiteral("上移"));
    actVisDown = action("actVisDown", QStringLiteral("下移"));
    // The buttons take their enabled state from their actions, so updateActions need not know
    // them.
    auto buttonColumn = [this](std::initializer_list<std::pair<QAction*, const char*>> buttons) {
        auto* w = new QWidget(this);
        auto* col = new QVBoxLayout(w);
        col->addStretch();
        for (const auto& [a, glyph] : buttons) {
            auto* b = new QToolButton(w);
            b->setDefaultAction(a);
            a->setIconText(QString::fromUtf8(glyph)); // the button shows the glyph, the hint says what it does
            b->setFixedSize(28, 24);
            col->addWidget(b);
        }
        col->addStretch();
        return w;
    };
    lists->addWidget(buttonColumn({{actSelect, "›"}, {actUnselect, "‹"}, {actSelectAll, "»"}, {actUnSelectAll, "«"},
                                   {actUp, "▲"}, {actDown, "▼"}}));
    lbSelected = makeList("lbSelected", QStringLiteral("侧显字段"), this, panel);
    lists->addWidget(panel, 1);
    lists->addWidget(buttonColumn({{actVisSelect, "›"}, {actUnVisselect, "‹"}, {actVisSelectAll, "»"},
                                   {actUnVisSelectAll, "«"}, {actVisUp, "▲"}, {actVisDown, "▼"}}));
    lbUnVisible = makeList("lbUnVisible", QStringLiteral("隐藏字段"), this, panel);
    lists->addWidget(panel, 1);

    auto* bottom = new QHBoxLayout;
    UseGroupBox = new QCheckBox(QStringLiteral("统计字段"), this);
    UseGroupBox->setObjectName(QStringLiteral("UseGroupBox"));
    UseGroupBox->hide();
    // The filter boxes stay hidden until a load brings kind fields. They listen to clicked, which
    // setChecked does not emit, so filterClicked can set the boxes without calling itself.
    auto filterBox = [this](const char* name, const QString& caption, const QString& hint) {
        auto* b = new QCheckBox(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        b->hide();
        connect(b, &QCheckBox::clicked, this, [this, b] { filterClicked(b); });
        return b;
    };
    VQ_GroupBox0 = filterBox("VQ_GroupBox0", QStringLiteral("全部"), QStringLiteral("显示全部字段"));
    VQ_GroupBox1 = filterBox("VQ_GroupBox1", QStringLiteral("统计字段"), QStringLiteral("只显示统计字段"));
    VQ_GroupBox2 = filterBox("VQ_GroupBox2", QStringLiteral("非统计字段"), QStringLiteral("只显示非统计字段"));
    VQ_GroupBox0->setChecked(true);
    for (QWidget* w : {static_cast<QWidget*>(UseGroupBox), static_cast<QWidget*>(VQ_GroupBox0),
                       static_cast<QWidget*>(VQ_GroupBox1), static_cast<QWidget*>(VQ_GroupBox2)})
        bottom->addWidget(w);
    bottom->addStretch();
    SetGruopBtn = new QPushButton(QStringLiteral("分组设置"), this);
    SetGruopBtn->setObjectName(QStringLiteral("SetGruopBtn"));
    SetGruopBtn->hide();
    bottom->addWidget(SetGruopBtn);
    btnOk = new QPushButton(QStringLiteral("确认"), this);
    btnOk->setObjectName(QStringLiteral("BitBtn1"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    bottom->addWidget(btnOk);
    bottom->addWidget(btnCancel);
    outer->addLayout(bottom);

    connect(btnOk, &QPushButton::clicked, this, &TDialogFilterColumn::BitBtn1Click);
    connect(btnCancel, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(SetGruopBtn, &QPushButton::clicked, this, &TDialogFilterColumn::SetGruopBtnClick);
    connect(UseGroupBox, &QCheckBox::clicked, this, [this](bool on) { SetUseGroup(on); });
    connect(actSelect, &QAction::triggered, this, [this] { moveShown(true); });
    connect(actUnselect, &QAction::triggered, this, [this] { moveSide(true); });
    connect(actVisSelect, &QAction::triggered, this, [this] { hide(true); });
    connect(actUnVisselect, &QAction::triggered, this, [this] { hide(false); });
    // The move-all actions select the whole list and then run the ordinary action, so fixed fields
    // and placement follow the same rules either way.
    connect(actSelectAll, &QAction::triggered, this, [this] { selectAllThen(lbUnselect, actSelect); });
    connect(actUnSelectAll, &QAction::triggered, this, [this] { selectAllThen(lbSelected, actUnselect); });
    connect(actVisSelectAll, &QAction::triggered, this, [this] { selectAllThen(lbSelected, actVisSelect); });
    connect(actUnVisSelectAll, &QAction::triggered, this, [this] { selectAllThen(lbUnVisible, actUnVisselect); });
    connect(actUp, &QAction::triggered, this, [this] { moveWithin(lbUnselect, false, -1); });
    connect(actDown, &QAction::triggered, this, [this] { moveWithin(lbUnselect, false, 1); });
    connect(actVisUp, &QAction::triggered, this, [this] { moveWithin(lbSelected, true, -1); });
    connect(actVisDown, &QAction::triggered, this, [this] { moveWithin(lbSelected, true, 1); });
    connect(lbUnselect, &QListWidget::itemDoubleClicked, actSelect, &QAction::trigger);
    // A side entry can go two ways, to the shown list or to the hidden one, so a double click asks
    // which.
    connect(lbSelected, &QListWidget::itemDoubleClicked, this, [this] { MovePopup()->ShowModal(); });
    connect(lbUnVisible, &QListWidget::itemDoubleClicked, actUnVisselect, &QAction::trigger);
    SetFieldKindMode(1);
    updateActions();
}

void TDialogFilterColumn::SetFixedFields(const QString& commaText)
{
    // The names are upper-cased because LoadFromGridEh looks them up that way: "code, Name" is
    // kept as CODE and NAME. Items already loaded do not change until the next load.
    m_fixed.clear();
    for (const QString& f : commaText.split(QLatin1Char(','), Qt::SkipEmptyParts)) m_fixed << f.trimmed().toUpper();
}

// Changes only the wording of the two filter boxes; which fields count as the kind is decided by
// the list given to LoadFromGridEh. A mode other than 1 or 2 is stored and leaves the texts as
// they are.
void TDialogFilterColumn::SetFieldKindMode(int mode)
{
    m_fieldKindMode = mode;
    if (mode == 1) {
        VQ_GroupBox1->setText(QStringLiteral("数字字段"));
        VQ_GroupBox2->setText(QStringLiteral("非数字字段"));
        VQ_GroupBox1->setToolTip(QStringLiteral("只显示数字字段"));
        VQ_GroupBox2->setToolTip(QStringLiteral("只显示非数字字段"));
    } else if (mode == 2) {
        VQ_GroupBox1->setText(QStringLiteral("统计字段"));
        VQ_GroupBox2->setText(QStringLiteral("非统计字段"));
        VQ_GroupBox1->setToolTip(QStringLiteral("只显示统计字段"));
        VQ_GroupBox2->setToolTip(QStringLiteral("只显示非统计字段"));
    }
}

// Sets the boxes and the model's filter back to everything but does not refill the lists; the
// caller does that.
void TDialogFilterColumn::ResetGroupFilter()
{
    VQ_GroupBox0->setChecked(true);
    VQ_GroupBox1->setChecked(false);
    VQ_GroupBox2->setChecked(false);
    m_items.SetFilterFlags(false, false, false, false);
}

void TDialogFilterColumn::filterClicked(QCheckBox* box)
{
    const bool on = box->isChecked();
    // The three boxes work like radio buttons: all are cleared, then the clicked one is set.
    // Clicking a box that was on turns it off, and the choice falls back to VQ_GroupBox0.
    for (QCheckBox* b : {VQ_GroupBox0, VQ_GroupBox1, VQ_GroupBox2}) b->setChecked(false);
    (on ? box : VQ_GroupBox0)->setChecked(true);
    const bool kind = VQ_GroupBox1->isChecked(), others = VQ_GroupBox2->isChecked();
    // The first flag says that a filter applies at all. VQ_GroupBox1 gives true, true, false and
    // VQ_GroupBox2 gives true, false, true.
    m_items.SetFilterFlags(kind || others, kind, others, false);
    regroupKeepingSelection();
}

void TDialogFilterColumn::LoadFromGridEh(TDBGrid& grid, const QStringList* kindFields)
{
    ResetGroupFilter();
    // The grid is kept by address for SetGroups and the group dialog, so it has to outlive their
    // use.
    m_grid = &grid;
    m_hasKindFields = kindFields != nullptr;
    // The items are rebuilt from nothing and get no group name here, so SetGroups is needed again
    // after a load.
    m_items.Clear();
    QStringList excluded;
    for (const QString& e : ExcludedFields) excluded << e.toUpper();
    const TDBGridColumns& columns = grid.Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        const TColumn& column = columns[i];
        const QString upper = column.FieldName().toUpper();
        // Columns without a title, excluded ones and system fields never become items, so the
        // operator cannot move them and ApplyToGridEh leaves their visibility alone.
        if (column.Title().trimmed().isEmpty() || excluded.contains(upper) || kSystemFields.contains(upper)) continue;
        TSelectItem& item = m_items.Add();
        item.Caption = column.Title();
        item.FieldName = column.FieldName();
        item.SetSelected(!column.Visible());
        item.Visible = column.Tag() == 0;
        // Carries the hidden mark: ApplyToGridEh leaves -1 in the tag of a hidden field, and the
        // next load finds it here.
        if (TField* f = column.Field()) item.Tag = int(f->Tag());
        // Level 0 marks a kind field and 1 any other; a fixed field gets -1 below whichever it
        // was. fillLists draws level 0 in bold, and the sorting by kind is run over these items.
        if (m_hasKindFields) item.Level = kindFields->contains(column.FieldName(), Qt::CaseInsensitive) ? 0 : 1;
        if (m_fixed.contains(upper)) {
            item.Fixed = true;
            item.Level = -1;
        }
    }
    if (!m_fixed.isEmpty()) m_items.SortList(false);
    UseGroupBox->setVisible(m_hasKindFields);
    UseGroupBox->setChecked(m_showKindFields);
    for (QCheckBox* b : {VQ_GroupBox0, VQ_GroupBox1, VQ_GroupBox2}) b->setVisible(m_hasKindFields);
    fillLists();
    if (lbUnVisible->count() > 0) lbUnVisible->setCurrentRow(0);
}

void TDialogFilterColumn::fillLists()
{
    // Decides which entries are bold: kind fields while that option is on, in any list, and fixed
    // fields in the shown list only, where they refuse to leave.
    const auto bold = [this](bool shownList) {
        return [this, shownList](const TSelectItem& item) {
            return (m_hasKindFields && m_showKindFields && item.Level == 0) || (shownList && item.Fixed);
        };
    };
    FillListBox(lbUnselect, m_items, TSelectItems::TView::Unselected, bold(true));
    FillListBox(lbSelected, m_items, TSelectItems::TView::Selected, bold(false));
    FillListBox(lbUnVisible, m_items, TSelectItems::TView::UnVisible, bold(false));
    // Refilling changes the counts and selections that the actions depend on.
    updateActions();
}

TSelectItems::TView TDialogFilterColumn::viewOf(const QListWidget* box) const
{
    return box == lbUnselect ? TSelectItems::TView::Unselected
           : box == lbSelected ? TSelectItems::TView::Selected
                               : TSelectItems::TView::UnVisible;
}

QList<TSelectItem*> TDialogFilterColumn::chosen(QListWidget* box) const { return ChosenItems(box, m_items, viewOf(box)); }

// Selects by item rather than by row, because a refill can put the same item on another row.
void TDialogFilterColumn::selectItems(QListWidget* box, const QList<TSelectItem*>& items)
{
    SelectItemsInBox(box, m_items, viewOf(box), items);
}

void TDialogFilterColumn::updateActions()
{
    auto hasSelection = [](QListWidget* b) { return !b->selectedItems().isEmpty(); };
    actSelect->setEnabled(hasSelection(lbUnselect));
    actUnselect->setEnabled(hasSelection(lbSelected));
    // The two hide actions follow the count of their list, not its selection, so they can run with
    // nothing chosen; hide then changes no item.
    actVisSelect->setEnabled(lbSelected->count() > 0);
    actUnVisselect->setEnabled(lbUnVisible->count() > 0);
    actSelectAll->setEnabled(lbUnselect->count() > 0);
    actUnSelectAll->setEnabled(lbSelected->count() > 0);
    actVisSelectAll->setEnabled(lbSelected->count() > 0);
    actUnVisSelectAll->setEnabled(lbUnVisible->count() > 0);
    // A block can move unless it already touches the edge. With rows 0 and 2 of 5 selected, up is
    // off and down is on. The selection test comes first, so item is not asked for a row of an
    // empty list.
    auto canMove = [](QListWidget* b, bool up) {
        if (b->selectedItems().isEmpty()) return false;
        return !b->item(up ? 0 : b->count() - 1)->isSelected();
    };
    actUp->setEnabled(canMove(lbUnselect, true));
    actDown->setEnabled(canMove(lbUnselect, false));
    actVisUp->setEnabled(canMove(lbSelected, true));
    actVisDown->setEnabled(canMove(lbSelected, false));
}

void TDialogFilterColumn::moveShown(bool)
{
    // The items are fetched before anything changes, as the refill in regroup replaces the rows
    // they were picked from.
    const QList<TSelectItem*> items = chosen(lbUnselect);
    QStringList refused;
    QList<TSelectItem*> moved;
    for (TSelectItem* item : items) {
        // A fixed field stays shown; its caption is collected for one message about all refused
        // fields.
        if (item->Fixed) {
            refused << commaEntry(item->Caption);
            continue;
        }
        item->SetSelected(true);
        moved << item;
    }
    // Remembered before the refill so that the operator can go on from the same spot. If row 4 of
    // 5 was moved, 4 rows remain and the clamp selects row 3.
    const int first = lbUnselect->selectedItems().isEmpty() ? 0 : lbUnselect->row(lbUnselect->selectedItems().first());
    regroup();
    if (lbUnselect->count() > 0) {
        const int row = std::clamp(first, 0, lbUnselect->count() - 1);
        lbUnselect->setCurrentRow(row);
        lbUnselect->item(row)->setSelected(true);
    }
    selectItems(lbSelected, moved);
    // Told before the message box opens, so the lists are already in their final state while it
    // waits.
    ListsMoved();
    if (!refused.isEmpty())
        messageBox(this, GetFixedFieldsText() + refused.join(QLatin1Char(',')), captionHint(), MB_OK | MB_ICONINFORMATION);
}

// The way back from the side list to the shown one. No field is refused here, and the moved
// entries end up selected, which DropOn uses to place them.
void TDialogFilterColumn::moveSide(bool)
{
    const QList<TSelectItem*> items = chosen(lbSelected);
    for (TSelectItem* item : items) item->SetSelected(false);
    regroup();
    selectItems(lbUnselect, items);
    ListsMoved();
}

// Moves the chosen entries from the side list to the hidden one, or back. Both kinds are Selected
// in the model, so the Tag alone tells them apart.
void TDialogFilterColumn::hide(bool hideThem)
{
    QListWidget* source = hideThem ? lbSelected : lbUnVisible;
    const QList<TSelectItem*> items = chosen(source);
    // A drop names the entry the moved items go before in the side list.
    TSelectItem* before = nullptr;
    // The index is 0 or more only during a drop; from a button it is -1 and the entries stay at
    // the end.
    if (m_hiddenDropIndex >= 0) {
        if (hideThem) {
            // The target serves as an anchor only if it lies in the selected list too, since the
            // moved items are put there.
            if (TSelectItem* target = m_items.GetUnVisible(m_hiddenDropIndex); target && target->Selected())
                before = target;
        } else {
            before = m_items.GetSelected(m_hiddenDropIndex);
        }
    }
    for (TSelectItem* item : items) {
        item->Tag = hideThem ? -1 : 0;
        // Hidden and unhidden items go to the end of the side list.
        if (hideThem || item->Selected()) {
            // Leaving the selected list and joining it again is what puts the item last.
            item->SetSelected(false);
            item->SetSelected(true);
        }
    }
    // An anchor that is itself being moved gives no place, so the items stay at the end. Otherwise
    // they go before it one by one and keep their order: A, then B, before T gives A B T.
    if (before && !items.contains(before))
        for (TSelectItem* item : items) m_items.MoveTo(item, before);
    // With kind fields first, the sort comes after the placement and may overrule the place of the
    // drop.
    if (m_showKindFields) m_items.SortList(true);
    regroup();
    selectItems(hideThem ? lbUnVisible : lbSelected, items);
    ListsMoved();
}

void TDialogFilterColumn::selectAllThen(QListWidget* box, QAction* action)
{
    box->selectAll();
    // Refreshed by hand because selectAll reports nothing when all rows were selected already; the
    // test below then sees the current state.
    updateActions();
    if (action->isEnabled()) action->trigger();
}

void TDialogFilterColumn::moveWithin(QListWidget* box, bool, int delta)
{
    // Has to run before chosen, which then picks up the group members that were added to the
    // selection.
    widenToGroups(box, delta);
    const QList<TSelectItem*> items = chosen(box);
    // When the block cannot move, the lists are not refilled and the selection stays as it is.
    if (!MoveBlock(m_items, viewOf(box), items, delta)) return;
    regroup();
    selectItems(box, items);
    ListsMoved();
}

// Lets entries move freely inside their group but takes whole groups along when they would leave
// it. With a group on rows 2 to 4, moving row 3 up just swaps it with row 2; moving row 2 up
// selects rows 2 to 4 first, so the group stays together.
void TDialogFilterColumn::widenToGroups(QListWidget* box, int delta)
{
    if (!m_useGroups) return;
    const QList<QListWidgetItem*> picked = box->selectedItems();
    if (picked.isEmpty()) return;
    QList<int> rows;
    for (QListWidgetItem* e : picked) rows << box->row(e);
    std::sort(rows.begin(), rows.end());
    // The row that leads in the direction of the move decides whether a group border is crossed.
    const int edge = delta < 0 ? rows.first() : rows.last();
    const int neighbour = edge + delta;
    if (neighbour < 0 || neighbour >= box->count()) return;
    const TSelectItems::TView view = viewOf(box);
    TSelectItem* mine = m_items.ItemOf(view, edge);
    TSelectItem* next = m_items.ItemOf(view, neighbour);
    // Two ungrouped entries both have an empty group name and so count as the same group.
    if (!mine || !next || mine->GroupName == next->GroupName) return;
    // Leaving its group: the whole groups of the chosen entries move.
    QStringList groups;
    for (int r : rows)
        if (TSelectItem* item = m_items.ItemOf(view, r); item && !item->GroupName.isEmpty()) groups << item->GroupName;
    int last = -1;
    for (int r = 0; r < box->count(); ++r) {
        TSelectItem* item = m_items.ItemOf(view, r);
        if (item && !item->GroupName.isEmpty() && groups.contains(item->GroupName)) {
            box->item(r)->setSelected(true);
            last = r;
        }
    }
    // NoUpdate moves the current row without clearing the selection just built.
    if (last >= 0) box->setCurrentRow(last, QItemSelectionModel::NoUpdate);
}

// The counterpart of widenToGroups for a drop on row t. The first chosen entry decides: if the
// target is in another group, the selection becomes that entry plus its group, and other chosen
// entries stay behind.
void TDialogFilterColumn::widenDropToGroup(QListWidget* box, int t)
{
    if (!m_useGroups) return;
    const TSelectItems::TView view = viewOf(box);
    const QList<TSelectItem*> picked = chosen(box);
    TSelectItem* first = picked.isEmpty() ? m_items.ItemOf(view, t) : picked.first();
    TSelectItem* target = m_items.ItemOf(view, t);
    if (!first || !target || first->GroupName == target->GroupName) return;
    // Leaving its group: a grouped entry takes its group along, an ungrouped one goes alone.
    QList<TSelectItem*> moving{first};
    // The loop ends when ItemOf finds no item past the last row.
    if (!first->GroupName.isEmpty())
        for (int i = 0; TSelectItem* item = m_items.ItemOf(view, i); ++i)
            if (item != first && item->GroupName == first->GroupName) moving << item;
    selectItems(box, moving);
}

// Puts the chosen entries at row t of their list. They are selected again even when nothing moved,
// so a following step can still rely on the selection.
void TDialogFilterColumn::rebuildAt(QListWidget* box, int t)
{
    const QList<TSelectItem*> items = chosen(box);
    if (MoveBlockTo(m_items, viewOf(box), items, t)) regroup();
    selectItems(box, items);
}

// Carries out a drop by running the same moves as the buttons, picked by target and source list,
// and then placing the entries at row t. The steps pass the entries on through the selection, so
// their order matters. The moves call ListsMoved themselves and it may run again at the end, so it
// has to bear being called repeatedly.
void TDialogFilterColumn::DropOn(QListWidget* target, QListWidget* source, int t)
{
    // Clears the drop index on each way out, including the early returns, so that a later click on
    // a hide button does not use an old place.
    struct Reset {
        int& index;
        ~Reset() { index = -1; }
    } reset{m_hiddenDropIndex};
    if (target == lbUnselect && source == lbUnselect) {
        widenDropToGroup(target, t);
        rebuildAt(target, t);
    } else if (target == lbUnselect) {
        // A hidden entry reaches the shown list in two steps: hide makes it a selected side entry,
        // and moveSide below takes what is selected there.
        if (!lbUnVisible->selectedItems().isEmpty()) hide(false); // unhidden entries become selected side entries
        if (lbSelected->selectedItems().isEmpty()) return;
        // The moved entries stay selected wherever the list puts them, and go to the drop place.
        moveSide(true);
        rebuildAt(lbUnselect, t);
    } else if (target == lbSelected && source == lbUnselect) {
        // The action is enabled while the shown list has a selection, so this stops a drop with
        // nothing to move.
        if (!actSelect->isEnabled()) return;
        // moveShown leaves the moved entries selected in the side list, which is where rebuildAt
        // finds them. Refused fixed fields are not among them.
        moveShown(true);
        rebuildAt(lbSelected, t);
    } else if (target == lbSelected && source == lbSelected) {
        widenDropToGroup(target, t);
        rebuildAt(target, t);
    } else if (target == lbSelected) {
        // The place is handed to hide through the member, since hide finds its anchor before it
        // moves anything.
        m_hiddenDropIndex = t;
        hide(false);
    } else if (source == lbSelected) {
        m_hiddenDropIndex = t;
        hide(true);
    } else if (source == lbUnselect) {
        m_hiddenDropIndex = t;
        if (!actSelect->isEnabled()) return;
        // Goes through the side list so that fixed fields are refused here as well; hide then
        // takes the entries selected there.
        moveShown(true);
        hide(true);
    }
    // Within the hidden list the order means nothing to the grid: nothing moves.
    ListsMoved();
}

QListWidget* TDialogFilterColumn::listOfViewport(QObject* viewport) const
{
    // The null check matters while the constructor runs: makeList installs the filter before the
    // list is stored in its member.
    for (QListWidget* box : {lbUnselect, lbSelected, lbUnVisible})
        if (box && box->viewport() == viewport) return box;
    return nullptr;
}

bool TDialogFilterColumn::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    QListWidget* target = listOfViewport(watched);
    if (!target || (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop))
        return TForm::eventFilter(watched, event);
    // Drag enter and drag move events derive from QDropEvent in Qt, so the cast holds for all
    // three types let through above.
    auto* drop = static_cast<QDropEvent*>(event);
    auto* source = qobject_cast<QListWidget*>(drop->source());
    const bool ours = source == lbUnselect || source == lbSelected || source == lbUnVisible;
    QListWidgetItem* under = target->itemAt(drop->position().toPoint());
    // Within one list a drop needs an entry under the pointer that is not itself being dragged.
    // From another list any spot will do, even the empty area.
    const bool accepted = ours && !source->selectedItems().isEmpty() &&
                          ((under && !under->isSelected()) || source != target);
    if (!accepted) {
        // Returning true keeps the list widget from handling the event and moving rows on its own.
        drop->ignore();
        return true;
    }
    // Copy, never move: the lists are refilled from the model, so the source
    // box must not delete its dragged entries itself.
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    // A drop below the last entry counts as the row after it, which means the end of the list.
    if (type == QEvent::Drop) DropOn(target, source, under ? target->row(under) : target->count());
    return true;
}

TForm* TDialogFilterColumn::MovePopup()
{
    // Made on first use and kept for later double clicks, with this dialog as its parent.
    if (!m_movePopup)
        m_movePopup = new TMoveChooser(this, actUnselect, "SpeedButton13", actVisSelect, "SpeedButton14", 190);
    return m_movePopup;
}

void TDialogFilterColumn::SetGroups(const TRegiItems* groups, const TRegiItems* fixedGroups)
{
    // Both lists are kept by address and read again by the group dialog and preCheckedGroups, so
    // they have to outlive the dialog's use of them.
    m_groups = groups;
    m_fixedGroups = fixedGroups;
    TDataSet* data = m_grid ? m_grid->DataSet() : nullptr;
    // Counts the group's fields that the grid's dataset has and shows. For A,B,C with C invisible
    // the count is 2; without a dataset it is 0.
    auto shownMembers = [data](const TRegiItem& group) {
        int n = 0;
        for (const QString& name : group.Fields.split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (TField* f = data ? data->FindField(name) : nullptr; f && f->Visible()) ++n;
        return n;
    };
    m_useGroups = false;
    // A group matters only with at least two such fields, as a single one has nothing to be kept
    // together with.
    if (groups)
        for (const auto& g : *groups)
            if (shownMembers(*g) > 1) m_useGroups = true;
    if (!m_useGroups) return;
    for (int i = 0; i < m_items.Count(); ++i) {
        TSelectItem& item = m_items.Item(i);
        item.GroupName.clear();
        for (const auto& g : *groups)
            if (g->Contains(item.FieldName) && shownMembers(*g) > 1) {
                // The first matching group wins for a field listed in several. The caption serves
                // as the key, so two groups with the same caption are treated as one.
                item.GroupName = g->Caption;
                break;
            }
    }
    regroupKeepingSelection();
}

// Brings the members of each group together behind the first one, in the model's own list. Take A
// of group G, a hidden H, an ungrouped B, then C of G: the places are 0, 2 and 3, the order is A,
// C, B, and the list becomes A, H, C, B.
void TDialogFilterColumn::regroupList(bool selectedList)
{
    std::vector<TSelectItem*>& list = m_items.list(selectedList);
    std::vector<size_t> places;
    std::vector<TSelectItem*> ordered;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->Tag != -1) places.push_back(i);
    std::vector<bool> taken(list.size(), false);
    for (size_t s = 0; s < places.size(); ++s) {
        if (taken[places[s]]) continue;
        TSelectItem* item = list[places[s]];
        taken[places[s]] = true;
        ordered.push_back(item);
        if (item->GroupName.isEmpty()) continue;
        // Later members are pulled forward in the order they already had; taken keeps them from
        // being added a second time.
        for (size_t t = s + 1; t < places.size(); ++t)
            if (!taken[places[t]] && list[places[t]]->GroupName == item->GroupName) {
                taken[places[t]] = true;
                ordered.push_back(list[places[t]]);
            }
    }
    // Hidden items keep their places; the others fill the remaining places in group order.
    for (size_t s = 0; s < places.size(); ++s) list[places[s]] = ordered[s];
}

// The closing step of the moves: restores the grouping and refills the lists. The refill is needed
// without groups too, as the boxes do not follow the model by themselves.
void TDialogFilterColumn::regroup()
{
    if (m_useGroups) {
        regroupList(false);
        regroupList(true);
    }
    fillLists();
}

void TDialogFilterColumn::regroupKeepingSelection()
{
    // Picked up as items before the refill and found again afterwards. The selection of the hidden
    // list is not carried over.
    const QList<TSelectItem*> shown = chosen(lbUnselect);
    const QList<TSelectItem*> side = chosen(lbSelected);
    regroup();
    selectItems(lbUnselect, shown);
    selectItems(lbSelected, side);
}

// Chooses the groups the group dialog starts with: either movable groups or fixed ones, never a
// mix. The side with the more completely shown group wins. If the best movable group is partly
// shown (1) and a fixed one fully (2), the fixed ones with anything shown are returned; a tie
// above 0 goes to the movable ones.
QStringList TDialogFilterColumn::preCheckedGroups() const
{
    // 2: every member shown, 1: some, 0: none.
    auto status = [](int shown, int all) { return shown == 0 ? 0 : shown == all ? 2 : 1; };
    QStringList order;
    QHash<QString, std::pair<int, int>> counts; // shown, all
    for (int i = 0; i < m_items.Count(); ++i) {
        const TSelectItem& item = m_items.Item(i);
        if (item.GroupName.isEmpty()) continue;
        // The hash has no fixed order, so the names are listed apart in the order they first
        // appear.
        if (!counts.contains(item.GroupName)) order << item.GroupName;
        auto& c = counts[item.GroupName];
        ++c.second;
        if (!item.Selected() && item.Tag == 0) ++c.first;
    }
    int g = 0;
    for (const QString& name : order) g = std::max(g, status(counts[name].first, counts[name].second));
    QStringList movable;
    for (const QString& name : order)
        if (status(counts[name].first, counts[name].second) > 0) movable << name;
    if (!m_fixedGroups) return movable;
    int f = 0;
    QStringList fixed;
    for (const auto& group : *m_fixedGroups) {
        const QStringList fields = group->Fields.split(QLatin1Char(','), Qt::SkipEmptyParts);
        int shown = 0;
        // A field without an item still counts in the total, so a fixed group with such a field
        // reaches at most status 1.
        for (const QString& name : fields)
            if (TSelectItem* item = m_items.Find(name); item && !item->Selected() && item->Tag == 0) ++shown;
        const int st = status(shown, int(fields.size()));
        f = std::max(f, st);
        if (st > 0) fixed << group->Caption;
    }
    return (g >= f && g > 0) ? movable : fixed;
}

void TDialogFilterColumn::SetGruopBtnClick()
{
    {
        // The block ends the hourglass before the modal dialog opens.
        WaitCursor wait;
        if (!m_groupDialog) m_groupDialog = new TSetColGroupFrm(this);
        m_groupDialog->SetFixedGroupList(m_fixedGroups);
        // The dialog object is reused, so the names from the last time are cleared before they are
        // collected again.
        m_groupDialog->CheckedNames.clear();
        m_groupDialog->OtherNames.clear();
        // A group with members in both lists is entered in both CheckedNames and OtherNames.
        for (TSelectItem* item : m_items.UnselectedItems())
            if (!item->GroupName.isEmpty() && !m_groupDialog->CheckedNames.contains(item->GroupName))
                m_groupDialog->CheckedNames << item->GroupName;
        for (TSelectItem* item : m_items.SelectedItems())
            if (!item->GroupName.isEmpty() && !m_groupDialog->OtherNames.contains(item->GroupName))
                m_groupDialog->OtherNames << item->GroupName;
        m_groupDialog->Mode = 2;
        m_groupDialog->PreCheckedNames = preCheckedGroups();
        // Runs last, when all the settings above are in place.
        m_groupDialog->Prepare(m_grid);
    }
    if (m_groupDialog->ShowModal() == mrOk) ApplyGroupChoice();
}

void TDialogFilterColumn::ApplyGroupChoice()
{
    if (!m_groupDialog) return;
    const auto names = [](const QString& comma) {
        QStringList out;
        for (const QString& f : comma.split(QLatin1Char(','), Qt::SkipEmptyParts)) out << f.trimmed();
        return out;
    };
    // The fields of the movable groups ticked in the dialog, found through the group names that
    // SetGroups gave the items.
    QStringList chosenFields;
    for (int i = 0; i < m_items.Count(); ++i) {
        const TSelectItem& item = m_items.Item(i);
        if (!item.GroupName.isEmpty() && m_groupDialog->CheckedNames.contains(item.GroupName))
            chosenFields << item.FieldName;
    }
    const QStringList fixedChosen = names(m_groupDialog->GetCheckedFixedFields());
    const QStringList allFixed = names(m_groupDialog->GetAllFixedFields());
    // With ticks on both sides only the common fields remain: A,B and B,C join to A,B,C, then lose
    // C and then A, leaving B. With ticks on one side, that side stands alone.
    QStringList keep = chosenFields;
    for (const QString& f : fixedChosen)
        if (!keep.contains(f)) keep << f;
    if (!chosenFields.isEmpty()) keep.removeIf([&](const QString& f) { return !chosenFields.contains(f); });
    if (!fixedChosen.isEmpty()) keep.removeIf([&](const QString& f) { return !fixedChosen.contains(f); });
    for (int i = 0; i < m_items.Count(); ++i) {
        TSelectItem& item = m_items.Item(i);
        // Items in no movable or fixed group are not affected by the choice.
        if (item.FieldName.isEmpty() || (item.GroupName.isEmpty() && !allFixed.contains(item.FieldName))) continue;
        // Reached when nothing is ticked and also when both sides have no field in common: the
        // shown group members all go to the side list.
        if (keep.isEmpty()) {
            if (!item.Selected() && item.Tag != -1) item.SetSelected(true);
        } else if (keep.contains(item.FieldName)) {
            item.Visible = true;
            // A kept field is shown even if it was hidden before, so the hidden mark has to go as
            // well.
            item.Tag = 0;
            if (item.Selected()) item.SetSelected(false);
        } else if (!item.Selected()) {
            item.SetSelected(true);
        }
    }
    regroupKeepingSelection();
}

// Turning the option on sorts both lists by kind; turning it off only removes the bold type, and
// the order stays as sorted.
void TDialogFilterColumn::SetUseGroup(bool on)
{
    if (on != m_showKindFields) {
        m_showKindFields = on;
        if (on) {
            m_items.SortList(true);
            m_items.SortList(false);
        }
        fillLists();
    }
    // Brings the box in line when the call did not come from a click on it.
    UseGroupBox->setChecked(on);
}

void TDialogFilterColumn::BitBtn1Click()
{
    // Asks the model rather than the list box, whose rows depend on the filter.
    if (m_items.UnselectedItems().empty()) {
        messageBox(this, QStringLiteral("至少有一个显示字段"), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    setModalResult(mrOk);
}

// Writes the model to the grid: side items first, then shown ones, each at the next place, then
// the hidden marks, and the row number and mark columns last. The update bracket holds all of it.
void TDialogFilterColumn::ApplyToGridEh(TDBGrid& grid) const
{
    TDBGridColumns& columns = grid.Columns();
    columns.BeginUpdate();
    // The places after the frozen columns.
    int p = -1;
    for (int i = 0; i < columns.Count(); ++i)
        if (columns[i].Visible()) p = std::max(p, int(columns[i].Tag()));
    // place adds one before it uses p, so p has to start one lower. With a highest visible tag of
    // 2 the first item goes to index 2; with all tags 0 it goes to index 0.
    if (p >= 0) --p;
    auto place = [&](TSelectItem* item, bool visible) {
        for (int i = 0; i < columns.Count(); ++i) {
            TColumn& column = columns[i];
            if (column.FieldName() != item->FieldName) continue;
            column.SetVisible(visible);
            ++p;
            // Kept within the last index, since the frozen places plus the items may exceed the
            // number of columns.
            column.SetIndex(std::min(p, columns.Count() - 1));
            break;
        }
    };
    // The side items take the first places, so the shown ones follow them in the grid order.
    for (TSelectItem* item : m_items.SelectedItems()) place(item, false);
    for (TSelectItem* item : m_items.UnselectedItems()) place(item, true);
    // Hidden fields get the tag -1 and the other items 0, which is how LoadFromGridEh tells hidden
    // from side columns next time, both being invisible.
    for (int i = 0; i < m_items.Count(); ++i) {
        TSelectItem& item = m_items.Item(i);
        for (int c = 0; c < columns.Count(); ++c) {
            TColumn& column = columns[c];
            if (column.FieldName() != item.FieldName) continue;
            if (item.Tag == -1) column.SetVisible(false);
            if (TField* f = column.Field()) f->SetTag(item.Tag == -1 ? -1 : 0);
        }
    }
    // The row number first, then a mark column before it.
    auto firstVisible = [&](const QStringList& names) -> TColumn* {
        for (int i = 0; i < columns.Count(); ++i)
            if (columns[i].Visible() && names.contains(columns[i].FieldName().toUpper())) return &columns[i];
        return nullptr;
    };
    // The order matters: the row number goes to index 0, and the mark column then takes that index
    // and pushes it to 1.
    if (TColumn* rowNo = firstVisible({QStringLiteral("ROWNO")})) rowNo->SetIndex(0);
    if (TColumn* mark = firstVisible(kSystemFields.mid(1))) mark->SetIndex(0);
    columns.EndUpdate();
}

} // namespace orvia
