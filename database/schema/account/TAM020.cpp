/*
 * Declares who filed a document under which archive number and when. One document may have several
 * numbers, but none of them twice.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAM020()
{
    return R"(
table TAM020  documents filed under archive numbers
  ID                  identity
  PigeOnHoleNoNo      text(30) "归档号"
  DocID               text(20)
  PigeOnHoleManNo     text(30) "归档人"
  PigeOnHoleTime      datetime "归档时间"
  unique DocID, PigeOnHoleNoNo
)";
}

} // namespace orvia::schema::account
