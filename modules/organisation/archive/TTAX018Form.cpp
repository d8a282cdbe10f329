/*
 * Opens the common person record form for the record kind TAX018.
 */
#include "modules/organisation/archive/TTAX018Form.h"

namespace orvia::modules::organisation {

TTAX018Form::TTAX018Form(QWidget* parent) : TPersonRecordForm(*FindPersonRecordKind(u"TAX018"), parent) {}

} // namespace orvia::modules::organisation
