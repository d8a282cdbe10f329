#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The outside web sites documents are published to. Their passwords never
// lie here (Netpassword stays empty) but sealed in TAM004_Credential, which
// only the data server reads: the server runs the uploads.
const char* TAM004()
{
    return R"(
table TAM004  outside web sites documents are published to
  NetNo               text(20) key
  NetName             text(100) "网站名称"
  NetURLAddress       text(300) "网站地址"
  NetUser             text(50) "用户名"
  Netpassword         text(200)

table TAM004_Credential  the web sites' passwords, sealed with the data server's key
  NetNo               text(20) key
  Sealed              text(400)
)";
}

} // namespace orvia::schema::account
