/*
 * Opens the common person record form for the record kind TDB003.
 */
#include "modules/organisation/archive/TTDB003Form.h"

namespace orvia::modules::organisation {

TTDB003Form::TTDB003Form(QWidget* parent) : TPersonRecordForm(*FindPersonRecordKind(u"TDB003"), parent) {}

} // namespace orvia::modules::organisation
