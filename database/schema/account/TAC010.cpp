#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAC010()
{
    return R"(
table TAC010  keepers of cash and bank accounts
  ID                  identity
  AccountNo           text(20)
  EmpNo               text(20)
  ContlMark           bit default 0
  index AccountNo
  index EmpNo
)";
}

} // namespace orvia::schema::account
