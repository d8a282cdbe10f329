/*
 * Holds the functions that TAS116 to TAS120 refer to by FunctionNo. UserIfStart and OutStartState
 * are separate flags, both 0 by default, while IfUserCfg has no default here, unlike in TAS114.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS115()
{
    return R"(
table TAS115  function states
  FunctionNo          text(20) key
  FunctionName        text(100)
  StopUseState        bit default 0
  UserIfStart         bit default 0
  ObjectNo            int
  IfUserCfg           bit
  AdmissCfgFunctionMark bit
  OutStartState       bit default 0
  FunctionDescr       text(500)
  FunctionType        text(10)
  StartType           int
  ContlTypeProjList   text(500)
  ContlSysFunctionNo  text(20)
  ListSn              int
)";
}

} // namespace orvia::schema::account
