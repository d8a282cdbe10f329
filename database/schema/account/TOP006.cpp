/*
 * Supplies the schema text of table TOP006, where PrdTypeNo keeps two sorts of record apart under
 * one key, CustProPrdNo.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TOP006()
{
    // A row inserted without PrdTypeNo counts as a procedure.
    return R"(
table TOP006  procedures (PrdTypeNo 0) and the products customers bring in (PrdTypeNo 1), by class of TOP011 and customer
  CustProPrdNo        text(20) key
  CustProPrdCode      text(50)
  CustProPrdName      text(200)
  PrdTypeNo           int default 0
  PrdClsNo            text(20)
  CustNo              text(20)
  ListSn              int
  StopUseState        bit default 1
)";
}

} // namespace orvia::schema::account
