/*
 * Declares the log of checks and audits, one operation a row. The index on kind and number finds a
 * bill's entries; ID tells them apart.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS034()
{
    return R"(
table TAS034  check and audit operation log
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  HandleNo            text(20)
  BlProcStateNo       text(10)
  AffirmManNo         text(20)
  AffirmTime          datetime
  AffirmNotion        memo
  index BlKindNo, BlNo
)";
}

} // namespace orvia::schema::account
