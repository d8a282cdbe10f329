#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TDF005()
{
    return R"(
table TDF005  projects: a tree by ParentProjNo with the path of project numbers
  ProjNo              text(20) key
  WithinProjNo        text(50)
  ProjName            text(200)
  ProjTypeNo          text(20)
  ParentProjNo        text(20)
  NoPath              text(400)
  ProjDescr           memo
  ExteriorUnitNo      text(20)
  IfMinorDetails      bit default 1
  FinishState         bit default 0
  StartDt             datetime
  EndDt               datetime
  BlProcStateNo       text(20)
  ListNo              int
  index ParentProjNo
)";
}

} // namespace orvia::schema::account
