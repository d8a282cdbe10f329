#include "modules/organisation/employees/TTAF074Form.h"

namespace orvia::modules::organisation {

TTAF074Form::TTAF074Form(QWidget* parent) : TTAF074_ERPForm(Edition::Hr, parent) { setObjectName(QStringLiteral("TAF074Form")); }

} // namespace orvia::modules::organisation
