/*
 * Declares the page operations operators hold, one a row. A page is named by ObjectNo and
 * SepPagesNo together, as in TAQ020.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAQ016()
{
    return R"(
table TAQ016  page rights: operations of detail pages held by operators
  ID                  identity
  LoginID             int
  ObjectNo            int
  SepPagesNo          text(20)
  HandleNo            text(20)
  index LoginID, ObjectNo
)";
}

} // namespace orvia::schema::account
