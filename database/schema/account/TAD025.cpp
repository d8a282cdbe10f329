#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The ways a return visit is made.
const char* TAD025()
{
    return R"(
table TAD025  return-visit types
  ID                  identity
  ResponseTypeNo      text(20) key  "回访方式编号"
  ResponseTypeName    text(50)  "回访方式"
  StopUseState        bit default 1
)";
}

} // namespace orvia::schema::account
