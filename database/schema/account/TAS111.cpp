/*
 * Declares data schemes per bill kind; the tables a scheme covers sit in one text of at most 500
 * characters, and ScriptVersion starts at 1.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS111()
{
    return R"(
table TAS111  prepared data schemes offered per bill kind
  ID                  identity
  PrePareProjNo       text(20)
  PrepareProjName     text(100)
  EditionName         text(100)
  RelevancyBlKindNo   text(30)
  RelevancyDataTableList text(500)
  ScriptVersion       int default 1
  OutMark             bit default 0
  index RelevancyBlKindNo
)";
}

} // namespace orvia::schema::account
