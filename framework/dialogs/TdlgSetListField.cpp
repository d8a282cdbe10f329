#include "framework/dialogs/TdlgSetListField.h"

#include "framework/dialogs/SelectListBoxes.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia {

TdlgSetListField::TdlgSetListField(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("dlgSetListField"));
    setCaption(QStringLiteral("设置列表字段"));
    resize(650, 401);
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
    auto action = [this](const char* name, const QString& hint) {
        auto* a = new QAction(hint, this);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    lbUnselect = makeList("lbUnselect", QStringLiteral("备选字段列表"));
    actRight = action("actRight", QStringLiteral("右移"));
    actLeft = action("actLeft", QStringLiteral("左移"));
    actUp = action("actUp", QStringLiteral("上移"));
    actDown = action("actDown", QStringLiteral("下移"));
    actSelectAll = action("actSelectAll", QStringLiteral("全部右移"));
    actUnSelectAll = action("actUnSelectAll", QStringLiteral("全部左移"));
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    for (const auto& [a, glyph] : {std::pair{actRight, "›"}, std::pair{actLeft, "‹"}, std::pair{actSelectAll, "»"},
                                   std::pair{actUnSelectAll, "«"}, std::pair{actUp, "▲"}, std::pair{actDown, "▼"}}) {
        auto* b = new QToolButton(this);
        b->setDefaultAction(a);
        b->setText(QString::fromUtf8(glyph));
        b->setToolTip(a->text());
        b->setFixedSize(28, 24);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    lists->insertLayout(1, buttons);
    lbSelected = makeList("lbSelected", QStringLiteral("已选字段列表"));

    auto* bottom = new QHBoxLayout;
    auto filterBox = [this, bottom](const char* name, const QString& caption) {
        auto* b = new QCheckBox(caption, this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QCheckBox::clicked, this, [this, b] { filterClicked(b); });
        bottom->addWidget(b);
        return b;
    };
    VQ_GroupBox0 = filterBox("VQ_GroupBox0", QStringLiteral("全部字段"));
    VQ_GroupBox1 = filterBox("VQ_GroupBox1", QStringLiteral("只显示统计字段"));
    VQ_GroupBox2 = filterBox("VQ_GroupBox2", QStringLiteral("只显示非统计字段"));
    VQ_GroupBox3 = filterBox("VQ_GroupBox3", QStringLiteral("只显示分组字段"));
    VQ_GroupBox0->setChecked(true);
    bottom->addStretch();
    auto button = [this, bottom](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        bottom->addWidget(b);
        return b;
    };
    BtnUp = button("BtnUp", QStringLiteral("上一步"));
    BtnNext = button("BtnNext", QStringLiteral("下一步"));
    BtnNext->setDefault(true);
    btnCancel = button("btnCancel", QStringLiteral("取消"));
    outer->addLayout(bottom);

    connect(BtnUp, &QPushButton::clicked, this, [this] {
        if (OnBack) OnBack();
        m_wentBack = true;
        setModalResult(mrCancel);
    });
    connect(BtnNext, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        m_wentBack = false;
        setModalResult(mrCancel);
    });
    connect(actRight, &QAction::triggered, this, [this] { move(true); });
    connect(actLeft, &QAction::triggered, this, [this] { move(false); });
    connect(actUp, &QAction::triggered, this, [this] { moveWithin(-1); });
    connect(actDown, &QAction::triggered, this, [this] { moveWithin(1); });
    connect(actSelectAll, &QAction::triggered, this, [this] {
        lbUnselect->selectAll();
        if (!lbUnselect->selectedItems().isEmpty()) move(true);
    });
    connect(actUnSelectAll, &QAction::triggered, this, [this] {
        lbSelected->selectAll();
        if (!lbSelected->selectedItems().isEmpty()) move(false);
    });
    connect(lbUnselect, &QListWidget::itemDoubleClicked, actRight, &QAction::trigger);
    connect(lbSelected, &QListWidget::itemDoubleClicked, actLeft, &QAction::trigger);
    m_items.UnselectedOrderMode = 1; // an item moved back goes to the end
    updateActions();
}

void TdlgSetListField::LoadItems(const TSelectItems& items)
{
    items.CopyTo(m_items);
    m_items.UnselectedOrderMode = 1;
    fillLists();
}

