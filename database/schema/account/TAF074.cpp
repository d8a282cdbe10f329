#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF074()
{
    return R"(
table TAF074  employees
  ID                  identity
  EmpNo               text(20) key
  EmpCode             text(20)
  EmpNm               text(50)
  GH                  text(20)
  StopUseState        bit default 1
  DimissionTypeNo     text(20)
  DimissionTime       datetime
  EmpPhoto            binary
  EmpPhotoBreviaryPicture binary

view EmpView  employees by number and name
  ID                  int
  EmpNo               text(20)
  EmpCode             text(20)
  EmpNm               text(50)
  StopUseState        bit
  as
    SELECT ID, EmpNo, EmpCode, EmpNm, StopUseState FROM TAF074
)";
}

} // namespace orvia::schema::account
