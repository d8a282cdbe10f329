/*
 * Supplies the schema text of the class table TOP011, whose ClsNo is the key.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TOP011()
{
    return R"(
table TOP011  classes of the products customers bring in: one flat list
  ClsNo               text(20) key
  ClsName             text(100)
  ListSn              int
)";
}

} // namespace orvia::schema::account
