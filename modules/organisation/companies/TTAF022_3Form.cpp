/*
 * Binds the shared opening-date form to member TAF022_3, the current accounts (往来).
 */
#include "modules/organisation/companies/TTAF022_3Form.h"

namespace orvia::modules::organisation {

TTAF022_3Form::TTAF022_3Form(QWidget* parent) : TOpeningDateForm(*FindOpeningDateMember(u"TAF022_3"), parent) {}

} // namespace orvia::modules::organisation
