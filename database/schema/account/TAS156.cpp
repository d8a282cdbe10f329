/*
 * Declares switches that each cover one field everywhere; OutStartState and IfSysContl start at 0,
 * while the other three flags have no default.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS156()
{
    return R"(
table TAS156  unified fields: one switch over the same field wherever it appears
  UnifyFieldNo        text(20) key
  UnifyFieldName      text(100)
  OutStartState       bit default 0
  IfUserCfg           bit
  UserIfStart         bit
  UserDefaultValue    bit
  IfSysContl          bit default 0
)";
}

} // namespace orvia::schema::account
