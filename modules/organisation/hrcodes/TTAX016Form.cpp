/*
 * Runs the shared code table form on TAX016, whose in-use column is Start1State.
 */
#include "modules/organisation/hrcodes/TTAX016Form.h"

namespace orvia::modules::organisation {

TTAX016Form::TTAX016Form(QWidget* parent) : THrCodeTableForm(*FindHrCodeTable(u"TAX016"), parent) {}

} // namespace orvia::modules::organisation
