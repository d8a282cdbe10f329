#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAC001()
{
    return R"(
table TAC001  expense subjects, a tree
  ChargeSubjectNo     text(20) key
  ChargeSubjectCode   text(50)
  ChargeSubjectName   text(100)
  UP                  text(20)
  Nopath              text(400)
  StopUseState        bit default 1
)";
}

} // namespace orvia::schema::account
