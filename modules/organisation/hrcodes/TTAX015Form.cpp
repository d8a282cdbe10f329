/*
 * Runs the shared code table form on TAX015, an HR_PLAIN entry.
 */
#include "modules/organisation/hrcodes/TTAX015Form.h"

namespace orvia::modules::organisation {

TTAX015Form::TTAX015Form(QWidget* parent) : THrCodeTableForm(*FindHrCodeTable(u"TAX015"), parent) {}

} // namespace orvia::modules::organisation
