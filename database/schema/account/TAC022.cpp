#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The shared-cost subjects: a tree whose leaves name the costs spread over
// departments and employees.
const char* TAC022()
{
    return R"(
table TAC022  shared-cost subjects
  ID                      identity
  CommonApportSubjectNo   text(20)  "公共分摊科目"
  CommonApportSubjectCode text(20)  "公共分摊科目编码"
  CommonApportSubjectName text(100)  "公共分摊科目名称"
  ParentNo                text(20)
  NoPath                  text(500)
  StopUseState            int
  unique CommonApportSubjectNo
)";
}

} // namespace orvia::schema::account
