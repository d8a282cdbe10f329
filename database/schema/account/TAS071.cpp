/*
 * Declares the query conditions of objects, found by ObjectNo. CondNo is the key but not an
 * identity, so whoever inserts a row must supply an unused number. ObjectNo is text here, while
 * TAS067 holds it as int.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS071()
{
    return R"(
table TAS071  registered query conditions of the objects
  shared the query conditions an operator registers on an object's query panel
  ObjectNo            text(20)
  CondNo              int key
  CondName            text(50)
  CondField           text(50)
  GroupNo             text(20)
  GroupType           text(20)
  CondBuildType       text(20)
  AscrpDataTable      text(20)
  OnlyAttribute       bit default 0
  EspecialParame      text(50)
  CondList            text(200)
  CondSn              int
  ObjectKind          int
  index ObjectNo
)";
}

} // namespace orvia::schema::account
