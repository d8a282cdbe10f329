#include "framework/dialogs/DialogFilterColumn.h"

#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

TDialogFilterColumn::TDialogFilterColumn(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("DialogFilterColumn"));
    setCaption(QStringLiteral("设置显示字段"));
    auto* layout = new QVBoxLayout(this);
    ColumnList = new QListWidget(this);
    ColumnList->setObjectName(QStringLiteral("ColumnList"));
    layout->addWidget(ColumnList, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

void TDialogFilterColumn::LoadFromGridEh(TDBGrid& grid)
{
    ColumnList->clear();
    const TDBGridColumns& columns = grid.Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        const TColumn& column = columns[i];
        auto* item = new QListWidgetItem(column.Title().isEmpty() ? column.FieldName() : column.Title(), ColumnList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(column.Visible() ? Qt::Checked : Qt::Unchecked);
    }
}

void TDialogFilterColumn::ApplyToGridEh(TDBGrid& grid) const
{
    TDBGridColumns& columns = grid.Columns();
    for (int i = 0; i < columns.Count() && i < ColumnList->count(); ++i)
        columns[i].SetVisible(ColumnList->item(i)->checkState() == Qt::Checked);
}

} // namespace orvia
