/*
 * Returns the declaration of a flat list of rebate types, which are in use unless saved otherwise.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF109()
{
    return R"(
table TAF109  rebate types
  ID                  identity
  RtnTypeNo           text(20) key
  RtnTypeName         text(50)
  RtnTypeCode         text(20)
  StopUseState        bit default 1
)";
}

} // namespace orvia::schema::account
