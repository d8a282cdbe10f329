/*
 * Runs the shared code table form on TAX013, an HR_PLAIN entry.
 */
#include "modules/organisation/hrcodes/TTAX013Form.h"

namespace orvia::modules::organisation {

TTAX013Form::TTAX013Form(QWidget* parent) : THrCodeTableForm(*FindHrCodeTable(u"TAX013"), parent) {}

} // namespace orvia::modules::organisation
