#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TOP011()
{
    return R"(
table TOP011  classes of the products customers bring in: a tree by ParentClsNo
  CustProPrdClsNo     text(20) key
  CustProPrdClsName   text(100)
  ParentClsNo         text(20)
  NoPath              text(400)
  ListSn              int
)";
}

} // namespace orvia::schema::account
