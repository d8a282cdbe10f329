#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAD041()
{
    return R"(
table TAD041  asset classes: a tree by ParentTypeNo
  BankrollTypeNo      text(20) key
  BankrollTypeName    text(100)
  ParentTypeNo        text(20)
  NoPath              text(400)
  Sn                  int
  StopUseState        bit default 1
)";
}

} // namespace orvia::schema::account
