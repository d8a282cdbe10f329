#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The lines of the scrap bills, each naming the issue or return line it
// scraps (its bill's kind and number and the line's RowMark), valued at the
// company's latest stock unit cost.
const char* TEC011()
{
    return R"(
table TEC011  lines of the production scrap bills
  detail of TEC010
  ID                  identity
  BlKindNo            text(20) default 'TEC010'
  BlNo                text(20)
  RowNo               int                           "行号"
  RowMark             int
  PrdWithinNo         text(20)                      "材料"
  Num                 decimal(18,4)                 "报损数量"
  MaterialCost        decimal(19,4)                 "报损成本"
  MainMeasUnitNo      text(20)                      "单位"
  AssistMeasUnitNo    text(20)                      "辅助单位"
  AssistNum           decimal(18,4)                 "辅助数量"
  ShiftToBlKindNo     text(20)                      "源单类型"
  ShiftToBlNo         text(20)                      "源单号"
  ShiftToBlRowMark    int
  Memo                text(500)                     "备注"
  index BlNo
  index ShiftToBlNo, ShiftToBlRowMark

view VEC011  the scrap lines with their materials
  ID                  int
  BlKindNo            text(20)
  BlNo                text(20)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  PrdCode             text(50)                      "材料编码"
  PrdNm               text(500)                     "材料名称"
  FactNo              text(50)                      "规格型号"
  Num                 decimal(18,4)
  MaterialCost        decimal(19,4)
  MainMeasUnitNo      text(20)
  MainMeasUnitName    text(50)                      "单位"
  ShiftToBlKindNo     text(20)
  ShiftToBlNo         text(20)
  ShiftToBlRowMark    int
  Memo                text(500)
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdCode, P.PrdNm, P.FactNo, L.Num, L.MaterialCost,
           L.MainMeasUnitNo, U.MeasUnitName AS MainMeasUnitName, L.ShiftToBlKindNo, L.ShiftToBlNo, L.ShiftToBlRowMark, L.Memo
    FROM TEC011 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo
view VEC001_04  the material issue, return and scrap lines of production with their products
  BlKindNo            text(20)
  BlKindName          text(50)                      "单据类型"
  BlNo                text(20)                      "单据号"
  RowNo               int
  BlProcStateNo       text(20)
  ComNo               text(20)
  ComNm               text(500)                     "公司"
  DeptNo              text(20)
  DeptNm              text(50)                      "部门"
  OperationTypeNo     text(20)
  OperationTypeName   text(50)                      "业务类型"
  OperationDt         datetime                      "业务日期"
  ClsNo               text(20)
  ClsName             text(50)                      "商品类别"
  PrdWithinNo         text(20)
  PrdNm               text(500)                     "商品"
  PrdCode             text(50)                      "商品编码"
  MeasUnitName        text(50)                      "单位"
  Num                 decimal(18,4)                 "数量"
  Cost                money                         "成本"
  AssistMaterialMark  int
  as
    SELECT M.BlKindNo, K.BlKindName, M.BlNo, M.RowNo, M.BlProcStateNo, M.ComNo, C.ComNm, M.DeptNo, D.DeptNm, M.OperationTypeNo,
           T.OperationTypeName, M.OperationDt, V.ClsNo, V.ClsName, M.PrdWithinNo, V.PrdNm, V.PrdCode, V.MainMeasUnitName AS MeasUnitName,
           M.Num, M.Cost, CASE WHEN P.AssistMaterialMark = 1 THEN 1 ELSE 0 END AS AssistMaterialMark
    FROM (SELECT H.BlKindNo, H.BlNo, L.RowNo, H.BlProcStateNo, H.ComNo, H.DeptNo, H.OperationTypeNo, H.OperationDt, L.PrdWithinNo,
                 L.Num, L.DrawCost AS Cost
          FROM TEC001 H JOIN TEC002 L ON L.BlKindNo = H.BlKindNo AND L.BlNo = H.BlNo
          UNION ALL
          SELECT H.BlKindNo, H.BlNo, L.RowNo, H.BlProcStateNo, H.ComNo, H.DeptNo, H.OperationTypeNo, H.OperationDt, L.PrdWithinNo,
                 L.Num, L.MaterialCost
          FROM TEC010 H JOIN TEC011 L ON L.BlKindNo = H.BlKindNo AND L.BlNo = H.BlNo) M
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = M.PrdWithinNo
    LEFT OUTER JOIN VAF068 V ON V.PrdWithinNo = M.PrdWithinNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = M.BlKindNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = M.DeptNo
    LEFT OUTER JOIN TAF080 T ON T.OperationTypeNo = M.OperationTypeNo
)";
}

} // namespace orvia::schema::account
