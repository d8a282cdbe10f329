/*
 * Supplies the schema text of the scrap bill header TEC010 and of the view VEC010, which turns the
 * header's codes into names. The header holds no materials or amounts; those are in the lines of
 * TEC011, which name their bill by BlNo. That is why BlNo is unique here: a second header with the
 * same number would claim the same lines.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The production scrap bills: materials lost or spoiled after their issue.
// No stock moves with them.
const char* TEC010()
{
    // TAF074 is joined twice, as E for the person who scraps and as R for the one who wrote the
    // bill, because the two may differ. Every join is a left join, so a bill with an empty or
    // unknown code still shows, with NULL for that name. BlActStateNo passes through as a bare
    // code, while BlProcStateNo also gets its name. The view's column list and its SELECT run in
    // the same order and should be changed together.
    return R"(
table TEC010  production scrap bills
  ID                  identity
  BlKindNo            text(20) default 'TEC010'
  BlNo                text(20)                      "报损单号"
  ComNo               text(20)                      "公司"
  DeptNo              text(20)                      "报损部门"
  OperationEmpNo      text(20)                      "业务员"
  OperationTypeNo     text(20)                      "业务类型"
  OperationDt         datetime                      "报损时间"
  RecManNo            text(20)                      "制单人"
  RecDt               datetime                      "制单时间"
  BlProcStateNo       text(20)                      "单据过程状态"
  BlActStateNo        text(20)                      "单据关闭状态"
  ShiftToBlKindNo     text(20)
  ShiftToBlNo         text(20)                      "转入单号"
  Memo                text(500)                     "备注"
  unique BlNo
  index ShiftToBlNo

view VEC010  the scrap bills with their names
  ID                  int
  BlKindNo            text(20)
  BlNo                text(20)
  ComNo               text(20)
  ComNm               text(500)                     "公司"
  DeptNo              text(20)
  DeptNm              text(50)                      "部门"
  OperationEmpNo      text(20)
  OperationEmpNm      text(50)                      "报损人"
  OperationTypeNo     text(20)
  OperationTypeName   text(50)                      "报损类型"
  OperationDt         datetime
  RecManNo            text(20)
  RecManNm            text(50)                      "制单人"
  RecDt               datetime
  BlProcStateNo       text(20)
  BlProcStateName     text(50)                      "流程状态"
  BlActStateNo        text(20)
  ShiftToBlKindNo     text(20)
  ShiftToBlKindName   text(50)                      "源单类型"
  ShiftToBlNo         text(20)
  Memo                text(500)
  as
    SELECT B.ID, B.BlKindNo, B.BlNo, B.ComNo, C.ComNm, B.DeptNo, D.DeptNm, B.OperationEmpNo, E.EmpNm AS OperationEmpNm, B.OperationTypeNo,
           T.OperationTypeName, B.OperationDt, B.RecManNo, R.EmpNm AS RecManNm, B.RecDt, B.BlProcStateNo, PS.BlProcStateName,
           B.BlActStateNo, B.ShiftToBlKindNo, K.BlKindName AS ShiftToBlKindName, B.ShiftToBlNo, B.Memo
    FROM TEC010 B
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.OperationEmpNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = B.RecManNo
    LEFT OUTER JOIN TAF080 T ON T.OperationTypeNo = B.OperationTypeNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = B.ShiftToBlKindNo
    LEFT OUTER JOIN TAS032 PS ON PS.BlProcStateNo = B.BlProcStateNo
)";
}

} // namespace orvia::schema::account
