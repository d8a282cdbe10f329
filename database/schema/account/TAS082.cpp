/*
 * Declares configuration projects by CfgProjNo; StartState has no default, so whoever inserts a
 * row should set it.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS082()
{
    return R"(
table TAS082  configuration projects and whether each is started
  ID                  identity
  CfgProjNo           text(50) key
  CfgProjName         text(100)
  StartState          bit
)";
}

} // namespace orvia::schema::account
