#include "modules/lending/linked/TTBC009_6Form.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/lending/linked/TTBC009_6InputRule.h"

namespace orvia::modules::lending {

TTBC009_6Form::TTBC009_6Form(QWidget* parent) : TTBC009_2Form(TLendReturnKind::Linked(), parent) {}

std::unique_ptr<TTBC009_2InputRule> TTBC009_6Form::NewRule()
{
    return std::make_unique<TTBC009_6InputRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail, &datasetResult);
}

} // namespace orvia::modules::lending
