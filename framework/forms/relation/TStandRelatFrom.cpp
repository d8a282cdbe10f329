/*
 * Drives a two-list relation form through browsing, adding and removing, and decides which rows
 * each list holds. An edit command switches the mode and then calls LoadLists, which stores the
 * direction in View and picks its queries by Mode, so the mode has to change first. Save and
 * cancel reload with the View of the edit that just ended.
 */
#include "framework/forms/relation/TStandRelatFrom.h"

#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QBoxLayout>

namespace orvia {

TStandRelatFrom::TStandRelatFrom(QWidget* parent) : TSimpleRelatFrom(parent)
{
    ActUnEdit = ActionList1->addAction(QStringLiteral("ActUnEdit"), QStringLiteral("取消更改"));
    ActUnEdit->OnExecute = [this](TAction*) { ActUnEditExecute(); };
    auto* button = new TToolButton(ButtonPanel());
    button->setObjectName(QStringLiteral("BitBtn3"));
    button->setAction(ActUnEdit);
    button->setFixedSize(80, 20);
    // Between "更改" and "确定"; the row is right-aligned by the stretch before it.
    auto* layout = static_cast<QBoxLayout*>(ButtonPanel()->layout());
    // The cast is unchecked, so the button panel has to keep a box layout. The stretch counts as
    // an item too.
    layout->insertWidget(2, button);
}

void TStandRelatFrom::InitRelation()
{
    TSimpleRelatFrom::InitRelation();
    View = 0;
}

void TStandRelatFrom::SetEditMode(uint8_t mode)
{
    TSimpleRelatFrom::SetEditMode(mode);
    if (mode > 1) return;
    const bool editing = mode == 1;
    // Closing is not offered while an edit is open.
    for (TAction* a : {ActEdit, ActUnEdit, ActClose})
        if (a) a->setEnabled(!editing);
}

void TStandRelatFrom::loadBrowseLists()
{
    const QString sql = GetSourceSQL();
    const QString order = GetOrderBy();
    const QString fields = GetVisibleFields();
    LoadRelationList(AllDataSet, sql, order, fields, GetCandidateWhere());
    LoadRelationList(SelDataSet, sql, order, fields, GetSelectedWhere());
}

void TStandRelatFrom::loadEditCandidates()
{
    LoadRelationList(AllDataSet, SourceSQL, GetOrderBy(), VisibleFields,
                     View != 0 ? GetSelectedWhere() : GetCandidateWhere());
}

void TStandRelatFrom::LoadLists(uint8_t view)
{
    WaitCursor wait;
    // Stored before any query runs, because loadEditCandidates reads View to choose its where
    // clause.
    View = view;
    if (Mode != 1) {
        loadBrowseLists();
    } else if (CanShowRelated()) {
        loadEditCandidates();
        // 1=2 holds for no row, so the chosen list is opened but empty.
        LoadRelationList(SelDataSet, SourceSQL, GetOrderBy(), VisibleFields, QStringLiteral("1=2"));
    }
}

// During an edit only the candidates are read again; the rows chosen so far stay in SelDataSet.
void TStandRelatFrom::RefreshCandidates()
{
    WaitCursor wait;
    if (Mode == 0)
        loadBrowseLists();
    else if (Mode == 1)
        loadEditCandidates();
}

void TStandRelatFrom::ActEditExecute()
{
    TSimpleRelatFrom::ActEditExecute();
    LoadLists(0);
    ActUnEdit->setEnabled(false);
}

void TStandRelatFrom::ActUnEditExecute()
{
    SetEditMode(1);
    LoadLists(1);
    ActEdit->setEnabled(false);
}

void TStandRelatFrom::ActCancelExecute()
{
    if (SelDataSet.Active() && !SelDataSet.IsEmpty()) ActDelAllExecute();
    TSimpleRelatFrom::ActCancelExecute();
    LoadLists(View);
}

void TStandRelatFrom::ActOkExecute()
{
    // Exactly 500 rows are saved without asking, 501 bring up the question, with No as the default
    // button.
    if (SelDataSet.Active() && SelDataSet.RecordCount() > LargeSaveRows && ConfirmLargeSave()
        && MessageBox(this, QStringLiteral("已选数据的记录数大于500，有可能导致保存失败，是否继续？"), QStringLiteral("提示"),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
               != IDYES)
        return;
    // A failed save returns here, before the mode and the lists are reset, so the edit stays open.
    if (!SaveRelation()) return;
    SetEditMode(0);
    LoadLists(View);
    clearKeyLists();
}

} // namespace orvia
