/*
 * Declares the detail pages under ObjectNo and SepPagesNo, the pair by which TAQ015 and TAQ016
 * refer to a page.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAQ020()
{
    return R"(
table TAQ020  detail pages of objects that carry page rights
  ID                  identity
  ObjectNo            int
  SepPagesNo          text(20)
  SepPagesName        text(50)
  ListNo              int
  index ObjectNo
)";
}

} // namespace orvia::schema::account
