#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// What the qualified goods of a receipt line consumed, per component, at
// the company's stock cost. VEC001_02 lists the direct materials drawn into
// production (issues less returns) and put out of it (consumed by receipts
// less their returns, scrapped), one row a bill line.
const char* TEC007()
{
    return R"(
table TEC007  what the qualified goods of a receipt line consumed, per component
  detail of TEC005
  ID                  identity
  BlKindNo            text(20) default 'TEC005'
  BlNo                text(20)
  FinishedPrdInStRowMark int
  RowNo               int                           "行号"
  RowMark             int
  PrdWithinNo         text(20)                      "材料"
  MainMeasUnitNo      text(20)                      "单位"
  Num                 decimal(18,4)                 "消耗数量"
  CostSum             money                         "消耗成本"
  index BlKindNo, BlNo
view VEC001_02  the direct materials drawn into production and put out of it, one row a bill line
  ComNo               text(20)
  ComNm               text(500)                     "公司"
  DeptNo              text(20)
  DeptNm              text(50)                      "部门"
  OperationDt         datetime                      "业务日期"
  BlKindNo            text(20)
  BlKindName          text(50)                      "单据类型"
  BlNo                text(20)                      "单据号"
  BlProcStateNo       text(20)
  OperationTypeNo     text(20)
  OperationTypeName   text(50)                      "业务类型"
  FixFlag             int
  FixFlagName         text(10)                      "领料分类"
  PrdWithinNo         text(20)
  PrdCode             text(50)                      "商品编码"
  PrdNm               text(500)                     "商品"
  ClsNo               text(20)
  ClsName             text(50)                      "商品类别"
  GetMaterialNum      decimal(18,4)                 "领用数量"
  GetMaterialSum      money                         "领用金额"
  PutMaterialNum      decimal(18,4)                 "耗用数量"
  PutMaterialSum      money                         "耗用金额"
  BeginStorageNum     decimal(18,4)                 "期初数量"
  BeginStorageSum     money                         "期初金额"
  EndStorageNum       decimal(18,4)                 "期末数量"
  EndStorageSum       money                         "期末金额"
  EndStoragePrice     money                         "期末单价"
  as
    SELECT M.ComNo, C.ComNm, M.DeptNo, D.DeptNm, M.OperationDt, M.BlKindNo, K.BlKindName, M.BlNo, M.BlProcStateNo,
           M.OperationTypeNo, T.OperationTypeName, M.FixFlag, CASE WHEN M.FixFlag = 1 THEN '定额' ELSE '非定额' END AS FixFlagName,
           M.PrdWithinNo, P.PrdCode, P.PrdNm, P.ClsNo, P.ClsName, M.GetNum AS GetMaterialNum, M.GetSum AS GetMaterialSum,
           M.PutNum AS PutMaterialNum, M.PutSum AS PutMaterialSum, CAST(0 AS DECIMAL(18,4)) AS BeginStorageNum,
           CAST(0 AS DECIMAL(19,4)) AS BeginStorageSum, CAST(0 AS DECIMAL(18,4)) AS EndStorageNum, CAST(0 AS DECIMAL(19,4)) AS EndStorageSum,
           CAST(0 AS DECIMAL(19,4)) AS EndStoragePrice
    FROM (SELECT H.ComNo, H.DeptNo, H.OperationDt, H.BlKindNo, H.BlNo, H.BlProcStateNo, H.OperationTypeNo,
                 CASE WHEN H.ShiftToBlKindNo = 'TEB003' OR I.ShiftToBlKindNo = 'TEB003' THEN 1 ELSE 0 END AS FixFlag, L.PrdWithinNo,
                 CASE WHEN H.BlKindNo = 'TEC001' THEN 1 ELSE -1 END * COALESCE(L.Num, 0) AS GetNum,
                 CASE WHEN H.BlKindNo = 'TEC001' THEN 1 ELSE -1 END * COALESCE(L.DrawCost, 0) AS GetSum, 0 AS PutNum, 0 AS PutSum
          FROM TEC001 H JOIN TEC002 L ON L.BlKindNo = H.BlKindNo AND L.BlNo = H.BlNo
          LEFT OUTER JOIN TEC001 I ON H.BlKindNo = 'TEC001_1' AND I.BlKindNo = 'TEC001' AND I.BlNo = H.ShiftToBlNo
          UNION ALL
          SELECT H.ComNo, H.InStDeptNo, H.InStDt, H.BlKindNo, H.BlNo, H.BlProcStateNo, NULL, 1, L.PrdWithinNo, 0, 0,
                 CASE WHEN H.BlKindNo = 'TEC005' THEN 1 ELSE -1 END * COALESCE(L.Num, 0),
                 CASE WHEN H.BlKindNo = 'TEC005' THEN 1 ELSE -1 END * COALESCE(L.CostSum, 0)
          FROM TEC005 H JOIN TEC007 L ON L.BlKindNo = H.BlKindNo AND L.BlNo = H.BlNo
          UNION ALL
          SELECT H.ComNo, H.DeptNo, H.OperationDt, H.BlKindNo, H.BlNo, H.BlProcStateNo, H.OperationTypeNo,
                 CASE WHEN I.ShiftToBlKindNo = 'TEB003' THEN 1 ELSE 0 END, L.PrdWithinNo, 0, 0, COALESCE(L.Num, 0),
                 COALESCE(L.MaterialCost, 0)
          FROM TEC010 H JOIN TEC011 L ON L.BlKindNo = H.BlKindNo AND L.BlNo = H.BlNo
          LEFT OUTER JOIN TEC001 I ON I.BlKindNo = 'TEC001' AND I.BlNo = H.ShiftToBlNo) M
    LEFT OUTER JOIN VAF068 P ON P.PrdWithinNo = M.PrdWithinNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = M.BlKindNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = M.DeptNo
    LEFT OUTER JOIN TAF080 T ON T.OperationTypeNo = M.OperationTypeNo
)";
}

} // namespace orvia::schema::account
