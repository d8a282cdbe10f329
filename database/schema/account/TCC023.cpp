#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The auxiliary accounting items a subject's rows are kept by (its
// calculation items); a subject under a parent with items carries a copy of
// the parent's.
const char* TCC023()
{
    return R"(
table TCC023  calculation items of subjects
  owner 3463, 3467
  ID                  identity
  CalcProjNo          text(30)  "核算项目"
  SubjectID           text(20)  "会计科目"
  index SubjectID
)";
}

} // namespace orvia::schema::account
