/*
 * Records who answered on a bill, at which layer, when and with which result code; the text of
 * that code is in TAW005.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAW004()
{
    return R"(
table TAW004  answers of approvers of the older engine
  ID                  identity
  BlTypeNo            text(30)
  BlNo                text(30)
  ExamineManNo        text(20)
  ExamineResultNo     text(10)
  ExamineTime         datetime
  ExamineLayNo        int
  index BlTypeNo, BlNo
)";
}

} // namespace orvia::schema::account
