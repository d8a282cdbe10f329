#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The profit transfers: an amount settled inside the group from a transfer-out
// party to a transfer-in party (company, department, employee), each booking it
// as expense (1) or profit (2), under an internal settlement kind.
const char* TBB017()
{
    return R"(
table TBB017  profit transfers
  ID                  identity
  BlNo                text(20)
  SquareKindNo        text(20)
  AscrpYearMonth      datetime
  ExComNo             text(20)
  MovOutDeptNo        text(20)
  MovOutEmpNo         text(20)
  ExType              int
  ProfitMovSum        decimal(19,4)
  ImComNo             text(20)
  MovInDeptNo         text(20)
  MovInEmpNo          text(20)
  ImType              int
  MovCause            text(500)
  RecDt               datetime
  RecManNo            text(20)
  BlKindNo            text(20)
  BlProcStateNo       text(20)
  BlActStateNo        text(20)
  unique BlNo
  index SquareKindNo
)";
}

} // namespace orvia::schema::account
