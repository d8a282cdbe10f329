#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAC011()
{
    return R"(
table TAC011  account types of the cash and bank accounts
  AccountTypeNo       text(20) key
  AccountTypeName     text(100)
)";
}

} // namespace orvia::schema::account
