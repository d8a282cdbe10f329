/*
 * Declares two tables that share BlKindNo: one switch row per bill kind, off unless set, and the
 * approvers of that kind with their layer numbers.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAW011()
{
    return R"(
table TAW011  older approval engine switch per bill kind
  BlKindNo            text(30) key
  IfStartExamineFlow  bit default 0

table TAW011_Order  approval order of the older engine per bill kind: approvers by layer
  ID                  identity
  BlKindNo            text(30)
  ExamineManNo        text(20)
  ExamineLayNo        int
  index BlKindNo
)";
}

} // namespace orvia::schema::account
