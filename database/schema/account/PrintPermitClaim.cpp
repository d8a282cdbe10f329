/*
 * Returns the schema text of one table of claim rows; its ClaimKey index is not unique, so rows
 * can share a key.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* PrintPermitClaim()
{
    return R"(
table PrintPermitClaim  print permits taken by a print job that has not ended yet
  ID                  identity
  ClaimKey            text(40)
  LoginID             int
  BlKindNo            text(30)
  BlNo                text(30)
  PriorMark           int
  index ClaimKey
)";
}

} // namespace orvia::schema::account
