#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAX019()
{
    return R"(
table TAX019  communication classes
  ID                  identity
  MessageClsNo        text(20) key
  MessageClsName      text(50)
  MobileMessageMark   bit
  StopUseState        bit default 1
)";
}

} // namespace orvia::schema::account
