/*
 * Declares the archive types, which the archive numbers of TAM019 refer to. A new type starts in
 * use.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAM018()
{
    return R"(
table TAM018  archive types
  PigeOnHoleTypeNo    text(30) key "归档类型编号"
  PigeOnHoleTypeName  text(100) "归档类型"
  StartState          bit default 1 "启用"
  ListSn              int "序号"
)";
}

} // namespace orvia::schema::account
