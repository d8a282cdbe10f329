/*
 * Binds the shared opening-date form to member TAF022_4, the ledger (总账).
 */
#include "modules/organisation/companies/TTAF022_4Form.h"

namespace orvia::modules::organisation {

TTAF022_4Form::TTAF022_4Form(QWidget* parent) : TOpeningDateForm(*FindOpeningDateMember(u"TAF022_4"), parent) {}

} // namespace orvia::modules::organisation
