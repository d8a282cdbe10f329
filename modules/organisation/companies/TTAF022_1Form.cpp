/*
 * Binds the shared opening-date form to member TAF022_1, the business area (业务).
 */
#include "modules/organisation/companies/TTAF022_1Form.h"

namespace orvia::modules::organisation {

TTAF022_1Form::TTAF022_1Form(QWidget* parent) : TOpeningDateForm(*FindOpeningDateMember(u"TAF022_1"), parent) {}

} // namespace orvia::modules::organisation
