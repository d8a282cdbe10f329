#include "modules/organisation/hrcodes/TTAX007Form.h"

namespace orvia::modules::organisation {

TTAX007Form::TTAX007Form(QWidget* parent) : THrCodeTableForm(*FindHrCodeTable(u"TAX007"), parent) {}

} // namespace orvia::modules::organisation
