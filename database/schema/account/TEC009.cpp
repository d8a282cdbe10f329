/*
 * Supplies the schema text of the stocktake line table TEC009 and of two views over it. The text
 * is a string literal, so the caller gets a pointer that stays valid for the whole run and has
 * nothing to free. VEC009 adds the material's code, name, specification and unit to the lines,
 * while VEC009_03 also joins the bill TEC008 for company, department and month. Neither view
 * calculates anything: ActualNum is stored in the line, so it has to be right when the line is
 * saved.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The counted materials of a stocktake: the stock at the month's start (the
// previous count's end), what the department drew in the month net of its
// returns, the counted end stock, and the actual consumption they give.
const char* TEC009()
{
    // The left joins keep a line whose material, unit, company or department has no match and give
    // NULL names, but the inner join to TEC008 drops a line without its bill from VEC009_03. There
    // the cost columns, LeadNum and AddupWithdrawalNum are typed NULLs for the reader to fill;
    // even the line's own LeadNum is not passed on. A line with PreEndStock 10, LeadNum 5,
    // EndStock 4 and ActualNum 11 shows StartStock 10, EndStock 4, WasteNum 11 and LeadNum NULL.
    // The unit in VEC009 is the product's main unit, since the line stores none.
    return R"(
table TEC009  lines of the auxiliary-material stocktakes
  detail of TEC008
  ID                  identity
  BlNo                text(20)
  RowNo               int                           "行号"
  RowMark             int
  PrdWithinNo         text(20)                      "辅料"
  PreEndStock         decimal(18,4)                 "月初结存"
  LeadNum             decimal(18,4)                 "本月领用"
  EndStock            decimal(18,4)                 "期末结存"
  ActualNum           decimal(18,4)                 "实际消耗"
  Cost                money                         "成本"
  Memo                text(500)                     "备注"
  index BlNo

view VEC009  the stocktake lines with their materials
  ID                  int
  BlNo                text(20)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  PrdCode             text(50)                      "辅料编码"
  PrdNm               text(500)                     "辅料名称"
  FactNo              text(50)                      "规格型号"
  MainMeasUnitNo      text(20)
  MeasUnitName        text(50)                      "单位"
  PreEndStock         decimal(18,4)
  LeadNum             decimal(18,4)
  EndStock            decimal(18,4)
  ActualNum           decimal(18,4)
  Cost                money
  Memo                text(500)
  as
    SELECT L.ID, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdCode, P.PrdNm, P.FactNo, P.MainMeasUnitNo, U.MeasUnitName, L.PreEndStock,
           L.LeadNum, L.EndStock, L.ActualNum, L.Cost, L.Memo
    FROM TEC009 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = P.MainMeasUnitNo

view VEC009_03  the counted auxiliary materials of each department and month, the figures of the month filled by its report
  ID                  int
  BlNo                text(20)
  BlProcStateNo       text(20)
  ComNo               text(20)
  ComNm               text(500)                     "公司"
  DeptNo              text(20)
  DeptNm              text(50)                      "部门"
  OperationDt         datetime                      "盘存年月"
  YearMonth           int
  ClsNo               text(20)
  ClsName             text(50)                      "辅助材料分类"
  PrdWithinNo         text(20)
  PrdCode             text(50)                      "辅助材料编码"
  PrdNm               text(500)                     "辅助材料名称"
  StartStock          decimal(18,4)                 "月初结存"
  StartCost           money                         "月初结存成本"
  LeadNum             decimal(18,4)                 "领用数量"
  DrawCost            money                         "领用成本"
  AddupWithdrawalNum  decimal(18,4)                 "退料数量"
  WithdrawalCost      money                         "退料成本"
  EndStock            decimal(18,4)                 "期末结存"
  StockCost           money                         "期末结存成本"
  WasteNum            decimal(18,4)                 "实际消耗"
  WasteCost           money                         "消耗成本"
  as
    SELECT L.ID, B.BlNo, B.BlProcStateNo, B.ComNo, C.ComNm, B.DeptNo, D.DeptNm, B.BlDt AS OperationDt, B.YearMonth, V.ClsNo, V.ClsName,
           L.PrdWithinNo, V.PrdCode, V.PrdNm, L.PreEndStock AS StartStock, CAST(NULL AS DECIMAL(19,4)) AS StartCost,
           CAST(NULL AS DECIMAL(18,4)) AS LeadNum, CAST(NULL AS DECIMAL(19,4)) AS DrawCost, CAST(NULL AS DECIMAL(18,4)) AS AddupWithdrawalNum,
           CAST(NULL AS DECIMAL(19,4)) AS WithdrawalCost, L.EndStock, CAST(NULL AS DECIMAL(19,4)) AS StockCost, L.ActualNum AS WasteNum,
           CAST(NULL AS DECIMAL(19,4)) AS WasteCost
    FROM TEC009 L
    JOIN TEC008 B ON B.BlNo = L.BlNo
    LEFT OUTER JOIN VAF068 V ON V.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.DeptNo
)";
}

} // namespace orvia::schema::account
