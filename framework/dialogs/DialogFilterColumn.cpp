#include "framework/dialogs/DialogFilterColumn.h"

#include "framework/dialogs/SelectListBoxes.h"

#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia {

namespace {

const QStringList kSystemFields = {QStringLiteral("ROWNO"), QStringLiteral("VQRESULTMARK"), QStringLiteral("MARK"),
                                   QStringLiteral("CHECK"), QStringLiteral("MASTERMARK")};

// A caption as a comma text entry: quoted when it holds a blank, comma or quote.
QString commaEntry(const QString& caption)
{
    if (!caption.contains(QLatin1Char(' ')) && !caption.contains(QLatin1Char(',')) && !caption.contains(QLatin1Char('"')))
        return caption;
    return QLatin1Char('"') + QString(caption).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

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
    connect(list, &QListWidget::itemSelectionChanged, this, [this] { updateActions(); });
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
    connect(UseGroupBox, &QCheckBox::clicked, this, [this](bool on) { SetUseGroup(on); });
    connect(actSelect, &QAction::triggered, this, [this] { moveShown(true); });
    connect(actUnselect, &QAction::triggered, this, [this] { moveSide(true); });
    connect(actVisSelect, &QAction::triggered, this, [this] { hide(true); });
    connect(actUnVisselect, &QAction::triggered, this, [this] { hide(false); });
    connect(actSelectAll, &QAction::triggered, this, [this] { selectAllThen(lbUnselect, actSelect); });
    connect(actUnSelectAll, &QAction::triggered, this, [this] { selectAllThen(lbSelected, actUnselect); });
    connect(actVisSelectAll, &QAction::triggered, this, [this] { selectAllThen(lbSelected, actVisSelect); });
    connect(actUnVisSelectAll, &QAction::triggered, this, [this] { selectAllThen(lbUnVisible, actUnVisselect); });
    connect(actUp, &QAction::triggered, this, [this] { moveWithin(lbUnselect, false, -1); });
    connect(actDown, &QAction::triggered, this, [this] { moveWithin(lbUnselect, false, 1); });
    connect(actVisUp, &QAction::triggered, this, [this] { moveWithin(lbSelected, true, -1); });
    connect(actVisDown, &QAction::triggered, this, [this] { moveWithin(lbSelected, true, 1); });
    connect(lbUnselect, &QListWidget::itemDoubleClicked, actSelect, &QAction::trigger);
    connect(lbSelected, &QListWidget::itemDoubleClicked, actUnselect, &QAction::trigger);
    connect(lbUnVisible, &QListWidget::itemDoubleClicked, actUnVisselect, &QAction::trigger);
    SetFieldKindMode(1);
    updateActions();
}

void TDialogFilterColumn::SetFixedFields(const QString& commaText)
{
    m_fixed.clear();
    for (const QString& f : commaText.split(QLatin1Char(','), Qt::SkipEmptyParts)) m_fixed << f.trimmed().toUpper();
}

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
    for (QCheckBox* b : {VQ_GroupBox0, VQ_GroupBox1, VQ_GroupBox2}) b->setChecked(false);
    (on ? box : VQ_GroupBox0)->setChecked(true);
    const bool kind = VQ_GroupBox1->isChecked(), others = VQ_GroupBox2->isChecked();
    m_items.SetFilterFlags(kind || others, kind, others, false);
    fillLists();
}

void TDialogFilterColumn::LoadFromGridEh(TDBGrid& grid, const QStringList* kindFields)
{
    ResetGroupFilter();
    m_hasKindFields = kindFields != nullptr;
    m_items.Clear();
    QStringList excluded;
    for (const QString& e : ExcludedFields) excluded << e.toUpper();
    const TDBGridColumns& columns = grid.Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        const TColumn& column = columns[i];
        const QString upper = column.FieldName().toUpper();
        if (column.Title().trimmed().isEmpty() || excluded.contains(upper) || kSystemFields.contains(upper)) continue;
        TSelectItem& item = m_items.Add();
        item.Caption = column.Title();
        item.FieldName = column.FieldName();
        item.SetSelected(!column.Visible());
        item.Visible = column.Tag() == 0;
        if (TField* f = column.Field()) item.Tag = int(f->Tag());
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
    const auto bold = [this](bool shownList) {
        return [this, shownList](const TSelectItem& item) {
            return (m_hasKindFields && m_showKindFields && item.Level == 0) || (shownList && item.Fixed);
        };
    };
    FillListBox(lbUnselect, m_items, TSelectItems::TView::Unselected, bold(true));
    FillListBox(lbSelected, m_items, TSelectItems::TView::Selected, bold(false));
    FillListBox(lbUnVisible, m_items, TSelectItems::TView::UnVisible, bold(false));
    updateActions();
}

TSelectItems::TView TDialogFilterColumn::viewOf(const QListWidget* box) const
{
    return box == lbUnselect ? TSelectItems::TView::Unselected
           : box == lbSelected ? TSelectItems::TView::Selected
                               : TSelectItems::TView::UnVisible;
}

