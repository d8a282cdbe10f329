/*
 * Runs the shared code table form on TAX009, saved under EmpCodeRecord.
 */
#include "modules/organisation/hrcodes/TTAX009Form.h"

namespace orvia::modules::organisation {

TTAX009Form::TTAX009Form(QWidget* parent) : THrCodeTableForm(*FindHrCodeTable(u"TAX009"), parent) {}

} // namespace orvia::modules::organisation
