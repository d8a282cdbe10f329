/*
 * Builds the class tree that FindClassTree registers under TAF028, which must exist.
 */
#include "modules/organisation/classes/TTAF028Form.h"

namespace orvia::modules::organisation {

TTAF028Form::TTAF028Form(QWidget* parent) : TClassTreeForm(*FindClassTree(u"TAF028"), parent) {}

} // namespace orvia::modules::organisation
