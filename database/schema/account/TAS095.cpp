#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The stored drawings of the business flows: the positions, looks, lines and
// explanation texts laid over the objects and operations a flow shows.
const char* TAS095()
{
    return R"(
table TAS095  drawings of the business flows
  FlowFormatNo        text(20) key
  FlowFormatText      memo
)";
}

} // namespace orvia::schema::account
