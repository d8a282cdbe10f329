#include "modules/organisation/archive/TTAX003Form.h"

namespace orvia::modules::organisation {

TTAX003Form::TTAX003Form(QWidget* parent) : TPersonRecordForm(*FindPersonRecordKind(u"TAX003"), parent) {}

} // namespace orvia::modules::organisation
