/*
 * Names the user configurations that TAS110 refers to by CfgNo.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS109()
{
    return R"(
table TAS109  user configurations
  CfgNo               text(30) key
  CfgName             text(100)
)";
}

} // namespace orvia::schema::account
