#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The material issues (kind TEC001) and material returns (TEC001_1) of
// production, master and lines (TEC002) in one pair of tables. An issue may
// draw for a scheduling bill and one of its operations.
const char* TEC001()
{
    return R"(
table TEC001  material issues and returns of production
  ID                  identity
  BlKindNo            text(20) default 'TEC001'
  BlNo                text(20)                      "单据号"
  ComNo               text(20)                      "公司"
  DeptNo              text(20)                      "领料部门"
  OperationTypeNo     text(20)                      "业务类型"
  OperationDt         datetime                      "业务日期"
  OperationEmpNo      text(20)                      "领料人"
  DepotNo             text(20)                      "仓库"
  DrawWorkingProNo    text(20)                      "领料工序"
  BlDt                datetime                      "制单时间"
  RecManNo            text(20)                      "制单人"
  BlProcStateNo       text(20)                      "单据过程状态"
  BlActStateNo        text(20)                      "单据关闭状态"
  ShiftToBlKindNo     text(20)
  ShiftToBlNo         text(20)                      "源单号"
  Memo                text(500)                     "备注"
  ArrangeProDrawMark  bit default 0                 "按排产领料"
  unique BlKindNo, BlNo
  index ShiftToBlNo

view VEC001  the issue and return bills with their names and states
  ID                  int
  BlKindNo            text(20)
  BlKindName          text(50)                      "单据类型"
  BlNo                text(20)
  ComNo               text(20)
  ComNm               text(500)                     "公司"
  DeptNo              text(20)
  DeptNm              text(50)                      "部门"
  OperationTypeNo     text(20)
  OperationTypeName   text(50)                      "业务类型"
  OperationDt         datetime
  OperationEmpNo      text(20)
  OperationEmpNm      text(50)                      "领料人"
  DepotNo             text(20)
  DepotName           text(100)                     "仓库"
  DrawWorkingProNo    text(20)
  WorkingProName      text(50)                      "领料工序"
  BlDt                datetime
  RecManNo            text(20)
  RecManNm            text(50)                      "制单人"
  BlProcStateNo       text(20)
  BlProcStateName     text(50)                      "流程状态"
  BlActStateNo        text(20)
  ShiftToBlKindNo     text(20)
  ShiftToBlNo         text(20)
  Memo                text(500)
  ArrangeProDrawMark  bit
  PrdWithinNo         text(20)
  PrdNm               text(500)                     "产成品"
  InOutDepotState     int
  InOutDepotStateNm   text(8)                       "出入库状态"
  OutWithdrawalState  int
  OutWithdrawalStateNm text(6)                      "退料状态"
  BaoSunState         int
  BaoSunStateNm       text(6)                       "报损状态"
  as
    SELECT B.ID, B.BlKindNo, K.BlKindName, B.BlNo, B.ComNo, C.ComNm, B.DeptNo, D.DeptNm, B.OperationTypeNo, T.OperationTypeName,
           B.OperationDt, B.OperationEmpNo, E.EmpNm AS OperationEmpNm, B.DepotNo, DP.DepotName, B.DrawWorkingProNo, W.WorkingProName,
           B.BlDt, B.RecManNo, R.EmpNm AS RecManNm, B.BlProcStateNo, PS.BlProcStateName, B.BlActStateNo, B.ShiftToBlKindNo,
           B.ShiftToBlNo, B.Memo, B.ArrangeProDrawMark, S.ArrangeProPrdNo AS PrdWithinNo, P.PrdNm,
           CASE WHEN COALESCE(A.Moved, 0) >= COALESCE(A.Num, 0) THEN 0 WHEN COALESCE(A.Moved, 0) > 0 THEN 1 ELSE 2 END AS InOutDepotState,
           CASE WHEN COALESCE(A.Moved, 0) >= COALESCE(A.Num, 0) THEN '全部' WHEN COALESCE(A.Moved, 0) > 0 THEN '部分' ELSE '未' END
             AS InOutDepotStateNm,
           CASE WHEN COALESCE(A.Returned, 0) > 0 THEN 0 ELSE 1 END AS OutWithdrawalState,
           CASE WHEN COALESCE(A.Returned, 0) > 0 THEN '有退料' ELSE '无退料' END AS OutWithdrawalStateNm,
           CASE WHEN COALESCE(A.Scrapped, 0) > 0 THEN 0 ELSE 1 END AS BaoSunState,
           CASE WHEN COALESCE(A.Scrapped, 0) > 0 THEN '有报损' ELSE '无报损' END AS BaoSunStateNm
    FROM TEC001 B
    LEFT OUTER JOIN (SELECT BlKindNo, BlNo, SUM(Num) AS Num, SUM(AddupOutInNum) AS Moved, SUM(AddupWithdrawalNum) AS Returned,
                            SUM(AddupRejectNum) AS Scrapped FROM TEC002 GROUP BY BlKindNo, BlNo) A
      ON A.BlKindNo = B.BlKindNo AND A.BlNo = B.BlNo
    LEFT OUTER JOIN TEB003 S ON B.ShiftToBlKindNo = 'TEB003' AND S.BlNo = B.ShiftToBlNo
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = S.ArrangeProPrdNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = B.BlKindNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.DeptNo
    LEFT OUTER JOIN TAF080 T ON T.OperationTypeNo = B.OperationTypeNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.OperationEmpNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = B.RecManNo
    LEFT OUTER JOIN TAF062 DP ON DP.DepotNo = B.DepotNo
    LEFT OUTER JOIN TEA001 W ON W.WorkingProNo = B.DrawWorkingProNo
    LEFT OUTER JOIN TAS032 PS ON PS.BlProcStateNo = B.BlProcStateNo
)";
}

} // namespace orvia::schema::account
