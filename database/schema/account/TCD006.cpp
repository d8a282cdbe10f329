#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TCD006()
{
    return R"(
table TCD006  rows that belong to an asset
  ID                  identity
  BankrollID          text(50)
  index BankrollID
)";
}

} // namespace orvia::schema::account
