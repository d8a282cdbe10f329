/*
 * Adds four filter boxes, wizard buttons and column groups to the two-list dialog. LoadItems
 * copies the caller's model first, then SetGroupInfo marks the copied items with their group
 * captions; loading again afterwards needs the groups set again. Group changes and filter clicks
 * both go through regroup, which reorders the model where groups are in use and refills the lists.
 * The caller reads the result from SelectItems and tells a step back from a cancel by WentBack.
 */
#include "framework/dialogs/TdlgSetListField.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace orvia {

TdlgSetListField::TdlgSetListField(QWidget* parent)
    : TTwoListFieldDialog(parent, {QStringLiteral("备选字段列表"), QStringLiteral("已选字段列表"), "actRight", "actLeft", true})
{
    setObjectName(QStringLiteral("dlgSetListField"));
    setCaption(QStringLiteral("设置列表字段"));
    resize(650, 401);
    // Second names for the base dialog's own actions, not new ones.
    actRight = actToChosen;
    actLeft = actToAvailable;
    QHBoxLayout* bottom = BottomRow();
    auto filterBox = [this, bottom](const char* name, const QString& caption) {
        auto* b = new QCheckBox(caption, this);
        b->setObjectName(QLatin1String(name));
        // clicked fires for the user only, not for setChecked, so filterClicked can change all
        // four boxes without calling itself.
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
    // Going back and cancelling both end in mrCancel; m_wentBack is what separates them. OnBack
    // runs before the flag is set, so WentBack still gives its earlier value inside that callback.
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
}

void TdlgSetListField::LoadItems(const TSelectItems& items)
{
    items.CopyTo(m_items);
    // Set after the copy, so that a mode brought along from the caller's model does not stay in
    // force. regroup relies on items returning to the end of the available list.
    m_items.UnselectedOrderMode = 1;
    fillLists();
}

void TdlgSetListField::SetGroupInfo(const TDataSet* dataSet, const QList<TRegiItem>& groups)
{
    // Counts the group's fields that the dataset has and shows. For "a,b,c" with b hidden the
    // count is 2 and the group holds; with only a visible it is 1 and the group is ignored.
    // Without a dataset the count is 0, so no group is used.
    auto shownFields = [dataSet](const TRegiItem& g) {
        int n = 0;
        for (const QString& f : g.Fields.split(QLatin1Char(','), Qt::SkipEmptyParts))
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
            if (g.Contains(item.FieldName) && shownFields(g) > 1) {
                item.GroupName = g.Caption;
                break;
            }
    }
    regroup();
}

// Switching an item to the other list and back puts it at the end of its own list, so doing this
// for every item in the wanted order rebuilds the list. With A1, b, A2, c and A1 and A2 in one
// group, the result is A1, A2, b, c. The order is a copy because the model's lists change during
// the loop.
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

void TdlgSetListField::filterClicked(QCheckBox* box)
{
    const bool on = box->isChecked();
    // Makes the boxes act like radio buttons: a ticked box stands alone, and unticking one falls
    // back to VQ_GroupBox0, which sets no filter. One box is therefore ticked after each click.
    for (QCheckBox* b : {VQ_GroupBox0, VQ_GroupBox1, VQ_GroupBox2, VQ_GroupBox3}) b->setChecked(false);
    (on ? box : VQ_GroupBox0)->setChecked(true);
    const bool kind = VQ_GroupBox1->isChecked(), others = VQ_GroupBox2->isChecked(),
               grouped = VQ_GroupBox3->isChecked();
    m_items.SetFilterFlags(kind || others || grouped, kind, others, grouped);
    regroup();
}

} // namespace orvia
