#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The outside data origins (databases of other installations records are taken
// over from). Written through the data server's procedures only; the password of
// an origin never lies in TAF340 (its PassWord stays empty) but sealed in
// TAF340_Credential, which no client reads.
const char* TAF340()
{
    return R"(
table TAF340  outside data origins
  ID                  identity
  DataOriginNo        text(20) key
  OriginDataName      text(50)
  DataOriginServiceName text(100)
  DataOriginSuiteNmName text(100)
  LoginUserName       text(50)
  PassWord            text(200)
  DBType              text(10)
  LoginType           text(10)
  StopUseState        bit default 1
  unique OriginDataName
  unique DataOriginServiceName, DataOriginSuiteNmName

table TAF340_Credential  the origins' passwords, sealed with the data server's key
  DataOriginNo        text(20) key
  Sealed              text(400)
)";
}

} // namespace orvia::schema::account
