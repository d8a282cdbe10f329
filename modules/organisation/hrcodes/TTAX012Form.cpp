/*
 * Runs the shared code table form on TAX012, with its spelled-out entry.
 */
#include "modules/organisation/hrcodes/TTAX012Form.h"

namespace orvia::modules::organisation {

TTAX012Form::TTAX012Form(QWidget* parent) : THrCodeTableForm(*FindHrCodeTable(u"TAX012"), parent) {}

} // namespace orvia::modules::organisation
