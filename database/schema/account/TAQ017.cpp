/*
 * Declares the viewers with the whole list in one memo, so adding a viewer rewrites that list and
 * adds no row.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAQ017()
{
    return R"(
table TAQ017  viewers of objects: who may see the bills or reports of a kind
  ID                  identity
  ObjectTypeNo        int
  ObjectKindNo        text(30)
  BlNo                text(30)
  ExamineManList      memo
  index ObjectTypeNo, BlNo
)";
}

} // namespace orvia::schema::account
