/*
 * Runs the shared code table form on TAX008, saved under its own kind.
 */
#include "modules/organisation/hrcodes/TTAX008Form.h"

namespace orvia::modules::organisation {

TTAX008Form::TTAX008Form(QWidget* parent) : THrCodeTableForm(*FindHrCodeTable(u"TAX008"), parent) {}

} // namespace orvia::modules::organisation
