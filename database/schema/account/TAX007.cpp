/*
 * Declares the posts with PostNo as the key; name and code must each be unique too, while ListSn
 * may repeat.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAX007()
{
    return R"(
table TAX007  posts
  ID                  identity
  PostNo              text(20) key  "职位(岗位)编码"
  PostName            text(50)  "职位(岗位)名称"
  PostCode            text(20)  "职位(岗位)助记码"
  StopUseState        bit default 1
  ListSn              int
  unique PostName
  unique PostCode
)";
}

} // namespace orvia::schema::account
