/*
 * Binds the shared opening-date form to member TAF022_5, the payout area (支出).
 */
#include "modules/organisation/companies/TTAF022_5Form.h"

namespace orvia::modules::organisation {

TTAF022_5Form::TTAF022_5Form(QWidget* parent) : TOpeningDateForm(*FindOpeningDateMember(u"TAF022_5"), parent) {}

} // namespace orvia::modules::organisation
