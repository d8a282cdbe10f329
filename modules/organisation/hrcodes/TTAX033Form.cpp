/*
 * Hands the shared form the TAX033 entry, which the lookup must find.
 */
#include "modules/organisation/hrcodes/TTAX033Form.h"

namespace orvia::modules::organisation {

TTAX033Form::TTAX033Form(QWidget* parent) : THrCodeTableForm(*FindHrCodeTable(u"TAX033"), parent) {}

} // namespace orvia::modules::organisation