void TdlgSetListField::SetGroupInfo(const TDataSet* dataSet, const QList<TRegiItem>& groups)
{
    auto shownFields = [dataSet](const TRegiItem& g) {
        int n = 0;
        for (const QString& f : g.FieldList.split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (const TField* field = dataSet ? dataSet->FindField(f.trimmed()) : nullptr; field && field->Visible()) ++n;
        return n;
    };
    m_useGroups = false;
    for (const TRegiItem& g : groups)
        if (shownFields(g) > 1) m_useGroups = true;
    for (int i = 0; i < m_items.Count(); ++i) {
        TSelectItem& item = m_items.Item(i);
        item.GroupName.clear();
        for (const TRegiItem& g : groups)
            if (QString(QLatin1Char(',') + g.FieldList + QLatin1Char(',')).contains(QLatin1Char(',') + item.FieldName + QLatin1Char(',')) &&
                shownFields(g) > 1) {
                item.GroupName = g.Caption;
                break;
            }
    }
    regroup();
}

void TdlgSetListField::regroup()
{
    if (m_useGroups)
        for (bool selectedList : {false, true}) {
            // Both lists keep their order, but a group's fields stand together
            // at the place of its first field.
            const std::vector<TSelectItem*> order = m_items.list(selectedList);
            QStringList met;
            auto again = [&](TSelectItem* item) {
                item->SetSelected(!selectedList);
                item->SetSelected(selectedList);
            };
            for (size_t i = 0; i < order.size(); ++i) {
                TSelectItem* item = order[i];
                if (item->GroupName.isEmpty()) {
                    again(item);
                } else if (!met.contains(item->GroupName)) {
                    met << item->GroupName;
                    again(item);
                    for (size_t j = i + 1; j < order.size(); ++j)
                        if (order[j]->GroupName == item->GroupName) again(order[j]);
                }
            }
        }
    fillLists();
}

void TdlgSetListField::fillLists()
{
    FillListBox(lbUnselect, m_items, TSelectItems::TView::Unselected);
    FillListBox(lbSelected, m_items, TSelectItems::TView::Selected);
    updateActions();
}

void TdlgSetListField::filterClicked(QCheckBox* box)
{
    const bool on = box->isChecked();
    for (QCheckBox* b : {VQ_GroupBox0, VQ_GroupBox1, VQ_GroupBox2, VQ_GroupBox3}) b->setChecked(false);
    (on ? box : VQ_GroupBox0)->setChecked(true);
    m_items.Filter = VQ_GroupBox1->isChecked()   ? TSelectItems::TFilter::KindOnly
                     : VQ_GroupBox2->isChecked() ? TSelectItems::TFilter::OthersOnly
                     : VQ_GroupBox3->isChecked() ? TSelectItems::TFilter::GroupedOnly
                                                 : TSelectItems::TFilter::None;
    regroup();
}

TSelectItems::TView TdlgSetListField::viewOf(const QListWidget* box) const
{
    return box == lbUnselect ? TSelectItems::TView::Unselected : TSelectItems::TView::Selected;
}

QList<TSelectItem*> TdlgSetListField::chosen(QListWidget* box) const { return ChosenItems(box, m_items, viewOf(box)); }

void TdlgSetListField::selectItems(QListWidget* box, const QList<TSelectItem*>& items)
{
    SelectItemsInBox(box, m_items, viewOf(box), items);
}

void TdlgSetListField::updateActions()
{
    auto any = [](QListWidget* b) { return !b->selectedItems().isEmpty(); };
    actRight->setEnabled(any(lbUnselect));
    actLeft->setEnabled(any(lbSelected));
    actSelectAll->setEnabled(lbUnselect->count() > 0);
    actUnSelectAll->setEnabled(lbSelected->count() > 0);
    actUp->setEnabled(any(lbSelected) && !lbSelected->item(0)->isSelected());
    actDown->setEnabled(any(lbSelected) && !lbSelected->item(lbSelected->count() - 1)->isSelected());
}

void TdlgSetListField::move(bool right)
{
    QListWidget* source = right ? lbUnselect : lbSelected;
    const QList<TSelectItem*> items = chosen(source);
    const int first = source->selectedItems().isEmpty() ? 0 : source->row(source->selectedItems().first());
    for (TSelectItem* item : items) item->SetSelected(right);
    fillLists();
    if (source->count() > 0) {
        const int row = std::clamp(first, 0, source->count() - 1);
        source->setCurrentRow(row);
        source->item(row)->setSelected(true);
    }
    selectItems(right ? lbSelected : lbUnselect, items);
}

void TdlgSetListField::moveWithin(int delta)
{
    const QList<TSelectItem*> items = chosen(lbSelected);
    if (!MoveBlock(m_items, TSelectItems::TView::Selected, items, delta)) return;
    fillLists();
    selectItems(lbSelected, items);
}

} // namespace orvia
