#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TOP006()
{
    return R"(
table TOP006  procedures and the products customers bring in (CustProPrdType 1)
  CustProPrdNo        text(20) key
  CustProPrdCode      text(50)
  CustProPrdName      text(200)
  CustProPrdType      int default 0
  CustProPrdClsNo     text(20)
  ListSn              int
  StopUseState        bit default 1
)";
}

} // namespace orvia::schema::account
