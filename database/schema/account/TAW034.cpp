/*
 * Keeps one changed field per row with its old and new value; the rows of one registration share
 * its ExamineChangeRegNo.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAW034()
{
    return R"(
table TAW034  changed values of a registration
  ID                  identity
  ExamineChangeRegNo  int
  ChangeFieldName     text(50)
  PrimalValue         memo
  NewValue            memo
  index ExamineChangeRegNo
)";
}

} // namespace orvia::schema::account
