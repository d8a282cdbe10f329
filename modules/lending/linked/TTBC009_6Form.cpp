/*
 * Gives the linked return its batch window, its rule and its cost captions on top of the general
 * return form. The batch window is built when first asked for, and NewRule supplies the rule whose
 * mirror shape DoDyOperate uses again to synchronise states after an operation.
 */
#include "modules/lending/linked/TTBC009_6Form.h"

#include "modules/lending/batch/TTBC009_6BatchForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/input/TBillRunReport.h"
#include "modules/lending/linked/TTBC009_6InputRule.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QMenu>

namespace orvia::modules::lending {

TTBC009_6Form::TTBC009_6Form(QWidget* parent) : TTBC009_2Form(TLendReturnKind::Linked(), parent)
{
    TAction* batch = NewMenuActionList()->addAction(QStringLiteral("actBatchAppend"), QStringLiteral("批量新增"));
    batch->OnExecute = [this](TAction*) { BatchForm().ShowModal(); };
    if (QMenu* menu = NewMenu()) menu->addAction(batch);
}

TTBC009_6Form::~TTBC009_6Form() = default;

TTBC009_6BatchForm& TTBC009_6Form::BatchForm()
{
    // The QPointer turns null if the window is destroyed, so the next call builds another. The
    // form is its parent and owns it.
    if (!m_batch) {
        m_batch = new TTBC009_6BatchForm(this);
        // Without the dialog flag a widget with a parent would be embedded in the form instead of
        // opening as its own window.
        m_batch->setWindowFlags(Qt::Dialog);
        m_batch->setDataModule(DataModule());
    }
    return *m_batch;
}

std::unique_ptr<TTBC009_2InputRule> TTBC009_6Form::NewRule()
{
    return std::make_unique<TTBC009_6InputRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail, &datasetResult);
}

void TTBC009_6Form::DataSetOpened(TDataSet& dataSet)
{
    TTBC009_2Form::DataSetOpened(dataSet);
    // The goods come back at what they cost the borrowing company's depot.
    if (&dataSet != &datasetDetail) return;
    // Both cost columns get the same caption; one missing from the data set is skipped.
    for (const char* cost : {"BlnCost", "BlnCost2"})
        if (TField* f = dataSet.FindField(QString::fromLatin1(cost))) f->SetDisplayLabel(QStringLiteral("还入成本"));
}

void TTBC009_6Form::DoDyOperate(TAction* action, const QString& billNos)
{
    // The base may refuse the whole list and simply return; the synchronising below runs in that
    // case too.
    TTBC009_2Form::DoDyOperate(action, billNos);
    // A check, an audit, a pause or their cancels moved the bills' states: each mirror follows its own bill.
    if (DataModule()) TLinkedMirror::SyncStates(DataModule()->DBConn, TTBC009_6InputRule::MirrorShape(), SplitKeys(billNos));
}

} // namespace orvia::modules::lending
