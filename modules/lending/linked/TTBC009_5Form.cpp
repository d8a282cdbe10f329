#include "modules/lending/linked/TTBC009_5Form.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/lending/linked/TTBC009_5Rule.h"

namespace orvia::modules::lending {

TTBC009_5Form::TTBC009_5Form(QWidget* parent) : TTBC009Form(TLendOutKind::Linked(), parent) {}

std::unique_ptr<TTBC009InputRule> TTBC009_5Form::NewRule()
{
    return std::make_unique<TTBC009_5Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail, &datasetResult);
}

} // namespace orvia::modules::lending
