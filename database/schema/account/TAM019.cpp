/*
 * Declares the archive numbers, each tied to one type of TAM018 by PigeOnHoleTypeNo and in use
 * unless set otherwise.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAM019()
{
    return R"(
table TAM019  archive numbers of the archive types
  PigeOnHoleNoNo      text(30) key "归档号编号"
  PigeOnHoleNoName    text(100) "归档号"
  StartState          bit default 1 "启用"
  PigeOnHoleTypeNo    text(30) "归档类型"
)";
}

} // namespace orvia::schema::account
