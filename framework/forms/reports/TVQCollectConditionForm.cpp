/*
 * Hosts a group-level chooser in a dialog and lets the user configure the fields it offers. The
 * opener sets the public fields and puts the chooser into ChooserHost before showing; FormShow
 * then finds it among the children. A confirmed set-up is reported through ChangedSetup and
 * TotalCondIndividuation.
 */
#include "framework/forms/reports/TVQCollectConditionForm.h"

#include "framework/controls/TSelectItems.h"
#include "framework/forms/reports/TCollectConSettingForm.h"
#include "framework/forms/reports/TFrameSelectBox.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

TVQCollectConditionForm::TVQCollectConditionForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TVQCollectConditionForm"));
    setCaption(QStringLiteral("汇总条件选择窗"));
    ChooserHost = new QVBoxLayout(ClientArea());
    ChooserHost->setContentsMargins(0, 0, 0, 0);
    CfgConBtn = AddButton(QStringLiteral("CfgConBtn"), QStringLiteral("配置汇总条件"));
    CfgConBtn->setToolTip(QStringLiteral("配置汇总条件"));
    connect(CfgConBtn, &QPushButton::clicked, this, [this] { CfgConBtnClick(); });
    OKBtn = AddButton(QStringLiteral("OKBtn"), QStringLiteral("确定"));
    connect(OKBtn, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    resize(552, 204 + 40);
}

// Defined here, where the set-up form's type is complete, as the unique_ptr needs it for deletion.
TVQCollectConditionForm::~TVQCollectConditionForm() = default;

void TVQCollectConditionForm::FormShow()
{
    TvqDialog::FormShow();
    GroupChooser = findChild<TFrameSelectBox*>();
    // Reset on each showing, so it speaks only of the present one.
    ChangedSetup = false;
    if (!GroupChooser)
        return;
    if (GroupChooser->lbUnselect->count() > 0) {
        GroupChooser->lbUnselect->setCurrentRow(0);
        GroupChooser->lbUnselect->item(0)->setSelected(true);
    }
    for (QListWidget* list : {GroupChooser->lbUnselect, GroupChooser->lbSelected, GroupChooser->clbLevel})
        list->setFixedHeight(140);
}

void TVQCollectConditionForm::CfgConBtnClick()
{
    // The set-up form is created once and reused, so later changes to the fields copied here do
    // not reach it. Only the conditions are passed anew on each click.
    if (!m_setup) {
        m_setup = std::make_unique<TCollectConSettingForm>(this);
        m_setup->setDataModule(DataModule());
        m_setup->ObjectNo = ObjectNo;
        m_setup->GroupChooser = GroupChooser ? GroupChooser : findChild<TFrameSelectBox*>();
        m_setup->GroupItems = GroupItems;
        m_setup->CanConfigure = CanConfigure;
        m_setup->HiddenGroupFields = HiddenGroupFields;
    }
    m_setup->SetConditions(TotalCondIndividuation);
    if ((RunSetup ? RunSetup(*m_setup) : m_setup->ShowModal()) != mrOk)
        return;
    TotalCondIndividuation = m_setup->TotalCondIndividuation;
    ChangedSetup = true;
    TSelectItems* items = m_setup->GroupChooser ? m_setup->GroupChooser->GetItems() : nullptr;
    if (UseLayoutFields && items) {
        // Commas on both ends make the search match whole names: in ",A1,B2," the field "B2" is
        // found but "B" is not. Fields outside the layout are hidden; none is made visible.
        const QString layout = QLatin1Char(',') + LayoutGroupFields + QLatin1Char(',');
        for (int i = 0; i < items->Count(); ++i) {
            TSelectItem& item = items->Item(i);
            if (item.Visible && !layout.contains(QLatin1Char(',') + item.FieldName + QLatin1Char(',')))
                item.Visible = false;
        }
        m_setup->GroupChooser->RefreshLists();
    }
}

} // namespace orvia
