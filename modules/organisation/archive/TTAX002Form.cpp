#include "modules/organisation/archive/TTAX002Form.h"

namespace orvia::modules::organisation {

TTAX002Form::TTAX002Form(QWidget* parent) : TPersonRecordForm(*FindPersonRecordKind(u"TAX002"), parent) {}

} // namespace orvia::modules::organisation
