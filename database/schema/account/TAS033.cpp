/*
 * Declares one row of switches per bill kind. All five default to 0, so a level is needed only
 * once it is switched on.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS033()
{
    return R"(
table TAS033  check and audit levels per bill kind
  BlKindNo            text(30) key
  IFNeedCheck         bit default 0
  IfNeedAudit         bit default 0
  IfNeedAudit2        bit default 0
  IfNeedAudit3        bit default 0
  IfNeedClose         bit default 0
)";
}

} // namespace orvia::schema::account
