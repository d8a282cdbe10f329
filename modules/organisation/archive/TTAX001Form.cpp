#include "modules/organisation/archive/TTAX001Form.h"

namespace orvia::modules::organisation {

TTAX001Form::TTAX001Form(QWidget* parent) : TPersonRecordForm(*FindPersonRecordKind(u"TAX001"), parent) {}

} // namespace orvia::modules::organisation
