#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The monthly stocktakes of auxiliary materials: once per company,
// department and month (BlDt the month's first day, YearMonth its yyyymm),
// the counted end stock of each material with the month's book figures.
const char* TEC008()
{
    return R"(
table TEC008  auxiliary-material stocktakes
  ID                  identity
  BlKindNo            text(20) default 'TEC008'
  BlNo                text(20)                      "盘存单号"
  BlDt                datetime                      "盘存年月"
  YearMonth           int                           "盘存年月"
  ComNo               text(20)                      "公司"
  DeptNo              text(20)                      "部门"
  OperationEmpNo      text(20)                      "业务员"
  RecManNo            text(20)                      "制单人"
  RecDt               datetime                      "制单时间"
  BlProcStateNo       text(20)                      "单据过程状态"
  BlActStateNo        text(20)                      "单据关闭状态"
  Memo                text(500)                     "备注"
  unique BlNo
  unique ComNo, DeptNo, YearMonth

view VEC008  the stocktakes with their names
  ID                  int
  BlKindNo            text(20)
  BlKindName          text(50)                      "单据类型"
  BlNo                text(20)
  BlDt                datetime
  YearMonth           int
  ComNo               text(20)
  ComNm               text(500)                     "公司"
  DeptNo              text(20)
  DeptNm              text(50)                      "部门"
  OperationEmpNo      text(20)
  OperationEmpNm      text(50)                      "盘存人"
  RecManNo            text(20)
  RecManNm            text(50)                      "制单人"
  RecDt               datetime
  BlProcStateNo       text(20)
  BlProcStateName     text(50)                      "流程状态"
  BlActStateNo        text(20)
  Memo                text(500)
  as
    SELECT B.ID, B.BlKindNo, K.BlKindName, B.BlNo, B.BlDt, B.YearMonth, B.ComNo, C.ComNm, B.DeptNo, D.DeptNm, B.OperationEmpNo,
           E.EmpNm AS OperationEmpNm, B.RecManNo, R.EmpNm AS RecManNm, B.RecDt, B.BlProcStateNo, PS.BlProcStateName, B.BlActStateNo, B.Memo
    FROM TEC008 B
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = B.BlKindNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.OperationEmpNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = B.RecManNo
    LEFT OUTER JOIN TAS032 PS ON PS.BlProcStateNo = B.BlProcStateNo
)";
}

} // namespace orvia::schema::account
