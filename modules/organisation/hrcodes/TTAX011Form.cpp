/*
 * Runs the shared code table form on TAX011, an HR_PLAIN entry.
 */
#include "modules/organisation/hrcodes/TTAX011Form.h"

namespace orvia::modules::organisation {

TTAX011Form::TTAX011Form(QWidget* parent) : THrCodeTableForm(*FindHrCodeTable(u"TAX011"), parent) {}

} // namespace orvia::modules::organisation
