#include "modules/contracts/lines/TTBF001DetailForm.h"

namespace orvia::modules::contracts {

TTBF001DetailForm::TTBF001DetailForm(QWidget* parent)
    : TContractPlanTab({"TBF001DetailForm", QStringLiteral("付款"), QStringLiteral("VBF001"), "PaySum", "UnPaySum", {"201", "203", "204", "263"}}, parent)
{
}

TTBF001DetailForm::~TTBF001DetailForm() = default;

} // namespace orvia::modules::contracts
