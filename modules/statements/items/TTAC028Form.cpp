/*
 * Adds no behaviour of its own: it fixes object, kind and items code for the base.
 */
#include "modules/statements/items/TTAC028Form.h"

namespace orvia::modules::statements {

TTAC028Form::TTAC028Form(QWidget* parent) : TFinaceReportSetForm(2013, QStringLiteral("TAC028"), QStringLiteral("TAC028_1"), parent)
{
    setObjectName(QStringLiteral("TAC028Form"));
}

} // namespace orvia::modules::statements
