/*
 * Gives the schema text of the table that says whether a bill may still be printed.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF198()
{
    // The unique pair allows one permit per bill, and a new row admits printing by default.
    return R"(
table TAF198  print permit per bill (AdmissMark 0: no further print admitted)
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  AdmissMark          int default 1
  unique BlKindNo, BlNo
)";
}

} // namespace orvia::schema::account
