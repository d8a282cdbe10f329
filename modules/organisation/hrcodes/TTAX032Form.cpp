/*
 * Opens the shared code table form on the entry for TAX032.
 */
#include "modules/organisation/hrcodes/TTAX032Form.h"

namespace orvia::modules::organisation {

TTAX032Form::TTAX032Form(QWidget* parent) : THrCodeTableForm(*FindHrCodeTable(u"TAX032"), parent) {}

} // namespace orvia::modules::organisation
