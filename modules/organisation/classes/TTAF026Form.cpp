/*
 * Builds the class tree that FindClassTree registers under TAF026, which must exist.
 */
#include "modules/organisation/classes/TTAF026Form.h"

namespace orvia::modules::organisation {

TTAF026Form::TTAF026Form(QWidget* parent) : TClassTreeForm(*FindClassTree(u"TAF026"), parent) {}

} // namespace orvia::modules::organisation
