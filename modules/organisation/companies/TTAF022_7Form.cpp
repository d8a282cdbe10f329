/*
 * Binds the shared opening-date form to member TAF022_7, the assets area (资产).
 */
#include "modules/organisation/companies/TTAF022_7Form.h"

namespace orvia::modules::organisation {

TTAF022_7Form::TTAF022_7Form(QWidget* parent) : TOpeningDateForm(*FindOpeningDateMember(u"TAF022_7"), parent) {}

} // namespace orvia::modules::organisation
