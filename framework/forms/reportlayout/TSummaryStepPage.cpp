#include "framework/forms/reportlayout/TSummaryStepPage.h"

#include "framework/forms/MessageRoutines.h"
#include "framework/forms/query/TFrameSelectFixedBox.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia {

namespace {

const QString FixedText = QStringLiteral("固定条件");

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
    SetFixedBtn = new QPushButton(QStringLiteral("设为固定条件"), this);
    SetFixedBtn->setObjectName(QStringLiteral("SetFixedBtn"));
    column->addWidget(SetFixedBtn, 0, Qt::AlignRight);
    CollectGrid = new QTableWidget(0, 2, this);
    CollectGrid->setObjectName(QStringLiteral("CollectGrid"));
    CollectGrid->setHorizontalHeaderLabels({QStringLiteral("已选汇总条件"), QStringLiteral("固定")});
    CollectGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    CollectGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    CollectGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CollectGrid->horizontalHeader()->setStretchLastSection(true);
    CollectGrid->verticalHeader()->hide();
    column->addWidget(CollectGrid, 1);
    FTotalFixedBox->AfterFill = [this] {
        if (!m_filling)
            keepReportFixed();
    };
    connect(SetFixedBtn, &QPushButton::clicked, this, &TSummaryStepPage::ToggleFixed);
    connect(CollectGrid, &QTableWidget::currentCellChanged, this, [this] {
        const TSelectItem* item = currentItem();
        SetFixedBtn->setText(item && item->Fixed ? QStringLiteral("取消固定条件") : QStringLiteral("设为固定条件"));
        SetFixedBtn->setEnabled(item && !reportFixed(*item));
    });
}

void TSummaryStepPage::Load(const TSelectItems& reportItems, const QString& reportFixedFields, bool chosenFixed)
{
    m_reportFixed = reportFixedFields;
    reportItems.CopyTo(FTotalFixedBox->GetItems());
    TSelectItems& items = Items();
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
    return QString(QLatin1Char(',') + m_reportFixed + QLatin1Char(',')).contains(QLatin1Char(',') + item.FieldName + QLatin1Char(','));
}

void TSummaryStepPage::keepReportFixed()
{
    // An item the report fixes comes back, fixed, wherever a move took it.
    QStringList refused;
    TSelectItems& items = Items();
    for (int i = 0; i < items.Count(); ++i) {
        TSelectItem& item = items.Item(i);
        if (!item.Visible || !reportFixed(item) || (item.Selected() && item.Fixed))
            continue;
        refused << item.Caption;
        item.Fixed = true;
        if (!item.Selected())
            item.SetSelected(true);
    }
    if (!refused.isEmpty()) {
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
    const QSignalBlocker block(CollectGrid);
    const int row = CollectGrid->currentRow();
    const std::vector<TSelectItem*> rows = gridOrder(Items());
    CollectGrid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        CollectGrid->setItem(r, 0, new QTableWidgetItem(rows[size_t(r)]->Caption));
        CollectGrid->setItem(r, 1, new QTableWidgetItem(rows[size_t(r)]->Fixed ? FixedText : QString()));
        CollectGrid->item(r, 0)->setData(Qt::UserRole, rows[size_t(r)]->FieldName);
    }
    CollectGrid->resizeColumnsToContents();
    SetCurrentRow(rows.empty() ? -1 : std::clamp(row, 0, int(rows.size()) - 1));
}

void TSummaryStepPage::SetCurrentRow(int row)
{
    if (row >= 0 && row < CollectGrid->rowCount())
        CollectGrid->setCurrentCell(row, 0);
    const TSelectItem* item = currentItem();
    SetFixedBtn->setText(item && item->Fixed ? QStringLiteral("取消固定条件") : QStringLiteral("设为固定条件"));
    SetFixedBtn->setEnabled(item && !reportFixed(*item));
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
        if (chosen.Find(item.FieldName)) {
            item.SetSelected(false);
            item.Fixed = false;
        }
    }
    // Selected in the grid's order: fixed items first, then the optional ones.
    for (const TSelectItem* source : gridOrder(chosen)) {
        TSelectItem* item = reportItems.Find(source->FieldName);
        if (!item)
            continue;
        item->Fixed = source->Fixed;
        item->SetSelected(true);
        for (int level = 0; level <= TSelectItem::MaxDepth; ++level)
            item->SetPeriodChecked(level, source->GetPeriodChecked(level));
    }
}

} // namespace orvia
