/*
 * Binds the shared opening-date form to member TAF022_6, the production area (生产).
 */
#include "modules/organisation/companies/TTAF022_6Form.h"

namespace orvia::modules::organisation {

TTAF022_6Form::TTAF022_6Form(QWidget* parent) : TOpeningDateForm(*FindOpeningDateMember(u"TAF022_6"), parent) {}

} // namespace orvia::modules::organisation
