/*
 * Declares the system switches by CfgNo; each value is kept as text whatever its CfgType, and
 * AdmissCfgFunctionMark is the one flag without a default.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS114()
{
    return R"(
table TAS114  system switches
  CfgNo               text(50) key
  CfgValue            text(100)
  StopUseState        bit default 0
  OutStartState       bit default 0
  IfUserCfg           bit default 0
  CfgType             int
  Exp                 text(40)
  CfgName             text(100)
  AdmissCfgFunctionMark bit
)";
}

} // namespace orvia::schema::account
