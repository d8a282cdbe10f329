/*
 * Assigns an approver and a layer number to a bill, which is found by its type and number together
 * through the index.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAW003()
{
    return R"(
table TAW003  approvers put in place for a bill by the older engine
  ID                  identity
  BlTypeNo            text(30)
  BlNo                text(30)
  ExamineManNo        text(20)
  ExamineLayNo        int
  index BlTypeNo, BlNo
)";
}

} // namespace orvia::schema::account
