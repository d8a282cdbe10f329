#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF067()
{
    return R"(
table TAF067  product classes: a tree by ParentClsNo with the path of class numbers
  ClsNo               text(20) key
  ClsCode             text(20)
  ClsName             text(100)
  ParentClsNo         text(20)
  NoPath              text(400)
  ListSn              int
  StopUseState        bit default 1
  index ParentClsNo
)";
}

} // namespace orvia::schema::account
