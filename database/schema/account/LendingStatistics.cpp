/*
 * Returns the text of one view that sets each lending line beside its bill, its product and its
 * latest return. The inner select T works out the amounts returned and outstanding, and the outer
 * select adds JCDays, which needs NoReturnNum, an alias the inner select cannot yet use itself. R
 * boils the link rows down to one date per lent line before it is joined, so a line brought back
 * in several goes still gives one row. The view reads VBC010, VBC009 and VAF068, which have to be
 * described before it.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The lending statistics reports' lines: every line of the lend-outs and
// their returns with its bill, party and product, what of it is returned and
// what not (quantity, amount and cost), the day of its latest return and the
// days it has been out. A return names the lines it brings back in the
// link rows (TBC039), by kind, number and line.
const char* LendingStatistics()
{
    // A line with Num 10, AddupTurnNum 4 and BlnCost 100 shows 6 not returned, ReturnCost 40 and
    // NoReturnCost 60; with Num 0 both costs are 0, which avoids the division. JCDays counts to
    // today while anything is out, and to HRDate once NoReturnNum is 0: lent on 1 March, fully
    // returned on 11 March, gives 10. Return bills in state MAK do not count towards HRDate, and a
    // line without a counted return keeps it null through the outer join. T.* passes the inner
    // columns on in the declared order, so a new column belongs in both places.
    return R"(
view VBC009_01  the lend-out and lend-return lines with their bills and products, what is returned and still out, and the days lent
  ID                  int           "序号"
  BlKindNo            text(30)      "单据种类"
  BlKindName          text(50)      "单据种类"
  BlNo                text(30)      "单据号码"
  RowNo               int           "行号"
  RowMark             int           "行标识"
  OperationDt         datetime      "业务日期"
  ComNo               text(30)      "公司"
  ComNm               text(50)      "公司"
  DeptNo              text(30)      "部门"
  DeptNm              text(100)     "部门"
  EmpNo               text(30)      "业务员"
  EmpNm               text(50)      "业务员"
  SquareManTypeNo     text(10)      "结算人类型"
  SquareManTypeName   text(20)      "结算人类型"
  CAUnitNo            text(20)      "结算人"
  CAUnitNm            text(500)     "结算人"
  RecManNo            text(30)      "制单人"
  RecManName          text(50)      "制单人"
  DepotNo             text(30)      "仓库"
  DepotName           text(100)     "仓库"
  ContractNo          text(50)      "合同号"
  Batch               text(50)      "项目"
  OperationTypeNo     text(20)      "业务类型"
  OperationTypeName   text(50)      "业务类型"
  BlProcStateNo       text(10)      "单据状态"
  Memo                text(500)     "备注"
  PrdWithinNo         text(30)      "商品内码"
  PrdCode             text(50)      "商品编码"
  PrdNm               text(500)     "商品名称"
  MainMeasUnitNo      text(20)      "单位"
  MainMeasUnitName    text(50)      "单位"
  PrdBrdNo            text(20)      "商品品牌"
  PrdBrdNm            text(100)     "商品品牌"
  ClsNo               text(20)      "商品类别"
  ClsName             text(100)     "商品类别"
  BrdClsNo            text(20)      "品牌类别"
  BrdClsName          text(100)     "品牌类别"
  PrdCatenaNo         text(20)      "商品系列"
  PrdCatenaName       text(100)     "商品系列"
  Num                 float         "数量"
  Price               float         "单价"
  TxSum               float         "金额"
  AddupTurnNum        float         "已还数量"
  NoReturnNum         float         "未还数量"
  BlnCost             float         "成本"
  ReturnCost          float         "已还成本"
  NoReturnCost        float         "未还成本"
  ReturnTxSum         float         "已还金额"
  NoReturnTxSum       float         "未还金额"
  HRDate              datetime      "还入日期"
  JCDays              int           "借出天数"
  as
    SELECT T.*,
           CASE WHEN COALESCE(T.NoReturnNum, 0) = 0 THEN DATEDIFF(day, T.OperationDt, T.HRDate) ELSE DATEDIFF(day, T.OperationDt, GETDATE()) END
             AS JCDays
    FROM (SELECT L.ID, M.BlKindNo, M.BlKindName, M.BlNo, L.RowNo, L.RowMark, M.OperationDt, M.ComNo, M.ComNm, M.DeptNo, M.DeptNm, M.EmpNo,
                 M.EmpNm, M.SquareManTypeNo, M.SquareManTypeName, M.CAUnitNo, M.CAUnitNm, M.RecManNo, M.RecManName, M.DepotNo, M.DepotName,
                 M.ContractNo, M.Batch, M.OperationTypeNo, M.OperationTypeName, M.BlProcStateNo, M.Memo, L.PrdWithinNo, V.PrdCode, V.PrdNm,
                 L.MainMeasUnitNo, L.MainMeasUnitName, V.PrdBrdNo, V.PrdBrdNm, V.ClsNo, V.ClsName, V.BrdClsNo, V.BrdClsName, V.PrdCatenaNo,
                 V.PrdCatenaName, CAST(L.Num AS FLOAT) AS Num, CAST(L.Price AS FLOAT) AS Price, CAST(L.TxSum AS FLOAT) AS TxSum,
                 CAST(COALESCE(L.AddupTurnNum, 0) AS FLOAT) AS AddupTurnNum,
                 CAST(COALESCE(L.Num, 0) - COALESCE(L.AddupTurnNum, 0) AS FLOAT) AS NoReturnNum,
                 CAST(COALESCE(L.BlnCost, 0) AS FLOAT) AS BlnCost,
                 CAST(CASE WHEN COALESCE(L.Num, 0) = 0 THEN 0 ELSE COALESCE(L.BlnCost, 0) * COALESCE(L.AddupTurnNum, 0) / L.Num END AS FLOAT)
                   AS ReturnCost,
                 CAST(CASE WHEN COALESCE(L.Num, 0) = 0 THEN 0 ELSE COALESCE(L.BlnCost, 0) * (L.Num - COALESCE(L.AddupTurnNum, 0)) / L.Num END
                   AS FLOAT) AS NoReturnCost,
                 CAST(COALESCE(L.AddupTurnTxSum, 0) AS FLOAT) AS ReturnTxSum,
                 CAST(COALESCE(L.TxSum, 0) - COALESCE(L.AddupTurnTxSum, 0) AS FLOAT) AS NoReturnTxSum, R.HRDate
          FROM VBC010 L
          INNER JOIN VBC009 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo
          LEFT OUTER JOIN VAF068 V ON V.PrdWithinNo = L.PrdWithinNo
          LEFT OUTER JOIN (SELECT K.ShiftToBlKindNo, K.ShiftToBlNo, K.ShiftToBlRowMark, MAX(RM.OperationDt) AS HRDate
                           FROM TBC039 K
                           INNER JOIN TBC009 RM ON RM.BlKindNo = K.BlKindNo AND RM.BlNo = K.BlNo
                           WHERE RM.BlKindNo IN ('TBC009_2', 'TBC009_4', 'TBC009_6') AND RM.BlProcStateNo <> 'MAK'
                           GROUP BY K.ShiftToBlKindNo, K.ShiftToBlNo, K.ShiftToBlRowMark) R
            ON R.ShiftToBlKindNo = L.BlKindNo AND R.ShiftToBlNo = L.BlNo AND R.ShiftToBlRowMark = L.RowMark) T
)";
}

} // namespace orvia::schema::account
