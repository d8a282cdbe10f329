/*
 * Holds the head of a change made to a bill: its type, who made it and when; TAW034 refers to it
 * by ExamineChangeRegNo.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAW033()
{
    return R"(
table TAW033  changes registered during approval
  ExamineChangeRegNo  int key
  BlKindNo            text(30)
  BlNo                text(30)
  ExamineChangeTypeNo text(20)
  ChangeManNo         text(20)
  ChangeDt            datetime
  ExamineListNo       int
  index BlKindNo, BlNo
)";
}

} // namespace orvia::schema::account
