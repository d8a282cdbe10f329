/*
 * Lists the tab pages of objects, found by ObjectNo; a page is named by FormsNo and PagesNo
 * together.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS138()
{
    return R"(
table TAS138  tab pages that belong to an object
  ID                  identity
  ObjectNo            int
  FormsNo             text(100)
  PagesNo             text(100)
  index ObjectNo
)";
}

} // namespace orvia::schema::account
