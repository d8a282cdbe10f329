/*
 * Supplies the schema text for the rows of a common voucher pattern: a table, and a view that adds
 * the subject's code and name and puts the side into words.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The rows of the common vouchers: a subject, its side and amount, and a summary.
const char* TAC060()
{
    // JDOrientation 1 shows 借 and -1 shows 贷; another value or NULL gives an empty text. The left
    // join keeps a row whose SubjectNo has no match, with NULL for the subject's code and name.
    return R"(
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
