/*
 * Lists the approvers of a step, one per row, tied to TAW021 by a shared ListNo.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAW022()
{
    return R"(
table TAW022  approvers of approval steps
  ID                  identity
  ListNo              int
  ExamineManNo        text(20)
  index ListNo
)";
}

} // namespace orvia::schema::account
