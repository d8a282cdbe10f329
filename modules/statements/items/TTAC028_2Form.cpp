/*
 * Binds the shared item window to object 2015, with TAC028_2 for both of its codes.
 */
#include "modules/statements/items/TTAC028_2Form.h"

namespace orvia::modules::statements {

TTAC028_2Form::TTAC028_2Form(QWidget* parent) : TFinaceReportSetForm(2015, QStringLiteral("TAC028_2"), QStringLiteral("TAC028_2"), parent)
{
    setObjectName(QStringLiteral("TAC028_2Form"));
}

} // namespace orvia::modules::statements
