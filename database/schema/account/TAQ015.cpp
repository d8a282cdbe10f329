/*
 * Declares which operations a detail page offers. TAQ016 uses the same object, page and operation
 * numbers to record who holds them.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAQ015()
{
    return R"(
table TAQ015  operations that the detail pages of objects offer
  ID                  identity
  ObjectNo            int
  SepPagesNo          text(20)
  HandleNo            text(20)
  ListNo              int
  index ObjectNo
)";
}

} // namespace orvia::schema::account
