/*
 * Runs the shared code table form on TAX014, an HR_PLAIN entry.
 */
#include "modules/organisation/hrcodes/TTAX014Form.h"

namespace orvia::modules::organisation {

TTAX014Form::TTAX014Form(QWidget* parent) : THrCodeTableForm(*FindHrCodeTable(u"TAX014"), parent) {}

} // namespace orvia::modules::organisation
