#include "modules/lending/linked/TTBC009_5Form.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/input/TBillRunReport.h"
#include "modules/lending/linked/TTBC009_5Rule.h"

namespace orvia::modules::lending {

TTBC009_5Form::TTBC009_5Form(QWidget* parent) : TTBC009Form(TLendOutKind::Linked(), parent) {}

std::unique_ptr<TTBC009InputRule> TTBC009_5Form::NewRule()
{
    return std::make_unique<TTBC009_5Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail, &datasetResult);
}

void TTBC009_5Form::DoDyOperate(TAction* action, const QString& billNos)
{
    TTBC009Form::DoDyOperate(action, billNos);
    // A check, an audit, a pause or their cancels moved the bills' states: each mirror follows its own bill.
    if (DataModule()) TLinkedMirror::SyncStates(DataModule()->DBConn, TTBC009_5Rule::MirrorShape(), SplitKeys(billNos));
}

} // namespace orvia::modules::lending
