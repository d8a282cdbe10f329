#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The sales invoice books: a book covers the invoice numbers StartNo to
// StartNo + InvPages - 1, one TBB004 row each.
const char* TBB003()
{
    return R"(
table TBB003  sales invoice books
  owner 3103
  ID                  identity
  InvBookNo           text(20)
  Start1Dt            datetime
  InvTypeNo           text(20)
  StartNo             int
  InvPages            int
  ComNo               text(20)
  ReceiveDeptNo       text(20)
  ReceiveManNo        text(20)
  RegManNo            text(20)
  BlDt                datetime
  Memo                text(500)
  LogoutDt            datetime
  unique InvBookNo

view VBB003  sales invoice books with their names
  ID                  int
  InvBookNo           text(20)
  Start1Dt            datetime
  InvTypeNo           text(20)
  InvTypeName         text(50)
  StartNo             int
  InvPages            int
  ComNo               text(20)
  ComNm               text(50)
  ReceiveDeptNo       text(20)
  ReceiveDeptName     text(100)
  ReceiveManNo        text(20)
  ReceiveManName      text(50)
  RegManNo            text(20)
  RegManName          text(50)
  BlDt                datetime
  LogoutDt            datetime
  Memo                text(500)
  as
    SELECT B.ID, B.InvBookNo, B.Start1Dt, B.InvTypeNo, T.InvTypeName, B.StartNo, B.InvPages, B.ComNo, C.ComNm, B.ReceiveDeptNo,
           D.DeptNm AS ReceiveDeptName, B.ReceiveManNo, E.EmpNm AS ReceiveManName, B.RegManNo, R.EmpNm AS RegManName, B.BlDt,
           B.LogoutDt, B.Memo
    FROM TBB003 B
    LEFT OUTER JOIN TAS022 T ON T.InvTypeNo = B.InvTypeNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.ReceiveDeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.ReceiveManNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = B.RegManNo
)";
}

} // namespace orvia::schema::account
