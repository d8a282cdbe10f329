#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The expense subjects linked to expense classes: one leaf class of each top
// class per subject.
const char* TAC020()
{
    return R"(
table TAC020  expense subjects linked to expense classes
  owner 3761, 3763
  ID                  identity
  ChargeSubjectNo     text(20)  "费用科目"
  ChargeClsNo         text(20)  "费用分类"
  unique ChargeSubjectNo, ChargeClsNo
  index ChargeClsNo

)";
}

} // namespace orvia::schema::account
