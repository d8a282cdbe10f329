/*
 * Describes the change types of a bill kind, each with its SQL and its field list kept as memo
 * text beside a view name.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAW032()
{
    return R"(
table TAW032  change types of approval
  ID                  identity
  BlKindNo            text(30)
  ExamineChangeTypeNo text(20)
  ExamineChangeTypeName text(100)
  ExamineChangePrimalSQL memo
  ExamineChangeFieldList memo
  chsviewname         text(50)
  index BlKindNo
)";
}

} // namespace orvia::schema::account
