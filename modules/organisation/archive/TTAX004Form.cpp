/*
 * Opens the common person record form for the record kind TAX004.
 */
#include "modules/organisation/archive/TTAX004Form.h"

namespace orvia::modules::organisation {

TTAX004Form::TTAX004Form(QWidget* parent) : TPersonRecordForm(*FindPersonRecordKind(u"TAX004"), parent) {}

} // namespace orvia::modules::organisation
