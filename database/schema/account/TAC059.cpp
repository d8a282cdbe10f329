#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Common vouchers: named patterns of voucher rows an accountant takes into a
// new voucher instead of typing the rows again. A pattern is known by its
// number, drawn at its first save; its rows carry the same number.
const char* TAC059()
{
    return R"(
table TAC059  common vouchers
  ID                  identity
  InComUseVoucherNo   text(20)  "常用凭证号"
  InComUseVoucherName text(50)  "凭证名称"
  RecManNo            text(20)
  RecDt               datetime  "制单时间"
  unique InComUseVoucherNo

table TAC060  rows of common vouchers
  detail of TAC059
  ID                  identity
  InComUseVoucherNo   text(20)  "常用凭证号"
  RowNo               int
  RowMark             int
  SubjectNo           text(20)
  JDOrientation       int
  Sum                 money  "金额"
  Brief               text(500)
  index InComUseVoucherNo

view VAC059  the common vouchers with their maker's name
  ID                  int
  InComUseVoucherNo   text(20)  "常用凭证号"
  InComUseVoucherName text(50)  "凭证名称"
  RecManNo            text(20)
  RecManNm            text(50)  "制单人"
  RecDt               datetime  "制单时间"
  as
    SELECT C.ID, C.InComUseVoucherNo, C.InComUseVoucherName, C.RecManNo, E.EmpNm AS RecManNm, C.RecDt
    FROM TAC059 C LEFT OUTER JOIN TAF074 E ON E.EmpNo = C.RecManNo

view VAC060  the rows of the common vouchers with their subject and direction
  ID                  int
  InComUseVoucherNo   text(20)  "常用凭证号"
  RowNo               int
  RowMark             int
  SubjectNo           text(20)
  SubjectCode         text(50)  "科目编码"
  SubjectName         text(100)
  JDOrientation       int
  JDOrientationName   text(2)  "方向"
  Sum                 money  "金额"
  Brief               text(500)
  as
    SELECT R.ID, R.InComUseVoucherNo, R.RowNo, R.RowMark, R.SubjectNo, S.SubjectCode, S.SubjectName, R.JDOrientation,
           CASE WHEN R.JDOrientation = 1 THEN '借' WHEN R.JDOrientation = -1 THEN '贷' ELSE '' END AS JDOrientationName, R.Sum, R.Brief
    FROM TAC060 R LEFT OUTER JOIN TAF134 S ON S.SubjectNo = R.SubjectNo
)";
}

} // namespace orvia::schema::account
