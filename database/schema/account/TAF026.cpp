#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The employee classes: a code tree whose top-level classes each open one class group.
const char* TAF026()
{
    return R"(
table TAF026  employee classes
  ID                  identity
  EmpClsNo            text(20) key
  EmpClsName          text(50)
  EmpClsCode          text(50)
  ParentClsNo         text(20)
  NoPath              text(500)
  NamePath            text(1000)
  Start1State         bit default 1
  ListSn              int
  index NoPath
)";
}

} // namespace orvia::schema::account
