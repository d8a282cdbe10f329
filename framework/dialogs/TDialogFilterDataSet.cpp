#include "framework/dialogs/TDialogFilterDataSet.h"

#include "framework/dialogs/SelectListBoxes.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia {

TDialogFilterDataSet::TDialogFilterDataSet(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("DialogFilterDataSet"));
    setCaption(QStringLiteral("过滤列筛选"));
    resize(582, 424);
    auto* outer = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    outer->addLayout(lists, 1);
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
    lbUnselect = makeList("lbUnselect", QStringLiteral("可选过滤字段"));
    QList<QPair<QAction*, const char*>> buttons;
    auto action = [this, &buttons](const char* name, const QString& hint, const char* glyph) {
        auto* a = new QAction(hint, this);
        a->setObjectName(QLatin1String(name));
        buttons << qMakePair(a, glyph);
        return a;
    };
    actSelect = action("actSelect", QStringLiteral("右移"), "›");
    actUnselect = action("actUnselect", QStringLiteral("左移"), "‹");
    actSelectAll = action("actSelectAll", QStringLiteral("全部右移"), "»");
    actUnSelectAll = action("actUnSelectAll", QStringLiteral("全部左移"), "«");
    actUp = action("actUp", QStringLiteral("上移"), "▲");
    actDown = action("actDown", QStringLiteral("下移"), "▼");
    auto* column = new QVBoxLayout;
    column->addStretch();
    for (const auto& [a, glyph] : buttons) {
        auto* b = new QToolButton(this);
        b->setDefaultAction(a);
        b->setText(QString::fromUtf8(glyph));
        b->setToolTip(a->text());
        b->setFixedSize(28, 24);
        column->addWidget(b);
    }
    column->addStretch();
    lists->addLayout(column);
    lbSelected = makeList("lbSelected", QStringLiteral("已选过滤字段"));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    BitBtn1 = new QPushButton(QStringLiteral("确认"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    bottom->addWidget(BitBtn1);
    bottom->addWidget(btnCancel);
    outer->addLayout(bottom);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(actSelect, &QAction::triggered, this, [this] { move(true); });
    connect(actUnselect, &QAction::triggered, this, [this] { move(false); });
    connect(actSelectAll, &QAction::triggered, this, [this] {
        lbUnselect->selectAll();
        if (actSelect->isEnabled()) move(true);
    });
    connect(actUnSelectAll, &QAction::triggered, this, [this] {
        lbSelected->selectAll();
        if (actUnselect->isEnabled()) move(false);
    });
    auto block = [this](int delta) {
        const QList<TSelectItem*> chosen = ChosenItems(lbUnselect, m_items, TSelectItems::TView::Unselected);
        if (!MoveBlock(m_items, TSelectItems::TView::Unselected, chosen, delta)) return;
        fillLists();
        SelectItemsInBox(lbUnselect, m_items, TSelectItems::TView::Unselected, chosen);
    };
    connect(actUp, &QAction::triggered, this, [block] { block(-1); });
    connect(actDown, &QAction::triggered, this, [block] { block(1); });
    connect(lbUnselect, &QListWidget::itemDoubleClicked, actSelect, &QAction::trigger);
    connect(lbSelected, &QListWidget::itemDoubleClicked, actUnselect, &QAction::trigger);
    m_items.UnselectedOrderMode = 1;
    updateActions();
}

void TDialogFilterDataSet::SetExcludedFields(const QString& commaText)
{
    m_excluded.clear();
    for (const QString& f : commaText.split(QLatin1Char(','), Qt::SkipEmptyParts)) m_excluded << f.trimmed().toUpper();
}

void TDialogFilterDataSet::LoadFromGridEh(TDBGrid& grid, const QString& chosenText)
{
    static const QStringList system = {QStringLiteral("ROWNO"), QStringLiteral("VQRESULTMARK"), QStringLiteral("MARK"),
                                       QStringLiteral("CHECK"), QStringLiteral("MASTERMARK")};
    m_items.Clear();
    QStringList chosen;
    for (const QString& c : chosenText.split(QLatin1Char(','))) chosen << c.trimmed().toUpper();
    const TDBGridColumns& columns = grid.Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        const TColumn& column = columns[i];
        const QString upper = column.FieldName().toUpper();
        if (column.Title().trimmed().isEmpty() || system.contains(upper) || chosen.contains(upper) ||
            m_excluded.contains(upper) || !AllowFields)
            continue;
        TSelectItem& item = m_items.Add();
        item.Caption = column.Title();
        item.FieldName = column.FieldName();
        item.Visible = column.Tag() == 0;
    }
    for (const QString& name : chosen) {
        if (name.isEmpty() || m_excluded.contains(name)) continue;
        for (int i = 0; i < columns.Count(); ++i)
            if (columns[i].FieldName().toUpper() == name) {
                TSelectItem& item = m_items.Add();
                item.Caption = columns[i].Title();
                item.FieldName = columns[i].FieldName();
                item.SetSelected(true);
                break;
            }
    }
    fillLists();
}

QString TDialogFilterDataSet::GetChosenFields() const
{
    QStringList out;
    for (TSelectItem* item : m_items.SelectedItems()) out << item->FieldName.toUpper();
    return out.join(QLatin1Char(','));
}

void TDialogFilterDataSet::fillLists()
{
    FillListBox(lbUnselect, m_items, TSelectItems::TView::Unselected);
    FillListBox(lbSelected, m_items, TSelectItems::TView::Selected);
    updateActions();
}

void TDialogFilterDataSet::updateActions()
{
    auto any = [](QListWidget* b) { return !b->selectedItems().isEmpty(); };
    actSelect->setEnabled(any(lbUnselect));
    actUnselect->setEnabled(any(lbSelected));
    actSelectAll->setEnabled(lbUnselect->count() > 0);
    actUnSelectAll->setEnabled(lbSelected->count() > 0);
    actUp->setEnabled(any(lbUnselect) && !lbUnselect->item(0)->isSelected());
    actDown->setEnabled(any(lbUnselect) && !lbUnselect->item(lbUnselect->count() - 1)->isSelected());
}

void TDialogFilterDataSet::move(bool toChosen)
{
    QListWidget* source = toChosen ? lbUnselect : lbSelected;
    const auto sourceView = toChosen ? TSelectItems::TView::Unselected : TSelectItems::TView::Selected;
    const QList<TSelectItem*> items = ChosenItems(source, m_items, sourceView);
    const int first = source->selectedItems().isEmpty() ? 0 : source->row(source->selectedItems().first());
    for (TSelectItem* item : items) item->SetSelected(toChosen);
    fillLists();
    if (source->count() > 0) {
        const int row = std::clamp(first, 0, source->count() - 1);
        source->setCurrentRow(row);
        source->item(row)->setSelected(true);
    }
    SelectItemsInBox(toChosen ? lbSelected : lbUnselect, m_items,
                     toChosen ? TSelectItems::TView::Selected : TSelectItems::TView::Unselected, items);
}

} // namespace orvia
