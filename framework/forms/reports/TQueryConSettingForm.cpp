/*
 * Lets an operator choose which query conditions a report shows and in what order, and keeps the
 * choice as a comma list of control names. SetConditions takes the list in, BuildItems turns it
 * into items, and the frame's two lists are then edited by the user. OK reads the frame back,
 * hides and shows the report's groups and saves the new list. Items carry the group index in Tag
 * while the list holds names, and captionName links the two. ConditionGroups must be set before
 * SetConditions, or no items are made.
 */
#include "framework/forms/reports/TQueryConSettingForm.h"

#include "framework/controls/lookup/TVQSelectListBox.h"
#include "framework/forms/query/TFrameSelectVisibleBox.h"
#include "framework/forms/reports/TControlGroup.h"
#include "framework/reports/ReportData.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

TQueryConSettingForm::TQueryConSettingForm(QWidget* parent)
    : TConditionSettingForm(QStringLiteral("配置报表查询条件"), QStringLiteral("说明：已选的条件为可见可用的制表查询条件"), parent)
{
    setObjectName(QStringLiteral("TQueryConSettingForm"));
    SortBtn = AddButton(QStringLiteral("SortBtn"), QStringLiteral("排序"));
    connect(SortBtn, &QPushButton::clicked, this, [this] { SortBtnClick(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
}

TQueryConSettingForm::~TQueryConSettingForm() = default;

// A group is known in the stored list by the object name of its first control. Without
// ConditionGroups, or for a group with no controls, the name is empty.
QString TQueryConSettingForm::captionName(int group) const
{
    const TConditionControls* controls = ConditionGroups ? ConditionGroups->GetGroup(group) : nullptr;
    return controls && !controls->empty() ? controls->front().second->objectName() : QString();
}

void TQueryConSettingForm::SetConditions(const QString& list)
{
    QueryCondIndividuation = list;
    BuildItems();
    ConFrameBox->SetItems(SetupItems);
    ConFrameBox->FillListBoxes();
}

void TQueryConSettingForm::BuildItems()
{
    SetupItems.Clear();
    if (!ConditionGroups)
        return;
    auto add = [this](int group, bool selected) {
        TSelectItem& item = SetupItems.Add();
        item.Caption = ConditionGroups->GetCaption(group);
        item.FieldName = captionName(group);
        item.Tag = group;
        item.Visible = true;
        item.SetSelected(selected);
    };
    const QStringList saved = FieldListEntries(QueryCondIndividuation);
    const auto real = [this](int g) { return !TControlGroup::IsPlaceholder(ConditionGroups->GetCaption(g)); };
    // With nothing stored, each group that is no placeholder gets the same flag as a stored
    // condition, so an unconfigured report starts with all of them chosen, in group order.
    if (saved.isEmpty()) {
        for (int g = 0; g < ConditionGroups->GetGroupCount(); ++g)
            if (real(g))
                add(g, false);
        return;
    }
    // The stored conditions under "已选" in their order, then the others under "备选".
    for (const QString& name : saved)
        for (int g = 0; g < ConditionGroups->GetGroupCount(); ++g)
            if (real(g) && captionName(g) == name)
                add(g, false);
    for (int g = 0; g < ConditionGroups->GetGroupCount(); ++g)
        if (real(g) && !saved.contains(captionName(g), Qt::CaseInsensitive))
            add(g, true);
}

bool TQueryConSettingForm::BtnOKClick()
{
    if (!mayChange() || !ConditionGroups)
        return false;
    // Tags are group indexes: chosen items tagged 2 and 0 give "2,0" for ShowGroups, and the
    // stored list then names group 2 before group 0.
    TSelectItems& setup = ConFrameBox->GetItems();
    const auto tags = [](const std::vector<TSelectItem*>& items) {
        QStringList out;
        for (const TSelectItem* item : items)
            out << QString::number(item->Tag);
        return out;
    };
    // The frame's chosen items are those under "已选", in its order.
    const std::vector<TSelectItem*> shown = setup.SelectedItems();
    const std::vector<TSelectItem*> offered = setup.UnselectedItems();
    // When nothing is chosen the offered groups are the ones shown below, so they must not be
    // hidden first.
    if (!offered.empty() && !shown.empty())
        ConditionGroups->HideGroups(tags(offered).join(QLatin1Char(',')));
    // No choice at all shows every condition, and stores them all.
    const std::vector<TSelectItem*>& kept = shown.empty() ? offered : shown;
    ConditionGroups->ShowGroups(tags(kept).join(QLatin1Char(',')));
    QStringList names;
    for (const TSelectItem* item : kept)
        names << captionName(item->Tag);
    QueryCondIndividuation = names.join(QLatin1Char(','));
    // The member is set as well as the column, because TReportEditForm reads it after the window
    // has closed with mrOk.
    saveColumn(QStringLiteral("QueryCondIndividuation"), QueryCondIndividuation);
    setModalResult(mrOk);
    return true;
}

void TQueryConSettingForm::SortBtnClick()
{
    if (!mayChange())
        return;
    if (!OrderWindow) {
        OrderWindow = std::make_unique<TvqDialog>(this);
        OrderWindow->setObjectName(QStringLiteral("OrderWindow"));
        OrderWindow->setCaption(QStringLiteral("查询条件排序窗"));
        OrderWindow->resize(280, 360);
        OrderListBox = new TVQSelectListBox(OrderWindow->ClientArea());
        OrderListBox->setObjectName(QStringLiteral("OrderListBox"));
        (new QVBoxLayout(OrderWindow->ClientArea()))->addWidget(OrderListBox);
        QPushButton* ok = OrderWindow->AddButton(QStringLiteral("OrderOK"), QStringLiteral("确定"));
        connect(ok, &QPushButton::clicked, OrderWindow.get(), [this] { OrderWindow->setModalResult(mrOk); });
        connect(OrderWindow->btnCancel(), &QPushButton::clicked, OrderWindow.get(), [this] { OrderWindow->setModalResult(mrCancel); });
    }
    // The window is kept between uses, so its list is filled anew each time. The user sorts this
    // copy, and leaving without OK changes nothing in the frame.
    QListWidget* list = OrderListBox->SelectBox();
    list->clear();
    for (int i = 0; i < ConFrameBox->lbSelected->count(); ++i)
        list->addItem(ConFrameBox->lbSelected->item(i)->text());
    const int result = RunOrderWindow ? RunOrderWindow(*OrderWindow) : OrderWindow->ShowModal();
    if (result != mrOk)
        return;
    ConFrameBox->lbSelected->clear();
    for (int i = 0; i < list->count(); ++i)
        ConFrameBox->lbSelected->addItem(list->item(i)->text());
    ConFrameBox->ApplyListOrder(0);
}

void TQueryConSettingForm::FormShow()
{
    TConditionSettingForm::FormShow();
    if (ConFrameBox->lbUnselect->count() > 0) {
        ConFrameBox->lbUnselect->setCurrentRow(0);
        ConFrameBox->lbUnselect->item(0)->setSelected(true);
    }
    // Dropping into the chosen list is open only to an operator who may configure the conditions.
    ConFrameBox->lbSelected->setAcceptDrops(CanConfigure);
}

} // namespace orvia
