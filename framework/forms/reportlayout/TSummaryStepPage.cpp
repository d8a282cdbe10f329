/*
 * Lets the user pick, fix and order the summary items on a working copy held by the frame
 * FTotalFixedBox; the report's own items change only in Apply(). Edits alter the copy and then
 * call the frame's FillLists(), whose AfterFill callback puts back the items the report fixes and
 * rebuilds the grid. The order lives in m_order as field names, and fillGrid() brings it back in
 * line with the selection each time. Load() comes first, as it sets the report's fixed fields that
 * the other checks rely on.
 */
#include "framework/forms/reportlayout/TSummaryStepPage.h"

#include "framework/forms/MessageRoutines.h"
#include "framework/forms/query/TFrameSelectFixedBox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia {

namespace {

const QString FixedText = QStringLiteral("固定条件");

// Fixed items first, then optional ones, each group in the order SelectedItems() gives. This
// decides the places only of items that have no order number yet.
std::vector<TSelectItem*> gridOrder(const TSelectItems& items)
{
    std::vector<TSelectItem*> fixed, optional;
    for (TSelectItem* item : items.SelectedItems())
        (item->Fixed ? fixed : optional).push_back(item);
    fixed.insert(fixed.end(), optional.begin(), optional.end());
    return fixed;
}

} // namespace

TSummaryStepPage::TSummaryStepPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CollectionPanel"));
    auto* column = new QVBoxLayout(this);
    FTotalFixedBox = new TFrameSelectFixedBox(this);
    FTotalFixedBox->setObjectName(QStringLiteral("FTotalFixedBox"));
    column->addWidget(FTotalFixedBox, 2);
    const auto button = [this](const char* name, const QString& caption, const QString& hint = {}) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        return b;
    };
    auto* commands = new QHBoxLayout;
    CollectConCfgBtn = button("CollectConCfgBtn", QStringLiteral("配置"), QStringLiteral("配置报表汇总条件"));
    CollectConCfgBtn->setVisible(false);
    BtnUpMove = button("ActUpMove", QStringLiteral("上移"));
    BtnDownMove = button("ActDownMove", QStringLiteral("下移"));
    BtnToLeft = button("ActToLeft", QStringLiteral("左移"));
    BtnAllToLeft = button("ActAllToLeft", QStringLiteral("全部左移"));
    SetFixedBtn = button("SetFixedBtn", QStringLiteral("设为固定条件"));
    commands->addWidget(CollectConCfgBtn);
    commands->addStretch(1);
    for (QPushButton* b : {BtnUpMove, BtnDownMove, BtnToLeft, BtnAllToLeft, SetFixedBtn})
        commands->addWidget(b);
    column->addLayout(commands);
    CollectGrid = new QTableWidget(0, 2, this);
    CollectGrid->setObjectName(QStringLiteral("CollectGrid"));
    CollectGrid->setHorizontalHeaderLabels({QStringLiteral("已选汇总条件"), QStringLiteral("固定")});
    CollectGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    CollectGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    CollectGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CollectGrid->horizontalHeader()->setStretchLastSection(true);
    CollectGrid->verticalHeader()->hide();
    column->addWidget(CollectGrid, 1);
    // Changes made in the frame itself reach the grid through this callback. The flag keeps the
    // refill inside keepReportFixed() from starting the same check again.
    FTotalFixedBox->AfterFill = [this] {
        if (!m_filling)
            keepReportFixed();
    };
    connect(SetFixedBtn, &QPushButton::clicked, this, &TSummaryStepPage::ToggleFixed);
    connect(BtnUpMove, &QPushButton::clicked, this, &TSummaryStepPage::MoveUp);
    connect(BtnDownMove, &QPushButton::clicked, this, &TSummaryStepPage::MoveDown);
    connect(BtnToLeft, &QPushButton::clicked, this, &TSummaryStepPage::RemoveCurrent);
    connect(BtnAllToLeft, &QPushButton::clicked, this, &TSummaryStepPage::RemoveAll);
    connect(CollectConCfgBtn, &QPushButton::clicked, this, &TSummaryStepPage::configure);
    connect(CollectGrid, &QTableWidget::cellDoubleClicked, this, &TSummaryStepPage::RemoveCurrent);
    connect(CollectGrid, &QTableWidget::currentCellChanged, this, &TSummaryStepPage::updateButtons);
}