QList<TSelectItem*> TDialogFilterColumn::chosen(QListWidget* box) const { return ChosenItems(box, m_items, viewOf(box)); }

void TDialogFilterColumn::selectItems(QListWidget* box, const QList<TSelectItem*>& items)
{
    SelectItemsInBox(box, m_items, viewOf(box), items);
}

void TDialogFilterColumn::updateActions()
{
    auto hasSelection = [](QListWidget* b) { return !b->selectedItems().isEmpty(); };
    actSelect->setEnabled(hasSelection(lbUnselect));
    actUnselect->setEnabled(hasSelection(lbSelected));
    actVisSelect->setEnabled(lbSelected->count() > 0);
    actUnVisselect->setEnabled(lbUnVisible->count() > 0);
    actSelectAll->setEnabled(lbUnselect->count() > 0);
    actUnSelectAll->setEnabled(lbSelected->count() > 0);
    actVisSelectAll->setEnabled(lbSelected->count() > 0);
    actUnVisSelectAll->setEnabled(lbUnVisible->count() > 0);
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
    const QList<TSelectItem*> items = chosen(lbUnselect);
    QStringList refused;
    QList<TSelectItem*> moved;
    for (TSelectItem* item : items) {
        if (item->Fixed) {
            refused << commaEntry(item->Caption);
            continue;
        }
        item->SetSelected(true);
        moved << item;
    }
    const int first = lbUnselect->selectedItems().isEmpty() ? 0 : lbUnselect->row(lbUnselect->selectedItems().first());
    fillLists();
    if (lbUnselect->count() > 0) {
        const int row = std::clamp(first, 0, lbUnselect->count() - 1);
        lbUnselect->setCurrentRow(row);
        lbUnselect->item(row)->setSelected(true);
    }
    selectItems(lbSelected, moved);
    if (!refused.isEmpty())
        messageBox(this, GetFixedFieldsText() + refused.join(QLatin1Char(',')), captionHint(), MB_OK | MB_ICONINFORMATION);
}

void TDialogFilterColumn::moveSide(bool)
{
    const QList<TSelectItem*> items = chosen(lbSelected);
    for (TSelectItem* item : items) item->SetSelected(false);
    fillLists();
    selectItems(lbUnselect, items);
}

void TDialogFilterColumn::hide(bool hideThem)
{
    QListWidget* source = hideThem ? lbSelected : lbUnVisible;
    const QList<TSelectItem*> items = chosen(source);
    for (TSelectItem* item : items) {
        item->Tag = hideThem ? -1 : 0;
        // Hidden and unhidden items go to the end of the side list.
        if (hideThem || item->Selected()) {
            item->SetSelected(false);
            item->SetSelected(true);
        }
    }
    if (m_showKindFields) m_items.SortList(true);
    fillLists();
    selectItems(hideThem ? lbUnVisible : lbSelected, items);
}

void TDialogFilterColumn::selectAllThen(QListWidget* box, QAction* action)
{
    box->selectAll();
    updateActions();
    if (action->isEnabled()) action->trigger();
}

void TDialogFilterColumn::moveWithin(QListWidget* box, bool, int delta)
{
    const QList<TSelectItem*> items = chosen(box);
    if (!MoveBlock(m_items, viewOf(box), items, delta)) return;
    fillLists();
    selectItems(box, items);
}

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
    UseGroupBox->setChecked(on);
}

void TDialogFilterColumn::BitBtn1Click()
{
    if (m_items.UnselectedItems().empty()) {
        messageBox(this, QStringLiteral("至少有一个显示字段"), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    setModalResult(mrOk);
}

void TDialogFilterColumn::ApplyToGridEh(TDBGrid& grid) const
{
    TDBGridColumns& columns = grid.Columns();
    columns.BeginUpdate();
    // The places after the frozen columns.
    int p = -1;
    for (int i = 0; i < columns.Count(); ++i)
        if (columns[i].Visible()) p = std::max(p, int(columns[i].Tag()));
    if (p >= 0) --p;
    auto place = [&](TSelectItem* item, bool visible) {
        for (int i = 0; i < columns.Count(); ++i) {
            TColumn& column = columns[i];
            if (column.FieldName() != item->FieldName) continue;
            column.SetVisible(visible);
            ++p;
            column.SetIndex(std::min(p, columns.Count() - 1));
            break;
        }
    };
    for (TSelectItem* item : m_items.SelectedItems()) place(item, false);
    for (TSelectItem* item : m_items.UnselectedItems()) place(item, true);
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
    if (TColumn* rowNo = firstVisible({QStringLiteral("ROWNO")})) rowNo->SetIndex(0);
    if (TColumn* mark = firstVisible(kSystemFields.mid(1))) mark->SetIndex(0);
    columns.EndUpdate();
}

} // namespace orvia
