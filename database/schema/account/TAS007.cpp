/*
 * Declares configuration entries as long texts. CfgNo is the key, so a change updates the entry's
 * row.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS007()
{
    return R"(
table TAS007  configuration texts
  CfgNo               text(100) key
  CfgText             memo
  Exp                 text(200)
)";
}

} // namespace orvia::schema::account
