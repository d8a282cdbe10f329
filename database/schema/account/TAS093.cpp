/*
 * Records which operation makes one object's bills from another's; ObjectNo is not unique, so an
 * object can have several sources.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS093()
{
    return R"(
table TAS093  bills of one object made from the bills of another, by an operation
  ID                  identity
  ObjectNo            int
  HandleNo            text(20)
  ParentBlNo          int
  index ObjectNo
)";
}

} // namespace orvia::schema::account
