/*
 * Binds the shared opening-date form to member TAF022_2, the money area (资金).
 */
#include "modules/organisation/companies/TTAF022_2Form.h"

namespace orvia::modules::organisation {

TTAF022_2Form::TTAF022_2Form(QWidget* parent) : TOpeningDateForm(*FindOpeningDateMember(u"TAF022_2"), parent) {}

} // namespace orvia::modules::organisation
