/*
 * Lists the people per bill kind; the column is spelled BlkindNo here, unlike BlKindNo in TAW033.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAW035()
{
    return R"(
table TAW035  who may register changes
  ID                  identity
  BlkindNo            text(30)
  ExamineManNo        text(20)
  index BlkindNo
)";
}

} // namespace orvia::schema::account