void TSummaryStepPage::updateButtons()
{
    const TSelectItem* item = currentItem();
    const int row = CollectGrid->currentRow();
    SetFixedBtn->setText(item && item->Fixed ? QStringLiteral("取消固定条件") : QStringLiteral("设为固定条件"));
    SetFixedBtn->setEnabled(item && !reportFixed(*item));
    BtnUpMove->setEnabled(item && row > 0);
    BtnDownMove->setEnabled(item && row + 1 < CollectGrid->rowCount());
    // The remove buttons depend only on there being rows, so they stay enabled on an item the
    // report fixes; RemoveCurrent() and RemoveAll() then explain the refusal.
    BtnToLeft->setEnabled(CollectGrid->rowCount() > 0);
    BtnAllToLeft->setEnabled(CollectGrid->rowCount() > 0);
}

void TSummaryStepPage::SetOfferedFields(const QStringList& fields)
{
    m_offeredFields = fields;
    applyOffered();
    FTotalFixedBox->FillLists();
}

void TSummaryStepPage::applyOffered()
{
    // No value means no offer was ever set, and the items keep their own visibility. An empty list
    // is different: it makes every item visible.
    if (!m_offeredFields)
        return;
    TSelectItems& items = Items();
    for (int i = 0; i < items.Count(); ++i) {
        TSelectItem& item = items.Item(i);
        // What the report fixes itself stays, offered or not.
        item.Visible = m_offeredFields->isEmpty() || m_offeredFields->contains(item.FieldName) || reportFixed(item);
        // An item that leaves the offer also loses its selection and fixed flag, otherwise Apply()
        // would still write it to the report as chosen.
        if (!item.Visible && item.Selected()) {
            item.Fixed = false;
            item.SetSelected(false);
        }
    }
}

void TSummaryStepPage::configure()
{
    if (!ConfigureSummary)
        return;
    // No value means the set-up was given up and the offer stays as it was; an empty list is an
    // answer and offers everything.
    if (const std::optional<QStringList> fields = ConfigureSummary())
        SetOfferedFields(*fields);
}

// The list may be incomplete or name fields that are not chosen, as fillGrid() evens it out. With
// A, B and C chosen, the order "C, X" becomes C, A, B if A comes before B in gridOrder().
void TSummaryStepPage::SetOrder(const QStringList& order)
{
    m_order = order;
    fillGrid();
}

void TSummaryStepPage::moveBy(int delta)
{
    const TSelectItem* item = currentItem();
    if (!item)
        return;
    const QString field = item->FieldName;
    const int at = int(m_order.indexOf(field));
    // Positions in m_order equal grid rows, because fillGrid() leaves just the chosen fields in
    // it. The first row can't go up nor the last one down.
    if (at < 0 || at + delta < 0 || at + delta >= m_order.size())
        return;
    // For A, B, C with C current, a delta of -1 swaps places 2 and 1 and gives A, C, B. fillGrid()
    // would keep the old row number current, so the selection is then moved to row 1 to stay on C.
    m_order.swapItemsAt(at, at + delta);
    fillGrid();
    SetCurrentRow(at + delta);
}

void TSummaryStepPage::MoveUp()
{
    moveBy(-1);
}

void TSummaryStepPage::MoveDown()
{
    moveBy(1);
}

