#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The lines of the material issues and returns: a return line names the
// issue line it gives back by the issue's number and the line's RowMark;
// what was returned and scrapped of an issue line is counted on the line.
// VEC002_0 tells what each scheduling bill rations per operation and
// material (its order's material list, or the product's BOM for a direct
// bill), VEC002_1 what it may still draw of that, VEB002_01 what each scheduling bill of a production order was
// to draw, drew, gave back, has still to draw and lost of each material.
const char* TEC002()
{
    return R"(
table TEC002  lines of the material issues and returns
  detail of TEC001
  ID                  identity
  BlKindNo            text(20) default 'TEC001'
  BlNo                text(20)
  RowNo               int                           "行号"
  RowMark             int
  PrdWithinNo         text(20)                      "材料"
  MainMeasUnitNo      text(20)                      "单位"
  AssistMeasUnitNo    text(20)                      "辅助单位"
  Num                 decimal(18,4)                 "数量"
  AssistNum           decimal(18,4)                 "辅助数量"
  DrawCost            money                         "成本"
  ShiftToBlKindNo     text(20)
  ShiftToBlNo         text(20)                      "源单号"
  ShiftToBlRowMark    int
  Memo                text(500)                     "备注"
  AddupWithdrawalNum  decimal(18,4) default 0       "已退料数量"
  AddupRejectNum      decimal(18,4) default 0       "已报损数量"
  AddupOutInNum       decimal(18,4) default 0       "已出入库数量"
  index BlKindNo, BlNo
  index ShiftToBlNo, ShiftToBlRowMark
  index PrdWithinNo

view VEC002  the issue and return lines with their materials
  ID                  int
  BlKindNo            text(20)
  BlNo                text(20)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  PrdCode             text(50)                      "材料编码"
  PrdNm               text(500)                     "材料名称"
  FactNo              text(50)                      "规格型号"
  MainMeasUnitNo      text(20)
  MainMeasUnitNm      text(50)                      "单位"
  AssistMeasUnitNo    text(20)
  Num                 decimal(18,4)
  AssistNum           decimal(18,4)
  DrawCost            money
  ShiftToBlKindNo     text(20)
  ShiftToBlNo         text(20)
  ShiftToBlRowMark    int
  Memo                text(500)
  AddupWithdrawalNum  decimal(18,4)
  AddupRejectNum      decimal(18,4)
  AddupOutInNum       decimal(18,4)
  RLossNum            decimal(18,4)                 "报损数量"
  CkAffirmNum         decimal(18,4)                 "确认出库数量"
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdCode, P.PrdNm, P.FactNo, L.MainMeasUnitNo,
           U.MeasUnitName AS MainMeasUnitNm, L.AssistMeasUnitNo, L.Num, L.AssistNum, L.DrawCost, L.ShiftToBlKindNo, L.ShiftToBlNo,
           L.ShiftToBlRowMark, L.Memo, L.AddupWithdrawalNum, L.AddupRejectNum, L.AddupOutInNum, L.AddupRejectNum AS RLossNum,
           L.AddupOutInNum AS CkAffirmNum
    FROM TEC002 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo

view VEC002_0  what each scheduling bill rations, per operation and material
  BlNo                text(20)
  SDBlNo              text(20)
  SDRowMark           int
  PrdWithinNo         text(20)
  ComNo               text(20)
  DrawWorkingProNo    text(20)
  InclusivePrdNo      text(20)
  SingleRationNum     decimal(18,4)
  RationNum           decimal(18,4)
  SetNum              decimal(18,4)
  AssistMaterialMark  bit
  TEB007Memo          text(500)
  as
    SELECT S.BlNo, S.ShiftToBlNo AS SDBlNo, S.ProduceOrderRowMark AS SDRowMark, S.ArrangeProPrdNo AS PrdWithinNo, S.ComNo,
           M.DrawWorkingProNo, M.PrdWithinNo AS InclusivePrdNo, M.SingleRationNum, M.SingleRationNum * S.Num AS RationNum,
           S.Num AS SetNum, M.AssistMaterialMark, M.Memo AS TEB007Memo
    FROM TEB003 S JOIN TEB007 M ON M.BlNo = S.ShiftToBlNo AND M.OrderRowMark = S.ProduceOrderRowMark
    WHERE S.ArrangeProType = 0
    UNION ALL
    SELECT S.BlNo, NULL, NULL, S.ArrangeProPrdNo, S.ComNo, C.DrawWorkingProNo, C.InclusivePrdNo, C.RationNum,
           C.RationNum * S.Num, S.Num, CP.AssistMaterialMark, C.Memo
    FROM TEB003 S JOIN TEA011 B ON B.PrdWithinNo = S.ArrangeProPrdNo JOIN TEA012 C ON C.BOMNo = B.BOMNo
    LEFT OUTER JOIN TAF068 CP ON CP.PrdWithinNo = C.InclusivePrdNo
    WHERE S.ArrangeProType = 1

view VEC002_1  what each scheduling bill may still draw, per operation and material
  BlKindNo            text(20)
  BlNo                text(20)
  SDBlNo              text(20)
  SDRowMark           int
  PrdWithinNo         text(20)
  ComNo               text(20)
  DrawWorkingProNo    text(20)
  WorkingProName      text(50)                      "领料工序"
  InclusivePrdNo      text(20)
  InclusivePrdNm      text(500)                     "材料名称"
  MeasUnitNo          text(20)
  MeasUnitName        text(50)                      "单位"
  SingleRationNum     decimal(18,4)                 "单位定额"
  RationNum           decimal(18,4)                 "定额数量"
  LeadNum             decimal(18,4)                 "已领数量"
  AddupWithdrawalNum  decimal(18,4)                 "已退料数量"
  Num                 decimal(18,4)                 "可领数量"
  RationSETNUM        decimal(18,4)                 "已领套数"
  UNSETNUM            decimal(18,4)                 "未领套数"
  AssistMaterialMark  bit
  TEB007Memo          text(500)                     "备注"
  as
    SELECT 'TEB003' AS BlKindNo, Q.BlNo, Q.SDBlNo, Q.SDRowMark, Q.PrdWithinNo, Q.ComNo, Q.DrawWorkingProNo, W.WorkingProName,
           Q.InclusivePrdNo, P.PrdNm AS InclusivePrdNm, P.MainMeasUnitNo AS MeasUnitNo, U.MeasUnitName, Q.SingleRationNum,
           Q.RationNum, COALESCE(I.LeadNum, 0) AS LeadNum, COALESCE(I.Returned, 0) AS AddupWithdrawalNum,
           Q.RationNum - COALESCE(I.LeadNum, 0) + COALESCE(I.Returned, 0) AS Num,
           CASE WHEN Q.SingleRationNum > 0 THEN (COALESCE(I.LeadNum, 0) - COALESCE(I.Returned, 0)) / Q.SingleRationNum ELSE 0 END
             AS RationSETNUM,
           CASE WHEN Q.SingleRationNum > 0 THEN Q.SetNum - (COALESCE(I.LeadNum, 0) - COALESCE(I.Returned, 0)) / Q.SingleRationNum
                ELSE 0 END AS UNSETNUM,
           Q.AssistMaterialMark, Q.TEB007Memo
    FROM VEC002_0 Q
    LEFT OUTER JOIN (SELECT H.ShiftToBlNo, H.DrawWorkingProNo, L.PrdWithinNo, SUM(L.Num) AS LeadNum,
                            SUM(COALESCE(L.AddupWithdrawalNum, 0)) AS Returned
                     FROM TEC001 H JOIN TEC002 L ON L.BlKindNo = H.BlKindNo AND L.BlNo = H.BlNo
                     WHERE H.BlKindNo = 'TEC001' AND H.ShiftToBlKindNo = 'TEB003'
                     GROUP BY H.ShiftToBlNo, H.DrawWorkingProNo, L.PrdWithinNo) I
      ON I.ShiftToBlNo = Q.BlNo AND I.DrawWorkingProNo = Q.DrawWorkingProNo AND I.PrdWithinNo = Q.InclusivePrdNo
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = Q.InclusivePrdNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = P.MainMeasUnitNo
    LEFT OUTER JOIN TEA001 W ON W.WorkingProNo = Q.DrawWorkingProNo

view VEC002_2  what each scheduling bill may still draw, per operation
  BlNo                text(20)
  DrawWorkingProNo    text(20)
  Num                 decimal(18,4)                 "可领数量"
  as
    SELECT BlNo, DrawWorkingProNo, SUM(Num) AS Num FROM VEC002_1 GROUP BY BlNo, DrawWorkingProNo
)";
}

} // namespace orvia::schema::account
