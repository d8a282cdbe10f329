/*
 * Turns a report's group fields and a saved comma list into the two lists of the chooser box, and
 * turns the operator's choice back into such a list. SetConditions keeps the list, BuildItems
 * fills SetupItems from it, and the box then shows those items. On OK the order is fixed: the
 * right is tested, the list is stored, applyToChooser carries the choice to the report's own
 * chooser, and that chooser is put in order. GroupItems has to be set before SetConditions is
 * called.
 */
#include "framework/forms/reports/TCollectConSettingForm.h"

#include "framework/data/datamodules/TermRenaming.h"
#include "framework/forms/query/TFrameSelectVisibleBox.h"
#include "framework/forms/reports/TFrameSelectBox.h"
#include "framework/reports/ReportData.h"

#include <QListWidget>
#include <QPushButton>

namespace orvia {

TCollectConSettingForm::TCollectConSettingForm(QWidget* parent)
    : TConditionSettingForm(QStringLiteral("配置报表汇总条件"), QStringLiteral("说明：已选的条件为可见可用的制表汇总条件"), parent)
{
    setObjectName(QStringLiteral("TCollectConSettingForm"));
    // Answers false as soon as one of the leaving items is fixed, even when the others could go.
    // One message names all the fixed ones, joined by commas.
    ConFrameBox->MayTakeOut = [this](const QList<TSelectItem*>& leaving) {
        QStringList fixed;
        for (const TSelectItem* item : leaving)
            if (item->Fixed)
                fixed << item->Caption;
        if (fixed.isEmpty())
            return true;
        ShowMessage(fixed.join(QLatin1Char(',')) + QStringLiteral("是固定汇总条件，不能隐藏！"), 0);
        return false;
    };
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
}

void TCollectConSettingForm::SetConditions(const QString& list)
{
    // BuildItems reads this member, not the argument, so it is assigned first.
    TotalCondIndividuation = list;
    BuildItems();
    ConFrameBox->SetItems(SetupItems);
    ConFrameBox->FillListBoxes();
}

void TCollectConSettingForm::BuildItems()
{
    // Without group items SetupItems keeps what it held before.
    if (!GroupItems)
        return;
    SetupItems.Clear();
    auto add = [this](const TSelectItem& from, const QString& caption, bool selected) {
        TSelectItem& item = SetupItems.Add();
        item.Caption = caption;
        item.FieldName = from.FieldName;
        item.Visible = from.Visible;
        item.Fixed = from.Fixed;
        item.SetSelected(selected);
    };
    const QStringList saved = FieldListEntries(TotalCondIndividuation);
    if (saved.isEmpty()) {
        for (int i = 0; i < GroupItems->Count(); ++i)
            add(GroupItems->Item(i), ReplaceIndividuationNames(GroupItems->Item(i).Caption), false);
        return;
    }
    // The saved fields under "已选" in their order, then the others: fixed ones stay chosen.
    for (const QString& name : saved) {
        // When two group items share a field name the later one is taken. A saved name with no
        // group item is passed over, so a field that has left the report drops out here.
        const TSelectItem* last = nullptr;
        for (int i = 0; i < GroupItems->Count(); ++i)
            if (GroupItems->Item(i).FieldName == name)
                last = &GroupItems->Item(i);
        if (last)
            add(*last, ReplaceIndividuationNames(last->Caption), false);
    }
    for (int i = 0; i < GroupItems->Count(); ++i) {
        const TSelectItem& item = GroupItems->Item(i);
        if (!saved.contains(item.FieldName, Qt::CaseInsensitive))
            add(item, item.Caption, !item.Fixed);
    }
}

bool TCollectConSettingForm::BtnOKClick()
{
    if (!mayChange())
        return false;
    // Saved first: a refused or failed save leaves the chooser as it was.
    QStringList chosen;
    for (const TSelectItem* item : ConFrameBox->GetItems().SelectedItems())
        chosen << item->FieldName;
    saveColumn(QStringLiteral("TotalCondIndividuation"), chosen.join(QLatin1Char(',')));
    applyToChooser();
    // applyToChooser has just rewritten TotalCondIndividuation, so the order set here is the new
    // one: "B,A" puts B ahead of A. An empty list leaves the chooser's order alone.
    if (GroupChooser && GroupChooser->GetItems() && !TotalCondIndividuation.isEmpty()) {
        GroupChooser->GetItems()->SetOrderText(TotalCondIndividuation);
        GroupChooser->RefreshLists();
    }
    setModalResult(mrOk);
    return true;
}

void TCollectConSettingForm::applyToChooser()
{
    TSelectItems& setup = ConFrameBox->GetItems();
    TSelectItems* items = GroupChooser ? GroupChooser->GetItems() : nullptr;
    // Without a chooser, or for a field it does not have, this does nothing.
    auto show = [items](const QString& fieldName, bool visible) {
        if (TSelectItem* item = items ? items->Find(fieldName) : nullptr)
            item->Visible = visible;
    };
    QStringList list;
    for (const TSelectItem* item : setup.SelectedItems()) {
        show(item->FieldName, true);
        list << item->FieldName;
    }
    for (const TSelectItem* item : setup.UnselectedItems())
        show(item->FieldName, false);
    TotalCondIndividuation = list.join(QLatin1Char(','));
    if (!items)
        return;
    if (list.isEmpty()) {
        // No choice at all offers every field the design offers (and stores the empty list).
        const QStringList hidden = FieldListEntries(HiddenGroupFields);
        // The loop above has just switched the unselected fields off. This switches them on again,
        // except those in HiddenGroupFields, which stay as they were left.
        for (int i = 0; i < items->Count(); ++i)
            if (!hidden.contains(items->Item(i).FieldName, Qt::CaseInsensitive))
                items->Item(i).Visible = true;
    }
    GroupChooser->RefreshLists();
}

} // namespace orvia
