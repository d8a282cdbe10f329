/*
 * The shared class tree form bound to the TAF024 table row.
 */
#include "modules/organisation/classes/TTAF024Form.h"

namespace orvia::modules::organisation {

TTAF024Form::TTAF024Form(QWidget* parent) : TClassTreeForm(*FindClassTree(u"TAF024"), parent) {}

} // namespace orvia::modules::organisation
