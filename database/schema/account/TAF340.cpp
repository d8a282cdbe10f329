#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The outside data origins (databases of other installations records are taken over from).
const char* TAF340()
{
    return R"(
table TAF340  outside data origins
  ID                  identity
  DataOriginNo        text(20) key
  DataOriginServiceName text(100)
  DataOriginSuiteNmName text(100)
  LoginUserName       text(50)
  PassWord            text(200)
  DBType              text(10)
  LoginType           text(10)
  StopUseState        bit default 1
)";
}

} // namespace orvia::schema::account
