/*
 * Assigns the configurations of TAS109 to bill kinds; one is not in use until IfStartUserCfg is
 * set, as it defaults to 0.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS110()
{
    return R"(
table TAS110  the user configurations of bill kinds, each in use or not
  ID                  identity
  CfgNo               text(30)
  BlKindNo            text(30)
  IfStartUserCfg      bit default 0
  index BlKindNo
)";
}

} // namespace orvia::schema::account
