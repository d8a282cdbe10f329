/*
 * Shows the posts and adds an action that opens the sort dialog and then reloads the list.
 * SetPope, DataSetOpened and ResultSorted each adjust what the shared form does: rights, the
 * hidden order column and the sort by name.
 */
#include "modules/organisation/hrcodes/TTAX007Form.h"

#include "modules/organisation/hrcodes/TTAX007_5DlgForm.h"

#include "platform/interfaces/Rights.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"

namespace orvia::modules::organisation {

TTAX007Form::TTAX007Form(QWidget* parent) : THrCodeTableForm(*FindHrCodeTable(u"TAX007"), parent)
{
    TAction* sort = ActionList()->addAction(QStringLiteral("mniSetListSn"), QStringLiteral("排序"), -1);
    sort->OnExecute = [this](TAction*) { mniSetListSnClick(); };
    if (ResultGrid()) ResultGrid()->addAction(sort);
    hideUnoffered();
}

void TTAX007Form::hideUnoffered()
{
    KeepHidden({"actPrinter", "ActMenuPrint", "actPreview", "actPrintDesign", "ActPrintAdmiss", "actExamine"});
}

void TTAX007Form::DataSetOpened(TDataSet& dataSet)
{
    THrCodeTableForm::DataSetOpened(dataSet);
    // The display order is kept in the sort dialog, not shown in the list.
    if (&dataSet == &datasetResult) HideResultColumn(QStringLiteral("ListSn"));
}

// The data module and ObjectNo must be set before Open, which reads through the module; Save uses
// both.
void TTAX007Form::mniSetListSnClick()
{
    TTAX007_5DlgForm dialog(this);
    dialog.setDataModule(DataModule());
    dialog.ObjectNo = ObjectNo;
    dialog.Open();
    const int result = RunSortDialog ? RunSortDialog(dialog) : dialog.ShowModal();
    // Reads all posts, whatever condition the list had before.
    if (result == mrOk) Query(QStringLiteral("1=1"));
}

// Tagging every action wipes the hidden tags, so hideUnoffered must follow it. Start and stop are
// shown last, after the base has applied its rights.
void TTAX007Form::SetPope()
{
    for (TAction* a : ActionList()->actions()) a->setTag(TagNoRightNeeded);
    hideUnoffered();
    THrCodeTableForm::SetPope();
    for (const char* name : {"actSetStart", "actSetStop"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setVisible(true);
}

void TTAX007Form::ResultSorted()
{
    // The posts' names show in their display order.
    if (datasetResult.Sort().startsWith(QStringLiteral("PostName"), Qt::CaseInsensitive)) datasetResult.SetSort(QStringLiteral("ListSn ASC"));
}

} // namespace orvia::modules::organisation
