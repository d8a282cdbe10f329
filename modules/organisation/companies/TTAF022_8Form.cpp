/*
 * Binds the shared opening-date form to member TAF022_8, whose lookup must succeed.
 */
#include "modules/organisation/companies/TTAF022_8Form.h"

namespace orvia::modules::organisation {

TTAF022_8Form::TTAF022_8Form(QWidget* parent) : TOpeningDateForm(*FindOpeningDateMember(u"TAF022_8"), parent) {}

} // namespace orvia::modules::organisation
