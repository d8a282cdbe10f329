/*
 * Builds the class tree that FindClassTree registers under TAX041, which must exist.
 */
#include "modules/organisation/classes/TTAX041Form.h"

namespace orvia::modules::organisation {

TTAX041Form::TTAX041Form(QWidget* parent) : TClassTreeForm(*FindClassTree(u"TAX041"), parent) {}

} // namespace orvia::modules::organisation
