/*
 * Returns the schema text for the rows of opening current-account bills, which hang on their
 * TCC020 head by BlNo.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The index on BlNo is not unique, because one bill may have many rows.
const char* TCC021()
{
    return R"(
table TCC021  rows of opening current-account bills, one entry each once the bill is confirmed
  detail of TCC020
  ID                  identity
  BlNo                text(30)  "期初单号"
  RowNo               int
  RowMark             int
  SquareManTypeNo     text(10)
  SquareManNo         text(20)
  DeptNo              text(20)
  OperationEmpNo      text(20)
  OperationDt         datetime
  Orientation         int  "方向"
  Sum                 decimal(19,4)
  OriginBlNo          text(30)  "源单据号"
  Memo                text(500)
  index BlNo
)";
}

} // namespace orvia::schema::account
