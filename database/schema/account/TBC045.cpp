#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Contract forms, a plain code table.
const char* TBC045()
{
    return R"(
table TBC045  contract forms
  ID                  identity
  ContractTypeNo      text(20) key
  ContractTypeCode    text(20)
  ContractTypeName    text(100)
  StopUseState        bit default 1
)";
}

} // namespace orvia::schema::account
