/*
 * Opens the common person record form for the record kind TDB005.
 */
#include "modules/organisation/archive/TTDB005Form.h"

namespace orvia::modules::organisation {

TTDB005Form::TTDB005Form(QWidget* parent) : TPersonRecordForm(*FindPersonRecordKind(u"TDB005"), parent) {}

} // namespace orvia::modules::organisation