void TSummaryStepPage::RemoveCurrent()
{
    TSelectItem* item = currentItem();
    if (!item)
        return;
    if (reportFixed(*item)) {
        ShowMsgBox(this, QStringLiteral("不能取消该条固定汇总条件。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION, 0);
        return;
    }
    const int row = CollectGrid->currentRow();
    item->Fixed = false;
    item->SetSelected(false);
    FTotalFixedBox->FillLists();
    // The refill has already shortened the grid, so the same row number now means the next item,
    // or the new last one. With no rows left this passes -1, which only refreshes the buttons.
    SetCurrentRow(std::min(row, CollectGrid->rowCount() - 1));
}

void TSummaryStepPage::RemoveAll()
{
    QStringList refused;
    const std::vector<TSelectItem*> chosen = gridOrder(Items());
    for (const TSelectItem* item : chosen)
        if (reportFixed(*item))
            refused << item->Caption;
    // One item fixed by the report refuses the whole command, and this is checked before anything
    // is changed, so no partial removal can happen.
    if (!refused.isEmpty()) {
        ShowMsgBox(this, QStringLiteral("不能取消") + refused.join(QLatin1Char(',')) + QStringLiteral("固定汇总条件。"), QStringLiteral("提示"),
                   MB_OK | MB_ICONINFORMATION, 0);
        return;
    }
    // The loop runs over the list gathered beforehand, so deselecting items doesn't disturb it.
    for (TSelectItem* item : chosen) {
        item->Fixed = false;
        item->SetSelected(false);
    }
    m_order.clear();
    FTotalFixedBox->FillLists();
}

void TSummaryStepPage::Load(const TSelectItems& reportItems, const QString& reportFixedFields, bool chosenFixed)
{
    // Has to be set before applyOffered(), which keeps the report's fixed fields visible whatever
    // the offer says.
    m_reportFixed = reportFixedFields;
    // Numbers of an earlier load must not carry over; the refill below numbers the chosen items
    // afresh, fixed ones first.
    m_order.clear();
    reportItems.CopyTo(FTotalFixedBox->GetItems());
    applyOffered();
    TSelectItems& items = Items();
    // With chosenFixed each visible chosen item becomes fixed. The items the report fixes are
    // fixed in any case, and selected if they were not. Doing this before FillLists() means
    // keepReportFixed() finds nothing to put back and shows no message while loading.
    for (int i = 0; i < items.Count(); ++i)
        if (TSelectItem& item = items.Item(i); item.Visible && item.Selected() && chosenFixed)
            item.Fixed = true;
        else if (item.Visible && reportFixed(item)) {
            item.Fixed = true;
            if (!item.Selected())
                item.SetSelected(true);
        }
    FTotalFixedBox->FillLists();
}

TSelectItems& TSummaryStepPage::Items()
{
    return FTotalFixedBox->GetItems();
}

bool TSummaryStepPage::reportFixed(const TSelectItem& item) const
{
    // The commas around both sides make whole names match: with the list "AB,C" the field "B" is
    // not found, since ",AB,C," holds no ",B,". Case counts, and so do blanks after a comma.
    return QString(QLatin1Char(',') + m_reportFixed + QLatin1Char(',')).contains(QLatin1Char(',') + item.FieldName + QLatin1Char(','));
}

void TSummaryStepPage::keepReportFixed()
{
    // An item the report fixes comes back, fixed, wherever a move took it.
    QStringList refused;
    TSelectItems& items = Items();
    for (int i = 0; i < items.Count(); ++i) {
        TSelectItem& item = items.Item(i);
        // Skips hidden items, items the report doesn't fix and those still chosen and fixed. What
        // remains was removed or made optional in the frame.
        if (!item.Visible || !reportFixed(item) || (item.Selected() && item.Fixed))
            continue;
        refused << item.Caption;
        item.Fixed = true;
        if (!item.Selected())
            item.SetSelected(true);
    }
    if (!refused.isEmpty()) {
        // The lists are put right before the message opens, and the flag keeps AfterFill from
        // coming back in here. The grid follows from the fillGrid() call at the end.
        m_filling = true;
        FTotalFixedBox->FillLists();
        m_filling = false;
        ShowMsgBox(this, refused.size() == 1 ? QStringLiteral("不能取消该条固定汇总条件。") : QStringLiteral("不能取消") + refused.join(QLatin1Char(',')) + QStringLiteral("固定汇总条件。"),
                   QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION, 0);
    }
    fillGrid();
}

void TSummaryStepPage::fillGrid()
{
    // Without the blocker, changing the rows would emit currentCellChanged and run updateButtons()
    // on a half-filled grid. SetCurrentRow() at the end updates the buttons once instead.
    const QSignalBlocker block(CollectGrid);
    const int row = CollectGrid->currentRow();
    // The order numbers: the chosen ones keep theirs, the gaps of removed ones close, and
    // items chosen since come last (fixed ones first when several come at once).
    std::vector<TSelectItem*> rows = gridOrder(Items());
    QStringList order;
    // With the order A, B, C, removing B and choosing D gives A, C, D: the old fields that are
    // still chosen come first, then the new ones.
    for (const QString& field : m_order)
        if (std::any_of(rows.begin(), rows.end(), [&field](const TSelectItem* item) { return item->FieldName == field; }))
            order << field;
    for (const TSelectItem* item : rows)
        if (!order.contains(item->FieldName))
            order << item->FieldName;
    m_order = order;
    std::stable_sort(rows.begin(), rows.end(),
                     [this](const TSelectItem* a, const TSelectItem* b) { return m_order.indexOf(a->FieldName) < m_order.indexOf(b->FieldName); });
    CollectGrid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        CollectGrid->setItem(r, 0, new QTableWidgetItem(rows[size_t(r)]->Caption));
        CollectGrid->setItem(r, 1, new QTableWidgetItem(rows[size_t(r)]->Fixed ? FixedText : QString()));
        // The field name travels with the row, because currentItem() and ToggleFixed() find items
        // by it and not by the caption.
        CollectGrid->item(r, 0)->setData(Qt::UserRole, rows[size_t(r)]->FieldName);
    }
    CollectGrid->resizeColumnsToContents();
    // Keeps the current row number where it still exists. If there was no current row (-1) and the
    // grid has rows, the first one becomes current.
    SetCurrentRow(rows.empty() ? -1 : std::clamp(row, 0, int(rows.size()) - 1));
}

void TSummaryStepPage::SetCurrentRow(int row)
{
    if (row >= 0 && row < CollectGrid->rowCount())
        CollectGrid->setCurrentCell(row, 0);
    // Called even when the row is out of range or already current, as no currentCellChanged comes
    // then.
    updateButtons();
}

TSelectItem* TSummaryStepPage::currentItem() const
{
    const QTableWidgetItem* cell = CollectGrid->currentRow() >= 0 ? CollectGrid->item(CollectGrid->currentRow(), 0) : nullptr;
    return cell ? FTotalFixedBox->GetItems().Find(cell->data(Qt::UserRole).toString()) : nullptr;
}

QStringList TSummaryStepPage::GridRows() const
{
    QStringList out;
    for (int r = 0; r < CollectGrid->rowCount(); ++r)
        out << CollectGrid->item(r, 0)->text() + (CollectGrid->item(r, 1)->text().isEmpty() ? QString() : QLatin1Char(' ') + CollectGrid->item(r, 1)->text());
    return out;
}

void TSummaryStepPage::ToggleFixed()
{
    TSelectItem* item = currentItem();
    if (!item || reportFixed(*item))
        return;
    // The refill rebuilds the rows, so the item is looked up again by its field name to make it
    // current.
    const QString field = item->FieldName;
    item->Fixed = !item->Fixed;
    FTotalFixedBox->FillLists();
    for (int r = 0; r < CollectGrid->rowCount(); ++r)
        if (CollectGrid->item(r, 0)->data(Qt::UserRole).toString() == field)
            SetCurrentRow(r);
}

void TSummaryStepPage::Apply(TSelectItems& reportItems) const
{
    const TSelectItems& chosen = FTotalFixedBox->GetItems();
    for (int i = 0; i < reportItems.Count(); ++i) {
        TSelectItem& item = reportItems.Item(i);
        // Only items this page has a copy of are cleared; others in the report keep their state.
        // Clearing them all first lets the loop below select them one after the other from an
        // empty start.
        if (chosen.Find(item.FieldName)) {
            item.SetSelected(false);
            item.Fixed = false;
        }
    }
    // Selected in the grid's order.
    for (const QString& field : m_order) {
        const TSelectItem* source = chosen.Find(field);
        TSelectItem* item = source ? reportItems.Find(field) : nullptr;
        // A field the report doesn't have, or one no longer selected in the copy, is passed over.
        // The item is null whenever the source is, so testing it first covers both.
        if (!item || !source->Selected())
            continue;
        item->Fixed = source->Fixed;
        item->SetSelected(true);
        for (int level = 0; level <= TSelectItem::MaxDepth; ++level)
            item->SetPeriodChecked(level, source->GetPeriodChecked(level));
    }
}

} // namespace orvia
