/*
 * Gives the schema text of the remarks made on bills and of a view that adds the author's name.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Written only through "SaveBillRemark;1": a remark is its author's.
const char* TAF208()
{
    // A bill can have several remarks, so its index is not unique. The outer join keeps a remark
    // whose author is not found in TAF074, with a null EmpNm. RecordManNo and EmpNm share one
    // caption, the first being the number and the second the name.
    return R"(
table TAF208  remarks of bills
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  BlMemo              text(600) "批注内容"
  RecordManNo         text(20) "录入人"
  RecordTime          datetime "录入时间"
  index BlKindNo, BlNo

view VAF208  the remarks of bills with the names of their authors
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  BlMemo              text(600) "批注内容"
  RecordManNo         text(20) "录入人"
  RecordTime          datetime "录入时间"
  EmpNm               text(50) "录入人"
  as
    SELECT R.ID, R.BlKindNo, R.BlNo, R.BlMemo, R.RecordManNo, R.RecordTime, E.EmpNm
    FROM TAF208 R
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.RecordManNo
)";
}

} // namespace orvia::schema::account
