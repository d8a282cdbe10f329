/*
 * Opens the common person record form for the record kind TAX005.
 */
#include "modules/organisation/archive/TTAX005Form.h"

namespace orvia::modules::organisation {

TTAX005Form::TTAX005Form(QWidget* parent) : TPersonRecordForm(*FindPersonRecordKind(u"TAX005"), parent) {}

} // namespace orvia::modules::organisation
