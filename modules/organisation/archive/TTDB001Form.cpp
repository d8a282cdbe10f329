/*
 * Opens the common person record form for the record kind TDB001.
 */
#include "modules/organisation/archive/TTDB001Form.h"

namespace orvia::modules::organisation {

TTDB001Form::TTDB001Form(QWidget* parent) : TPersonRecordForm(*FindPersonRecordKind(u"TDB001"), parent) {}

} // namespace orvia::modules::organisation
